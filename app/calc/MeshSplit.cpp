#include "MeshSplit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace meshsplit {

namespace {

// One solution: the network's nodes are numbered 0 .. n - 1 and the
// reference n.
class Solver {
public:
    Solver(int32_t count, const std::vector<Branch>& branches, const std::vector<Complex>& z,
           const Fault& fault)
        : m_n(static_cast<size_t>(count)), m_branches(branches), m_z(z), m_fault(fault),
          m_p(static_cast<size_t>(fault.node)), m_joined(m_n + 1), m_number(m_n + 1, -1) {}

    Result Solve() {
        Result result;
        // Branches of no impedance join their ends into one node.
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] == Complex()) {
                m_zero.push_back(k);
                m_joined.Join(At(m_branches[k].a), At(m_branches[k].b));
            }
        }
        m_point = m_joined.Find(m_p);
        m_earth = m_joined.Find(m_n);
        if (m_point == m_earth) {
            // The fault is on the reference: no impedance on either side.
            result.solved = true;
            return result;
        }
        if (!TellSides())
            return result;
        CutAtPoint();
        result.solved = true;
        if (!m_reaches[0] && !m_reaches[1])
            return result; // no in-feed: no current, no impedance
        Eliminate();
        return Halves(result);
    }

private:
    size_t At(int32_t x) const { return x == kReference ? m_n : static_cast<size_t>(x); }
    uint8_t SideOfBranch(size_t k) const { return static_cast<int32_t>(k) == m_fault.own ? 1 : 2; }

    // The side of every node joined to the fault point through branches of
    // no impedance: the side of the first such branch from the point (1
    // the own branch's, 2 the other). False when a node is reached from
    // both sides: the sides cannot be told.
    bool TellSides() {
        if (m_zero.empty())
            return true;
        m_side.assign(m_n + 1, 0);
        std::vector<size_t> queue;
        auto mark = [&](size_t x, uint8_t s) {
            if (x == m_p)
                return true;
            if (m_side[x] == 0) {
                m_side[x] = s;
                queue.push_back(x);
                return true;
            }
            return m_side[x] == s;
        };
        for (size_t k : m_zero) {
            const size_t a = At(m_branches[k].a);
            const size_t b = At(m_branches[k].b);
            const uint8_t s = SideOfBranch(k);
            if ((a == m_p && !mark(b, s)) || (b == m_p && !mark(a, s)))
                return false;
        }
        for (size_t q = 0; q < queue.size(); ++q) {
            const size_t x = queue[q];
            for (size_t k : m_zero) {
                const size_t a = At(m_branches[k].a);
                const size_t b = At(m_branches[k].b);
                if ((a == x && !mark(b, m_side[x])) || (b == x && !mark(a, m_side[x])))
                    return false;
            }
        }
        return true;
    }

    // The node of an end of branch k with the fault point cut in two, one
    // half for each side (0 the own branch's, 1 the other's), the other
    // nodes numbered after them; -1 the reference.
    int32_t NodeOf(size_t original, size_t root, size_t k) {
        if (root == m_earth)
            return -1;
        if (root == m_point) {
            const uint8_t s = original == m_p ? SideOfBranch(k) : m_side[original];
            return s == 1 ? 0 : 1;
        }
        if (m_number[root] < 0)
            m_number[root] = m_count++;
        return m_number[root];
    }

    // The branches of impedance on the cut network, and which half reaches
    // an in-feed without passing the fault point.
    void CutAtPoint() {
        Sets beyond(m_n + 1);
        struct AtPoint {
            int32_t half;
            size_t far;
        };
        std::vector<AtPoint> atPoint;
        m_edges.reserve(m_branches.size());
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] == Complex())
                continue;
            const size_t a0 = At(m_branches[k].a);
            const size_t b0 = At(m_branches[k].b);
            const size_t a = m_joined.Find(a0);
            const size_t b = m_joined.Find(b0);
            if (a == b)
                continue;
            int32_t x = NodeOf(a0, a, k);
            int32_t y = NodeOf(b0, b, k);
            if (a == m_point)
                atPoint.push_back({x, b});
            else if (b == m_point)
                atPoint.push_back({y, a});
            else
                beyond.Join(a, b);
            if (x < 0)
                std::swap(x, y);
            m_edges.push_back({x, y, 1.0 / m_z[k]});
        }
        const size_t earth = beyond.Find(m_earth);
        for (const AtPoint& e : atPoint) {
            if (e.far == m_earth || beyond.Find(e.far) == earth)
                m_reaches[e.half] = true;
        }
    }

    // The admittances among the nodes, the reference left out (a branch to
    // it adds to its node's own only), as a list of links per node in one
    // pool.
    struct LinkEntry {
        int32_t to;
        int32_t next; // the node's next link, -1 none
        Complex y;
    };
    void Link(int32_t i, int32_t j, Complex y) {
        const auto ii = static_cast<size_t>(i);
        for (int32_t e = m_first[ii]; e >= 0; e = m_pool[static_cast<size_t>(e)].next) {
            if (m_pool[static_cast<size_t>(e)].to == j) {
                m_pool[static_cast<size_t>(e)].y += y;
                return;
            }
        }
        int32_t slot;
        if (m_free >= 0) {
            slot = m_free;
            m_free = m_pool[static_cast<size_t>(slot)].next;
            m_pool[static_cast<size_t>(slot)] = {j, m_first[ii], y};
        } else {
            slot = static_cast<int32_t>(m_pool.size());
            m_pool.push_back({j, m_first[ii], y});
        }
        m_first[ii] = slot;
        ++m_degree[ii];
    }
    void Unlink(int32_t i, int32_t j) {
        const auto ii = static_cast<size_t>(i);
        for (int32_t* at = &m_first[ii]; *at >= 0; at = &m_pool[static_cast<size_t>(*at)].next) {
            const int32_t e = *at;
            if (m_pool[static_cast<size_t>(e)].to == j) {
                *at = m_pool[static_cast<size_t>(e)].next;
                m_pool[static_cast<size_t>(e)].next = m_free;
                m_free = e;
                --m_degree[ii];
                return;
            }
        }
    }

    // Every node but the two halves is taken out, fewest links first (a
    // ring hung in a tree leaves few), the lower number of equal ones first,
    // and the halves' two-by-two is left. The order is kept as it is: the
    // stored results hold its rounding to the bit.
    void Eliminate() {
        const auto m = static_cast<size_t>(m_count);
        m_own.assign(m, Complex());
        m_first.assign(m, -1);
        m_degree.assign(m, 0);
        m_pool.reserve(2 * m_edges.size());
        for (const Edge& e : m_edges) {
            m_own[static_cast<size_t>(e.a)] += e.y;
            if (e.b < 0)
                continue;
            m_own[static_cast<size_t>(e.b)] += e.y;
            Link(e.a, e.b, -e.y);
            Link(e.b, e.a, -e.y);
        }
        std::vector<uint8_t> gone(m, 0);
        using Entry = std::pair<int32_t, int32_t>;
        std::vector<Entry> heap;
        heap.reserve(4 * m);
        for (size_t i = 2; i < m; ++i)
            heap.emplace_back(m_degree[i], static_cast<int32_t>(i));
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> fewest(std::greater<>(),
                                                                              std::move(heap));
        std::vector<std::pair<int32_t, Complex>> around;
        while (!fewest.empty()) {
            const auto [degree, k] = fewest.top();
            fewest.pop();
            const auto kk = static_cast<size_t>(k);
            if (gone[kk] || degree != m_degree[kk])
                continue;
            gone[kk] = 1;
            const Complex pivot = m_own[kk];
            if (pivot == Complex())
                continue; // an island of no admittance at all
            around.clear();
            for (int32_t e = m_first[kk]; e >= 0; e = m_pool[static_cast<size_t>(e)].next)
                around.emplace_back(m_pool[static_cast<size_t>(e)].to,
                                    m_pool[static_cast<size_t>(e)].y);
            TakeOut(k, pivot, around);
            for (const auto& [i, yi] : around) {
                if (i >= 2)
                    fewest.emplace(m_degree[static_cast<size_t>(i)], i);
            }
        }
    }
    // Node k taken out: its neighbours' own admittances and links change.
    // Each pair of neighbours takes one term, so the order of the
    // neighbours moves no bit.
    void TakeOut(int32_t k, Complex pivot, const std::vector<std::pair<int32_t, Complex>>& around) {
        for (const auto& [i, yi] : around) {
            Unlink(i, k);
            m_own[static_cast<size_t>(i)] -= yi * yi / pivot;
            for (const auto& [j, yj] : around) {
                if (j != i)
                    Link(i, j, -yi * yj / pivot);
            }
        }
    }

    // Both halves at the fault voltage: each takes its own admittance less
    // the one between them.
    Result& Halves(Result& result) const {
        Complex between;
        for (int32_t e = m_first[0]; e >= 0; e = m_pool[static_cast<size_t>(e)].next) {
            if (m_pool[static_cast<size_t>(e)].to == 1)
                between = -m_pool[static_cast<size_t>(e)].y;
        }
        const Complex toOwn = m_own[0] - between;
        const Complex toOther = m_own[1] - between;
        const Complex total = toOwn + toOther;
        if (total == Complex()) {
            result.solved = false;
            return result;
        }
        result.total = 1.0 / total;
        if (m_reaches[0])
            result.own = m_reaches[1] ? 1.0 / toOwn : result.total;
        if (m_reaches[1])
            result.other = m_reaches[0] ? 1.0 / toOther : result.total;
        return result;
    }

    struct Edge {
        int32_t a;
        int32_t b; // -1 the reference
        Complex y;
    };
    const size_t m_n;
    const std::vector<Branch>& m_branches;
    const std::vector<Complex>& m_z;
    const Fault& m_fault;
    const size_t m_p;            // the fault's node
    Sets m_joined;               // by branches of no impedance
    std::vector<size_t> m_zero;  // the branches of no impedance
    size_t m_point = 0;
    size_t m_earth = 0;
    std::vector<uint8_t> m_side; // with no branch of no impedance, none
    std::vector<int32_t> m_number; // of the cut network, by joined node
    int32_t m_count = 2;
    std::vector<Edge> m_edges;
    bool m_reaches[2] = {false, false};
    std::vector<Complex> m_own;
    std::vector<int32_t> m_first;  // each node's first link in the pool
    std::vector<int32_t> m_degree; // each node's links
    std::vector<LinkEntry> m_pool;
    int32_t m_free = -1; // the pool's first free entry
};

} // namespace

Result Solve(int32_t count, const std::vector<Branch>& branches, const std::vector<Complex>& z,
             const Fault& fault) {
    return Solver(count, branches, z, fault).Solve();
}

} // namespace meshsplit
