#include "MeshSplit.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <numeric>
#include <queue>
#include <utility>

namespace meshsplit {

namespace {

class Sets {
public:
    explicit Sets(size_t n) : m_up(n) { std::iota(m_up.begin(), m_up.end(), size_t{0}); }
    size_t Find(size_t x) {
        while (m_up[x] != x)
            x = m_up[x] = m_up[m_up[x]];
        return x;
    }
    void Join(size_t a, size_t b) { m_up[Find(a)] = Find(b); }

private:
    std::vector<size_t> m_up;
};

} // namespace

Result Solve(int32_t count, const std::vector<Branch>& branches, const std::vector<Complex>& z,
             const Fault& fault) {
    const auto n = static_cast<size_t>(count);
    const size_t ref = n;
    auto at = [&](int32_t x) { return x == kReference ? ref : static_cast<size_t>(x); };
    const auto p = static_cast<size_t>(fault.node);
    Result result;

    // Branches of no impedance join their ends into one node.
    Sets joined(n + 1);
    for (size_t k = 0; k < branches.size(); ++k) {
        if (z[k] == Complex())
            joined.Join(at(branches[k].a), at(branches[k].b));
    }
    const size_t point = joined.Find(p);
    if (point == joined.Find(ref)) {
        // The fault is on the reference: no impedance on either side.
        result.solved = true;
        return result;
    }

    // The side of every node joined to the fault point through branches
    // of no impedance: the side of the first such branch from the point
    // (1 the own branch's, 2 the other). A node reached from both sides
    // leaves the sides untold.
    std::vector<uint8_t> side(n + 1, 0);
    std::vector<size_t> queue;
    auto mark = [&](size_t x, uint8_t s) {
        if (x == p)
            return true;
        if (side[x] == 0) {
            side[x] = s;
            queue.push_back(x);
            return true;
        }
        return side[x] == s;
    };
    for (size_t k = 0; k < branches.size(); ++k) {
        if (z[k] != Complex())
            continue;
        const size_t a = at(branches[k].a);
        const size_t b = at(branches[k].b);
        const uint8_t s = static_cast<int32_t>(k) == fault.own ? 1 : 2;
        if ((a == p && !mark(b, s)) || (b == p && !mark(a, s)))
            return result;
    }
    for (size_t q = 0; q < queue.size(); ++q) {
        const size_t x = queue[q];
        for (size_t k = 0; k < branches.size(); ++k) {
            if (z[k] != Complex())
                continue;
            const size_t a = at(branches[k].a);
            const size_t b = at(branches[k].b);
            if ((a == x && !mark(b, side[x])) || (b == x && !mark(a, side[x])))
                return result;
        }
    }

    // The fault point cut in two, one half for each side (0 the own
    // branch's, 1 the other's), and the other nodes numbered after them.
    const size_t earth = joined.Find(ref);
    std::vector<int32_t> number(n + 1, -1);
    int32_t count2 = 2;
    auto nodeOf = [&](size_t original, size_t k) -> int32_t {
        const size_t root = joined.Find(original);
        if (root == earth)
            return -1;
        if (root == point) {
            const uint8_t s =
                original == p ? (static_cast<int32_t>(k) == fault.own ? 1 : 2) : side[original];
            return s == 1 ? 0 : 1;
        }
        if (number[root] < 0)
            number[root] = count2++;
        return number[root];
    };
    struct Edge {
        int32_t a;
        int32_t b; // -1 the reference
        Complex y;
    };
    std::vector<Edge> edges;
    // What each side reaches without passing the fault point.
    Sets beyond(n + 1);
    for (size_t k = 0; k < branches.size(); ++k) {
        if (z[k] == Complex())
            continue;
        const size_t a0 = at(branches[k].a);
        const size_t b0 = at(branches[k].b);
        const size_t a = joined.Find(a0);
        const size_t b = joined.Find(b0);
        if (a == b)
            continue;
        if (a != point && b != point)
            beyond.Join(a, b);
        int32_t x = nodeOf(a0, k);
        int32_t y = nodeOf(b0, k);
        if (x < 0)
            std::swap(x, y);
        edges.push_back({x, y, 1.0 / z[k]});
    }
    bool reaches[2] = {false, false};
    for (size_t k = 0; k < branches.size(); ++k) {
        if (z[k] == Complex())
            continue;
        const size_t a0 = at(branches[k].a);
        const size_t b0 = at(branches[k].b);
        const size_t a = joined.Find(a0);
        const size_t b = joined.Find(b0);
        if ((a == point) == (b == point))
            continue;
        const size_t far = a == point ? b : a;
        if (far == earth || beyond.Find(far) == beyond.Find(earth))
            reaches[nodeOf(a == point ? a0 : b0, k)] = true;
    }
    result.solved = true;
    if (!reaches[0] && !reaches[1])
        return result; // no in-feed: no current, no impedance

    // The admittances among the nodes, the reference left out (a branch to
    // it adds to its node's own only); every node but the two halves is
    // taken out, fewest neighbours first (a ring hung in a tree leaves few),
    // and the halves' two-by-two is left.
    const auto m = static_cast<size_t>(count2);
    std::vector<Complex> own(m);
    std::vector<std::vector<std::pair<int32_t, Complex>>> next(m);
    auto link = [&](int32_t i, int32_t j, Complex y) {
        for (auto& e : next[static_cast<size_t>(i)]) {
            if (e.first == j) {
                e.second += y;
                return;
            }
        }
        next[static_cast<size_t>(i)].emplace_back(j, y);
    };
    for (const Edge& e : edges) {
        own[static_cast<size_t>(e.a)] += e.y;
        if (e.b < 0)
            continue;
        own[static_cast<size_t>(e.b)] += e.y;
        link(e.a, e.b, -e.y);
        link(e.b, e.a, -e.y);
    }
    std::vector<bool> gone(m, false);
    using Entry = std::pair<size_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> fewest;
    for (size_t i = 2; i < m; ++i)
        fewest.emplace(next[i].size(), static_cast<int32_t>(i));
    while (!fewest.empty()) {
        const auto [degree, k] = fewest.top();
        fewest.pop();
        const auto kk = static_cast<size_t>(k);
        if (gone[kk] || degree != next[kk].size())
            continue;
        gone[kk] = true;
        const Complex pivot = own[kk];
        if (pivot == Complex())
            continue; // an island of no admittance at all
        const std::vector<std::pair<int32_t, Complex>> around = std::move(next[kk]);
        for (const auto& [i, yi] : around) {
            auto& list = next[static_cast<size_t>(i)];
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const auto& e) { return e.first == k; }));
            own[static_cast<size_t>(i)] -= yi * yi / pivot;
            for (const auto& [j, yj] : around) {
                if (j != i)
                    link(i, j, -yi * yj / pivot);
            }
        }
        for (const auto& [i, yi] : around) {
            if (i >= 2)
                fewest.emplace(next[static_cast<size_t>(i)].size(), i);
        }
    }
    Complex between;
    for (const auto& e : next[0]) {
        if (e.first == 1)
            between = -e.second;
    }
    // Both halves at the fault voltage: each takes its own admittance
    // less the one between them.
    const Complex toOwn = own[0] - between;
    const Complex toOther = own[1] - between;
    const Complex total = toOwn + toOther;
    if (total == Complex()) {
        result.solved = false;
        return result;
    }
    result.total = 1.0 / total;
    if (reaches[0])
        result.own = reaches[1] ? 1.0 / toOwn : result.total;
    if (reaches[1])
        result.other = reaches[0] ? 1.0 / toOther : result.total;
    return result;
}

} // namespace meshsplit
