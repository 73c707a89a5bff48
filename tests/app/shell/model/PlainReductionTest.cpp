// The program's three-phase network reduction (the node list's passes with
// their indexes, watches and replays, and its walks) against the plain
// reduction of PlainReduction.cpp, on generated radial and meshed skeletons
// of fixed seeds: every element the fault once, with the motor effects kept
// and dead. Both reduce the same nodes, built from the same pruned working
// list, and must give the same two terms (the source side and the motor
// side) within 1e-12 of their size, from the same start node with the same
// links.
//
// A fault whose passes leave a mesh is left out: the program reduces that
// ring exactly as a nodal system (CPercentZList::DoReduceMesh), which the
// plain reduction does not write a second time; MeshCalculationTest checks
// those faults against their nodal currents. The earth-fault loop is that
// nodal solve at every fault, held against the network itself
// (NetworkReferenceTest.cpp). The test says how many were compared.

#include "PlainReduction.h"
#include "CalcNetwork.h"

#include "app/calc/CPercentZ.h"
#include "app/calc/CPercentZList.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "app/shell/model/ReductionNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Mode {
    int32_t flag;
    const char* name;
};
constexpr Mode kModes[] = {{1, "three-phase, motor effects kept"},
                           {0, "three-phase, motor effects dead"}};

// The working list of the fault as the pruning passes leave it.
void Prune(CTovarineDocData& doc, CObjElementList& list, CObjElement* fault, const Mode& m) {
    doc.DoPrunePhaseDeadEnds(list, fault, m.flag);
    doc.DoPruneUnconnected(list, fault);
    doc.DoPruneUnfedBySupply(list);
}

bool Build(CTovarineDocData& doc, CPercentZList& nodes, CObjElementList list, CObjElement* fault) {
    return DoBuildPhase(nodes, doc.GetEleSettings(), list, fault);
}

// The program's reduction of the built nodes, as the calculation runs it.
CPercentZ* ProgramReduce(CTovarineDocData& doc, CPercentZList& nodes, bool mayMerge,
                         CPercentZ& first, CPercentZ& second) {
    if (mayMerge)
        nodes.DoPrepareZeroCond();
    do {
        nodes.DoSeriesPhase();
    } while (nodes.DoParallelPhase() == 1);
    return nodes.DoReducePhase(doc, first, second);
}

bool Near(double a, double b) {
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

void ExpectNear(const CPercentZ& program, const CPercentZ& plain, const std::string& what) {
    const double CPercentZ::*fields[] = {
        &CPercentZ::m_dR,   &CPercentZ::m_dX,     &CPercentZ::m_dRMotor,
        &CPercentZ::m_dRN,  &CPercentZ::m_dXN,    &CPercentZ::m_dRPE,
        &CPercentZ::m_dXPE, &CPercentZ::m_dRHalf, &CPercentZ::m_dXHalf};
    for (const double CPercentZ::*f : fields)
        EXPECT_TRUE(Near(program.*f, plain.*f))
            << what << ": program " << program.*f << ", plain " << plain.*f;
}

struct Counts {
    int compared = 0;
    int meshes = 0;
};

void ExpectSameReductions(const tvtest::RadialShape& shape, Counts& counts) {
    CTovarineDocData doc;
    tvtest::BuildRadial(doc, shape);
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* fault : all) {
        for (const Mode& m : kModes) {
            const std::string what = "seed " + std::to_string(shape.seed) +
                                     (shape.rings ? " meshed" : " radial") + ", fault " +
                                     fault->GetName() + ", " + m.name;
            CObjElementList list(all);
            Prune(doc, list, fault, m);

            CPercentZList plainNodes;
            Build(doc, plainNodes, list, fault);
            tvtest::PlainReduction plain(plainNodes);
            CPercentZ plainFirst;
            CPercentZ plainSecond;
            CPercentZ* plainStart = nullptr;
            if (!plain.Reduce(doc, plainFirst, plainSecond, plainStart)) {
                ++counts.meshes;
                continue;
            }

            CPercentZList nodes;
            const bool mayMerge = Build(doc, nodes, list, fault);
            CPercentZ first;
            CPercentZ second;
            CPercentZ* start = ProgramReduce(doc, nodes, mayMerge, first, second);
            ++counts.compared;

            ASSERT_EQ(start != nullptr, plainStart != nullptr) << what;
            if (!start)
                continue;
            EXPECT_EQ(start->m_nKind, plainStart->m_nKind) << what;
            EXPECT_EQ(start->m_pElement, plainStart->m_pElement) << what;
            EXPECT_EQ(start->m_pLinkUp, plainStart->m_pLinkUp) << what;
            EXPECT_EQ(start->m_pLinkDown, plainStart->m_pLinkDown) << what;
            EXPECT_EQ(start->m_pLinkSide128, plainStart->m_pLinkSide128) << what;
            EXPECT_EQ(start->m_pLinkSide32, plainStart->m_pLinkSide32) << what;
            ExpectNear(first, plainFirst, what + ", first term");
            ExpectNear(second, plainSecond, what + ", second term");
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// Small skeletons of every shape the generator makes: motor effects,
// generators, ties between buses and, meshed, second feeders closing rings.
TEST(PlainReduction, TheProgramReducesGeneratedSkeletonsAsThePlainRulesDo) {
    Counts counts;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        for (int meshed = 0; meshed < 2; ++meshed) {
            tvtest::RadialShape shape;
            shape.seed = seed;
            shape.elements = 40 + static_cast<int>(seed % 3) * 20;
            shape.calcPoints = shape.elements / 4;
            shape.motorEffects = static_cast<int>(seed % 3);
            shape.generators = static_cast<int>(seed % 2);
            shape.ties = static_cast<int>(seed % 3);
            shape.rings = meshed ? 1 + static_cast<int>(seed % 2) : 0;
            ExpectSameReductions(shape, counts);
            if (HasFailure())
                return;
        }
    }
    std::printf("[ plain    ] %d reductions compared, %d left a mesh and were left out\n",
                counts.compared, counts.meshes);
    // Most reductions are compared, and the meshed skeletons leave some out.
    EXPECT_GT(counts.compared, 3 * counts.meshes);
    EXPECT_GT(counts.meshes, 0);
}

} // namespace
