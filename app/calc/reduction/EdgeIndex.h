#pragma once

// The nodes of a list by the edges the neighbour rule compares, so that a
// search looks at one edge's nodes and not the whole list. It finds what
// the list's own search finds: the first node that touches, in the list's
// order.
// What it keeps: each edge's entries (node, place in the list, columns).
// Who must tell it: whoever changes a node's rectangle or takes a node out
// of the list calls Erase before and Insert after (at the same place);
// nothing else may change a rectangle, kind or the list while it is used.

#include "app/calc/reduction/EdgeWatch.h"
#include "app/calc/reduction/Room.h"
#include "app/calc/reduction/Rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace reduction {

// Calls f with the direction as a constant (0 for none), so that each
// search is made for its own direction: the neighbour rule's tests and
// the edge and columns looked along then take no switch for each node.
template <class F> inline auto ByDirection(int32_t d, F&& f) {
    switch (d) {
    case kUp:
        return f(std::integral_constant<int32_t, kUp>());
    case kDown:
        return f(std::integral_constant<int32_t, kDown>());
    case kLeft:
        return f(std::integral_constant<int32_t, kLeft>());
    case kRight:
        return f(std::integral_constant<int32_t, kRight>());
    default:
        return f(std::integral_constant<int32_t, 0>());
    }
}

// The nodes of the list by the edges the neighbour rule compares (top and
// bottom), each edge's nodes in the list's order, kept up to date as the
// series pass changes the list. A search then looks at the nodes of one
// edge, not at the whole list, and finds the node the list's own search
// would: the first that touches, in the list's order. The edges are
// numbered once (tops and bottoms apart), each with room for its nodes and
// one more in one array, so that a change moves the entries of its own
// edges only: a merge puts a node where one of the nodes it takes in stood,
// one at a time (more room was only more lines of the cache to write).
class EdgeIndex {
public:
    // Each edge gets its number as the list first stands on it; its
    // entries follow in the list's order. The edges are found by key in a
    // table with a place for every key when the keys span a range not much
    // wider than the list (the rows of a drawing lie close), else through a
    // table by hash.
    explicit EdgeIndex(const std::vector<CPercentZ*>& nodes);
    EdgeIndex(const EdgeIndex&) = delete;
    EdgeIndex& operator=(const EdgeIndex&) = delete;
    ~EdgeIndex() = default;

public:
    // Calls visit with every neighbour of the node in the direction, in
    // list order, while it answers true.
    template <class Visit> void ForEach(const CPercentZ* node, int32_t d, Visit&& visit) const {
        ByDirection(d, [&](auto dir) { ForEachIn<decltype(dir)::value>(node, visit); });
    }

    // The number of edges, for the watches of the series pass.
    size_t EdgeCount() const { return m_edges.size(); }
    // While set, every search adds the number of the edge it looked along
    // and the columns it looked at.
    void Record(LookLog* looked) { m_looked = looked; }
    // Told the number of every edge whose nodes change, and the columns of
    // the node that changed there.
    void OnChange(EdgeWatch* watch) { m_watch = watch; }
    // How many times a node was taken out (a node leaves the list only so).
    uint64_t Erased() const { return m_erased; }
    // The first neighbour.
    CPercentZ* First(const CPercentZ* node, int32_t d) const {
        size_t at = 0;
        int32_t slot = -1;
        return ByDirection(
            d, [&](auto dir) { return FirstIn<decltype(dir)::value>(node, &at, &slot); });
    }

public:
    // The first neighbour in list order whose place skip does not refuse,
    // and that place.
    template <class Skip>
    CPercentZ* FirstUnless(const CPercentZ* node, int32_t d, size_t* seq, Skip&& skip) const {
        return ByDirection(
            d, [&](auto dir) { return FirstUnlessIn<decltype(dir)::value>(node, seq, skip); });
    }

    // Whether the node has a neighbour on either side: what a search to
    // the left and then one to the right would find, in one look along the
    // node's own edge (where both look).
    bool HasSideNeighbour(const CPercentZ* node) const;

    // The node's place in the list's order, by its own top edge; false
    // when it is not in the index.
    bool PlaceOf(const CPercentZ* node, size_t* seq) const;

    // Before a node's rectangle changes or it leaves the list; its place in
    // the list's order comes back.
    size_t Erase(const CPercentZ* node);
    // After its rectangle changed, at its place in the list's order.
    void Insert(CPercentZ* node, size_t seq);

private:
    // The index over a table by place: the edges are counted and each
    // node's columns worked out in one pass, with what the pass reads and
    // writes held in locals (the members' vectors would be read again after
    // every store), and the entries placed in a second.
    void BuildDense(const std::vector<CPercentZ*>& nodes);

    template <int32_t D, class Visit> void ForEachIn(const CPercentZ* node, Visit& visit) const {
        if (!HasTerminal(node, D))
            return;
        const int32_t slot = SearchSlot(node, D);
        if (slot < 0)
            return;
        // An edge no node stands on never gets one: the merged rectangles
        // are made of edges that were there.
        const Span look = SearchSpanOf(node->m_rect, D);
        if (m_looked)
            m_looked->push_back({slot, look});
        const Cols cols = ColsOf(look);
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const auto stop = [&](const Entry* e) {
            return e->node != node && Touches(node, e->node, D) && !visit(e->node);
        };
        FirstMeeting(begin, end, cols, stop);
    }
    // The first neighbour and its place; the edge looked along, none (-1)
    // when the search did not look.
    template <int32_t D>
    CPercentZ* FirstIn(const CPercentZ* node, size_t* seq, int32_t* looked) const {
        if (!HasTerminal(node, D))
            return nullptr;
        const int32_t slot = SearchSlot(node, D);
        if (slot < 0)
            return nullptr;
        *looked = slot;
        const Span look = SearchSpanOf(node->m_rect, D);
        if (m_looked)
            m_looked->push_back({slot, look});
        const Cols cols = ColsOf(look);
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const auto touches = [&](const Entry* x) {
            return x->node != node && Touches(node, x->node, D);
        };
        const Entry* e = FirstMeeting(begin, end, cols, touches);
        if (!e)
            return nullptr;
        *seq = e->seq;
        return e->node;
    }
    template <int32_t D, class Skip>
    CPercentZ* FirstUnlessIn(const CPercentZ* node, size_t* seq, Skip& skip) const {
        const int32_t slot = SearchSlot(node, D);
        if (slot < 0)
            return nullptr;
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const Cols cols = ColsOf(SearchSpanOf(node->m_rect, D));
        const auto touches = [&](const Entry* x) {
            return !skip(x->seq) && x->node != node && Touches(node, x->node, D);
        };
        const Entry* e = FirstMeeting(begin, end, cols, touches);
        if (!e)
            return nullptr;
        *seq = e->seq;
        return e->node;
    }

    static constexpr uint32_t kRoom = 1;
    // A span's columns held to 32 bits (those beyond saturate), so that an
    // entry takes 24 bytes and a search reads fewer lines of an edge's
    // entries. Holding keeps order, so every pair of spans that meets
    // still meets; the neighbour rule itself then decides.
    struct Cols {
        int32_t lo;
        int32_t hi;
    };
    static int32_t Held(int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    static Cols ColsOf(const Span& s) { return {Held(s.lo), Held(s.hi)}; }
    static bool Meet(const Cols& a, const Cols& b) { return a.lo <= b.hi && b.lo <= a.hi; }
    struct Entry {
        // Made without values: an edge's room past its entries is never
        // read, and zeroing it was a good part of a build.
        Entry() {}
        Entry(const Cols& c, uint32_t s, CPercentZ* n) : cols(c), seq(s), node(n) {}
        Cols cols; // the node's columns, as it stood when entered
        uint32_t seq;
        CPercentZ* node;
    };
    // The first entry, in order, whose columns meet and that accept takes.
    template <class Accept>
    static const Entry* FirstMeeting(const Entry* begin, const Entry* end, const Cols& cols,
                                     Accept&& accept) {
        for (const Entry* e = begin; e != end; ++e) {
            if (Meet(e->cols, cols) && accept(e))
                return e;
        }
        return nullptr;
    }
    static Entry MakeEntry(size_t seq, CPercentZ* node, const Span& span) {
        return {ColsOf(span), static_cast<uint32_t>(seq), node};
    }
    // An edge's entries: count of them from offset in the array, with room
    // for capacity; an edge that outgrew its room keeps them apart.
    struct Edge {
        uint32_t offset = 0;
        uint32_t count = 0;
        uint32_t capacity = 0;
        int32_t apart = -1;
    };
    // The edges by number, in room kept from one index to the next, so
    // that a build writes each edge once, not first as made and then as
    // counted.
    class EdgeList {
    public:
        size_t size() const { return m_count; }
        Edge& operator[](size_t at) { return m_room[at]; }
        const Edge& operator[](size_t at) const { return m_room[at]; }
        Edge& back() { return m_room[m_count - 1]; }
        Edge* begin() { return m_room.data(); }
        Edge* end() { return m_room.data() + m_count; }
        void reserve(size_t count) { m_room.Grow(count); }
        void push_back(const Edge& e) {
            if (m_count == m_room.size())
                m_room.Grow(2 * m_count + 16);
            m_room[m_count++] = e;
        }
        // Count edges, each to be written whole before it is read.
        Edge* Open(size_t count) {
            m_room.Grow(count);
            m_count = count;
            return m_room.data();
        }

    private:
        Room<Edge> m_room;
        size_t m_count = 0;
    };

    void Range(int32_t slot, const Entry** begin, const Entry** end) const {
        const Edge& e = m_edges[static_cast<size_t>(slot)];
        if (e.apart >= 0) {
            const std::vector<Entry>& v = m_apart[static_cast<size_t>(e.apart)];
            *begin = v.data();
            *end = v.data() + v.size();
        } else {
            *begin = m_entries.data() + e.offset;
            *end = *begin + e.count;
        }
    }
    int32_t SearchSlot(const CPercentZ* node, int32_t d) const {
        const fw::CRect& r = node->m_rect;
        const int32_t edge = d == kUp ? r.top - 1 : d == kDown ? r.bottom + 1 : r.top;
        return Slot(d == kUp, edge);
    }
    void Take(int32_t slot, const CPercentZ* node, size_t* seq);
    void Put(int32_t slot, const Entry& entry);

    static int64_t Key(bool bottom, int32_t edge) {
        return 2 * static_cast<int64_t>(edge) + bottom;
    }
    size_t Hash(int64_t key) const {
        return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    int32_t FindSlot(int64_t key) const {
        if (m_span != 0) {
            const auto at = static_cast<uint64_t>(key - m_base);
            return at < m_span ? m_dense[at] : -1;
        }
        return FindHashed(key);
    }
    int32_t FindHashed(int64_t key) const;
    // The edge's number, a new one (with no entries and no room) when no
    // node stood on it yet.
    int32_t SlotOrAdd(int64_t key) {
        const auto at = static_cast<uint64_t>(key - m_base);
        if (at < m_span) {
            if (m_dense[at] >= 0)
                return m_dense[at];
            const auto slot = static_cast<int32_t>(m_edges.size());
            m_edges.push_back(Edge{});
            m_places.Set(at, slot);
            return slot;
        }
        return AddSlot(key);
    }
    // A key beyond the range of the table by place, or one by hash.
    int32_t AddSlot(int64_t key);
    // An empty table by hash with room for the edges.
    void MakeTable(size_t edges);
    // The edge into the table by hash, whose key is in none of its buckets.
    void Enter(int64_t key, int32_t slot);
    void Grow();
    int32_t Slot(bool bottom, int32_t edge) const { return FindSlot(Key(bottom, edge)); }
    // An edge none of the first nodes stood on gets a number after the
    // others (the passes never make one; a watch grows to it).
    int32_t SlotOrNew(bool bottom, int32_t edge);
    // The edge by its number, none when negative.
    inline void Changed(int32_t slot, const Span& span) const;

    struct Bucket {
        int64_t key = 0;
        int32_t slot = -1; // none: the bucket is free
    };
    // The keys of a table with a place for every key: the least, and how
    // many (0 while the edges are found by hash).
    static constexpr uint64_t kDenseRoom = 4096;
    static constexpr uint64_t kDensePerNode = 256;
    int64_t m_base = 0;
    uint64_t m_span = 0;
    const int32_t* m_dense = nullptr; // the table's places
    KeyTable m_places;                // the edges by key less the least, while m_span
    Borrowed<Bucket> m_table;         // the edges by the hash of their keys, else
    size_t m_mask = 0;
    int m_shift = 60;      // the hash's top bits number the table's buckets
    EdgeList m_edges;      // by edge number
    Room<Entry> m_entries; // the edges' entries, each edge's in list order
    std::vector<std::vector<Entry>> m_apart;
    LookLog* m_looked = nullptr;
    EdgeWatch* m_watch = nullptr;
    uint64_t m_erased = 0;

public:
    // FirstUnless asked again and again from one node in one direction,
    // each neighbour found being refused after: the search starts past the
    // entry found last (*at, 0 at first), as the entries before it lay
    // apart, did not touch or were refused, and stay so while the index and
    // the refusals do not change. The edge looked along and its columns are
    // worked out at the first search (*slot below -1 until then, -1 for no
    // edge) and kept in *slot and cols.
    template <class Skip>
    CPercentZ* FirstUnlessFrom(const CPercentZ* node, int32_t d, size_t* seq, uint32_t* at,
                               int32_t* slot, int32_t cols[2], Skip&& skip) const {
        if (*slot < -1) {
            *slot = SearchSlot(node, d);
            const Cols look = ColsOf(SearchSpanOf(node->m_rect, d));
            cols[0] = look.lo;
            cols[1] = look.hi;
        }
        if (*slot < 0)
            return nullptr;
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(*slot, &begin, &end);
        if (*at >= static_cast<size_t>(end - begin))
            return nullptr;
        const auto touches = [&](const Entry* x) {
            return !skip(x->seq) && x->node != node && Touches(node, x->node, d);
        };
        const Entry* e = FirstMeeting(begin + *at, end, Cols{cols[0], cols[1]}, touches);
        if (!e) {
            *at = static_cast<uint32_t>(end - begin);
            return nullptr;
        }
        *at = static_cast<uint32_t>(e - begin) + 1;
        *seq = e->seq;
        return e->node;
    }

    // Whether a search from the node to the left, or one to the right,
    // would find a neighbour not refused (the node has a side terminal):
    // both look along the node's own edge, so one look answers for both.
    template <class Skip> bool HasSideUnless(const CPercentZ* node, Skip&& skip) const {
        const int32_t slot = SearchSlot(node, kLeft);
        if (slot < 0)
            return false;
        const Cols leftCols = ColsOf(SearchSpanOf(node->m_rect, kLeft));
        const Cols rightCols = ColsOf(SearchSpanOf(node->m_rect, kRight));
        const Cols both{std::min(leftCols.lo, rightCols.lo), std::max(leftCols.hi, rightCols.hi)};
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const auto touches = [&](const Entry* x) {
            if (x->node == node || skip(x->seq))
                return false;
            return (Meet(x->cols, leftCols) && Touches(node, x->node, kLeft)) ||
                   (Meet(x->cols, rightCols) && Touches(node, x->node, kRight));
        };
        return FirstMeeting(begin, end, both, touches) != nullptr;
    }

    // Calls visit with the place of every node standing on the edge (its
    // top edge, or its bottom edge when bottom) whose columns meet the span,
    // in the list's order.
    template <class Visit>
    void ForEachOnEdge(bool bottom, int64_t edge, const Span& span, Visit&& visit) const {
        if (edge < std::numeric_limits<int32_t>::min() ||
            edge > std::numeric_limits<int32_t>::max())
            return;
        const int32_t slot = Slot(bottom, static_cast<int32_t>(edge));
        if (slot < 0)
            return;
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const Cols cols = ColsOf(span);
        for (const Entry* e = begin; e != end; ++e) {
            if (Meet(e->cols, cols))
                visit(static_cast<size_t>(e->seq));
        }
    }
};

inline void EdgeIndex::Changed(int32_t slot, const Span& span) const {
    if (m_watch && slot >= 0)
        m_watch->Fire(slot, span);
}

} // namespace reduction
