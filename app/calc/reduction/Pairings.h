#pragma once

// The parallel pass's pairs: nodes between the same two neighbours. Kept
// from one pass to the next with the passes' state whose index and places
// they use (see CPercentZList_Parallel.cpp).

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Room.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace reduction {

// The nodes between the same neighbours, above and below (or the same one
// of them where the other side has none), found by grouping the nodes by
// their neighbours, not by comparing every pair. A merge only changes the
// impedance of the node kept and takes its partner out, so the index of
// edges and the neighbours found stay as they were except for the nodes
// whose first neighbour was the partner: only those are looked up again,
// and only they move between the groups. The groups are kept across the
// merges of a pass and from one pass to the next (brought up to date with
// what the series passes changed), each with its nodes in the list's order, and the
// groups of two or more by their first node: the next pair to merge is
// read off the front instead of sorting the whole list again.
class Pairings {
public:
    // The nodes by their places in the passes' state, through its index.
    Pairings(const std::vector<CPercentZ*>& nodes, EdgeIndex& index, std::vector<uint8_t>& gone)
        : m_nodes(nodes), m_index(index), m_gone(gone),
          m_at(nodes.size(), Place{kNone, kNone, 0, -1, -1, -1, -1, -1, -1, -1}) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!m_gone[i])
                Look(i);
        }
    }

    // The first two nodes in the list's order that have the same
    // neighbours: the earliest node that has such a partner, and its
    // earliest partner.
    bool First(CPercentZ** first, CPercentZ** second) {
        while (!m_fronts.empty()) {
            const size_t at = m_fronts.front();
            const int32_t g = m_at[at].groupOf;
            if (g >= 0 && m_groups[static_cast<size_t>(g)].count >= 2 &&
                m_groups[static_cast<size_t>(g)].head == static_cast<int32_t>(at)) {
                *first = m_nodes[at];
                *second = m_nodes[static_cast<size_t>(m_at[at].next)];
                return true;
            }
            // Stale: the group has changed since this front was noted.
            std::pop_heap(m_fronts.begin(), m_fronts.end(), std::greater<size_t>());
            m_fronts.pop_back();
        }
        return false;
    }

    // The node has left the list: the nodes that found it look again (each
    // node is told of those that found it, and asks whether it still is
    // their neighbour).
    void Gone(CPercentZ* node) {
        const size_t seq = m_index.Erase(node);
        Leave(seq);
        m_gone[seq] = 1;
        LookAgainFinders(seq);
    }

    // The node at the place went by other hands (a series pass), out of
    // the index already: as Gone.
    void Went(size_t seq) {
        Leave(seq);
        LookAgainFinders(seq);
    }
    // The rectangle or kind of the node at the place changed by other hands
    // (a series pass), the index already changed with it: the node looks
    // again, as do the nodes that found it and the nodes beside its new
    // rectangle (above and below), which may find it now.
    void Changed(size_t seq) {
        Leave(seq);
        LookAgainFinders(seq);
        Look(seq);
        // Only a node whose columns meet the node's can find it.
        const fw::CRect& r = m_nodes[seq]->m_rect;
        const Span span = SpanOf(r);
        const auto lookAgain = [&](size_t i) {
            if (!m_gone[i])
                Look(i);
        };
        m_index.ForEachOnEdge(true, int64_t{r.top} - 1, span, lookAgain);
        m_index.ForEachOnEdge(false, int64_t{r.bottom} + 1, span, lookAgain);
    }

private:
    void LookAgainFinders(size_t seq) {
        int32_t link = m_at[seq].foundBy;
        m_at[seq].foundBy = -1;
        while (link >= 0) {
            const Finder f = m_finders[static_cast<size_t>(link)];
            link = f.next;
            if (!m_gone[f.node] && (m_at[f.node].upAt == seq || m_at[f.node].downAt == seq))
                Look(f.node);
        }
    }

    // The nodes of one pair of neighbours: a list in the list's order
    // threaded through the nodes' places.
    struct Group {
        uint32_t down; // the lower neighbour's place (none without one)
        int32_t head;
        int32_t tail;
        int32_t count;
        int32_t sibling; // the group made before it under the same key
    };

    // A junction or the fault is never looked up: the kind is read here,
    // where asked, and only the other nodes pay for the call.
    void Look(size_t i) {
        const CPercentZ* x = m_nodes[i];
        if (!IsJunction(x) && !IsFault(x))
            LookUp(i);
    }
    // A node alone under its upper neighbour pairs with no other whatever
    // lies below it: it waits, its lower neighbour not looked up and in no
    // group, until another node comes under the same one (then both look).
    void LookUp(size_t i) {
        CPercentZ* x = m_nodes[i];
        Leave(i);
        size_t seq = 0;
        CPercentZ* const up = Near<kUp>(x, &seq);
        m_at[i].downAt = kNone;
        if (up) {
            FoundBy(seq, i);
            m_at[i].upAt = static_cast<uint32_t>(seq);
            Place& share = m_at[seq];
            if (++share.count == 1) {
                share.parked = static_cast<int32_t>(i);
                return;
            }
            if (share.parked >= 0) {
                const auto parked = static_cast<size_t>(share.parked);
                share.parked = -1;
                LookDown(parked);
                Join(parked);
            }
        }
        if (LookDown(i) || up)
            Join(i);
    }
    // The first neighbour, searched for anew: a pass's own searches are
    // seldom asked again, and keeping each one cost more than it saved.
    template <int32_t D> CPercentZ* Near(const CPercentZ* x, size_t* seq) const {
        if (!HasTerminal(x, D))
            return nullptr;
        return m_index.FirstUnless(x, D, seq, [](size_t) { return false; });
    }
    // The lower neighbour, also kept.
    CPercentZ* LookDown(size_t i) {
        size_t seq = 0;
        CPercentZ* const down = Near<kDown>(m_nodes[i], &seq);
        if (down) {
            FoundBy(seq, i);
            m_at[i].downAt = static_cast<uint32_t>(seq);
        }
        return down;
    }
    void FoundBy(size_t seq, size_t finder) {
        m_finders.push_back({m_at[seq].foundBy, static_cast<uint32_t>(finder)});
        m_at[seq].foundBy = static_cast<int32_t>(m_finders.size() - 1);
    }

    // The group of the node's pair of neighbours, made (empty) when there
    // is none yet. Each place holds one node, so the groups are found by
    // the place of the upper neighbour (of the lower one where there is
    // none above: one group), and among those of that place by the lower
    // one: a node seldom has more than a few below it.
    size_t GroupOf(size_t i) {
        const uint32_t down = m_at[i].downAt;
        const uint32_t up = m_at[i].upAt;
        int32_t& first = up != kNone ? m_at[up].groupsBelow : m_at[down].groupsAbove;
        for (int32_t k = first; k >= 0;) {
            const Group& g = m_groups[static_cast<size_t>(k)];
            if (g.down == down)
                return static_cast<size_t>(k);
            k = g.sibling;
        }
        const size_t made = m_groups.size();
        m_groups.push_back({down, -1, -1, 0, first});
        first = static_cast<int32_t>(made);
        return made;
    }
    // A group of two or more has a new first node.
    void Front(const Group& g) {
        if (g.count >= 2) {
            m_fronts.push_back(static_cast<size_t>(g.head));
            std::push_heap(m_fronts.begin(), m_fronts.end(), std::greater<size_t>());
        }
    }
    void Join(size_t i) {
        const size_t gi = GroupOf(i);
        Group& g = m_groups[gi];
        const auto at = static_cast<int32_t>(i);
        m_at[i].groupOf = static_cast<int32_t>(gi);
        ++g.count;
        // Most nodes join in the list's order, at the end.
        int32_t before = -1; // the node it goes after
        if (g.tail >= 0 && g.tail < at) {
            before = g.tail;
        } else {
            for (int32_t k = g.head; k >= 0 && k < at; k = m_at[static_cast<size_t>(k)].next)
                before = k;
        }
        const int32_t after = before >= 0 ? m_at[static_cast<size_t>(before)].next : g.head;
        m_at[i].prev = before;
        m_at[i].next = after;
        if (before >= 0)
            m_at[static_cast<size_t>(before)].next = at;
        else
            g.head = at;
        if (after >= 0)
            m_at[static_cast<size_t>(after)].prev = at;
        else
            g.tail = at;
        if (g.count == 2 || g.head == at)
            Front(g);
    }
    void Leave(size_t i) {
        if (const uint32_t up = m_at[i].upAt; up != kNone) {
            m_at[i].upAt = kNone;
            Place& share = m_at[up];
            --share.count;
            if (share.parked == static_cast<int32_t>(i))
                share.parked = -1;
        }
        const int32_t gi = m_at[i].groupOf;
        if (gi < 0)
            return;
        Group& g = m_groups[static_cast<size_t>(gi)];
        m_at[i].groupOf = -1;
        --g.count;
        const int32_t before = m_at[i].prev;
        const int32_t after = m_at[i].next;
        if (before >= 0)
            m_at[static_cast<size_t>(before)].next = after;
        else
            g.head = after;
        if (after >= 0)
            m_at[static_cast<size_t>(after)].prev = before;
        else
            g.tail = before;
        if (before < 0)
            Front(g);
    }

    const std::vector<CPercentZ*>& m_nodes; // by place
    EdgeIndex& m_index;
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    std::vector<uint8_t>& m_gone;
    // What is known of the node at a place, in one record: a look reads
    // and writes most of it together, and one room is taken for all.
    struct Place {
        // The places of the node's neighbours, where found (none when there
        // is none or it was not looked for, and above when the node left).
        uint32_t upAt;
        uint32_t downAt;
        // How many nodes have the node as their upper neighbour, and the
        // one waiting when it is alone (-1 for none).
        int32_t count;
        int32_t parked;
        // The first of the nodes that found the node as a neighbour, a
        // list threaded through the finders.
        int32_t foundBy;
        // The node's group (-1 for none), and its neighbours in it.
        int32_t groupOf;
        int32_t prev;
        int32_t next;
        // The last group made of nodes under the node, and of nodes over it
        // with none above them.
        int32_t groupsBelow;
        int32_t groupsAbove;
    };
    Borrowed<Place> m_at;
    struct Finder {
        int32_t next;
        uint32_t node;
    };
    Borrowed<Finder> m_finders;
    Borrowed<Group> m_groups;
    // The first nodes of groups of two or more, earliest on top; an entry
    // whose group has changed since is dropped when it comes up.
    Borrowed<size_t> m_fronts;
};

} // namespace reduction

// The parallel pass's groups of nodes by their neighbours, kept from one
// pass to the next while the passes' state is the same: the series pass in
// between changes the list only through the state's index, and notes the
// places it took out or changed (a junction it merges always changes its
// kind). Only they, the nodes that found them and those beside a changed
// node look again, in the list's order.
struct CPercentZList::ParallelState {
    explicit ParallelState(std::shared_ptr<PassState> state)
        : pass(std::move(state)), pairings(pass->orig, pass->index, pass->gone) {}
    // The places as the pass leaves them: none changed since.
    void Note() { pass->changed.clear(); }
    // The groups brought up to what changed since.
    void CatchUp() {
        std::vector<uint32_t>& changed = pass->changed;
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        for (const uint32_t at : changed) {
            if (pass->gone[at] != 0)
                pairings.Went(at);
            else
                pairings.Changed(at);
        }
        changed.clear();
    }

    const std::shared_ptr<PassState> pass;
    reduction::Pairings pairings;
};
