// The current marks of a calculation point on co-ordination graphs: the
// labels, the mark's line, its label placement, the queries and the DXF
// output, on a graph laid out by hand.

#include "app/calc/CCalcPoint.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "framework/DeviceContext.h"
#include "tests/app/protection/DecadeGraph.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A point with a source-side term of 0.6 + j0.8 % (|Z| 1 %) on 1000 kVA:
// I"k3 at 400 V = 1000 kVA / (sqrt(3) x 0.4 kV x 0.01) = 144 337.6 A; the
// single-phase current at 200 V = 1000 / (0.2 x 0.01) = 500 000 A.
CCalcPoint Point() {
    CCalcPoint p;
    p.m_dBaseCapacity = 1000.0;
    p.m_zSource.m_dR = 0.6;
    p.m_zSource.m_dX = 0.8;
    p.m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(3, 1);
    return p;
}

CMarkOwner Owner(int32_t volts) {
    CMarkOwner o;
    o.nVoltage = volts;
    o.line.m_crColor = 0x00FF00;
    o.line.m_nLineKind = 1;
    o.line.m_nWidth = 4;
    return o;
}

TEST(CalcPointMarks, Labels) {
    CCalcPoint p = Point();
    EXPECT_EQ(p.GetTextIk3("CB1", "MCCB", 400.0), "CB1\r\nMCCB of I\"k3\r\n144.34kA");
    EXPECT_EQ(p.GetTextIk3Short("CB1", 400.0), "CB1\r\nI\"k3\r\n144.34kA");
    EXPECT_EQ(p.GetTextIkSinglePhase("CB1", "MCCB", 200.0), "CB1\r\nMCCB of I\"k2\r\n500.00kA");
    EXPECT_EQ(p.GetTextIkSinglePhaseShort("CB1", 200.0), "CB1\r\nI\"k2\r\n500.00kA");
    EXPECT_EQ(CCalcPoint::GetTextCurrentMark("a", "b", "c", "d", 1234.5),
              "a\r\nc of b\r\n1.2345kA\r\nd");
}

TEST(CalcPointMarks, Ik3MarkStandsAtTheCurrentFromOneSecondToTheTop) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p = Point();
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    // x of 144 337.6 A: log10(144337.6) x 1000 = 5159.4; y of 1 s: 2000;
    // the top 1000 s: 5000.
    EXPECT_NEAR(p.m_ptMarkStart.m_dX, 5159.38, 0.01);
    EXPECT_NEAR(p.m_ptMarkStart.m_dY, 2000.0, 1e-9);
    EXPECT_NEAR(p.m_ptMarkEnd.m_dY, 5000.0, 1e-9);
    // The pen is the owner's.
    EXPECT_EQ(p.m_crMark, 0x00FF00u);
    EXPECT_EQ(p.m_nMarkLineKind, 1u);
    EXPECT_EQ(p.m_nMarkWidth, 4u);
    // The label's placement went to the mark start.
    const fw::CRect label = p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetRect(0);
    EXPECT_EQ(label.left, 5159);
    EXPECT_EQ(label.top, 2000);
    EXPECT_GT(label.right, label.left);
    // A selected owner draws red on screen.
    CMarkOwner selected = Owner(400);
    selected.nSelected = 1;
    p.DoDrawIk3MarkShort(&dc, &g, "CB1", selected);
    EXPECT_EQ(p.m_crMark, 0x0000FFu);
}

TEST(CalcPointMarks, APointWithoutAResultDrawsNoMarkAndAnswersNothing) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p;
    p.m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(3, 1);
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    p.DoDrawIkSinglePhaseMark(&dc, &g, "CB1", "MCCB", Owner(200));
    EXPECT_TRUE(dc.Records().empty());
    p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0)->m_nSelected = 1;
    for (int32_t single : {0, 1}) {
        EXPECT_EQ(p.IsSelectedMark(400.0, 3, single), 0);
        EXPECT_EQ(p.IsHittedMark(400.0, fw::CPoint(0, 0), 3, single), 0);
        EXPECT_EQ(p.GetMarkRefV2(400.0, 3, single), nullptr);
    }
    std::ostringstream dxf;
    p.DoDXFOutIk3Mark(dxf, 4, &g, "CB1", "MCCB", Owner(400));
    EXPECT_TRUE(dxf.str().empty());
}

TEST(CalcPointMarks, TheGenericMarkIsDrawnEvenAtZero) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p;
    fw::CRecordingDC dc;
    p.DoDrawCurrentMark(&dc, &g, "a", "b", "c", "d", Owner(400), 0.0);
    EXPECT_FALSE(dc.Records().empty());
}

TEST(CalcPointMarks, AGraphOutsideTheListGetsTheLineButNoLabel) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    g.m_nGraphNo = 9;
    CCalcPoint p = Point();
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    bool text = false;
    for (const fw::CDrawRecord& r : dc.Records())
        text = text || r.kind == fw::CDrawRecord::Text;
    EXPECT_FALSE(text);
    EXPECT_FALSE(dc.Records().empty());
    EXPECT_TRUE(p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetRect(0).IsRectNull());
}

TEST(CalcPointMarks, SelectingOnGraphZeroSelectsEveryGraph) {
    CCalcPoint p = Point();
    p.m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(5, 1);
    p.SetSelectMark(400.0, 1, 0, 0);
    EXPECT_EQ(p.IsSelectedMark(400.0, 3), 1);
    EXPECT_EQ(p.IsSelectedMark(400.0, 5), 1);
    // The queries find no graph for number 0.
    EXPECT_EQ(p.IsSelectedMark(400.0, 0), 0);
    EXPECT_NE(p.GetMarkRefV2(400.0, 5), nullptr);
    p.SetSelectMark(400.0, 0, 0, 5);
    EXPECT_EQ(p.IsSelectedMark(400.0, 3), 1);
    EXPECT_EQ(p.IsSelectedMark(400.0, 5), 0);
}

TEST(CalcPointMarks, InvalidationAroundTheMarkLine) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p = Point();
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    std::vector<fw::CRect> areas;
    auto collect = [&](const fw::CRect& r) { areas.push_back(r); };
    p.DoInvalidateMark(400.0, collect, nullptr, 3, 0);
    ASSERT_EQ(areas.size(), 1u);
    // Width 4: 5159.4 - 14 .. 5159.4 + 14, 5000 - 4 .. 2000 + 4, normalised.
    EXPECT_EQ(areas[0], fw::CRect(5145, 1996, 5173, 5004));
    p.DoInvalidateMark(400.0, collect, nullptr, 3, 200);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1], p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetRect(0));
}

TEST(CalcPointMarks, DxfWritesTheLabelLinesAndThePolyline) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p = Point();
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400)); // places the label
    std::ostringstream dxf;
    p.DoDXFOutIk3Mark(dxf, 4, &g, "CB1", "MCCB", Owner(400));
    const std::string out = dxf.str();
    EXPECT_NE(out.find("0\nTEXT\n8\n4\n"), std::string::npos);
    EXPECT_NE(out.find("\nCB1\n"), std::string::npos);
    EXPECT_NE(out.find("\nMCCB of I\"k3\n"), std::string::npos);
    EXPECT_NE(out.find("\n144.34kA\n"), std::string::npos);
    EXPECT_NE(out.find("POLYLINE"), std::string::npos);
}

} // namespace

namespace {

// A point of |Z| 100 %: I"k3 at 400 V = 1000 kVA / (sqrt(3) x 0.4 kV x 1)
// = 1443.376 A, its mark at x = 1000 log10(1443.376) = 3159.4 on protecttest::FiveDecadeGraph(),
// inside the plot.
CCalcPoint InsidePoint() {
    CCalcPoint p = Point();
    p.m_zSource.m_dR = 60.0;
    p.m_zSource.m_dX = 80.0;
    return p;
}

// The document writes its DXF drawing on a copy of the graph laid out on
// another plot than the screen's, in its own letters: the label stands
// beside its mark as the screen lays it, a move the user gave it on the
// screen carried over in lines of text (a screen line of 200 units is a
// drawing line of 50). The drawing here has the screen's ranges on twice
// its decades (2000 units) from (1000, 2000): the mark at 1443.376 A stands
// at x = 1000 + 2 x 3159.4 = 7318.8 (7319), 1 s at y = 2000 + 2 x 2000 =
// 6000. The label stands on the mark start 10 units right of the line, its
// three lines of 50 from top 6150: the first base 3 mm below the top, the
// next 5 mm lower each. A label moved by (dx, dy) screen units (y down) is
// moved by a quarter of that.
TEST(CalcPointMarks, DxfLabelStandsBesideItsMarkAsTheScreenLaysIt) {
    const struct {
        fw::CPoint moved; // by the user on the screen, 0 when never moved
        const char* x;
        const char* y; // of the first line
        const char* y2;
    } cases[] = {
        {{0, 0}, "732.9", "612", "607"},
        {{200, 100}, "737.9", "609.5", "604.5"},
        {{-400, -40}, "722.9", "613", "608"},
    };
    for (const auto& c : cases) {
        CObjGraph screen = protecttest::FiveDecadeGraph();
        CCalcPoint p = InsidePoint();
        fw::CRecordingDC dc;
        p.DoDrawIk3Mark(&dc, &screen, "CB1", "MCCB", Owner(400));
        CObjRefV2* ref = p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0);
        ASSERT_EQ(ref->m_rect.left, 3159);
        ASSERT_EQ(ref->m_rect.bottom, 2000);
        ref->m_ptOffset = c.moved;
        CObjGraph drawing = protecttest::FiveDecadeGraph();
        drawing.DoSetGraphRect(fw::CRect(1000, 2000, 11000, 12000));
        std::ostringstream dxf;
        p.DoDXFOutIk3Mark(dxf, 4, &drawing, "CB1", "MCCB", Owner(400));
        const std::string x = c.x;
        const std::string out = dxf.str();
        EXPECT_NE(out.find("0\nTEXT\n8\n4\n10\n" + x + "\n20\n" + c.y + "\n40\n3\n1\nCB1\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("10\n" + x + "\n20\n" + c.y2 + "\n40\n3\n1\nMCCB of I\"k3\n"),
                  std::string::npos)
            << out;
    }
}

// A label the user put elsewhere stays there at every drawing, instead of
// being laid on its mark again; when the mark's current changes (here
// halved: the mark moves 1000 x log10 2 = 301 units left) it follows its
// mark, keeping its offset from it.
TEST(CalcPointMarks, ALabelPutByTheUserStaysAndFollowsItsMark) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p = InsidePoint();
    fw::CRecordingDC dc;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    CObjRefV2* ref = p.m_listGraphNo.DoFindGraphNo(3)->m_listRefV2.GetAtIndex(0);
    const fw::CRect laid = ref->m_rect;
    ASSERT_EQ(laid.left, 3159);
    fw::CRect put = laid;
    put.OffsetRect(400, -300);
    curvelabel::DoPlaceAt(*ref, put, g);
    for (int drawing = 0; drawing < 2; ++drawing) {
        p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
        EXPECT_NEAR(ref->m_rect.left, put.left, 1) << drawing;
        EXPECT_NEAR(ref->m_rect.top, put.top, 1) << drawing;
        EXPECT_EQ(ref->m_rect.Width(), laid.Width()) << drawing;
    }
    p.m_zSource.m_dR = 120.0;
    p.m_zSource.m_dX = 160.0;
    p.DoDrawIk3Mark(&dc, &g, "CB1", "MCCB", Owner(400));
    EXPECT_NEAR(ref->m_rect.left, put.left - 301, 1);
    EXPECT_NEAR(ref->m_rect.top, put.top, 1);
}

// A label never laid on a screen (a project from a file that kept no place
// for it) is laid in the drawing as the screen lays it: on the mark start,
// 10 units right of the line at 3159, three lines of 5 mm: top 2000 + 150,
// x 3169 -> 316.9, the first base at 215 - 3 = 212.
TEST(CalcPointMarks, DxfLabelNeverLaidHangsAboveTheMark) {
    CObjGraph g = protecttest::FiveDecadeGraph();
    CCalcPoint p = InsidePoint();
    std::ostringstream dxf;
    p.DoDXFOutIk3Mark(dxf, 4, &g, "CB1", "MCCB", Owner(400));
    const std::string out = dxf.str();
    EXPECT_NE(out.find("0\nTEXT\n8\n4\n10\n316.9\n20\n212\n40\n3\n1\nCB1\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("10\n316.9\n20\n202\n40\n3\n1\n1.4434kA\n"), std::string::npos);
}

} // namespace
