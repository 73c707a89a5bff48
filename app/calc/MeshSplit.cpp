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
          m_p(static_cast<size_t>(fault.node)), m_joined(m_n + 1), m_side(m_n + 1, 0),
          m_number(m_n + 1, -1) {}

    Result Solve() {
        Result result;
        // Branches of no impedance join their ends into one node.
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] == Complex())
                m_joined.Join(At(m_branches[k].a), At(m_branches[k].b));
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
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] != Complex())
                continue;
            const size_t a = At(m_branches[k].a);
            const size_t b = At(m_branches[k].b);
            const uint8_t s = SideOfBranch(k);
            if ((a == m_p && !mark(b, s)) || (b == m_p && !mark(a, s)))
                return false;
        }
        for (size_t q = 0; q < queue.size(); ++q) {
            const size_t x = queue[q];
            for (size_t k = 0; k < m_branches.size(); ++k) {
                if (m_z[k] != Complex())
                    continue;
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
    int32_t NodeOf(size_t original, size_t k) {
        const size_t root = m_joined.Find(original);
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

    // A branch's two ends, as given and as joined by branches of no
    // impedance.
    struct Ends {
        size_t a0;
        size_t b0;
        size_t a;
        size_t b;
    };
    Ends EndsOf(size_t k) {
        const size_t a0 = At(m_branches[k].a);
        const size_t b0 = At(m_branches[k].b);
        return {a0, b0, m_joined.Find(a0), m_joined.Find(b0)};
    }

    // The branches of impedance on the cut network, and which half reaches
    // an in-feed without passing the fault point.
    void CutAtPoint() {
        Sets beyond(m_n + 1);
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] == Complex())
                continue;
            const Ends e = EndsOf(k);
            if (e.a == e.b)
                continue;
            if (e.a != m_point && e.b != m_point)
                beyond.Join(e.a, e.b);
            int32_t x = NodeOf(e.a0, k);
            int32_t y = NodeOf(e.b0, k);
            if (x < 0)
                std::swap(x, y);
            m_edges.push_back({x, y, 1.0 / m_z[k]});
        }
        for (size_t k = 0; k < m_branches.size(); ++k) {
            if (m_z[k] == Complex())
                continue;
            const Ends e = EndsOf(k);
            if ((e.a == m_point) == (e.b == m_point))
                continue;
            const size_t far = e.a == m_point ? e.b : e.a;
            if (far == m_earth || beyond.Find(far) == beyond.Find(m_earth))
                m_reaches[NodeOf(e.a == m_point ? e.a0 : e.b0, k)] = true;
        }
    }

    void Link(int32_t i, int32_t j, Complex y) {
        for (auto& e : m_next[static_cast<size_t>(i)]) {
            if (e.first == j) {
                e.second += y;
                return;
            }
        }
        m_next[static_cast<size_t>(i)].emplace_back(j, y);
    }

    // The admittances among the nodes, the reference left out (a branch to
    // it adds to its node's own only); every node but the two halves is
    // taken out, fewest neighbours first (a ring hung in a tree leaves few),
    // and the halves' two-by-two is left.
    void Eliminate() {
        const auto m = static_cast<size_t>(m_count);
        m_own.assign(m, Complex());
        m_next.assign(m, {});
        for (const Edge& e : m_edges) {
            m_own[static_cast<size_t>(e.a)] += e.y;
            if (e.b < 0)
                continue;
            m_own[static_cast<size_t>(e.b)] += e.y;
            Link(e.a, e.b, -e.y);
            Link(e.b, e.a, -e.y);
        }
        std::vector<bool> gone(m, false);
        using Entry = std::pair<size_t, int32_t>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> fewest;
        for (size_t i = 2; i < m; ++i)
            fewest.emplace(m_next[i].size(), static_cast<int32_t>(i));
        while (!fewest.empty()) {
            const auto [degree, k] = fewest.top();
            fewest.pop();
            const auto kk = static_cast<size_t>(k);
            if (gone[kk] || degree != m_next[kk].size())
                continue;
            gone[kk] = true;
            const Complex pivot = m_own[kk];
            if (pivot == Complex())
                continue; // an island of no admittance at all
            const std::vector<std::pair<int32_t, Complex>> around = std::move(m_next[kk]);
            TakeOut(k, pivot, around);
            for (const auto& [i, yi] : around) {
                if (i >= 2)
                    fewest.emplace(m_next[static_cast<size_t>(i)].size(), i);
            }
        }
    }
    // Node k taken out: its neighbours' own admittances and links change.
    void TakeOut(int32_t k, Complex pivot, const std::vector<std::pair<int32_t, Complex>>& around) {
        for (const auto& [i, yi] : around) {
            auto& list = m_next[static_cast<size_t>(i)];
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const auto& e) { return e.first == k; }));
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
        for (const auto& e : m_next[0]) {
            if (e.first == 1)
                between = -e.second;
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
    const size_t m_p; // the fault's node
    Sets m_joined;    // by branches of no impedance
    size_t m_point = 0;
    size_t m_earth = 0;
    std::vector<uint8_t> m_side;
    std::vector<int32_t> m_number; // of the cut network, by joined node
    int32_t m_count = 2;
    std::vector<Edge> m_edges;
    bool m_reaches[2] = {false, false};
    std::vector<Complex> m_own;
    std::vector<std::vector<std::pair<int32_t, Complex>>> m_next;
};

} // namespace

Result Solve(int32_t count, const std::vector<Branch>& branches, const std::vector<Complex>& z,
             const Fault& fault) {
    return Solver(count, branches, z, fault).Solve();
}

} // namespace meshsplit
