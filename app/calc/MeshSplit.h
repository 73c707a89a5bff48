#pragma once

// The exact split of a meshed network at a fault point: what the series and
// parallel steps of the reduction cannot take apart (a ring fed from more
// than one place, a bridge between the two sides of a fault) is solved as
// a nodal system. Pure arithmetic on a graph of impedances, no nodes of the
// reduction: the reduction says which branch is which.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace meshsplit {

using Complex = std::complex<double>;

// Disjoint sets of 0 .. n - 1, joined one pair at a time.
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

// The reference (earth, or the driving voltages of all in-feeds shorted) as
// an end of a branch: an in-feed is a branch from its node to it.
constexpr int32_t kReference = -1;

// One branch between two nodes (0 .. count - 1) or a node and the
// reference.
struct Branch {
    int32_t a;
    int32_t b;
};

// The fault at one node. The branches that meet there fall on two sides:
// `own` is the one the reduction names (the faulted branch, or the in-feed
// the fault lies on), and the side it is on; every other branch at the node
// is the other side. A branch of no impedance joins its two nodes into one:
// a branch beyond such a join belongs to the side of the join.
struct Fault {
    int32_t node = 0;
    int32_t own = -1; // a branch index, or -1 when the fault point has no sides
};

// The driving-point impedance at the fault and the two sides' shares:
// with the two sides' branches joined at the fault (the fault does join
// them), each side's impedance is the fault voltage over the current that
// side carries into the fault. The two in parallel give the total exactly.
// A side that reaches no in-feed but through the fault carries no current:
// it has no impedance (zero, as the reduction writes "none").
struct Result {
    bool solved = false; // false: the zero branches meet in a way no side can be told
    Complex total;       // zero when the fault is shorted or no in-feed is reached
    Complex own;         // the side of the own branch
    Complex other;       // the other side
};

// Solves the network (impedances z, one for each branch) for the fault.
Result Solve(int32_t count, const std::vector<Branch>& branches, const std::vector<Complex>& z,
             const Fault& fault);

} // namespace meshsplit
