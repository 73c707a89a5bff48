// A ring the series and parallel passes leave in the fault's part of the
// network, solved exactly as a nodal system (meshsplit), with the fault
// point's sides as the tree's reduction takes them. Keeps nothing.

#include "app/calc/CPercentZList.h"
#include "app/calc/MeshSplit.h"
#include "app/calc/reduction/EdgeIndex.h"
#include "app/calc/reduction/PassState.h"
#include "app/calc/reduction/Rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

using namespace reduction;

namespace {

using meshsplit::Complex;

// How a node of the list stands in the network: a junction is one node of
// it, a branch joins its upper (or left) end to its lower (or right) end,
// an in-feed joins its end to the reference. In the loop a transformer
// closes the loop of its own secondary's level only: its primary winding
// (delta or phase to phase) carries no neutral current back to the level
// above, whatever stands below it, and nothing passes through it.
enum class Role { Junction, Branch, FeedBelow, FeedAbove };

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
        return loop ? Role::FeedBelow : Role::Branch;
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
    for (size_t i = 0; i < net.of.size(); ++i)
        z.push_back(pick(*net.of[i]));
    return z;
}

// The nodes' ends (2i, 2i + 1), joined where the nodes meet: a junction's
// two ends are one, and every neighbour is joined at the ends that touch
// (a ring meets a junction more than once), each pair found once from its
// lower or right node.
class Ends {
public:
    Ends(const std::vector<CPercentZ*>& nodes, const EdgeIndex* index) : m_sets(2 * nodes.size()) {
        const Places places(nodes);
        for (size_t i = 0; i < nodes.size(); ++i) {
            CPercentZ* node = nodes[i];
            if (IsJunction(node))
                Join(2 * i, 2 * i + 1);
            for (int32_t d : {kUp, kLeft}) {
                if (!HasTerminal(node, d))
                    continue;
                auto visit = [&](const CPercentZ* m) {
                    Join(EndOf(i, d), EndOf(places.Of(m), Opposite(d)));
                    return true;
                };
                // The passes' index, where it holds the list, finds what
                // the list's own search finds.
                if (index) {
                    index->ForEach(node, d, visit);
                } else {
                    for (const CPercentZ* m : nodes) {
                        if (m != node && Touches(node, m, d))
                            visit(m);
                    }
                }
            }
        }
    }
    // The end's representative: ends with one are one node of the network.
    size_t Find(size_t x) { return m_sets.Find(x); }

private:
    void Join(size_t x, size_t y) { m_sets.Join(x, y); }
    // A node's place in the list, by its address in an open table.
    class Places {
    public:
        explicit Places(const std::vector<CPercentZ*>& nodes) {
            while ((size_t{1} << (64 - m_shift)) < 2 * nodes.size())
                --m_shift;
            m_table.resize(size_t{1} << (64 - m_shift));
            m_mask = m_table.size() - 1;
            for (size_t i = 0; i < nodes.size(); ++i) {
                size_t k = SlotOf(nodes[i]);
                while (m_table[k].first)
                    k = (k + 1) & m_mask;
                m_table[k] = {nodes[i], i};
            }
        }
        size_t Of(const CPercentZ* m) const {
            size_t k = SlotOf(m);
            while (m_table[k].first != m)
                k = (k + 1) & m_mask;
            return m_table[k].second;
        }

    private:
        size_t SlotOf(const CPercentZ* m) const {
            return static_cast<size_t>(reinterpret_cast<uintptr_t>(m) * 0x9E3779B97F4A7C15ull >>
                                       m_shift);
        }
        int m_shift = 60;
        size_t m_mask = 0;
        std::vector<std::pair<const CPercentZ*, size_t>> m_table;
    };
    meshsplit::Sets m_sets;
};

// Whether a ring lies in the fault's part of the network: a branch whose
// two ends the other branches join already (an in-feed's far end is the
// reference: the fault lies at its own end).
bool HasRingAt(const std::vector<CPercentZ*>& nodes, Ends& ends, bool loop, size_t pointEnd) {
    const size_t n = nodes.size();
    // The ends joined by the branches too: a branch whose ends are joined
    // already closes a ring.
    meshsplit::Sets part(2 * n);
    auto whole = [&](size_t x) { return part.Find(x); };
    std::vector<size_t> closing;
    for (size_t i = 0; i < n; ++i) {
        if (RoleOf(nodes[i], loop) != Role::Branch)
            continue;
        const size_t x = whole(ends.Find(2 * i));
        const size_t y = whole(ends.Find(2 * i + 1));
        if (x == y) {
            if (ends.Find(2 * i) != ends.Find(2 * i + 1))
                closing.push_back(x);
        } else {
            part.Join(x, y);
        }
    }
    const size_t home = whole(ends.Find(pointEnd));
    return std::any_of(closing.begin(), closing.end(), [&](size_t x) { return whole(x) == home; });
}

// The network the list stands for: a node for each set of joined ends, a
// branch for each node that is no junction.
MeshNet MakeNet(const std::vector<CPercentZ*>& nodes, Ends& ends, bool loop) {
    const size_t n = nodes.size();
    MeshNet net;
    net.node.assign(2 * n, -1);
    std::vector<int32_t> number(2 * n, -1);
    for (size_t e = 0; e < 2 * n; ++e) {
        const size_t r = ends.Find(e);
        if (number[r] < 0)
            number[r] = net.count++;
        net.node[e] = number[r];
    }
    for (size_t i = 0; i < n; ++i) {
        const CPercentZ* node = nodes[i];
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
        }
        net.of.push_back(node);
    }
    return net;
}

// The fault point and the side its own node is on, as the reduction of a
// tree takes them: a supply or generator feeds it from above, a motor
// effect from below; a branch's fault lies at its lower (or right) end,
// the branch itself on the source side, but on the motor side when it is
// fed from the right.
struct MeshFault {
    meshsplit::Fault fault;
    bool ownIsSource = true;
    // Through no impedance at a junction beyond the fault, the junction's
    // own calculation is the motor side.
    CObjElement* linked = nullptr;
};

// False, for three-phase faults, where the walks of a tree reduce nothing
// either. The earth-fault loop has no walks: its fault always lies at the
// branch's lower (or right) end, and the orientation only places the branch
// on a side, the motor side when fed from the right (2), else the source
// side.
bool FaultOf(CReductionHost& host, const MeshNet& net, CPercentZ* s, Role role, int32_t point,
             bool loop, MeshFault* out) {
    out->fault.node = point;
    if (role == Role::Junction)
        return true;
    // The own node's branch at the fault end.
    out->fault.own =
        static_cast<int32_t>(std::find(net.of.begin(), net.of.end(), s) - net.of.begin());
    out->ownIsSource = role != Role::FeedAbove;
    if (role != Role::Branch)
        return true;
    const bool sideLinks = s->m_pLinkSide128 || s->m_pLinkSide32;
    const bool upDown = s->m_pLinkUp || s->m_pLinkDown;
    // Linked up or down, the branch hangs: its own orientation only counts
    // for a branch linked sideways or not at all.
    const int32_t o = upDown && !sideLinks ? 0 : host.GetOrientation(s->m_pElement);
    if (!loop && o != 1 && o != 2 && (sideLinks || o != 0))
        return false;
    out->ownIsSource = o != 2;
    out->linked = sideLinks ? s->m_pLinkSide32 : s->m_pLinkDown;
    return true;
}

// The source and motor sides of the network with one value pair of each
// branch; false when the zero branches leave the sides untold.
template <class Pick>
bool SolveSides(const MeshNet& net, const MeshFault& at, Pick&& pick, Complex* onSource,
                Complex* onMotor) {
    const meshsplit::Result r =
        meshsplit::Solve(net.count, net.branches, ValuesOf(net, pick), at.fault);
    if (!r.solved)
        return false;
    if (at.fault.own < 0) {
        *onSource = r.total;
        *onMotor = Complex();
    } else {
        *onSource = at.ownIsSource ? r.own : r.other;
        *onMotor = at.ownIsSource ? r.other : r.own;
    }
    return true;
}

bool AnyOf(const MeshNet& net, bool (*test)(const CPercentZ*)) {
    return std::any_of(net.of.begin(), net.of.end(), test);
}

// The three-phase terms of both sides: the phase values, the motor
// resistance share and the half-voltage loop.
bool SolvePhase(const MeshNet& net, const MeshFault& at, CPercentZ& source, CPercentZ& motor) {
    Complex zs;
    Complex zm;
    if (!SolveSides(
            net, at, [](const CPercentZ& z) { return Complex(z.m_dR, z.m_dX); }, &zs, &zm))
        return false;
    source.m_dR = zs.real();
    source.m_dX = zs.imag();
    motor.m_dR = zm.real();
    motor.m_dX = zm.imag();
    // The motor-resistance share combines as the real part of the same
    // network with the share in place of %R (as a parallel step does).
    if (AnyOf(net, [](const CPercentZ* z) { return z->m_dRMotor != 0.0; })) {
        if (!SolveSides(
                net, at, [](const CPercentZ& z) { return Complex(z.m_dRMotor, z.m_dX); }, &zs, &zm))
            return false;
        source.m_dRMotor = zs.real();
        motor.m_dRMotor = zm.real();
    }
    // The half-voltage loop is the network of the phase values less the
    // half-voltage pair.
    if (AnyOf(net, [](const CPercentZ* z) { return z->m_dRHalf != 0.0 || z->m_dXHalf != 0.0; })) {
        const auto less = [](const CPercentZ& z) {
            return Complex(z.m_dR - z.m_dRHalf, z.m_dX - z.m_dXHalf);
        };
        if (!SolveSides(net, at, less, &zs, &zm))
            return false;
        if (zs != Complex()) {
            source.m_dRHalf = source.m_dR - zs.real();
            source.m_dXHalf = source.m_dX - zs.imag();
        }
        if (zm != Complex()) {
            motor.m_dRHalf = motor.m_dR - zm.real();
            motor.m_dXHalf = motor.m_dX - zm.imag();
        }
    }
    return true;
}

// The loop terms of both sides, the N and PE pairs apart.
bool SolveLoop(const MeshNet& net, const MeshFault& at, CPercentZ& source, CPercentZ& motor) {
    Complex ns;
    Complex nm;
    Complex pes;
    Complex pem;
    if (!SolveSides(
            net, at, [](const CPercentZ& z) { return Complex(z.m_dRN, z.m_dXN); }, &ns, &nm) ||
        !SolveSides(
            net, at, [](const CPercentZ& z) { return Complex(z.m_dRPE, z.m_dXPE); }, &pes, &pem))
        return false;
    source.m_dRN = ns.real();
    source.m_dXN = ns.imag();
    motor.m_dRN = nm.real();
    motor.m_dXN = nm.imag();
    source.m_dRPE = pes.real();
    source.m_dXPE = pes.imag();
    motor.m_dRPE = pem.real();
    motor.m_dXPE = pem.imag();
    return true;
}

} // namespace

bool CPercentZList::DoReduceMesh(CReductionHost& host, CPercentZ* s, bool loop, CPercentZ& a,
                                 CPercentZ& b, bool exact) {
    const size_t at =
        static_cast<size_t>(std::find(m_nodes.begin(), m_nodes.end(), s) - m_nodes.begin());
    if (at == m_nodes.size())
        return false;
    Ends ends(m_nodes, m_nPassHolds == 1 ? &m_pPass->index : nullptr);
    const Role role = RoleOf(s, loop);
    const size_t pointEnd = role == Role::FeedAbove ? 2 * at : 2 * at + 1;
    if (!exact && !HasRingAt(m_nodes, ends, loop, pointEnd))
        return false;
    const MeshNet net = MakeNet(m_nodes, ends, loop);
    MeshFault fault;
    if (!FaultOf(host, net, s, role, net.node[pointEnd], loop, &fault))
        return false;
    CPercentZ source = kZero;
    CPercentZ motor = kZero;
    if (!(loop ? SolveLoop(net, fault, source, motor) : SolvePhase(net, fault, source, motor)))
        return false;
    a = source;
    b = fault.linked ? host.CalcAt(fault.linked, loop) : motor;
    return true;
}
