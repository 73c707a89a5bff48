// The junction preparation (zero-impedance side neighbours merge into their
// junctions) and the series pass (pass-through junctions become one branch,
// dead ones go). Rule: each change goes to the first junction of the list
// that can take one, as a scan from the head after every change finds it.
// Kept: the passes' state (PassState: the index of edges, the nodes gone,
// the junctions waiting on what they looked at), from one pass to the next
// while the list changes only through the passes; GetPassState compares
// the list with the shapes the passes left and makes the state anew when
// they differ, so a change by other hands needs no telling. The junction
// preparation keeps nothing past its call.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/EdgeWatch.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Room.h"
#include "app/calc/reduction/Rules.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

using namespace reduction;

void CPercentZList::DoSeriesPhase() {
    DoSeries(false);
}
void CPercentZList::DoSeriesLoop() {
    DoSeries(true);
}

void CPercentZList::DoPrepareZeroCond() {
    // Each merge goes to the first junction of the list that can take one,
    // as a scan from the head after every merge finds it; a junction that
    // cannot is asked again only when the nodes along the columns its
    // searches looked at change (as in the series pass). The side
    // neighbours come from the index of edges; a junction that widens
    // leaves it and comes back at its place, under its new columns. The
    // nodes that go leave the list at the end, in one sweep.
    const size_t n = m_nodes.size();
    EdgeIndex index(m_nodes);
    Borrowed<uint8_t> gone(n, 0);
    AskQueue asked(n);
    EdgeWatch watch(index.EdgeCount(), n, asked);
    for (size_t i = 0; i < n; ++i) {
        if (IsJunction(m_nodes[i]))
            watch.Ask(i);
    }
    index.OnChange(&watch);
    auto drop = [&](CPercentZ* node) { gone[index.Erase(node)] = 1; };
    auto widen = [&](CPercentZ* node, int32_t left, int32_t right) {
        const size_t seq = index.Erase(node);
        node->m_rect.left = left;
        node->m_rect.right = right;
        index.Insert(node, seq);
        // Looked at again, as the scan from the head would.
        watch.Ask(seq);
    };
    LookLog looked;
    size_t seq = 0;
    while (asked.Take(&seq)) {
        CPercentZ* j = m_nodes[seq];
        if (gone[seq] || !IsJunction(j))
            continue;
        looked.clear();
        index.Record(&looked);
        bool merged = false;
        CPercentZ* left = index.First(j, kLeft);
        if (left && !IsFault(left) && left->GetZ() == 0.0) {
            index.Record(nullptr);
            widen(j, left->m_rect.left, j->m_rect.right);
            drop(left);
            merged = true;
        } else if (CPercentZ* right = index.First(j, kRight); right && right->GetZ() == 0.0) {
            index.Record(nullptr);
            if (!IsFault(right)) {
                widen(j, j->m_rect.left, right->m_rect.right);
                drop(right);
                merged = true;
            } else if (IsJunction(right)) {
                // The fault node is never absorbed: a junction at the
                // fault takes this one in instead.
                widen(right, j->m_rect.left, right->m_rect.right);
                drop(j);
                merged = true;
            }
        }
        index.Record(nullptr);
        if (!merged)
            WaitOnLooked(watch, looked, seq);
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!gone[i])
            m_nodes[kept++] = m_nodes[i];
    }
    m_nodes.resize(kept);
}

namespace {

// Whether a neighbour in the direction ends a way with an in-feed: a
// supply or generator above (a transformer or generator for the loop), a
// motor effect below (a transformer for the loop).
inline bool EndsWay(const CPercentZ* n, int32_t d, bool loop) {
    if (loop)
        return d == kUp ? (IsTransformer(n) || n->m_nKind == kGenerator) : IsTransformer(n);
    return d == kUp ? (n->m_nKind == kSource || n->m_nKind == kGenerator)
                    : n->m_nKind == kMotorEffect;
}

// The ways of one side of junction J: every neighbour on that side, in the
// list's order, and beyond each the first node that decides; 2 for a way
// straight to an in-feed or to the fault, 1 for a way to another junction,
// 0 for a dead end, summed until the sum reaches 2 (the callers ask only
// for 0, 1 or more). The first neighbour comes back in first. Taking J's
// neighbours from a copy one by one gives the same nodes in the same
// order, and no walk away from J meets J or its other neighbours (they lie
// on J's own edge): the list itself serves, without copies.
inline int CountWays(const EdgeIndex& index, CPercentZ* j, int32_t d, bool loop,
                     CPercentZ** first) {
    int total = 0;
    CPercentZ* head = nullptr;
    index.ForEach(j, d, [&](CPercentZ* n) {
        if (!head)
            head = n;
        // A junction is never an in-feed: it is tested first, as most
        // of the nodes met are junctions.
        if (IsJunction(n)) {
            total += 1;
        } else if (EndsWay(n, d, loop) || IsFault(n)) {
            total += 2;
        } else {
            for (CPercentZ* m = index.First(n, d); m; m = index.First(m, d)) {
                if (IsJunction(m)) {
                    total += 1;
                    break;
                }
                if (EndsWay(m, d, loop) || IsFault(m)) {
                    total += 2;
                    break;
                }
            }
        }
        // Two ways or more on a side decide alike (the junction stays):
        // the ways beyond are not walked, and not waited on.
        return total < 2;
    });
    *first = head;
    return total;
}

// A junction that only passes current through (one way up, one way down)
// becomes one branch from its upper neighbour to its lower one; the two
// neighbours leave (gone, by their place in the list). The places changed
// or gone are added to changed.
void MergePassThrough(EdgeIndex& index, CPercentZ* j, CPercentZ* up, CPercentZ* down, bool loop,
                      std::vector<uint8_t>& gone, std::vector<uint32_t>& changed) {
    // The neighbours leave the index before the branch comes in on their
    // outer edges: the branch then takes the room one of them left there,
    // and an edge's entries never outgrow their room through merges.
    const size_t seq = index.Erase(j);
    const size_t upAt = index.Erase(up);
    const size_t downAt = index.Erase(down);
    j->m_nKind = kBranch;
    j->m_rect = fw::CRect(up->m_rect.left, up->m_rect.top, down->m_rect.right, down->m_rect.bottom);
    index.Insert(j, seq);
    changed.push_back(static_cast<uint32_t>(seq));
    if (loop) {
        AddLoop(*j, *up);
        AddLoop(*j, *down);
    }
    // The loop's nodes carry their phase values too, for the zero tests of
    // the start node's links.
    j->DoAddSeries(*up);
    j->DoAddSeries(*down);
    for (const size_t at : {upAt, downAt}) {
        gone[at] = 1;
        changed.push_back(static_cast<uint32_t>(at));
    }
}

// A junction that leads nowhere on one side goes with its first neighbour
// on each side (their places added to changed).
void RemoveDeadJunction(EdgeIndex& index, CPercentZ* j, CPercentZ* up, CPercentZ* down,
                        std::vector<uint8_t>& gone, std::vector<uint32_t>& changed) {
    for (CPercentZ* n : {j, up, down}) {
        if (n) {
            const size_t at = index.Erase(n);
            gone[at] = 1;
            changed.push_back(static_cast<uint32_t>(at));
        }
    }
}

} // namespace

CPercentZList::PassState& CPercentZList::GetPassState(int series) {
    if (!m_pPass || !m_pPass->Holds(m_nodes) ||
        (series >= 0 && m_pPass->series >= 0 && m_pPass->series != series))
        m_pPass = std::make_shared<PassState>(m_nodes);
    if (series >= 0)
        m_pPass->series = series;
    return *m_pPass;
}

void CPercentZList::DoSeries(bool loop) {
    // Each change goes to the first junction of the list that can take one,
    // as a scan from the head after every change finds it. A junction that
    // cannot depends only on the nodes along the edges its searches looked
    // along: it is asked again only when one of those edges changes (here
    // or in a parallel pass since). The nodes that go leave the list at the
    // end, in one sweep.
    PassState& st = GetPassState(loop ? 1 : 0);
    EdgeIndex& index = st.index;
    const size_t changes = st.changed.size();
    LookLog looked;
    // Only the searches record: the changes between them add nothing. The
    // record ends with the pass, however it ends (the index outlives it).
    struct Recording {
        explicit Recording(EdgeIndex& index, LookLog* looked) : m_index(index) {
            m_index.Record(looked);
        }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        ~Recording() { m_index.Record(nullptr); }
        EdgeIndex& m_index;
    };
    std::optional<Recording> recording(std::in_place, index, &looked);
    size_t seq = 0;
    while (st.asked.Take(&seq)) {
        CPercentZ* j = st.orig[seq];
        if (st.gone[seq] || !IsJunction(j) || IsFault(j))
            continue;
        looked.clear();
        CPercentZ* up = nullptr;
        CPercentZ* down = nullptr;
        // Any one of the three tests that keeps the junction decides, and
        // it then waits only on what that test looked at: most junctions
        // feed two ways or more below, so that side is counted first, and
        // the side neighbours (seldom there) are looked for last.
        const int lower = CountWays(index, j, kDown, loop, &down);
        int upper = 2;
        bool stays = lower >= 2;
        if (!stays) {
            looked.clear();
            upper = CountWays(index, j, kUp, loop, &up);
            stays = upper >= 2;
        }
        if (!stays) {
            looked.clear();
            stays = index.HasSideNeighbour(j);
        }
        if (stays) {
            WaitOnLooked(st.watch, looked, seq);
            continue;
        }
        if (upper == 1 && lower == 1) {
            MergePassThrough(index, j, up, down, loop, st.gone, st.changed);
            st.Keep(seq);
        } else {
            RemoveDeadJunction(index, j, up, down, st.gone, st.changed);
        }
    }
    recording.reset();
    // Without a change the list is as the state was made or last left it.
    if (st.changed.size() != changes)
        st.Live(m_nodes);
}
