// Writes the generated kept inputs of the project fuzz target through the
// program's own model, so that they follow the record layout of today's
// program: a project of every element kind with a co-ordination graph of
// every kind (curves, current markers, the gap line and the shock marks on
// them), and the findings that were made from such a project, made again
// from it by the one change each names (a text box's font a million units
// wide, its escapement the lowest integer, a breaker at the diagram's
// bound).
//
// Run by hand after a change of the project file's layout, from the source
// folder:  build/bin/make_document_seeds tests/fuzz/document
// and commit the files it writes. document_fuzz_regressions fails while a
// seed no longer loads.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/GeometryRecords.h"
#include "app/records/ModelDatabases.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"
#include "breakerdata/recordsets/CVersion.h"
#include "breakerdata/recordsets/DorventaDatabases.h"
#include "equipdata/Sarquine.h"
#include "framework/Archive.h"
#include "framework/ProgramFolder.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"
#include "resources/StringTables.h"

#include <QCoreApplication>

#include <climits>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Places an element of the kind with its top-left on the grid cell (column,
// row), as the view's insert command does, and leaves it unselected.
CObjElement* Place(CTovarineDocData& doc, int32_t kind, int col, int row) {
    doc.m_infoSkeleton.m_ptInsert = fw::CPoint(kGridUnit * col + 1, kGridUnit * row + 1);
    CObjGroup* group = doc.m_listGroups.AddNewGroup();
    CObjElement* element = group->InsertElement(nullptr, doc, kind, 0);
    doc.m_listGroups.DoClearSelection(doc);
    if (!element)
        throw std::runtime_error("an element of kind " + std::to_string(kind) +
                                 " cannot be placed");
    return element;
}

template <class Model> Model* ModelOf(CObjElement* element) {
    return static_cast<Model*>(element->GetElement());
}

// Selects exactly the elements, as clicking them with shift does.
void Select(CTovarineDocData& doc, const std::vector<CObjElement*>& elements) {
    doc.m_listGroups.DoClearSelection(doc);
    for (auto& group : doc.m_listGroups)
        for (CObjElement* e : elements)
            if (group->GetElement() == e) {
                group->SetSelected(1);
                e->SetSelect(1);
            }
}

// Runs a sub-mode command on the selection; the graph it shows, which must
// be there.
CObjGraph* Command(CTovarineDocData& doc, const std::vector<CObjElement*>& selection, uint32_t id,
                   const char* what) {
    Select(doc, selection);
    CObjGraph* graph = doc.DoSubModeCommand(id);
    doc.m_listGroups.DoClearSelection(doc);
    if (!graph)
        throw std::runtime_error(std::string(what) + " shows no graph");
    return graph;
}

struct Installation {
    CObjElement* hvBreaker;
    std::vector<CObjElement*> breakers; // one a feeder
    CObjElement* thermal;
    CObjElement* motor;
};

// The supply (source, high-voltage breaker, transformer, bus-bar, zero
// conductor) and three feeders below it: a breaker, a cable and a motor; a
// breaker, a cable and a load; a breaker, a contactor, a thermal relay, a
// cable and a motor. Check skeleton, Calculation and the selection by Icu
// give the breakers their types from the database.
Installation PlaceInstallation(CTovarineDocData& doc) {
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
    {
        // Stretched to seven cells, as dragging its handle does.
        CObjGroup* group = doc.m_listGroups.GetTail();
        const fw::CRect rect(kGridUnit * 9 + 1, kGridUnit * 7 + 1, kGridUnit * 10, kGridUnit * 14);
        group->m_rect = rect;
        bar->SetSymbolRect(nullptr, &rect);
        ModelOf<CEleBusBar>(bar)->m_basic.m_dLength = 6.0;
        ModelOf<CEleBusBar>(bar)->m_nCalcPoint = 1;
    }
    Place(doc, kKindZeroCond, 4, 14);
    {
        CObjGroup* group = doc.m_listGroups.GetTail();
        const fw::CRect rect(kGridUnit * 2 + 1, kGridUnit * 14 + 1, kGridUnit * 18, kGridUnit * 15);
        group->m_rect = rect;
        group->GetElement()->SetSymbolRect(nullptr, &rect);
    }
    struct Feeder {
        int col;
        int32_t consumer;
        double rating, length, core, current;
        bool starter; // a contactor and a thermal relay above the cable
    };
    const Feeder feeders[] = {
        {3, kKindMotor, 40.0, 35.0, 10.0, 29.0, false},
        {9, kKindLoad, 63.0, 50.0, 16.0, 40.0, false},
        {15, kKindMotor, 20.0, 20.0, 4.0, 15.0, true},
    };
    for (const Feeder& feeder : feeders) {
        int row = 15;
        CObjElement* breaker = Place(doc, kKindLVCB, feeder.col, row);
        inst.breakers.push_back(breaker);
        row += 3;
        if (feeder.starter) {
            Place(doc, kKindContactor, feeder.col, row);
            row += 2;
            inst.thermal = Place(doc, kKindThermal, feeder.col, row);
            row += 2;
        }
        CEleWire* wire = ModelOf<CEleWire>(Place(doc, kKindWire, feeder.col, row));
        wire->m_basic.m_dLength = feeder.length;
        wire->m_basic.m_dLoadCurrent = feeder.current;
        wire->m_nCalcPoint = 1;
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
            inst.motor = consumer;
        } else {
            ModelOf<CEleLoad>(consumer)->m_dLoadCurrent = feeder.current;
            ModelOf<CEleLoad>(consumer)->DoReadByLoadCurrent();
        }
        CEleLVCB* b = ModelOf<CEleLVCB>(breaker);
        if (!b->GetAdjust())
            throw std::runtime_error("a breaker has no characteristic");
        b->GetAdjust()->m_infoBase.m_dRatedValue = feeder.rating;
    }
    if (!doc.DoModeCheck().bPassed)
        throw std::runtime_error("Check skeleton fails");
    if (!doc.DoModeCalculation().bPassed)
        throw std::runtime_error("Calculation fails");
    std::vector<CObjElement*> failed;
    if (doc.DoSelectBreakers(CEleLVCB::kByIcu, nullptr, 0, 0, &failed) != 1 || !failed.empty())
        throw std::runtime_error("the selection by Icu finds no type for a breaker");
    return inst;
}

// The elements the installation does not hold, placed apart from it after
// the calculation (they would fail Check skeleton unconnected): a generator,
// a motor effect, a capacitor, a bus duct, a single-phase transformer, a
// text box and an element of a kind this program does not know; then two
// of them grouped into a named group.
void PlaceTheOtherKinds(CTovarineDocData& doc) {
    int col = 22;
    for (int32_t kind :
         {kKindGenerator, kKindMotorEff, kKindCapacitor, kKindBusDuct, kKindTrans1}) {
        Place(doc, kind, col, 2);
        col += 3;
    }
    CEleText* model = Place(doc, kKindText, 22, 10)->GetTextBox();
    model->m_strText = "Every kind\r\nof element";
    model->m_logFont.lfEscapement = 450;
    // An element of a kind this program does not know: its kind alone.
    CObjGroup* unknown = doc.m_listGroups.AddNewGroup();
    unknown->SetElement(std::make_unique<CObjElement>(77));
    std::vector<CObjElement*> members;
    int n = 0;
    for (auto& group : doc.m_listGroups)
        if (CObjElement* e = group->GetElement())
            if ((e->GetKind() == kKindGenerator || e->GetKind() == kKindCapacitor) && n++ < 2)
                members.push_back(e);
    Select(doc, members);
    CObjGroup* compound = doc.m_listGroups.AddNewGroup();
    compound->DoGroupSelected(nullptr, doc.m_listGroups);
    compound->m_strName = "Reserve";
    compound->m_strExplanation = "Machines kept apart";
    doc.m_listGroups.SetSelectAll(0, true, true);
}

// The project of every kind with a graph of every kind.
void MakeEveryKind(CTovarineDocData& doc) {
    doc.m_infoProject.m_strProject = "Every kind";
    const Installation inst = PlaceInstallation(doc);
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
        const uint32_t number = static_cast<uint32_t>(doc.IncrementCounter(0));
        for (auto& graph : doc.m_listGraphs)
            graph->m_nCurrent = 0;
        CObjGraph* graph = doc.m_listGraphs.DoAddNewGraph(number, CObjGraph::kCascade, 10.0,
                                                          100000.0, 0.01, 10000.0);
        Select(doc, {cb2, cb3});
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
    if (doc.GetElementsOnGraph(doc.m_listGraphs.GetCurrentGraph()).size() < 5)
        throw std::runtime_error("the co-ordination graph holds too few curves");
    doc.m_listGroups.DoClearSelection(doc);
    // The measuring lines drawn on every graph.
    doc.m_gapLine.m_nMeasureTime = 1;
    doc.m_gapLine.m_dCurrentStd = 500.0;
    doc.m_gapLine.m_nMeasureCurrent = 1;
    doc.m_gapLine.m_dTimeStd = 0.2;
    doc.DoModeDrawing();
    PlaceTheOtherKinds(doc);
    // Every graph kind is there.
    std::set<uint32_t> kinds;
    for (auto& graph : doc.m_listGraphs)
        kinds.insert(graph->m_nKind);
    for (uint32_t kind : {0u, 1u, 2u, 3u, 10u, 11u})
        if (!kinds.count(kind))
            throw std::runtime_error("no graph of kind " + std::to_string(kind));
}

CEleText* TextOf(CTovarineDocData& doc) {
    for (auto& group : doc.m_listGroups)
        if (CObjElement* e = group->GetElement())
            if (CEleText* text = e->GetTextBox())
                return text;
    throw std::runtime_error("no text box");
}

std::vector<uint8_t> Store(CTovarineDocData& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

// The seed, and each finding as the seed with its one change.
void WriteAll(const std::string& folder) {
    CTovarineDocData doc;
    MakeEveryKind(doc);
    Write(folder + "seed-every-kind", Store(doc));
    CEleText* text = TextOf(doc);
    const fw::LOGFONT font = text->m_logFont;
    // A font a million units wide on a cell 20 high.
    text->m_logFont.lfHeight = 20;
    text->m_logFont.lfWidth = 1048576;
    Write(folder + "finding-text-font-a-million-units-wide-crashed-the-font-engine", Store(doc));
    // The lowest integer as the escapement.
    text->m_logFont = font;
    text->m_logFont.lfEscapement = INT32_MIN;
    Write(folder + "finding-text-escapement-the-lowest-integer-overflowed-its-negation",
          Store(doc));
    text->m_logFont = font;
    // The first low-voltage breaker's symbol moved to just inside the
    // largest diagram a file may hold, so that its labels are laid out
    // beyond it when drawn.
    for (auto& group : doc.m_listGroups) {
        CObjElement* e = group->GetElement();
        if (!e || e->GetKind() != kKindLVCB)
            continue;
        fw::CRect rect;
        e->GetSymbolRect(&rect);
        const fw::CRect moved(kMaxDiagramCoordinate - 10 - rect.Width(), rect.top,
                              kMaxDiagramCoordinate - 10, rect.bottom);
        e->SetSymbolRect(nullptr, &moved);
        group->m_rect = moved;
        break;
    }
    Write(folder + "finding-labels-drawn-beyond-the-bound-made-the-saved-file-unreadable",
          Store(doc));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests/fuzz/document folder>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    fw::ForceCLocale();
    RegisterTovarineStrings();
    CVersion expected;
    expected.m_strCountry = fw::LoadString(tvid::IDS_COUNTRY);
    expected.m_strMaker = fw::LoadString(tvid::IDS_MAKER);
    expected.m_strProduct = fw::LoadString(tvid::IDS_PRODUCT);
    expected.m_strVersion = fw::LoadString(tvid::IDS_PROGRAM_VERSION);
    expected.m_strLanguage = fw::LoadString(tvid::IDS_LANGUAGE);
    expected.m_strMdbVersion = fw::LoadString(tvid::IDS_DATABASE_VERSION);
    CVersion curveExpected = expected;
    fw::CDatabase* equipment = DLLGetMDBSarquine();
    fw::CDatabase* list = DLLGetMDBQuenlor();
    fw::CDatabase* breaker = DLLGetMDBDorventa(&expected, nullptr);
    fw::CDatabase* curve = DLLGetMDBOrbelune(&curveExpected);
    int result = 0;
    if (!equipment || !list || !breaker || !curve) {
        std::fprintf(stderr, "the four reference databases must be beside the program\n");
        result = 1;
    } else {
        CModelDatabases dbs;
        dbs.pEquip = equipment;
        dbs.pList = list;
        dbs.pBreaker = breaker;
        dbs.pCurve = curve;
        SetModelDatabases(dbs);
        try {
            WriteAll(std::string(argv[1]) + "/");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            result = 1;
        }
        SetModelDatabases(CModelDatabases());
    }
    DLLDelMDBOrbelune(curve);
    DLLDelMDBDorventa(breaker);
    DLLDelMDBQuenlor(list);
    DLLDelMDBSarquine(equipment);
    return result;
}
