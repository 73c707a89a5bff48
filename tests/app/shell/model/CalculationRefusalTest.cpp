// The Calculation command refuses a value it cannot use, whatever let it
// through (a value set on the model, a database row, values in range that
// combine to nothing): an impedance of zero or below, or one that is no
// finite number, and a result that is no finite number. It names the
// element or the point, says nothing of completion, and leaves the project
// as it was: its mode, its stored bytes, its undo snapshot.

#include "CalcNetwork.h"

#include "app/calc/CCalcPoint.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using Doc = CTovarineDocData;

constexpr uint32_t kNoImpedance = 25380;
constexpr uint32_t kImpedanceNotFinite = 25381;
constexpr uint32_t kResultNotFinite = 25382;

// Source, transformer, bus, a wire to a motor, a load and a motor effect on
// the bus, each set up from the databases and named as the program names
// it; the transformer, the bus and the wire are calculation points.
struct Radial {
    CObjElement* Draw(const std::string& name, int32_t kind, int col, int row, int cells = 0) {
        CObjElement* e = tvtest::Place(doc, kind, col, row, 0, cells);
        e->DoInitNewElement(doc);
        elements[name] = e;
        return e;
    }
    Radial() {
        Draw("S", kKindSource, 0, 0);
        Draw("T", kKindTrans3, 0, 2);
        Draw("ZC", kKindZeroCond, 0, 5, 6);
        Draw("W", kKindWire, 1, 6);
        Draw("M", kKindMotor, 1, 10);
        Draw("L", kKindLoad, 3, 6);
        Draw("ME", kKindMotorEff, 5, 6);
        for (const char* point : {"W", "T", "ZC"})
            tvtest::MarkCalcPoint(elements[point]);
    }
    CTovarineDocData doc;
    std::map<std::string, CObjElement*> elements;
};

using Refusal = elementtest::WithDatabases;

struct BadValue {
    const char* what;
    const char* element;
    std::function<void(CObjElement*)> set;
    uint32_t refusal;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(Refusal, AnImpedanceItCannotUseNamesTheElementAndChangesNothing) {
    const std::vector<BadValue> rows = {
        {"%Z 0", "T", [](CObjElement* e) { tvtest::ModelOf<CEleTrans3>(e).m_dPercentZ = 0.0; },
         kNoImpedance},
        {"%Z -4", "T", [](CObjElement* e) { tvtest::ModelOf<CEleTrans3>(e).m_dPercentZ = -4.0; },
         kNoImpedance},
        // 1e308 % on the reference capacity is more than a double holds.
        {"%Z 1e308", "T",
         [](CObjElement* e) { tvtest::ModelOf<CEleTrans3>(e).m_dPercentZ = 1e308; },
         kImpedanceNotFinite},
        // %R = %Z / sqrt(1 + (X/R)^2) comes to 0, and %X = X/R %R with it.
        {"X/R 1e308", "T", [](CObjElement* e) { tvtest::ModelOf<CEleTrans3>(e).m_dXR = 1e308; },
         kNoImpedance},
        {"X/R -1", "T", [](CObjElement* e) { tvtest::ModelOf<CEleTrans3>(e).m_dXR = -1.0; },
         kNoImpedance},
        {"source X/R no number", "S",
         [](CObjElement* e) { tvtest::ModelOf<CEleSource>(e).m_dXR = kNaN; }, kImpedanceNotFinite},
        {"wire length -1 m", "W",
         [](CObjElement* e) { tvtest::ModelOf<CEleWire>(e).m_basic.m_dLength = -1.0; },
         kNoImpedance},
        {"wire length 1e308 m", "W",
         [](CObjElement* e) { tvtest::ModelOf<CEleWire>(e).m_basic.m_dLength = 1e308; },
         kImpedanceNotFinite},
        // No rotor resistance: no decay time, no decayed current, and the
        // motor effect's impedance divides by that current.
        {"motor effect Rr 0", "ME",
         [](CObjElement* e) { tvtest::ModelOf<CEleMotorEff>(e).m_dRotorResistance = 0.0; },
         kImpedanceNotFinite},
        {"motor effect without impedance", "ME",
         [](CObjElement* e) {
             auto& m = tvtest::ModelOf<CEleMotorEff>(e);
             m.m_dSubReactance = m.m_dRotorResistance = m.m_dStatorResistance = 0.0;
         },
         kNoImpedance},
    };
    for (const BadValue& row : rows) {
        SCOPED_TRACE(row.what);
        Radial net;
        CTovarineDocData& doc = net.doc;
        // Checked and calculated once with good values, then back to the
        // checked mode: the results of that calculation are what a refused
        // one must leave.
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        ASSERT_TRUE(doc.DoModeDrawing().bRan);
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_EQ(doc.m_nMode, 2);
        CObjElement* bad = net.elements[row.element];
        row.set(bad);
        const std::vector<uint8_t> before = tvtest::StoredBytes(doc);

        const Doc::CModeResult result = doc.DoModeCalculation();
        EXPECT_TRUE(result.bRan);
        EXPECT_FALSE(result.bPassed);
        EXPECT_EQ(result.nMessage, row.refusal);
        ASSERT_FALSE(bad->GetName().empty());
        EXPECT_EQ(result.strName, bad->GetName());
        const std::string text = Doc::GetCalculationMessage(result);
        EXPECT_NE(text.find(" of " + bad->GetName() + " "), std::string::npos) << text;
        EXPECT_EQ(text.find("completed"), std::string::npos) << text;

        EXPECT_EQ(doc.m_nMode, 2);
        EXPECT_EQ(tvtest::StoredBytes(doc), before);
        // The snapshot is still the check's: Undo goes back to drawing.
        ASSERT_TRUE(doc.DoRestoreUndo());
        EXPECT_EQ(doc.m_nMode, 1);
    }
}

TEST_F(Refusal, TheMessagesSayWhatIsWrongAndWithWhat) {
    Doc::CModeResult result;
    result.bRan = true;
    result.strName = "T1";
    const std::pair<uint32_t, const char*> rows[] = {
        {kNoImpedance, "The short-circuit current cannot be calculated: the impedance of T1 is "
                       "zero or negative."},
        {kImpedanceNotFinite, "The short-circuit current cannot be calculated: the impedance of "
                              "T1 does not come to a finite number."},
        {kResultNotFinite, "The short-circuit current cannot be calculated: the result at T1 "
                           "does not come to a finite number."},
    };
    for (const auto& [id, text] : rows) {
        result.nMessage = id;
        EXPECT_EQ(Doc::GetCalculationMessage(result), text);
    }
}

// The network as Check skeleton leaves it, each element named by its key.
Doc& AtCheckEnd(tvtest::CalcNet& net, std::initializer_list<const char*> names) {
    for (const char* name : names)
        net[name]->GetElement()->SetName(name);
    net.doc.m_nMode = 2;
    return net.doc;
}

// Every transformer's own impedance is a finite number, 1e154 %, but the
// two in series come to a magnitude past what a double holds: the first
// point whose result is no number (the lower transformer, above its bus) is
// named, and the results the reduction wrote are taken back.
TEST(RefusedResult, APointWhoseResultIsNoNumberIsNamedAndItsResultsTakenBack) {
    // Each transformer on the reference capacity, X/R 1: %R = %X = 1e154 / sqrt 2.
    tvtest::CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                         {"T1", kKindTrans3, 0, 2, 0, {1000, 1e154, 1}, true},
                         {"T2", kKindTrans3, 0, 5, 0, {1000, 1e154, 1}, true},
                         {"ZC", kKindZeroCond, 0, 8, 0, {6}, true}});
    ASSERT_EQ(net.doc.m_infoSkeleton.m_dCapacity, 1000.0);
    Doc& doc = AtCheckEnd(net, {"S", "T1", "T2", "ZC"});
    CObjElementList all;
    doc.CollectElements(all);
    std::string name;
    ASSERT_EQ(doc.IsOkCalculationTerms(all, name), 0u) << name;
    // What a calculation before left at the lower transformer.
    tvtest::CalcPointOf(net["T2"])->m_zSource.m_dR = 12.5;
    const std::vector<uint8_t> before = tvtest::StoredBytes(doc);

    const Doc::CModeResult result = doc.DoModeCalculation();
    EXPECT_FALSE(result.bPassed);
    EXPECT_EQ(result.nMessage, kResultNotFinite);
    EXPECT_EQ(result.strName, "T2");
    EXPECT_EQ(doc.m_nMode, 2);
    EXPECT_EQ(tvtest::StoredBytes(doc), before);
    EXPECT_FALSE(doc.HasUndo());

    // The upper transformer's point alone is a result: 1e154 % and the
    // source's impedance, finite, and its current above 0.
    doc.DoCalculateAll();
    const CCalcPoint* upper = net.PointOf("T1");
    EXPECT_TRUE(std::isfinite(upper->m_zSource.GetZ()));
    EXPECT_FALSE(std::isfinite(net.PointOf("T2")->m_zSource.GetZ()));
}

// The network of the test above with a capacitor on its bus: the
// calculation writes the bank's up-stream resistance and reactance (the
// network's above it, in mohms), which a refused calculation puts back with
// the points' results.
TEST(RefusedResult, ACapacitorsUpStreamImpedanceIsPutBack) {
    tvtest::CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                         {"T1", kKindTrans3, 0, 2, 0, {1000, 1e154, 1}, true},
                         {"T2", kKindTrans3, 0, 5, 0, {1000, 1e154, 1}, true},
                         {"ZC", kKindZeroCond, 0, 8, 0, {6}, true},
                         {"C", kKindCapacitor, 2, 9}});
    Doc& doc = AtCheckEnd(net, {"S", "T1", "T2", "ZC", "C"});
    // What a calculation before left at the bank.
    auto& bank = tvtest::ModelOf<CEleCapacitor>(net["C"]);
    bank.m_dUpstreamResistance = 12.5;
    bank.m_dUpstreamReactance = 3.5;
    const std::vector<uint8_t> before = tvtest::StoredBytes(doc);

    const Doc::CModeResult result = doc.DoModeCalculation();
    EXPECT_FALSE(result.bPassed);
    EXPECT_EQ(result.nMessage, kResultNotFinite);
    EXPECT_EQ(bank.m_dUpstreamResistance, 12.5);
    EXPECT_EQ(bank.m_dUpstreamReactance, 3.5);
    EXPECT_EQ(tvtest::StoredBytes(doc), before);

    // The calculation itself wrote the bank's values: the network above it,
    // both transformers, %R = %X = 2 x 1e154 / sqrt 2 on 1000 kVA, is at
    // 400 V % x 400^2 / 1000 kVA / 1000 x 10 = % x 1.6 = 2.2627417e154
    // mohms (the source's 0.2 % is lost beside it).
    doc.DoCalculateAll();
    EXPECT_NEAR(bank.m_dUpstreamResistance / 2.2627417e154, 1.0, 1e-7);
    EXPECT_NEAR(bank.m_dUpstreamReactance / 2.2627417e154, 1.0, 1e-7);
}

// Each earth-fault loop term is finite (%RN = %XN = 9e153: 1.44e154 mohm/m
// over 1 m, x 0.625 on 1000 kVA at 400 V; its magnitude 1.27e154 %), and so
// are the three-phase results; two of them in series come to a loop whose
// magnitude is more than a double holds. The point at the end of the
// second wire is named.
TEST(RefusedResult, AnEarthFaultLoopResultThatIsNoNumberIsNamed) {
    const std::vector<double> wire{1, 0.0754, 0.08, 1.44e154, 1.44e154, 0.153, 0.085};
    tvtest::CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                         {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}, true},
                         {"BB", kKindBusBar, 0, 5, 0, {10, 0.03, 0.14, 0.06, 0.16, 0.12, 0.18}},
                         {"W1", kKindWire, 0, 9, 0, wire, true},
                         {"W2", kKindWire, 0, 13, 0, wire, true},
                         {"L", kKindLoad, 0, 17}});
    Doc& doc = AtCheckEnd(net, {"S", "T", "BB", "W1", "W2", "L"});
    CObjElementList all;
    doc.CollectElements(all);
    std::string name;
    ASSERT_EQ(doc.IsOkCalculationTerms(all, name), 0u) << name;
    const std::vector<uint8_t> before = tvtest::StoredBytes(doc);

    const Doc::CModeResult result = doc.DoModeCalculation();
    EXPECT_FALSE(result.bPassed);
    EXPECT_EQ(result.nMessage, kResultNotFinite);
    EXPECT_EQ(result.strName, "W2");
    EXPECT_EQ(tvtest::StoredBytes(doc), before);

    // W2's three-phase result is a number; its loop is not.
    doc.DoCalculateAll();
    const CCalcPoint* w2 = net.PointOf("W2");
    EXPECT_TRUE(w2->m_zSource.IsFinite());
    EXPECT_TRUE(w2->m_zMotor.IsFinite());
    EXPECT_TRUE(net.PointOf("W1")->m_zLoop1.IsFinite());
    EXPECT_FALSE(w2->m_zLoop1.IsFinite() && w2->m_zLoop2.IsFinite());
}

// A single-phase transformer nothing feeds is named with the other points
// nothing feeds: its full winding's point is its calculation point.
TEST(RefusedResult, ASinglePhaseTransformerNothingFeedsIsNamed) {
    tvtest::CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                         {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}, true},
                         {"TA", kKindTrans1, 10, 2, 0, {50, 3, 2}, true}});
    net["TA"]->GetElement()->SetName("TA1");
    net.doc.m_nMode = 2;
    const Doc::CModeResult result = net.doc.DoModeCalculation();
    EXPECT_TRUE(result.bPassed);
    EXPECT_EQ(result.listFailed, std::vector<std::string>{"TA1"});
    EXPECT_TRUE(net["T"]->IsCalcPointFed());
    EXPECT_FALSE(net["TA"]->IsCalcPointFed());
}

// Every kind with a calculation point gives it to the guard, a
// single-phase transformer both of its windings'; a kind without one none.
TEST(RefusedResult, EveryKindWithACalculationPointShowsItsPoints) {
    const std::pair<int32_t, size_t> rows[] = {
        {kKindHVCB, 1},   {kKindLVCB, 1},      {kKindThermal, 1},   {kKindSource, 0},
        {kKindTrans3, 1}, {kKindGenerator, 1}, {kKindMotorEff, 1},  {kKindZeroCond, 1},
        {kKindBusBar, 1}, {kKindWire, 1},      {kKindContactor, 1}, {kKindMotor, 0},
        {kKindLoad, 0},   {kKindCapacitor, 0}, {kKindBusDuct, 1},   {kKindTrans1, 2},
        {kKindText, 0},
    };
    for (const auto& [kind, count] : rows) {
        CObjElement e(kind);
        EXPECT_EQ(e.GetCalcPoints().size(), count) << "kind " << kind;
    }
}

} // namespace
