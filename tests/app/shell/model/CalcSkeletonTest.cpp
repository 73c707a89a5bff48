// The calculation's pruning through the skeleton's trees against the
// pruning passes themselves: the same working list for every fault, and the
// same results, bit for bit, for a whole Calculation, on the hand networks
// and on generated skeletons.

#include "CalcNetwork.h"

#include "app/elements/supply/CEleGenerator.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CCalcSkeleton.h"
#include "app/shell/model/CCalcTerms.h"
#include "app/shell/model/CElementMachine.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvtest::RadialShape;

// Every element of the document as a fault, for both kinds of pruning and
// both motor-effect flags: the skeleton's list equals the passes' list.
void ExpectSamePruning(CTovarineDocData& doc) {
    CObjElementList all;
    doc.CollectElements(all);
    CCalcSkeleton skeleton(all);
    ASSERT_TRUE(skeleton.IsTree());
    for (CObjElement* fault : all) {
        for (int32_t flag : {1, 0}) {
            CObjElementList fast(all);
            ASSERT_TRUE(skeleton.DoPrunePhase(fast, fault, flag));
            CObjElementList slow(all);
            doc.DoPrunePhaseDeadEnds(slow, fault, flag);
            doc.DoPruneUnconnected(slow, fault);
            doc.DoPruneUnfedBySupply(slow);
            EXPECT_EQ(tvtest::IndexesIn(fast, all), tvtest::IndexesIn(slow, all))
                << "three-phase, flag " << flag << ", fault of kind " << fault->GetKind();
        }
        CObjElementList fast(all);
        ASSERT_TRUE(skeleton.DoPruneLoop(fast, fault));
        CObjElementList slow(all);
        doc.DoPruneLoopDeadEnds(slow, fault);
        doc.DoPruneUnconnected(slow, fault);
        doc.DoPruneUnfedByTransformer(slow);
        EXPECT_EQ(tvtest::IndexesIn(fast, all), tvtest::IndexesIn(slow, all))
            << "earth-fault loop, fault of kind " << fault->GetKind();
    }
}

// The dead-end pass alone, on any skeleton: the same list as the passes.
void ExpectSameDeadEnds(CTovarineDocData& doc) {
    CObjElementList all;
    doc.CollectElements(all);
    CCalcSkeleton skeleton(all);
    for (CObjElement* fault : all) {
        for (int32_t flag : {1, 0}) {
            CObjElementList fast(all);
            ASSERT_TRUE(skeleton.DoPruneDeadEnds(fast, fault, false, flag));
            CObjElementList slow(all);
            doc.DoPrunePhaseDeadEnds(slow, fault, flag);
            EXPECT_EQ(tvtest::IndexesIn(fast, all), tvtest::IndexesIn(slow, all))
                << "three-phase, flag " << flag;
        }
        CObjElementList fast(all);
        ASSERT_TRUE(skeleton.DoPruneDeadEnds(fast, fault, true, 1));
        CObjElementList slow(all);
        doc.DoPruneLoopDeadEnds(slow, fault);
        EXPECT_EQ(tvtest::IndexesIn(fast, all), tvtest::IndexesIn(slow, all)) << "earth-fault loop";
    }
}

TEST(CalcSkeleton, PrunesHandNetworksAsThePassesDo) {
    const std::vector<std::vector<tvtest::NetItem>> networks = {
        {{"S", kKindSource, 0, 0, 0, {500, 25}},
         {"T", kKindTrans3, 0, 2, 0, {1000, 5, 5}, true},
         {"ZC", kKindZeroCond, 0, 5, 0, {6}},
         {"W", kKindWire, 0, 6, 0, {50, 0.0754, 0.08}, true},
         {"L", kKindLoad, 0, 10},
         {"ME", kKindMotorEff, 3, 6, 0, {200, 20, 2, 1.5}, true},
         {"HB", kKindBusBar, 6, 5, 1, {10, 0.03, 0.14}, true},
         {"ZC2", kKindZeroCond, 10, 5, 0, {6}},
         {"C", kKindCapacitor, 11, 6},
         {"G", kKindGenerator, 13, 2, 0, {300, 12, 0.03, 0.05}},
         {"WG", kKindWire, 13, 4, 0, {5, 0.0754, 0.08}, true},
         {"M", kKindMotor, 5, 6}}};
    for (const auto& items : networks) {
        for (bool mirrored : {false, true}) {
            tvtest::CalcNet net(items, mirrored, 20);
            ExpectSamePruning(net.doc);
        }
    }
}

// Generated skeletons of every shape the generator makes: motor effects,
// generators, transformers half-way down, buses tied side by side.
TEST(CalcSkeleton, PrunesGeneratedSkeletonsAsThePassesDo) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CTovarineDocData doc;
        RadialShape shape;
        shape.elements = 70;
        shape.calcPoints = 20;
        shape.motorEffects = 3;
        shape.generators = 1;
        shape.ties = 2;
        shape.seed = seed;
        tvtest::BuildRadial(doc, shape);
        ExpectSamePruning(doc);
    }
}

TEST(CalcSkeleton, GivesTheSameResultsBitForBit) {
    for (unsigned seed = 11; seed <= 14; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RadialShape shape;
        shape.elements = 90;
        shape.calcPoints = 30;
        shape.motorEffects = 3;
        shape.generators = seed % 2;
        shape.ties = 2;
        shape.seed = seed;
        CTovarineDocData fast;
        CTovarineDocData slow;
        tvtest::BuildRadial(fast, shape);
        tvtest::BuildRadial(slow, shape);
        slow.m_bCalcBySkeleton = false;
        const std::vector<uint8_t> before = tvtest::StoredBytes(fast);
        fast.DoCalculateAll();
        slow.DoCalculateAll();
        const std::vector<uint8_t> after = tvtest::StoredBytes(fast);
        EXPECT_NE(after, before); // results were stored
        EXPECT_EQ(after, tvtest::StoredBytes(slow));
    }
}

// The command's terms keep a machine node's decayed contribution with the
// chain it was worked out for: another chain (any of the node's kind, %R,
// %X or motor share other) is worked out again, and the same chain gives
// what the machine itself gives. A generator's subtransient time constant
// changes its decay but not its own term, so not the chain: the next
// command's terms must see it changed.
TEST(CalcSkeleton, TermsKeepAMachinesContributionForItsChainOnly) {
    tvtest::CalcNet net({{"G", kKindGenerator, 0, 0, 0, {500, 15, 0.03, 0.1}},
                         {"BB", kKindBusBar, 0, 2, 0, {10, 0.03, 0.14, 0.06, 0.16, 0.12, 0.18}},
                         {"ZC", kKindZeroCond, 0, 6, 0, {6}},
                         {"ME", kKindMotorEff, 0, 7, 0, {200, 20, 2, 1.5}}});
    CObjElementList all;
    net.doc.CollectElements(all);
    const CCalcSkeleton skeleton(all);
    const CEleDocSettings settings = net.doc.GetEleSettings();
    auto direct = [&](CObjElement* e, CPercentZ node) {
        const CElementMachine machine(*e, settings);
        node.DoSetByElement(settings.dBaseCapacity, &machine);
        return node;
    };
    auto node = [](uint32_t kind, double r, double x, double rMotor) {
        CPercentZ z;
        z.m_nKind = kind;
        z.m_dR = r;
        z.m_dX = x;
        z.m_dRMotor = rMotor;
        return z;
    };
    auto expectSame = [](const CPercentZ& a, const CPercentZ& b) {
        EXPECT_EQ(a.m_dR, b.m_dR);
        EXPECT_EQ(a.m_dX, b.m_dX);
        EXPECT_EQ(a.m_dRMotor, b.m_dRMotor);
    };
    auto chainsOf = [&](CObjElement* e, uint32_t kind) {
        const CPercentZ own = e->DoCalcPercentZ(settings);
        return std::vector<CPercentZ>{
            node(kind, own.m_dR + 0.5, own.m_dX + 2.0, own.m_dRMotor),
            node(kind, 0.0, 0.0, 0.0), // the machine is the fault
            node(kind, own.m_dR + 0.5, own.m_dX + 2.0, own.m_dRMotor),
            node(kind, own.m_dR + 0.5, own.m_dX + 2.5, own.m_dRMotor),
            node(kind, own.m_dR + 0.75, own.m_dX + 2.5, own.m_dRMotor),
            node(kind, own.m_dR + 0.75, own.m_dX + 2.5, own.m_dRMotor + 0.25),
            node(kind, own.m_dR + 0.75, own.m_dX + 2.5, own.m_dRMotor + 0.25),
        };
    };
    CCalcTerms terms(skeleton, settings.dBaseCapacity);
    for (const char* name : {"ME", "G"}) {
        SCOPED_TRACE(name);
        CObjElement* e = net[name];
        const int32_t id = skeleton.IndexOf(e);
        ASSERT_GE(id, 0);
        for (const CPercentZ& chain : chainsOf(e, static_cast<uint32_t>(e->GetKind()))) {
            CPercentZ kept = chain;
            terms.SetByMachine(id, *e, settings, kept);
            expectSame(kept, direct(e, chain));
        }
        // Of another kind the node stays as it is.
        CPercentZ other = node(5, 1.0, 2.0, 0.0);
        terms.SetByMachine(id, *e, settings, other);
        expectSame(other, node(5, 1.0, 2.0, 0.0));
    }

    CObjElement* g = net["G"];
    const int32_t id = skeleton.IndexOf(g);
    const CPercentZ chain = chainsOf(g, kKindGenerator)[0];
    CPercentZ before = chain;
    terms.SetByMachine(id, *g, settings, before);
    const CPercentZ own = g->DoCalcPercentZ(settings);
    tvtest::ModelOf<CEleGenerator>(g).m_dSubConstant *= 4.0;
    ASSERT_EQ(g->DoCalcPercentZ(settings).m_dR, own.m_dR);
    ASSERT_EQ(g->DoCalcPercentZ(settings).m_dX, own.m_dX);
    CCalcTerms next(skeleton, settings.dBaseCapacity);
    CPercentZ after = chain;
    next.SetByMachine(id, *g, settings, after);
    expectSame(after, direct(g, chain));
    EXPECT_NE(after.m_dR, before.m_dR);
}

// A ring (two feeders to one bus) is no tree: the skeleton says so and the
// calculation runs the passes; the results are those of the passes.
TEST(CalcSkeleton, LeavesARingToThePasses) {
    RadialShape shape;
    shape.elements = 60;
    shape.calcPoints = 15;
    shape.rings = 2;
    shape.seed = 5;
    CTovarineDocData fast;
    CTovarineDocData slow;
    tvtest::BuildRadial(fast, shape);
    tvtest::BuildRadial(slow, shape);
    CObjElementList all;
    fast.CollectElements(all);
    CCalcSkeleton skeleton(all);
    EXPECT_FALSE(skeleton.IsTree());
    CObjElementList copy(all);
    EXPECT_FALSE(skeleton.DoPrunePhase(copy, all.GetAt(0), 1));
    EXPECT_EQ(copy.GetCount(), all.GetCount());
    slow.m_bCalcBySkeleton = false;
    fast.DoCalculateAll();
    slow.DoCalculateAll();
    EXPECT_EQ(tvtest::StoredBytes(fast), tvtest::StoredBytes(slow));
}

// On rings, and on buses that touch side by side, the dead ends go as the
// pass takes them.
TEST(CalcSkeleton, TakesTheDeadEndsOfAMeshedSkeletonAsThePassDoes) {
    for (unsigned seed = 21; seed <= 23; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CTovarineDocData doc;
        RadialShape shape;
        shape.elements = 60;
        shape.calcPoints = 10;
        shape.motorEffects = 2;
        shape.rings = 2;
        shape.ties = 1;
        shape.seed = seed;
        tvtest::BuildRadial(doc, shape);
        ExpectSameDeadEnds(doc);
    }
}

// The neighbour search through the skeleton's connections finds what the
// search over the list's rectangles finds, neighbour after neighbour, with
// the list consumed as it goes (meshed skeletons and touching buses
// included).
TEST(CalcSkeleton, FindsTheNeighboursTheListFinds) {
    for (unsigned seed = 31; seed <= 33; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CTovarineDocData doc;
        RadialShape shape;
        shape.elements = 80;
        shape.calcPoints = 10;
        shape.motorEffects = 2;
        shape.generators = 1;
        shape.ties = 2;
        shape.rings = 1;
        shape.seed = seed;
        tvtest::BuildRadial(doc, shape);
        CObjElementList all;
        doc.CollectElements(all);
        CCalcSkeleton skeleton(all);
        for (CObjElement* e : all) {
            for (int32_t direction : {16, 64, 128, 32}) {
                for (int32_t consume : {0, 1}) {
                    CObjElementList indexed(all);
                    indexed.AttachSkeleton(&skeleton);
                    CObjElementList plain(all);
                    for (int k = 0; k < 30; ++k) {
                        CObjElement* a = indexed.FindNeighbour(e, direction, consume);
                        CObjElement* b = plain.FindNeighbour(e, direction, consume);
                        ASSERT_EQ(a, b) << "direction " << direction;
                        ASSERT_EQ(indexed.GetCount(), plain.GetCount());
                        if (!a || consume == 0)
                            break;
                    }
                }
            }
        }
    }
}

// Wires hung at the very ends of a zero conductor's span: a wire whose
// left edge lies on the span's first or last column hangs on it, one a
// column outside does not, above or below. The skeleton finds what the
// list's search finds, and that is: A below and C above, not B nor D.
TEST(CalcSkeleton, HangsWhatStandsOnTheEndsOfAZeroConductor) {
    CTovarineDocData doc;
    CObjElement* j = tvtest::PlaceElement(doc, {"J", kKindZeroCond, 10, 10, 0, {4}});
    fw::CRect span;
    j->GetSymbolRect(&span);
    auto hang = [&](const char* name, int left, bool below) {
        CObjElement* w = tvtest::PlaceElement(doc, {name, kKindWire, 20, 20});
        fw::CRect r;
        w->GetSymbolRect(&r);
        const fw::CPoint at(left, below ? span.bottom + 1 : span.top - (r.bottom - r.top + 1));
        w->SetSymbolRect(&at, nullptr);
        return w;
    };
    CObjElement* a = hang("A", span.right, true);
    CObjElement* b = hang("B", span.right + 1, true);
    CObjElement* c = hang("C", span.left, false);
    CObjElement* d = hang("D", span.left - 1, false);
    CObjElementList all;
    doc.CollectElements(all);
    CCalcSkeleton skeleton(all);
    auto neighbours = [&](CObjElement* e, int32_t direction) {
        std::vector<CObjElement*> found;
        for (int32_t x : *skeleton.Neighbours(skeleton.IndexOf(e), direction))
            found.push_back(skeleton.ElementAt(x));
        return found;
    };
    EXPECT_EQ(neighbours(j, kDirDown), std::vector<CObjElement*>{a});
    EXPECT_EQ(neighbours(j, kDirUp), std::vector<CObjElement*>{c});
    EXPECT_EQ(neighbours(a, kDirUp), std::vector<CObjElement*>{j});
    EXPECT_TRUE(neighbours(b, kDirUp).empty());
    EXPECT_EQ(neighbours(c, kDirDown), std::vector<CObjElement*>{j});
    EXPECT_TRUE(neighbours(d, kDirDown).empty());
    for (CObjElement* e : all) {
        for (int32_t direction : {kDirUp, kDirDown}) {
            CObjElementList plain(all);
            const std::vector<CObjElement*> found = neighbours(e, direction);
            EXPECT_EQ(plain.FindNeighbour(e, direction, 0), found.empty() ? nullptr : found[0]);
        }
    }
}

// Two transformers standing on one bus, a wire above one of them. The
// earth-fault loop's last pass keeps what a walk from it finds a transformer
// or generator for when the walk goes upward: from the wire the walk goes
// down through the first transformer (not one that feeds it, entered from
// above), on to the bus, and up the other chain to the second transformer,
// which it enters from below. So the wire is fed, and as the fault the loop
// list keeps all four: the dead-end pass takes nothing (the wire is the
// fault, each transformer has a neighbour above or below, the bus two
// neighbours), all four are connected, the bus and the transformers are fed.
// The first transformer's own lower side, already fed by the second, does
// not mean that the second's feeding ends there.
TEST(CalcSkeleton, FeedsTheLoopThroughAnotherTransformerFromBelow) {
    const std::vector<tvtest::NetItem> items = {
        {"ZC", kKindZeroCond, 0, 15, 0, {8}},
        {"T", kKindTrans3, 0, 12, 0, {700, 5, 5}},
        {"W", kKindBusBar, 0, 8, 0, {15, 0.0754, 0.08, 0.0754, 0.08, 0.153, 0.085}, true},
        {"T2", kKindTrans3, 4, 12, 0, {700, 5, 5}, true}};
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as drawn");
        tvtest::CalcNet net(items, mirrored, 20);
        CObjElementList all;
        net.doc.CollectElements(all);
        CCalcSkeleton skeleton(all);
        ASSERT_TRUE(skeleton.IsTree());
        CObjElementList list(all);
        ASSERT_TRUE(skeleton.DoPruneLoop(list, net["W"]));
        EXPECT_EQ(tvtest::IndexesIn(list, all), "0 1 2 3 ");
        ExpectSamePruning(net.doc);

        tvtest::CalcNet slow(items, mirrored, 20);
        slow.doc.m_bCalcBySkeleton = false;
        net.doc.DoCalculateAll();
        slow.doc.DoCalculateAll();
        EXPECT_EQ(tvtest::StoredBytes(net.doc), tvtest::StoredBytes(slow.doc));
    }
}

// A list that is not the whole skeleton in its order is left to the passes.
TEST(CalcSkeleton, PrunesOnlyTheListItWasMadeFrom) {
    CTovarineDocData doc;
    RadialShape shape;
    shape.elements = 30;
    shape.calcPoints = 5;
    tvtest::BuildRadial(doc, shape);
    CObjElementList all;
    doc.CollectElements(all);
    CCalcSkeleton skeleton(all);
    CObjElementList shorter(all);
    shorter.Remove(all.GetAt(3));
    EXPECT_FALSE(skeleton.DoPrunePhase(shorter, all.GetAt(1), 1));
    EXPECT_FALSE(skeleton.DoPruneLoop(shorter, all.GetAt(1)));
    EXPECT_EQ(shorter.GetCount(), all.GetCount() - 1);
}

} // namespace
