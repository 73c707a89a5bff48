// The sample projects of examples/ walked up the whole mode ladder through
// the document's commands, as the README walks them: Check skeleton,
// Calculation, the selection by Icu, then cascade, discrimination, wire
// protection and electric shock on the pairs and feeders the README names,
// then back to Drawing and up again, as a user who revisits the project does.
// Each verdict is checked against values worked by hand from the samples'
// data and the breaker database's rows, written beside each test.

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class SampleLadder : public protecttest::WithAllDatabases {
protected:
    void Open(const std::string& name) {
        const std::string path = std::string(TV_SOURCE_DIR) + "/examples/" + name;
        fw::CCompoundFile file = fw::CCompoundFile::Load(path);
        const std::vector<uint8_t>* contents = file.FindStream("Contents");
        ASSERT_NE(contents, nullptr) << path;
        fw::CArchive ar = fw::CArchive::ForLoading(*contents);
        doc.Serialize(ar);
        ASSERT_EQ(ar.Remaining(), 0u) << path;
    }
    CObjElement* Named(const std::string& name) {
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all)
            if (e->GetName() == name)
                return e;
        ADD_FAILURE() << "no element " << name;
        return nullptr;
    }
    CEleLVCB& Breaker(const std::string& name) {
        return *static_cast<CEleLVCB*>(Named(name)->GetElement());
    }
    CEleWire& Wire(const std::string& name) {
        return *static_cast<CEleWire*>(Named(name)->GetElement());
    }
    // Selects exactly the named elements, as clicking them with Shift does.
    void Select(std::initializer_list<const char*> names) {
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all)
            e->SetSelect(0);
        for (const char* name : names)
            Named(name)->SetSelect(1);
    }
    // The first three rungs, which every later mode needs.
    // A second climb leaves a breaker the cascade command chose with that
    // verdict ("Icu-back"), so it reads only the types (firstClimb false).
    void CheckCalculateSelect(const std::vector<std::string>& typesInNameOrder,
                              bool firstClimb = true) {
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        ASSERT_TRUE(check.bPassed) << check.nMessage;
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        const CTovarineDocData::CModeResult icu = doc.DoModeSelect(CEleLVCB::kByIcu);
        EXPECT_TRUE(icu.listFailed.empty());
        EXPECT_EQ(CTovarineDocData::GetSelectionMessage(icu),
                  "The automatic selection by Icu was completed.\r\n"
                  "In order to select by cascade, please push button of C.\n"
                  "In order to select by discrimination, please push button of D.\n"
                  "In order to check wire protection, please push button of W.\n"
                  "In order to check protection against electric shock, please push button of "
                  "E.");
        for (size_t i = 0; i < typesInNameOrder.size(); ++i) {
            const std::string name = "CB" + std::to_string(i + 1);
            EXPECT_EQ(Breaker(name).DoGetTextTypeName(), typesInNameOrder[i]) << name;
            if (firstClimb) {
                EXPECT_EQ(Breaker(name).DoGetTextSelectResult(0), "Icu") << name;
            }
        }
    }
    // Back to Drawing, then up again as a user who changed nothing climbs:
    // the selection, now searching every maker the automatic selection
    // walks, finds each breaker's type again, and nothing is reported.
    void ClimbAgain(const std::vector<std::string>& typesInNameOrder) {
        const size_t before = messages.Count();
        doc.DoModeDrawing();
        CheckCalculateSelect(typesInNameOrder, false);
        EXPECT_EQ(messages.Count(), before);
    }
    // Runs a pair command on the two breakers; the discrimination marker of
    // the downstream one after it.
    const CCurrent& Pair(const char* up, const char* down, unsigned id, bool graph = true) {
        Select({up, down});
        EXPECT_TRUE(doc.IsSubModeCommandEnabled(id)) << id;
        CObjGraph* shown = doc.DoSubModeCommand(id);
        EXPECT_EQ(shown != nullptr, graph) << id;
        if (shown) {
            EXPECT_EQ(shown->m_nKind, id == tvid::ID_SELECT_CASCADE ? 1u : 2u) << id;
        }
        return Breaker(down).m_currentSelect;
    }

    tvtest::MessageCapture messages;
    CTovarineDocData doc;
};

// The small installation (TT, 50 Hz). The fault currents are worked by hand
// in ExampleProjectsTest: I"k3 5.73085 kA below the transformer (the
// incomer CB1) and 5.61084 kA at the bus-bar end (the feeders' CB2 to CB4).
//
// Icu, any maker (the first maker's types first): the incomer rated 250 A
// (the transformer's 160 kVA / (sqrt 3 x 400 V) = 230.9 A) gets KVC-250S,
// the first moulded-case type built at 250 A (Icu 36 kA at 400 V, above
// 5.731 kA). The feeders, rated 32 A (15 kW, 29 A), 40 A and 16 A (7.5 kW,
// 15.5 A), get KVM-H15, the first miniature type an installation breaker
// may take (KVM-6 and KVM-10 are household types): Icu 15 kA, above
// 5.611 kA.
//
// Wire protection after Icu, the simple method (one cycle, from the
// breaker's current): the power factor of 5.61 kA is 0.7 (the table's band
// up to 6 kA), phi = acos 0.7, T = tan phi = 1.02020, sin^2 phi = 0.51,
// t = 1 cycle, b = 2 pi; kappa = sqrt((b/2 + T sin^2 phi (1 - e^(-2b/T))/2)
// x 2/b) = sqrt((3.14159 + 0.26015) / 3.14159) = 1.04058; E = (kappa I)^2 t/f
// = (1.04058 x 5610.84)^2 / 50 = 681 800 A2s; Smin = sqrt E / 115 (Cu, PVC)
// = 7.18 mm2, within every cable's 10 or 16 mm2: no cable fails (a 4 mm2
// cable would).
//
// Cascade, CB1 over CB2: the back-up table's row for KVM-H15 under KVC-250S
// at 415 V, the first not below 400 V: Icu-back 25 kA, above CB2's
// 5.611 kA: "Icu-back".
//
// Discrimination, CB1 over CB3: KVC-250S 250 A, its instantaneous release
// at its default 10 x In, trips from 10 x In less 20 %: 0.8 x 10 x 250 =
// 2000 A, where KVM-H15 40 A has long tripped, so Inst. gives Is = 2000 A;
// Inst. DC: Is x sqrt 2 / kp with kp of 2000 A (1.42, the band up to 3 kA):
// 2828.43 / 1.42 = 1991.85 A. Both lie below 5.611 kA: "Partial". The
// selectivity table holds no row for KVM-H15 under KVC-250S: that method
// says so. Inst. with current-limiting: the peak of 2000 A, 2000 sqrt 2 =
// 2828.43 A, on KVM-H15's current-limiting curve at 415 V (40 to 63 A) lies
// between (4000 A, 2522 A) and (5000 A, 2851 A): f = ln(2828.43 / 2522) /
// ln(2851 / 2522) = 0.935172, Is = 4000 x 1.25^f = 4928.19 A, below
// 5.611 kA: "Partial".
TEST_F(SampleLadder, TheSmallInstallationUpTheLadder) {
    Open("small-installation.tv2");
    CheckCalculateSelect({"KVC-250S", "KVM-H15", "KVM-H15", "KVM-H15"});
    double ics = 0.0, icu = 0.0, iq = 0.0;
    CEleLVCB::DoReadCapacity(*Breaker("CB1").GetAdjust(), &ics, &icu, &iq);
    EXPECT_EQ(icu, 36000.0);
    CEleLVCB::DoReadCapacity(*Breaker("CB2").GetAdjust(), &ics, &icu, &iq);
    EXPECT_EQ(icu, 15000.0);
    EXPECT_NEAR(Breaker("CB1").GetSelectionIk(CEleLVCB::kByIcu), 5730.85, 0.05);
    EXPECT_NEAR(Breaker("CB2").GetSelectionIk(CEleLVCB::kByIcu), 5610.84, 0.05);
    for (const char* w : {"W1", "W2", "W3"})
        EXPECT_EQ(Wire(w).m_nFailingGroup, 0u) << w;
    EXPECT_EQ(messages.Count(), 0u);

    ASSERT_TRUE(doc.DoModeWork(5).bRan);
    const CCurrent& cascade = Pair("CB1", "CB2", tvid::ID_SELECT_CASCADE);
    EXPECT_EQ(cascade.m_dIcuBack, 25000.0);
    EXPECT_EQ(Breaker("CB2").DoGetTextSelectResult(0), "Icu-back");

    ASSERT_TRUE(doc.DoModeWork(6).bRan);
    const CCurrent& inst = Pair("CB1", "CB3", tvid::ID_SELECT_BY_INST);
    EXPECT_DOUBLE_EQ(inst.m_dIs, 2000.0);
    EXPECT_EQ(Breaker("CB3").DoGetTextDiscrimResult(), "Partial");
    const CCurrent& dc = Pair("CB1", "CB3", tvid::ID_SELECT_BY_INST_DC);
    EXPECT_NEAR(dc.m_dIs, 1991.85, 0.01);
    EXPECT_EQ(Breaker("CB3").DoGetTextDiscrimResult(), "Partial");
    EXPECT_EQ(messages.Count(), 0u);
    Pair("CB1", "CB3", tvid::ID_SELECT_BY_TABLE, false);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "This combination is not found in the authorized table.");
    // The table without a row says nothing of the pair: Inst.DC's result stands.
    EXPECT_EQ(Breaker("CB3").DoGetTextDiscrimResult(), "Partial");
    EXPECT_EQ(Breaker("CB3").GetFillColour(6, false, 0), fw::COLORREF{0x00FF00}); // green
    const CCurrent& limiting = Pair("CB1", "CB3", tvid::ID_SELECT_BY_INST_LIMITING);
    EXPECT_NEAR(limiting.m_dIs, 4928.19, 0.01);
    EXPECT_EQ(Breaker("CB3").DoGetTextDiscrimResult(), "Partial");
    EXPECT_EQ(messages.Count(), 1u);

    // TT: the shock check is not offered.
    ASSERT_TRUE(doc.DoModeWork(8).bRan);
    Select({"CB2"});
    EXPECT_FALSE(doc.IsSubModeCommandEnabled(tvid::ID_SHOCK_CHECK));

    ClimbAgain({"KVC-250S", "KVM-H15", "KVM-H15", "KVM-H15"});
}

// Groups and settings (TN-S, 60 Hz, 500 kVA). The three-phase currents come
// from the same method as the small installation's; what is checked here is
// what the breakers' data and tables make of them.
//
// Icu, any maker: the incomer rated 800 A (500 kVA / (sqrt 3 x 400 V) =
// 721.7 A) gets KVC-800S, the first moulded-case type of 800 A (Icu 50 kA);
// the pumps' 160 A (90 kW, 149.3 A) KVC-250S (36 kA); the auxiliaries' 25 A
// KVC-63H (25 kA): the miniature breakers (6 to 15 kA) and KVC-63S (15 kA)
// do not break the 16.3 kA at the bus-bar.
//
// Wire protection after Icu, the simple method at 16.31 kA: power factor
// 0.3 (band up to 20 kA), T = tan(acos 0.3) = 3.17980, sin^2 phi = 0.91,
// e^(-4 pi/T) = 0.01922; kappa = sqrt((3.14159 + 0.5 x 3.17980 x 0.91 x
// 0.98078) / 3.14159) = 1.20486; E = (1.20486 x 16309.9)^2 / 60 = 6.436e6
// A2s; Smin = sqrt E / 115 = 22.06 mm2: the pumps' 70 mm2 cables pass, the
// auxiliaries' 6 mm2 W3 fails on its phases (group 1). By let-through
// energy at the wire's end (the strict method) its phase group takes the
// energy KVC-63H lets through, and the N and PE groups the far smaller
// faults at the cable's end: it passes.
//
// Discrimination, table: KVC-250S up to 160 A under KVC-800S up to 800 A at
// 415 V: Is = 6400 A, below the 16.31 kA at CB2: "Partial". Inst. with
// current-limiting, CB1 over CB4: KVC-800S 800 A trips from 0.8 x 10 x 800
// = 6400 A, a peak of 6400 sqrt 2 = 9050.97 A; on KVC-63H's current-limiting
// curve at 415 V that peak lies between (25 000 A, 8904 A) and (30 000 A,
// 9843 A): f = ln(9050.97 / 8904) / ln(9843 / 8904) = 0.163289, Is = 25 000
// x 1.2^f = 25 755.5 A, above 16.31 kA: "Practically total". The back-up
// table holds none of these pairs.
//
// Electric shock, TN-S at 400/230.94 V: the disconnection time 0.4 s; Ia is
// where the breaker's upper band reaches 0.4 s, its instantaneous trip 1.2 x
// 10 x In: 300 A for CB4 (25 A), 1920 A for CB2 (160 A); Zs may be up to U0
// / Ia = 230.94 / 300 = 0.7698 ohm and 0.1203 ohm. The phase-PE loop of W3
// (25 m of 6 mm2 there and back, 2 x 25 x 17.241/6 x 1.0393 / 1000 =
// 0.14933 ohm) alone allows at most 230.94 / 0.14933 = 1546.5 A at its
// end; the transformer (0.04 x 0.4^2 / 0.5 = 0.0128 ohm, at most twice in
// the loop) and the bus-bar (under 3 mohm) leave at least 230.94 / 0.178 =
// 1297 A: far above 300 A, "Good". W1's loop (40 m of 70 mm2: 0.02048 ohm)
// allows between 230.94 / 0.049 = 4713 A and 11.28 kA, far above 1920 A:
// "Good".
TEST_F(SampleLadder, GroupsAndSettingsUpTheLadder) {
    Open("groups-and-settings.tv2");
    CheckCalculateSelect({"KVC-800S", "KVC-250S", "KVC-250S", "KVC-63H"});
    EXPECT_EQ(Wire("W1").m_nFailingGroup, 0u);
    EXPECT_EQ(Wire("W2").m_nFailingGroup, 0u);
    EXPECT_EQ(Wire("W3").m_nFailingGroup, 1u);

    ASSERT_TRUE(doc.DoModeWork(5).bRan);
    Pair("CB1", "CB2", tvid::ID_SELECT_CASCADE, false);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "This combination is not found in the authorized table.");

    ASSERT_TRUE(doc.DoModeWork(6).bRan);
    const CCurrent& table = Pair("CB1", "CB2", tvid::ID_SELECT_BY_TABLE);
    EXPECT_DOUBLE_EQ(table.m_dIs, 6400.0);
    EXPECT_EQ(Breaker("CB2").DoGetTextDiscrimResult(), "Partial");
    const CCurrent& limiting = Pair("CB1", "CB4", tvid::ID_SELECT_BY_INST_LIMITING);
    EXPECT_NEAR(limiting.m_dIs, 25755.5, 0.1);
    EXPECT_EQ(Breaker("CB4").DoGetTextDiscrimResult(), "Practically\r\ntotal");
    EXPECT_EQ(messages.Count(), 1u);

    ASSERT_TRUE(doc.DoModeWork(7).bRan);
    Select({"CB4", "W3"});
    ASSERT_TRUE(doc.IsSubModeCommandEnabled(tvid::ID_PROTECT_ENERGY_END));
    doc.DoSubModeCommand(tvid::ID_PROTECT_ENERGY_END);
    EXPECT_EQ(Wire("W3").m_nFailingGroup, 0u);
    EXPECT_EQ(messages.Count(), 1u);

    ASSERT_TRUE(doc.DoModeWork(8).bRan);
    struct Shock {
        const char* breaker;
        const char* ia;
        const char* zs;
        double ifMin, ifMax;
    };
    for (const Shock& c : {Shock{"CB4", "0.3000kA", "0.7698ohms", 1297.0, 1546.5},
                           Shock{"CB2", "1.920kA", "0.1203ohms", 4713.0, 11280.0}}) {
        SCOPED_TRACE(c.breaker);
        Select({c.breaker});
        ASSERT_TRUE(doc.IsSubModeCommandEnabled(tvid::ID_SHOCK_CHECK));
        CObjGraph* graph = doc.DoSubModeCommand(tvid::ID_SHOCK_CHECK);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->m_nKind, 3u);
        const CEleLVCB& b = Breaker(c.breaker);
        EXPECT_EQ(b.DoGetTextDisconnectTime(1), "0.40s");
        EXPECT_EQ(b.DoGetTextIa(1), c.ia);
        EXPECT_EQ(b.DoGetTextZs(1), c.zs);
        EXPECT_LT(b.GetShockEarthFaultCurrent(), c.ifMax);
        EXPECT_GT(b.GetShockEarthFaultCurrent(), c.ifMin);
        EXPECT_EQ(b.DoGetTextShockResult(), "Good");
    }
    EXPECT_EQ(messages.Count(), 1u);

    ClimbAgain({"KVC-800S", "KVC-250S", "KVC-250S", "KVC-63H"});
}

// The small installation with T1's %-impedance or X/R set where its dialog
// would not take it (a file written before the range was held, a table's
// row): 0, -4 and X/R 0 stop the check, which marks T1 and names it after
// the transformers' message; 1e308 passes the check, and the calculation
// refuses it, naming T1, rather than complete with 0 kA at T1 and below.
TEST_F(SampleLadder, AnUnusableTransformerImpedanceIsNamedAndNeverComesTo0kA) {
    const double keep = std::nan(""); // the sample's own value
    struct Row {
        const char* what;
        double percentZ;
        double xr;
        bool checkFails;
    };
    const Row rows[] = {{"%Z 0", 0.0, keep, true},
                        {"%Z -4", -4.0, keep, true},
                        {"X/R 0", keep, 0.0, true},
                        {"%Z 1e308", 1e308, keep, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        doc.DoResetData();
        Open("small-installation.tv2");
        CObjElement* t1 = Named("T1");
        ASSERT_NE(t1, nullptr);
        auto* t = static_cast<CEleTrans3*>(t1->GetElement());
        if (!std::isnan(row.percentZ))
            t->m_dPercentZ = row.percentZ;
        if (!std::isnan(row.xr))
            t->m_dXR = row.xr;

        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        if (row.checkFails) {
            EXPECT_FALSE(check.bPassed);
            EXPECT_EQ(check.nMessage, 25359u);
            EXPECT_EQ(CTovarineDocData::GetCheckMessage(check),
                      "Please input right data of transformers.\r\n"
                      "The first element concerned is T1.");
            EXPECT_EQ(t1->GetErrorMark(), 1u);
            EXPECT_EQ(doc.m_nMode, 1);
            continue;
        }
        ASSERT_TRUE(check.bPassed) << check.nMessage;
        const auto stored = [this] {
            fw::CArchive ar = fw::CArchive::ForStoring();
            doc.Serialize(ar);
            return ar.Bytes();
        };
        const std::vector<uint8_t> before = stored();
        const CTovarineDocData::CModeResult calculation = doc.DoModeCalculation();
        EXPECT_FALSE(calculation.bPassed);
        EXPECT_EQ(CTovarineDocData::GetCalculationMessage(calculation),
                  "The short-circuit current cannot be calculated: the impedance of T1 does "
                  "not come to a finite number.");
        EXPECT_EQ(doc.m_nMode, 2);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(Breaker("CB1").DoGetRatingsText(doc.m_nMode).find("I\"k3direct"),
                  std::string::npos);
    }
}

} // namespace
