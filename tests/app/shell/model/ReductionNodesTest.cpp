// The build of a reduction's nodes from a pruned working list with the
// command's terms, which keep a junction's nodes from one fault to the next.

#include "CalcNetwork.h"

#include "app/calc/CPercentZList.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CCalcSkeleton.h"
#include "app/shell/model/CCalcTerms.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/ReductionNodes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A bus with two circuits, each a wire down to a load, fed by a source and a
// transformer. The terms keep the junction's nodes of the whole list; the
// next list lacks the second circuit, and the one after is whole again: each
// build has the branches its own list holds, for the three-phase walks and
// for the loop walks alike. A fault on the second wire ends its branch there,
// on the same list.
TEST(CalcSkeletonBuild, KeepsAJunctionsNodesOnlyWhileItsListIsTheSame) {
    tvtest::CalcNet net({{"S", kKindSource, 0, 0, 0, {500, 25}},
                         {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
                         {"ZC", kKindZeroCond, 0, 5, 0, {2}},
                         {"W1", kKindWire, 0, 6, 0, {20, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085}},
                         {"W2", kKindWire, 1, 6, 0, {50, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085}},
                         {"L1", kKindLoad, 0, 10, 0, {}},
                         {"L2", kKindLoad, 1, 10, 0, {}}});
    CObjElementList all;
    net.doc.CollectElements(all);
    const CCalcSkeleton skeleton(all);
    const CEleDocSettings settings = net.doc.GetEleSettings();
    CCalcTerms terms(skeleton, settings.dBaseCapacity);
    CObjElement* w1 = net["W1"];
    CObjElement* w2 = net["W2"];
    const CPercentZ z1 = w1->DoCalcPercentZ(settings);
    const CPercentZ z2 = w2->DoCalcPercentZ(settings);
    const CPercentZ l1 = net["L1"]->DoCalcPercentZ(settings);
    const CPercentZ l2 = net["L2"]->DoCalcPercentZ(settings);
    ASSERT_NE(z1.m_dR, z2.m_dR);

    // Each branch's %R (its wire's and its load's, added from zero) and
    // whether it ends at the fault.
    using Branches = std::vector<std::pair<double, uint32_t>>;
    auto branchesOf = [](const CPercentZList& nodes) {
        Branches r;
        for (const CPercentZ* node : nodes) {
            if (node->m_nKind == CPercentZ::kindBranch)
                r.emplace_back(node->m_dR, node->m_nFaultPoint);
        }
        return r;
    };
    const Branches both{{0.0 + z1.m_dR + l1.m_dR, 0}, {0.0 + z2.m_dR + l2.m_dR, 0}};
    const Branches first{{0.0 + z1.m_dR + l1.m_dR, 0}};
    // The walk down the second circuit stops at the fault, its first element.
    const Branches faulted{{0.0 + z1.m_dR + l1.m_dR, 0}, {0.0 + z2.m_dR, 1}};
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "three-phase");
        auto build = [&](bool whole, CObjElement* fault = nullptr) {
            CObjElementList list = skeleton.GetAll();
            list.AttachSkeleton(&skeleton);
            if (!whole) {
                list.Remove(w2);
                list.Remove(net["L2"]);
            }
            CPercentZList nodes;
            if (loop)
                DoBuildLoop(nodes, settings, list, fault, &terms);
            else
                DoBuildPhase(nodes, settings, list, fault, &terms);
            return branchesOf(nodes);
        };
        EXPECT_EQ(build(true), both);
        EXPECT_EQ(build(false), first);
        EXPECT_EQ(build(true), both);
        EXPECT_EQ(build(true), both);
        EXPECT_EQ(build(true, w2), faulted);
        EXPECT_EQ(build(true), both);
    }
}

// A build tells whether the junction preparation may have something to
// merge: a junction beside a junction, or a branch without impedance. Two
// zero conductors six cells wide side by side on row 5 (0..239 and 240..479)
// meet: the first's right end 239 + 1 is the second's left edge. A
// horizontal bus-bar of no length (no impedance) between two that are apart
// is a branch without impedance; one of 10 m is not, and those junctions
// (0..239 and 400..639) do not meet. Each build is asked twice: the second
// replays what the first kept.
TEST(CalcSkeletonBuild, SaysWhetherThePreparationMayMerge) {
    const std::vector<double> busBar{10, 0.03, 0.14, 0.06, 0.16, 0.12, 0.18};
    const std::vector<double> link{0, 0.03, 0.14, 0.06, 0.16, 0.12, 0.18};
    struct Case {
        const char* title;
        std::vector<tvtest::NetItem> items;
        bool mayMerge;
    };
    const std::vector<Case> cases{
        {"junctions side by side",
         {{"S", kKindSource, 0, 0, 0, {500, 25}},
          {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
          {"ZC1", kKindZeroCond, 0, 5, 0, {6}},
          {"ZC2", kKindZeroCond, 6, 5, 0, {6}},
          {"HB", kKindBusBar, 12, 5, 1, busBar}},
         true},
        {"a link without impedance",
         {{"S", kKindSource, 0, 0, 0, {500, 25}},
          {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
          {"ZC1", kKindZeroCond, 0, 5, 0, {6}},
          {"HB", kKindBusBar, 6, 5, 1, link},
          {"ZC2", kKindZeroCond, 10, 5, 0, {6}}},
         true},
        {"a link with impedance",
         {{"S", kKindSource, 0, 0, 0, {500, 25}},
          {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}},
          {"ZC1", kKindZeroCond, 0, 5, 0, {6}},
          {"HB", kKindBusBar, 6, 5, 1, busBar},
          {"ZC2", kKindZeroCond, 10, 5, 0, {6}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tvtest::CalcNet net(c.items);
        CObjElementList all;
        net.doc.CollectElements(all);
        const CCalcSkeleton skeleton(all);
        const CEleDocSettings settings = net.doc.GetEleSettings();
        CCalcTerms terms(skeleton, settings.dBaseCapacity);
        for (bool loop : {false, true}) {
            SCOPED_TRACE(loop ? "loop" : "three-phase");
            for (int time = 0; time < 2; ++time) {
                CObjElementList list = skeleton.GetAll();
                list.AttachSkeleton(&skeleton);
                CPercentZList nodes;
                const bool mayMerge = loop ? DoBuildLoop(nodes, settings, list, nullptr, &terms)
                                           : DoBuildPhase(nodes, settings, list, nullptr, &terms);
                EXPECT_EQ(mayMerge, c.mayMerge);
                // What it says is what the preparation finds.
                const size_t count = nodes.GetCount();
                nodes.DoPrepareZeroCond();
                EXPECT_EQ(nodes.GetCount() < count, c.mayMerge);
            }
        }
    }
}

// Whether two of the skeleton's junctions meet side by side, by their
// rectangles: zero conductors six cells wide on row 5 at columns 0 and 6
// (0..239 and 240..479) meet, whichever is found first; one at column 7
// (280..519) leaves a gap, and one on row 9 has another top.
TEST(CalcSkeletonBuild, KnowsWhetherTwoJunctionsMeet) {
    struct Case {
        int col1, col2, row2;
        bool meet;
    };
    for (const Case& c :
         {Case{0, 6, 5, true}, Case{6, 0, 5, true}, Case{0, 7, 5, false}, Case{0, 6, 9, false}}) {
        SCOPED_TRACE(testing::Message() << c.col1 << " " << c.col2 << " " << c.row2);
        tvtest::CalcNet net({{"ZC1", kKindZeroCond, c.col1, 5, 0, {6}},
                             {"ZC2", kKindZeroCond, c.col2, c.row2, 0, {6}}});
        CObjElementList all;
        net.doc.CollectElements(all);
        const CCalcSkeleton skeleton(all);
        CCalcTerms terms(skeleton, net.doc.GetEleSettings().dBaseCapacity);
        EXPECT_EQ(terms.JunctionsMeet(), c.meet);
        EXPECT_EQ(terms.JunctionsMeet(), c.meet);
    }
}

} // namespace
