// Projects drawn through the program's own commands with the largest and
// smallest values each dialog, list and database offers, climbed through
// the whole ladder (Check, Calculation, the selections by Icu and Ics,
// cascade, every discrimination method, the wire checks, electric shock),
// and saved to a file and opened again after every rung: each opens without
// a refusal or a notice, and stores again byte for byte what was saved.

#include "app/calc/CCalcPoint.h"
#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/frame/FieldRanges.h"
#include "app/elements/protection/CEleHVCB.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/elements/supply/CEleZeroCond.h"
#include "app/protection/CCurrent.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/records/ModelDatabases.h"
#include "app/records/TovarineIds.h"
#include "app/reports/CPrintData.h"
#include "app/reports/CPrintDataList.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"
#include "breakerdata/model/CInfoPart.h"
#include "breakerdata/model/CReadPart.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "breakerdata/recordsets/CRSBreak_TypeLVCB.h"
#include "breakerdata/recordsets/CRSManufacture.h"
#include "framework/CompoundFile.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/app/shell/model/LoadedProject.h"
#include "tests/common/MessageCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tvtest::ModelOf;

constexpr int kGrid = 40;

// --- drawing as the skeleton's commands draw --------------------------------------

// A project being drawn: its symbols by name.
struct Drawing {
    CTovarineDocData& doc;
    std::map<std::string, CObjElement*> named;

    // The view's insert command at the cell: the element takes its defaults
    // from its neighbours and the databases.
    CObjElement* Insert(const std::string& name, int32_t kind, int col, int row) {
        doc.m_infoSkeleton.m_ptInsert = fw::CPoint(kGrid * col + 1, kGrid * row + 1);
        CObjGroup* group = doc.m_listGroups.AddNewGroup();
        CObjElement* e = group->InsertElement(nullptr, doc, kind, 0);
        doc.m_listGroups.DoClearSelection(doc);
        named[name] = e;
        return e;
    }
    // The last symbol stretched over the cells, as dragging its handles does.
    void Stretch(int firstCol, int firstRow, int lastCol, int lastRow) {
        CObjGroup* group = doc.m_listGroups.GetTail();
        const fw::CRect rect(kGrid * firstCol + 1, kGrid * firstRow + 1, kGrid * (lastCol + 1),
                             kGrid * (lastRow + 1));
        group->m_rect = rect;
        group->GetElement()->SetSymbolRect(nullptr, &rect);
    }
};

// A wire's cable: its core size of copper, single-core (1) or multi-core
// (2), laid by method E (5), F (6) or G (7), in PVC (1) or XLPE (2).
struct Cable {
    double core = 25.0;
    uint32_t coreKind = 2;
    uint32_t method = 5;
    uint32_t insulation = 1;
};

// A wire of the length and cable, as its dialog sets it: the group's values
// from the tables.
void SetWire(CEleWire& w, int32_t frequency, double length, const Cable& cable, double current) {
    w.m_basic.m_dLength = length;
    w.m_basic.m_dLoadCurrent = current;
    w.m_basic.m_nCoreKind = cable.coreKind;
    w.m_basic.m_nMethod = cable.method;
    w.m_basic.m_nInsulation = cable.insulation;
    w.m_nCalcPoint = 1;
    for (CEleWirePhase* group : {&w.m_phase3, &w.m_phaseN, &w.m_phasePE}) {
        group->m_dCoreSize = cable.core;
        group->CalcPhaseImpedance(frequency, w.m_basic, 0.0, 0.0, 0.0);
        group->CalcPhaseAmpacity(w.m_basic, cable.core, group->m_nCores);
    }
}

// A low-voltage breaker's type chosen in its dialog, as a type of the list
// is taken there (its rating kept): for a circuit whose fault current no
// type of the database breaks, which the automatic selection leaves.
void TakeType(CEleLVCB& b, int32_t typeID) {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    CObjAdjust& a = *b.GetAdjust();
    CInfoBase& info = a.m_infoBase;
    info.m_lTypeID = typeID;
    a.m_readBase.m_bIsRead = 0;
    const int32_t rated = CRSBreak_TypeLVCB(db).DoReadByTypeIDValue(
        typeID, info.m_dRatedValue, b.GetPoles(), &info, &a.m_readBase);
    ASSERT_GT(rated, 0) << typeID;
    // A row of the list names the maker and the series too.
    ASSERT_GT(CRSManufacture(db).DoReadByManufactureID(info.m_lManufactureID, &info), 0);
    ASSERT_GT(CRSBreak_Group(db).DoReadByManuGroupID(info.m_lManufactureID, info.m_lGroupID, &info),
              0);
    a.m_listInfoPart.DoDeleteAllInfoParts();
    a.m_listReadPart.DoDeleteAllReadParts();
    ASSERT_GT(a.m_listInfoPart.DoReadDefaultAllInfoPart(db, rated, &a.m_listReadPart), 0);
    // The dialog's OK reads the rest of the type (its multiplier among it)
    // with the curves.
    a.m_listReadPart.DoDeleteAllReadParts();
    b.DoCalcCurve(0);
    b.DoReadLimitCurve();
    b.DoReadI2tCurve();
}

// The high-voltage breaker's relay: its type chosen in the dialog (with
// its default rating and settings), the CT, and the instantaneous unit's
// tap and range where given.
struct Relay {
    int32_t type = 301; // KOR-D1, the default
    int32_t ct1 = 0;    // 0: the default of the CT list
    int32_t ct2 = 5;
    double tap = 0.0;   // the instantaneous unit's current dial; 0: its default
    double range = 0.0; // its multiplier dial; 0: its default
};

void SetRelay(CObjAdjust& r, const Relay& relay) {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    CInfoBase& info = r.m_infoBase;
    if (relay.type != info.m_lTypeID) {
        info.m_lTypeID = relay.type;
        CRSBreak_Type(db).DoReadByTypeID(relay.type, &info, &r.m_readBase, 0);
        CRSBreak_Group(db).DoReadByManuGroupID(info.m_lManufactureID, info.m_lGroupID, &info);
        const int32_t rated = info.DoReadDefaultByTypeID(db, &r.m_readBase, 0);
        r.m_listInfoPart.DoDeleteAllInfoParts();
        r.m_listReadPart.DoDeleteAllReadParts();
        r.m_listInfoPart.DoReadDefaultAllInfoPart(db, rated, &r.m_listReadPart);
    }
    if (relay.ct1 > 0)
        info.m_nCT1Current = relay.ct1;
    info.m_nCT2Current = relay.ct2;
    CInfoPart& inst = *r.m_listInfoPart.GetTail();
    if (relay.tap > 0.0)
        inst.m_dCurrent = relay.tap;
    if (relay.range > 0.0)
        inst.m_dMagniCurrent = relay.range;
}

// --- the projects ---------------------------------------------------------------------

// An installation: a source, a high-voltage breaker, a transformer, the
// main breaker, a bus-bar and the board (a zero conductor) with two feeders
// (a breaker, a wire and a motor; a breaker, a wire and a load), a bus-duct
// to a capacitor, a generator on the board, a motor effect and a
// single-phase transformer with its load below it.
struct Installation {
    int32_t sourceVolts = 6600;
    int32_t sourceMVA = 500;
    double sourceXR = 10.0;
    Relay relay;
    double transKVA = 1000.0;
    int32_t secondary = 400;
    double mainRating = 1600.0;
    double genKVA = 500.0;
    double trans1KVA = 10.0;
    double wireLength = 30.0;
    double busLength = 10.0;
    double feederRating = 63.0;
    Cable cable;
    double motorKW = 7.5;
    double loadCurrent = 20.0;
    double capacitorKvar = 50.0;
    bool tnS = true;
    // The breakers' groups chosen in the dialog (5: KVR); 0: any.
    int32_t mainGroup = 0;
    int32_t feederGroup = 0;
    // Types chosen in the dialog where no type breaks the fault currents
    // at the voltage: the main breaker's and the feeders'.
    int32_t mainType = 0;
    int32_t feederType = 0;
};

void DrawInstallation(Drawing& d, const Installation& p) {
    CTovarineDocData& doc = d.doc;
    const int32_t f = doc.m_infoSkeleton.m_nFrequency;
    d.Insert("S", kKindSource, 9, 0);
    {
        CEleSource& s = ModelOf<CEleSource>(d.named["S"]);
        s.m_nVoltage = p.sourceVolts;
        s.m_nCapacity = p.sourceMVA;
        s.m_dXR = p.sourceXR;
    }
    d.Insert("HCB", kKindHVCB, 9, 2);
    SetRelay(*ModelOf<CEleHVCB>(d.named["HCB"]).GetAdjust(), p.relay);
    ModelOf<CEleHVCB>(d.named["HCB"]).m_nCalcPoint = 1;
    d.Insert("T", kKindTrans3, 9, 4);
    {
        CEleTrans3& t = ModelOf<CEleTrans3>(d.named["T"]);
        t.m_nVoltage = p.sourceVolts;
        t.m_nVoltage2 = p.secondary;
        t.m_dCapacity = p.transKVA;
        t.DoReadByCapacity(p.transKVA, f, 0);
        t.m_nCalcPoint = 1;
    }
    // TN-S with N and PE, so that the electric-shock check has work; or
    // the transformer's own, three-pole.
    if (p.tnS) {
        d.named["T"]->SetEarthingSystem(1);
        d.named["T"]->SetWireSystem(3);
    }
    d.Insert("CB1", kKindLVCB, 9, 7);
    d.Insert("BB", kKindBusBar, 9, 10);
    d.Stretch(9, 10, 9, 13);
    {
        // The largest bars the bus-bar table lists, 200 x 10 mm, four to a
        // conductor, for any main breaker.
        CEleBusBar& bb = ModelOf<CEleBusBar>(d.named["BB"]);
        bb.m_basic.m_dLength = p.busLength;
        for (CEleBusBarPhase* g : {&bb.m_phase3, &bb.m_phaseN, &bb.m_phasePE}) {
            g->m_nWidth = 200;
            g->m_nThickness = 10;
            g->m_nNumber = 4;
            g->m_nDistance = 200;
            g->DoCalcZByValues(f, bb.m_basic, 200, 10, 4, 200, 0.0);
            g->DoCalcIByValues(bb.m_basic, 200, 10, 4);
        }
        bb.m_nCalcPoint = 1;
    }
    d.Insert("ZC", kKindZeroCond, 4, 14);
    d.Stretch(2, 14, 31, 14);
    ModelOf<CEleZeroCond>(d.named["ZC"]).m_nCalcPoint = 1;
    // The feeders.
    struct Feeder {
        const char* breaker;
        const char* wire;
        const char* consumer;
        int col;
        int32_t kind;
    };
    for (const Feeder& fd :
         {Feeder{"CB2", "W1", "M", 3, kKindMotor}, Feeder{"CB3", "W2", "L", 9, kKindLoad}}) {
        d.Insert(fd.breaker, kKindLVCB, fd.col, 15);
        d.Insert(fd.wire, kKindWire, fd.col, 18);
        SetWire(ModelOf<CEleWire>(d.named[fd.wire]), f, p.wireLength, p.cable, p.loadCurrent);
        d.Insert(fd.consumer, fd.kind, fd.col, 22);
        if (fd.kind == kKindMotor) {
            CEleMotor& m = ModelOf<CEleMotor>(d.named[fd.consumer]);
            m.m_dCapacity = p.motorKW;
            m.DoReadEquipByCapacity(p.motorKW);
        } else {
            CEleLoad& l = ModelOf<CEleLoad>(d.named[fd.consumer]);
            l.m_dLoadCurrent = p.loadCurrent;
            l.DoReadByLoadCurrent();
        }
    }
    // A bus-duct to a capacitor, a single-phase transformer with a load.
    d.Insert("BD", kKindBusDuct, 15, 15);
    ModelOf<CEleBusDuct>(d.named["BD"]).m_basic.m_dLength = p.busLength;
    ModelOf<CEleBusDuct>(d.named["BD"]).m_nCalcPoint = 1;
    d.Insert("C", kKindCapacitor, 15, 19);
    ModelOf<CEleCapacitor>(d.named["C"]).m_dCapacity = p.capacitorKvar;
    d.Insert("T1", kKindTrans1, 27, 15);
    {
        CEleTrans1& t1 = ModelOf<CEleTrans1>(d.named["T1"]);
        t1.m_dCapacity = p.trans1KVA;
        t1.DoReadByCapacity(p.trans1KVA, f, 0);
        t1.m_part2.m_nCalcPoint = 1;
    }
    d.Insert("L1", kKindLoad, 27, 19);
    ModelOf<CEleLoad>(d.named["L1"]).m_dLoadCurrent = p.loadCurrent;
    ModelOf<CEleLoad>(d.named["L1"]).DoReadByLoadCurrent();
    // The generator on the board, then the motor effect below it, which takes
    // 80 % of the board's supplies.
    d.Insert("G", kKindGenerator, 21, 12);
    {
        CEleGenerator& g = ModelOf<CEleGenerator>(d.named["G"]);
        g.m_dCapacity = p.genKVA;
        g.DoReadByCapacity(p.genKVA);
        g.m_nCalcPoint = 1;
    }
    d.Insert("ME", kKindMotorEff, 24, 15);
    ModelOf<CEleMotorEff>(d.named["ME"]).m_nCalcPoint = 1;
    // The breakers' ratings (and groups or types) as their dialogs take them.
    auto rate = [&d](const char* name, double rating, int32_t group, int32_t type) {
        CEleLVCB& b = ModelOf<CEleLVCB>(d.named[name]);
        CInfoBase& info = b.GetAdjust()->m_infoBase;
        info.m_dRatedValue = rating;
        // The series box reads the series with its breaker code.
        if (group != 0) {
            ASSERT_GT(CRSBreak_Group(GetModelDatabases().pBreaker)
                          .DoReadByManuGroupID(info.m_lManufactureID, group, &info),
                      0);
        }
        if (type != 0)
            TakeType(b, type);
    };
    rate("CB1", p.mainRating, p.mainGroup, p.mainType);
    rate("CB2", p.feederRating, p.feederGroup, p.feederType);
    rate("CB3", p.feederRating, p.feederGroup, p.feederType);
}

// --- the climb and the round trip -----------------------------------------------------

// The project saved to a file through the document's save, opened again
// through its open: no refusal, no notice, and the project stores again
// what the file holds, byte for byte.
void ExpectRoundTrip(CTovarineDocData& doc, const std::string& rung) {
    SCOPED_TRACE(rung);
    // A file of this test's own: the rows run side by side.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + test->test_suite_name() + "." + test->name() + ".tv2";
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(testing::TempDir().size()), path.end(),
                 '/', '_');
    ASSERT_NO_THROW(doc.DoSaveProject(fw::CCompoundFile(), path));
    const std::vector<uint8_t> saved = *fw::CCompoundFile::Load(path).FindStream("Contents");
    CTovarineDocData again;
    try {
        fw::CCompoundFile file = CTovarineDocData::DoReadProjectFile(path);
        again.DoLoadProject(file);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "refused: " << e.what();
        return;
    }
    EXPECT_EQ(again.GetResultsClearedOnLoadMessage(), "");
    EXPECT_EQ(again.GetReplacedOnLoadMessage(), "");
    const std::vector<uint8_t> stored = tvtest::StoreProject(again);
    EXPECT_TRUE(stored == saved) << "the reopened project stores " << stored.size()
                                 << " bytes against " << saved.size() << " saved";
    std::remove(path.c_str());
}

// Whether a text shows its numbers as the program writes numbers: none
// that is not finite ("inf" or "nan" as the runtime spells it, not inside
// a word, though after the j of an impedance), none of more than 15
// characters (sign, digits, point and exponent).
bool IsSoundText(const std::string& text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"inf", "nan"})
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
            if (at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1])) ||
                lower[at - 1] == 'j')
                return false;
    auto digit = [&text](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    for (size_t i = 0; i < text.size();) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        size_t start = i;
        if (start > 0 && text[start - 1] == '.')
            --start;
        if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+'))
            --start;
        size_t end = i;
        while (digit(end) || (end < text.size() && text[end] == '.'))
            ++end;
        if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
            size_t x = end + 1;
            if (x < text.size() && (text[x] == '-' || text[x] == '+'))
                ++x;
            if (digit(x)) {
                while (digit(x))
                    ++x;
                end = x;
            }
        }
        if (end - start > 15)
            return false;
        i = end;
    }
    return true;
}

// Every report of the project, cell by cell, and the texts a breaker shows
// of its discrimination (its label on the graphs, its report cells).
void ExpectSoundReports(CTovarineDocData& doc) {
    for (int32_t kind = 0; kind <= 7; ++kind) {
        CPrintDataList list;
        list.DoMakeRows(kind, doc);
        for (size_t i = 0; i < list.GetCount(); ++i)
            for (const std::string& cell : list.GetAt(i).m_strText)
                EXPECT_TRUE(IsSoundText(cell)) << "report " << kind << ": " << cell;
    }
}

void ExpectSoundDiscrimination(const CObjElement& e) {
    const CEleLVCB& b = ModelOf<CEleLVCB>(&e);
    for (const std::string& text :
         {b.DoGetTextLimitCurrent(1), b.DoGetTextDiscrimResult(), b.DoGetTextSelectResult(0),
          b.m_currentSelect.GetLabelText(CCurrent::kLabelDiscrimination, e.GetName())})
        EXPECT_TRUE(IsSoundText(text)) << e.GetName() << ": " << text;
}

// What a pair command wrote into the downstream breaker's selectivity mark.
struct PairResult {
    uint32_t criterion; // the selection it followed: by Icu or by Ics
    uint32_t id;        // the command
    std::string up, down, downType;
    double upstreamCurrent, is;
};

// How many commands of each rung found work, and what the pair commands
// wrote.
struct Climbed {
    int cascades = 0;
    int discriminations = 0;
    int wireChecks = 0;
    int shockChecks = 0;
    std::vector<PairResult> pairs;
    const PairResult* Find(uint32_t criterion, uint32_t id, const std::string& up,
                           const std::string& down) const {
        for (const PairResult& r : pairs)
            if (r.criterion == criterion && r.id == id && r.up == up && r.down == down)
                return &r;
        return nullptr;
    }
};

void Select(CTovarineDocData& doc, const std::vector<CObjElement*>& elements) {
    doc.m_listGroups.DoClearSelection(doc);
    for (auto& group : doc.m_listGroups)
        for (CObjElement* e : elements)
            if (group->GetElement() == e) {
                group->SetSelected(1);
                e->SetSelect(1);
            }
}

std::vector<CObjElement*> OfKind(const CTovarineDocData& doc,
                                 std::initializer_list<int32_t> kinds) {
    CObjElementList all;
    doc.CollectElements(all);
    std::vector<CObjElement*> found;
    for (CObjElement* e : all)
        for (int32_t kind : kinds)
            if (e->GetKind() == kind)
                found.push_back(e);
    return found;
}

// Runs the command on every selection of the elements (one, or an ordered
// pair) for which the program enables it; how many ran.
int RunWhereEnabled(CTovarineDocData& doc, uint32_t id,
                    const std::vector<std::vector<CObjElement*>>& selections,
                    const std::function<void(const std::vector<CObjElement*>&)>& run) {
    int ran = 0;
    for (const auto& selection : selections) {
        Select(doc, selection);
        if (!doc.IsSubModeCommandEnabled(id))
            continue;
        run(selection);
        ++ran;
    }
    doc.m_listGroups.DoClearSelection(doc);
    return ran;
}

// From a selection by the criterion up through cascade, discrimination,
// wire protection and electric shock, with a round trip after each rung.
void ClimbFromSelection(CTovarineDocData& doc, uint32_t criterion, Climbed& climbed) {
    const std::string by = criterion == CEleLVCB::kByIcu ? "Icu" : "Ics";
    SCOPED_TRACE("by " + by);
    EXPECT_TRUE(doc.DoModeSelect(criterion).bRan);
    ExpectRoundTrip(doc, by);

    const std::vector<CObjElement*> breakers = OfKind(doc, {kKindLVCB});
    // Each breaker with the device next above it (the one the pair
    // commands judge it against).
    std::vector<std::vector<CObjElement*>> pairs;
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* up : OfKind(doc, {kKindLVCB, kKindHVCB}))
        for (CObjElement* down : breakers) {
            CObjElementList walk(all);
            if (up != down && (walk.IsUpstreamDevice(down, up) ||
                               CObjElementList(all).IsUpstreamDeviceSameLevel(down, up)))
                pairs.push_back({up, down});
        }
    auto command = [&doc](uint32_t id) {
        return [&doc, id](const std::vector<CObjElement*>&) { doc.DoSubModeCommand(id); };
    };

    EXPECT_TRUE(doc.DoModeWork(5).bRan);
    climbed.cascades +=
        RunWhereEnabled(doc, tvid::ID_SELECT_CASCADE, pairs, command(tvid::ID_SELECT_CASCADE));
    ExpectRoundTrip(doc, "Cascade");

    EXPECT_TRUE(doc.DoModeWork(6).bRan);
    for (uint32_t id : {tvid::ID_SELECT_BY_TABLE, tvid::ID_SELECT_BY_INST,
                        tvid::ID_SELECT_BY_INST_DC, tvid::ID_SELECT_BY_INST_LIMITING}) {
        climbed.discriminations +=
            RunWhereEnabled(doc, id, pairs, [&](const std::vector<CObjElement*>& pair) {
                doc.DoSubModeCommand(id);
                ExpectSoundDiscrimination(*pair[1]);
                const CEleLVCB& down = ModelOf<CEleLVCB>(pair[1]);
                climbed.pairs.push_back({criterion, id, pair[0]->GetName(), pair[1]->GetName(),
                                         down.DoGetTextTypeName(),
                                         down.m_currentSelect.m_dUpstreamCurrent,
                                         down.m_currentSelect.m_dIs});
            });
        ExpectRoundTrip(doc, "Discrimination " + std::to_string(id));
    }

    EXPECT_TRUE(doc.DoModeWork(7).bRan);
    std::vector<std::vector<CObjElement*>> feeders;
    for (CObjElement* b : breakers)
        for (CObjElement* w : OfKind(doc, {kKindWire}))
            feeders.push_back({b, w});
    // The wire checks by I2t calculation at the ends of the durations their
    // dialog takes: half a cycle, and 5 s.
    const double fewest[3] = {0.5, 0.5, 0.5};
    const double most = 5.0 * doc.m_infoSkeleton.m_nFrequency;
    const double longest[3] = {most, most, most};
    for (uint32_t id : {tvid::ID_PROTECT_ENERGY, tvid::ID_PROTECT_ENERGY_END})
        climbed.wireChecks += RunWhereEnabled(doc, id, feeders, command(id));
    for (uint32_t id : {tvid::ID_PROTECT_I2T, tvid::ID_PROTECT_I2T_END})
        for (const double* durations : {fewest, longest})
            climbed.wireChecks +=
                RunWhereEnabled(doc, id, feeders, [&doc, id, durations](const auto&) {
                    doc.DoWireCheckByI2t(id, durations);
                });
    ExpectRoundTrip(doc, "Wire protection");

    EXPECT_TRUE(doc.DoModeWork(8).bRan);
    std::vector<std::vector<CObjElement*>> ones;
    for (CObjElement* b : breakers)
        ones.push_back({b});
    climbed.shockChecks +=
        RunWhereEnabled(doc, tvid::ID_SHOCK_CHECK, ones, command(tvid::ID_SHOCK_CHECK));
    ExpectRoundTrip(doc, "Electric shock");
}

Climbed Climb(CTovarineDocData& doc, const char* refusedByCheck) {
    Climbed climbed;
    ExpectRoundTrip(doc, "Drawing");
    const CTovarineDocData::CModeResult check = doc.DoModeCheck();
    if (refusedByCheck) {
        EXPECT_FALSE(check.bPassed);
        EXPECT_EQ(CTovarineDocData::GetCheckMessage(check), refusedByCheck);
        return climbed;
    }
    EXPECT_TRUE(check.bPassed) << CTovarineDocData::GetCheckMessage(check) << " " << check.strName;
    if (!check.bPassed)
        return climbed;
    ExpectRoundTrip(doc, "Check skeleton");
    const CTovarineDocData::CModeResult calculation = doc.DoModeCalculation();
    EXPECT_TRUE(calculation.bPassed && calculation.listFailed.empty())
        << CTovarineDocData::GetCalculationMessage(calculation);
    ExpectRoundTrip(doc, "Calculation");
    for (uint32_t criterion : {CEleLVCB::kByIcu, CEleLVCB::kByIcs})
        ClimbFromSelection(doc, criterion, climbed);
    // The reports are made (which numbers the elements again), then saved.
    ExpectSoundReports(doc);
    ExpectRoundTrip(doc, "Reports");
    return climbed;
}

// --- the table ------------------------------------------------------------------------

// Every rung of an installation found work: its pairs, its feeders and,
// on TN-S, its breakers against electric shock.
void ExpectEveryRungWorked(const Climbed& c, bool shock = true) {
    EXPECT_GT(c.cascades, 0);
    EXPECT_GT(c.discriminations, 0);
    EXPECT_GT(c.wireChecks, 0);
    EXPECT_EQ(c.shockChecks > 0, shock);
}

struct EndsProject {
    const char* what;
    std::function<void(Drawing&)> draw;
    // Checks of the climbed project, worked by hand; the rungs that must
    // have found work.
    std::function<void(Drawing&, const Climbed&)> expect;
    // The check's message where the program refuses the drawing (it is
    // saved at Drawing only); null where it climbs.
    const char* refusedByCheck = nullptr;
};

// A row names itself by what it holds.
void PrintTo(const EndsProject& project, std::ostream* out) {
    *out << project.what;
}

std::vector<EndsProject> Projects() {
    std::vector<EndsProject> all;

    // The relay of a 33 kV feeder on a 1000/5 CT of the list, its
    // instantaneous unit at the end of its dial (100 A), above a KVR-63 at
    // 400 V: its start 100 x 1000 / 5 = 20 000 A at 33 kV is 20 000 x 33 000
    // / 400 = 1 650 000 A on the 400 V graph; Inst. DC 1.65e6 x sqrt 2 / 2.2
    // = 1 060 660.2 A (kp 2.2 above 50 kA).
    all.push_back({"a 33 kV relay on a 1000/5 CT at 100 A over a KVR-63 at 400 V",
                   [](Drawing& d) {
                       Installation p;
                       p.sourceVolts = 33000;
                       p.relay.ct1 = 1000;
                       p.relay.range = 100.0;
                       p.transKVA = 500.0;
                       p.mainGroup = 5;
                       p.tnS = false; // KVR-63 has three poles
                       p.mainRating = 63.0;
                       p.feederRating = 32.0;
                       DrawInstallation(d, p);
                   },
                   [](Drawing&, const Climbed& c) {
                       ExpectEveryRungWorked(c, false);
                       const PairResult* inst =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST, "HCB1", "CB1");
                       ASSERT_NE(inst, nullptr);
                       EXPECT_EQ(inst->downType, "KVR-63");
                       EXPECT_DOUBLE_EQ(inst->upstreamCurrent, 1.65e6);
                       const PairResult* dc =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST_DC, "HCB1", "CB1");
                       ASSERT_NE(dc, nullptr);
                       EXPECT_NEAR(dc->upstreamCurrent, 1060660.2, 0.1);
                   }});

    // The same start from a 2000/5 CT at the instantaneous unit's default,
    // 50 A: 50 x 400 x 33 000 / 400 = 1 650 000 A.
    all.push_back({"a 33 kV relay on a 2000/5 CT at its default 50 A over a KVR-63 at 400 V",
                   [](Drawing& d) {
                       Installation p;
                       p.sourceVolts = 33000;
                       p.relay.ct1 = 2000;
                       p.transKVA = 500.0;
                       p.mainGroup = 5;
                       p.tnS = false;
                       p.mainRating = 63.0;
                       p.feederRating = 32.0;
                       DrawInstallation(d, p);
                   },
                   [](Drawing&, const Climbed& c) {
                       ExpectEveryRungWorked(c, false);
                       const PairResult* inst =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST, "HCB1", "CB1");
                       ASSERT_NE(inst, nullptr);
                       EXPECT_EQ(inst->downType, "KVR-63");
                       EXPECT_DOUBLE_EQ(inst->upstreamCurrent, 1.65e6);
                   }});

    // The largest start a relay can give on the lowest low voltage: the
    // largest source (9999 MVA at 999 999 V), KOR-M2's instantaneous unit at
    // its 80 A tap on its x2 range through a CT of 1 000 000 / 1 A, above the
    // largest transformer (100 000 kVA) down to 1 V: 160 x 1e6 x 999 999 / 1
    // = 1.599998e14 A; Inst. DC x sqrt 2 / 2.2 = 1.0285179e14 A. No breaker
    // of the database breaks the faults at 1 V: the types are chosen in
    // the dialog (the largest, KVA-40H at 4000 A, above KVM-10 at 10 A), the
    // motors the smallest the dialog takes.
    all.push_back({"the largest relay start over the largest supplies down to 1 V",
                   [](Drawing& d) {
                       Installation p;
                       p.sourceVolts = 999999;
                       p.sourceMVA = 9999;
                       p.sourceXR = 100.0;
                       p.relay = {311, 1000000, 1, 80.0, 2.0};
                       p.transKVA = 1e5;
                       p.secondary = 1;
                       p.genKVA = 1e5;
                       p.mainRating = 4000.0;
                       p.mainType = 176;
                       p.feederRating = 10.0;
                       p.feederType = 102;
                       p.motorKW = 0.01;
                       p.loadCurrent = 0.5;
                       DrawInstallation(d, p);
                   },
                   [](Drawing&, const Climbed& c) {
                       ExpectEveryRungWorked(c);
                       const PairResult* inst =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST, "HCB1", "CB1");
                       ASSERT_NE(inst, nullptr);
                       EXPECT_DOUBLE_EQ(inst->upstreamCurrent, 160.0 * 1e6 * 999999.0);
                       const PairResult* dc =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST_DC, "HCB1", "CB1");
                       ASSERT_NE(dc, nullptr);
                       EXPECT_NEAR(dc->upstreamCurrent, 1.0285179e14, 1e7);
                   }});

    // The highest low voltage (1000 V) below the highest high voltage, the
    // smallest supplies (1 MVA, 1 kVA) and the longest conductors (wires of
    // 100 km, bus-bar and bus-duct of 1 km). The breaker database holds no
    // capacity above 690 V: the types are chosen in the dialog.
    all.push_back({"1000 V below 999 999 V, the smallest supplies, the longest conductors",
                   [](Drawing& d) {
                       Installation p;
                       p.sourceVolts = 999999;
                       p.sourceMVA = 1;
                       p.sourceXR = 0.01;
                       p.transKVA = 1.0;
                       p.secondary = 1000;
                       p.genKVA = 1.0;
                       p.trans1KVA = 1.0;
                       p.wireLength = 1e5;
                       p.busLength = 1000.0;
                       p.mainRating = 63.0;
                       p.mainType = 125;
                       p.feederRating = 32.0;
                       p.feederType = 125;
                       DrawInstallation(d, p);
                   },
                   [](Drawing&, const Climbed& c) { ExpectEveryRungWorked(c); }});

    // The smallest CT ratio the dialog takes: a primary equal to its
    // secondary, 5 / 5 A, with the smallest instantaneous setting (10 A):
    // the start 10 x 5 / 5 = 10 A at 6600 V is 10 x 6600 / 400 = 165 A on
    // the 400 V graph.
    all.push_back({"the smallest CT and relay setting",
                   [](Drawing& d) {
                       Installation p;
                       p.relay = {301, 5, 5, 0.0, 10.0};
                       p.tnS = true;
                       DrawInstallation(d, p);
                   },
                   [](Drawing&, const Climbed& c) {
                       ExpectEveryRungWorked(c);
                       const PairResult* inst =
                           c.Find(CEleLVCB::kByIcu, tvid::ID_SELECT_BY_INST, "HCB1", "CB1");
                       ASSERT_NE(inst, nullptr);
                       EXPECT_DOUBLE_EQ(inst->upstreamCurrent, 165.0);
                   }});

    // A CT of 1 / 1 000 000 A, as an earlier build's dialog took it: in
    // whole amperes its ratio is 0, so the relay draws no curve; the file
    // opens as it was saved, and the check refuses the relay.
    all.push_back({"a CT primary below its secondary, as an earlier build wrote it",
                   [](Drawing& d) {
                       Installation p;
                       p.relay = {301, 1, 1000000, 0.0, 10.0};
                       p.tnS = true;
                       DrawInstallation(d, p);
                   },
                   [](Drawing& d, const Climbed&) {
                       const CObjAdjust& relay = *ModelOf<CEleHVCB>(d.named["HCB"]).GetAdjust();
                       EXPECT_EQ(relay.m_infoBase.m_nCT1Current, 1);
                       EXPECT_EQ(relay.m_infoBase.m_nCT2Current, 1000000);
                       // Worked out as opening does: no curve at all, not one
                       // at 0 A nor the one of the CT it had before.
                       CObjAdjust opened = relay;
                       opened.DoCalcCurve(50);
                       EXPECT_TRUE(opened.m_listTypicalCurve.IsEmpty());
                       EXPECT_TRUE(opened.m_listUpperCurve.IsEmpty());
                       EXPECT_TRUE(opened.m_listLowerCurve.IsEmpty());
                   },
                   "Please input right data of high-voltage circuit breakers.\r\n"
                   "The first element concerned is HCB1."});

    // The largest source, transformer and generator at 400 V: no type of the
    // database breaks the main breaker's fault, chosen in the dialog. The
    // feeders' cables are the largest, 630 mm2 single-core in XLPE spaced
    // on a ladder (method G): the current table's largest basic current,
    // 22.47 x 630^0.646 - 0.0663 x 630^0.8 = 1433.856 A, and the cable
    // table's largest diameter, 2 sqrt(1.137 x 630 / pi) = 30.1999 mm; the
    // distance 6 (r + 39.5 / 2 - r) = 118.5 mm.
    all.push_back({"the largest source, transformer and generator at 400 V",
                   [](Drawing& d) {
                       Installation p;
                       p.cable = {630.0, 1, 7, 2};
                       p.sourceMVA = 9999;
                       p.sourceXR = 0.01;
                       p.transKVA = 1e5;
                       p.genKVA = 1e5;
                       p.trans1KVA = 1e5;
                       p.mainRating = 4000.0;
                       p.mainType = 176;
                       p.feederType = 125;
                       p.capacitorKvar = 1e5;
                       DrawInstallation(d, p);
                   },
                   [](Drawing& d, const Climbed& c) {
                       ExpectEveryRungWorked(c);
                       const CEleWirePhase& g = ModelOf<CEleWire>(d.named["W1"]).m_phase3;
                       EXPECT_NEAR(g.m_dBasicCurrentCalc, 1433.856, 0.001);
                       EXPECT_NEAR(g.m_dDiameterCalc, 30.1999, 0.0001);
                       EXPECT_NEAR(g.m_dDistanceCalc, 118.5, 1e-9);
                   }});

    // The lowest voltages (a source of 1 V, a transformer of 1 V to 1 V) and
    // the shortest conductors (0 m), the feeders' cables the smallest, 1.5
    // mm2 multi-core in PVC (method E): the current table's smallest basic
    // current, 14.28 x 1.5^0.621 = 18.3688 A, and the cable table's thinnest
    // insulation, 0.8 mm; at 30 degrees 17.241 / 1.5 x (1 + 0.00393 x 10) =
    // 11.9457 mohm/m.
    all.push_back({"1 V everywhere, the shortest conductors",
                   [](Drawing& d) {
                       Installation p;
                       p.cable.core = 1.5;
                       p.sourceVolts = 1;
                       p.secondary = 1;
                       p.wireLength = 0.0;
                       p.busLength = 0.0;
                       p.mainRating = 4000.0;
                       p.mainType = 176;
                       p.feederRating = 10.0;
                       p.feederType = 102;
                       p.motorKW = 0.01;
                       p.loadCurrent = 0.5;
                       DrawInstallation(d, p);
                   },
                   [](Drawing& d, const Climbed& c) {
                       ExpectEveryRungWorked(c);
                       const CEleWirePhase& g = ModelOf<CEleWire>(d.named["W1"]).m_phase3;
                       EXPECT_NEAR(g.m_dBasicCurrentCalc, 18.3688, 0.0001);
                       EXPECT_EQ(g.m_dInsulationCalc, 0.8);
                       EXPECT_NEAR(g.m_dRPerMetreCalc, 11.9457, 0.0001);
                   }});

    // Motor effects drawn below each kind of supply take 80 % of it: below
    // a source of 500 MVA 400 000 kVA (an earlier build's too), below the
    // largest source (9999 MVA) 7 999 200 kVA, below the largest
    // transformer and generator (100 000 kVA) 80 000 kVA, below a board fed
    // by two of the largest sources no more than below one.
    struct Below {
        const char* what;
        std::vector<std::pair<int32_t, double>> supplies; // kind, capacity (MVA or kVA)
        double capacity;
        const char* refusedByCheck = nullptr;
    };
    for (const Below& b :
         {Below{"a motor effect below a source of 500 MVA", {{kKindSource, 500}}, 4e5},
          Below{"a motor effect below a source of 9999 MVA", {{kKindSource, 9999}}, 7999200.0},
          Below{"a motor effect below the largest transformer",
                {{kKindSource, 9999}, {kKindTrans3, 1e5}},
                8e4},
          // A motor effect takes three phases: the check
          // refuses it on a single-phase circuit.
          Below{"a motor effect below the largest single-phase transformer",
                {{kKindSource, 9999}, {kKindTrans1, 1e5}},
                8e4,
                "The element is connected to a single-phase circuit there.\n"
                "Only single-phase elements may be connected to a single-phase "
                "transformer."},
          Below{"a motor effect below the largest generator", {{kKindGenerator, 1e5}}, 8e4}}) {
        all.push_back({b.what,
                       [b](Drawing& d) {
                           const int32_t f = d.doc.m_infoSkeleton.m_nFrequency;
                           int row = 0;
                           for (const auto& [kind, capacity] : b.supplies) {
                               const std::string name = "S" + std::to_string(row);
                               CObjElement* e = d.Insert(name, kind, 0, row);
                               if (kind == kKindSource) {
                                   ModelOf<CEleSource>(e).m_nCapacity =
                                       static_cast<int32_t>(capacity);
                                   d.Insert("HCB", kKindHVCB, 0, row + 2);
                                   row += 4;
                               } else if (kind == kKindTrans3) {
                                   ModelOf<CEleTrans3>(e).m_dCapacity = capacity;
                                   ModelOf<CEleTrans3>(e).DoReadByCapacity(capacity, f, 0);
                                   row += 3;
                               } else if (kind == kKindTrans1) {
                                   ModelOf<CEleTrans1>(e).m_dCapacity = capacity;
                                   ModelOf<CEleTrans1>(e).DoReadByCapacity(capacity, f, 0);
                                   row += 4;
                               } else {
                                   ModelOf<CEleGenerator>(e).m_dCapacity = capacity;
                                   ModelOf<CEleGenerator>(e).DoReadByCapacity(capacity);
                                   row += 2;
                               }
                           }
                           CObjElement* me = d.Insert("ME", kKindMotorEff, 0, row);
                           ModelOf<CEleMotorEff>(me).m_nCalcPoint = 1;
                       },
                       [b](Drawing& d, const Climbed&) {
                           const CEleMotorEff& me = ModelOf<CEleMotorEff>(d.named["ME"]);
                           EXPECT_EQ(me.m_dCapacity, b.capacity);
                           // The equipment table's last row, for any capacity
                           // beyond its others (3000 kVA).
                           EXPECT_EQ(me.m_dSubReactance, 20.0);
                           EXPECT_EQ(me.m_dRotorResistance, 1.0);
                           EXPECT_EQ(me.m_dStatorResistance, 0.8);
                       },
                       b.refusedByCheck});
    }

    // A board fed by two of the largest sources: their 80 % sum to twice
    // what a dialog takes (an earlier build wrote 15 998 400 kVA); the new
    // motor effect takes no more than below one, 7 999 200 kVA.
    all.push_back({"a motor effect below a board fed by two sources of 9999 MVA",
                   [](Drawing& d) {
                       for (int col : {0, 3}) {
                           const std::string n = std::to_string(col);
                           ModelOf<CEleSource>(d.Insert("S" + n, kKindSource, col, 0)).m_nCapacity =
                               9999;
                           d.Insert("HCB" + n, kKindHVCB, col, 2);
                       }
                       d.Insert("ZC", kKindZeroCond, 0, 4);
                       d.Stretch(0, 4, 5, 4);
                       ModelOf<CEleMotorEff>(d.Insert("ME", kKindMotorEff, 1, 5)).m_nCalcPoint = 1;
                   },
                   [](Drawing& d, const Climbed&) {
                       EXPECT_EQ(ModelOf<CEleMotorEff>(d.named["ME"]).m_dCapacity, 7999200.0);
                   }});
    return all;
}

class RoundTripAtTheEnds : public protecttest::WithAllDatabases,
                           public testing::WithParamInterface<EndsProject> {};

TEST_P(RoundTripAtTheEnds, ClimbsAndOpensAgainAsSaved) {
    tvtest::MessageCapture messages;
    const EndsProject& project = GetParam();
    CTovarineDocData doc;
    Drawing d{doc, {}};
    project.draw(d);
    ASSERT_FALSE(HasFatalFailure());
    const Climbed climbed = Climb(doc, project.refusedByCheck);
    project.expect(d, climbed);
}

// The selectivity mark's upstream current is bounded by the ends of the
// breaker database: every relay type and rating, every setting of each
// element's current and multiplier dials, through the largest CT ratio the
// fields take (1 000 000 / 1 A) at the highest voltage of a device, seen on
// the lowest voltage of a breaker (1 V). The largest start is KOR-M2's 80 A
// tap on its x2 range, and it is the bound loading holds the value to.
TEST_F(RoundTripAtTheEnds, TheLargestRelayStartIsTheUpstreamCurrentsBound) {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    std::vector<std::pair<int32_t, double>> ratings; // relay type, rating
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->Handle(),
                                 "SELECT t.lTypeID, r.dFixedValue FROM Break_Type t "
                                 "JOIN Break_Group g ON g.lGroupID = t.lGroupID "
                                 "JOIN Break_OpeKind o ON o.lTypeID = t.lTypeID "
                                 "JOIN Break_Rated r ON r.lOpeKindID = o.lOpeKindID "
                                 "WHERE g.nKindFlag = 1",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ratings.emplace_back(sqlite3_column_int(stmt, 0), sqlite3_column_double(stmt, 1));
    sqlite3_finalize(stmt);
    ASSERT_GE(ratings.size(), 6u);

    const double volts = fieldrange::kHighestVoltage;
    double largest = 0.0;
    for (const auto& [type, rating] : ratings) {
        CObjAdjust a;
        CInfoBase& info = a.m_infoBase;
        info.m_lTypeID = type;
        ASSERT_EQ(CRSBreak_Type(db).DoReadByTypeID(type, &info, &a.m_readBase, 0), 1);
        const int32_t rated = info.DoReadByMaxRatedValue(db, rating, &a.m_readBase, 0);
        ASSERT_GT(a.m_listInfoPart.DoReadDefaultAllInfoPart(db, rated, &a.m_listReadPart), 0);
        info.m_bUseCT = 1;
        info.m_nCT1Current = static_cast<int32_t>(fieldrange::kHVCBCT1Current.maximum);
        info.m_nCT2Current = static_cast<int32_t>(fieldrange::kHVCBCT2Current.minimum);
        info.m_nVoltage = static_cast<int32_t>(volts);
        auto part = a.m_listReadPart.begin();
        for (auto& setting : a.m_listInfoPart) {
            const CReadPart& r = **part++;
            // A dial without values keeps the setting the part has.
            auto values = [](const CReadDial& dial, double kept) {
                std::vector<double> all;
                for (const auto& v : dial.m_listValue)
                    all.push_back(v->m_dValue);
                return all.empty() ? std::vector<double>{kept} : all;
            };
            for (double current : values(r.m_dialCurrent, setting->m_dCurrent))
                for (double range : values(r.m_dialMagniCurrent, setting->m_dMagniCurrent)) {
                    setting->m_dCurrent = current;
                    setting->m_dMagniCurrent = range;
                    double lower = 0.0, typical = 0.0;
                    a.DoCalcGetStartCurrents(50, nullptr, &lower, &typical);
                    // Referred from the device's voltage to a graph of 1 V.
                    largest = std::max(largest, std::max(lower, typical) * volts / 1.0);
                }
        }
    }
    EXPECT_DOUBLE_EQ(largest, fieldrange::kHighestReferredStart);
    EXPECT_EQ(fieldrange::kSelectivityMarkCurrents.upstream.maximum,
              fieldrange::kHighestReferredStart);
}

// Is at the end of what the program writes (the left edge of an overlap on
// the largest relay start, 2.31884e11 A) and just below it shows as the
// program writes numbers: in kA, on the graph's label and in the
// "Discrimination results" report.
TEST_F(RoundTripAtTheEnds, TheLargestIsShowsAsTheProgramWritesNumbers) {
    CEleLVCB b;
    b.DoAddNewObjAdjust()->m_infoBase.m_dRatedValue = 4000.0;
    b.m_nCalcPoint = 1;
    b.m_currentSelect.m_nSelectedBy = CCurrent::kInst;
    b.m_currentSelect.m_nResult = 1;
    for (double is : {fieldrange::kHighestOverlapLimit, 231548480868.3068}) {
        SCOPED_TRACE(is);
        b.m_currentSelect.m_dIs = is;
        const std::string cell = b.DoGetTextLimitCurrent(1);
        EXPECT_TRUE(IsSoundText(cell)) << cell;
        const std::string label =
            b.m_currentSelect.GetLabelText(CCurrent::kLabelDiscrimination, "CB1");
        EXPECT_TRUE(IsSoundText(label)) << label;
    }
    b.m_currentSelect.m_dIs = 231548480868.3068;
    EXPECT_EQ(b.DoGetTextLimitCurrent(1), "231548480.86831kA");
}

// A motor effect of an earlier build: drawn below a source of 500 MVA it
// took 80 % of it, 400 000 kVA, with the equipment table's last row (X"m
// 20 %, Rr 1 %, Rs 0.8 %). The stream is made here as that build wrote it:
// the project with the motor effect's capacity typed as 3333.25 kVA (a
// capacity only the table's last row holds, so the impedances are those
// of 400 000 kVA too), its stored capacity then written over with 400 000.
// It opens and calculates: at the motor effect's own point its part of the
// fault is, at 6600 V and 50 Hz, In = 400 000 / (sqrt 3 x 6.6) = 34 990.9
// A; I0 = In x 100 / |Rr + Rs + j X"m| = 34 990.9 x 100 / |1.8 + j20| =
// 174 250.34 A; T" = X"m / (2 pi f Rr) = 20 / (100 pi) = 0.0636620 s; I =
// I0 exp(-1 / (2 f T")) = 174 250.34 x exp(-pi / 20) = 148 920.61 A.
TEST_F(RoundTripAtTheEnds, AnEarlierBuildsMotorEffectOfFourHundredMVAOpensAndCalculates) {
    tvtest::MessageCapture messages;
    CTovarineDocData doc;
    Drawing d{doc, {}};
    ModelOf<CEleSource>(d.Insert("S", kKindSource, 0, 0)).m_nCapacity = 500;
    d.Insert("HCB", kKindHVCB, 0, 2);
    CEleMotorEff& typed = ModelOf<CEleMotorEff>(d.Insert("ME", kKindMotorEff, 0, 4));
    const double marker = 3333.25;
    typed.m_dCapacity = marker;
    typed.DoReadByCapacity(marker);
    typed.m_nCalcPoint = 1;
    std::vector<uint8_t> bytes = tvtest::StoreProject(doc);
    uint8_t pattern[sizeof marker];
    std::memcpy(pattern, &marker, sizeof marker);
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), std::begin(pattern), std::end(pattern)),
              bytes.end());
    const double earlier = 4e5;
    std::memcpy(&*at, &earlier, sizeof earlier);

    CTovarineDocData opened;
    ASSERT_EQ(tvtest::LoadMessage(opened, bytes), "");
    CObjElement* me = tvtest::ElementNamed(opened, typed.m_strName);
    ASSERT_NE(me, nullptr);
    const CEleMotorEff& m = ModelOf<CEleMotorEff>(me);
    EXPECT_EQ(m.m_dCapacity, 4e5);
    EXPECT_EQ(m.m_dSubReactance, 20.0);
    EXPECT_EQ(m.m_dRotorResistance, 1.0);
    EXPECT_EQ(m.m_dStatorResistance, 0.8);
    ASSERT_TRUE(opened.DoModeCheck().bPassed);
    const CTovarineDocData::CModeResult calculation = opened.DoModeCalculation();
    ASSERT_TRUE(calculation.bPassed && calculation.listFailed.empty());
    double motor = 0.0;
    tvtest::CalcPointOf(me)->DoCalcIk3Motor(me->GetVoltage(0), &motor);
    EXPECT_EQ(me->GetVoltage(0), 6600);
    EXPECT_NEAR(motor, 148920.61, 0.01);
    ExpectRoundTrip(opened, "calculated");
}

// The row's words as a test name: "a 33 kV relay" is A33KVRelay.
std::string RowName(const testing::TestParamInfo<EndsProject>& info) {
    std::string name;
    bool start = true;
    for (const char* c = info.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            start = false;
        } else {
            start = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundTripAtTheEnds, testing::ValuesIn(Projects()), RowName);

} // namespace
