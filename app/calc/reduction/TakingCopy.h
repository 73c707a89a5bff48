#pragma once

// What the walks' working copies keep (see CPercentZList_Take.cpp): the
// trace of a directional reduction's searches and walks, the take index
// of a copy, and the scope of one reduction to the fault that keeps the
// traces. Valid only while the list stands still, which it does for the
// whole of a reduction to the fault.

#include "app/calc/CPercentZList.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Room.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// The searches of a three-phase reduction in one direction from the start
// node, in the order asked, each answer as found: the walk's path depends
// on the nodes it finds (their kinds and places), never on its terms or
// flag, so the same reduction again within one reduction to the fault
// reads its answers back instead of searching (the list stands still).
// The walks beyond the junctions it meets are kept by their terms only.
struct CPercentZList::WalkTrace {
    const CPercentZ* from = nullptr;
    int32_t direction = 0;
    bool recorded = false; // complete
    bool replay = false;
    size_t next = 0;
    std::vector<CPercentZ*> found;
    CPercentZ* Read() { return next < found.size() ? found[next++] : nullptr; }
    // The terms of each walk beyond a junction the reduction met, in the
    // order met: the same walk comes to the same terms, with any flag when
    // none of the walks' terms asked for it. Its searches are not kept: a
    // reduction with another flag after one that asked walks anew.
    struct Walked {
        CPercentZ x;
        CPercentZ y;
        CPercentZ t;
    };
    std::vector<Walked> walks;
    size_t nextWalk = 0;
    int32_t flag = 0;   // the recorded reduction's
    bool asked = false; // whether any of its walks asked for the flag
    // Whether a reduction with the flag reads it back.
    bool ServesFlag(int32_t f) const { return f == flag || !asked; }
};

// The entries of a taking copy: the index of the nodes' edges as the copy
// was made, and which of them have been taken since.
struct CPercentZList::TakeIndex {
    // An index of its own.
    explicit TakeIndex(const std::vector<CPercentZ*>& nodes)
        : own(std::in_place, nodes), index(*own), taken(nodes.size(), 0) {}
    // The passes' index of the list as they left it (their places), which
    // the copy only reads; kept alive while the copy lives.
    explicit TakeIndex(std::shared_ptr<PassState> pass)
        : passes(std::move(pass)), index(passes->index), taken(passes->orig.size(), 0) {}
    std::optional<reduction::EdgeIndex> own;
    std::shared_ptr<PassState> passes;
    const reduction::EdgeIndex& index;
    reduction::Borrowed<uint8_t> taken; // by place

    // The place of a node in the index, false when it has none.
    bool PlaceOf(const CPercentZ* node, size_t* seq) const { return index.PlaceOf(node, seq); }
};

// Asks once, for the reduction to the fault that it spans, whether the
// passes' index holds the list, and keeps the searches of its three-phase
// reductions by direction.
struct CPercentZList::HoldsScope {
    explicit HoldsScope(CPercentZList& list) : m_list(list) {
        m_list.m_nPassHolds = m_list.m_pPass && m_list.m_pPass->Holds(m_list.m_nodes) ? 1 : 0;
        m_list.m_pScope = this;
    }
    HoldsScope(const HoldsScope&) = delete;
    HoldsScope& operator=(const HoldsScope&) = delete;
    ~HoldsScope() {
        m_list.m_nPassHolds = -1;
        m_list.m_pScope = nullptr;
        // The room the searches grew to goes back for the next reduction.
        for (size_t i = 0; i < m_used; ++i) {
            m_room[i]->swap(m_traces[i].found);
            m_walkRoom[i]->swap(m_traces[i].walks);
        }
    }
    // The searches of the reduction from the node in the direction: read
    // back when an earlier one recorded them, else recorded (none when no
    // room is left).
    WalkTrace* TraceFor(const CPercentZ* from, int32_t d) {
        for (size_t i = 0; i < m_used; ++i) {
            WalkTrace& t = m_traces[i];
            if (t.from == from && t.direction == d) {
                if (!t.recorded)
                    return nullptr;
                t.replay = true;
                t.next = 0;
                t.nextWalk = 0;
                return &t;
            }
        }
        if (m_used == std::size(m_traces))
            return nullptr;
        m_room[m_used].emplace();
        m_walkRoom[m_used].emplace();
        WalkTrace& t = m_traces[m_used];
        t.found.swap(*m_room[m_used]);
        t.walks.swap(*m_walkRoom[m_used]);
        ++m_used;
        t.from = from;
        t.direction = d;
        return &t;
    }

private:
    CPercentZList& m_list;
    WalkTrace m_traces[4];
    // Room for the searches and walks, from the earlier reductions.
    std::optional<reduction::Borrowed<CPercentZ*>> m_room[4];
    std::optional<reduction::Borrowed<WalkTrace::Walked>> m_walkRoom[4];
    size_t m_used = 0;
};
