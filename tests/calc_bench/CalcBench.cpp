// The Calculation command's work on generated radial skeletons: every
// calculation point's three-phase and earth-fault loop reductions and the
// junctions', each on a pruned copy of the whole skeleton.

#include "app/calc/CCalcPoint.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CCalcSkeleton.h"
#include "app/shell/model/CElementMachine.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/SafeFile.h"
#include "resources/StringTables.h"
#include "tests/app/shell/model/CalcNetwork.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Elements and calculation points as the arguments give them.
void BM_Calculation(benchmark::State& state) {
    CTovarineDocData doc;
    tvtest::RadialShape shape;
    shape.elements = static_cast<int>(state.range(0));
    shape.calcPoints = static_cast<int>(state.range(1));
    shape.motorEffects = 8;
    shape.ties = 10;
    const int placed = tvtest::BuildRadial(doc, shape);
    for (auto _ : state)
        doc.DoCalculateAll();
    state.counters["elements"] = placed;
    state.counters["points"] = static_cast<double>(shape.calcPoints);
}
BENCHMARK(BM_Calculation)
    ->Args({200, 50})
    ->Args({500, 125})
    ->Args({1000, 250})
    ->Args({2000, 500})
    ->Args({5000, 1250})
    ->Args({20000, 5000})
    ->Unit(benchmark::kMillisecond);

// A meshed skeleton (second feeders closing rings) is no tree: every fault
// runs the pruning passes themselves, which still find their neighbours
// through the skeleton's index.
void BM_CalculationMeshed(benchmark::State& state) {
    CTovarineDocData doc;
    tvtest::RadialShape shape;
    shape.elements = static_cast<int>(state.range(0));
    shape.calcPoints = static_cast<int>(state.range(1));
    shape.ties = 4;
    shape.rings = 3;
    const int placed = tvtest::BuildRadial(doc, shape);
    for (auto _ : state)
        doc.DoCalculateAll();
    state.counters["elements"] = placed;
}
BENCHMARK(BM_CalculationMeshed)
    ->Args({200, 50})
    ->Args({500, 125})
    ->Args({2000, 500})
    ->Args({5000, 1250})
    ->Args({20000, 5000})
    ->Unit(benchmark::kMillisecond);

// The whole command: the undo snapshot of the project, the calculation,
// the mode.
void BM_CalculationCommand(benchmark::State& state) {
    CTovarineDocData doc;
    tvtest::RadialShape shape;
    shape.ties = 10;
    tvtest::BuildRadial(doc, shape);
    for (auto _ : state) {
        doc.m_nMode = 2;
        doc.DoModeCalculation();
    }
}
BENCHMARK(BM_CalculationCommand)->Unit(benchmark::kMillisecond);

// --- the generated network as a nodal system, for scripts/calc_compare.py -----

// The network the benchmark calculates, written as text, with the
// calculation's answers. Each element has two ends (one node for a zero
// conductor), joined where the skeleton connects them. Impedances in percent
// on the base capacity; the phases (R X), the N loop (RN XN) and the PE loop
// (RPE XPE):
//   "B a b R X RN XN RPE XPE F"  an element in series between two nodes; F
//       says in which network it is (1 the phases, 2 the loops, 3 both);
//   "S a R X"  a three-phase in-feed between a node and the reference: a
//       source; a generator or motor effect as the machine's equivalent for
//       its decayed current, its chain up to the bus taken into it;
//   "L a RN XN RPE XPE"  a loop in-feed: the loop closes at a generator
//       (its own pairs, its chain in series as branches) and at a
//       transformer's secondary, through its chain above (up to its bus);
//       a transformer's primary closes no loop of the level above, and the
//       loops' network has no branch through a transformer, so each level
//       is a network of its own;
//   "P a R X RN XN RPE XPE"  a calculation point at node a (a conductor's
//       lower or right end, a bus, a machine's terminal) and the
//       calculation's totals there (three-phase, then with the N loop and
//       with the PE loop);
//   "Q k a R X"  for the calculation point just written, which lies on the
//       chain of the machine of the k-th "S" line: the machine's equivalent
//       over its chain up to the fault, at node a, in place of that line;
//   "QB a b R X"  and the elements of that chain beyond the fault, then in
//       the phases' network.
int DumpNetwork(const tvtest::RadialShape& shape, const char* path) {
    CTovarineDocData doc;
    tvtest::BuildRadial(doc, shape);
    doc.DoCalculateAll();
    CObjElementList all;
    doc.CollectElements(all);
    const CCalcSkeleton skeleton(all);
    const size_t n = all.GetCount();
    std::vector<size_t> parent(2 * n);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](size_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    auto join = [&](size_t a, size_t b) { parent[find(a)] = find(b); };
    // Upper or left end 2i, lower or right end 2i + 1.
    auto end = [](size_t i, int32_t d) { return 2 * i + (d == kDirUp || d == kDirLeft ? 0 : 1); };
    const CEleDocSettings settings = doc.GetEleSettings();
    std::vector<CPercentZ> z(n);
    std::vector<CPercentZ> zn(n);
    std::vector<int32_t> kind(n);
    for (size_t i = 0; i < n; ++i) {
        CObjElement* e = all.GetAt(i);
        kind[i] = e->GetKind();
        z[i] = e->DoCalcPercentZ(settings);
        zn[i] = e->DoCalcPercentZNPE(settings);
        if (kind[i] == kKindZeroCond)
            join(2 * i, 2 * i + 1);
        for (int32_t d : {kDirUp, kDirDown, kDirLeft, kDirRight}) {
            const int32_t opposite = d == kDirUp     ? kDirDown
                                     : d == kDirDown ? kDirUp
                                     : d == kDirLeft ? kDirRight
                                                     : kDirLeft;
            if (const std::vector<int32_t>* next = skeleton.Neighbours(static_cast<int32_t>(i), d))
                for (int32_t c : *next)
                    join(end(i, d), end(static_cast<size_t>(c), opposite));
        }
    }
    // A chain from an element in a direction: the elements up to a zero
    // conductor or one of the stop kinds.
    auto chain = [&](size_t from, int32_t d, std::initializer_list<int32_t> stops) {
        std::vector<size_t> out;
        size_t at = from;
        for (;;) {
            const std::vector<int32_t>* next = skeleton.Neighbours(static_cast<int32_t>(at), d);
            if (!next || next->empty())
                break;
            const auto x = static_cast<size_t>(next->front());
            if (kind[x] == kKindZeroCond ||
                std::find(stops.begin(), stops.end(), kind[x]) != stops.end())
                break;
            out.push_back(x);
            at = x;
        }
        return out;
    };
    // A machine's equivalent over its own impedance and the chain given.
    auto machineOf = [&](size_t m, const std::vector<size_t>& links) {
        CPercentZ sum = z[m];
        for (size_t x : links)
            sum.DoAddSeries(z[x]);
        sum.m_nKind = static_cast<uint32_t>(kind[m]);
        const CElementMachine machine(*all.GetAt(m), settings);
        sum.DoSetByElement(settings.dBaseCapacity, &machine);
        return sum;
    };
    // A machine's chain ends at its far node: a generator's below its last
    // element, a motor effect's above it.
    auto farNode = [&](size_t m, const std::vector<size_t>& links) {
        const size_t last = links.empty() ? m : links.back();
        return find(kind[m] == kKindGenerator ? 2 * last + 1 : 2 * last);
    };
    struct Machine {
        size_t element;
        std::vector<size_t> links; // from the machine outward
        size_t feed;               // its "S" line among all of them
    };
    std::vector<Machine> machines;
    // 1 in the phases' network, 2 in the loops'.
    std::vector<int> in(n, 3);
    FILE* out = std::fopen(path, "w");
    if (!out)
        return 1;
    std::fprintf(out, "# %zu elements, tree %d, path form %d\n", n, skeleton.IsTree() ? 1 : 0,
                 skeleton.IsPathForm() ? 1 : 0);
    size_t feeds = 0;
    for (size_t i = 0; i < n; ++i) {
        if (kind[i] == kKindGenerator || kind[i] == kKindMotorEff) {
            const bool generator = kind[i] == kKindGenerator;
            const std::vector<size_t> links = generator ? chain(i, kDirDown, {kKindMotorEff})
                                                        : chain(i, kDirUp, {kKindGenerator});
            for (size_t x : links)
                in[x] &= ~1;
            const CPercentZ sum = machineOf(i, links);
            std::fprintf(out, "S %zu %.17g %.17g\n", farNode(i, links), sum.m_dR, sum.m_dX);
            machines.push_back({i, links, feeds++});
            if (generator)
                std::fprintf(out, "L %zu %.17g %.17g %.17g %.17g\n", find(2 * i + 1), zn[i].m_dRN,
                             zn[i].m_dXN, zn[i].m_dRPE, zn[i].m_dXPE);
        } else if (kind[i] == kKindSource) {
            std::fprintf(out, "S %zu %.17g %.17g\n", find(2 * i + 1), z[i].m_dR, z[i].m_dX);
            ++feeds;
        } else if (kind[i] == kKindTrans3 || kind[i] == kKindTrans1) {
            CPercentZ above;
            for (size_t x : chain(i, kDirUp, {kKindGenerator, kKindTrans3, kKindTrans1})) {
                above.DoAddN(zn[x]);
                above.DoAddPE(zn[x]);
            }
            in[i] = 1;
            std::fprintf(out, "L %zu %.17g %.17g %.17g %.17g\n", find(2 * i + 1), above.m_dRN,
                         above.m_dXN, above.m_dRPE, above.m_dXPE);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        switch (kind[i]) {
        case kKindSource:
        case kKindGenerator:
        case kKindMotorEff:
        case kKindZeroCond:
        case kKindMotor:
        case kKindLoad:
        case kKindCapacitor:
            break;
        default: {
            const size_t a = find(2 * i);
            const size_t b = find(2 * i + 1);
            if (a != b)
                std::fprintf(out, "B %zu %zu %.17g %.17g %.17g %.17g %.17g %.17g %d\n", a, b,
                             z[i].m_dR, z[i].m_dX, zn[i].m_dRN, zn[i].m_dXN, zn[i].m_dRPE,
                             zn[i].m_dXPE, in[i]);
            break;
        }
        }
    }
    CObjElementList order;
    order.CollectCalcOrder(all);
    for (CObjElement* e : order) {
        for (size_t i = 0; i < n; ++i) {
            if (all.GetAt(i) != e)
                continue;
            // Machines come first in the calculation's order whether they
            // are calculation points or not: only the points are written.
            const CCalcPoint* point = tvtest::CalcPointOf(e);
            if (!point || e->IsCalcPoint() == 0)
                continue;
            CPercentZ phase;
            CPercentZ withN;
            CPercentZ withPE;
            point->GetPercentZ3Total(phase);
            point->GetPercentZ3WithN(withN);
            point->GetPercentZ3WithPE(withPE);
            // A bus's fault lies on it, a motor effect's at its terminal
            // above, any other's at its lower (or right) end.
            const size_t at = kind[i] == kKindZeroCond || kind[i] == kKindMotorEff
                                  ? find(2 * i)
                                  : find(2 * i + 1);
            std::fprintf(out, "P %zu %.17g %.17g %.17g %.17g %.17g %.17g\n", at, phase.m_dR,
                         phase.m_dX, withN.m_dRN, withN.m_dXN, withPE.m_dRPE, withPE.m_dXPE);
            // On a machine's chain the machine decays over its chain up to
            // the fault (a generator's takes the faulted element in, a
            // motor effect's stops before it); the rest is in series.
            for (const Machine& m : machines) {
                const auto on = std::find(m.links.begin(), m.links.end(), i);
                if (m.element != i && on == m.links.end())
                    continue;
                const bool generator = kind[m.element] == kKindGenerator;
                auto cut = m.element == i ? m.links.begin() : generator ? on + 1 : on;
                const std::vector<size_t> kept(m.links.begin(), cut);
                const CPercentZ sum = machineOf(m.element, kept);
                std::fprintf(out, "Q %zu %zu %.17g %.17g\n", m.feed, farNode(m.element, kept),
                             sum.m_dR, sum.m_dX);
                for (auto x = cut; x != m.links.end(); ++x)
                    std::fprintf(out, "QB %zu %zu %.17g %.17g\n", find(2 * *x), find(2 * *x + 1),
                                 z[*x].m_dR, z[*x].m_dX);
            }
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

// With elements 0 the networks have 100 to 460 symbols by their seed, else
// that many each.
int StoreResults(int seeds, const char* path, int elements) {
    const std::vector<uint8_t> all = tvtest::StoredResults(seeds, elements);
    try {
        fw::WriteFileSafely(path, all);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    RegisterTovarineStrings();
    // calc_bench --dump radial|meshed|fed|boards ELEMENTS POINTS FILE writes
    // the network of that benchmark (fed: the meshed one with generators and
    // further supplies, some on the buses the rings close on; boards: the
    // fed one with transformers, three- and single-phase, hung on buses with
    // a load below) with the calculation's answers instead of running the
    // benchmarks.
    if (argc == 6 && std::strcmp(argv[1], "--dump") == 0) {
        tvtest::RadialShape shape;
        const bool radial = std::strcmp(argv[2], "radial") == 0;
        const bool boards = std::strcmp(argv[2], "boards") == 0;
        const bool fed = boards || std::strcmp(argv[2], "fed") == 0;
        shape.elements = std::atoi(argv[3]);
        shape.calcPoints = std::atoi(argv[4]);
        shape.ties = radial ? 10 : 4;
        shape.rings = radial ? 0 : fed ? 12 : 3;
        shape.generators = fed ? 4 : 0;
        shape.supplies = fed ? 6 : 0;
        shape.hung = boards ? shape.elements / 100 : 0;
        return DumpNetwork(shape, argv[5]);
    }
    // calc_bench --store SEEDS FILE [ELEMENTS] calculates generated radial
    // and meshed networks (seeds 1 to SEEDS, up to 460 symbols each, or
    // about ELEMENTS) and writes what each project stores, one after the
    // other: two builds that calculate alike write the same file (compare
    // with cmp).
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--store") == 0)
        return StoreResults(std::atoi(argv[2]), argv[3], argc == 5 ? std::atoi(argv[4]) : 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
