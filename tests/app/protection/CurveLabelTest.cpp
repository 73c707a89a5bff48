// A curve label laid far beyond its graph: the current and time it keeps
// stay numbers, so that the project saved with it reads back.

#include "app/protection/CurveLabel.h"
#include "app/protection/CGraphNoList.h"
#include "app/protection/CObjGraph.h"
#include "app/records/CObjRefV2List.h"
#include "framework/Archive.h"
#include "tests/app/protection/DecadeGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr int32_t kFar = std::numeric_limits<int32_t>::max() - 1000;

void ExpectFinitePoints(const CObjRefV2& ref) {
    for (double v :
         {ref.m_ptAnchor.m_dX, ref.m_ptAnchor.m_dY, ref.m_ptValue.m_dX, ref.m_ptValue.m_dY})
        EXPECT_TRUE(std::isfinite(v)) << v;
}

// A curve whose head lies 2 147 482 647 units right of and above the origin:
// 10^2147482.647 x 1 A x 400 V and 10^2147482.647 x 0.01 s, far past what a
// double holds. The anchor is held at 1e300 A and 1e300 s; the label,
// never placed, stands inside the graph as ever: its value at half the
// highest current (100 kA x 400 V / 2 referred to 400 V: 50 000 A) and at
// the highest time (1000 s). Laid out again once it was placed (offset
// 50, 0), the anchor moved by more than 5 % no more (1e300 each time):
// nothing changes.
TEST(CurveLabel, ALabelLaidFarOutKeepsAFiniteAnchor) {
    const CObjGraph g = protecttest::FiveDecadeGraph();
    CObjRefV2List list;
    list.DoAddNew();
    curvelabel::DoMove(list, 0, kFar, kFar, 300, 100, g);
    const CObjRefV2& ref = *list.GetAtIndex(0);
    ExpectFinitePoints(ref);
    EXPECT_EQ(ref.m_ptAnchor.m_dX, 1e300);
    EXPECT_EQ(ref.m_ptAnchor.m_dY, 1e300);
    EXPECT_EQ(ref.m_ptValue.m_dX, 50000.0);
    EXPECT_EQ(ref.m_ptValue.m_dY, 1000.0);
    curvelabel::DoMove(list, 0, kFar, kFar, 300, 100, g);
    EXPECT_EQ(ref.m_ptValue.m_dX, 50000.0);
    EXPECT_EQ(ref.m_ptAnchor.m_dX, 1e300);
}

// A label placed before (offset 50, 0) follows its curve's head far out:
// anchor and value both held at 1e300. The head lies beyond the plot, so the
// label, 300 wide, stands against the plot's right edge: left 5000 - 300.
// The placement stores and reads back as it was.
TEST(CurveLabel, APlacedLabelFollowingItsCurveFarOutStoresNumbers) {
    const CObjGraph g = protecttest::FiveDecadeGraph();
    CObjRefV2List list;
    CObjRefV2* ref = list.DoAddNew();
    ref->m_ptOffset = fw::CPoint(50, 0);
    ref->m_ptAnchor = CdPoint(25.0, 1.0);
    curvelabel::DoMove(list, 0, kFar, kFar, 300, 100, g);
    ExpectFinitePoints(*ref);
    EXPECT_EQ(ref->m_ptValue.m_dX, 1e300);
    EXPECT_EQ(ref->m_ptValue.m_dY, 1e300);
    EXPECT_EQ(ref->m_rect.left, 4700);

    fw::CArchive out = fw::CArchive::ForStoring();
    ref->Serialize(out);
    fw::CArchive in = fw::CArchive::ForLoading(out.Bytes());
    CObjRefV2 loaded;
    loaded.Serialize(in);
    EXPECT_EQ(in.GetNonFiniteCount(), 0u);
    EXPECT_EQ(loaded.m_ptAnchor.m_dX, 1e300);
    EXPECT_EQ(loaded.m_ptValue.m_dY, 1e300);
}

// A file before 1.1 whose label rectangle lies far right and above, its
// offset far the other way: the anchor worked out from it lies 2 x 2^31
// units out, held at 1e300.
TEST(CurveLabel, ALabelConvertedFromAFarRectangleKeepsAFiniteAnchor) {
    const CObjGraph g = protecttest::FiveDecadeGraph();
    CGraphNoList graphs;
    graphs.DoAddNewGraphNo()->DoSetGraphNo(3, 1);
    CObjRefV2* ref = graphs.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0);
    ref->m_rect = fw::CRect(kFar, kFar, kFar, kFar);
    ref->m_ptOffset = fw::CPoint(-kFar, -kFar);
    curvelabel::DoConvertLabels(graphs, g);
    ExpectFinitePoints(*ref);
    EXPECT_EQ(ref->m_ptAnchor.m_dX, 1e300);
    EXPECT_EQ(ref->m_ptValue.m_dX, 1e300);
}

// Earlier saves wrote a label laid past what a double holds with an
// infinite current or time: read as the far value, nothing else of the
// record lost. A point no save could write (no number, minus infinity) is
// a damaged file, told so.
TEST(CurveLabel, AnInfinitePointOfAnEarlierSaveIsReadAsTheFarValue) {
    const double inf = std::numeric_limits<double>::infinity();
    CObjRefV2 ref;
    ref.m_rect = fw::CRect(10, 20, 30, 40);
    ref.m_ptOffset = fw::CPoint(50, 0);
    ref.m_ptAnchor = CdPoint(inf, 0.5);
    ref.m_ptValue = CdPoint(120.0, inf);
    fw::CArchive out = fw::CArchive::ForStoring();
    ref.Serialize(out);
    {
        fw::CArchive in = fw::CArchive::ForLoading(out.Bytes());
        CObjRefV2 loaded;
        loaded.Serialize(in);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(loaded.m_rect, fw::CRect(10, 20, 30, 40));
        EXPECT_EQ(loaded.m_ptOffset, fw::CPoint(50, 0));
        EXPECT_EQ(loaded.m_ptAnchor.m_dX, 1e300);
        EXPECT_EQ(loaded.m_ptAnchor.m_dY, 0.5);
        EXPECT_EQ(loaded.m_ptValue.m_dX, 120.0);
        EXPECT_EQ(loaded.m_ptValue.m_dY, 1e300);
    }
    for (double bad : {std::nan(""), -inf}) {
        SCOPED_TRACE(bad);
        ref.m_ptAnchor = CdPoint(1.0, bad);
        fw::CArchive damaged = fw::CArchive::ForStoring();
        ref.Serialize(damaged);
        fw::CArchive in = fw::CArchive::ForLoading(damaged.Bytes());
        CObjRefV2 loaded;
        try {
            loaded.Serialize(in);
            ADD_FAILURE() << "loaded";
        } catch (const fw::CArchiveException& e) {
            EXPECT_EQ(std::string(e.what()), "The file is damaged: a label's place on a graph "
                                             "holds a number that is not finite.");
        }
    }
}

// A label's lines in the drawing, right aligned at a rectangle whose right
// edge stands half a millimetre left of the origin: each line's point and
// alignment point keep the minus ("-0.5"); the first line's letters (3 mm)
// hang from the top (6 - 3 = 3 mm), the next 5 mm lower (-2 mm).
TEST(CurveLabel, ALabelLeftOfTheOriginKeepsTheSignOfItsLines) {
    std::ostringstream out;
    curvelabel::DoDXFOutLines(out, 4, fw::CRect(-65, 60, -5, -40), true, "A\r\nB");
    EXPECT_EQ(out.str(), "0\nTEXT\n8\n4\n10\n-0.5\n20\n3\n40\n3\n1\nA\n"
                         "72\n2\n11\n-0.5\n21\n3\n"
                         "0\nTEXT\n8\n4\n10\n-0.5\n20\n-2\n40\n3\n1\nB\n"
                         "72\n2\n11\n-0.5\n21\n-2\n");
}

} // namespace
