// The sub-mode commands: one breaker chosen again, the pairs of breakers for
// cascade and discrimination, a wire checked against its breaker, the
// electric-shock check and the let-through graphs, each on the elements
// selected in the skeleton.

#include "CTovarineDocData.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CObjGroup.h"
#include "ElementKindTable.h"

#include "app/elements/conductors/CEleWire.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/protection/ProtectCycles.h"
#include "app/protection/CGraphNo.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/records/CTVUpdate.h"
#include "app/records/DialogSeam.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The direction argument every FindNeighbour call in this file passes, to step to the element
// below the given one.
constexpr int32_t kDown = 64;

// Null for a null element, for any other kind, or when the element's model is not a CEleLVCB, so
// callers can test the result alone.
CEleLVCB* BreakerOf(const CObjElement* e) {
    return e && e->GetKind() == kKindLVCB ? dynamic_cast<CEleLVCB*>(e->GetElement()) : nullptr;
}

// Same as BreakerOf, for wires: null unless the element is of the wire kind and its model really
// is a CEleWire.
CEleWire* WireOf(const CObjElement* e) {
    return e && e->GetKind() == kKindWire ? dynamic_cast<CEleWire*>(e->GetElement()) : nullptr;
}

bool KindIn(const CObjElement* e, std::initializer_list<int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), e->GetKind()) != kinds.end();
}

bool IsConductor(const CObjElement* e) {
    return KindIn(e, {kKindBusBar, kKindWire, kKindBusDuct});
}

// A breaker of a pair: switched on, its data complete with a type.
bool IsPairMember(const CObjElement* e) {
    // A non-breaker gives null from BreakerOf and so fails at once; IsOff and DoCheckData are only
    // reached on a real breaker.
    CEleLVCB* b = BreakerOf(e);
    return b && b->IsOff() != 1 && b->DoCheckData(0, 1) == 0;
}

// A breaker the wire checks work with: a pair member that is also a
// calculation point.
bool IsUsable(const CObjElement* e) {
    // The && order matters: IsPairMember has already proved BreakerOf non-null, so the second call
    // may be dereferenced without a test.
    return IsPairMember(e) && BreakerOf(e)->IsCalcPoint() == 1;
}

// The selected elements of the document, kind by kind.
struct Selection {
    // Every element of the document, selected or not; the neighbour and feed searches below run
    // over this full list.
    CObjElementList all;
    std::vector<CObjElement*> breakers; // low-voltage
    std::vector<CObjElement*> hv;
    std::vector<CObjElement*> wires;
    explicit Selection(const CTovarineDocData& doc) {
        doc.CollectElements(all);
        // Only elements whose select flag is exactly 1 are sorted; selected elements of other
        // kinds stay out of the three vectors. The vectors keep the order CollectElements gives.
        for (CObjElement* e : all) {
            if (e->GetSelect() != 1)
                continue;
            if (e->GetKind() == kKindLVCB)
                breakers.push_back(e);
            else if (e->GetKind() == kKindHVCB)
                hv.push_back(e);
            else if (e->GetKind() == kKindWire)
                wires.push_back(e);
        }
    }
};

// The last conductor below the breaker before the next device, machine,
// load, junction or transformer; null when there is none.
CObjElement* LastConductorBelow(CObjElementList& all, CObjElement* breaker) {
    CObjElement* last = nullptr;
    // Walks downward one neighbour at a time. Kinds outside both lists are passed over without
    // becoming the answer. Example: breaker, wire, busbar, motor gives the busbar; breaker, motor
    // gives null.
    for (CObjElement* c = all.FindNeighbour(breaker, kDown, 0); c;
         c = all.FindNeighbour(c, kDown, 0)) {
        if (KindIn(c, {kKindHVCB, kKindLVCB, kKindZeroCond, kKindMotor, kKindMotorEff, kKindLoad,
                       kKindCapacitor, kKindTrans3, kKindTrans1}))
            break;
        if (IsConductor(c))
            last = c;
    }
    return last;
}

// Any other id gives 0, including ID_SELECT_CASCADE, which is therefore never passed to
// DoSelectLimit.
uint32_t PairMethodOf(uint32_t id) {
    switch (id) {
    case tvid::ID_SELECT_BY_TABLE:
        return CEleLVCB::kMethodTable;
    case tvid::ID_SELECT_BY_INST:
        return CEleLVCB::kMethodInst;
    case tvid::ID_SELECT_BY_INST_DC:
        return CEleLVCB::kMethodInstDC;
    case tvid::ID_SELECT_BY_INST_LIMITING:
        return CEleLVCB::kMethodInstLimiting;
    default:
        return 0;
    }
}

} // namespace

CObjAdjust* CTovarineDocData::GetUpstreamAdjust(CCurrent& marker, double* rated, double* iinst,
                                                double* icu) {
    *rated = *iinst = *icu = 0.0;
    CObjElementList all;
    CollectElements(all);
    // Only the first element whose kind and number equal the marker's upstream pair is used.
    for (CObjElement* e : all) {
        if (e->GetKind() != static_cast<int32_t>(marker.m_nUpstreamKind) ||
            e->GetNumber() != marker.m_nUpstreamNumber)
            continue;
        CObjAdjust* adjust = e->GetObjAdjust();
        if (!adjust)
            return nullptr;
        *rated = adjust->m_infoBase.m_dRatedValue;
        double upper = 0.0, lower = 0.0, typical = 0.0;
        adjust->DoCalcGetStartCurrents(GetFrequency(), &upper, &lower, &typical);
        *iinst = adjust->IsBandMode() ? lower : typical;
        marker.m_dUpstreamCurrent = *iinst;
        // Only a low-voltage breaker yields Icu; for any other kind *icu stays 0 and the marker's
        // Icu is left as it was. Ics and Iq are read and dropped.
        if (e->GetKind() == kKindLVCB) {
            double ics = 0.0, iq = 0.0;
            CEleLVCB::DoReadCapacity(*adjust, &ics, icu, &iq);
            marker.m_dIcu = *icu;
        }
        return adjust;
    }
    return nullptr;
}

void CTovarineDocData::DoClearUpstreamMarkers(uint32_t kind, uint32_t number) {
    CObjElementList all;
    CollectElements(all);
    for (CObjElement* e : all) {
        // A marker is cleared only if some method selected it (m_nSelectedBy non-zero) and it
        // names exactly this upstream kind and number.
        CEleLVCB* b = BreakerOf(e);
        if (!b)
            continue;
        CCurrent& marker = b->m_currentSelect;
        if (marker.m_nSelectedBy == 0 || marker.m_nUpstreamKind != kind ||
            marker.m_nUpstreamNumber != number)
            continue;
        SetModifiedFlag();
        fw::CRect area;
        e->GetUnionRect(&area);
        // The same rectangle is sent before and after the clear, so the views repaint the
        // element's area both with and without the marker.
        CTVUpdate hint(area.left, area.top, area.right, area.bottom);
        UpdateAllViews(tvhint::kRect, &hint);
        marker.DoClearCurrent();
        UpdateAllViews(tvhint::kRect, &hint);
    }
}

bool CTovarineDocData::IsSubModeCommandEnabled(uint32_t id) {
    // The selection is rebuilt on each query, so the state always follows the current selection.
    Selection s(*this);
    switch (id) {
    case tvid::ID_SELECT_ONE_ICU:
    case tvid::ID_SELECT_ONE_ICS: {
        CObjElementList points;
        // Counts every breaker calculation point CollectCalcPointsByKind collects, selected or
        // not; the command needs exactly one, at mode 3 or 4.
        points.CollectCalcPointsByKind(s.all, kKindLVCB, 1);
        return (m_nMode == 3 || m_nMode == 4) && points.GetCount() == 1;
    }
    case tvid::ID_SELECT_SECOND_POINT: {
        if (s.breakers.size() != 1)
            return false;
        CEleLVCB* b = BreakerOf(s.breakers[0]);
        CObjElement* below = s.all.FindNeighbour(s.breakers[0], kDown, 0);
        // Needs the one selected breaker and the element directly below it, which must be a wire,
        // both to be calculation points.
        return b->IsCalcPoint() == 1 && below && WireOf(below) && WireOf(below)->IsCalcPoint() == 1;
    }
    case tvid::ID_SELECT_CASCADE:
    case tvid::ID_SELECT_BY_TABLE: {
        // Cascade is offered only at mode 5 and selection by table only at mode 6.
        const int32_t mode = id == tvid::ID_SELECT_CASCADE ? 5 : 6;
        // Two low-voltage breakers, whatever else is selected.
        if (m_nMode != mode || s.breakers.size() != 2)
            return false;
        CObjElement* a = s.breakers[0];
        CObjElement* b = s.breakers[1];
        if (!IsPairMember(a) || !IsPairMember(b))
            return false;
        CObjElementList one(s.all), two(s.all);
        // Either selected breaker may be the upstream one, so both orders are tried, each on its
        // own copy of the list; cascade asks for the same-level relation.
        if (id == tvid::ID_SELECT_CASCADE)
            return one.IsUpstreamDeviceSameLevel(a, b) || two.IsUpstreamDeviceSameLevel(b, a);
        return one.IsUpstreamDevice(a, b) || two.IsUpstreamDevice(b, a);
    }
    case tvid::ID_SELECT_BY_INST:
    case tvid::ID_SELECT_BY_INST_DC:
    case tvid::ID_SELECT_BY_INST_LIMITING: {
        if (m_nMode != 6)
            return false;
        // The pair is two low-voltage breakers, or one low-voltage and one high-voltage breaker;
        // any other mix refuses. The high-voltage one is always second.
        std::vector<CObjElement*> pair = s.breakers;
        if (s.breakers.size() == 1 && s.hv.size() == 1)
            pair.push_back(s.hv[0]);
        else if (!(s.breakers.size() == 2 && s.hv.empty()))
            return false;
        CObjElement* a = pair[0];
        CObjElement* b = pair[1];
        // A high-voltage breaker is checked with DoCheckData() instead of the pair test, but must
        // still be switched on.
        if (!IsPairMember(a) || b->IsOff() == 1 ||
            (b->GetKind() == kKindLVCB ? !IsPairMember(b) : b->DoCheckData() != 0))
            return false;
        CObjElementList one(s.all), two(s.all);
        // The reverse order is tried only when b is low-voltage, so a high-voltage breaker can
        // only ever stand above.
        return one.IsUpstreamDevice(a, b) ||
               (b->GetKind() == kKindLVCB && two.IsUpstreamDevice(b, a));
    }
    case tvid::ID_PROTECT_I2T:
    case tvid::ID_PROTECT_ENERGY:
    case tvid::ID_PROTECT_I2T_END:
    case tvid::ID_PROTECT_ENERGY_END: {
        // Protection checks need mode 7, exactly one breaker and one wire selected, and a usable
        // breaker.
        if (m_nMode != 7 || s.breakers.size() != 1 || s.wires.size() != 1 ||
            !IsUsable(s.breakers[0]))
            return false;
        const bool atEnd = id == tvid::ID_PROTECT_I2T_END || id == tvid::ID_PROTECT_ENERGY_END;
        // The variants at the wire's end also need the wire to be a calculation point.
        if (atEnd && WireOf(s.wires[0])->IsCalcPoint() != 1)
            return false;
        CObjElementList one(s.all), two(s.all);
        // The wire may be fed by the breaker or feed it; either order enables.
        return one.IsDirectlyFedBy(s.wires[0], s.breakers[0]) ||
               two.IsDirectlyFedBy(s.breakers[0], s.wires[0]);
    }
    case tvid::ID_SHOCK_CHECK: {
        if (s.breakers.size() != 1)
            return false;
        CEleLVCB* b = BreakerOf(s.breakers[0]);
        // Earthing systems 2 and 4 refuse the check, as does a breaker that is not a calculation
        // point.
        const uint32_t earthing = s.breakers[0]->GetEarthingSystem();
        if (b->IsCalcPoint() != 1 || earthing == 2 || earthing == 4)
            return false;
        CObjElement* c = LastConductorBelow(s.all, s.breakers[0]);
        // The point checked is the last conductor found below the breaker, which must itself be a
        // calculation point.
        return c && c->IsCalcPoint() == 1;
    }
    case tvid::ID_DISPLAY_LIMIT_CURVE:
        // These two need no mode: one selected breaker whose curve reader returns at least 1.
        return s.breakers.size() == 1 && BreakerOf(s.breakers[0])->DoReadLimitCurve() >= 1;
    case tvid::ID_DISPLAY_I2T_CURVE:
        return s.breakers.size() == 1 && BreakerOf(s.breakers[0])->DoReadI2tCurve() >= 1;
    default:
        return false;
    }
}

bool CTovarineDocData::IsSubModeCommandChecked(uint32_t id) {
    Selection s(*this);
    switch (id) {
    case tvid::ID_SELECT_ONE_ICU:
    case tvid::ID_SELECT_ONE_ICS:
    case tvid::ID_SELECT_SECOND_POINT: {
        CObjElementList points;
        points.CollectCalcPointsByKind(s.all, kKindLVCB, 1);
        const CEleLVCB* b = points.GetCount() == 1 ? BreakerOf(points.GetAt(0)) : nullptr;
        const uint32_t criterion = id == tvid::ID_SELECT_ONE_ICU   ? CEleLVCB::kByIcu
                                   : id == tvid::ID_SELECT_ONE_ICS ? CEleLVCB::kByIcs
                                                                   : CEleLVCB::kAtSecondPoint;
        // Checked only at mode 4, when the single breaker calculation point was last selected by
        // this command's criterion.
        return m_nMode == 4 && b && b->m_nCriterion == criterion;
    }
    case tvid::ID_SELECT_BY_TABLE:
    case tvid::ID_SELECT_BY_INST:
    case tvid::ID_SELECT_BY_INST_DC:
    case tvid::ID_SELECT_BY_INST_LIMITING: {
        // One or two selected breakers; anything else shows unchecked.
        if (s.breakers.empty() || s.breakers.size() > 2)
            return false;
        // The downstream breaker of the pair: the one the other feeds.
        CObjElement* down = s.breakers[0];
        if (s.breakers.size() == 2) {
            CObjElementList walk(s.all);
            // The first argument of IsUpstreamDevice is the downstream device, as the enabling
            // test and DoSubModeCommand use it; when the test fails the second breaker is taken as
            // the downstream one.
            if (walk.IsUpstreamDevice(s.breakers[0], s.breakers[1]))
                down = s.breakers[0];
            else
                down = s.breakers[1];
        }
        // Checked when the downstream breaker was selected by this command's method.
        return BreakerOf(down)->m_currentSelect.m_nSelectedBy == PairMethodOf(id);
    }
    case tvid::ID_PROTECT_I2T:
    case tvid::ID_PROTECT_ENERGY:
    case tvid::ID_PROTECT_I2T_END:
    case tvid::ID_PROTECT_ENERGY_END: {
        if (s.wires.size() != 1)
            return false;
        const CEleWire* w = WireOf(s.wires[0]);
        const bool energy = id == tvid::ID_PROTECT_ENERGY || id == tvid::ID_PROTECT_ENERGY_END;
        const bool atEnd = id == tvid::ID_PROTECT_I2T_END || id == tvid::ID_PROTECT_ENERGY_END;
        // Both flags must match the id: an energy id wants check mode 1, an end id wants energy
        // source 1. Example: ID_PROTECT_I2T_END is checked when the mode is not 1 and the source
        // is 1.
        return (w->m_nCheckMode == 1) == energy && (w->m_nEnergySource == 1) == atEnd;
    }
    default:
        return false;
    }
}

void CTovarineDocData::DoWireCheckByI2t(uint32_t id, const double durations[3]) {
    Selection s(*this);
    if (s.breakers.size() != 1 || s.wires.size() != 1)
        return;
    CEleLVCB* b = BreakerOf(s.breakers[0]);
    CEleWire* w = WireOf(s.wires[0]);
    // Undo is saved before the durations are overwritten, so the whole check can be undone.
    SaveUndo();
    for (int i = 0; i < 3; ++i)
        w->m_dDuration[i] = durations[i];
    // The failing group and error mark are reset so a passing check leaves no mark from an earlier
    // one.
    w->m_nFailingGroup = 0;
    w->SetErrorMark(0);
    // Only ID_PROTECT_I2T_END passes 1; any other id checks with 0.
    w->DoCheckProtectByI2t(GetFrequency(), *b, id == tvid::ID_PROTECT_I2T_END ? 1 : 0);
    SetModifiedFlag();
    UpdateAllViews(tvhint::kModeChanged, nullptr);
    UpdateAllItems();
}

bool CTovarineDocData::DoWireCheckByI2tAsked(uint32_t id) {
    CProtectCycles cycles;
    {
        Selection s(*this);
        if (s.breakers.size() != 1 || s.wires.size() != 1)
            return false;
        const CEleWire* w = WireOf(s.wires[0]);
        cycles.nFrequency = GetFrequency();
        cycles.nWireSystem = w->GetWireSystem();
        for (int i = 0; i < 3; ++i)
            cycles.dCycles[i] = w->m_dDuration[i];
    }
    // A cancelled dialog returns false with nothing changed and no undo saved.
    if (!DialogSeam<CProtectCycles>::Edit(cycles))
        return false;
    DoWireCheckByI2t(id, cycles.dCycles);
    return true;
}

// Returns the graph to show after the command, or null when none is to be shown.
CObjGraph* CTovarineDocData::DoSubModeCommand(uint32_t id) {
    Selection s(*this);
    // The graph of the kind that carries every one of the elements, made
    // current; a new one when there is none.
    auto showOn = [this](uint32_t kind, const std::vector<CObjElement*>& elements, double cmin,
                         double cmax, double tmin, double tmax) -> CObjGraph* {
        // An existing graph of the kind is reused only if every element given is on it.
        for (auto& graph : m_listGraphs) {
            if (graph->m_nKind != kind)
                continue;
            bool all = true;
            for (CObjElement* e : elements)
                all = all && e->IsOnGraph(graph->m_nGraphNo) == 1;
            if (!all)
                continue;
            CObjGraph* current = m_listGraphs.GetCurrentGraph();
            // With no current graph at all, nothing is switched and null is returned even though a
            // matching graph exists.
            if (!current)
                return nullptr;
            current->m_nCurrent = 0;
            graph->m_nCurrent = 1;
            return graph.get();
        }
        // A new graph takes the next counter value as its number; every other graph is made
        // non-current first, so the new one is the only current graph.
        const uint32_t number = static_cast<uint32_t>(IncrementCounter(0));
        for (auto& graph : m_listGraphs)
            graph->m_nCurrent = 0;
        CObjGraph* graph = m_listGraphs.DoAddNewGraph(number, kind, cmin, cmax, tmin, tmax);
        for (CObjElement* e : elements) {
            // Only low-voltage breakers are added to the new graph; a high-voltage element of a
            // pair is not.
            if (CEleLVCB* b = BreakerOf(e))
                b->AddToGraph(number, 1, kind);
        }
        m_listGroups.DoAddToGraph(number, 1, kind);
        return graph;
    };
    auto done = [this]() {
        SetModifiedFlag();
        UpdateAllViews(tvhint::kModeChanged, nullptr);
    };

    switch (id) {
    case tvid::ID_SELECT_ONE_ICU:
    case tvid::ID_SELECT_ONE_ICS:
        // Undo is saved before DoSelectBreakers changes any breaker; the wait cursor spans the
        // whole selection.
        SaveUndo();
        BeginWaitCursor();
        DoSelectBreakers(id == tvid::ID_SELECT_ONE_ICU ? CEleLVCB::kByIcu : CEleLVCB::kByIcs,
                         nullptr, 1, 1, nullptr);
        done();
        UpdateAllItems();
        EndWaitCursor();
        return nullptr;
    case tvid::ID_SELECT_SECOND_POINT: {
        if (s.breakers.size() != 1)
            return nullptr;
        CObjElement* below = s.all.FindNeighbour(s.breakers[0], kDown, 0);
        if (!WireOf(below))
            return nullptr;
        SaveUndo();
        BeginWaitCursor();
        // The wire directly below the selected breaker is handed over as the second point.
        DoSelectBreakers(CEleLVCB::kAtSecondPoint, below, 1, 1, nullptr);
        done();
        UpdateAllItems();
        EndWaitCursor();
        return nullptr;
    }
    case tvid::ID_SELECT_CASCADE:
    case tvid::ID_SELECT_BY_TABLE:
    case tvid::ID_SELECT_BY_INST:
    case tvid::ID_SELECT_BY_INST_DC:
    case tvid::ID_SELECT_BY_INST_LIMITING: {
        // Undo is saved before the pair is even checked, so a refused pair still leaves an undo
        // step.
        SaveUndo();
        // Only the instantaneous methods take a high-voltage breaker above.
        std::vector<CObjElement*> pair = s.breakers;
        if (id != tvid::ID_SELECT_CASCADE && id != tvid::ID_SELECT_BY_TABLE &&
            s.breakers.size() == 1 && s.hv.size() == 1)
            pair.push_back(s.hv[0]);
        // Not a pair: the document is still marked modified and the views refreshed, but no graph
        // is shown.
        if (pair.size() != 2) {
            done();
            return nullptr;
        }
        CObjElement* down = nullptr;
        CObjElement* up = nullptr;
        const bool sameLevel = id == tvid::ID_SELECT_CASCADE;
        CObjElementList one(s.all), two(s.all);
        if (sameLevel ? one.IsUpstreamDeviceSameLevel(pair[0], pair[1])
                      : one.IsUpstreamDevice(pair[0], pair[1])) {
            down = pair[0];
            up = pair[1];
        } else if (pair[1]->GetKind() == kKindLVCB &&
                   (sameLevel ? two.IsUpstreamDeviceSameLevel(pair[1], pair[0])
                              : two.IsUpstreamDevice(pair[1], pair[0]))) {
            down = pair[1];
            up = pair[0];
        }
        CEleLVCB* b = BreakerOf(down);
        double result = -1.0;
        if (b) {
            CEleLVCB::CUpstream upstream;
            upstream.nKind = static_cast<uint32_t>(up->GetKind());
            upstream.nNumber = up->GetNumber();
            // Found through a copy: the marker still holds the earlier result
            // when the selection looks at it.
            CCurrent probe = b->m_currentSelect;
            probe.m_nUpstreamKind = upstream.nKind;
            probe.m_nUpstreamNumber = upstream.nNumber;
            upstream.pAdjust =
                GetUpstreamAdjust(probe, &upstream.dRated, &upstream.dIinst, &upstream.dIcu);
            result = sameLevel ? b->DoSelectBackUpByTable(upstream)
                               : b->DoSelectLimit(PairMethodOf(id), GetFrequency(), upstream);
        }
        done();
        // Written as a negation so that a NaN result also shows no graph.
        if (!(result > 0.0))
            return nullptr;
        const uint32_t kind = sameLevel ? CObjGraph::kCascade : CObjGraph::kDiscrimination;
        // The graph must carry both breakers; a new one uses the document's current and time
        // ranges.
        return showOn(kind, {down, up}, m_dCurrentFrom, m_dCurrentTo, m_dTimeFrom, m_dTimeTo);
    }
    case tvid::ID_PROTECT_ENERGY:
    case tvid::ID_PROTECT_ENERGY_END: {
        if (s.breakers.size() != 1 || s.wires.size() != 1)
            return nullptr;
        SaveUndo();
        CEleWire* w = WireOf(s.wires[0]);
        w->SetErrorMark(0);
        // The end variant passes 1, the other 0; the breaker is the one selected.
        w->DoCheckProtectByEnergy(GetFrequency(), *BreakerOf(s.breakers[0]),
                                  id == tvid::ID_PROTECT_ENERGY_END ? 1 : 0, 1);
        done();
        UpdateAllItems();
        return nullptr;
    }
    case tvid::ID_SHOCK_CHECK: {
        if (s.breakers.size() != 1)
            return nullptr;
        // Undo is saved before the conductor is looked for, so a missing conductor still leaves an
        // undo step.
        SaveUndo();
        CObjElement* c = LastConductorBelow(s.all, s.breakers[0]);
        // Without a conductor below there is no point to check at.
        if (!c)
            return nullptr;
        CEleLVCB* b = BreakerOf(s.breakers[0]);
        b->m_strShockPoint = c->GetName();
        // Takes the conductor model's own m_calcPoint where its type has one; other models give
        // null and the breaker keeps its earlier shock copy.
        const CCalcPoint* point = ElementKindTable::Visit<const CCalcPoint*>(
            c->GetKind(), c->GetElement(), KindSet::Range(1, 16), nullptr,
            [](auto& model) -> const CCalcPoint* {
                if constexpr (requires { model.m_calcPoint; })
                    return &model.m_calcPoint;
                else
                    return nullptr;
            });
        if (point) {
            // The conductor's results, but the breaker's own graphs: the
            // earth-fault line keeps its labels on the shock graphs.
            CGraphNoList graphs = std::move(b->m_calcPointShock.m_listGraphNo);
            b->m_calcPointShock = *point;
            b->m_calcPointShock.m_listGraphNo = std::move(graphs);
        }
        // The trip current is worked out after the copy, so it stands on the conductor's results
        // when one was found.
        b->DoCalcShockTripCurrent();
        done();
        return showOn(CObjGraph::kDisconnect, {s.breakers[0]}, m_dCurrentFrom, m_dCurrentTo,
                      m_dTimeFrom, m_dTimeTo);
    }
    case tvid::ID_DISPLAY_LIMIT_CURVE:
    case tvid::ID_DISPLAY_I2T_CURVE: {
        // Undo is saved before the checks; a breaker without an adjust or with a rated value not
        // above 0 (NaN included) shows nothing.
        SaveUndo();
        if (s.breakers.size() != 1)
            return nullptr;
        CEleLVCB* b = BreakerOf(s.breakers[0]);
        const CObjAdjust* adjust = b->GetAdjust();
        if (!adjust || !(adjust->m_infoBase.m_dRatedValue > 0.0))
            return nullptr;
        done();
        const bool limit = id == tvid::ID_DISPLAY_LIMIT_CURVE;
        const uint32_t kind = limit ? CObjGraph::kCurrentLimiting : CObjGraph::kLetThrough;
        CGraphNoList& list = limit ? b->m_listGraphNoLimit : b->m_listGraphNoI2t;
        // Unlike showOn, the graph is found through the breaker's own limit or let-through number
        // list, not IsOnGraph.
        for (auto& graph : m_listGraphs) {
            if (graph->m_nKind == kind && list.DoFindGraphNo(graph->m_nGraphNo)) {
                CObjGraph* current = m_listGraphs.GetCurrentGraph();
                if (!current)
                    return nullptr;
                current->m_nCurrent = 0;
                graph->m_nCurrent = 1;
                return graph.get();
            }
        }
        const uint32_t number = static_cast<uint32_t>(IncrementCounter(0));
        for (auto& graph : m_listGraphs)
            graph->m_nCurrent = 0;
        // Fixed axis ranges: the limiting graph takes 1000 to 1000000 on both axes, the
        // let-through graph 1000 to 1000000 and 100000 to 100000000.
        CObjGraph* graph =
            limit ? m_listGraphs.DoAddNewGraph(number, kind, 1000.0, 1000000.0, 1000.0, 1000000.0)
                  : m_listGraphs.DoAddNewGraph(number, kind, 1000.0, 1000000.0, 100000.0,
                                               100000000.0);
        // The new number is registered in the breaker's list once, so the next call finds this
        // graph instead of adding another.
        if (!list.DoFindGraphNo(number))
            list.DoAddNewGraphNo()->DoSetGraphNo(number, 1);
        return graph;
    }
    default:
        return nullptr;
    }
}
