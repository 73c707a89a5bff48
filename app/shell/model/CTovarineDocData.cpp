/*
 * Holds a project's document data and drives its short-circuit calculations. It keeps the
 * numbering counters per element kind and reads and writes the project file in one fixed field
 * order, failing the archive on damaged counters, modes or versions. It walks element neighbours
 * to find or spread voltage, earthing and wire-system codes, redrawing what changed. It prunes
 * element lists and reduces them to impedances for each fault. During DoCalculateAll,
 * m_pCalcSkeleton and m_pCalcTerms exist and CalcAt, the pruning and the reductions reuse them;
 * outside that command each call builds a fresh element list from the groups. A one-level snapshot
 * supports undo.
 */
#include "CTovarineDocData.h"

#include "CCalcSkeleton.h"
#include "CCalcTerms.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CObjGroup.h"
#include "ReductionNodes.h"

#include "app/records/CTVUpdate.h"
#include "app/records/FileVersion.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CTovarineUndo.h"
#include "framework/CompoundFile.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"

#include <string>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Distinct bits so a mask can combine sides (kUp | kDown = 80), while a single value is also
// passed to FindNeighbour as the one direction to step.
constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

// An empty kind list gives false, so a walk given no stop kinds only ends at a junction, at the
// target or when neighbours run out.
bool KindIn(const CObjElement* e, std::initializer_list<int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), e->GetKind()) != kinds.end();
}

// Where each kind's counter sits among the fifteen stored counters.
int CounterSlot(int32_t kind) {
    // Fifteen kinds map to slots 0 to 14, the order the file stores them and the order of
    // kCounterNames; for example kind 5 gives slot 11. Any other kind gives -1, so CounterOf falls
    // through to the separately stored counters.
    switch (kind) {
    case 9:
        return 0;
    case 14:
        return 1;
    case 6:
        return 2;
    case 1:
        return 3;
    case 13:
        return 4;
    case 2:
        return 5;
    case 12:
        return 6;
    case 7:
        return 7;
    case 4:
        return 8;
    case 3:
        return 9;
    case 11:
        return 10;
    case 5:
        return 11;
    case 10:
        return 12;
    case 8:
        return 13;
    case 0:
        return 14; // co-ordination graphs
    default:
        return -1;
    }
}

// What each counter of the file numbers, in the stored order (the fifteen
// counters, then the three words after the graphs), as a refusal names it.
constexpr const char* kCounterNames[15] = {"bus-bars",
                                           "capacitors",
                                           "generators",
                                           "high-voltage circuit breakers",
                                           "general loads",
                                           "low-voltage circuit breakers",
                                           "motors",
                                           "motor effects",
                                           "sources",
                                           "thermal relays",
                                           "contactors",
                                           "three-phase transformers",
                                           "wires",
                                           "zero conductors",
                                           "co-ordination graphs"};

// A counter holds the last number given, counted up from 0 one element at
// a time; the file keeps it as an unsigned word, and a word past the
// largest signed one (a "-1") was never a count.
int32_t ReadCounter(fw::CArchive& ar, const char* counted) {
    // A stored 4294967295 is above 2147483647 and fails the archive with a message naming the
    // counter; every value up to 2147483647 is returned unchanged.
    uint32_t v = 0;
    ar >> v;
    if (v > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        ar.Fail(fw::CArchiveException::generic,
                "The file is damaged: the project holds \"Counter of the " + std::string(counted) +
                    "\" = " + std::to_string(v) + ", outside 0 to " +
                    std::to_string(std::numeric_limits<int32_t>::max()) + ".");
    return static_cast<int32_t>(v);
}

} // namespace

CTovarineDocData::CTovarineDocData() = default;
CTovarineDocData::~CTovarineDocData() = default;

// Kinds 15, 16 and 200 use their own members because the file stores them after the graphs, not
// among the fifteen. Any other kind gives nullptr, which every caller in this file checks.
int32_t* CTovarineDocData::CounterOf(int32_t kind) {
    int slot = CounterSlot(kind);
    if (slot >= 0)
        return &m_nCounters[static_cast<size_t>(slot)];
    switch (kind) {
    case 15:
        return &m_nCountBusDuct;
    case 16:
        return &m_nCountTrans1;
    case 200:
        return &m_nTextCounter;
    default:
        return nullptr;
    }
}

int32_t CTovarineDocData::GetCounter(int32_t kind) const {
    // The cast only lets the const reader share the lookup; nothing is written through the
    // pointer. An unknown kind reads as 0.
    const int32_t* counter = const_cast<CTovarineDocData*>(this)->CounterOf(kind);
    return counter ? *counter : 0;
}

int32_t CTovarineDocData::IncrementCounter(int32_t kind) {
    // An unknown kind changes nothing and gives 0. Otherwise the counter is raised first and the
    // new value returned, so a counter at 0 gives the first element the number 1.
    int32_t* counter = CounterOf(kind);
    if (!counter)
        return 0;
    // The largest number stays the last: a count beyond it would read back
    // as a negative word.
    if (*counter < std::numeric_limits<int32_t>::max())
        ++*counter;
    return *counter;
}

void CTovarineDocData::SetCounter(int32_t kind, int32_t value) {
    // An unknown kind is silently ignored.
    if (int32_t* counter = CounterOf(kind))
        *counter = value;
}

// The undo snapshot is dropped, so a DoRestoreUndo after a reset returns false instead of bringing
// back the old project. The range defaults set here are the new-document values.
void CTovarineDocData::DoResetData() {
    m_pUndo.reset();
    m_version = CVersion();
    m_nCounters.fill(0);
    m_infoProject = CInfoProject();
    m_infoSkeleton = CInfoSkeleton();
    m_infoReport = CInfoReport();
    m_infoImpeMap = CInfoImpeMap();
    m_listGroups.DeleteAll();
    m_listGraphs.DeleteAll();
    m_nMode = 1;
    m_nSubMode = 0;
    m_dCurrentFrom = 10.0;
    m_dCurrentTo = 100000.0;
    m_dTimeFrom = 0.01;
    m_dTimeTo = 100000.0;
    m_nTextCounter = 0;
    m_nCountBusDuct = 0;
    m_nCountTrans1 = 0;
    m_gapLine = CGapLine();
}

// hasElement captures this and collects every element again on each call, so each query costs a
// full walk of the groups, and the settings must not be used after the document is gone.
CEleDocSettings CTovarineDocData::GetEleSettings() const {
    CEleDocSettings settings;
    settings.nMode = m_nMode;
    settings.nSubMode = m_nSubMode;
    settings.nFrequency = m_infoSkeleton.m_nFrequency;
    settings.dBaseCapacity = m_infoSkeleton.m_dCapacity;
    settings.hasElement = [this](uint32_t kind, uint32_t number) {
        CObjElementList all;
        CollectElements(all);
        for (CObjElement* e : all) {
            if (e->GetKind() == static_cast<int32_t>(kind) && e->GetNumber() == number)
                return true;
        }
        return false;
    };
    return settings;
}

void CTovarineDocData::CollectElements(CObjElementList& list) const {
    // Every walk and calculation below starts from a list built here, so it sees the groups as
    // they are at that moment.
    list.CollectFromGroups(m_listGroups, 0, 0);
}

void CTovarineDocData::DoChangeFrequency(int32_t frequency) {
    CObjElementList list;
    CollectElements(list);
    // Every element rereads its values for the new frequency before the stored frequency changes;
    // then all views are told with hint 0.
    for (CObjElement* element : list)
        element->DoReadZFromDB(frequency);
    m_infoSkeleton.m_nFrequency = frequency;
    SetModifiedFlag();
    UpdateAllViews(0, nullptr);
}

void CTovarineDocData::DoReturnToCheckMode() {
    m_nMode = 2;
    m_nSubMode = 0;
    SetModifiedFlag();
    UpdateAllViews(8, nullptr);
}

// --- circuit values of the neighbours --------------------------------------------

int32_t CTovarineDocData::FindVoltage(CObjElement* e, int32_t* singlePhase, int32_t mask) {
    // Only the up and down walks copy the element's single-phase flag; side walks report 0. Side 1
    // is read going up, side 0 going down and sideways.
    auto take = [&](CObjElement* x, int32_t side, bool flagFromElement) {
        if (singlePhase)
            *singlePhase = flagFromElement ? x->IsSinglePhase() : 0;
        return x->GetVoltage(side);
    };
    // The first element above is tested against kinds 4, 6, 5, 16 and 8. If it is one of them, its
    // voltage decides: a non-zero value is returned, and 0 ends the upward search.
    if (mask & kUp) {
        CObjElementList list;
        CollectElements(list);
        while (CObjElement* x = list.FindNeighbour(e, kUp, 1)) {
            if (KindIn(x, {4, 6, 5, 16, 8})) {
                if (int32_t v = take(x, 1, true))
                    return v;
                break;
            }
            // Otherwise the chain above it is scanned for the first of those kinds, and that
            // element's side-1 voltage is returned when it is not zero.
            CObjElement* c = list.FindNeighbour(x, kUp, 1);
            while (c && !KindIn(c, {4, 6, 5, 16, 8}))
                c = list.FindNeighbour(c, kUp, 1);
            if (c) {
                if (int32_t v = take(c, 1, true))
                    return v;
            }
        }
    }
    if (mask & kDown) {
        CObjElementList list;
        CollectElements(list);
        // Unlike the upward search, x steps down one element per pass, so each element below is
        // tried in turn as the start of the inner scan for kinds 8, 5 or 16.
        CObjElement* x = list.FindNeighbour(e, kDown, 1);
        while (x) {
            if (KindIn(x, {8, 5, 16})) {
                if (int32_t v = take(x, 0, true))
                    return v;
                break;
            }
            CObjElement* c = list.FindNeighbour(x, kDown, 1);
            while (c && !KindIn(c, {8, 5, 16}))
                c = list.FindNeighbour(c, kDown, 1);
            if (c) {
                if (int32_t v = take(c, 0, true))
                    return v;
            }
            x = list.FindNeighbour(x, kDown, 1);
        }
    }
    // Left is tried before right, and only kind 8 counts sideways. A zero on the left falls
    // through to the right, and the right's result is returned even when it is 0. For example,
    // with kLeft | kRight and no kind 8 on the left, the right side decides.
    for (int32_t direction : {kLeft, kRight}) {
        if (!(mask & direction))
            continue;
        CObjElementList list;
        CollectElements(list);
        CObjElement* c = list.FindNeighbour(e, direction, 1);
        while (c && c->GetKind() != 8)
            c = list.FindNeighbour(c, direction, 1);
        int32_t v = c ? take(c, 0, false) : 0;
        if (v != 0 || direction == kRight)
            return v;
    }
    // When no side is asked or nothing is found, *singlePhase keeps whatever the caller put there,
    // because only take writes it.
    return 0;
}

uint32_t CTovarineDocData::FindCode(CObjElement* e, int32_t mask, bool wireSystem) {
    auto code = [wireSystem](CObjElement* x) {
        return wireSystem ? x->GetWireSystem() : x->GetEarthingSystem();
    };
    // c follows the walk: when kUp is in the mask, the down and side searches start from the last
    // element the up walk reached, not from e.
    CObjElement* c = e;
    if (mask & kUp) {
        CObjElementList list;
        CollectElements(list);
        for (CObjElement* x = list.FindNeighbour(c, kUp, 1); x; x = list.FindNeighbour(x, kUp, 1)) {
            c = x;
            // Kind 4 ends the upward search without giving a code. The kinds below give their code
            // when it is non-zero and otherwise end the search with nothing.
            if (x->GetKind() == 4)
                break;
            if (KindIn(x, {6, 5, 16, 8})) {
                if (uint32_t v = code(x))
                    return v;
                break;
            }
        }
    }
    if (mask & kDown) {
        CObjElementList list;
        CollectElements(list);
        for (CObjElement* x = list.FindNeighbour(c, kDown, 1); x;
             x = list.FindNeighbour(x, kDown, 1)) {
            c = x;
            // Reaching kind 12, 7, 14 or 13 going down ends that search with no code; kinds 8, 5
            // and 16 give theirs.
            if (KindIn(x, {12, 7, 14, 13}))
                break;
            if (KindIn(x, {8, 5, 16})) {
                if (uint32_t v = code(x))
                    return v;
                break;
            }
        }
    }
    // Same side rule as FindVoltage: a zero on the left falls through, and the right's answer is
    // final.
    for (int32_t direction : {kLeft, kRight}) {
        if (!(mask & direction))
            continue;
        CObjElementList list;
        CollectElements(list);
        CObjElement* x = list.FindNeighbour(c, direction, 1);
        while (x && x->GetKind() != 8)
            x = list.FindNeighbour(x, direction, 1);
        uint32_t v = x ? code(x) : 0;
        if (v != 0 || direction == kRight)
            return v;
    }
    return 0;
}

uint32_t CTovarineDocData::FindWireSystem(CObjElement* e, int32_t mask) {
    return FindCode(e, mask, true);
}

uint32_t CTovarineDocData::FindEarthingSystem(CObjElement* e, int32_t mask) {
    return FindCode(e, mask, false);
}

// Each kind-8 element on the way up adds list.GetSupplyCapacity; the first of kinds 4, 6, 5 or 16
// adds its own capacity and ends the sum. For example, two kind-8 elements giving 50 and 30 below
// a kind-5 element of 400 sum to 480. A chain with none of the ending kinds sums only its kind-8
// supplies.
double CTovarineDocData::GetUpstreamCapacity(CObjElement* e) {
    CObjElementList list;
    CollectElements(list);
    double sum = 0.0;
    for (CObjElement* x = list.FindNeighbour(e, kUp, 1); x; x = list.FindNeighbour(x, kUp, 1)) {
        if (KindIn(x, {4, 6, 5, 16})) {
            sum += x->GetCapacity();
            break;
        }
        // The junction's own supplies; what they consumed is not met again
        // above it.
        if (x->GetKind() == 8)
            sum += list.GetSupplyCapacity(x);
    }
    return sum;
}

// --- propagation --------------------------------------------------------------------

void CTovarineDocData::DoApplyValues(CObjElement* x, bool withFlag, int32_t singlePhase,
                                     int32_t volts, int32_t side, bool codes, int32_t earthing,
                                     int32_t wireSystem, int32_t poles,
                                     std::initializer_list<int32_t> reportKinds, bool sideways) {
    // Each setter returns the old value, which is compared with the new one to decide whether
    // anything changed.
    if (withFlag)
        x->SetSinglePhase(singlePhase);
    const int32_t oldVolts = x->SetVoltage(volts, side);
    const bool voltsChanged = oldVolts != volts;

    bool codesChanged = false;
    // A code of 0 or less means leave that code alone, and a negative poles value means leave
    // poles alone.
    if (codes) {
        if (earthing > 0)
            codesChanged |= x->SetEarthingSystem(static_cast<uint32_t>(earthing)) !=
                            static_cast<uint32_t>(earthing);
        if (wireSystem > 0)
            codesChanged |= x->SetWireSystem(static_cast<uint32_t>(wireSystem)) !=
                            static_cast<uint32_t>(wireSystem);
    }
    bool polesChanged = false;
    if (poles >= 0) {
        // Only breakers have poles; the others hand the argument back.
        polesChanged = x->DoSetPoles(poles) != poles && x->GetKind() == 2;
    }

    // One rectangle is taken after all values are set and is shared by every hint. A code change
    // and a poles change each send their own kRect, so both together redraw twice.
    fw::CRect r;
    x->GetUnionRect(&r);
    CTVUpdate area(r.left, r.top, r.right, r.bottom);
    if (codesChanged) {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kRect, &area);
    }
    if (polesChanged) {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kRect, &area);
    }
    if (!voltsChanged)
        return;
    // Side walks redraw on any voltage change but never send the voltage hint. An empty
    // reportKinds would also send nothing, but those calls return here first.
    if (sideways) {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kRect, &area);
        return;
    }
    // Only the kinds the caller lists get kVoltage, which carries the old and new voltage; for
    // example 230 replaced by 400 sends m_dwFirst 230 and m_dwSecond 400 after the redraw.
    if (std::find(reportKinds.begin(), reportKinds.end(), x->GetKind()) != reportKinds.end()) {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kRect, &area);
        CTVUpdate change(r.left, r.top, r.right, r.bottom);
        change.m_dwFirst = static_cast<uint32_t>(oldVolts);
        change.m_dwSecond = static_cast<uint32_t>(volts);
        UpdateAllViews(tvhint::kVoltage, &change);
    }
}

// s is a kind-8 element. The chain above gets side-1 values and ends at the first of kinds 4, 6, 5
// or 16; a kind-8 element on the way hands the rest to a nested branch. After that the same values
// go down and to both sides of s.
void CTovarineDocData::DoPropagateBranch(CObjElementList& list, CObjElement* s, int32_t singlePhase,
                                         int32_t volts, int32_t earthing, int32_t wireSystem,
                                         int32_t poles) {
    // Up, branch by branch, to the supply.
    while (CObjElement* x = list.FindNeighbour(s, kUp, 1)) {
        for (CObjElement* c = x; c; c = list.FindNeighbour(c, kUp, 1)) {
            DoApplyValues(c, true, singlePhase, volts, 1, true, earthing, wireSystem, poles,
                          {4, 6, 5, 16, 15, 9, 10}, false);
            if (KindIn(c, {4, 6, 5, 16}))
                break;
            if (c->GetKind() == 8) {
                DoPropagateBranch(list, c, singlePhase, volts, earthing, wireSystem, poles);
                break;
            }
        }
    }
    DoPropagateDownFrom(list, s, singlePhase, volts, earthing, wireSystem, poles);
    // The side walks pass withFlag true with a single-phase value of 0, so elements beside a
    // junction are made not single-phase.
    DoPropagateSide(list, s, kLeft, true, volts, earthing, wireSystem, poles);
    DoPropagateSide(list, s, kRight, true, volts, earthing, wireSystem, poles);
}

void CTovarineDocData::DoPropagateDownFrom(CObjElementList& list, CObjElement* s,
                                           int32_t singlePhase, int32_t volts, int32_t earthing,
                                           int32_t wireSystem, int32_t poles) {
    while (CObjElement* x = list.FindNeighbour(s, kDown, 1)) {
        // Side 0 is set going down. The element of a stop kind is updated before the walk ends, so
        // the first transformer or load met still receives the voltage.
        for (CObjElement* c = x; c; c = list.FindNeighbour(c, kDown, 1)) {
            // A transformer takes the voltage on its primary; its own
            // earthing and wire system belong to its secondary.
            const bool codes = !KindIn(c, {5, 16});
            DoApplyValues(c, true, singlePhase, volts, 0, codes, earthing, wireSystem, poles,
                          {5, 16, 15, 9, 10}, false);
            if (KindIn(c, {5, 16, 12, 7, 14, 13}))
                break;
            if (c->GetKind() == 8) {
                DoPropagateBranch(list, c, singlePhase, volts, earthing, wireSystem, poles);
                break;
            }
        }
    }
}

// Every element met sideways gets the voltage on side 0. The first kind-8 element hands on to a
// branch with single-phase 0 and ends this walk.
void CTovarineDocData::DoPropagateSide(CObjElementList& list, CObjElement* s, int32_t direction,
                                       bool withFlag, int32_t volts, int32_t earthing,
                                       int32_t wireSystem, int32_t poles) {
    for (CObjElement* c = list.FindNeighbour(s, direction, 1); c;
         c = list.FindNeighbour(c, direction, 1)) {
        DoApplyValues(c, withFlag, 0, volts, 0, true, earthing, wireSystem, poles, {}, true);
        if (c->GetKind() == 8) {
            DoPropagateBranch(list, c, 0, volts, earthing, wireSystem, poles);
            return;
        }
    }
}

// Entry point from any element. The up walk matches DoPropagateBranch's, but it starts one step
// above s and neither goes down nor sideways.
void CTovarineDocData::DoPropagateUp(CObjElement* s, int32_t singlePhase, int32_t volts,
                                     int32_t earthing, int32_t wireSystem, int32_t poles) {
    CObjElementList list;
    CollectElements(list);
    for (CObjElement* c = list.FindNeighbour(s, kUp, 1); c; c = list.FindNeighbour(c, kUp, 1)) {
        DoApplyValues(c, true, singlePhase, volts, 1, true, earthing, wireSystem, poles,
                      {4, 6, 5, 16, 15, 9, 10}, false);
        if (KindIn(c, {4, 6, 5, 16}))
            return;
        if (c->GetKind() == 8) {
            DoPropagateBranch(list, c, singlePhase, volts, earthing, wireSystem, poles);
            return;
        }
    }
}

void CTovarineDocData::DoPropagateDown(CObjElement* s, int32_t singlePhase, int32_t volts,
                                       int32_t earthing, int32_t wireSystem, int32_t poles) {
    CObjElementList list;
    CollectElements(list);
    DoPropagateDownFrom(list, s, singlePhase, volts, earthing, wireSystem, poles);
}

// withFlag false leaves the single-phase flags of the side elements untouched, unlike the side
// walks started from a branch.
void CTovarineDocData::DoPropagateLeft(CObjElement* s, int32_t volts, int32_t earthing,
                                       int32_t wireSystem, int32_t poles) {
    CObjElementList list;
    CollectElements(list);
    DoPropagateSide(list, s, kLeft, false, volts, earthing, wireSystem, poles);
}

void CTovarineDocData::DoPropagateRight(CObjElement* s, int32_t volts, int32_t earthing,
                                        int32_t wireSystem, int32_t poles) {
    CObjElementList list;
    CollectElements(list);
    DoPropagateSide(list, s, kRight, false, volts, earthing, wireSystem, poles);
}

// --- pruning before a reduction ---------------------------------------------------------

void CTovarineDocData::DoPruneLoopDeadEnds(CObjElementList& list, CObjElement* start) {
    // Each pass removes at most one element and then restarts, because the range-for must not go
    // on over a list it has just changed. A removal can make a neighbour a dead end, so passes
    // repeat until one removes nothing. The start element goes only when it is switched off.
    bool removed = true;
    while (removed) {
        removed = false;
        for (CObjElement* x : list) {
            bool dead = x == start ? x->IsOff() != 0 : list.IsDeadEndLoop(x);
            if (dead) {
                list.Remove(x);
                removed = true;
                break;
            }
        }
    }
}

void CTovarineDocData::DoPrunePhaseDeadEnds(CObjElementList& list, CObjElement* start,
                                            int32_t keepMotorEffects) {
    bool removed = true;
    while (removed) {
        removed = false;
        for (CObjElement* x : list) {
            // Same pass rule as the loop pruning; keepMotorEffects is handed to the phase dead-end
            // test.
            bool dead = x == start ? x->IsOff() != 0 : list.IsDeadEndPhase(x, keepMotorEffects);
            if (dead) {
                list.Remove(x);
                removed = true;
                break;
            }
        }
    }
}

void CTovarineDocData::DoPruneUnconnected(CObjElementList& list, CObjElement* e) {
    // Each test runs on a copy of the list as it stands before any removal. Removals wait in gone
    // until every element is tested, so the result does not depend on the list's order.
    auto reaches = [&](CObjElement* x) {
        CObjElementList copy(list);
        if (x->GetKind() == 8)
            return copy.IsConnected(x, e);
        // At a junction the question goes on through the junction.
        auto walk = [&](CObjElement* from, int32_t direction,
                        std::initializer_list<int32_t> stops) -> int {
            for (CObjElement* c = copy.FindNeighbour(from, direction, 1); c;
                 c = copy.FindNeighbour(c, direction, 1)) {
                if (c == e)
                    return 1;
                if (c->GetKind() == 8)
                    return copy.IsConnected(c, e) ? 1 : 0;
                if (KindIn(c, stops))
                    return 0;
            }
            return 0;
        };
        // Horizontal elements look left and right with no stop kinds. Vertical ones stop going up
        // at kinds 4 or 6 and going down at 12, 7, 14 or 13, and count as reaching only through e
        // itself or a connected kind-8 element.
        if (x->IsHorizontal() != 0)
            return walk(x, kLeft, {}) == 1 || walk(x, kRight, {}) == 1;
        return walk(x, kUp, {4, 6}) == 1 || walk(x, kDown, {12, 7, 14, 13}) == 1;
    };
    std::vector<CObjElement*> gone;
    for (CObjElement* x : list) {
        if (x != e && !reaches(x))
            gone.push_back(x);
    }
    for (CObjElement* x : gone)
        list.Remove(x);
}

void CTovarineDocData::DoPruneUnfed(CObjElementList& list, bool byTransformer) {
    // What a walk upward must reach: transformers and generators for the
    // loop, sources and generators for the phases.
    const std::vector<int32_t> feeds =
        byTransformer ? std::vector<int32_t>{5, 16, 6} : std::vector<int32_t>{4, 6};
    auto isFeed = [&feeds](const CObjElement* e) {
        return std::find(feeds.begin(), feeds.end(), e->GetKind()) != feeds.end();
    };
    auto atJunction = [byTransformer](CObjElementList& copy, CObjElement* zc) {
        return (byTransformer ? copy.FindTransformer(zc) : copy.FindSupply(zc)) != nullptr;
    };
    // An element counts as fed when a walk from it meets a feed going up, or meets a kind-8
    // element at which FindTransformer or FindSupply finds one.
    auto fed = [&](CObjElement* x) {
        CObjElementList copy(list);
        if (x->GetKind() == 8)
            return atJunction(copy, x);
        auto walk = [&](CObjElement* from, int32_t direction, bool upward) -> bool {
            for (CObjElement* c = copy.FindNeighbour(from, direction, 1); c;
                 c = copy.FindNeighbour(c, direction, 1)) {
                if (upward && isFeed(c))
                    return true;
                if (c->GetKind() == 8)
                    return atJunction(copy, c);
                // Only the transformer case can reach this test, since in the other case kinds 4
                // and 6 are feeds and already returned true. For example, a loop walk meeting kind
                // 4 before any of 5, 16 or 6 leaves the element unfed.
                if (upward && KindIn(c, {4, 6}))
                    return false;
                // Down and side walks succeed only through a kind-8 element; side walks have no
                // stop kind, since this test needs kDown.
                if (!upward && direction == kDown && KindIn(c, {12, 7, 14, 13}))
                    return false;
            }
            return false;
        };
        if (x->IsHorizontal() != 0)
            return walk(x, kLeft, false) || walk(x, kRight, false);
        return walk(x, kUp, true) || walk(x, kDown, false);
    };
    std::vector<CObjElement*> gone;
    for (CObjElement* x : list) {
        if (!isFeed(x) && !fed(x))
            gone.push_back(x);
    }
    for (CObjElement* x : gone)
        list.Remove(x);
}

void CTovarineDocData::DoPruneUnfedByTransformer(CObjElementList& list) {
    DoPruneUnfed(list, true);
}

void CTovarineDocData::DoPruneUnfedBySupply(CObjElementList& list) {
    DoPruneUnfed(list, false);
}

// --- the calculation drivers ------------------------------------------------------------------

int32_t CTovarineDocData::GetOrientation(const CObjElement* element) const {
    // A null element reads as orientation 0.
    return element ? element->GetHorizontal() : 0;
}

bool CTovarineDocData::MayHoldRings() const {
    // Within a Calculation command the skeleton knows whether it is a tree:
    // no part of one holds a ring.
    return !m_pCalcSkeleton || !m_pCalcSkeleton->IsTree();
}

void CTovarineDocData::DoMarkLoopUnsolved(CObjElement* element) {
    // A null element and a repeat are both ignored, so each element is listed once; DoCalculateAll
    // empties the list at its start.
    if (element && std::find(m_listLoopUnsolved.begin(), m_listLoopUnsolved.end(), element) ==
                       m_listLoopUnsolved.end())
        m_listLoopUnsolved.push_back(element);
}

CPercentZ CTovarineDocData::CalcAt(CObjElement* element, bool loop) {
    // Within a Calculation command the skeleton holds every element, in
    // the order collected: the reductions' calls need not collect again.
    if (m_pCalcSkeleton)
        return CalcWholeSkeleton(element, loop);
    // Outside the command, the loop case reduces from the generator side and the phase case from
    // the source side with flag 1, each on a freshly built list.
    CObjElementList list;
    CollectElements(list);
    return loop ? CalcFromGeneratorElement(list, element) : CalcFromSourceElement(list, element, 1);
}

CPercentZ CTovarineDocData::CalcWholeSkeleton(CObjElement* fault, bool loop) {
    // Reductions are cached per fault and per loop or phase, so a second query for the same pair
    // only reapplies the stored terms.
    const CCalcSkeleton::Reduction* kept = m_pCalcSkeleton->FindReduction(fault, loop);
    CCalcSkeleton::Reduction reduced;
    if (!kept) {
        // Each fault's list takes the room of the last; each reduction
        // under way has its own.
        struct WorkList {
            explicit WorkList(const CCalcSkeleton& skeleton)
                : m_skeleton(skeleton), m_list(skeleton.TakeWorkList()) {}
            ~WorkList() { m_skeleton.GiveBackWorkList(); }
            const CCalcSkeleton& m_skeleton;
            CObjElementList& m_list;
        } work(*m_pCalcSkeleton);
        CObjElementList& list = work.m_list;
        reduced.found = DoReduceAt(list, fault, loop, 1, reduced.first, reduced.second, true);
        m_pCalcSkeleton->KeepReduction(fault, loop, reduced);
        // kept points at the local reduced, which lives until this method returns.
        kept = &reduced;
    }
    // A fault with no reduction gets an empty value, and its stored results are left as they were.
    if (!kept->found)
        return CPercentZ();
    // Stored as the drivers store a fresh reduction: the terms are the
    // same, and what the point returns depends on its state now.
    CPercentZ first = kept->first;
    CPercentZ second = kept->second;
    const double base = m_infoSkeleton.m_dCapacity;
    return loop ? fault->DoSetCalcZ2Ex(base, &first, &second)
                : fault->DoSetCalcZ(base, &first, &second);
}

void CTovarineDocData::DoPruneForFault(CObjElementList& list, CObjElement* fault, bool loop,
                                       int32_t flag, bool whole) {
    const CCalcSkeleton* skeleton = m_pCalcSkeleton.get();
    // Three stages run, each by the skeleton when it can and otherwise by this class's own passes.
    // If one of the skeleton's combined prunes succeeds, the dead-end and reach stages are
    // skipped.
    const bool pruned =
        skeleton && (whole ? (loop ? skeleton->DoPruneLoopOfAll(list, fault)
                                   : skeleton->DoPrunePhaseOfAll(list, fault, flag)) ||
                                 skeleton->DoPruneAllOfAll(list, fault, loop, flag)
                           : (loop ? skeleton->DoPruneLoop(list, fault)
                                   : skeleton->DoPrunePhase(list, fault, flag)));
    if (pruned)
        return;
    if (!skeleton || !(whole ? skeleton->DoPruneDeadEndsOfAll(list, fault, loop, flag)
                             : skeleton->DoPruneDeadEnds(list, fault, loop, flag))) {
        // For a whole-skeleton fault the list is first refilled from the skeleton's full element
        // list before the passes here work on it.
        if (whole)
            list = skeleton->GetAll();
        if (loop)
            DoPruneLoopDeadEnds(list, fault);
        else
            DoPrunePhaseDeadEnds(list, fault, flag);
    }
    // The reach stage keeps only elements connected to the fault, then only those fed by a
    // transformer or generator for the loop, or by a source or generator for the phases.
    if (!skeleton || !skeleton->DoPruneReach(list, fault, loop)) {
        DoPruneUnconnected(list, fault);
        if (loop)
            DoPruneUnfedByTransformer(list);
        else
            DoPruneUnfedBySupply(list);
    }
}

bool CTovarineDocData::DoReduceAt(CObjElementList& list, CObjElement* fault, bool loop,
                                  int32_t flag, CPercentZ& first, CPercentZ& second, bool whole) {
    // Without the skeleton the loop's build reads a transformer's chain above
    // from the list as it was before the pruning.
    const CCalcSkeleton* skeleton = list.GetSkeleton();
    // The copy is taken before pruning and only when there is no skeleton, because the loop build
    // then needs the chain above a transformer that pruning may remove.
    std::optional<CObjElementList> unpruned;
    if (loop && !skeleton)
        unpruned.emplace(list);
    DoPruneForFault(list, fault, loop, flag, whole);

    const CEleDocSettings settings = GetEleSettings();
    CPercentZList nodes;
    // DoPrepareZeroCond runs only when the build succeeds, but the series and parallel passes run
    // either way.
    if (loop ? DoBuildLoop(nodes, settings, list, fault, m_pCalcTerms.get(),
                           unpruned ? &*unpruned : nullptr, skeleton)
             : DoBuildPhase(nodes, settings, list, fault, m_pCalcTerms.get()))
        nodes.DoPrepareZeroCond();
    if (loop) {
        // Series merging runs at least once, and again after every parallel pass that returns 1,
        // so the nodes are reduced until a parallel pass finds nothing more to merge.
        do {
            nodes.DoSeriesLoop();
        } while (nodes.DoParallelLoop() == 1);
    } else {
        do {
            nodes.DoSeriesPhase();
        } while (nodes.DoParallelPhase() == 1);
    }

    bool found = false;
    // A null start node means no reduction, and found stays false. Otherwise the start node's side
    // flags are set from both results.
    if (CPercentZ* start = loop ? nodes.DoReduceLoop(*this, first, second)
                                : nodes.DoReducePhase(*this, first, second)) {
        start->DoSetSideFlags(first, second);
        found = true;
    }
    // The skeleton's own working list is filled anew by the next fault's
    // pruning: what is left of it is never read.
    if (whole)
        list.DetachSkeletonAndClear();
    else
        list.DetachSkeleton();
    return found;
}

CPercentZ CTovarineDocData::CalcFromSourceElement(CObjElementList& list, CObjElement* fault,
                                                  int32_t flag) {
    CPercentZ sourceSide;
    CPercentZ motorSide;
    // flag goes to the phase pruning as keepMotorEffects. It also chooses the setter: 1 stores
    // through DoSetCalcZ, any other value through DoSetCalcZ2.
    if (!DoReduceAt(list, fault, false, flag, sourceSide, motorSide, false))
        return CPercentZ();
    const double base = m_infoSkeleton.m_dCapacity;
    return flag == 1 ? fault->DoSetCalcZ(base, &sourceSide, &motorSide)
                     : fault->DoSetCalcZ2(base, &sourceSide, &motorSide);
}

CPercentZ CTovarineDocData::CalcFromGeneratorElement(CObjElementList& list, CObjElement* fault) {
    CPercentZ first;
    CPercentZ second;
    if (!DoReduceAt(list, fault, true, 1, first, second, false))
        return CPercentZ();
    // The loop result is always stored through DoSetCalcZ2Ex, with flag 1 for the pruning.
    return fault->DoSetCalcZ2Ex(m_infoSkeleton.m_dCapacity, &first, &second);
}

void CTovarineDocData::DoCalculateAll() {
    // The scope resets the terms before the skeleton on every exit, since the terms are built from
    // the skeleton they reference. Afterwards CalcAt falls back to fresh lists.
    m_listLoopUnsolved.clear();
    CObjElementList all;
    CollectElements(all);
    // Every fault prunes a copy of the same list: its trees are worked out
    // once, and forgotten when the command ends (the skeleton changes after).
    struct SkeletonScope {
        SkeletonScope(std::unique_ptr<CCalcSkeleton>& held, std::unique_ptr<CCalcTerms>& terms)
            : m_held(held), m_terms(terms) {}
        ~SkeletonScope() {
            m_terms.reset();
            m_held.reset();
        }
        std::unique_ptr<CCalcSkeleton>& m_held;
        std::unique_ptr<CCalcTerms>& m_terms;
    } scope(m_pCalcSkeleton, m_pCalcTerms);
    if (m_bCalcBySkeleton) {
        m_pCalcSkeleton = std::make_unique<CCalcSkeleton>(all);
        // The elements' terms do not change while the command runs.
        m_pCalcTerms =
            std::make_unique<CCalcTerms>(*m_pCalcSkeleton, GetEleSettings().dBaseCapacity);
    }
    // Without the skeleton, each fault reduces its own copy of all, so pruning for one fault never
    // shortens the list for the next.
    auto calc = [&](CObjElement* e, bool loop) {
        if (m_pCalcSkeleton) {
            CalcWholeSkeleton(e, loop);
            return;
        }
        CObjElementList copy(all);
        if (loop)
            CalcFromGeneratorElement(copy, e);
        else
            CalcFromSourceElement(copy, e, 1);
    };

    // Three passes run: elements in calculation order get the phase result, calculation points get
    // the loop result, and kind-8 elements get the phase result. Each element's old results are
    // cleared just before it is worked out.
    CObjElementList order;
    order.CollectCalcOrder(all);
    for (CObjElement* e : order) {
        e->DoClearCalcZ2();
        e->DoClearCalcZ();
        calc(e, false);
    }
    CObjElementList points;
    points.CollectCalcPoints(all);
    for (CObjElement* e : points) {
        e->DoClearCalcZ2Ex();
        calc(e, true);
    }
    CObjElementList junctions;
    junctions.CollectByKind(all, 8, 0, 0);
    for (CObjElement* e : junctions) {
        e->DoClearCalcZ2();
        e->DoClearCalcZ();
        calc(e, false);
    }
}

// --- versions ------------------------------------------------------------------------------

namespace {

// Each field comes from the program's string table.
CVersion MakeProgramVersion() {
    CVersion v;
    v.m_strCountry = fw::LoadString(tvid::IDS_COUNTRY);
    v.m_strMaker = fw::LoadString(tvid::IDS_MAKER);
    v.m_strProduct = fw::LoadString(tvid::IDS_PRODUCT);
    v.m_strVersion = fw::LoadString(tvid::IDS_PROGRAM_VERSION);
    v.m_strLanguage = fw::LoadString(tvid::IDS_LANGUAGE);
    v.m_strMdbVersion = fw::LoadString(tvid::IDS_DATABASE_VERSION);
    return v;
}

} // namespace

const CVersion& CTovarineDocData::GetProgramVersion() {
    // Built once, on the first call.
    static const CVersion version = MakeProgramVersion();
    return version;
}

const CVersionList& CTovarineDocData::GetAcceptedVersions() {
    // Seven entries, each a copy of the program's version: the first keeps its own version text,
    // and each of the others replaces only m_strVersion.
    static const CVersionList list = [] {
        const CVersion& program = GetProgramVersion();
        CVersionList l;
        for (const char* text : {"", "0.99", "1.00", "1.01", "1.02", "1.10", "1.15"}) {
            CVersion* v = l.DoAddNewVersion();
            *v = program;
            if (*text)
                v->m_strVersion = text;
        }
        return l;
    }();
    return list;
}

// --- the project file ----------------------------------------------------------------------

void CTovarineDocData::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        // The fields are written in exactly the order the loading branch reads them, with counters
        // and modes as unsigned words. The file is stamped with this program's version.
        m_version = GetProgramVersion();
        m_version.Serialize(ar);
        for (int32_t c : m_nCounters)
            ar << static_cast<uint32_t>(c);
        ar << m_dCurrentFrom << m_dCurrentTo << m_dTimeFrom << m_dTimeTo;
        ar << static_cast<uint32_t>(m_nMode) << static_cast<uint32_t>(m_nSubMode);
        m_infoProject.Serialize(ar);
        m_infoSkeleton.Serialize(ar);
        m_infoReport.Serialize(ar);
        m_infoImpeMap.Serialize(ar);
        m_listGroups.Serialize(ar);
        m_listGraphs.Serialize(ar);
        ar << static_cast<uint32_t>(m_nTextCounter) << static_cast<uint32_t>(m_nCountBusDuct);
        ar << static_cast<uint32_t>(m_nCountTrans1);
        m_gapLine.Serialize(ar);
        fw::SerializeEmbeddedItems(ar);
        return;
    }

    // After the check, the read version is set so that nested Serialize calls can read older
    // layouts. m_version then becomes the program's, so saving again stamps the file as current.
    m_version.Serialize(ar);
    if (!m_version.IsOkDocVersion(GetAcceptedVersions()))
        ar.Fail(fw::CArchiveException::badSchema,
                "The file's version " + m_version.m_strVersion + " is not one this program reads.");
    const double version = FileVersionNumber(m_version.m_strVersion);
    ar.SetReadVersion(version);
    m_version = GetProgramVersion();

    // Fifteen words in slot order, each named by kCounterNames if its value is refused.
    for (size_t i = 0; i < m_nCounters.size(); ++i)
        m_nCounters[i] = ReadCounter(ar, kCounterNames[i]);
    ar >> m_dCurrentFrom >> m_dCurrentTo >> m_dTimeFrom >> m_dTimeTo;
    // The ranges a new co-ordination graph takes: as a graph's own ranges,
    // an axis the set-up dialog would not give takes the default of a new
    // document.
    CObjGraph::DoBoundRanges(m_dCurrentFrom, m_dCurrentTo, m_dTimeFrom, m_dTimeTo,
                             CObjGraph::kCoordination);
    uint32_t mode = 0;
    uint32_t subMode = 0;
    ar >> mode >> subMode;
    // A mode outside the ladder would leave every command disabled.
    if (mode < 1 || mode > 8)
        ar.Fail(fw::CArchiveException::generic,
                "The file is damaged: the project holds \"Mode\" = " + std::to_string(mode) +
                    ", outside 1 to 8.");
    // None, by Ics or by Icu; another would enable the commands that follow
    // a selection in any mode.
    if (subMode > 2)
        ar.Fail(fw::CArchiveException::generic,
                "The file is damaged: the project holds \"Sub-mode\" = " + std::to_string(subMode) +
                    ", outside 0 to 2.");
    m_nMode = static_cast<int32_t>(mode);
    m_nSubMode = static_cast<int32_t>(subMode);
    m_infoProject.Serialize(ar);
    m_infoSkeleton.Serialize(ar);
    m_infoReport.Serialize(ar);
    m_infoImpeMap.Serialize(ar);
    m_listGroups.Serialize(ar);
    m_listGraphs.Serialize(ar);

    // Files below 1.1 lack the two counters, which become 0, and have their earthing codes and
    // graph labels converted. Both conversions need the groups and graphs already loaded.
    if (version >= 1.1) {
        m_nTextCounter = ReadCounter(ar, "text boxes");
        m_nCountBusDuct = ReadCounter(ar, "bus-ducts");
    } else {
        m_nTextCounter = 0;
        m_nCountBusDuct = 0;
        DoConvertEarthing();
        DoConvertGraphLabels();
    }
    // Files below 1.2 lack the third counter and the gap line, which get their new-document
    // values.
    if (version >= 1.2) {
        m_nCountTrans1 = ReadCounter(ar, "single-phase transformers");
        m_gapLine.Serialize(ar);
    } else {
        m_nCountTrans1 = 0;
        m_gapLine = CGapLine();
    }
    // The read version is restored before the stored results are checked and the curves
    // recomputed. Embedded items come last, as in the storing branch.
    ar.SetReadVersion(kCurrentFileVersionNumber);
    DoCheckStoredResults();
    DoCalcAllCurves();
    fw::SerializeEmbeddedItems(ar);
}

void CTovarineDocData::DoConvertGraphLabels() {
    CObjElementList all;
    CollectElements(all);
    for (auto& graph : m_listGraphs) {
        // The layout of the time: the frame at the graph's own scale.
        const int32_t zoom = graph->m_nZoom >= 1 ? graph->m_nZoom : 100;
        graph->DoCalcGraphRect(100000 / zoom, 60000 / zoom, 9500, 9800);
        for (CObjElement* e : all)
            e->DoConvertGraphLabels(*graph);
    }
}

void CTovarineDocData::DoConvertEarthing() {
    CObjElementList all;
    CollectElements(all);
    // Only kinds 6 and 5 are converted; each is relinked below with its possibly changed earthing
    // and that earthing's default wire system.
    CObjElementList feeders;
    feeders.CollectByKind(all, 6, 0, 0);
    feeders.CollectByKind(all, 5, 0, 0);
    for (CObjElement* e : feeders) {
        uint32_t earthing = e->GetEarthingSystem();
        if (earthing == 2)
            earthing = 3; // TN-C-S was kept as TN-C
        const uint32_t wireSystem = DLLGetDefaultWireSystem(earthing);
        RelinkElement(e, 0, 0, static_cast<int32_t>(earthing), static_cast<int32_t>(wireSystem), 0);
    }
}

void CTovarineDocData::RelinkElement(CObjElement* start, int32_t singlePhase, int32_t volts,
                                     int32_t earthing, int32_t wireSystem, int32_t poles) {
    // A single walk down from start that, like DoPropagateDownFrom, withholds codes from kinds 5
    // and 16 and hands the rest to a branch at the first kind-8 element.
    CObjElementList list;
    CollectElements(list);
    for (CObjElement* x = list.FindNeighbour(start, kDown, 1); x;
         x = list.FindNeighbour(x, kDown, 1)) {
        const bool transformer = KindIn(x, {5, 16});
        DoApplyValues(x, true, singlePhase, volts, 0, !transformer, earthing, wireSystem, poles,
                      {5, 16, 15, 9, 10}, false);
        if (x->GetKind() == 8) {
            DoPropagateBranch(list, x, singlePhase, volts, earthing, wireSystem, poles);
            return;
        }
        if (KindIn(x, {5, 16, 12, 7, 14, 13}))
            return;
    }
}

// --- one-level undo --------------------------------------------------------------------------

void CTovarineDocData::SaveUndo() {
    // Groups and graphs are deep-copied so that later edits leave the snapshot untouched. Any
    // earlier snapshot is replaced, so only one step can be undone. The version and embedded items
    // are not kept.
    auto undo = std::make_unique<CTovarineUndo>();
    undo->m_nCounters = m_nCounters;
    undo->m_infoProject = m_infoProject;
    undo->m_infoSkeleton = m_infoSkeleton;
    undo->m_infoReport = m_infoReport;
    undo->m_infoImpeMap = m_infoImpeMap;
    undo->m_listGroups.DoCopyFrom(m_listGroups);
    undo->m_listGraphs.DoCopyAllGraph(m_listGraphs);
    undo->m_nMode = m_nMode;
    undo->m_nSubMode = m_nSubMode;
    undo->m_dRanges[0] = m_dCurrentFrom;
    undo->m_dRanges[1] = m_dCurrentTo;
    undo->m_dRanges[2] = m_dTimeFrom;
    undo->m_dRanges[3] = m_dTimeTo;
    undo->m_nTextCounter = m_nTextCounter;
    undo->m_nCountBusDuct = m_nCountBusDuct;
    undo->m_nCountTrans1 = m_nCountTrans1;
    undo->m_gapLine = m_gapLine;
    m_pUndo = std::move(undo);
}

// Returns false when there is no snapshot.
bool CTovarineDocData::DoRestoreUndo() {
    if (!m_pUndo)
        return false;
    const CTovarineUndo& u = *m_pUndo;
    m_nCounters = u.m_nCounters;
    m_infoProject = u.m_infoProject;
    m_infoSkeleton = u.m_infoSkeleton;
    m_infoReport = u.m_infoReport;
    m_infoImpeMap = u.m_infoImpeMap;
    m_listGroups.DoCopyFrom(u.m_listGroups);
    m_listGraphs.DoCopyAllGraph(u.m_listGraphs);
    m_nMode = u.m_nMode;
    m_nSubMode = u.m_nSubMode;
    m_dCurrentFrom = u.m_dRanges[0];
    m_dCurrentTo = u.m_dRanges[1];
    m_dTimeFrom = u.m_dRanges[2];
    m_dTimeTo = u.m_dRanges[3];
    m_nTextCounter = u.m_nTextCounter;
    m_nCountBusDuct = u.m_nCountBusDuct;
    m_nCountTrans1 = u.m_nCountTrans1;
    m_gapLine = u.m_gapLine;
    // u refers into the snapshot, so the reset must follow every copy. After it, a second restore
    // returns false.
    m_pUndo.reset();
    SetModifiedFlag();
    UpdateAllViews(tvhint::kUndo, nullptr);
    return true;
}
