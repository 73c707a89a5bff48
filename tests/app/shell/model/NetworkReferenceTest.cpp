// The short-circuit calculation against the network itself: generated
// skeletons whose every element is a branch, an in-feed or a bus of a
// nodal (admittance-matrix) network written down as the skeleton is drawn,
// solved at every calculation point for the three-phase impedance and the
// two earth-fault loops. Nothing here follows the calculation's own steps:
// only what each element is (its impedance, where its ends are) and what
// feeds the fault.
//
// The network of a fault, as the installation has it:
// - the phases: every element in series is a branch between its two ends;
//   a source is an in-feed at its terminal; a generator or motor effect
//   feeds as the machine's equivalent for its decayed current, worked out
//   over its own chain (the conductors from the machine to its bus, or to
//   the fault when the fault lies on that chain), at the chain's far end;
// - the loops (N and PE): a fault's loop lies on its own voltage level,
//   the part of the network its conductors join without passing a
//   transformer; every conductor of that level is a branch with its N or
//   PE pair, and the loop closes at the star points of that level only: at
//   the secondary of each transformer that feeds the level (the fault
//   returns to it through the chain above it, from the transformer up to
//   its bus) and at the terminal of each generator on the level. A
//   transformer's primary is no return path for the level above (a delta or
//   phase-to-phase winding carries no neutral current, whatever stands
//   below it), and sources and motor effects close no loop.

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
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using tvtest::CalcNet;
using tvtest::NetItem;
using Complex = std::complex<double>;
using tvtest::Nodal;

// One symbol of a generated network and where its ends are: a bus is one
// node (top), an element in series joins top (its upper or left end) to
// bottom (its lower or right end); a machine's chain lists, from the
// machine outward, the symbols between it and its bus.
struct Element {
    std::string name;
    int32_t kind = 0;
    int top = -1;
    int bottom = -1;
    std::vector<std::string> chain; // generators and motor effects
    std::vector<std::string> above; // transformers: the chain up to the bus, nearest first
};

struct Network {
    std::vector<NetItem> items;
    std::vector<Element> elements;
    int nodes = 0;
    bool fedFromBelow = false; // motor effects, or supplies below a transformer
    bool meshed = false;       // rings or ties

    int NewNode() { return nodes++; }
    const Element& Of(const std::string& name) const {
        for (const Element& e : elements)
            if (e.name == name)
                return e;
        throw std::invalid_argument("no element " + name);
    }
};

// Rows a vertical symbol takes on the grid.
int Rows(int32_t kind) {
    switch (kind) {
    case kKindZeroCond:
    case kKindLoad:
        return 1;
    case kKindSource:
    case kKindGenerator:
    case kKindMotorEff:
    case kKindThermal:
        return 2;
    case kKindTrans3:
    case kKindLVCB:
        return 3;
    case kKindTrans1:
        return 4;
    default:
        return 4;
    }
}

// Builds a network symbol by symbol, recording each one's ends.
class Builder {
public:
    explicit Builder(unsigned seed) : m_rng(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    std::mt19937& Rng() { return m_rng; }

    std::vector<double> Values(int32_t kind) {
        switch (kind) {
        case kKindSource:
            return {Pick(0, 1) ? 500.0 : 250.0, 25};
        case kKindTrans3:
            return {Pick(0, 1) ? 1000.0 : 500.0, 4.0 + Pick(0, 2), 5};
        case kKindTrans1:
            return {Pick(0, 1) ? 50.0 : 100.0, 3.0 + Pick(0, 1), 2, 4.5, 1.5};
        case kKindGenerator:
            return {Pick(0, 1) ? 500.0 : 300.0, 15, 0.03, 0.1};
        case kKindMotorEff:
            return {Pick(0, 1) ? 200.0 : 75.0, 20, 2, 1.5};
        case kKindBusBar:
            return {static_cast<double>(Pick(5, 40)), 0.03, 0.14, 0.06, 0.16, 0.12, 0.18};
        case kKindWire:
            return {static_cast<double>(Pick(5, 80)), 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
        default:
            return {};
        }
    }

    int Bus(const std::string& name, int col, int row, int cells) {
        const int node = net.NewNode();
        net.items.push_back({name, kKindZeroCond, col, row, 0, {static_cast<double>(cells)}, true});
        net.elements.push_back({name, kKindZeroCond, node, node, {}, {}});
        return node;
    }

    // A vertical chain of symbols from row down, its top end at node top
    // (a new node when -1), its bottom end at node bottom (a new node when
    // -1); the names of its symbols.
    std::vector<std::string> Chain(int col, int row, int top, const std::vector<int32_t>& kinds,
                                   int bottom) {
        std::vector<std::string> names;
        int at = top < 0 ? net.NewNode() : top;
        for (size_t k = 0; k < kinds.size(); ++k) {
            const int32_t kind = kinds[k];
            const std::string name = Name(kind);
            const int below = k + 1 == kinds.size() && bottom >= 0 ? bottom : net.NewNode();
            net.items.push_back({name, kind, col, row, 0, Values(kind), true});
            net.elements.push_back({name, kind, at, below, {}, {}});
            names.push_back(name);
            row += Rows(kind);
            at = below;
        }
        return names;
    }

    // A conductor on its side between two buses at row, from col (four
    // cells), fed from the left (1) or the right (2).
    void Tie(int col, int row, int left, int right, int32_t placement) {
        const std::string name = Name(kKindWire);
        net.items.push_back({name, kKindWire, col, row, placement, Values(kKindWire), true});
        net.elements.push_back({name, kKindWire, left, right, {}, {}});
        net.meshed = true;
    }

    Element& Last(const std::string& name) {
        for (Element& e : net.elements)
            if (e.name == name)
                return e;
        throw std::invalid_argument("no element " + name);
    }

    Network net;

private:
    std::string Name(int32_t kind) {
        const char* prefix = kind == kKindSource      ? "S"
                             : kind == kKindTrans3    ? "T"
                             : kind == kKindTrans1    ? "TS"
                             : kind == kKindGenerator ? "G"
                             : kind == kKindMotorEff  ? "M"
                             : kind == kKindBusBar    ? "BB"
                             : kind == kKindWire      ? "W"
                             : kind == kKindLVCB      ? "CB"
                             : kind == kKindThermal   ? "TH"
                             : kind == kKindLoad      ? "LD"
                                                      : "X";
        return prefix + std::to_string(++m_count[kind]);
    }
    std::mt19937 m_rng;
    std::map<int32_t, int> m_count;
};

// A machine's chain from the machine outward.
void SetChain(Builder& b, const std::vector<std::string>& names) {
    b.Last(names.front()).chain = names;
}

// A transformer's chain above it, nearest first, up to its bus.
void SetAbove(Builder& b, const std::vector<std::string>& names, size_t transformer) {
    std::vector<std::string> above(names.begin(), names.begin() + static_cast<long>(transformer));
    std::reverse(above.begin(), above.end());
    b.Last(names[transformer]).above = above;
}

// Below a bus at row - 1 over the columns given: a motor effect on a wire
// or straight on the bus, a load on a wire, or a transformer (on a wire or
// straight on the bus, three-phase, or single-phase with loads only below
// it) down to a bus of its own with what hangs there: a supply of its own,
// motor effects, loads, a deeper transformer standing on it (with loads
// below, or fed from below by a generator of its own: back-fed at two
// levels). Plain: nothing that feeds from below.
void HangBelow(Builder& b, int bus, int col, int row, bool plain) {
    const int what = plain ? 2 + b.Pick(0, 2) : b.Pick(0, 4);
    if (what == 0) {
        const auto names = b.Chain(col, row, bus, {kKindWire, kKindMotorEff}, -1);
        SetChain(b, {names[1], names[0]});
        b.net.fedFromBelow = true;
    } else if (what == 1) {
        const auto names = b.Chain(col, row, bus, {kKindMotorEff}, -1);
        SetChain(b, names);
        b.net.fedFromBelow = true;
    } else if (what == 2) {
        b.Chain(col, row, bus, {kKindWire, kKindLoad}, -1);
    } else {
        // A transformer, on a cable or standing on the bus, down to a bus of
        // its own over the columns col .. col + 2.
        const bool onCable = b.Chance(70);
        const bool single = b.Chance(30);
        std::vector<int32_t> kinds{single ? kKindTrans1 : kKindTrans3, kKindWire};
        if (onCable)
            kinds.insert(kinds.begin(), kKindWire);
        int subRow = row;
        for (int32_t kind : kinds)
            subRow += Rows(kind);
        const int sub = b.Bus("SB" + std::to_string(b.net.nodes), col, subRow, 3);
        const auto names = b.Chain(col, row, bus, kinds, sub);
        SetAbove(b, names, onCable ? 1 : 0);
        if (!plain && !single && b.Chance(50)) {
            // A supply of its own on the bus below the transformer, with a
            // free row between it and the bus above.
            if (subRow - 9 > row) {
                const auto s =
                    b.Chain(col + 2, subRow - 9, -1, {kKindSource, kKindTrans3, kKindBusBar}, sub);
                SetAbove(b, s, 1);
            } else {
                const auto s = b.Chain(col + 2, subRow - 6, -1, {kKindGenerator, kKindWire}, sub);
                SetChain(b, s);
            }
            b.net.fedFromBelow = true;
        }
        // 0 a motor effect, 1 a load, 2 a transformer with a load, 3
        // nothing, 4 a transformer fed from below too.
        const int under = plain ? 1 + b.Pick(0, 2) : single ? 1 : b.Pick(0, 4);
        if (under == 0) {
            const auto m = b.Chain(col + 2, subRow + 1, sub, {kKindWire, kKindMotorEff}, -1);
            SetChain(b, {m[1], m[0]});
            b.net.fedFromBelow = true;
        } else if (under == 1) {
            b.Chain(col + 2, subRow + 1, sub, {kKindLoad}, -1);
        } else if (under == 2) {
            // A transformer standing on the bus: its loop feed there is of
            // no impedance.
            const auto t = b.Chain(col, subRow + 1, sub, {kKindTrans3, kKindWire, kKindLoad}, -1);
            SetAbove(b, t, 0);
        } else if (under == 4) {
            // A transformer standing on the bus down to a bus of its own that
            // a generator feeds too, with a load: the sub-bus's level and the
            // one below are each fed from below.
            const int deepRow = subRow + 12;
            const int deep = b.Bus("SD" + std::to_string(b.net.nodes), col, deepRow, 3);
            const auto t = b.Chain(col, subRow + 1, sub, {kKindTrans3, kKindWire, kKindWire}, deep);
            SetAbove(b, t, 0);
            const auto g = b.Chain(col + 2, subRow + 6, -1, {kKindGenerator, kKindWire}, deep);
            SetChain(b, g);
            b.Chain(col, deepRow + 1, deep, {kKindLoad}, -1);
            b.net.fedFromBelow = true;
        }
    }
}

// Upper buses U0 .. Um-1 on row 10 over columns 10j .. 10j + 5, tied side
// by side now and then by conductors on their side; lower buses L0 .. Lm-2
// on row 19 over columns 10j + 3 .. 10j + 11, each hung from U_j, and from
// U_j+1 or not, by two conductors in series (rings and bridges, points
// between conductors). In-feeds above the upper buses: a source with its
// transformer and bus-bar (one at least), a generator on a wire, a
// generator on a wire and a breaker; one to four of them. Below the lower
// buses: motor effects, loads and transformers with their own buses.
Network Generate(unsigned seed, bool plain = false) {
    Builder b(seed);
    const int m = b.Pick(2, 4);
    std::vector<int> upper;
    std::vector<int> lower;
    for (int j = 0; j < m; ++j)
        upper.push_back(b.Bus("U" + std::to_string(j), 10 * j, 10, 6));
    for (int j = 0; j + 1 < m; ++j)
        lower.push_back(b.Bus("L" + std::to_string(j), 10 * j + 3, 19, 9));
    auto hanger = [&](int col, int from, int to) {
        const int k = b.Pick(0, 9);
        const std::vector<int32_t> kinds =
            k < 5   ? std::vector<int32_t>{kKindWire, kKindWire}
            : k < 8 ? std::vector<int32_t>{kKindBusBar, kKindWire}
                    : std::vector<int32_t>{kKindLVCB, kKindThermal, kKindLVCB};
        b.Chain(col, 11, from, kinds, to);
    };
    for (int j = 0; j + 1 < m; ++j) {
        if (!plain && b.Chance(40))
            b.Tie(10 * j + 6, 10, upper[static_cast<size_t>(j)], upper[static_cast<size_t>(j) + 1],
                  b.Chance(50) ? 1 : 2);
        hanger(10 * j + 3, upper[static_cast<size_t>(j)], lower[static_cast<size_t>(j)]);
        if (!plain && b.Chance(20)) {
            hanger(10 * j + 4, upper[static_cast<size_t>(j)], lower[static_cast<size_t>(j)]);
            b.net.meshed = true;
        }
        if (!plain && b.Chance(70)) {
            hanger(10 * j + 10, upper[static_cast<size_t>(j) + 1], lower[static_cast<size_t>(j)]);
            b.net.meshed = true;
        }
    }
    // In-feeds above the upper buses.
    std::vector<int> freeAbove;
    for (int j = 0; j < m; ++j)
        for (int c = 0; c < 6; ++c)
            freeAbove.push_back(10 * j + c);
    std::shuffle(freeAbove.begin(), freeAbove.end(), b.Rng());
    const int feeds = plain ? 1 : b.Pick(1, 4);
    for (int k = 0; k < feeds; ++k) {
        const int col = freeAbove.back();
        freeAbove.pop_back();
        const int bus = upper[static_cast<size_t>(col / 10)];
        const int what = k == 0 ? 0 : b.Pick(0, 2);
        if (what == 0) {
            const auto names = b.Chain(col, 1, -1, {kKindSource, kKindTrans3, kKindBusBar}, bus);
            SetAbove(b, names, 1);
        } else if (what == 1) {
            const auto names = b.Chain(col, 4, -1, {kKindGenerator, kKindWire}, bus);
            SetChain(b, names);
        } else {
            const auto names = b.Chain(col, 1, -1, {kKindGenerator, kKindWire, kKindLVCB}, bus);
            SetChain(b, names);
        }
    }
    if (feeds > 1)
        b.net.meshed = true; // two in-feeds meet at the reference
    // Below the lower buses: two blocks of three columns, a free one between.
    for (int j = 0; j + 1 < m; ++j) {
        for (int block = 0; block < 2; ++block) {
            if (b.Chance(50))
                continue;
            HangBelow(b, lower[static_cast<size_t>(j)], 10 * j + 3 + 4 * block, 20, plain);
        }
    }
    if (b.Chance(50))
        std::shuffle(b.net.items.begin(), b.net.items.end(), b.Rng());
    return b.net;
}

// The impedances at a fault on the element: the phases' driving point and
// the two loops' (infinite where nothing closes the loop).
struct Solved {
    Complex phase;
    Complex loopN;
    Complex loopPE;
};

// Where a fault on the element lies: a bus's node, a machine's terminal,
// a series element's lower (or right) end.
int FaultNode(const Element& e) {
    if (e.kind == kKindZeroCond || e.kind == kKindMotorEff)
        return e.top;
    return e.bottom;
}

Solved SolveAt(const Network& g, CalcNet& net, const Element& at) {
    const CEleDocSettings settings = net.doc.GetEleSettings();
    auto phaseOf = [&](const std::string& name) {
        const CPercentZ z = net[name]->DoCalcPercentZ(settings);
        return Complex(z.m_dR, z.m_dX);
    };
    auto loopOf = [&](const std::string& name, bool pe) {
        const CPercentZ z = net[name]->DoCalcPercentZNPE(settings);
        return pe ? Complex(z.m_dRPE, z.m_dXPE) : Complex(z.m_dRN, z.m_dXN);
    };
    // A machine's chain ends at the fault: a generator's (walked down)
    // takes the faulted element in, a motor effect's (walked up) stops
    // before it.
    auto chainOf = [&](const Element& machine) {
        std::vector<std::string> chain;
        for (const std::string& name : machine.chain) {
            const bool here = name == at.name;
            if (here && machine.kind == kKindMotorEff && !chain.empty())
                break;
            chain.push_back(name);
            if (here)
                break;
        }
        return chain;
    };
    auto machineOf = [&](const std::vector<std::string>& chain) {
        CPercentZ sum;
        for (const std::string& name : chain)
            sum.DoAddSeries(net[name]->DoCalcPercentZ(settings));
        sum.m_nKind = static_cast<uint32_t>(net[chain.front()]->GetKind());
        const CElementMachine m(*net[chain.front()], settings);
        sum.DoSetByElement(settings.dBaseCapacity, &m);
        return Complex(sum.m_dR, sum.m_dX);
    };
    Nodal phase;
    Nodal loop[2];
    phase.count = loop[0].count = loop[1].count = g.nodes;
    // The fault's voltage level: the nodes its conductors (every element
    // in series but a transformer) join.
    std::vector<int> level(static_cast<size_t>(g.nodes));
    for (size_t i = 0; i < level.size(); ++i)
        level[i] = static_cast<int>(i);
    auto levelOf = [&](int x) {
        while (level[static_cast<size_t>(x)] != x)
            x = level[static_cast<size_t>(x)];
        return x;
    };
    for (const Element& e : g.elements) {
        if (e.kind != kKindTrans3 && e.kind != kKindTrans1 && e.top >= 0 && e.bottom >= 0)
            level[static_cast<size_t>(levelOf(e.top))] = levelOf(e.bottom);
    }
    const int own = levelOf(FaultNode(at));
    auto onLevel = [&](int x) { return x >= 0 && levelOf(x) == own; };
    std::vector<std::string> inChains;
    struct Feed {
        int node;
        Complex z;
        bool motor;
    };
    std::vector<Feed> machines;
    for (const Element& e : g.elements) {
        if (e.kind != kKindGenerator && e.kind != kKindMotorEff)
            continue;
        const std::vector<std::string> chain = chainOf(e);
        inChains.insert(inChains.end(), chain.begin(), chain.end());
        const Element& end = g.Of(chain.back());
        const int node = e.kind == kKindGenerator ? end.bottom : end.top;
        machines.push_back({node, machineOf(chain), e.kind == kKindMotorEff});
    }
    for (const Element& e : g.elements) {
        const bool machineChain =
            std::find(inChains.begin(), inChains.end(), e.name) != inChains.end();
        switch (e.kind) {
        case kKindZeroCond:
        case kKindLoad:
        case kKindMotorEff:
            break;
        case kKindSource:
            phase.branches.push_back({e.bottom, -1, phaseOf(e.name)});
            break;
        case kKindGenerator:
            // A star point of its level.
            if (onLevel(e.bottom)) {
                for (int pe = 0; pe < 2; ++pe)
                    loop[pe].branches.push_back({e.bottom, -1, loopOf(e.name, pe == 1)});
            }
            break;
        case kKindTrans3:
        case kKindTrans1: {
            phase.branches.push_back({e.top, e.bottom, phaseOf(e.name)});
            // Its secondary is a star point of the level below it, reached
            // through its chain above, whatever lies beyond; its primary is
            // none of the level above.
            if (onLevel(e.bottom)) {
                for (int pe = 0; pe < 2; ++pe) {
                    Complex up;
                    for (const std::string& name : e.above)
                        up += loopOf(name, pe == 1);
                    loop[pe].branches.push_back({e.bottom, -1, up});
                }
            }
            break;
        }
        default:
            if (!machineChain)
                phase.branches.push_back({e.top, e.bottom, phaseOf(e.name)});
            if (onLevel(e.top)) {
                for (int pe = 0; pe < 2; ++pe)
                    loop[pe].branches.push_back({e.top, e.bottom, loopOf(e.name, pe == 1)});
            }
            break;
        }
    }
    // A motor effect feeds only while a source or generator keeps its part
    // of the network alive: the parts joined by the phases' branches.
    std::vector<int> part(static_cast<size_t>(g.nodes));
    for (size_t i = 0; i < part.size(); ++i)
        part[i] = static_cast<int>(i);
    auto partOf = [&](int x) {
        while (part[static_cast<size_t>(x)] != x)
            x = part[static_cast<size_t>(x)];
        return x;
    };
    for (const Nodal::Branch& b : phase.branches)
        if (b.a >= 0 && b.b >= 0)
            part[static_cast<size_t>(partOf(b.a))] = partOf(b.b);
    std::vector<bool> alive(static_cast<size_t>(g.nodes), false);
    for (const Nodal::Branch& b : phase.branches)
        if (b.b < 0)
            alive[static_cast<size_t>(partOf(b.a))] = true; // sources
    for (const Feed& m : machines)
        if (!m.motor)
            alive[static_cast<size_t>(partOf(m.node))] = true;
    for (const Feed& m : machines)
        if (alive[static_cast<size_t>(partOf(m.node))])
            phase.branches.push_back({m.node, -1, m.z});
    const int f = FaultNode(at);
    return {phase.DrivingPoint(f), loop[0].DrivingPoint(f), loop[1].DrivingPoint(f)};
}

double Current(Complex z) {
    return 1000.0 * 1000.0 * 100.0 / (std::sqrt(3.0) * 400.0 * std::abs(z));
}

// Every calculation point of the calculated network against the network:
// the three-phase total and the N and PE loop totals; where nothing feeds
// from below and there is no ring, the source side is the total too.
void CompareEverywhere(const Network& g, CalcNet& net, const std::string& what) {
    for (const Element& e : g.elements) {
        if (!tvtest::CalcPointOf(net[e.name]) || e.kind == kKindLoad || e.kind == kKindSource)
            continue;
        SCOPED_TRACE(what + ", fault on " + e.name);
        const Solved want = SolveAt(g, net, e);
        if (std::isinf(want.phase.real())) {
            // Nothing feeds the point: no current of either kind.
            EXPECT_EQ(net.Ik3(e.name), 0.0);
            EXPECT_EQ(net.Ik1N(e.name), 0.0);
            EXPECT_EQ(net.Ik1PE(e.name), 0.0);
            continue;
        }
        EXPECT_NEAR(net.Ik3(e.name) / Current(want.phase), 1.0, 1e-9);
        // A loop that nothing closes gives the phases alone, as a loop of
        // no impedance does.
        const Complex n = std::isinf(want.loopN.real()) ? Complex() : want.loopN;
        const Complex pe = std::isinf(want.loopPE.real()) ? Complex() : want.loopPE;
        EXPECT_NEAR(net.Ik1N(e.name) / Current(want.phase + n), 1.0, 1e-9);
        EXPECT_NEAR(net.Ik1PE(e.name) / Current(want.phase + pe), 1.0, 1e-9);
        if (!g.fedFromBelow && !g.meshed) {
            double source = 0.0;
            net.PointOf(e.name)->DoCalcIk3Source(400, &source);
            EXPECT_NEAR(source / Current(want.phase), 1.0, 1e-9);
        }
    }
}

TEST(NetworkReference, GeneratedNetworksGiveTheNetworksCurrentsAtEveryPoint) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        const Network g = Generate(seed);
        CalcNet net(g.items);
        net.doc.DoCalculateAll();
        CompareEverywhere(g, net, "seed " + std::to_string(seed));
    }
}

TEST(NetworkReference, RadialNetworksFedFromAboveOnlyGiveTheirTotalAsTheSourceSide) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Network g = Generate(seed, true);
        ASSERT_FALSE(g.fedFromBelow || g.meshed);
        CalcNet net(g.items);
        net.doc.DoCalculateAll();
        CompareEverywhere(g, net, "plain seed " + std::to_string(seed));
    }
}

// A branch that feeds nothing (a load, a motor, a capacitor on its
// conductors and breakers, or a transformer, three- or single-phase, with
// its loads below it, in a chain or on a bus of its own) changes no other
// point's currents, three-phase or loop: each generated network against
// itself with such a branch hung below U0 in its free column, the branch's
// kinds and length by the table; a zero conductor in it is two cells wide
// and has a load below each cell.
struct LoadBranch {
    std::vector<int32_t> kinds;
};

TEST(NetworkReference, ALoadOnlyBranchChangesNoOtherPointsCurrents) {
    const LoadBranch branches[] = {
        {{kKindWire, kKindLoad}},
        {{kKindLVCB, kKindWire, kKindMotor}},
        {{kKindLVCB, kKindThermal, kKindWire, kKindCapacitor}},
        {{kKindBusBar, kKindWire, kKindLoad}},
        {{kKindTrans3, kKindWire, kKindLoad}},
        {{kKindLVCB, kKindTrans1, kKindWire, kKindLoad}},
        {{kKindWire, kKindTrans3, kKindZeroCond}},
        {{kKindTrans1, kKindZeroCond}},
    };
    const size_t kinds = std::size(branches);
    for (unsigned seed = 1; seed <= 80; ++seed) {
        const LoadBranch& added = branches[seed % kinds];
        const Network g = Generate(seed);
        std::vector<NetItem> more = g.items;
        int row = 11;
        for (size_t k = 0; k < added.kinds.size(); ++k) {
            const int32_t kind = added.kinds[k];
            more.push_back({"ADD" + std::to_string(k), kind, 1, row, 0, {}, true});
            if (kind == kKindWire || kind == kKindBusBar)
                more.back().values = {30, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085};
            else if (kind == kKindTrans3)
                more.back().values = {500, 4, 4};
            else if (kind == kKindTrans1)
                more.back().values = {50, 3, 2, 4.5, 1.5};
            else if (kind == kKindZeroCond)
                more.back().values = {2};
            row +=
                kind == kKindLoad || kind == kKindMotor || kind == kKindCapacitor ? 1 : Rows(kind);
            if (kind == kKindZeroCond) {
                more.push_back({"ADDL1", kKindLoad, 1, row});
                more.push_back({"ADDL2", kKindLoad, 2, row});
            }
        }
        CalcNet without(g.items);
        CalcNet with(more);
        without.doc.DoCalculateAll();
        with.doc.DoCalculateAll();
        for (const Element& e : g.elements) {
            if (!tvtest::CalcPointOf(without[e.name]) || e.kind == kKindLoad ||
                e.kind == kKindSource)
                continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", fault on " + e.name);
            const double i3 = without.Ik3(e.name);
            EXPECT_NEAR(with.Ik3(e.name), i3, 1e-12 * i3);
            EXPECT_NEAR(with.Ik1N(e.name), without.Ik1N(e.name), 1e-12 * i3);
            EXPECT_NEAR(with.Ik1PE(e.name), without.Ik1PE(e.name), 1e-12 * i3);
        }
    }
}

} // namespace
