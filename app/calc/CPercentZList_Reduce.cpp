// The network reduction over the node list: neighbours by rectangles, the
// junction preparation, the series and parallel passes, the start node and
// the reduction to the fault for three-phase faults and for the earth-fault
// loops. Every zero test is exact: a magnitude, or the sum of squares under
// it (zero exactly where the magnitude is), compared with 0.0.

#include "CPercentZList.h"

#include "MeshSplit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kUp = 16;
constexpr int32_t kRight = 32;
constexpr int32_t kDown = 64;
constexpr int32_t kLeft = 128;

constexpr uint32_t kSource = 4;
constexpr uint32_t kTrans3 = 5;
constexpr uint32_t kGenerator = 6;
constexpr uint32_t kMotorEffect = 7;
constexpr uint32_t kJunction = 8;
constexpr uint32_t kTrans1 = 16;
constexpr uint32_t kBranch = CPercentZ::kindBranch;

bool IsJunction(const CPercentZ* n) {
    return n->m_nKind == kJunction;
}
bool IsFault(const CPercentZ* n) {
    return n->m_nFaultPoint == 1;
}
bool IsTransformer(const CPercentZ* n) {
    return n->m_nKind == kTrans3 || n->m_nKind == kTrans1;
}

int32_t WidthOf(const fw::CRect& r) {
    return std::abs(r.right - r.left);
}

// A branch wider than one cell lies across: it is entered from above at its
// left end and left downward at its right end. A bus that only passes
// current on becomes a branch from its upper branch's left edge to its lower
// branch's right edge; when the lower branch hangs to the left of the upper
// one the two edges cross (right < left) and the branch still runs between
// two columns, also when they are neighbours and the edges only one unit
// apart: read as short, its ends would be tested where neither branch is.
[[gnu::always_inline]] inline bool IsLong(const CPercentZ* n) {
    // Crossed edges make it long whatever its width: the width is only
    // worked out (without the sign) for a branch whose edges do not cross.
    const fw::CRect& r = n->m_rect;
    return n->m_nKind == kBranch && (r.right < r.left || r.right - r.left >= 40);
}

bool Overlap(const fw::CRect& a, const fw::CRect& b) {
    return b.left < a.right && a.left < b.right;
}

// The loop values come in two pairs, combined separately.
enum class Pair { N, PE };

double Mag(const CPercentZ& z, Pair p) {
    return p == Pair::N ? z.GetZN() : z.GetZPE();
}
// A pair's magnitude squared, for the loop walks' tests against zero: the
// root is zero exactly when the sum of squares is (see SquaredZ).
double SquaredMag(const CPercentZ& z, Pair p) {
    return p == Pair::N ? z.m_dRN * z.m_dRN + z.m_dXN * z.m_dXN
                        : z.m_dRPE * z.m_dRPE + z.m_dXPE * z.m_dXPE;
}
// The three-phase term's magnitude squared: the walks only ask whether a
// magnitude is zero (or above zero), and the root of a sum of squares is
// zero exactly when the sum is, so the root is not taken.
double SquaredZ(const CPercentZ& z) {
    return z.m_dR * z.m_dR + z.m_dX * z.m_dX;
}

void AddPair(CPercentZ& to, const CPercentZ& from, Pair p) {
    if (p == Pair::N) {
        to.m_dRN += from.m_dRN;
        to.m_dXN += from.m_dXN;
    } else {
        to.m_dRPE += from.m_dRPE;
        to.m_dXPE += from.m_dXPE;
    }
}

void ParallelPair(CPercentZ& to, const CPercentZ& from, Pair p) {
    if (p == Pair::N)
        to.DoParallelN(from);
    else
        to.DoParallelPE(from);
}

void SetPair(CPercentZ& to, const CPercentZ& from, Pair p) {
    if (p == Pair::N) {
        to.m_dRN = from.m_dRN;
        to.m_dXN = from.m_dXN;
    } else {
        to.m_dRPE = from.m_dRPE;
        to.m_dXPE = from.m_dXPE;
    }
}

void ZeroPair(CPercentZ& z, Pair p) {
    if (p == Pair::N)
        z.m_dRN = z.m_dXN = 0.0;
    else
        z.m_dRPE = z.m_dXPE = 0.0;
}

void AddLoop(CPercentZ& to, const CPercentZ& from) {
    to.DoAddN(from);
    to.DoAddPE(from);
}

constexpr Pair kPairs[] = {Pair::N, Pair::PE};

// A zero term for the walks' many temporaries: copied rather than
// constructed, a copy of a known size being a few moves where the zeroing
// constructor is a string store that takes longer to start than to run.
const CPercentZ kZero;

} // namespace

// --- neighbours ------------------------------------------------------------------

namespace {

[[gnu::always_inline]] inline bool HasTerminal(const CPercentZ* node, int32_t d) {
    switch (d) {
    case kUp:
        return node->HasUpperTerminal();
    case kDown:
        return node->HasLowerTerminal();
    case kLeft:
    case kRight:
        return node->HasSideTerminal();
    default:
        return false;
    }
}

// Whether m is node's neighbour in direction d (node has the terminal).
// The edges are compared first: most nodes of a list do not touch.
// Inlined into each search, where the direction is known.
[[gnu::always_inline]] inline bool Touches(const CPercentZ* node, const CPercentZ* m, int32_t d) {
    const fw::CRect& n = node->m_rect;
    const fw::CRect& o = m->m_rect;
    switch (d) {
    case kUp:
        if (n.top != o.bottom + 1 || !m->HasLowerTerminal())
            return false;
        if (IsLong(node))
            return o.left <= n.left && n.left + 39 <= o.right;
        if (IsLong(m))
            return n.left <= o.right - 39 && n.left + WidthOf(n) >= o.right;
        if (IsJunction(node) || IsJunction(m))
            return Overlap(n, o);
        return o.left == n.left;
    case kDown:
        if (o.top != n.bottom + 1 || !m->HasUpperTerminal())
            return false;
        if (IsLong(node))
            return n.right - 39 >= o.left && n.right <= o.right;
        if (IsLong(m))
            return n.left <= o.left && o.left + 39 <= n.left + WidthOf(n);
        if (IsJunction(node) || IsJunction(m))
            return Overlap(n, o);
        return o.left == n.left;
    case kRight:
        return o.top == n.top && o.left == n.left + WidthOf(n) + 1 && m->HasSideTerminal();
    case kLeft:
        return o.top == n.top && n.left == o.left + WidthOf(o) + 1 && m->HasSideTerminal();
    default:
        return false;
    }
}

// The columns a node can meet a neighbour in, from its leftmost edge to one
// past its right end (where its right neighbour starts). Two nodes touch in
// any direction only where these overlap (a left or right neighbour at
// the one column past the other's end), so a search skips every node
// whose columns lie apart from the ones it looks along.
struct Span {
    int64_t lo;
    int64_t hi;
};

[[gnu::always_inline]] inline Span SpanOf(const fw::CRect& r) {
    return {std::min<int64_t>(r.left, r.right), int64_t{r.left} + WidthOf(r) + 1};
}

// The columns a search from the node looks along: up and down its own
// (a long branch's far end included); sideways the one column where the
// neighbour's right end (left) or left edge (right) must be.
[[gnu::always_inline]] inline Span SearchSpanOf(const fw::CRect& r, int32_t d) {
    const int64_t end = int64_t{r.left} + WidthOf(r);
    if (d == kLeft)
        return {r.left, r.left};
    if (d == kRight)
        return {end + 1, end + 1};
    return {std::min<int64_t>(r.left, r.right), end};
}

bool Meet(const Span& a, const Span& b) {
    return a.lo <= b.hi && b.lo <= a.hi;
}

} // namespace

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

// --- junction preparation and the passes -------------------------------------------

void CPercentZList::DoSeriesPhase() {
    DoSeries(false);
}
void CPercentZList::DoSeriesLoop() {
    DoSeries(true);
}

namespace {

// Room for data a pass writes before it reads, taken from what the thread's
// earlier passes gave back as they left it: it is only ever grown, so that
// the elements made once are not made again for every pass.
template <class T> class Room : public std::vector<T> {
public:
    Room() : Room(false) {}
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    ~Room() {
        // Short of memory for the pool's own slot, the vector is freed
        // instead of kept: a destructor must not throw.
        try {
            Pool(m_emptied).push_back(std::move(static_cast<std::vector<T>&>(*this)));
        } catch (const std::bad_alloc&) {
        }
    }
    // At least count elements, their values whatever they were.
    void Grow(size_t count) {
        if (this->size() < count)
            this->resize(count);
    }

protected:
    // Rooms emptied for their use come from a pool of their own: given
    // back short, they would leave a room's Grow to make their elements
    // anew (zeroed) every time.
    explicit Room(bool emptied) : m_emptied(emptied) {
        std::vector<std::vector<T>>& pool = Pool(emptied);
        if (!pool.empty()) {
            static_cast<std::vector<T>&>(*this) = std::move(pool.back());
            pool.pop_back();
        }
    }

private:
    static std::vector<std::vector<T>>& Pool(bool emptied) {
        thread_local std::vector<std::vector<T>> pools[2];
        return pools[emptied ? 1 : 0];
    }
    const bool m_emptied;
};

// A vector for the working data of one pass, taken from those the thread's
// earlier passes gave back (with the room they grew to), and given back when
// the pass ends: the passes run for every fault, and would otherwise ask
// for their memory anew every time. It comes empty.
template <class T> class Borrowed : public Room<T> {
public:
    Borrowed() : Room<T>(true) { this->clear(); }
    Borrowed(size_t count, const T& value) : Room<T>(true) { this->assign(count, value); }
    explicit Borrowed(const std::vector<T>& from) : Room<T>(true) {
        this->assign(from.begin(), from.end());
    }
};

// The junctions asked to be looked at, the first in the list's order first;
// each place is in it at most once. A bit for each place: the first asked
// is the lowest bit set, searched for from the lowest word that may hold
// one (a heap would cost a look more than the look's own searches).
class AskQueue {
public:
    explicit AskQueue(size_t places) : m_words((places + 63) / 64, 0) {}
    // Takes the first place asked out, into seq; false when none is.
    bool Take(size_t* seq) {
        while (m_low < m_words.size() && m_words[m_low] == 0)
            ++m_low;
        if (m_low == m_words.size())
            return false;
        *seq = 64 * m_low + static_cast<size_t>(std::countr_zero(m_words[m_low]));
        m_words[m_low] &= m_words[m_low] - 1;
        return true;
    }
    void push(size_t seq) {
        m_words[seq / 64] |= uint64_t{1} << (seq % 64);
        m_low = std::min(m_low, seq / 64);
    }

private:
    Borrowed<uint64_t> m_words;
    size_t m_low = 0; // no word below holds a place
};

// The edges' numbers by the place of their keys in a range, none (-1) in
// every place not set: taken from those the thread's indexes gave back (all
// none again), so that a table needs no filling; giving it back clears only
// the places that were set.
class KeyTable {
public:
    KeyTable() = default;
    KeyTable(const KeyTable&) = delete;
    KeyTable& operator=(const KeyTable&) = delete;
    ~KeyTable() { Release(); }
    // Room for the places below size, all none; where they start.
    const int32_t* Take(size_t size) {
        std::vector<std::vector<int32_t>>& pool = Pool();
        if (!pool.empty()) {
            m_places.swap(pool.back());
            pool.pop_back();
        }
        if (m_places.size() < size)
            m_places.resize(size, -1);
        return m_places.data();
    }
    // The number goes to a place that had none; the numbers come in order
    // from 0, so the number's place is kept by number.
    void Set(size_t at, int32_t slot) {
        if (m_count == m_set.size())
            m_set.Grow(2 * m_count + 16);
        m_set[m_count++] = at;
        m_places[at] = slot;
    }
    size_t PlaceOf(size_t slot) const { return m_set[slot]; }
    // For a build that sets the places itself: the table to write in, and
    // room for the places set by number, made before the first is set (a
    // table given back must be none again everywhere).
    int32_t* Open(size_t most, size_t** set) {
        m_set.Grow(m_count + most);
        *set = m_set.data() + m_count;
        return m_places.data();
    }
    // The build set the next count numbers.
    void Opened(size_t count) { m_count += count; }
    // Every place set is none again, and the table goes back to the pool
    // (or is freed, short of memory for the pool's own slot).
    void Release() {
        for (size_t i = 0; i < m_count; ++i)
            m_places[m_set[i]] = -1;
        m_count = 0;
        if (m_places.empty())
            return;
        try {
            std::vector<std::vector<int32_t>>& pool = Pool();
            pool.emplace_back();
            pool.back().swap(m_places);
        } catch (const std::bad_alloc&) {
            std::vector<int32_t>().swap(m_places);
        }
    }

private:
    static std::vector<std::vector<int32_t>>& Pool() {
        thread_local std::vector<std::vector<int32_t>> pool;
        return pool;
    }
    std::vector<int32_t> m_places;
    Room<size_t> m_set; // by number: the place set, written before read
    size_t m_count = 0; // how many set
};

// Calls f with the direction as a constant (0 for none), so that each
// search is made for its own direction: the neighbour rule's tests and
// the edge and columns looked along then take no switch for each node.
// Inlined into the search that asks, so that what the search works with
// is not passed to it through memory.
template <class F> [[gnu::always_inline]] inline auto ByDirection(int32_t d, F&& f) {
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

class EdgeWatch;

// An edge a search looked along, and the columns it looked at there.
struct Looked {
    int32_t edge;
    Span span;
};

// The looks of one junction's searches. A look is written in place while
// there is room (the room stays from one junction, and one pass, to the
// next): the passes are too large for a vector's own append to be inlined
// into their searches, and the looks are many.
class LookLog {
public:
    void clear() { m_at = m_items.data(); }
    [[gnu::always_inline]] void push_back(const Looked& look) {
        if (m_at == m_end)
            Grow();
        *m_at++ = look;
    }
    const Looked* begin() const { return m_items.data(); }
    const Looked* end() const { return m_at; }

private:
    // Kept as the next place to write and the end of the room: the
    // searches that write a look then read no count back through memory.
    [[gnu::noinline]] void Grow() {
        const size_t count = static_cast<size_t>(m_at - m_items.data());
        m_items.Grow(2 * m_items.size() + 16);
        m_at = m_items.data() + count;
        m_end = m_items.data() + m_items.size();
    }
    Room<Looked> m_items; // room as grown, written before read
    Looked* m_at = m_items.data();
    Looked* m_end = m_items.data() + m_items.size();
};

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
    explicit EdgeIndex(const std::vector<CPercentZ*>& nodes) {
        const size_t n = nodes.size();
        TakeMemo(n);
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
        const int64_t lo = std::min(Key(false, topLo), Key(true, bottomLo));
        const int64_t hi = std::max(Key(false, topHi), Key(true, bottomHi));
        if (n > 0 && static_cast<uint64_t>(hi - lo) < kDenseRoom + kDensePerNode * n) {
            m_base = lo;
            m_span = static_cast<uint64_t>(hi - lo) + 1;
            m_dense = m_places.Take(m_span);
            BuildDense(nodes);
            return;
        }
        MakeTable(2 * n);
        m_edges.reserve(2 * n);
        // Each node's edges are found once: its entries go there after.
        Room<int32_t> slots;
        slots.Grow(2 * n);
        for (size_t i = 0; i < n; ++i) {
            const CPercentZ* node = nodes[i];
            const int32_t top = SlotOrAdd(Key(false, node->m_rect.top));
            ++m_edges[static_cast<size_t>(top)].capacity;
            const int32_t bottom = SlotOrAdd(Key(true, node->m_rect.bottom));
            ++m_edges[static_cast<size_t>(bottom)].capacity;
            slots[2 * i] = top;
            slots[2 * i + 1] = bottom;
        }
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
            const Entry entry = MakeEntry(i, node, SpanOf(node->m_rect));
            Edge& top = m_edges[static_cast<size_t>(slots[2 * i])];
            entries[top.offset + top.count++] = entry;
            Edge& bottom = m_edges[static_cast<size_t>(slots[2 * i + 1])];
            entries[bottom.offset + bottom.count++] = entry;
        }
    }
    EdgeIndex(const EdgeIndex&) = delete;
    EdgeIndex& operator=(const EdgeIndex&) = delete;
    ~EdgeIndex() { GiveMemo(); }

public:
    // Calls visit with every neighbour of the node in the direction, in
    // list order, while it answers true.
    template <class Visit> void ForEach(const CPercentZ* node, int32_t d, Visit&& visit) const {
        ByDirection(
            d, [&](auto dir) __attribute__((always_inline)) {
                ForEachIn<decltype(dir)::value>(node, visit);
            });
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
    // The first neighbour. A search is kept with what it found, and asked again (a junction the
    // series pass asks again looks along the same edges) it answers from there
    // while the node's rectangle and kind and the entries of the edge it
    // looked along are as they were.
    // The check of what is kept is inlined where it is asked: a search
    // answered from there does not pay for the registers the search saves.
    [[gnu::always_inline]] CPercentZ* First(const CPercentZ* node, int32_t d) const {
        const size_t bucket = MemoAt(node, d);
        const Memo& m = m_memo[bucket];
        if (m.stamp == m_stamp && m.node == node && m.d == d && SameRect(m.rect, node->m_rect) &&
            m.kind == node->m_nKind &&
            (m.slot < 0 || m_edges[static_cast<size_t>(m.slot)].version == m.version)) {
            if (m.slot >= 0 && m_looked)
                m_looked->push_back({m.slot, SearchSpanOf(node->m_rect, d)});
            return m.found;
        }
        return Search(node, d, bucket);
    }

private:
    // The rectangles' four edges compared as two words (it has no padding):
    // memcmp, where the check is inlined, stays a call.
    [[gnu::always_inline]] static bool SameRect(const fw::CRect& a, const fw::CRect& b) {
        static_assert(sizeof(fw::CRect) == 2 * sizeof(uint64_t));
        uint64_t x[2];
        uint64_t y[2];
        std::memcpy(x, &a, sizeof x);
        std::memcpy(y, &b, sizeof y);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
    }
    // The search itself, kept in the bucket.
    [[gnu::noinline]] CPercentZ* Search(const CPercentZ* node, int32_t d, size_t bucket) const {
        size_t at = 0;
        int32_t slot = -1;
        CPercentZ* found = ByDirection(
            d, [&](auto dir) __attribute__((always_inline)) {
                return FirstIn<decltype(dir)::value>(node, &at, &slot);
            });
        Memo& m = m_memo[bucket];
        // A node without the terminal finds nothing whatever the edges; a
        // search along an edge none stood on is not kept (an edge can be
        // made later).
        if (slot >= 0 || !HasTerminal(node, d)) {
            // Field by field: a whole new bucket would be made aside and copied.
            m.node = node;
            m.found = found;
            m.stamp = m_stamp;
            m.rect = node->m_rect;
            m.kind = node->m_nKind;
            m.d = d;
            m.slot = slot;
            m.version = slot >= 0 ? m_edges[static_cast<size_t>(slot)].version : 0;
        }
        return found;
    }

public:
    // The first neighbour in list order whose place skip does not refuse,
    // and that place.
    template <class Skip>
    CPercentZ* FirstUnless(const CPercentZ* node, int32_t d, size_t* seq, Skip&& skip) const {
        return ByDirection(
            d, [&](auto dir) __attribute__((always_inline)) {
                return FirstUnlessIn<decltype(dir)::value>(node, seq, skip);
            });
    }

    // Whether the node has a neighbour on either side: what a search to
    // the left and then one to the right would find, in one look along the
    // node's own edge (where both look).
    bool HasSideNeighbour(const CPercentZ* node) const {
        if (!node->HasSideTerminal())
            return false;
        const int32_t slot = SearchSlot(node, kLeft);
        if (slot < 0)
            return false;
        const Span left = SearchSpanOf(node->m_rect, kLeft);
        const Span right = SearchSpanOf(node->m_rect, kRight);
        const Cols leftCols = ColsOf(left);
        const Cols rightCols = ColsOf(right);
        const Cols both{std::min(leftCols.lo, rightCols.lo), std::max(leftCols.hi, rightCols.hi)};
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        bool toRight = false;
        const auto toLeft = [&](const Entry* x) __attribute__((always_inline)) {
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

    // The node's place in the list's order, by its own top edge; false
    // when it is not in the index.
    bool PlaceOf(const CPercentZ* node, size_t* seq) const {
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

    // Before a node's rectangle changes or it leaves the list; its place in
    // the list's order comes back.
    size_t Erase(const CPercentZ* node) {
        ++m_erased;
        size_t seq = 0;
        const int32_t top = Slot(false, node->m_rect.top);
        const int32_t bottom = Slot(true, node->m_rect.bottom);
        Take(top, node, &seq);
        Take(bottom, node, &seq);
        const Span span = SpanOf(node->m_rect);
        Changed(top, span);
        Changed(bottom, span);
        return seq;
    }
    // After its rectangle changed, at its place in the list's order.
    void Insert(CPercentZ* node, size_t seq) {
        const Span span = SpanOf(node->m_rect);
        const int32_t top = SlotOrNew(false, node->m_rect.top);
        Put(top, MakeEntry(seq, node, span));
        const int32_t bottom = SlotOrNew(true, node->m_rect.bottom);
        Put(bottom, MakeEntry(seq, node, span));
        Changed(top, span);
        Changed(bottom, span);
    }

private:
    // The index over a table by place: the edges are counted and each
    // node's columns worked out in one pass, with what the pass reads and
    // writes held in locals (the members' vectors would be read again after
    // every store), and the entries placed in a second.
    void BuildDense(const std::vector<CPercentZ*>& nodes) {
        const size_t n = nodes.size();
        CPercentZ* const* const list = nodes.data();
        size_t* place = nullptr;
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
        const auto find = [&](int64_t key) __attribute__((always_inline)) {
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
        m_places.Opened(static_cast<size_t>(edges));
        Edge* const edge = m_edges.Open(static_cast<size_t>(edges));
        // Each edge is written whole, with the entries it will hold; its
        // count becomes where its next entry goes.
        uint32_t offset = 0;
        for (size_t s = 0; s < static_cast<size_t>(edges); ++s) {
            const auto held = static_cast<uint32_t>(count[s]);
            edge[s] = Edge{offset, held, held + kRoom, -1, 0};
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

    template <int32_t D, class Visit>
    [[gnu::always_inline]] void ForEachIn(const CPercentZ* node, Visit& visit) const {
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
        const auto stop = [&](const Entry* e) __attribute__((always_inline)) {
            return e->node != node && Touches(node, e->node, D) && !visit(e->node);
        };
        FirstMeeting(begin, end, cols, stop);
    }
    // The first neighbour and its place; the edge looked along, none (-1)
    // when the search did not look.
    template <int32_t D>
    [[gnu::always_inline]] CPercentZ* FirstIn(const CPercentZ* node, size_t* seq,
                                              int32_t* looked) const {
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
        const auto touches = [&](const Entry* x) __attribute__((always_inline)) {
            return x->node != node && Touches(node, x->node, D);
        };
        const Entry* e = FirstMeeting(begin, end, cols, touches);
        if (!e)
            return nullptr;
        *seq = e->seq;
        return e->node;
    }
    template <int32_t D, class Skip>
    [[gnu::always_inline]] CPercentZ* FirstUnlessIn(const CPercentZ* node, size_t* seq,
                                                    Skip& skip) const {
        const int32_t slot = SearchSlot(node, D);
        if (slot < 0)
            return nullptr;
        const Entry* begin = nullptr;
        const Entry* end = nullptr;
        Range(slot, &begin, &end);
        const Cols cols = ColsOf(SearchSpanOf(node->m_rect, D));
        const auto touches = [&](const Entry* x) __attribute__((always_inline)) {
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
    [[gnu::always_inline]] static int32_t Held(int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    [[gnu::always_inline]] static Cols ColsOf(const Span& s) { return {Held(s.lo), Held(s.hi)}; }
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
    // Four entries' columns are compared at a time, without a branch for
    // each: most of an edge's nodes lie apart from the columns looked at.
    // Accept is called in two places: the searches ask for it inlined.
    template <class Accept>
    static const Entry* FirstMeeting(const Entry* begin, const Entry* end, const Cols& cols,
                                     Accept&& accept) {
        const Entry* e = begin;
        for (; end - e >= 4; e += 4) {
            unsigned mask = 0;
            for (unsigned k = 0; k < 4; ++k)
                mask |= static_cast<unsigned>((e[k].cols.lo <= cols.hi) & (cols.lo <= e[k].cols.hi))
                        << k;
            while (mask != 0) {
                const int k = std::countr_zero(mask);
                mask &= mask - 1;
                if (accept(e + k))
                    return e + k;
            }
        }
        for (; e != end; ++e) {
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
        uint32_t version = 0; // how many changes its entries have seen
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

    [[gnu::always_inline]] void Range(int32_t slot, const Entry** begin, const Entry** end) const {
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
    [[gnu::always_inline]] int32_t SearchSlot(const CPercentZ* node, int32_t d) const {
        const fw::CRect& r = node->m_rect;
        const int32_t edge = d == kUp ? r.top - 1 : d == kDown ? r.bottom + 1 : r.top;
        return Slot(d == kUp, edge);
    }
    void Take(int32_t slot, const CPercentZ* node, size_t* seq) {
        if (slot < 0)
            return;
        Edge& e = m_edges[static_cast<size_t>(slot)];
        ++e.version;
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
                std::copy(it + 1, end, it);
                --e.count;
                return;
            }
        }
    }
    void Put(int32_t slot, const Entry& entry) {
        Edge& e = m_edges[static_cast<size_t>(slot)];
        ++e.version;
        auto before = [](size_t seq, const Entry& x) { return seq < x.seq; };
        if (e.apart < 0 && e.count == e.capacity) {
            e.apart = static_cast<int32_t>(m_apart.size());
            m_apart.emplace_back(m_entries.begin() + e.offset,
                                 m_entries.begin() + e.offset + e.count);
        }
        if (e.apart >= 0) {
            std::vector<Entry>& v = m_apart[static_cast<size_t>(e.apart)];
            v.insert(std::upper_bound(v.begin(), v.end(), entry.seq, before), entry);
            return;
        }
        Entry* begin = m_entries.data() + e.offset;
        Entry* end = begin + e.count;
        Entry* at = std::upper_bound(begin, end, entry.seq, before);
        std::copy_backward(at, end, end + 1);
        *at = entry;
        ++e.count;
    }

    [[gnu::always_inline]] static int64_t Key(bool bottom, int32_t edge) {
        return 2 * static_cast<int64_t>(edge) + bottom;
    }
    size_t Hash(int64_t key) const {
        return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    [[gnu::always_inline]] int32_t FindSlot(int64_t key) const {
        if (m_span != 0) {
            const auto at = static_cast<uint64_t>(key - m_base);
            return at < m_span ? m_dense[at] : -1;
        }
        return FindHashed(key);
    }
    [[gnu::noinline]] int32_t FindHashed(int64_t key) const {
        for (size_t h = Hash(key);; h = (h + 1) & m_mask) {
            const Bucket& b = m_table[h];
            if (b.slot < 0 || b.key == key)
                return b.slot;
        }
    }
    // The edge's number, a new one (with no entries and no room) when no
    // node stood on it yet.
    [[gnu::always_inline]] int32_t SlotOrAdd(int64_t key) {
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
    [[gnu::noinline]] int32_t AddSlot(int64_t key) {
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
    // An empty table by hash with room for the edges.
    void MakeTable(size_t edges) {
        m_shift = 60;
        while ((size_t{1} << (64 - m_shift)) < 2 * edges)
            --m_shift;
        m_table.assign(size_t{1} << (64 - m_shift), Bucket{});
        m_mask = m_table.size() - 1;
    }
    // The edge into the table by hash, whose key is in none of its buckets.
    void Enter(int64_t key, int32_t slot) {
        size_t h = Hash(key);
        while (m_table[h].slot >= 0)
            h = (h + 1) & m_mask;
        m_table[h] = {key, slot};
    }
    void Grow() {
        Borrowed<Bucket> old(2 * m_table.size(), Bucket{});
        old.swap(m_table);
        --m_shift;
        m_mask = m_table.size() - 1;
        for (const Bucket& b : old) {
            if (b.slot >= 0)
                Enter(b.key, b.slot);
        }
    }
    [[gnu::always_inline]] int32_t Slot(bool bottom, int32_t edge) const {
        return FindSlot(Key(bottom, edge));
    }
    // An edge none of the first nodes stood on gets a number after the
    // others (the passes never make one; a watch grows to it).
    int32_t SlotOrNew(bool bottom, int32_t edge) {
        const size_t before = m_edges.size();
        const int32_t slot = SlotOrAdd(Key(bottom, edge));
        if (m_edges.size() != before) {
            m_edges.back().apart = static_cast<int32_t>(m_apart.size());
            m_apart.emplace_back();
        }
        return slot;
    }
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

    // The searches kept, by node and direction, one to a bucket (a later
    // search takes the bucket). The table comes from those earlier indexes
    // gave back, as they left it: a bucket is this index's only with its
    // stamp, which no other index of the thread has. A bucket fills one
    // line of the cache, on its own: one that straddled two was read in
    // one by the check and written in the other by the search.
    struct alignas(64) Memo {
        const CPercentZ* node;
        CPercentZ* found;
        uint64_t stamp;
        fw::CRect rect;
        uint32_t kind;
        int32_t d;
        int32_t slot;
        uint32_t version;
    };
    static std::vector<std::vector<Memo>>& MemoPool() {
        thread_local std::vector<std::vector<Memo>> pool;
        return pool;
    }
    static uint64_t NewStamp() {
        thread_local uint64_t last = 0;
        return ++last;
    }
    void TakeMemo(size_t nodes) {
        // Eight buckets a node: with four, a search of one node took the
        // bucket of another's often enough to be asked again.
        size_t size = 16;
        while (size < 8 * nodes)
            size *= 2;
        std::vector<std::vector<Memo>>& pool = MemoPool();
        if (!pool.empty()) {
            m_memo.swap(pool.back());
            pool.pop_back();
        }
        // Larger than asked is as good: the buckets are numbered by mask.
        if (m_memo.size() < size)
            m_memo.resize(size, Memo{nullptr, nullptr, 0, fw::CRect(), 0, 0, -1, 0});
        m_memoMask = m_memo.size() - 1;
    }
    void GiveMemo() {
        try {
            std::vector<std::vector<Memo>>& pool = MemoPool();
            pool.emplace_back();
            pool.back().swap(m_memo);
        } catch (const std::bad_alloc&) {
        }
    }
    size_t MemoAt(const CPercentZ* node, int32_t d) const {
        const auto h =
            static_cast<size_t>((reinterpret_cast<uintptr_t>(node) * 0x9E3779B97F4A7C15ull) >> 32);
        return (h + static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(d)))) & m_memoMask;
    }
    uint64_t m_stamp = NewStamp();
    mutable std::vector<Memo> m_memo;
    size_t m_memoMask = 0;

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
        const auto touches = [&](const Entry* x) __attribute__((always_inline)) {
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
        const auto touches = [&](const Entry* x) __attribute__((always_inline)) {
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

// The junctions waiting on each edge: lists threaded through one array,
// so that a watch costs no allocation of its own.
class EdgeWatch {
public:
    EdgeWatch(size_t edges, size_t nodes, AskQueue& asked)
        : m_head(edges, -1), m_round(nodes, 0), m_asked(asked) {}
    void Ask(size_t seq) { m_asked.push(seq); }
    // The junction is looked at again: what it waited on before gives way
    // to what it waits on after this look.
    uint32_t Renew(size_t seq) { return ++m_round[seq]; }
    // The junction, in the round given, waits on the nodes of the edge
    // within the columns.
    void Watch(int32_t edge, const Span& span, size_t seq, uint32_t round) {
        const auto e = static_cast<size_t>(edge);
        if (e >= m_head.size())
            m_head.resize(e + 1, -1);
        const Link link{m_head[e], static_cast<uint32_t>(seq), round, span};
        int32_t at = m_free;
        if (at >= 0) {
            m_free = m_links[static_cast<size_t>(at)].next;
            m_links[static_cast<size_t>(at)] = link;
        } else {
            at = static_cast<int32_t>(m_links.size());
            m_links.push_back(link);
        }
        m_head[e] = at;
    }
    // Every junction waiting on the edge within columns the node that
    // changed there stands in, since its last look, is asked again and
    // waits there no more; the others wait on.
    void Fire(int32_t edge, const Span& span) {
        const auto e = static_cast<size_t>(edge);
        if (e >= m_head.size())
            return;
        int32_t* from = &m_head[e];
        for (int32_t i = *from; i >= 0;) {
            Link& link = m_links[static_cast<size_t>(i)];
            const int32_t next = link.next;
            const bool current = link.round == m_round[link.seq];
            if (current && !Meet(link.span, span)) {
                from = &link.next;
            } else {
                if (current)
                    Ask(link.seq);
                *from = next;
                link.next = m_free;
                m_free = i;
            }
            i = next;
        }
    }

private:
    struct Link {
        int32_t next;
        uint32_t seq;
        uint32_t round;
        Span span;
    };
    Borrowed<int32_t> m_head;
    Borrowed<Link> m_links;
    int32_t m_free = -1;        // links fired, for reuse
    Borrowed<uint32_t> m_round; // by junction: how many looks so far
    AskQueue& m_asked;
};

// The junction at the place, which could not change, waits on what its
// searches looked at: one wait for each look. Looks along one edge are
// not joined into runs first: a change asks the junction again when it
// meets any of them, which is when it meets their union, and the queue
// of asked junctions gives them back in the list's order whatever the
// order they were asked in. Sorting the few looks cost more than the
// waits it saved (they seldom share an edge). Inlined where asked: most
// junctions wait on two looks, fewer than a call costs.
[[gnu::always_inline]] inline void WaitOnLooked(EdgeWatch& watch, const LookLog& looked,
                                                size_t seq) {
    const uint32_t round = watch.Renew(seq);
    for (const Looked& l : looked)
        watch.Watch(l.edge, l.span, seq, round);
}

void EdgeIndex::Changed(int32_t slot, const Span& span) const {
    if (m_watch && slot >= 0)
        m_watch->Fire(slot, span);
}

} // namespace

namespace {

// Whether some junction of the list has a side neighbour without impedance
// (what the junction preparation merges): the side neighbours are found by
// their exact places, in one pass. Each place a junction or a node without
// impedance may meet another at (its left edge, just beyond its right end)
// is marked by what is there; a place where a junction's edge and the far
// end of a node without impedance meet (or the other way round) answers.
// One node never meets itself: its two places differ.
bool HasZeroSideNeighbour(const std::vector<CPercentZ*>& nodes) {
    constexpr uint32_t kZeroLeft = 1;   // a node without impedance: its left edge
    constexpr uint32_t kZeroBeyond = 2; // ... just beyond its right end
    constexpr uint32_t kJunctionLeft = 4;
    constexpr uint32_t kJunctionBeyond = 8;
    // The places by hash, in the thread's one table: a bucket is in use only
    // under the stamp of the look now, so none needs clearing between looks.
    struct Place {
        uint64_t key;
        uint32_t stamp;
        uint32_t marks;
    };
    struct Table {
        std::vector<Place> places;
        uint32_t stamp = 0;
    };
    thread_local Table table;
    size_t size = 16;
    while (size < 4 * nodes.size())
        size *= 2;
    if (table.places.size() < size)
        table.places.resize(size, Place{0, 0, 0});
    if (++table.stamp == 0) {
        for (Place& p : table.places)
            p.stamp = 0;
        table.stamp = 1;
    }
    const uint32_t stamp = table.stamp;
    Place* places = table.places.data();
    // The place's marks with the mark added; whether they answer.
    auto meets = [&](uint64_t k, uint32_t m) {
        size_t h = static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
        while (places[h].stamp == stamp && places[h].key != k)
            h = (h + 1) & (size - 1);
        Place& p = places[h];
        if (p.stamp != stamp) {
            p = Place{k, stamp, m};
            return false;
        }
        const uint32_t marks = p.marks | m;
        p.marks = marks;
        return ((marks & (kZeroBeyond | kJunctionLeft)) == (kZeroBeyond | kJunctionLeft)) ||
               ((marks & (kJunctionBeyond | kZeroLeft)) == (kJunctionBeyond | kZeroLeft));
    };
    for (const CPercentZ* n : nodes) {
        const bool junction = IsJunction(n);
        if (!junction && !n->HasSideTerminal())
            continue;
        const bool zero = CPercentZList::HasNoSideImpedance(*n);
        if (!junction && !zero)
            continue;
        const fw::CRect& r = n->m_rect;
        const uint32_t left = (zero ? kZeroLeft : 0) | (junction ? kJunctionLeft : 0);
        const uint32_t beyond = (zero ? kZeroBeyond : 0) | (junction ? kJunctionBeyond : 0);
        if (meets(CPercentZList::SidePlace(r.top, r.left), left) ||
            meets(CPercentZList::SidePlace(r.top, CPercentZList::BeyondRight(r)), beyond))
            return true;
    }
    return false;
}

} // namespace

void CPercentZList::DoPrepareZeroCond() {
    // Most lists have nothing to merge: they need no index.
    if (!HasZeroSideNeighbour(m_nodes))
        return;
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
// motor effect below (a transformer for the loop). Inlined into the
// counting of ways, where the direction is known.
[[gnu::always_inline]] inline bool EndsWay(const CPercentZ* n, int32_t d, bool loop) {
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
// Inlined where asked, with the direction known, as is the visit of each
// neighbour.
[[gnu::always_inline]] inline int CountWays(const EdgeIndex& index, CPercentZ* j, int32_t d,
                                            bool loop, CPercentZ** first) {
    int total = 0;
    CPercentZ* head = nullptr;
    index.ForEach(
        j, d, [&](CPercentZ * n) __attribute__((always_inline)) {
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

// The list as the passes know it: every node by its place when the state
// was made, which of them went, the index of their edges, and the series
// pass's junctions that wait and those asked to be looked at again. The
// decisions of both passes depend on the nodes' places in the list, their
// rectangles, kinds and fault marks only (a parallel merge changes values
// and takes a node out, through the index): while those are as the passes
// left them, a junction the series pass could not change still cannot,
// unless something along what it looked at changed.
struct CPercentZList::PassState {
    explicit PassState(const std::vector<CPercentZ*>& nodes)
        : orig(nodes), index(nodes), gone(nodes.size(), 0), asked(nodes.size()),
          watch(index.EdgeCount(), nodes.size(), asked) {
        shapes.Grow(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CPercentZ* node = nodes[i];
            shapes[i] = Shape(node);
            if (IsJunction(node) && !IsFault(node))
                watch.Ask(i);
        }
        index.OnChange(&watch);
    }
    // Whether the list is as the passes left it. The places of the live
    // nodes are kept as the last sweep or check found them, while no node
    // left since: most checks then look at the live nodes only.
    bool Holds(const std::vector<CPercentZ*>& nodes) const {
        // Read through pointers of their own: the nodes' fields could
        // otherwise be the vectors' own, and be read again for each node.
        const CPercentZ* const* const from = orig.data();
        const Shape* const shape = shapes.data();
        const CPercentZ* const* const live = nodes.data();
        const size_t lives = nodes.size();
        if (placedAt == index.Erased()) {
            if (placedCount != lives)
                return false;
            const uint32_t* const at = placed.data();
            for (size_t k = 0; k < lives; ++k) {
                const size_t i = at[k];
                const CPercentZ* node = from[i];
                if (live[k] != node || !shape[i].Of(node))
                    return false;
            }
            return true;
        }
        const uint8_t* const out = gone.data();
        const size_t count = orig.size();
        placed.Grow(count);
        uint32_t* const at = placed.data();
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            if (out[i])
                continue;
            const CPercentZ* node = from[i];
            if (k == lives || live[k] != node || !shape[i].Of(node))
                return false;
            at[k] = static_cast<uint32_t>(i);
            ++k;
        }
        if (k != lives)
            return false;
        placedCount = k;
        placedAt = index.Erased();
        return true;
    }
    // The node at the place changed by a pass.
    void Keep(size_t seq) { shapes[seq] = Shape(orig[seq]); }
    // Out of line: inlined, it left a search of the series pass it ends
    // out of line instead.
    [[gnu::noinline]] void Live(std::vector<CPercentZ*>& nodes) {
        // Every node is written, the next one left over a node gone; the
        // places are kept with them.
        const size_t count = orig.size();
        nodes.resize(count);
        placed.Grow(count);
        CPercentZ* const* const from = orig.data();
        const uint8_t* const out = gone.data();
        CPercentZ** const list = nodes.data();
        uint32_t* const at = placed.data();
        size_t k = 0;
        for (size_t i = 0; i < count; ++i) {
            list[k] = from[i];
            at[k] = static_cast<uint32_t>(i);
            k += out[i] == 0 ? 1 : 0;
        }
        nodes.resize(k);
        placedCount = k;
        placedAt = index.Erased();
    }

    // What the passes' decisions read of a node, as they left it.
    struct Shape {
        Shape() {}
        explicit Shape(const CPercentZ* node)
            : rect(node->m_rect), kind(node->m_nKind), fault(node->m_nFaultPoint) {}
        // The rectangle's four edges are compared as its bytes, in two
        // words (it has no padding).
        bool Of(const CPercentZ* node) const {
            static_assert(sizeof(fw::CRect) == 4 * sizeof(int32_t));
            return std::memcmp(&node->m_rect, &rect, sizeof(fw::CRect)) == 0 &&
                   node->m_nKind == kind && node->m_nFaultPoint == fault;
        }
        fw::CRect rect;
        uint32_t kind;
        uint32_t fault;
    };

    const Borrowed<CPercentZ*> orig;
    EdgeIndex index;
    Borrowed<uint8_t> gone;
    AskQueue asked;
    EdgeWatch watch;
    Room<Shape> shapes; // by place
    // The series pass whose waits the watch holds (three-phase 0, loop 1),
    // none yet (-1).
    int series = -1;
    // The places the series passes changed or took out since the last
    // parallel pass ended, in the order they did (a place may come more
    // than once): only they can differ from what that pass left.
    Borrowed<uint32_t> changed;
    // The places of the live nodes in the list's order, when the index had
    // taken out placedAt nodes (none such: kNever).
    static constexpr uint64_t kNever = ~uint64_t{0};
    mutable Room<uint32_t> placed;
    mutable size_t placedCount = 0;
    mutable uint64_t placedAt = kNever;
};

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

int CPercentZList::DoParallelPhase() {
    return DoParallel(false);
}
int CPercentZList::DoParallelLoop() {
    return DoParallel(true);
}

namespace {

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

    // The first neighbour above or below of the node at the place, as the
    // index holds it now, and the neighbour's place: false when it was not
    // looked up (a junction, the fault, a node gone, a search sideways).
    bool Known(size_t seq, int32_t d, CPercentZ** found, size_t* at) const {
        const CPercentZ* x = m_nodes[seq];
        if (m_gone[seq] || IsJunction(x) || IsFault(x) || (d != kUp && d != kDown))
            return false;
        if (d == kDown && Parked(seq))
            return false;
        const uint32_t place = d == kUp ? m_at[seq].upAt : m_at[seq].downAt;
        *found = place == kNone ? nullptr : m_nodes[place];
        *at = place;
        return true;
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
    [[gnu::always_inline]] void Look(size_t i) {
        const CPercentZ* x = m_nodes[i];
        if (!IsJunction(x) && !IsFault(x))
            LookUp(i);
    }
    // A node alone under its upper neighbour pairs with no other whatever
    // lies below it: it waits, its lower neighbour not looked up and in no
    // group, until another node comes under the same one (then both look).
    // Everything a look calls is inlined in it, the searches below too.
    [[gnu::noinline, gnu::flatten]] void LookUp(size_t i) {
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
    // The search is inlined whole, for the direction known here.
    template <int32_t D> [[gnu::flatten]] CPercentZ* Near(const CPercentZ* x, size_t* seq) const {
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
    bool Parked(size_t i) const {
        return m_at[i].upAt != kNone && m_at[m_at[i].upAt].parked == static_cast<int32_t>(i);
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
    // Inlined where a node looks: called, it would save more registers than
    // most joins take.
    [[gnu::always_inline]] void Join(size_t i) {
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

} // namespace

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
    Pairings pairings;
    // How many nodes the list held when the pass ended: while it holds as
    // many and the passes' index holds it, no series pass changed it since
    // (each change takes nodes out), and the groups' neighbours are the
    // index's.
    size_t live = 0;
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
    std::optional<EdgeIndex> own;
    std::shared_ptr<PassState> passes;
    const EdgeIndex& index;
    Borrowed<uint8_t> taken; // by place
    // The parallel pass's neighbours above and below each node, when they
    // are the passes' index's: a chain's next node is read, not searched
    // for, unless it was taken (then the search goes past it).
    std::shared_ptr<ParallelState> parallel;
    const Pairings* pairs = nullptr;

    // The place of a node in the index, false when it has none. A walk
    // asks again and again about the nodes it just found (the next step of
    // a chain, the junction it walks from): the places of the latest are
    // kept by the node's address, which stays the node's while the copy
    // lives, as does its place (a change in the index keeps a node's place).
    // They are the copy's own: another index numbers the places anew.
    bool PlaceOf(const CPercentZ* node, size_t* seq) {
        Recent& r = recent[RecentSlot(node)];
        if (r.node == node) {
            *seq = r.seq;
            return true;
        }
        if (!index.PlaceOf(node, seq))
            return false;
        Remember(node, *seq);
        return true;
    }
    void Remember(const CPercentZ* node, size_t seq) { recent[RecentSlot(node)] = {node, seq}; }
    // Nothing taken again, for another copy of the same list: the places
    // kept stay the index's.
    void Untake() { std::fill(taken.begin(), taken.end(), uint8_t{0}); }

private:
    struct Recent {
        const CPercentZ* node = nullptr;
        size_t seq = 0;
    };
    static size_t RecentSlot(const CPercentZ* node) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(node) * 0x9E3779B97F4A7C15ull) >>
                                   61);
    }
    Recent recent[8];
};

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
    // The recorded searches apart, so that the search itself keeps few
    // registers to save; one read back is a load, before any are saved.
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
    if (found) {
        t.Remember(found, seq);
        t.taken[seq] = 1;
    }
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
            t.Remember(found, seq);
            t.taken[seq] = 1;
            return found;
        }
        if (d == kRight)
            return nullptr;
        next.Turn(d == kUp ? kDown : d == kDown ? kLeft : kRight);
    }
}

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
    // An index of the passes' state for a taking copy: the one the last
    // copy used, nothing taken, once that copy is gone (the reduction's
    // copies come one after another), else a new one.
    std::shared_ptr<TakeIndex> TakeFor(const std::shared_ptr<PassState>& pass) {
        if (m_take && m_take->passes == pass && m_take.use_count() == 1) {
            m_take->Untake();
            return m_take;
        }
        m_take = std::make_shared<TakeIndex>(pass);
        return m_take;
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
    std::optional<Borrowed<CPercentZ*>> m_room[4];
    std::optional<Borrowed<WalkTrace::Walked>> m_walkRoom[4];
    size_t m_used = 0;
    std::shared_ptr<TakeIndex> m_take;
};

CPercentZList CPercentZList::MakeTakingCopy() const {
    // An indexed copy searches its index only, never its entries: they are
    // copied only for the plain search.
    CPercentZList copy;
    // The passes' index costs nothing to make: it serves a list of any
    // length.
    const bool holds = m_nPassHolds >= 0 ? m_nPassHolds == 1 : m_pPass && m_pPass->Holds(m_nodes);
    if (holds) {
        copy.m_pTake = m_pScope ? m_pScope->TakeFor(m_pPass) : std::make_shared<TakeIndex>(m_pPass);
        if (m_pParallel && m_pParallel->pass == m_pPass && m_pParallel->live == m_nodes.size()) {
            copy.m_pTake->parallel = m_pParallel;
            copy.m_pTake->pairs = &m_pParallel->pairings;
        } else {
            copy.m_pTake->parallel.reset();
            copy.m_pTake->pairs = nullptr;
        }
    } else if (m_nodes.size() >= kIndexedCopyFrom)
        copy.m_pTake = std::make_shared<TakeIndex>(m_nodes);
    else
        copy.m_nodes = m_nodes;
    return copy;
}

CPercentZ* CPercentZList::DoFindNeighbourIndexed(CPercentZ* node, int32_t d, int32_t take) {
    TakeIndex& t = *m_pTake;
    size_t seq = 0;
    bool placed = false;
    if (take == 1 && t.PlaceOf(node, &seq)) {
        t.taken[seq] = 1;
        placed = true;
    }
    if (!HasTerminal(node, d))
        return nullptr;
    CPercentZ* known = nullptr;
    size_t at = 0;
    if (placed && t.pairs && t.pairs->Known(seq, d, &known, &at)) {
        if (!known)
            return nullptr;
        if (!t.taken[at]) {
            t.Remember(known, at);
            t.taken[at] = 1;
            return known;
        }
    }
    CPercentZ* found =
        t.index.FirstUnless(node, d, &seq, [&](size_t place) { return t.taken[place] != 0; });
    if (found) {
        t.Remember(found, seq);
        if (take == 1)
            t.taken[seq] = 1;
    }
    return found;
}

int CPercentZList::DoParallel(bool loop) {
    int merged = 0;
    CPercentZ* a = nullptr;
    CPercentZ* b = nullptr;
    // The pairs merge in the order a search from the head of the list after
    // each merge finds them: the groups, kept from the last pass, are first
    // brought up to date with what the series passes changed since.
    GetPassState(-1);
    if (m_pParallel && m_pParallel->pass == m_pPass) {
        m_pParallel->CatchUp();
    } else {
        m_pParallel.reset();
        m_pParallel = std::make_shared<ParallelState>(m_pPass);
    }
    ParallelState& state = *m_pParallel;
    Pairings& pairings = state.pairings;
    while (pairings.First(&a, &b)) {
        if (loop) {
            a->DoParallelN(*b);
            a->DoParallelPE(*b);
        } else {
            a->DoParallel(*b);
        }
        pairings.Gone(b);
        DoDelete(b);
        merged = 1;
        // The search from the head goes on to the next pair, unless the node
        // kept was the last one.
        if (m_nodes.back() == a)
            break;
    }
    state.Note();
    state.live = m_nodes.size();
    return merged;
}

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

// The calls by which the three-phase reduction and the earth-fault loop's
// differ where they are otherwise alike.
struct PhaseCalls {
    static constexpr bool loop = false;
    static void Left(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLeft(s, out, flag);
    }
    static void Right(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceRight(s, out, flag);
    }
    static void Add(CPercentZ& to, const CPercentZ& from) { to.DoAddSeries(from); }
};
struct LoopCalls {
    static constexpr bool loop = true;
    static void Left(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLoopLeft(s, out, flag);
    }
    static void Right(CPercentZList& list, CPercentZ* s, CPercentZ& out, int32_t flag) {
        list.DoReduceLoopRight(s, out, flag);
    }
    static void Add(CPercentZ& to, const CPercentZ& from) { AddLoop(to, from); }
};

// A branch linked sideways (left 128, right 32, or both): the side the
// orientation feeds from reduces, a link to the right is calculated from
// its junction; alike for three-phase faults and the loop.
template <class Calls>
void ReduceSideLinks(CPercentZList& list, CReductionHost& host, CPercentZ* s, CPercentZ& a,
                     CPercentZ& b) {
    const bool l128 = s->m_pLinkSide128 != nullptr;
    const bool l32 = s->m_pLinkSide32 != nullptr;
    const int32_t o = host.GetOrientation(s->m_pElement);
    if (l128 && l32) {
        if (o == 1) {
            Calls::Left(list, s, a, 0);
            Calls::Add(a, *s);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else if (o == 2) {
            Calls::Right(list, s, a, 0);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        }
    } else if (l128) {
        if (o == 1) {
            Calls::Left(list, s, a, 0);
            Calls::Add(a, *s);
            Calls::Right(list, s, b, 1);
        } else if (o == 2) {
            Calls::Right(list, s, a, 1);
            Calls::Left(list, s, b, 0);
            Calls::Add(b, *s);
        }
    } else {
        if (o == 1) {
            Calls::Left(list, s, a, 1);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else if (o == 2) {
            Calls::Right(list, s, a, 0);
            Calls::Add(a, *s);
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        } else {
            b = host.CalcAt(s->m_pLinkSide32, Calls::loop);
        }
    }
}

// A branch linked up to a junction only, through zero impedance or not:
// the source side upward; the motor side downward, or back up the link
// when the branch itself is of zero impedance and something feeds from
// above and below.
void ReducePhaseLinkUpOnly(CPercentZList& list, CPercentZ* s, CPercentZ& a, CPercentZ& b) {
    const double zs = s->GetZ();
    CPercentZ q = list.DoReduceUp(s, a, 1);
    a.DoAddSeries(*s);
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
        list.DoReduceUp(s, a, 0);
        if (zs > 0.0)
            a.DoAddSeries(*s);
    }
    if (b.GetZ() != 0.0 && zs > 0.0) {
        list.DoReduceDown(s, b, 0);
        s->m_pLinkDown = s->m_pLinkUp;
    }
}

// A branch with no link at all: the source side and motor side by its
// orientation (0 vertical, 1 fed from the left, 2 fed from the right).
void ReducePhaseByOrientation(CPercentZList& list, int32_t o, CPercentZ* s, CPercentZ& a,
                              CPercentZ& b) {
    if (o == 0) {
        list.DoReduceUp(s, a, 1);
        a.DoAddSeries(*s);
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
        a.DoAddSeries(*s);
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
        ReduceSideLinks<PhaseCalls>(*this, host, s, a, b);
    } else {
        ReducePhaseUpDownLinks(*this, host, s, a, b);
    }
    return s;
}

// --- earth-fault loop reduction ------------------------------------------------------------

CPercentZ CPercentZList::DoReduceLoopUp(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kUp, nullptr);
}
CPercentZ CPercentZList::DoReduceLoopDown(CPercentZ* s, CPercentZ& out, int32_t flag,
                                          int32_t& reached) {
    return DoReduceLoopDirection(s, out, flag, kDown, &reached);
}
CPercentZ CPercentZList::DoReduceLoopLeft(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kLeft, nullptr);
}
CPercentZ CPercentZList::DoReduceLoopRight(CPercentZ* s, CPercentZ& out, int32_t flag) {
    return DoReduceLoopDirection(s, out, flag, kRight, nullptr);
}

CPercentZ CPercentZList::DoReduceLoopDirection(CPercentZ* s, CPercentZ& out, int32_t flag,
                                               int32_t d, int32_t* reached) {
    CPercentZList copy = MakeTakingCopy();
    CPercentZ r = kZero;
    NextTaken next(s, d);
    for (CPercentZ* n = copy.DoTakeNext(next); n; n = copy.DoTakeNext(next)) {
        AddLoop(r, *n);
        if (d == kDown && IsTransformer(n)) {
            if (reached)
                *reached = 1;
            out = r;
        }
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
        if ((d == kUp && (IsTransformer(n) || n->m_nKind == kGenerator)) ||
            (d == kDown && IsTransformer(n))) {
            reached = 1;
            feed(*n, Pair::N);
            feed(*n, Pair::PE);
            continue;
        }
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

// Where the loop's downward reduction met another transformer: a pair
// open on either side is open on both.
void ZeroOpenPairs(const CPercentZ& a0, const CPercentZ& b0, CPercentZ& a, CPercentZ& b) {
    for (Pair p : kPairs) {
        if (Mag(a0, p) == 0.0 || Mag(b0, p) == 0.0) {
            ZeroPair(a, p);
            ZeroPair(b, p);
        }
    }
}

// A branch linked up to a junction only: up, and down to a second
// transformer, whose in-feed is put in parallel pair by pair (a pair open
// on either side is open).
void ReduceLoopLinkUpOnly(CPercentZList& list, CPercentZ* s, CPercentZ& a, CPercentZ& b) {
    list.DoReduceLoopUp(s, a, 1);
    AddLoop(a, *s);
    int32_t reached = 0;
    list.DoReduceLoopDown(s, b, 1, reached);
    if (reached != 1)
        return;
    for (Pair p : kPairs) {
        if (Mag(a, p) == 0.0 || Mag(b, p) == 0.0) {
            ZeroPair(a, p);
            ZeroPair(b, p);
        } else {
            ParallelPair(a, b, p);
            ZeroPair(b, p);
        }
    }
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
        int32_t reached = 0;
        list.DoReduceLoopDown(s, b, 1, reached);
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
    if (host.MayHoldRings() && DoReduceMesh(host, s, true, a, b))
        return s;
    if (s->m_nKind == kSource || s->m_nKind == kGenerator || IsTransformer(s)) {
        AddLoop(a, *s);
        int32_t reached = 0;
        DoReduceLoopDown(s, b, 1, reached);
        if (IsTransformer(s) && reached == 1)
            ZeroOpenPairs(*s, b, a, b);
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

// --- a mesh the passes leave ---------------------------------------------------------------

namespace {

using meshsplit::Complex;

// How a node of the list stands in the network: a junction is one node of
// it, a branch joins its upper (or left) end to its lower (or right) end,
// an in-feed joins its end to the reference. In the loop a transformer
// closes the loop on either side, and passes nothing through.
enum class Role { Junction, Branch, FeedBelow, FeedAbove, FeedBoth };

Role RoleOf(const CPercentZ* n, bool loop) {
    switch (n->m_nKind) {
    case kJunction:
        return Role::Junction;
    case kSource:
    case kGenerator:
        return Role::FeedBelow;
    case kMotorEffect:
        return Role::FeedAbove;
    case kTrans3:
    case kTrans1:
        return loop ? Role::FeedBoth : Role::Branch;
    default:
        return Role::Branch;
    }
}

int32_t Opposite(int32_t d) {
    return d == kUp ? kDown : d == kDown ? kUp : d == kLeft ? kRight : kLeft;
}

// A node's end in a direction: 2i its upper or left end, 2i + 1 its lower
// or right end.
size_t EndOf(size_t i, int32_t d) {
    return 2 * i + (d == kUp || d == kLeft ? 0 : 1);
}

// The network the list stands for, the fault's place in it and which
// branch is which node.
struct MeshNet {
    int32_t count = 0;
    std::vector<meshsplit::Branch> branches;
    std::vector<const CPercentZ*> of; // the node each branch is
    std::vector<int32_t> node;        // the network's node of each end (2i, 2i + 1)
};

// One value pair of every branch of the network, in percent.
template <class Pick> std::vector<Complex> ValuesOf(const MeshNet& net, Pick&& pick) {
    std::vector<Complex> z;
    z.reserve(net.of.size());
    for (const CPercentZ* n : net.of)
        z.push_back(pick(*n));
    return z;
}

} // namespace

bool CPercentZList::DoReduceMesh(CReductionHost& host, CPercentZ* s, bool loop, CPercentZ& a,
                                 CPercentZ& b) {
    // The nodes' ends, joined where the rectangles touch: every neighbour
    // (a ring meets a junction more than once), each pair found once from
    // its lower or right node. A node's place is found by its address in
    // an open table.
    const size_t n = m_nodes.size();
    int shift = 60;
    while ((size_t{1} << (64 - shift)) < 2 * n)
        --shift;
    std::vector<std::pair<const CPercentZ*, size_t>> table(size_t{1} << (64 - shift));
    const size_t mask = table.size() - 1;
    auto slotOf = [&](const CPercentZ* m) {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(m) * 0x9E3779B97F4A7C15ull >> shift);
    };
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t k = slotOf(m_nodes[i]);
        while (table[k].first)
            k = (k + 1) & mask;
        table[k] = {m_nodes[i], i};
        if (m_nodes[i] == s)
            at = i;
    }
    auto placeOf = [&](const CPercentZ* m) {
        size_t k = slotOf(m);
        while (table[k].first != m)
            k = (k + 1) & mask;
        return table[k].second;
    };
    std::vector<size_t> up(2 * n);
    std::iota(up.begin(), up.end(), size_t{0});
    auto find = [&](size_t x) {
        while (up[x] != x)
            x = up[x] = up[up[x]];
        return x;
    };
    auto join = [&](size_t x, size_t y) { up[find(x)] = find(y); };
    const EdgeIndex* index = m_nPassHolds == 1 ? &m_pPass->index : nullptr;
    for (size_t i = 0; i < n; ++i) {
        CPercentZ* node = m_nodes[i];
        if (IsJunction(node))
            join(2 * i, 2 * i + 1);
        for (int32_t d : {kUp, kLeft}) {
            if (!HasTerminal(node, d))
                continue;
            auto visit = [&](const CPercentZ* m) {
                join(EndOf(i, d), EndOf(placeOf(m), Opposite(d)));
                return true;
            };
            if (index) {
                index->ForEach(node, d, visit);
            } else {
                for (const CPercentZ* m : m_nodes) {
                    if (m != node && Touches(node, m, d))
                        visit(m);
                }
            }
        }
    }
    // A ring: a branch whose two ends the other branches join already, in
    // the fault's part of the network (an in-feed's far end is the
    // reference: the fault lies at its own end).
    const Role role = RoleOf(s, loop);
    const size_t pointEnd = role == Role::FeedAbove ? 2 * at : 2 * at + 1;
    {
        std::vector<size_t> part(2 * n);
        std::iota(part.begin(), part.end(), size_t{0});
        auto whole = [&](size_t x) {
            while (part[x] != x)
                x = part[x] = part[part[x]];
            return x;
        };
        std::vector<size_t> closing;
        for (size_t i = 0; i < n; ++i) {
            if (RoleOf(m_nodes[i], loop) != Role::Branch)
                continue;
            const size_t x = whole(find(2 * i));
            const size_t y = whole(find(2 * i + 1));
            if (x == y) {
                if (find(2 * i) != find(2 * i + 1))
                    closing.push_back(x);
            } else {
                part[x] = y;
            }
        }
        const size_t home = whole(find(pointEnd));
        if (std::none_of(closing.begin(), closing.end(),
                         [&](size_t x) { return whole(x) == home; }))
            return false;
    }
    MeshNet net;
    net.node.assign(2 * n, -1);
    std::vector<int32_t> number(2 * n, -1);
    for (size_t e = 0; e < 2 * n; ++e) {
        const size_t r = find(e);
        if (number[r] < 0)
            number[r] = net.count++;
        net.node[e] = number[r];
    }
    for (size_t i = 0; i < n; ++i) {
        const CPercentZ* node = m_nodes[i];
        const int32_t top = net.node[2 * i];
        const int32_t bottom = net.node[2 * i + 1];
        switch (RoleOf(node, loop)) {
        case Role::Junction:
            continue;
        case Role::Branch:
            net.branches.push_back({top, bottom});
            break;
        case Role::FeedBelow:
            net.branches.push_back({bottom, meshsplit::kReference});
            break;
        case Role::FeedAbove:
            net.branches.push_back({top, meshsplit::kReference});
            break;
        case Role::FeedBoth:
            net.branches.push_back({top, meshsplit::kReference});
            net.of.push_back(node);
            net.branches.push_back({bottom, meshsplit::kReference});
            break;
        }
        net.of.push_back(node);
    }
    const int32_t point = net.node[pointEnd];

    // The fault point and the side its own node is on, as the reduction of
    // a tree takes them: a supply or generator feeds it from above, a motor
    // effect from below; a branch's fault lies at its lower (or right) end,
    // the branch itself on the source side, but on the motor side when it
    // is fed from the right.
    meshsplit::Fault fault;
    bool ownIsSource = true;
    CObjElement* linked = nullptr;
    fault.node = point;
    if (role != Role::Junction) {
        // The own node's branch at the fault end (an in-feed on both sides
        // is a transformer faulted below).
        const auto first =
            static_cast<int32_t>(std::find(net.of.begin(), net.of.end(), s) - net.of.begin());
        fault.own = role == Role::FeedBoth ? first + 1 : first;
        ownIsSource = role != Role::FeedAbove;
        if (role == Role::Branch) {
            const bool sideLinks = s->m_pLinkSide128 || s->m_pLinkSide32;
            const bool upDown = s->m_pLinkUp || s->m_pLinkDown;
            // Linked up or down, the branch hangs: its own orientation
            // only counts for a branch linked sideways or not at all.
            const int32_t o = upDown && !sideLinks ? 0 : host.GetOrientation(s->m_pElement);
            if (o != 1 && o != 2 && (sideLinks || o != 0))
                return false; // the reduction of a tree reduces nothing there either
            ownIsSource = o != 2;
            // Through no impedance at a junction beyond the fault, the
            // junction's own calculation is the motor side.
            linked = sideLinks ? s->m_pLinkSide32 : s->m_pLinkDown;
        }
    }

    auto solve = [&](auto pick, meshsplit::Result& r) {
        r = meshsplit::Solve(net.count, net.branches, ValuesOf(net, pick), fault);
        return r.solved;
    };
    auto anyOf = [&](auto test) { return std::any_of(net.of.begin(), net.of.end(), test); };
    CPercentZ source = kZero;
    CPercentZ motor = kZero;
    // The source side and the motor side of one solution.
    auto sides = [&](const meshsplit::Result& r, Complex* onSource, Complex* onMotor) {
        if (fault.own < 0) {
            *onSource = r.total;
            *onMotor = Complex();
        } else {
            *onSource = ownIsSource ? r.own : r.other;
            *onMotor = ownIsSource ? r.other : r.own;
        }
    };
    Complex zs;
    Complex zm;
    if (!loop) {
        meshsplit::Result phase;
        if (!solve([](const CPercentZ& z) { return Complex(z.m_dR, z.m_dX); }, phase))
            return false;
        sides(phase, &zs, &zm);
        source.m_dR = zs.real();
        source.m_dX = zs.imag();
        motor.m_dR = zm.real();
        motor.m_dX = zm.imag();
        // The motor-resistance share combines as the real part of the same
        // network with the share in place of %R (as a parallel step does).
        if (anyOf([](const CPercentZ* z) { return z->m_dRMotor != 0.0; })) {
            meshsplit::Result share;
            if (!solve([](const CPercentZ& z) { return Complex(z.m_dRMotor, z.m_dX); }, share))
                return false;
            sides(share, &zs, &zm);
            source.m_dRMotor = zs.real();
            motor.m_dRMotor = zm.real();
        }
        // The half-voltage loop is the network of the phase values less the
        // half-voltage pair.
        if (anyOf([](const CPercentZ* z) { return z->m_dRHalf != 0.0 || z->m_dXHalf != 0.0; })) {
            meshsplit::Result half;
            if (!solve(
                    [](const CPercentZ& z) {
                        return Complex(z.m_dR - z.m_dRHalf, z.m_dX - z.m_dXHalf);
                    },
                    half))
                return false;
            sides(half, &zs, &zm);
            if (zs != Complex()) {
                source.m_dRHalf = source.m_dR - zs.real();
                source.m_dXHalf = source.m_dX - zs.imag();
            }
            if (zm != Complex()) {
                motor.m_dRHalf = motor.m_dR - zm.real();
                motor.m_dXHalf = motor.m_dX - zm.imag();
            }
        }
    } else {
        meshsplit::Result pairN;
        meshsplit::Result pairPE;
        if (!solve([](const CPercentZ& z) { return Complex(z.m_dRN, z.m_dXN); }, pairN) ||
            !solve([](const CPercentZ& z) { return Complex(z.m_dRPE, z.m_dXPE); }, pairPE))
            return false;
        sides(pairN, &zs, &zm);
        source.m_dRN = zs.real();
        source.m_dXN = zs.imag();
        motor.m_dRN = zm.real();
        motor.m_dXN = zm.imag();
        sides(pairPE, &zs, &zm);
        source.m_dRPE = zs.real();
        source.m_dXPE = zs.imag();
        motor.m_dRPE = zm.real();
        motor.m_dXPE = zm.imag();
    }
    a = source;
    b = linked ? host.CalcAt(linked, loop) : motor;
    // A branch of impedance linked up only, with something feeding from
    // below, is marked as at the junction above, as the tree's reduction
    // marks it: its point then takes the motor side alone.
    if (!loop && role == Role::Branch && s->m_pLinkUp && !s->m_pLinkDown && !s->m_pLinkSide128 &&
        !s->m_pLinkSide32 && SquaredZ(*s) > 0.0 && SquaredZ(motor) > 0.0)
        s->m_pLinkDown = s->m_pLinkUp;
    return true;
}
