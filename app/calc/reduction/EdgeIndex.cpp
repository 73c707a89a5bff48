// The index's building, its changes and its tables: what the searches
// call seldom, out of line.

#include "app/calc/reduction/EdgeIndex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace reduction {

// Key(bottom, e) is 2e plus 1 for a bottom, so a top at 10 has key 20 and a bottom at 10 has key
// 21; keys rise with their edges.
EdgeIndex::EdgeIndex(const std::vector<CPercentZ*>& nodes) {
    const size_t n = nodes.size();
    // A key grows with its edge: the least and greatest keys are those
    // of the least and greatest tops and bottoms.
    int32_t topLo = std::numeric_limits<int32_t>::max();
    int32_t topHi = std::numeric_limits<int32_t>::min();
    int32_t bottomLo = topLo;
    int32_t bottomHi = topHi;
    for (const CPercentZ* node : nodes) {
        const fw::CRect& r = node->m_rect;
        topLo = std::min(topLo, r.top);
        topHi = std::max(topHi, r.top);
        bottomLo = std::min(bottomLo, r.bottom);
        bottomHi = std::max(bottomHi, r.bottom);
    }
    // Combining the least top with the least bottom gives the least key of any edge, and likewise
    // for the greatest; with no nodes the bounds stay inverted, which the n > 0 test below guards.
    const int64_t lo = std::min(Key(false, topLo), Key(true, bottomLo));
    const int64_t hi = std::max(Key(false, topHi), Key(true, bottomHi));
    // Places by key are used only when the key spread is narrow. For example, with 100 nodes the
    // limit is 4096 + 25600 = 29696, so keys 0..2000 get 2001 places.
    if (n > 0 && static_cast<uint64_t>(hi - lo) < kDenseRoom + kDensePerNode * n) {
        m_base = lo;
        m_span = static_cast<uint64_t>(hi - lo) + 1;
        m_dense = m_places.Take(m_span);
        BuildDense(nodes);
        return;
    }
    // In hash mode m_span stays 0, so each SlotOrAdd below goes through AddSlot. The table built
    // for 2n edges holds at least 4n buckets, so it never grows during this build.
    MakeTable(2 * n);
    m_edges.reserve(2 * n);
    // Each node's edges are found once: its entries go there after.
    Room<int32_t> slots;
    slots.Grow(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const CPercentZ* node = nodes[i];
        const int32_t top = SlotOrAdd(Key(false, node->m_rect.top));
        // During this pass, capacity only counts the node's entries on each edge; the pass below
        // turns it into room.
        ++m_edges[static_cast<size_t>(top)].capacity;
        const int32_t bottom = SlotOrAdd(Key(true, node->m_rect.bottom));
        ++m_edges[static_cast<size_t>(bottom)].capacity;
        slots[2 * i] = top;
        slots[2 * i + 1] = bottom;
    }
    // A running sum lays the edges out in their numbered order, each with kRoom spare. For
    // example, counts 3 and 1 give offsets 0 and 4 and capacities 4 and 2, for 6 entries in all.
    uint32_t offset = 0;
    for (Edge& e : m_edges) {
        e.capacity += kRoom;
        e.offset = offset;
        offset += e.capacity;
    }
    m_entries.Grow(offset);
    Entry* const entries = m_entries.data();
    for (size_t i = 0; i < n; ++i) {
        CPercentZ* node = nodes[i];
        // The sequence number is the list index. Nodes are placed in index order, so each edge's
        // entries come out sorted by seq, which Put's binary search relies on.
        const Entry entry = MakeEntry(i, node, SpanOf(node->m_rect));
        Edge& top = m_edges[static_cast<size_t>(slots[2 * i])];
        // count starts at 0 in Edge{} and ends one below capacity, leaving the spare slot that Put
        // fills before moving an edge apart.
        entries[top.offset + top.count++] = entry;
        Edge& bottom = m_edges[static_cast<size_t>(slots[2 * i + 1])];
        entries[bottom.offset + bottom.count++] = entry;
    }
}

bool EdgeIndex::HasSideNeighbour(const CPercentZ* node) const {
    if (!node->HasSideTerminal())
        return false;
    // For left and right, SearchSlot resolves to the node's own top edge, so both sides share this
    // one edge.
    const int32_t slot = SearchSlot(node, kLeft);
    if (slot < 0)
        return false;
    const Span left = SearchSpanOf(node->m_rect, kLeft);
    const Span right = SearchSpanOf(node->m_rect, kRight);
    const Cols leftCols = ColsOf(left);
    const Cols rightCols = ColsOf(right);
    // The union of both column ranges lets a single FirstMeeting pass prefilter for either side;
    // each side's own range is then checked inside the lambda.
    const Cols both{std::min(leftCols.lo, rightCols.lo), std::max(leftCols.hi, rightCols.hi)};
    const Entry* begin = nullptr;
    const Entry* end = nullptr;
    Range(slot, &begin, &end);
    bool toRight = false;
    // Only a left neighbour stops the scan. A right neighbour is just noted, so the left side
    // keeps its first-in-order answer.
    const auto toLeft = [&](const Entry* x) {
        if (x->node == node)
            return false;
        if (Meet(x->cols, leftCols) && Touches(node, x->node, kLeft))
            return true;
        if (Meet(x->cols, rightCols) && Touches(node, x->node, kRight))
            toRight = true;
        return false;
    };
    const bool found = FirstMeeting(begin, end, both, toLeft) != nullptr;
    // Without a neighbour to the left both sides were looked at: one
    // look over the columns from the one to the other stands for both
    // (those between are the node's own, where only a change of the
    // node itself, or of one lying over it, asks it again for nothing).
    if (m_looked)
        m_looked->push_back({slot, found ? left : Span{left.lo, right.hi}});
    return found || toRight;
}

bool EdgeIndex::PlaceOf(const CPercentZ* node, size_t* seq) const {
    // Only the top edge is searched, so a node whose top does not match its entry is reported
    // missing.
    const int32_t slot = Slot(false, node->m_rect.top);
    if (slot < 0)
        return false;
    const Entry* begin = nullptr;
    const Entry* end = nullptr;
    Range(slot, &begin, &end);
    for (const Entry* e = begin; e != end; ++e) {
        if (e->node == node) {
            *seq = e->seq;
            return true;
        }
    }
    return false;
}

size_t EdgeIndex::Erase(const CPercentZ* node) {
    ++m_erased;
    size_t seq = 0;
    // Either slot may be -1; Take and Changed both ignore a negative slot. The seq stays 0 when
    // the node is on neither edge.
    const int32_t top = Slot(false, node->m_rect.top);
    const int32_t bottom = Slot(true, node->m_rect.bottom);
    Take(top, node, &seq);
    Take(bottom, node, &seq);
    const Span span = SpanOf(node->m_rect);
    Changed(top, span);
    Changed(bottom, span);
    return seq;
}

void EdgeIndex::Insert(CPercentZ* node, size_t seq) {
    const Span span = SpanOf(node->m_rect);
    // SlotOrNew gives the edge a number if no node stood on it before; Put then keeps seq order on
    // both edges.
    const int32_t top = SlotOrNew(false, node->m_rect.top);
    Put(top, MakeEntry(seq, node, span));
    const int32_t bottom = SlotOrNew(true, node->m_rect.bottom);
    Put(bottom, MakeEntry(seq, node, span));
    Changed(top, span);
    Changed(bottom, span);
}

void EdgeIndex::BuildDense(const std::vector<CPercentZ*>& nodes) {
    const size_t n = nodes.size();
    CPercentZ* const* const list = nodes.data();
    size_t* place = nullptr;
    // In the table returned here, a negative place means that key has not been seen yet. place
    // maps each new edge number back to its key offset, which AddSlot later uses to rebuild keys.
    int32_t* const dense = m_places.Open(2 * n, &place);
    const int64_t base = m_base;
    // Each node's two edges, each edge's count, and each node's columns,
    // in one room borrowed (each borrowing is a few dozen instructions).
    Room<int32_t> work;
    work.Grow(6 * n);
    int32_t* const slot = work.data();
    int32_t* const count = slot + 2 * n;
    int32_t* const col = count + 2 * n; // by node: the least, then past the greatest
    int32_t edges = 0;
    // Edges are numbered in the order their keys are first met in the list, and each edge's count
    // grows with every node standing on it.
    const auto find = [&](int64_t key) {
        const auto at = static_cast<size_t>(key - base);
        int32_t s = dense[at];
        if (s < 0) {
            s = edges++;
            dense[at] = s;
            place[s] = at;
            count[s] = 1;
        } else {
            ++count[s];
        }
        return s;
    };
    for (size_t i = 0; i < n; ++i) {
        const fw::CRect& r = list[i]->m_rect;
        slot[2 * i] = find(Key(false, r.top));
        slot[2 * i + 1] = find(Key(true, r.bottom));
        const Cols c = ColsOf(SpanOf(r));
        col[2 * i] = c.lo;
        col[2 * i + 1] = c.hi;
    }
    // Only now is the true edge count known; it is at most 2n.
    m_places.Opened(static_cast<size_t>(edges));
    Edge* const edge = m_edges.Open(static_cast<size_t>(edges));
    // Each edge is written whole, with the entries it will hold; its
    // count becomes where its next entry goes.
    uint32_t offset = 0;
    for (size_t s = 0; s < static_cast<size_t>(edges); ++s) {
        const auto held = static_cast<uint32_t>(count[s]);
        edge[s] = Edge{offset, held, held + kRoom, -1};
        // From here on, count[s] is reused as edge s's write cursor. For example, counts 2 and 3
        // give offsets 0 and 3 and a total of 7 entries.
        count[s] = static_cast<int32_t>(offset);
        offset += held + kRoom;
    }
    m_entries.Grow(offset);
    Entry* const entries = m_entries.data();
    for (size_t i = 0; i < n; ++i) {
        const Entry entry(Cols{col[2 * i], col[2 * i + 1]}, static_cast<uint32_t>(i), list[i]);
        entries[count[slot[2 * i]]++] = entry;
        entries[count[slot[2 * i + 1]]++] = entry;
    }
}

void EdgeIndex::Take(int32_t slot, const CPercentZ* node, size_t* seq) {
    if (slot < 0)
        return;
    Edge& e = m_edges[static_cast<size_t>(slot)];
    // An edge moved apart keeps its entries only in its m_apart vector; its space in the shared
    // array is no longer read.
    if (e.apart >= 0) {
        std::vector<Entry>& v = m_apart[static_cast<size_t>(e.apart)];
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->node == node) {
                *seq = it->seq;
                v.erase(it);
                return;
            }
        }
        return;
    }
    Entry* begin = m_entries.data() + e.offset;
    Entry* end = begin + e.count;
    for (Entry* it = begin; it != end; ++it) {
        if (it->node == node) {
            *seq = it->seq;
            // Closing the gap keeps the remaining entries in seq order and contiguous from offset.
            std::copy(it + 1, end, it);
            --e.count;
            return;
        }
    }
}

void EdgeIndex::Put(int32_t slot, const Entry& entry) {
    Edge& e = m_edges[static_cast<size_t>(slot)];
    auto before = [](size_t seq, const Entry& x) { return seq < x.seq; };
    // When the edge's inline room is full, its entries are copied once into their own vector.
    // After that, every later Put and Take on this edge works on that vector.
    if (e.apart < 0 && e.count == e.capacity) {
        e.apart = static_cast<int32_t>(m_apart.size());
        m_apart.emplace_back(m_entries.begin() + e.offset, m_entries.begin() + e.offset + e.count);
    }
    if (e.apart >= 0) {
        std::vector<Entry>& v = m_apart[static_cast<size_t>(e.apart)];
        // upper_bound places an entry with an equal seq after the entries that already have it.
        v.insert(std::upper_bound(v.begin(), v.end(), entry.seq, before), entry);
        return;
    }
    Entry* begin = m_entries.data() + e.offset;
    Entry* end = begin + e.count;
    Entry* at = std::upper_bound(begin, end, entry.seq, before);
    // There is space to shift because the test above guarantees count < capacity here.
    std::copy_backward(at, end, end + 1);
    *at = entry;
    ++e.count;
}

int32_t EdgeIndex::FindHashed(int64_t key) const {
    // This is linear probing. A free bucket (slot -1) ends a miss, and because the table is at
    // most half full, a free bucket is always reached.
    for (size_t h = Hash(key);; h = (h + 1) & m_mask) {
        const Bucket& b = m_table[h];
        if (b.slot < 0 || b.key == key)
            return b.slot;
    }
}

int32_t EdgeIndex::AddSlot(int64_t key) {
    // Being here in dense mode means the key lies outside the dense range. Every existing edge is
    // re-entered under the key base + place, and dense mode is then dropped for good.
    if (m_span != 0) {
        // A key beyond the range: the edges move to a table by hash.
        MakeTable(m_edges.size() + 1);
        for (size_t slot = 0; slot < m_edges.size(); ++slot)
            Enter(m_base + static_cast<int64_t>(m_places.PlaceOf(slot)),
                  static_cast<int32_t>(slot));
        m_places.Release();
        m_span = 0;
        m_dense = nullptr;
    }
    size_t h = Hash(key);
    for (;; h = (h + 1) & m_mask) {
        if (m_table[h].slot < 0)
            break;
        if (m_table[h].key == key)
            return m_table[h].slot;
    }
    const auto slot = static_cast<int32_t>(m_edges.size());
    m_table[h] = {key, slot};
    m_edges.push_back(Edge{});
    // Kept at most half full, so that a search ends soon.
    if (2 * m_edges.size() > m_table.size())
        Grow();
    return slot;
}

void EdgeIndex::MakeTable(size_t edges) {
    m_shift = 60;
    // This picks the smallest power of two that is at least twice the edge count, and never below
    // 16; for 20 edges that is 64 buckets with shift 58. Hash takes its top 64 - shift bits, so
    // the shift and the table size must change together.
    while ((size_t{1} << (64 - m_shift)) < 2 * edges)
        --m_shift;
    m_table.assign(size_t{1} << (64 - m_shift), Bucket{});
    m_mask = m_table.size() - 1;
}

void EdgeIndex::Enter(int64_t key, int32_t slot) {
    size_t h = Hash(key);
    // The caller guarantees the key is absent, so the first free bucket is the right one.
    while (m_table[h].slot >= 0)
        h = (h + 1) & m_mask;
    m_table[h] = {key, slot};
}

void EdgeIndex::Grow() {
    Borrowed<Bucket> old(2 * m_table.size(), Bucket{});
    // After the swap, m_table holds the doubled table and old holds the previous buckets. Dropping
    // the shift by one gives Hash the extra bit the doubled table needs.
    old.swap(m_table);
    --m_shift;
    m_mask = m_table.size() - 1;
    for (const Bucket& b : old) {
        if (b.slot >= 0)
            Enter(b.key, b.slot);
    }
}

int32_t EdgeIndex::SlotOrNew(bool bottom, int32_t edge) {
    const size_t before = m_edges.size();
    const int32_t slot = SlotOrAdd(Key(bottom, edge));
    if (m_edges.size() != before) {
        // The new edge has no room in the shared array, so its entries live in their own vector
        // from the start.
        m_edges.back().apart = static_cast<int32_t>(m_apart.size());
        m_apart.emplace_back();
    }
    return slot;
}

} // namespace reduction
