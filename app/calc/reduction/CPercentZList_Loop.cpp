// The earth-fault loop reduction to the fault: as the three-phase one,
// with the N and PE pairs combined apart and transformers and generators
// as the loop's in-feeds (the loop feed). A loop closes at the star points
// of its own voltage level only: a transformer feeds the level below it
// (seen from above, from a bus it hangs on), never the level above it,
// whose neutral current its primary winding cannot carry whatever stands
// below it. Keeps nothing of its own.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/Rules.h"
#include "app/calc/reduction/SideLinks.h"
#include "app/calc/reduction/TakingCopy.h"

#include <cstdint>

using namespace reduction;

CPercentZ CPercentZList::DoReduceLoopUp(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kUp);
}
CPercentZ CPercentZList::DoReduceLoopDown(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kDown);
}
CPercentZ CPercentZList::DoReduceLoopLeft(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kLeft);
}
CPercentZ CPercentZList::DoReduceLoopRight(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kRight);
}

CPercentZ CPercentZList::DoReduceLoopDirection(CPercentZ* s, CPercentZ& out, int32_t flag,
                                               int32_t d) {
    CPercentZList copy = MakeTakingCopy();
    CPercentZ r = kZero;
    NextTaken next(s, d);
    for (CPercentZ* n = copy.DoTakeNext(next); n; n = copy.DoTakeNext(next)) {
        // A transformer below is the next level's in-feed: no way back for
        // this level's loop, nor on beyond it.
        if (d == kDown && IsTransformer(n))
            continue;
        AddLoop(r, *n);
        CPercentZ* j = n;
        while (j && !IsJunction(j))
            j = copy.DoFindNeighbour(j, d, 1);
        if (!j)
            continue;
        CPercentZ x = kZero;
        int32_t ownReached = 0;
        CPercentZ t = copy.DoWalkLoop(j, x, flag, ownReached);
        for (Pair p : kPairs) {
            if (SquaredMag(x, p) != 0.0 && SquaredMag(t, p) != 0.0) {
                AddPair(r, x, p);
                SetPair(out, r, p);
                SetPair(r, t, p);
            } else if (SquaredMag(x, p) != 0.0) {
                AddPair(r, x, p);
                SetPair(out, r, p);
                ZeroPair(r, p);
            } else if (SquaredMag(t, p) != 0.0) {
                AddPair(r, t, p);
            }
        }
    }
    return r;
}

namespace {

// The in-feed rule of the loop walk: the first value fed to a pair is taken
// as it is (it may be zero), every later one is put in parallel.
class LoopFeed {
public:
    explicit LoopFeed(CPercentZ& x) : m_x(x) {}
    void operator()(const CPercentZ& from, Pair p) {
        bool& wasSet = m_set[p == Pair::N ? 0 : 1];
        if (SquaredMag(m_x, p) == 0.0 && !wasSet) {
            SetPair(m_x, from, p);
            wasSet = true;
        } else {
            ParallelPair(m_x, from, p);
        }
    }

private:
    CPercentZ& m_x;
    bool m_set[2] = {false, false};
};

// The walk beyond a junction (in-feed x2, through term t2) joins this one,
// pair by pair, through the accumulator a of the way to it. The in-feed
// beyond the junction reaches the loop through the accumulator's path, in
// every direction alike: left in the accumulator above or below, it would
// end in the through term, which no caller adds to the loop, and a fault
// two buses below its transformer would lose its return path. A pair that
// is zero on both sides is an in-feed without return impedance (a
// transformer straight on the bus), not the absence of one: the path still
// feeds.
void JoinLoop(LoopFeed& feed, CPercentZ& a, CPercentZ& x2, const CPercentZ& t2) {
    for (Pair p : kPairs) {
        const bool hasX = SquaredMag(x2, p) != 0.0;
        const bool hasT = SquaredMag(t2, p) != 0.0;
        if (hasX && hasT) {
            // (X2 parallel T2) + the accumulator.
            ParallelPair(x2, t2, p);
            AddPair(x2, a, p);
            feed(x2, p);
            SetPair(a, t2, p);
        } else if (hasX) {
            AddPair(x2, a, p);
            feed(x2, p);
            ZeroPair(a, p);
        } else if (hasT) {
            AddPair(a, t2, p);
        } else {
            feed(a, p);
            ZeroPair(a, p);
        }
    }
}

} // namespace

CPercentZ CPercentZList::DoWalkLoop(CPercentZ* j, CPercentZ& x, int32_t flag, int32_t& reached) {
    LoopFeed feed(x);
    // The through term, pair by pair as for three-phase faults: each
    // direction's accumulator joins it when the direction is done (the
    // pairs do not mix, so each pair sees the directions in the same
    // order), and one accumulator serves them all.
    CPercentZ through = kZero;
    bool first[2] = {true, true};
    CPercentZ a = kZero;
    bool used = false; // whether a was added to in this direction
    NextTaken next(j, kUp);
    int32_t d = kUp;
    for (CPercentZ* n = DoTakeAround(next);; n = DoTakeAround(next)) {
        if (used && (!n || next.direction != d)) {
            for (Pair p : kPairs) {
                if (SquaredMag(a, p) > 0.0) {
                    bool& isFirst = first[p == Pair::N ? 0 : 1];
                    if (isFirst)
                        SetPair(through, a, p);
                    else
                        ParallelPair(through, a, p);
                    isFirst = false;
                }
            }
            a = kZero;
            used = false;
        }
        if (!n)
            break;
        d = next.direction;
        const bool vertical = d == kUp || d == kDown;
        if (d == kUp && (IsTransformer(n) || n->m_nKind == kGenerator)) {
            reached = 1;
            feed(*n, Pair::N);
            feed(*n, Pair::PE);
            continue;
        }
        // A transformer hanging below closes no loop of this level.
        if (d == kDown && IsTransformer(n))
            continue;
        used = true;
        CPercentZ* z = n;
        while (z && !IsJunction(z))
            z = DoStep(z, d);
        // Sideways a chain that ends without a junction contributes
        // nothing: it is not added.
        if (!z && !vertical)
            continue;
        AddLoop(a, *n);
        if (!z) {
            // A chain that ends without a junction feeds the loop.
            feed(a, Pair::N);
            feed(a, Pair::PE);
            ZeroPair(a, Pair::N);
            ZeroPair(a, Pair::PE);
            continue;
        }
        CPercentZ x2 = kZero;
        const CPercentZ t2 = DoWalkLoop(z, x2, flag, reached);
        JoinLoop(feed, a, x2, t2);
    }
    return through;
}

namespace {

// A pair of no impedance up to the transformer or generator the loop
// closes at is the fault shorted there: both results' pair is zero.
void ZeroOpenPairs(const CPercentZ& s, CPercentZ& a, CPercentZ& b) {
    for (Pair p : kPairs) {
        if (Mag(s, p) == 0.0) {
            ZeroPair(a, p);
            ZeroPair(b, p);
        }
    }
}

// A branch linked up to a junction only: up, and down (a transformer
// below closes nothing of this level).
void ReduceLoopLinkUpOnly(CPercentZList& list, CPercentZ* s, CPercentZ& a, CPercentZ& b) {
    list.DoReduceLoopUp(s, a, 1);
    AddLoop(a, *s);
    list.DoReduceLoopDown(s, b, 1);
}

// A branch linked down to a junction only: the junction's own loop, and
// the way up unless the branch hangs straight under a transformer or
// generator (then there is no loop through it).
void ReduceLoopLinkDownOnly(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                            CPercentZ& b) {
    b = host.CalcAt(s->m_pLinkDown, true);
    CPercentZ* above = list.DoFindNeighbour(s, kUp, 0);
    if (above && (IsTransformer(above) || above->m_nKind == kGenerator)) {
        a = CPercentZ();
        b = CPercentZ();
    } else if (above) {
        list.DoReduceLoopUp(s, a, 1);
        AddLoop(a, *s);
    }
}

// A branch with no link at all, by its orientation; sideways the branch's
// own pairs join only the pairs that reached something.
void ReduceLoopByOrientation(CPercentZList& list, int32_t o, CPercentZ* s, CPercentZ& a,
                             CPercentZ& b) {
    if (o == 0) {
        list.DoReduceLoopUp(s, a, 1);
        AddLoop(a, *s);
        list.DoReduceLoopDown(s, b, 1);
    } else if (o == 1) {
        list.DoReduceLoopLeft(s, a, 1);
        for (Pair p : kPairs) {
            if (Mag(a, p) != 0.0)
                AddPair(a, *s, p);
        }
        list.DoReduceLoopRight(s, b, 1);
    } else if (o == 2) {
        list.DoReduceLoopRight(s, a, 1);
        list.DoReduceLoopLeft(s, b, 1);
        for (Pair p : kPairs) {
            if (Mag(b, p) != 0.0)
                AddPair(b, *s, p);
        }
    }
}

// A branch with no side link: the link up and link down rules.
void ReduceLoopUpDownLinks(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                           CPercentZ& b) {
    const bool up = s->m_pLinkUp != nullptr;
    const bool down = s->m_pLinkDown != nullptr;
    if (up && down) {
        list.DoReduceLoopUp(s, a, 1);
        AddLoop(a, *s);
        b = host.CalcAt(s->m_pLinkDown, true);
    } else if (up) {
        ReduceLoopLinkUpOnly(list, s, a, b);
    } else if (down) {
        ReduceLoopLinkDownOnly(list, host, s, a, b);
    } else {
        ReduceLoopByOrientation(list, host.GetOrientation(s->m_pElement), s, a, b);
    }
}

} // namespace

CPercentZ* CPercentZList::DoReduceLoop(CReductionHost& host, CPercentZ& a, CPercentZ& b) {
    HoldsScope holds(*this); // changed through m_pScope
    CPercentZ* s = DoGetStartNode();
    if (!s)
        return nullptr;
    // The loop is solved as a nodal system of the nodes the passes leave:
    // the walks read a feed of no impedance (a transformer straight on a
    // bus, a generator with no cable) as none, and cut rings.
    if (DoReduceMesh(host, s, true, a, b, true))
        return s;
    if (s->m_nKind == kSource || s->m_nKind == kGenerator || IsTransformer(s)) {
        AddLoop(a, *s);
        DoReduceLoopDown(s, b, 1);
        // The loop closes at the transformer or generator itself: a pair of
        // no impedance up to it is the fault shorted there, not the lack of
        // a path, and nothing beyond counts.
        if (IsTransformer(s) || s->m_nKind == kGenerator)
            ZeroOpenPairs(*s, a, b);
    } else if (s->m_nKind == kMotorEffect) {
        DoReduceLoopUp(s, a, 1);
        AddLoop(b, *s);
    } else if (s->m_nKind == kJunction) {
        CPercentZList copy = MakeTakingCopy();
        CPercentZ x;
        int32_t reached = 0;
        copy.DoWalkLoop(s, x, 0, reached);
        AddLoop(a, x);
    } else if (s->m_pLinkSide128 || s->m_pLinkSide32) {
        ReduceSideLinks<LoopCalls>(*this, host, s, a, b);
    } else {
        ReduceLoopUpDownLinks(*this, host, s, a, b);
    }
    return s;
}
