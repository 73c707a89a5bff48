// The searches of the walks' working copies. A walk takes each node it
// passes out of its copy; an indexed copy only marks the node's place as
// taken in an index of edges (the passes' index when it holds the list,
// else one of its own on a long list), a short list's copy is searched
// plainly. Kept, for one reduction to the fault (HoldsScope): the traces
// of the directional reductions, read back when the same one is asked
// again. That is valid because the list stands still while a reduction to
// the fault runs; HoldsScope asks once whether the passes' index holds it.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Rules.h"
#include "app/calc/reduction/TakingCopy.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace reduction;

CPercentZ* CPercentZList::DoFindNeighbour(CPercentZ* node, int32_t d, int32_t take) {
    if (m_pTrace) {
        WalkTrace& trace = *m_pTrace;
        if (trace.replay)
            return trace.Read();
        m_pTrace = nullptr;
        CPercentZ* found = DoFindNeighbour(node, d, take);
        m_pTrace = &trace;
        trace.found.push_back(found);
        return found;
    }
    if (!node)
        return nullptr;
    if (m_pTake)
        return DoFindNeighbourIndexed(node, d, take);
    if (take == 1)
        Remove(node);
    if (!HasTerminal(node, d))
        return nullptr;
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        CPercentZ* m = *it;
        if (m == node || !Touches(node, m, d))
            continue;
        if (take == 1)
            m_nodes.erase(it);
        return m;
    }
    return nullptr;
}

namespace {

// Below this many nodes a plain search is cheaper than building an index.
constexpr size_t kIndexedCopyFrom = 256;

} // namespace

CPercentZ* CPercentZList::DoTakeNextTraced(NextTaken& next) {
    WalkTrace& trace = *m_pTrace;
    m_pTrace = nullptr;
    CPercentZ* found = DoTakeNext(next);
    m_pTrace = &trace;
    trace.found.push_back(found);
    return found;
}

CPercentZ* CPercentZList::DoTakeNext(NextTaken& next) {
    // A traced reduction's searches are read back, or recorded as the
    // search finds them.
    if (m_pTrace) {
        if (m_pTrace->replay)
            return m_pTrace->Read();
        return DoTakeNextTraced(next);
    }
    if (!m_pTake || !next.node)
        return DoFindNeighbour(next.node, next.direction, 1);
    TakeIndex& t = *m_pTake;
    CPercentZ* node = next.node;
    const int32_t d = next.direction;
    size_t seq = 0;
    // Taken at the first search; it stays taken.
    if (!next.taken) {
        next.taken = true;
        if (t.PlaceOf(node, &seq))
            t.taken[seq] = 1;
    }
    if (next.slot < -1 && !HasTerminal(node, d))
        next.slot = -1;
    CPercentZ* found = t.index.FirstUnlessFrom(node, d, &seq, &next.at, &next.slot, next.cols,
                                               [&](size_t place) { return t.taken[place] != 0; });
    if (found)
        t.taken[seq] = 1;
    return found;
}

CPercentZ* CPercentZList::DoStep(CPercentZ* node, int32_t d) {
    // A walk's own searches are never recorded.
    return m_pTake && !m_pTrace ? DoFindNeighbourIndexed(node, d, 1) : DoFindNeighbour(node, d, 1);
}

CPercentZ* CPercentZList::DoTakeAround(NextTaken& next) {
    if (m_pTrace || !m_pTake || !next.node) {
        for (;;) {
            CPercentZ* found = DoTakeNext(next);
            if (found || next.direction == kRight)
                return found;
            next.Turn(next.direction == kUp ? kDown : next.direction == kDown ? kLeft : kRight);
        }
    }
    TakeIndex& t = *m_pTake;
    CPercentZ* node = next.node;
    size_t seq = 0;
    if (!next.taken) {
        next.taken = true;
        if (t.PlaceOf(node, &seq))
            t.taken[seq] = 1;
    }
    for (;;) {
        const int32_t d = next.direction;
        if (next.slot < -1 && !HasTerminal(node, d))
            next.slot = -1;
        // A junction seldom has a neighbour on either side: one look at its
        // edge for both before the search to the left, which then finds what
        // it would have.
        if (d == kLeft && next.slot < -1 &&
            !t.index.HasSideUnless(node, [&](size_t place) { return t.taken[place] != 0; })) {
            next.Turn(kRight);
            next.slot = -1;
            return nullptr;
        }
        CPercentZ* found =
            t.index.FirstUnlessFrom(node, d, &seq, &next.at, &next.slot, next.cols,
                                    [&](size_t place) { return t.taken[place] != 0; });
        if (found) {
            t.taken[seq] = 1;
            return found;
        }
        if (d == kRight)
            return nullptr;
        next.Turn(d == kUp ? kDown : d == kDown ? kLeft : kRight);
    }
}

CPercentZList CPercentZList::MakeTakingCopy() const {
    // An indexed copy searches its index only, never its entries: they are
    // copied only for the plain search.
    CPercentZList copy;
    // The passes' index costs nothing to make: it serves a list of any
    // length.
    const bool holds = m_nPassHolds >= 0 ? m_nPassHolds == 1 : m_pPass && m_pPass->Holds(m_nodes);
    if (holds)
        copy.m_pTake = std::make_shared<TakeIndex>(m_pPass);
    else if (m_nodes.size() >= kIndexedCopyFrom)
        copy.m_pTake = std::make_shared<TakeIndex>(m_nodes);
    else
        copy.m_nodes = m_nodes;
    return copy;
}

CPercentZ* CPercentZList::DoFindNeighbourIndexed(CPercentZ* node, int32_t d, int32_t take) {
    TakeIndex& t = *m_pTake;
    size_t seq = 0;
    if (take == 1 && t.PlaceOf(node, &seq))
        t.taken[seq] = 1;
    if (!HasTerminal(node, d))
        return nullptr;
    CPercentZ* found =
        t.index.FirstUnless(node, d, &seq, [&](size_t place) { return t.taken[place] != 0; });
    if (found && take == 1)
        t.taken[seq] = 1;
    return found;
}
