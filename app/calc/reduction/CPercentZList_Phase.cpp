// The three-phase reduction to the fault: the start node and its links,
// the reduction in one direction from it, the walk beyond a junction, and
// the choice of the source and motor sides by the start node's kind, links
// and orientation. Keeps nothing of its own: what the walks' copies keep
// is theirs (see CPercentZList_Take.cpp).

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Rules.h"
#include "app/calc/reduction/TakingCopy.h"

#include <cstdint>

using namespace reduction;

// --- start node and links ------------------------------------------------------------

CPercentZ* CPercentZList::DoGetStartNode() {
    CPercentZ* s = nullptr;
    for (CPercentZ* n : m_nodes) {
        if (IsFault(n)) {
            s = n;
            break;
        }
    }
    if (!s || s->m_nKind != kBranch)
        return s;
    // Within a reduction whose list the passes' index holds, the index
    // finds what the list's search would.
    const EdgeIndex* index = m_nPassHolds == 1 ? &m_pPass->index : nullptr;
    auto next = [&](CPercentZ* node, int32_t d) {
        return index ? index->First(node, d) : DoFindNeighbour(node, d, 0);
    };
    auto junctionFrom = [&](int32_t d, CPercentZ* sum) -> CPercentZ* {
        for (CPercentZ* n = next(s, d); n; n = next(n, d)) {
            if (IsJunction(n))
                return n;
            if (sum)
                sum->DoAddSeries(*n);
        }
        return nullptr;
    };
    if (CPercentZ* j = junctionFrom(kUp, nullptr))
        s->m_pLinkUp = j->m_pElement;
    CPercentZ below;
    if (CPercentZ* j = junctionFrom(kDown, &below); j && below.GetZ() == 0.0)
        s->m_pLinkDown = j->m_pElement;
    if (CPercentZ* j = junctionFrom(kLeft, nullptr))
        s->m_pLinkSide128 = j->m_pElement;
    CPercentZ right;
    if (CPercentZ* j = junctionFrom(kRight, &right); j && right.GetZ() == 0.0)
        s->m_pLinkSide32 = j->m_pElement;
    return s;
}

// --- three-phase reduction ---------------------------------------------------------------

CPercentZ CPercentZList::DoReduceUp(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kUp);
}
CPercentZ CPercentZList::DoReduceDown(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kDown);
}
CPercentZ CPercentZList::DoReduceLeft(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kLeft);
}
CPercentZ CPercentZList::DoReduceRight(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceDirection(s, out, flag, kRight);
}

CPercentZ CPercentZList::WalkPhaseFrom(CPercentZList& copy, CPercentZ* j, CPercentZ& x,
                                       CPercentZ& y, int32_t flag) {
    WalkTrace* trace = copy.m_pTrace;
    if (!trace)
        return copy.DoWalkPhase(j, x, y, flag);
    if (trace->replay) {
        // Never: the reduction read back meets the junctions the recorded
        // one met.
        if (trace->nextWalk == trace->walks.size())
            return kZero;
        const WalkTrace::Walked& w = trace->walks[trace->nextWalk++];
        x = w.x;
        y = w.y;
        return w.t;
    }
    copy.m_pTrace = nullptr;
    copy.m_bFlagAsked = false;
    CPercentZ t = copy.DoWalkPhase(j, x, y, flag);
    copy.m_pTrace = trace;
    trace->asked = trace->asked || copy.m_bFlagAsked;
    trace->walks.push_back({x, y, t});
    return t;
}

CPercentZ CPercentZList::DoReduceDirection(CPercentZ* s, CPercentZ& out, int32_t flag, int32_t d) {
    WalkTrace* trace = m_pScope ? m_pScope->TraceFor(s, d) : nullptr;
    if (trace && trace->replay && !trace->ServesFlag(flag))
        trace = nullptr;
    else if (trace && !trace->replay)
        trace->flag = flag;
    // A copy that reads its searches back needs no entries.
    CPercentZList copy = trace && trace->replay ? CPercentZList() : MakeTakingCopy();
    copy.m_pTrace = trace;
    CPercentZ r = kZero;
    NextTaken next(s, d);
    for (CPercentZ* n = copy.DoTakeNext(next); n; n = copy.DoTakeNext(next)) {
        r.DoAddSeries(*n);
        if (d == kDown && n->m_nKind == kMotorEffect)
            out = r;
        CPercentZ* j = n;
        while (j && !IsJunction(j))
            j = copy.DoFindNeighbour(j, d, 1);
        if (!j)
            continue;
        CPercentZ x = kZero;
        CPercentZ y = kZero;
        CPercentZ t = WalkPhaseFrom(copy, j, x, y, flag);
        if (SquaredZ(x) != 0.0 && SquaredZ(t) != 0.0) {
            r.DoAddSeries(x);
            r.DoAddSeries(y);
            out = r;
            r = t;
        } else if (SquaredZ(x) != 0.0) {
            if (d == kDown && flag == 0) {
                // R := X + ((Y + R) parallel start node)
                CPercentZ inner = y;
                inner.DoAddSeries(r);
                inner.DoParallel(*s);
                CPercentZ sum = x;
                sum.DoAddSeries(inner);
                r = sum;
            } else if (flag == 1) {
                r.DoAddSeries(x);
                r.DoAddSeries(y);
            } else {
                CPercentZ sum = x;
                sum.DoAddSeries(r);
                sum.DoAddSeries(y);
                r = sum;
            }
            out = r;
            r = kZero;
        } else if (SquaredZ(t) != 0.0) {
            r.DoAddSeries(t);
        }
    }
    if (trace)
        trace->recorded = true;
    return r;
}

namespace {

// An in-feed straight on the walked junction: a supply or generator above
// is put in parallel with the in-feed found; a motor effect below too, the
// series term found so far joining the in-feed before it. False for any
// other node.
bool FeedPhase(const CPercentZ& n, int32_t d, CPercentZ& x, CPercentZ& y) {
    if (d == kUp && (n.m_nKind == kSource || n.m_nKind == kGenerator)) {
        if (SquaredZ(x) == 0.0)
            x = n;
        else
            x.DoParallel(n);
        return true;
    }
    if (d == kDown && n.m_nKind == kMotorEffect) {
        if (SquaredZ(x) == 0.0) {
            x = n;
        } else if (SquaredZ(y) == 0.0) {
            x.DoParallel(n);
        } else {
            x.DoAddSeries(y);
            x.DoParallel(n);
            y = kZero;
        }
        return true;
    }
    return false;
}

// The walk beyond a junction above or below (its in-feed x2 and series
// term y2, its through term t2) joins the walk here through the
// accumulator a of the way to it. With flag 1 the through term of a
// first in-feed is not put in parallel with its series term; true when
// the flag was asked.
bool JoinVertical(CPercentZ& x, CPercentZ& y, CPercentZ& a, CPercentZ& x2, CPercentZ& y2,
                  const CPercentZ& t2, int32_t flag) {
    if (SquaredZ(x2) != 0.0 && SquaredZ(t2) != 0.0) {
        if (SquaredZ(x) == 0.0) {
            x.DoAddSeries(x2);
            y2.DoAddSeries(a);
            if (flag != 1)
                y2.DoParallel(t2);
            y.DoAddSeries(y2);
            a = t2;
            return true;
        } else {
            y2.DoAddSeries(a);
            y2.DoParallel(t2);
            y2.DoAddSeries(x2);
            x.DoParallel(y2);
            a = kZero;
        }
    } else if (SquaredZ(x2) != 0.0) {
        if (SquaredZ(x) == 0.0) {
            x.DoAddSeries(x2);
            y.DoAddSeries(y2);
            y.DoAddSeries(a);
        } else {
            x2.DoAddSeries(y2);
            x2.DoAddSeries(a);
            y.DoAddSeries(x);
            if (SquaredZ(y) == 0.0)
                y.DoAddSeries(x2);
            else
                y.DoParallel(x2);
            x = y;
            y = kZero;
        }
        a = kZero;
    } else if (SquaredZ(t2) != 0.0) {
        a.DoAddSeries(t2);
    }
    return false;
}

// The walk beyond a junction on the left or right: its in-feed p, with its
// series term q (in parallel with its through term), and the way to it
// feed this junction; the through term stays on the way.
void JoinSideways(CPercentZ& x, CPercentZ& y, CPercentZ& a, CPercentZ& p, CPercentZ& q,
                  const CPercentZ& t2) {
    if (SquaredZ(p) != 0.0) {
        if (SquaredZ(t2) != 0.0)
            q.DoParallel(t2);
        p.DoAddSeries(q);
        p.DoAddSeries(a);
        y.DoAddSeries(x);
        if (SquaredZ(y) == 0.0)
            y.DoAddSeries(p);
        else
            y.DoParallel(p);
        x = y;
        y = kZero;
        a = SquaredZ(t2) != 0.0 ? t2 : kZero;
    } else if (SquaredZ(t2) != 0.0) {
        a.DoAddSeries(t2);
    }
}

} // namespace

CPercentZ CPercentZList::DoWalkPhase(CPercentZ* j, CPercentZ& x, CPercentZ& y, int32_t flag) {
    // The through term: the accumulators of the four directions that hold
    // anything, in parallel, in the order walked (up, down, left, right).
    // Each joins it when its direction is done, so one accumulator serves
    // them all, and one that was never added to holds nothing: a walk has
    // many junctions, most with few directions, and a zeroed term is
    // dearer than the sums.
    CPercentZ through = kZero;
    bool first = true;
    CPercentZ a = kZero;
    bool used = false; // whether a was added to in this direction
    NextTaken next(j, kUp);
    int32_t d = kUp;
    for (CPercentZ* n = DoTakeAround(next);; n = DoTakeAround(next)) {
        if (used && (!n || next.direction != d)) {
            if (SquaredZ(a) > 0.0) {
                if (first)
                    through = a;
                else
                    through.DoParallel(a);
                first = false;
            }
            a = kZero;
            used = false;
        }
        if (!n)
            break;
        d = next.direction;
        if (FeedPhase(*n, d, x, y))
            continue;
        used = true;
        a.DoAddSeries(*n);
        CPercentZ* z = n;
        while (z && !IsJunction(z))
            z = DoStep(z, d);
        if (!z)
            continue;
        CPercentZ x2 = kZero;
        CPercentZ y2 = kZero;
        const CPercentZ t2 = DoWalkPhase(z, x2, y2, flag);
        if (d == kUp || d == kDown) {
            if (JoinVertical(x, y, a, x2, y2, t2, flag))
                m_bFlagAsked = true;
        } else
            JoinSideways(x, y, a, x2, y2, t2);
    }
    return through;
}

namespace {

// The source side reaches the fault through the faulted branch itself, but
// only where something feeds it: a branch below a dead end has no source
// side at all.
void AddOwnIfFed(CPercentZ& a, const CPercentZ& s) {
    if (a.GetZ() > 0.0)
        a.DoAddSeries(s);
}

// A branch linked up to a junction only, through zero impedance or not:
// the source side upward; the motor side downward, or back up the link
// when the branch itself is of zero impedance and something feeds from
// above and below. A branch of impedance keeps its point at its own lower
// end: what feeds from below is its motor side, whole (taking the link up
// there would make the point the bus's and leave the source side out).
void ReducePhaseLinkUpOnly(CPercentZList& list, CPercentZ* s, CPercentZ& a, CPercentZ& b) {
    const double zs = s->GetZ();
    CPercentZ q = list.DoReduceUp(s, a, 1);
    AddOwnIfFed(a, *s);
    if (q.GetZ() != 0.0 && zs == 0.0) {
        list.DoReduceDown(s, b, 1);
        if (b.GetZ() > 0.0) {
            q = list.DoReduceUp(s, b, 0);
            if (q.GetZ() == 0.0)
                b = CPercentZ();
            else
                s->m_pLinkDown = s->m_pLinkUp;
        }
        if (b.GetZ() == 0.0)
            list.DoReduceUp(s, a, 0);
        return;
    }
    list.DoReduceDown(s, b, 1);
    if (b.GetZ() == 0.0) {
        a = CPercentZ();
        list.DoReduceUp(s, a, 0);
        AddOwnIfFed(a, *s);
    }
}

// A branch with no link at all: the source side and motor side by its
// orientation (0 vertical, 1 fed from the left, 2 fed from the right).
void ReducePhaseByOrientation(CPercentZList& list, int32_t o, CPercentZ* s, CPercentZ& a,
                              CPercentZ& b) {
    if (o == 0) {
        list.DoReduceUp(s, a, 1);
        AddOwnIfFed(a, *s);
        list.DoReduceDown(s, b, 1);
    } else if (o == 1) {
        list.DoReduceLeft(s, a, 1);
        if (a.GetZ() > 0.0)
            a.DoAddSeries(*s);
        list.DoReduceRight(s, b, 1);
    } else if (o == 2) {
        list.DoReduceRight(s, a, 1);
        list.DoReduceLeft(s, b, 1);
        if (b.GetZ() > 0.0)
            b.DoAddSeries(*s);
    }
}

// A branch linked sideways (left 128, right 32, or both): the side the
// orientation feeds from reduces, a link to the right is calculated from
// its junction.
void ReducePhaseSideLinks(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                          CPercentZ& b) {
    const bool l128 = s->m_pLinkSide128 != nullptr;
    const bool l32 = s->m_pLinkSide32 != nullptr;
    const int32_t o = host.GetOrientation(s->m_pElement);
    if (l128 && l32) {
        if (o == 1) {
            list.DoReduceLeft(s, a, 0);
            a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else if (o == 2) {
            list.DoReduceRight(s, a, 0);
            b = host.CalcAt(s->m_pLinkSide32, false);
        }
    } else if (l128) {
        if (o == 1) {
            list.DoReduceLeft(s, a, 0);
            a.DoAddSeries(*s);
            list.DoReduceRight(s, b, 1);
        } else if (o == 2) {
            list.DoReduceRight(s, a, 1);
            list.DoReduceLeft(s, b, 0);
            b.DoAddSeries(*s);
        }
    } else {
        if (o == 1) {
            list.DoReduceLeft(s, a, 1);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else if (o == 2) {
            list.DoReduceRight(s, a, 0);
            a.DoAddSeries(*s);
            b = host.CalcAt(s->m_pLinkSide32, false);
        } else {
            b = host.CalcAt(s->m_pLinkSide32, false);
        }
    }
}

// A branch with no side link: the link up and link down rules.
void ReducePhaseUpDownLinks(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                            CPercentZ& b) {
    const bool up = s->m_pLinkUp != nullptr;
    const bool down = s->m_pLinkDown != nullptr;
    if (up && down) {
        list.DoReduceUp(s, a, 1);
        if (a.GetZ() > 0.0)
            a.DoAddSeries(*s);
        b = host.CalcAt(s->m_pLinkDown, false);
    } else if (up) {
        ReducePhaseLinkUpOnly(list, s, a, b);
    } else if (down) {
        list.DoReduceUp(s, a, 1);
        AddOwnIfFed(a, *s);
        b = host.CalcAt(s->m_pLinkDown, false);
    } else {
        ReducePhaseByOrientation(list, host.GetOrientation(s->m_pElement), s, a, b);
    }
}

} // namespace

CPercentZ* CPercentZList::DoReducePhase(CReductionHost& host, CPercentZ& a, CPercentZ& b) {
    HoldsScope holds(*this); // changed through m_pScope
    CPercentZ* s = DoGetStartNode();
    if (!s)
        return nullptr;
    if (host.MayHoldRings() && DoReduceMesh(host, s, false, a, b))
        return s;
    if (s->m_nKind == kSource || s->m_nKind == kGenerator) {
        a.DoAddSeries(*s);
        DoReduceDown(s, b, 1);
    } else if (s->m_nKind == kMotorEffect) {
        DoReduceUp(s, a, 1);
        b.DoAddSeries(*s);
    } else if (s->m_nKind == kJunction) {
        // The in-feed of the whole network beyond the junction.
        CPercentZList copy = MakeTakingCopy();
        CPercentZ x;
        CPercentZ y;
        copy.DoWalkPhase(s, x, y, 0);
        if (x.GetZ() != 0.0) {
            a.DoAddSeries(y);
            a.DoAddSeries(x);
        }
    } else if (s->m_pLinkSide128 || s->m_pLinkSide32) {
        ReducePhaseSideLinks(*this, host, s, a, b);
    } else {
        ReducePhaseUpDownLinks(*this, host, s, a, b);
    }
    return s;
}
