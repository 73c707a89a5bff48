/*
 * Builds a test installation holding elements of each kind. A source, an HV breaker, a transformer
 * and a busbar feed a zero conductor with three feeders; optionally, the remaining kinds are
 * connected along the same zero conductor. Check, calculation and breaker selection by Icu must
 * then pass. Elements are placed on grid cells through Place, and any failed step throws
 * runtime_error naming it. AddGraphsOfEveryKind runs graph commands on the returned breakers until
 * the listed graph kinds all exist. MakeConnectedEveryKind chains both, adds a text box and
 * checks, calculates and selects again.
 */
#include "tests/fuzz/EveryKindProject.h"

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/elements/supply/CEleZeroCond.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"

#include <set>
#include <stdexcept>
#include <string>

namespace everykind {

// Sets the insertion point one unit inside the cell's corner, so column 9 and row 2 give
// (9*kGridUnit+1, 2*kGridUnit+1). Each element gets its own new group.
CObjElement* Place(CTovarineDocData& doc, int32_t kind, int col, int row) {
    doc.m_infoSkeleton.m_ptInsert = fw::CPoint(kGridUnit * col + 1, kGridUnit * row + 1);
    CObjGroup* group = doc.m_listGroups.AddNewGroup();
    CObjElement* element = group->InsertElement(nullptr, doc, kind, 0);
    // Cleared even when placement fails, so a later command never acts on the new symbol.
    doc.m_listGroups.DoClearSelection(doc);
    if (!element)
        throw std::runtime_error("an element of kind " + std::to_string(kind) +
                                 " cannot be placed");
    return element;
}

// Sets the flag on both the group and its element; listed elements held by no group are left
// unselected.
void Select(CTovarineDocData& doc, const std::vector<CObjElement*>& elements) {
    doc.m_listGroups.DoClearSelection(doc);
    for (auto& group : doc.m_listGroups)
        for (CObjElement* e : elements)
            if (group->GetElement() == e) {
                group->SetSelected(1);
                e->SetSelect(1);
            }
}

CObjGraph* Command(CTovarineDocData& doc, const std::vector<CObjElement*>& selection, uint32_t id,
                   const char* what) {
    Select(doc, selection);
    // Runs with the selection made just before and cleared just after.
    CObjGraph* graph = doc.DoSubModeCommand(id);
    doc.m_listGroups.DoClearSelection(doc);
    if (!graph)
        throw std::runtime_error(std::string(what) + " shows no graph");
    return graph;
}

namespace {

// Stretches the last placed symbol over the cells (first and last column
// and row), as dragging its handles does.
void Stretch(CTovarineDocData& doc, int firstCol, int firstRow, int lastCol, int lastRow) {
    CObjGroup* group = doc.m_listGroups.GetTail();
    // Spans from one unit inside the first cell to the far edge of the last, so Stretch(9, 7, 9,
    // 13) ends at (10*kGridUnit, 14*kGridUnit).
    const fw::CRect rect(kGridUnit * firstCol + 1, kGridUnit * firstRow + 1,
                         kGridUnit * (lastCol + 1), kGridUnit * (lastRow + 1));
    // The group's rect and the element's symbol rect are set alike.
    group->m_rect = rect;
    group->GetElement()->SetSymbolRect(nullptr, &rect);
}

// Check skeleton and Calculation, which must pass and feed every
// calculation point.
void CheckAndCalculate(CTovarineDocData& doc) {
    const CTovarineDocData::CModeResult check = doc.DoModeCheck();
    if (!check.bPassed)
        throw std::runtime_error("Check skeleton fails: " +
                                 CTovarineDocData::GetCheckMessage(check));
    const CTovarineDocData::CModeResult calculation = doc.DoModeCalculation();
    // A passing calculation must also leave no failed point.
    if (!calculation.bPassed || !calculation.listFailed.empty())
        throw std::runtime_error("Calculation fails: " +
                                 CTovarineDocData::GetCalculationMessage(calculation));
}

// The breaker's rating, as an engineer picks it; the selection by Icu
// chooses its type.
void Rate(CObjElement* breaker, double rating) {
    CEleLVCB* b = ModelOf<CEleLVCB>(breaker);
    // Only the rated value is set; DoSelectBreakers later picks the type.
    if (!b->GetAdjust())
        throw std::runtime_error("a breaker has no characteristic");
    b->GetAdjust()->m_infoBase.m_dRatedValue = rating;
}

// The kinds the installation lacks, each connected to its zero conductor
// (row 14, up to column 31), every one a calculation point that can be:
// a generator standing on it (column 29); a motor effect (column 25), a
// bus-duct to a capacitor (column 21) and a single-phase transformer with a
// load (column 27) below it. No breaker stands between: the installation's
// feeders hold the breakers, each of whose records takes a tenth of the
// project's numbers.
void PlaceTheOtherKindsConnected(CTovarineDocData& doc) {
    const int32_t f = doc.m_infoSkeleton.m_nFrequency;
    {
        // Placed at row 12, above the zero conductor's row 14.
        CEleGenerator* generator = ModelOf<CEleGenerator>(Place(doc, kKindGenerator, 29, 12));
        generator->m_dCapacity = 200.0;
        generator->DoReadByCapacity(200.0);
        generator->m_nCalcPoint = 1;
    }
    {
        CEleMotorEff* effect = ModelOf<CEleMotorEff>(Place(doc, kKindMotorEff, 25, 15));
        effect->m_dCapacity = 100.0;
        effect->DoReadByCapacity(100.0);
        effect->m_nCalcPoint = 1;
    }
    {
        CEleBusDuct* duct = ModelOf<CEleBusDuct>(Place(doc, kKindBusDuct, 21, 15));
        duct->m_basic.m_dLength = 10.0;
        duct->m_basic.m_dLoadCurrent = 70.0;
        duct->m_nCalcPoint = 1;
        // Row 19, under the bus-duct at row 15 in the same column.
        CEleCapacitor* capacitor = ModelOf<CEleCapacitor>(Place(doc, kKindCapacitor, 21, 19));
        capacitor->m_dCapacity = 30.0;
    }
    {
        CEleTrans1* trans = ModelOf<CEleTrans1>(Place(doc, kKindTrans1, 27, 15));
        trans->m_dCapacity = 10.0;
        trans->DoReadByCapacity(10.0, f, 0);
        // The single-phase transformer's calculation point belongs to its second part.
        trans->m_part2.m_nCalcPoint = 1;
        CEleLoad* load = ModelOf<CEleLoad>(Place(doc, kKindLoad, 27, 19));
        load->m_dLoadCurrent = 10.0;
        load->DoReadByLoadCurrent();
    }
}

} // namespace

Installation PlaceInstallation(CTovarineDocData& doc, bool connectedOthers) {
    const int32_t f = doc.m_infoSkeleton.m_nFrequency;
    Installation inst{};
    Place(doc, kKindSource, 9, 0);
    inst.hvBreaker = Place(doc, kKindHVCB, 9, 2);
    ModelOf<CEleHVCB>(inst.hvBreaker)->m_nCalcPoint = 1;
    CObjElement* trans = Place(doc, kKindTrans3, 9, 4);
    ModelOf<CEleTrans3>(trans)->m_dCapacity = 630.0;
    ModelOf<CEleTrans3>(trans)->DoReadByCapacity(630.0, f, 0);
    ModelOf<CEleTrans3>(trans)->m_nCalcPoint = 1;
    CObjElement* bar = Place(doc, kKindBusBar, 9, 7);
    // Stretched to seven cells, as dragging its handle does.
    Stretch(doc, 9, 7, 9, 13);
    ModelOf<CEleBusBar>(bar)->m_basic.m_dLength = 6.0;
    ModelOf<CEleBusBar>(bar)->m_nCalcPoint = 1;
    // The conductor's length and its calculation point depend on connectedOthers.
    CObjElement* zero = Place(doc, kKindZeroCond, 4, 14);
    // Under every feeder, and under the other kinds' too when they come.
    Stretch(doc, 2, 14, connectedOthers ? 31 : 17, 14);
    if (connectedOthers)
        ModelOf<CEleZeroCond>(zero)->m_nCalcPoint = 1;
    struct Feeder {
        int col;
        int32_t consumer;
        double rating, length, core, current;
        bool starter; // a contactor and a thermal relay above the cable
    };
    // Columns 3, 9 and 15; only the third has a starter.
    const Feeder feeders[] = {
        {3, kKindMotor, 40.0, 35.0, 10.0, 29.0, false},
        {9, kKindLoad, 63.0, 50.0, 16.0, 40.0, false},
        {15, kKindMotor, 20.0, 20.0, 4.0, 15.0, true},
    };
    for (const Feeder& feeder : feeders) {
        // Rows: breaker 15, then wire 18 and consumer 22; with a starter, contactor 18, thermal
        // 20, wire 22 and consumer 26.
        int row = 15;
        CObjElement* breaker = Place(doc, kKindLVCB, feeder.col, row);
        inst.breakers.push_back(breaker);
        row += 3;
        if (feeder.starter) {
            Place(doc, kKindContactor, feeder.col, row);
            row += 2;
            // Set by the one feeder with a starter.
            inst.thermal = Place(doc, kKindThermal, feeder.col, row);
            row += 2;
        }
        CEleWire* wire = ModelOf<CEleWire>(Place(doc, kKindWire, feeder.col, row));
        wire->m_basic.m_dLength = feeder.length;
        wire->m_basic.m_dLoadCurrent = feeder.current;
        wire->m_nCalcPoint = 1;
        // The three phase groups get the same core size, then impedance and ampacity are
        // recomputed for it.
        for (CEleWirePhase* group : {&wire->m_phase3, &wire->m_phaseN, &wire->m_phasePE}) {
            group->m_dCoreSize = feeder.core;
            group->CalcPhaseImpedance(f, wire->m_basic, 0.0, 0.0, 0.0);
            group->CalcPhaseAmpacity(wire->m_basic, feeder.core, group->m_nCores);
        }
        row += 4;
        CObjElement* consumer = Place(doc, feeder.consumer, feeder.col, row);
        if (feeder.consumer == kKindMotor) {
            ModelOf<CEleMotor>(consumer)->m_dCapacity = 7.5;
            ModelOf<CEleMotor>(consumer)->DoReadEquipByCapacity(7.5);
            // Ends as the motor of the last feeder, column 15.
            inst.motor = consumer;
        } else {
            ModelOf<CEleLoad>(consumer)->m_dLoadCurrent = feeder.current;
            ModelOf<CEleLoad>(consumer)->DoReadByLoadCurrent();
        }
        Rate(breaker, feeder.rating);
    }
    if (connectedOthers)
        PlaceTheOtherKindsConnected(doc);
    CheckAndCalculate(doc);
    std::vector<CObjElement*> failed;
    // Must return 1 with no failed breaker; the first failed one is named.
    if (doc.DoSelectBreakers(CEleLVCB::kByIcu, nullptr, 0, 0, &failed) != 1 || !failed.empty())
        throw std::runtime_error(
            "the selection by Icu finds no type for " +
            (failed.empty() ? std::string("a breaker") : failed.front()->GetName()));
    return inst;
}

void AddGraphsOfEveryKind(CTovarineDocData& doc, const Installation& inst) {
    // Breakers in feeder order: columns 3, 9 and 15.
    CObjElement* cb1 = inst.breakers[0];
    CObjElement* cb2 = inst.breakers[1];
    CObjElement* cb3 = inst.breakers[2];
    // Discrimination of CB1 against the high-voltage breaker by its
    // instantaneous trip; the electric-shock check of CB2 at the end of its
    // cable; CB1's let-through curves.
    doc.DoModeWork(6);
    Command(doc, {cb1, inst.hvBreaker}, tvid::ID_SELECT_BY_INST, "discrimination by Inst.");
    doc.DoModeWork(8);
    Command(doc, {cb2}, tvid::ID_SHOCK_CHECK, "the electric-shock check");
    doc.DoModeDrawing();
    Command(doc, {cb1}, tvid::ID_DISPLAY_LIMIT_CURVE, "the current-limiting curve");
    Command(doc, {cb1}, tvid::ID_DISPLAY_I2T_CURVE, "the I2t curve");
    // A cascade graph: the feeder breakers, both markers of each shown.
    {
        // The new graph's number comes from the document's counter, and every existing graph's
        // m_nCurrent is cleared first.
        const uint32_t number = static_cast<uint32_t>(doc.IncrementCounter(0));
        for (auto& graph : doc.m_listGraphs)
            graph->m_nCurrent = 0;
        CObjGraph* graph = doc.m_listGraphs.DoAddNewGraph(number, CObjGraph::kCascade, 10.0,
                                                          100000.0, 0.01, 10000.0);
        Select(doc, {cb2, cb3});
        // The cascade graph must take both selected breakers.
        if (doc.DoAddSelectedToGraph() != 2 || !graph)
            throw std::runtime_error("the cascade graph takes no breakers");
    }
    // The co-ordination graph of everything with a curve.
    std::vector<CObjElement*> curves;
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (IsCurveKind(e->GetKind()))
            curves.push_back(e);
    Select(doc, curves);
    if (!doc.DoCreateGraph())
        throw std::runtime_error("no co-ordination graph");
    // At least five curve elements must end on the current graph.
    if (doc.GetElementsOnGraph(doc.m_listGraphs.GetCurrentGraph()).size() < 5)
        throw std::runtime_error("the co-ordination graph holds too few curves");
    doc.m_listGroups.DoClearSelection(doc);
    // The measuring lines drawn on every graph.
    doc.m_gapLine.m_nMeasureTime = 1;
    doc.m_gapLine.m_dCurrentStd = 500.0;
    doc.m_gapLine.m_nMeasureCurrent = 1;
    doc.m_gapLine.m_dTimeStd = 0.2;
    doc.DoModeDrawing();
    // Every graph kind is there.
    std::set<uint32_t> kinds;
    for (auto& graph : doc.m_listGraphs)
        kinds.insert(graph->m_nKind);
    // These graph kinds must all be present.
    for (uint32_t kind : {0u, 1u, 2u, 3u, 10u, 11u})
        if (!kinds.count(kind))
            throw std::runtime_error("no graph of kind " + std::to_string(kind));
}

void MakeConnectedEveryKind(CTovarineDocData& doc) {
    doc.m_infoProject.m_strProject = "Every kind, connected";
    const Installation inst = PlaceInstallation(doc, true);
    AddGraphsOfEveryKind(doc, inst);
    // Row 30, below the whole installation.
    CEleText* text = Place(doc, kKindText, 2, 30)->GetTextBox();
    text->m_strText = "Every kind\r\nof element";
    // Recalculated after the graphs and the text, so selection by Icu must pass a second time.
    CheckAndCalculate(doc);
    const CTovarineDocData::CModeResult icu = doc.DoModeSelect(CEleLVCB::kByIcu);
    if (!icu.bPassed || !icu.listFailed.empty())
        throw std::runtime_error("the selection by Icu fails again");
}

} // namespace everykind
