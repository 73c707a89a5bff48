// The short-circuit calculation on meshed networks, where the series and
// parallel steps leave a ring: a ring fed from two places worked by hand
// from its nodal equations, and generated meshed networks compared with a
// nodal (admittance-matrix) solve written here for the purpose.

#include "CalcNetwork.h"
#include "NodalNetwork.h"

#include "app/calc/CCalcPoint.h"
#include "app/calc/CPercentZ.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CElementMachine.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using tvtest::CalcNet;
using tvtest::NetItem;
using Complex = std::complex<double>;
using tvtest::Nodal;

// The values of the network of the ring, on the base capacity 1000 kVA at
// 400 V (as in CalculationTest.cpp):
//   S_A 500 MVA, X/R 25: %Z 0.2 -> (0.0079936, 0.1998402);
//   T_A 1000 kVA, 5 %, X/R 5: (0.9805807, 4.9029034);
//   S_C 250 MVA, X/R 25: %Z 0.4 -> (0.0159872, 0.3996804);
//   T_C 500 kVA, 4.5 %, X/R 5: %Z 4.5 x 1000 / 500 = 9 -> (1.7650452, 8.8252261);
//   wires r 0.0754, x 0.08 mohm/m: %Z = L x 0.625 x (0.0754, 0.08):
//   W_AB 30 m (1.41375, 1.5), W_AC 50 m (2.35625, 2.5), W_BC 20 m (0.9425, 1.0).
// The feeds: Z_A = S_A + T_A = (0.9885743, 5.1027436),
//            Z_C = S_C + T_C = (1.7810324, 9.2249065).
//
// Nodal equations of the three buses, the feeds to the reference:
//   A: V_A (1/Z_A + 1/W_AB + 1/W_AC) - V_B / W_AB - V_C / W_AC = I_A
//   B: V_B (1/W_AB + 1/W_BC) - V_A / W_AB - V_C / W_BC = I_B
//   C: V_C (1/Z_C + 1/W_AC + 1/W_BC) - V_A / W_AC - V_B / W_BC = I_C
// The driving-point impedance at a bus is V there for a unit current in
// there alone. Worked by eliminating the other two nodes:
// - At B: the triangle Z_A (A to reference), W_AC (A to C), Z_C (C to
//   reference) becomes a star with centre N (star-delta), with
//   D = Z_A + W_AC + Z_C = (5.1258567, 16.8276500):
//     N_A = Z_A W_AC / D = (0.6155002, 0.8071535),
//     N_C = Z_C W_AC / D = (1.1116462, 1.4597313),
//     N_0 = Z_A Z_C / D = (0.2395620, 2.7656630);
//   from B: (W_AB + N_A) || (W_BC + N_C) + N_0
//     = (2.0292502, 2.3071535) || (2.0541462, 2.4597313) + N_0
//     = (1.0212065, 1.1908389) + (0.2395620, 2.7656630)
//     = (1.2607684, 3.9565019), |Z| 4.1525227 -> 34 759.0 A.
//   (The walks gave W_AB + (Z_A || (Z_C + (W_AC || W_BC))) = (2.1273422,
//   4.8737489), |Z| 5.3178015 -> 27 142.3 A, 22 % low.)
// - At A: B hangs between A and C only, so from A:
//     Z_A || (Z_C + (W_AC || (W_AB + W_BC))), with W_AB + W_BC = (2.35625, 2.5)
//     = W_AC: the two halves (1.178125, 1.25); Z_C + that = (2.9591574, 10.4749065);
//     Z_A || (2.9591574, 10.4749065) = (0.7631005, 3.4368426), |Z| 3.5205410
//     -> 40 998.7 A.
// - At C: Z_C || (Z_A + (W_AC || (W_AB + W_BC))) = Z_C || (2.1666993, 6.3527436)
//     = (1.0512990, 3.7807211), |Z| 3.9241663 -> 36 781.7 A.
// The earth-fault loop closes at the transformers, whose chains hold no
// conductor: their N and PE pairs are zero, so A and C are the reference
// of the loop network and from B the two wires are in parallel:
//   N (as the phases): W_AB_N || W_BC_N = (1.41375, 1.5) || (0.9425, 1.0)
//   = (0.5655, 0.6); PE (r 0.153, x 0.085): W_AB_PE (2.86875, 1.59375) ||
//   W_BC_PE (1.9125, 1.0625) = (1.1475, 0.6375).
//   I"k1(N) at B: |(1.2607684 + 0.5655, 3.9565019 + 0.6)| = 4.9088661
//   -> 29 403.4 A; I"k1(PE) at B: |(2.4082684, 4.5940019)| = 5.1869654
//   -> 27 827.0 A. At A the loop network is shorted: the phases alone.
std::vector<NetItem> RingOfTwoFeeds() {
    const std::vector<double> wire30{30, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
    const std::vector<double> wire50{50, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
    const std::vector<double> wire20{20, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
    // A on row 5 over columns 0-6; B (columns 0-1) and C (columns 6-8) on
    // row 10, W_BC lying between them; C's feed stands right of A.
    return {
        {"S_A", kKindSource, 0, 0, 0, {500, 25}},    {"T_A", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
        {"A", kKindZeroCond, 0, 5, 0, {7}, true},    {"W_AB", kKindWire, 1, 6, 0, wire30, true},
        {"W_AC", kKindWire, 6, 6, 0, wire50, true},  {"B", kKindZeroCond, 0, 10, 0, {2}, true},
        {"W_BC", kKindWire, 2, 10, 1, wire20, true}, {"C", kKindZeroCond, 6, 10, 0, {3}, true},
        {"S_C", kKindSource, 8, 5, 0, {250, 25}},    {"T_C", kKindTrans3, 8, 7, 0, {500, 4.5, 5}}};
}

TEST(MeshCalculation, ARingFedFromTwoPlacesGivesItsNodalCurrentsInEitherOrder) {
    for (bool reversed : {false, true}) {
        for (bool mirrored : {false, true}) {
            std::vector<NetItem> items = RingOfTwoFeeds();
            if (reversed)
                std::reverse(items.begin(), items.end());
            CalcNet net(items, mirrored);
            net.doc.DoCalculateAll();
            SCOPED_TRACE(std::string(reversed ? "reversed" : "as placed") +
                         (mirrored ? ", mirrored" : ""));
            EXPECT_NEAR(net.Ik3("B"), 34759.0, 0.05);
            EXPECT_NEAR(net.Ik3("A"), 40998.7, 0.05);
            EXPECT_NEAR(net.Ik3("C"), 36781.7, 0.05);
            EXPECT_NEAR(net.Ik1N("B"), 29403.4, 0.05);
            EXPECT_NEAR(net.Ik1PE("B"), 27827.0, 0.05);
            EXPECT_NEAR(net.Ik1N("A"), 40998.7, 0.05);
            // A wire's fault lies at its lower end (W_AB: B; W_AC: C) and
            // at the right end of one lying on its side, whichever side it
            // is fed from (W_BC: C, mirrored B).
            EXPECT_NEAR(net.Ik3("W_AB"), 34759.0, 0.05);
            EXPECT_NEAR(net.Ik3("W_AC"), 36781.7, 0.05);
            EXPECT_NEAR(net.Ik3("W_BC"), mirrored ? 34759.0 : 36781.7, 0.05);
        }
    }
}

// Bus A fed through wire W0 (10 m, N r 0.0754 x 0.08, PE r 0.153
// x 0.085 mohm/m: N (0.47125, 0.5), PE (0.95625, 0.53125) on 1000 kVA at
// 400 V, as above); below A two wires W1 and W2 down to bus B, both of no
// N and PE impedance: the loop network joins A and B into one node through
// two ways of no impedance. At B the loop is W0's pairs, the transformer's
// being zero. At W1 (its fault at B, W1 on one side and W2 on the other)
// the ring of no impedance leaves how the current divides between the two
// sides untold: no loop is stored there, and the Calculation command is
// refused naming W1, its mode and results as they were.
TEST(MeshCalculation, ARingOfNoLoopImpedanceThroughAFaultRefusesTheCalculationNamingIt) {
    const std::vector<double> feeder{10, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
    const std::vector<double> noLoop{20, 0.0754, 0.08, 0.0, 0.0, 0.0, 0.0};
    CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                 {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
                 {"W0", kKindWire, 0, 5, 0, feeder},
                 {"A", kKindZeroCond, 0, 9, 0, {6}},
                 {"W1", kKindWire, 1, 10, 0, noLoop, true},
                 {"W2", kKindWire, 4, 10, 0, noLoop},
                 {"B", kKindZeroCond, 0, 14, 0, {6}, true}});
    for (const char* wire : {"W1", "W2"}) {
        net[wire]->DoSetNewNumber(net.doc);
        net[wire]->DoSetName(net.doc);
    }
    ASSERT_EQ(net["W1"]->GetName(), "W1");
    const int32_t mode = net.doc.m_nMode;
    const CTovarineDocData::CModeResult result = net.doc.DoModeCalculation();
    EXPECT_FALSE(result.bPassed);
    EXPECT_EQ(result.nMessage, 25386u);
    EXPECT_EQ(result.strName, "W1");
    EXPECT_EQ(net.doc.m_nMode, mode);
    CPercentZ atB;
    net.PointOf("B")->GetPercentZ3WithN(atB);
    EXPECT_EQ(atB.GetZN(), 0.0); // the refused results were put back

    // The calculation itself: B has its loop, W1 its three-phase fault only.
    net.doc.DoCalculateAll();
    CPercentZ atW1;
    net.PointOf("W1")->GetPercentZ3WithN(atW1);
    EXPECT_GT(atW1.GetZ(), 0.0);
    EXPECT_EQ(atW1.GetZN(), 0.0);
    net.PointOf("B")->GetPercentZ3WithN(atB);
    EXPECT_NEAR(atB.m_dRN, 0.47125, 1e-9);
    EXPECT_NEAR(atB.m_dXN, 0.5, 1e-9);
    net.PointOf("B")->GetPercentZ3WithPE(atB);
    EXPECT_NEAR(atB.m_dRPE, 0.95625, 1e-9);
    EXPECT_NEAR(atB.m_dXPE, 0.53125, 1e-9);
}

// --- generated meshed networks against a nodal solve ---------------------------------

// What a generated network is, besides its drawing: each element's place in
// the network for the nodal solve.
struct Part {
    std::string name;
    enum Kind { Bus, Between, FeedChain, Motor } kind;
    int a = -1;                     // Bus: its node; Between: upper or left end's node
    int b = -1;                     // Between: lower or right end's node (where its fault lies)
    int fault = -1;                 // the node a fault on it lies at
    std::vector<std::string> chain; // FeedChain, Motor: the elements of the chain
};

struct Generated {
    std::vector<NetItem> items;
    std::vector<Part> parts;
    int nodes = 0;
};

// Upper buses U0 .. Um-1 on row 10 over columns 10j .. 10j + 5, tied side by
// side by wires on their side (columns 10j + 6 .. 10j + 9); lower buses
// L0 .. Lm-2 on row 15 over columns 10j + 3 .. 10j + 11, each hung from
// U_j and U_j+1 (or one of them) by wires: rings and bridges. In-feeds: a
// source, transformer and bus-bar above an upper bus (one at least), a
// generator with a wire above one, a motor effect on a wire below a lower
// bus; one to four of them.
Generated Generate(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(0, 99) < percent; };
    auto wire = [&](bool busBar) {
        const double l = pick(5, 80);
        return busBar ? std::vector<double>{l, 0.03, 0.14, 0.06, 0.16, 0.12, 0.18}
                      : std::vector<double>{l, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
    };
    Generated g;
    const int m = pick(2, 4);
    for (int j = 0; j < m; ++j) {
        const std::string name = "U" + std::to_string(j);
        g.items.push_back({name, kKindZeroCond, 10 * j, 10, 0, {6}, true});
        g.parts.push_back({name, Part::Bus, j, -1, j, {}});
    }
    for (int j = 0; j + 1 < m; ++j) {
        const std::string name = "L" + std::to_string(j);
        g.items.push_back({name, kKindZeroCond, 10 * j + 3, 15, 0, {9}, true});
        g.parts.push_back({name, Part::Bus, m + j, -1, m + j, {}});
    }
    g.nodes = 2 * m - 1;
    int wires = 0;
    auto between = [&](int col, int row, int32_t horizontal, int a, int b) {
        const std::string name = "W" + std::to_string(wires++);
        g.items.push_back({name, kKindWire, col, row, horizontal, wire(chance(30)), true});
        g.parts.push_back({name, Part::Between, a, b, b, {}});
    };
    // Ties (their fault at the right end in either placement), hangers
    // from both sides, now and then two from the left.
    for (int j = 0; j + 1 < m; ++j) {
        if (chance(50))
            between(10 * j + 6, 10, chance(50) ? 1 : 2, j, j + 1);
        between(10 * j + 3, 11, 0, j, m + j);
        if (chance(20))
            between(10 * j + 4, 11, 0, j, m + j);
        between(10 * j + 10, 11, 0, j + 1, m + j);
    }
    // In-feeds: columns above the upper buses and below the lower ones.
    const int feeds = pick(1, 4);
    std::vector<int> freeAbove;
    for (int j = 0; j < m; ++j)
        for (int c = 0; c < 6; ++c)
            freeAbove.push_back(10 * j + c);
    std::shuffle(freeAbove.begin(), freeAbove.end(), rng);
    std::vector<int> freeBelow;
    for (int j = 0; j + 1 < m; ++j)
        for (int c = 0; c < 9; ++c)
            freeBelow.push_back(10 * j + 3 + c);
    std::shuffle(freeBelow.begin(), freeBelow.end(), rng);
    for (int k = 0; k < feeds; ++k) {
        const int what = k == 0 ? 0 : pick(0, 2);
        const std::string n = std::to_string(k);
        if (what == 0) {
            const int col = freeAbove.back();
            freeAbove.pop_back();
            g.items.push_back({"S" + n, kKindSource, col, 1, 0, {pick(0, 1) ? 500.0 : 250.0, 25}});
            g.items.push_back({"T" + n,
                               kKindTrans3,
                               col,
                               3,
                               0,
                               {pick(0, 1) ? 1000.0 : 500.0, 4.0 + pick(0, 2), 5}});
            g.items.push_back({"BB" + n, kKindBusBar, col, 6, 0, wire(true), true});
            g.parts.push_back(
                {"BB" + n, Part::FeedChain, col / 10, -1, col / 10, {"S" + n, "T" + n, "BB" + n}});
        } else if (what == 1) {
            const int col = freeAbove.back();
            freeAbove.pop_back();
            g.items.push_back({"G" + n, kKindGenerator, col, 4, 0, {500, 15, 0.03, 0.1}});
            g.items.push_back({"GW" + n, kKindWire, col, 6, 0, wire(false), true});
            g.parts.push_back(
                {"GW" + n, Part::FeedChain, col / 10, -1, col / 10, {"G" + n, "GW" + n}});
        } else {
            const int col = freeBelow.back();
            freeBelow.pop_back();
            const int bus = m + (col - 3) / 10;
            g.items.push_back({"MW" + n, kKindWire, col, 16, 0, wire(false), true});
            g.items.push_back({"M" + n, kKindMotorEff, col, 20, 0, {200, 20, 2, 1.5}});
            // The motor's own terminal is a node of its own.
            g.parts.push_back({"MW" + n, Part::Motor, bus, g.nodes, g.nodes, {"M" + n, "MW" + n}});
            ++g.nodes;
        }
    }
    if (chance(50))
        std::shuffle(g.items.begin(), g.items.end(), rng);
    return g;
}

// The nodal networks of the phases and of the two loops with the fault on
// the element named.
struct Solved {
    Complex phase;
    Complex loopN;
    Complex loopPE;
};

Solved SolveAt(const Generated& g, CalcNet& net, const Part& at) {
    const CEleDocSettings settings = net.doc.GetEleSettings();
    auto phaseOf = [&](const std::string& name) {
        const CPercentZ z = net[name]->DoCalcPercentZ(settings);
        return Complex(z.m_dR, z.m_dX);
    };
    auto loopOf = [&](const std::string& name, bool pe) {
        const CPercentZ z = net[name]->DoCalcPercentZNPE(settings);
        return pe ? Complex(z.m_dRPE, z.m_dXPE) : Complex(z.m_dRN, z.m_dXN);
    };
    // A machine's equivalent: its chain summed, then turned into the
    // impedance of its decayed current.
    auto machine = [&](const std::vector<std::string>& chain, const std::string& which) {
        CPercentZ sum;
        for (const std::string& name : chain)
            sum.DoAddSeries(net[name]->DoCalcPercentZ(settings));
        sum.m_nKind = static_cast<uint32_t>(net[which]->GetKind());
        const CElementMachine m(*net[which], settings);
        sum.DoSetByElement(settings.dBaseCapacity, &m);
        return Complex(sum.m_dR, sum.m_dX);
    };
    Nodal phase;
    Nodal loop[2];
    phase.count = loop[0].count = loop[1].count = g.nodes;
    for (const Part& p : g.parts) {
        switch (p.kind) {
        case Part::Bus:
            break;
        case Part::Between:
            phase.branches.push_back({p.a, p.b, phaseOf(p.name)});
            for (int pe = 0; pe < 2; ++pe)
                loop[pe].branches.push_back({p.a, p.b, loopOf(p.name, pe == 1)});
            break;
        case Part::FeedChain:
            if (p.chain.size() == 3) {
                // Source, transformer, bus-bar: the loop closes at the
                // transformer, through the bus-bar.
                phase.branches.push_back(
                    {p.a, -1, phaseOf(p.chain[0]) + phaseOf(p.chain[1]) + phaseOf(p.chain[2])});
                for (int pe = 0; pe < 2; ++pe)
                    loop[pe].branches.push_back({p.a, -1, loopOf(p.chain[2], pe == 1)});
            } else {
                phase.branches.push_back({p.a, -1, machine(p.chain, p.chain[0])});
                for (int pe = 0; pe < 2; ++pe)
                    loop[pe].branches.push_back({p.a, -1, loopOf(p.chain[1], pe == 1)});
            }
            break;
        case Part::Motor:
            // The motor's chain ends at the fault when the fault is on its
            // wire: then the wire is a branch and the machine alone feeds.
            if (&p == &at) {
                phase.branches.push_back({p.a, p.b, phaseOf(p.chain[1])});
                phase.branches.push_back({p.b, -1, machine({p.chain[0]}, p.chain[0])});
                for (int pe = 0; pe < 2; ++pe)
                    loop[pe].branches.push_back({p.a, p.b, loopOf(p.chain[1], pe == 1)});
            } else {
                phase.branches.push_back({p.a, -1, machine(p.chain, p.chain[0])});
            }
            break;
        }
    }
    // A fault on a motor's own wire lies at the wire's lower end, the
    // machine's terminal: fed through the wire from the bus and by the
    // machine.
    return {phase.DrivingPoint(at.fault), loop[0].DrivingPoint(at.fault),
            loop[1].DrivingPoint(at.fault)};
}

double Current(Complex z) {
    return 1000.0 * 1000.0 * 100.0 / (std::sqrt(3.0) * 400.0 * std::abs(z));
}

TEST(MeshCalculation, GeneratedMeshedNetworksGiveTheNodalCurrentsAtEveryPoint) {
    int compared = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        const Generated g = Generate(seed);
        CalcNet net(g.items);
        net.doc.DoCalculateAll();
        for (const Part& p : g.parts) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", fault on " + p.name);
            const Solved want = SolveAt(g, net, p);
            EXPECT_NEAR(net.Ik3(p.name) / Current(want.phase), 1.0, 1e-9);
            // A loop that nothing closes (a motor's wire beyond a bus with no
            // loop path) gives the phases alone, as a zero loop does.
            const Complex n = std::isinf(want.loopN.real()) ? Complex() : want.loopN;
            const Complex pe = std::isinf(want.loopPE.real()) ? Complex() : want.loopPE;
            EXPECT_NEAR(net.Ik1N(p.name) / Current(want.phase + n), 1.0, 1e-9);
            EXPECT_NEAR(net.Ik1PE(p.name) / Current(want.phase + pe), 1.0, 1e-9);
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

} // namespace
