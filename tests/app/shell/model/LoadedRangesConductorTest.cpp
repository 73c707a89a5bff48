// A conductor group's calculated values are held on loading to what the
// program calculates there: a wire of 35 m whose calculated resistance per
// metre was written as 1e-300 into the file, along with the value in use,
// is refused naming the wire, instead of opening with no resistance and a
// fault current twice the real one. Every group the program writes opens
// again: every core size, bar and duct of the reference tables, at 50 and
// at 60 Hz, with the values an engineer may type over the calculated ones
// at either end of their fields, and the "No data" and the zeros of a
// table without a row.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/conductors/WireFormulas.h"
#include "app/elements/frame/FieldRanges.h"
#include "app/records/ElementKinds.h"
#include "app/records/ModelDatabases.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "equipdata/CRSEquip_BusBar.h"
#include "equipdata/CRSEquip_BusDuct.h"
#include "equipdata/CRSEquip_WireZ.h"
#include "framework/Archive.h"
#include "framework/Combo.h"
#include "framework/CompoundFile.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include "tests/app/shell/model/LoadedProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using tvtest::ModelOf;

using tvtest::LoadMessage;
const auto Store = tvtest::StoreProject;

// The texts a list of the equipment database offers.
std::vector<std::string> Listed(const std::function<void(fw::IComboBox*)>& fill) {
    fw::CMemoryCombo box;
    fill(&box);
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount(); ++i)
        texts.push_back(box.GetLBText(i));
    return texts;
}

class LoadedConductors : public protecttest::WithAllDatabases {
protected:
    // A conductor as the skeleton view inserts it, alone in a project.
    template <class Model> Model& Insert(int32_t kind) {
        CObjElement* e = tvtest::Place(m_doc, kind, 2, 2);
        e->DoInitNewElement(m_doc);
        e->GetElement()->SetName("X9");
        return ModelOf<Model>(e);
    }
    std::string SavedAndOpened() { return LoadMessage(Store(m_doc)); }

    CTovarineDocData m_doc;
};

// ---- The wire ----

// What a wire's group may be given on its page besides its size: nothing,
// or one of the geometry values at either end of its field (each writes the
// calculated values that depend on it), or a geometry value typed first and
// another after it, which leaves the first's calculated values behind.
struct Overrides {
    double insulation;
    double diameter;
    double distance;
};
const Overrides kOverrideSteps[][2] = {
    {{0, 0, 0}, {0, 0, 0}},       {{0.01, 0, 0}, {0, 0, 0}},    {{1000, 0, 0}, {0, 0, 0}},
    {{0, 0.01, 0}, {0, 0, 0}},    {{0, 1000, 0}, {0, 0, 0}},    {{0, 0, 0.01}, {0, 0, 0}},
    {{0, 0, 1000}, {0, 0, 0}},    {{1000, 0, 0}, {0, 0.01, 0}}, {{0, 0, 0.01}, {0, 1000, 0}},
    {{1000, 0, 0}, {0, 0, 0.01}},
};

void TypeOver(CEleWirePhase& g, double frequency, const CEleWireBasic& basic, const Overrides& o) {
    if (o.insulation > 0 || o.diameter > 0 || o.distance > 0)
        g.CalcPhaseImpedance(frequency, basic, o.insulation, o.diameter, o.distance);
}

// Each material, laying and insulation, at an ambient temperature at either
// end of its field (at 80 degrees a PVC conductor is above its 70 and its
// ambient factor is 0), with one circuit and with the most the basic page's
// list offers (9; the group factors list up to 20). Method E belongs to
// multi-core cables, F and G to single-core ones.
std::vector<CEleWireBasic> WireBasics() {
    std::vector<CEleWireBasic> basics;
    const std::pair<uint32_t, uint32_t> layings[] = {{2, 5}, {1, 6}, {1, 7}};
    for (uint32_t material : {kMaterialCu, kMaterialAl})
        for (const auto& [coreKind, method] : layings)
            for (uint32_t insulation : {1u, 2u})
                for (double ambient : {0.0, 80.0})
                    for (uint32_t circuits : {1u, 9u}) {
                        CEleWireBasic b;
                        b.m_nWireSystem = 3;
                        b.m_nMaterial = material;
                        b.m_nCoreKind = coreKind;
                        b.m_nMethod = method;
                        b.m_nInsulation = insulation;
                        b.m_dAmbientTemp = ambient;
                        b.m_nCircuits = circuits;
                        basics.push_back(b);
                    }
    return basics;
}

// Every core size of the cable table, and sizes below the smallest of the
// material (aluminium's 2.5 mm2, which a group not in use keeps from
// copper) and between two rows, for each
// of the wire's basic data above: the three groups, each worked out as the
// page does (with the geometry typed over it at either end of its field),
// then the frequency changed; saved, each opens again.
TEST_F(LoadedConductors, EveryCoreSizeOfTheCableTablesOpensAtEitherFrequency) {
    fw::CDatabase* equip = GetModelDatabases().pEquip;
    ASSERT_NE(equip, nullptr);
    std::vector<double> sizes{2.4, 11.0, 501.0};
    for (const std::string& text : Listed([&](fw::IComboBox* box) {
             CRSEquip_WireZ(equip).DoReadSetDefaultWZ(box, 0.0, 0.0, nullptr, nullptr, nullptr);
         }))
        sizes.push_back(std::stod(text));
    ASSERT_GT(sizes.size(), 10u);
    CEleWire& wire = Insert<CEleWire>(kKindWire);
    CEleWirePhase* groups[] = {&wire.m_phase3, &wire.m_phaseN, &wire.m_phasePE};
    int noData = 0;
    // The overrides go round the groups and the sizes, so that each meets
    // every size.
    size_t step = 0;
    for (int frequency : {50, 60}) {
        for (const CEleWireBasic& basic : WireBasics()) {
            wire.m_basic = basic;
            for (double size : sizes) {
                SCOPED_TRACE(testing::Message()
                             << frequency << " Hz, material " << basic.m_nMaterial << ", method "
                             << basic.m_nMethod << ", insulation " << basic.m_nInsulation << ", "
                             << basic.m_dAmbientTemp << " degrees, " << basic.m_nCircuits
                             << " circuits, " << size << " mm2");
                for (CEleWirePhase* g : groups) {
                    const auto& steps = kOverrideSteps[step++ % std::size(kOverrideSteps)];
                    // Parallel single-core cables; one PE.
                    const uint32_t cores = basic.m_nCoreKind == 1 && g != groups[2] ? 4 : 1;
                    g->CalcPhaseAmpacity(basic, size, cores);
                    g->CalcPhaseImpedance(frequency, basic, 0.0, 0.0, 0.0);
                    TypeOver(*g, frequency, basic, steps[0]);
                    TypeOver(*g, frequency, basic, steps[1]);
                    noData += g->m_dRPerMetreCalc == -1.0 ? 1 : 0;
                }
                EXPECT_EQ(SavedAndOpened(), "");
                wire.DoReadZFromDB(frequency == 50 ? 60 : 50);
                EXPECT_EQ(SavedAndOpened(), "") << "at the other frequency";
            }
        }
    }
    EXPECT_GT(noData, 0) << "a size the table has no row for";
}

// The sheet holds each group it uses to the sizes of the wire's material
// and cores (N and PE besides to a share of the phases); loading holds
// every group to the sizes of any of them, the cable table's 1.5 to 630
// mm2. Each range lies within the loaded one, and together they reach both
// of its ends.
TEST(LoadedWireSizes, EachGroupsSizesLieWithinTheLoadedSizesAndReachTheirEnds) {
    double smallest = 1e9;
    double largest = 0.0;
    for (uint32_t material : {kMaterialCu, kMaterialAl})
        for (uint32_t coreKind : {1u, 2u}) {
            SCOPED_TRACE(testing::Message() << "material " << material << ", cores " << coreKind);
            double minSize = 0.0;
            double maxSize = 0.0;
            GetWireSizeRange(material, coreKind, minSize, maxSize);
            EXPECT_GE(minSize, fieldrange::kWirePhaseSize.minimum);
            EXPECT_LE(maxSize, fieldrange::kWirePhaseSize.maximum);
            smallest = std::min(smallest, minSize);
            largest = std::max(largest, maxSize);
        }
    EXPECT_EQ(smallest, 1.5);
    EXPECT_EQ(largest, 630.0);
    for (const fieldrange::Range* r :
         {&fieldrange::kWirePhaseSize, &fieldrange::kWireNeutralSize, &fieldrange::kWirePESize}) {
        EXPECT_EQ(r->minimum, 1.5) << r->label;
        EXPECT_EQ(r->maximum, 630.0) << r->label;
    }
}

// A size no row of the cable table holds leaves the group "No data" (-1)
// where it looks up (the nine circuits at most that the basic page offers
// have a row of the group factors). Saved, the wire opens, and at the other
// frequency as well (which works its reactance out again from the -1s). A
// lone -1 among values that were calculated is no look-up's: it is
// refused.
TEST_F(LoadedConductors, AWireWhoseSizeTheTablesLackOpensWithItsNoData) {
    CEleWire& wire = Insert<CEleWire>(kKindWire);
    wire.m_basic.m_nMaterial = kMaterialAl;
    wire.m_basic.m_nCircuits = 9;
    CEleWirePhase& g = wire.m_phaseN;
    g.CalcPhaseAmpacity(wire.m_basic, 1.5, 1); // aluminium starts at 2.5 mm2
    g.CalcPhaseImpedance(50, wire.m_basic, 0.0, 0.0, 0.0);
    for (double value : {g.m_dRPerMetreCalc, g.m_dRPerMetre, g.m_dDiameterCalc, g.m_dInsulation,
                         g.m_dXPerMetreCalc, g.m_dBasicCurrent, g.m_dAmbientFactorCalc})
        ASSERT_EQ(value, -1.0);
    ASSERT_EQ(g.m_dGroupFactor, 0.72);
    EXPECT_EQ(SavedAndOpened(), "");
    wire.DoReadZFromDB(60);
    ASSERT_GT(g.m_dXPerMetreCalc, 0.0);
    EXPECT_EQ(SavedAndOpened(), "") << "at 60 Hz";

    // The phases keep their calculated values; one of them -1 alone.
    CEleWirePhase& phases = wire.m_phase3;
    ASSERT_GT(phases.m_dDiameterCalc, 0.0);
    phases.m_dRPerMetreCalc = phases.m_dRPerMetre = -1.0;
    EXPECT_EQ(SavedAndOpened(), "The file is damaged: the element X9 holds \"Calculated "
                                "resistance/m(mohms/m/1core)\" = -1, outside 0.02521 to 14.21.");
    phases.CalcPhaseImpedance(60, wire.m_basic, 0.0, 0.0, 0.0);
    phases.m_dBasicCurrentCalc = phases.m_dBasicCurrent = -1.0;
    EXPECT_EQ(SavedAndOpened(),
              "The file is damaged: the element X9 holds \"Calculated basic current-carrying "
              "capacity(A)\" = -1, outside 18.36 to 1434.");
}

// ---- What a wire holds together ----

// A wire as its sheet leaves it after a change of its basic page: each
// group at the size, worked out again (the group's page then takes what is
// typed over it).
void Recalculated(CEleWire& wire, double frequency, uint32_t material, uint32_t coreKind,
                  uint32_t method) {
    wire.m_basic.m_nMaterial = material;
    wire.m_basic.m_nCoreKind = coreKind;
    wire.m_basic.m_nMethod = method;
    for (CEleWirePhase* g : {&wire.m_phase3, &wire.m_phaseN, &wire.m_phasePE}) {
        g->CalcPhaseImpedance(frequency, wire.m_basic, 0.0, 0.0, 0.0);
        g->CalcPhaseAmpacity(wire.m_basic, g->m_dCoreSize, g->m_nCores);
    }
}

// The group's page takes one of the diameter, the insulation and the
// distance typed over its calculated value at a time: typing one works the
// others out again. A group that holds two or three of them typed is none
// the program writes; it is refused naming the wire, the group's fields
// and their values. One typed alone, none, and the "No data" of a size the
// cable table lacks (the page typed over as well) open as saved.
TEST_F(LoadedConductors, AWireGroupHoldingMoreThanOneGeometryValueTypedIsRefused) {
    const std::string diameter = "Diameter of conductor(mm)\" = 5";
    const std::string insulation = "Thickness of insulator(mm)\" = 2";
    const std::string distance = "Centre-line distance between phases(mm)\" = 40";
    const std::string why = ", each typed over its calculated value, where a group takes one of "
                            "its diameter, insulation and distance typed at a time.";
    const struct {
        size_t group; // 0 the phases, 1 N, 2 PE
        uint32_t material;
        double size;
        Overrides typed;   // on the group's page, as it takes one value
        Overrides patched; // written over the values in use after it (0 keeps one)
        std::string held;  // what the refusal quotes; "" when the wire opens
    } rows[] = {
        {0,
         kMaterialCu,
         25.0,
         {0, 5, 0},
         {0, 0, 40},
         "\"3Phases: " + diameter + " and \"3Phases: " + distance},
        {1,
         kMaterialCu,
         25.0,
         {2, 0, 0},
         {0, 5, 0},
         "\"N: " + diameter + " and \"N: " + insulation},
        {2,
         kMaterialCu,
         25.0,
         {0, 0, 40},
         {2, 0, 0},
         "\"PE: " + insulation + " and \"PE: " + distance},
        {0,
         kMaterialAl,
         95.0,
         {0, 5, 0},
         {2, 0, 40},
         "\"3Phases: " + diameter + ", \"3Phases: " + insulation + " and \"3Phases: " + distance},
        {2,
         kMaterialCu,
         25.0,
         {0, 0, 0},
         {2, 5, 40},
         "\"PE: " + diameter + ", \"PE: " + insulation + " and \"PE: " + distance},
        {0, kMaterialCu, 25.0, {0, 0, 0}, {0, 0, 0}, ""},
        {0, kMaterialCu, 25.0, {0, 5, 0}, {0, 0, 0}, ""},
        {1, kMaterialCu, 25.0, {2, 0, 0}, {0, 0, 0}, ""},
        {2, kMaterialAl, 95.0, {0, 0, 40}, {0, 0, 0}, ""},
        {1, kMaterialCu, 25.0, {0, 0, 0}, {2, 0, 0}, ""},
        // Aluminium starts at 2.5 mm2: "No data", -1 in use and as calculated.
        {1, kMaterialAl, 1.5, {0, 0, 0}, {0, 0, 0}, ""},
        {2, kMaterialAl, 1.5, {0, 5, 0}, {0, 0, 0}, ""},
    };
    CEleWire& wire = Insert<CEleWire>(kKindWire);
    const double frequency = m_doc.GetFrequency();
    CEleWirePhase* groups[] = {&wire.m_phase3, &wire.m_phaseN, &wire.m_phasePE};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "group " << row.group << ", " << row.size << " mm2, " << row.held);
        for (CEleWirePhase* g : groups)
            g->m_dCoreSize = 25.0;
        CEleWirePhase& g = *groups[row.group];
        g.m_dCoreSize = row.size;
        Recalculated(wire, frequency, row.material, 2, 5);
        TypeOver(g, frequency, wire.m_basic, row.typed);
        ASSERT_LE((g.m_dDiameter != g.m_dDiameterCalc) + (g.m_dInsulation != g.m_dInsulationCalc) +
                      (g.m_dDistance != g.m_dDistanceCalc),
                  1)
            << "the page writes one at most";
        if (row.size == 1.5) {
            ASSERT_EQ(g.m_dDiameterCalc, -1.0);
        }
        const Overrides& p = row.patched;
        for (auto [value, inUse, calculated] :
             {std::tuple{p.diameter, &g.m_dDiameter, g.m_dDiameterCalc},
              std::tuple{p.insulation, &g.m_dInsulation, g.m_dInsulationCalc},
              std::tuple{p.distance, &g.m_dDistance, g.m_dDistanceCalc}})
            if (value > 0) {
                ASSERT_NE(value, calculated);
                *inUse = value;
            }
        EXPECT_EQ(SavedAndOpened(),
                  row.held.empty() ? ""
                                   : "The file is damaged: the element X9 holds " + row.held + why);
    }
}

// The basic page offers method E to a multi-core cable alone and F or G to
// single-core cables alone, and a new wire is multi-core on E. A wire whose
// method belongs to the other core kind is refused naming the wire and
// both fields with their values: worked out again (its material chosen
// anew, say), its table rows would be the other kind's, and a multi-core
// 630 mm2 group on method G calculates an insulation below 0, which the
// next opening refuses.
TEST_F(LoadedConductors, AWireLaidByAMethodOfTheOtherCoreKindIsRefused) {
    const auto refusal = [](uint32_t coreKind, uint32_t method) {
        return "The file is damaged: the element X9 holds \"Single-core or multi-core\" = " +
               std::to_string(coreKind) +
               " and \"Installation method\" = " + std::to_string(method) +
               ", where a multi-core cable (2) is laid by method E (5) and single-core cables (1) "
               "by F (6) or G (7).";
    };
    const struct {
        uint32_t coreKind, method; // as the basic page writes them
        uint32_t heldCoreKind, heldMethod;
        bool opens;
    } rows[] = {
        {2, 5, 2, 5, true},  {1, 6, 1, 6, true},  {1, 7, 1, 7, true},
        {2, 5, 2, 6, false}, {2, 5, 2, 7, false}, {1, 6, 1, 5, false},
        {1, 7, 2, 7, false}, {2, 5, 1, 5, false}, {1, 6, 2, 6, false},
    };
    CEleWire& wire = Insert<CEleWire>(kKindWire);
    const double frequency = m_doc.GetFrequency();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "cores " << row.heldCoreKind << ", method " << row.heldMethod);
        Recalculated(wire, frequency, kMaterialCu, row.coreKind, row.method);
        wire.m_basic.m_nCoreKind = row.heldCoreKind;
        wire.m_basic.m_nMethod = row.heldMethod;
        EXPECT_EQ(SavedAndOpened(), row.opens ? "" : refusal(row.heldCoreKind, row.heldMethod));
    }

    // Why: single-core 630 mm2 on G with its cores written over as
    // multi-core, worked out again.
    for (CEleWirePhase* g : {&wire.m_phase3, &wire.m_phaseN, &wire.m_phasePE})
        g->m_dCoreSize = 630.0;
    Recalculated(wire, frequency, kMaterialCu, 1, 7);
    ASSERT_EQ(SavedAndOpened(), "");
    Recalculated(wire, frequency, kMaterialCu, 2, 7);
    EXPECT_LT(wire.m_phase3.m_dInsulationCalc, 0.0);
    EXPECT_LT(wire.m_phase3.m_dInsulationCalc, fieldrange::kWireInsulationCalc.range.minimum);
}

// ---- The bus-bar ----

// Every bar of the bus-bar table (width, thickness and number as its lists
// offer them) and bars it has no row for, in copper and aluminium, bare and
// painted, on edge and laid flat, at the ends of the temperatures: the
// three groups worked out as the page does, one with the table's skin
// effect, two with one typed at either end of its field, at the distances
// at either end of their field and the default one; then the frequency
// changed; each saved opens again.
TEST_F(LoadedConductors, EveryBarOfTheBusBarTableOpensAtEitherFrequency) {
    fw::CDatabase* equip = GetModelDatabases().pEquip;
    ASSERT_NE(equip, nullptr);
    struct Bars {
        int width;
        int thickness;
        int number;
    };
    std::vector<Bars> rows;
    for (const std::string& w : Listed(
             [&](fw::IComboBox* box) { CRSEquip_BusBar(equip).DoReadSetDefaultWidth(box, 0.0); })) {
        const int width = std::stoi(w);
        for (const std::string& t : Listed([&](fw::IComboBox* box) {
                 CRSEquip_BusBar(equip).DoReadSetDefaultThickness(box, width, 0.0);
             })) {
            const int thickness = std::stoi(t);
            for (const std::string& n : Listed([&](fw::IComboBox* box) {
                     CRSEquip_BusBar(equip).DoReadSetDefaultNumber(box, width, thickness, 0.0);
                 }))
                rows.push_back({width, thickness, std::stoi(n)});
        }
    }
    ASSERT_GT(rows.size(), 50u);
    // Bars no row holds: the table's values come out 0.
    rows.push_back({12, 3, 1});
    rows.push_back({200, 2, 4});

    CEleBusBar& bar = Insert<CEleBusBar>(kKindBusBar);
    CEleBusBarBasic& basic = bar.m_basic;
    CEleBusBarPhase* groups[] = {&bar.m_phase3, &bar.m_phaseN, &bar.m_phasePE};
    const double skinEffects[] = {0.0, 0.01, 10.0};
    const int distances[] = {1, 10000, 200};
    // The permitted and the ambient temperature: the ends of both fields
    // (at 50 in 65 degrees the bar has no headroom and its temperature
    // factor is 0), and a permitted temperature just above the ambient.
    const std::pair<double, double> temperatures[] = {
        {125.0, 0.0}, {125.0, 65.0}, {50.0, 49.999}, {50.0, 65.0}};
    int opened = 0;
    int zeros = 0;
    for (int frequency : {50, 60}) {
        for (const Bars& b : rows) {
            for (uint32_t material : {1u, 2u}) {
                for (uint32_t surface : {1u, 2u}) {
                    for (uint32_t installation : {1u, 2u}) {
                        SCOPED_TRACE(testing::Message()
                                     << frequency << " Hz, " << b.width << " x " << b.thickness
                                     << " x " << b.number << ", material " << material
                                     << ", surface " << surface << ", installation "
                                     << installation);
                        basic.m_nMaterial = material;
                        basic.m_nSurface = surface;
                        basic.m_nInstallation = installation;
                        const auto& [maximum, ambient] =
                            temperatures[static_cast<size_t>(opened) % std::size(temperatures)];
                        basic.m_dMaxTemp = maximum;
                        basic.m_dAmbientTemp = ambient;
                        for (size_t i = 0; i < std::size(groups); ++i) {
                            CEleBusBarPhase& g = *groups[i];
                            g.m_nWidth = b.width;
                            g.m_nThickness = b.thickness;
                            g.m_nNumber = b.number;
                            g.m_nDistance = distances[(i + static_cast<size_t>(opened)) % 3];
                            g.DoCalcZByValues(frequency, basic, b.width, b.thickness, b.number,
                                              g.m_nDistance, 0.0);
                            g.DoCalcIByValues(basic, b.width, b.thickness, b.number);
                            if (skinEffects[i] > 0.0) {
                                g.m_dSkinEffect = skinEffects[i];
                                g.DoCalcZByValues(frequency, basic, b.width, b.thickness, b.number,
                                                  g.m_nDistance, skinEffects[i]);
                            }
                            zeros += g.m_dSkinEffectCalc == 0.0 ? 1 : 0;
                        }
                        EXPECT_EQ(SavedAndOpened(), "");
                        bar.DoReadZFromDB(frequency == 50 ? 60 : 50);
                        EXPECT_EQ(SavedAndOpened(), "") << "at the other frequency";
                        ++opened;
                    }
                }
            }
        }
    }
    EXPECT_GT(zeros, 0) << "bars the table has no row for";
}

// ---- The bus-duct ----

// Every rating of the bus-duct table in copper and aluminium, read at one
// frequency and then at the other, in each group: saved, each opens again.
TEST_F(LoadedConductors, EveryRowOfTheBusDuctTableOpensAtEitherFrequency) {
    fw::CDatabase* equip = GetModelDatabases().pEquip;
    ASSERT_NE(equip, nullptr);
    CEleBusDuct& duct = Insert<CEleBusDuct>(kKindBusDuct);
    CEleBusDuctPhase* groups[] = {&duct.m_phase3, &duct.m_phaseN, &duct.m_phasePE};
    int opened = 0;
    for (int frequency : {50, 60}) {
        for (uint32_t material : {1u, 2u}) {
            const std::vector<std::string> ratings = Listed([&](fw::IComboBox* box) {
                CRSEquip_BusDuct(equip).DoReadSetDefaultBD(box, frequency, material, 0.0, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr,
                                                           nullptr);
            });
            ASSERT_GT(ratings.size(), 5u);
            duct.m_basic.m_nMaterial = material;
            for (const std::string& rating : ratings) {
                SCOPED_TRACE(testing::Message()
                             << frequency << " Hz, material " << material << ", " << rating);
                for (CEleBusDuctPhase* g : groups) {
                    g->m_dRatedCurrent = std::stod(rating);
                    g->DoReadByRatedCurrent(frequency, duct.m_basic);
                    ASSERT_EQ(g->m_dRPerMetre, g->m_dRPerMetreTable);
                }
                EXPECT_EQ(SavedAndOpened(), "");
                duct.DoReadZFromDB(frequency == 50 ? 60 : 50);
                EXPECT_EQ(SavedAndOpened(), "") << "at the other frequency";
                ++opened;
            }
        }
    }
    EXPECT_GT(opened, 20);
}

// ---- The small installation's W1 ----

// W1 (10 mm2 of copper, 35 m) with a value written into both its phases'
// calculated and in-use resistance per metre, or basic current, in the
// sample's "Contents" stream: refused, naming W1, the calculated value and
// what the program calculates there, where it opened with a label of
// "2.957=3.5e-299+j2.957" and calculated twice the fault current at the
// cable's end. The value in use alone outside its field's range is
// refused as before.
TEST(LoadedSampleConductor, W1sCalculatedValuesBeyondWhatTheProgramCalculatesAreRefused) {
    const std::string path = std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2";
    fw::CCompoundFile file = fw::CCompoundFile::Load(path);
    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(LoadMessage(*contents), "");

    // W1's length, then its phase group: defaults set, 10 mm2, one core,
    // and the pairs of calculated and in-use values.
    std::vector<uint8_t> pattern;
    auto put = [&pattern](const auto& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        pattern.insert(pattern.end(), bytes, bytes + sizeof value);
    };
    put(35.0);
    put(uint32_t{1});
    put(10.0);
    put(uint32_t{1});
    const auto at = std::search(contents->begin(), contents->end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, contents->end());
    ASSERT_EQ(std::search(at + 1, contents->end(), pattern.begin(), pattern.end()),
              contents->end());
    const size_t pairs = static_cast<size_t>(at - contents->begin()) + pattern.size();
    const size_t resistance = pairs;        // R/m calculated, in use
    const size_t basicCurrent = pairs + 80; // the sixth pair
    auto read = [&](size_t offset) {
        double value = 0.0;
        std::memcpy(&value, contents->data() + offset, sizeof value);
        return value;
    };
    // What W1 holds there, read through the document.
    CTovarineDocData doc;
    fw::CArchive ar = fw::CArchive::ForLoading(*contents);
    doc.Serialize(ar);
    CObjElementList all;
    doc.CollectElements(all);
    const auto w1 = std::find_if(all.begin(), all.end(),
                                 [](const CObjElement* e) { return e->GetName() == "W1"; });
    ASSERT_NE(w1, all.end());
    const CEleWirePhase& phases = ModelOf<CEleWire>(*w1).m_phase3;
    ASSERT_EQ(read(resistance), phases.m_dRPerMetreCalc);
    ASSERT_EQ(read(resistance + 8), phases.m_dRPerMetre);
    ASSERT_EQ(read(basicCurrent), phases.m_dBasicCurrentCalc);
    ASSERT_EQ(read(basicCurrent + 8), phases.m_dBasicCurrent);

    const char* r = "\"Calculated resistance/m(mohms/m/1core)\" = ";
    const char* i = "\"Calculated basic current-carrying capacity(A)\" = ";
    const struct {
        size_t offset;
        bool both;
        double value;
        std::string expected;
    } cases[] = {
        {resistance, true, 1e-300, r + std::string("1e-300, outside 0.02521 to 14.21.")},
        {resistance, true, 1e300, r + std::string("1e+300, outside 0.02521 to 14.21.")},
        {resistance, true, -1.0, r + std::string("-1, outside 0.02521 to 14.21.")},
        {resistance, false, 1e-300, r + std::string("1e-300, outside 0.02521 to 14.21.")},
        {basicCurrent, true, -5.0, i + std::string("-5, outside 18.36 to 1434.")},
        {basicCurrent, true, 1e308, i + std::string("1e+308, outside 18.36 to 1434.")},
        {resistance + 8, false, 1e-300,
         "\"Resistance/m(mohms/m/1core)\" = 1e-300, outside 0.0001 to 1000."},
        {basicCurrent + 8, false, -5.0,
         "\"Basic current-carrying capacity(A)\" = -5, outside 0.001 to 1e+06."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<uint8_t> bytes = *contents;
        std::memcpy(bytes.data() + c.offset, &c.value, sizeof c.value);
        if (c.both)
            std::memcpy(bytes.data() + c.offset + 8, &c.value, sizeof c.value);
        EXPECT_EQ(LoadMessage(bytes), "The file is damaged: the element W1 holds " + c.expected);
    }
}

} // namespace
