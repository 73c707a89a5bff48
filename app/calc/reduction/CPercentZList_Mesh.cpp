// A ring the passes leave, solved exactly.

#include "app/calc/CPercentZList.h"
#include "app/calc/MeshSplit.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

using namespace reduction;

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
