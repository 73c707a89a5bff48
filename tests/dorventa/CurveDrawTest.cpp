// Cutting, drawing, hit-testing and DXF output of a curve.

#include "CurveTestAccess.h"

#include "breakerdata/model/CInfoLine.h"

#include "framework/DeviceContext.h"
#include "framework/Region.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>

using dvtest::MakePoints;
using dvtest::PointsOf;
using P = std::vector<std::pair<double, double>>;

namespace {

// Group-code and value pairs of a DXF text, tolerating "\r\n" line ends.
std::vector<std::pair<std::string, std::string>> DxfPairs(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines[i], lines[i + 1]);
    return pairs;
}

std::string DxfOf(const CdPointList& list, int layer, const std::string& lineType, double scale) {
    std::ostringstream out;
    list.DoDXFOutAllPoints(out, layer, lineType, scale);
    return out.str();
}

// The interpreter that has the distribution's ezdxf, if any.
QString EzdxfPython() {
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {"-c", "import ezdxf"});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

TEST(CurveDraw, RectifiesCapacity) {
    struct Case {
        const char* what;
        int x;
        P expected;
    };
    const P curve = {{100, 1000}, {200, 500}, {300, 300}, {400, 100}};
    const Case cases[] = {
        {"no breaking current", 0, curve},
        {"negative", -5, curve},
        {"on a point", 300, {{100, 1000}, {200, 500}, {300, 300}}},
        {"inside a segment", 250, {{100, 1000}, {200, 500}, {250, 400}}},
        {"beyond the end: extended",
         500,
         {{100, 1000}, {200, 500}, {300, 300}, {400, 100}, {500, -100}}},
        {"at the end", 400, curve},
        {"left of everything", 50, {{100, 1000}}},
    };
    for (const Case& c : cases) {
        CdPointList list;
        for (auto [x, y] : curve)
            *list.DoAddNewPoint() = CdPoint(x, y);
        list.DoRectifiesCapacity(c.x);
        EXPECT_EQ(PointsOf(list), c.expected) << c.what;
    }
    // A vertical last segment is not extended.
    CdPointList drop = MakePoints({{100, 1000}, {300, 300}, {300, 20}});
    drop.DoRectifiesCapacity(500);
    EXPECT_EQ(PointsOf(drop), (P{{100, 1000}, {300, 300}, {300, 20}}));
    CdPointList one = MakePoints({{100, 1000}});
    one.DoRectifiesCapacity(50);
    EXPECT_EQ(PointsOf(one), (P{{100, 1000}}));
}

TEST(CurveDraw, PenOfEachLineKind) {
    struct Case {
        int kind;
        std::vector<uint32_t> dashes;
    };
    const Case cases[] = {
        {1, {200, 100}}, {2, {50, 50}}, {3, {100, 100, 50, 100}}, {4, {100, 50, 50, 50, 50, 50}}};
    for (const Case& c : cases) {
        fw::CPen pen;
        ASSERT_TRUE(CdPointList::DoCreateCurevePen(&pen, 0x0000FF, c.kind, 6));
        EXPECT_TRUE(pen.IsGeometric()) << c.kind;
        EXPECT_EQ(pen.BaseStyle(), fw::PS_USERSTYLE);
        EXPECT_EQ(pen.dashes, c.dashes);
        EXPECT_EQ(pen.width, 6);
        EXPECT_EQ(pen.color, 0x0000FFu);
    }
    for (int kind : {0, 5, -1}) {
        fw::CPen pen;
        ASSERT_TRUE(CdPointList::DoCreateCurevePen(&pen, 0x00FF00, kind, 3));
        EXPECT_EQ(pen, fw::CPen(fw::PS_SOLID, 3, 0x00FF00)) << kind;
    }
}

TEST(CurveDraw, DrawsOnePolylineWithRoundedPointsAndRestoresTheContext) {
    CdPointList curve = MakePoints({{100.4, 2000.5}, {300.5, 1500.49}, {901.5, -20.5}});
    for (bool metric : {false, true}) {
        fw::CRecordingDC dc(254);
        if (metric)
            dc.SetMapMode(fw::MM_LOMETRIC);
        fw::CPen before(fw::PS_DOT, 1, 0x123456);
        dc.SelectObject(before);
        curve.DoDrawAllPoints(&dc, fw::R2_NOTXORPEN, 0x0000FF, 1, 10);
        ASSERT_EQ(dc.Records().size(), 1u);
        const fw::CDrawRecord& r = dc.Records()[0];
        EXPECT_EQ(r.kind, fw::CDrawRecord::Polyline);
        // "%.f": halves go to the even neighbour.
        EXPECT_EQ(r.points, (std::vector<fw::CPoint>{{100, 2000}, {300, 1500}, {902, -20}}));
        EXPECT_EQ(r.rop2, fw::R2_NOTXORPEN);
        EXPECT_EQ(r.pen.width, metric ? 3 : 10); // a third on the 0.1 mm mapping
        EXPECT_EQ(r.pen.dashes, (std::vector<uint32_t>{200, 100}));
        EXPECT_EQ(r.pen.color, 0x0000FFu);
        EXPECT_EQ(dc.GetCurrentPen(), before);
        EXPECT_EQ(dc.GetROP2(), fw::R2_COPYPEN);
    }
    // Nothing to draw for an empty curve.
    fw::CRecordingDC dc;
    CdPointList().DoDrawAllPoints(&dc, fw::R2_COPYPEN, 0, 0, 1);
    EXPECT_TRUE(dc.Records().empty());
}

TEST(CurveDraw, DrawsADashedCurveOnAnImage) {
    // 254 dots per inch: a 0.1 mm unit is a dot; y up from the bottom edge.
    QImage img(1200, 300, QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    QPainter painter(&img);
    fw::CDC dc(&painter);
    dc.SetMapMode(fw::MM_LOMETRIC);
    dc.SetViewportOrg(0, 300);
    CdPointList curve = MakePoints({{0, 150}, {1200, 150}});
    curve.DoDrawAllPoints(&dc, fw::R2_COPYPEN, 0x0000FF, 1, 9); // dashed, 3 units wide
    painter.end();
    auto red = [&](int x) { return img.pixel(x, 150) == qRgb(255, 0, 0); };
    EXPECT_TRUE(red(20));
    EXPECT_TRUE(red(180));
    EXPECT_FALSE(red(250)); // the gap from 200 to 300
    EXPECT_TRUE(red(320));
    EXPECT_TRUE(red(480));
    EXPECT_FALSE(red(550));
    EXPECT_EQ(img.pixel(100, 100), qRgb(255, 255, 255));
}

TEST(CurveDraw, HitTest) {
    CdPointList curve = MakePoints({{100, 1000}, {100, 500}, {600, 500}, {800.9, 100.9}});
    fw::CRecordingDC dc;
    struct Case {
        fw::CPoint p;
        int hit;
    };
    const Case cases[] = {
        {{100, 700}, 1}, {{149, 700}, 1}, {{150, 700}, 0}, {{51, 700}, 1},
        {{49, 700}, 0},  {{350, 460}, 1}, {{350, 549}, 1}, {{350, 551}, 0},
        {{700, 300}, 1}, {{900, 300}, 0}, {{0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curve.IsHittedCurve(&dc, c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CdPointList().IsHittedCurve(&dc, {0, 0}), 0);
    EXPECT_EQ(MakePoints({{10, 10}}).IsHittedCurve(&dc, {10, 10}), 0);
    // A segment at exactly 45 degrees gives a band without area.
    CdPointList diagonal = MakePoints({{0, 0}, {500, 500}});
    for (int d : {0, 10, 250})
        EXPECT_EQ(diagonal.IsHittedCurve(&dc, {d, d}), 0) << d;
    EXPECT_TRUE(dc.Records().empty());
}

// The hit test only asks whether the point lies in the band; the device
// context keeps its clipping (none, or the caller's).
TEST(CurveDraw, TheHitTestLeavesTheClippingAsItWas) {
    CdPointList curve = MakePoints({{100, 1000}, {600, 500}});
    fw::CRecordingDC dc;
    EXPECT_EQ(curve.IsHittedCurve(&dc, {350, 750}), 1);
    EXPECT_FALSE(dc.HasClipRgn());
    dc.IntersectClipRect(fw::CRect(0, 0, 2000, 2000));
    const QRegion before = dc.GetClipRegion();
    EXPECT_EQ(curve.IsHittedCurve(&dc, {350, 750}), 1);
    EXPECT_EQ(curve.IsHittedCurve(&dc, {1350, 750}), 0);
    EXPECT_TRUE(dc.HasClipRgn());
    EXPECT_EQ(dc.GetClipRegion(), before);
}

TEST(CurveDraw, CurveRectangle) {
    struct Case {
        CdPointList curve;
        fw::CRect rect;
    };
    Case cases[] = {
        {CdPointList(), {0, 0, 0, 0}},
        {MakePoints({{100.9, 2000.7}}), {50, 1950, 150, 2050}},
        {MakePoints({{100, 2000}, {400, 1500}, {900, 20}}), {50, -30, 950, 2050}},
        {MakePoints({{-100.7, -20.2}, {300, 40}}), {-150, -70, 350, 90}},
        // A first point at the origin leaves the rectangle empty; the next
        // point starts it.
        {MakePoints({{0, 0}, {200, 300}, {400, 100}}), {150, 50, 450, 350}},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.curve.DoGetCurveRectLP(), c.rect) << c.curve.GetCount();
}

// Whole-number curve co-ordinates are held within +-2^29, so the margins
// added to them cannot overflow: a point near 2^31 gave a right edge past
// the 32-bit range, and a hit band whose corners overflowed.
TEST(CurveDraw, TheRectangleOfAFarCurveStaysInsideThe32BitRange) {
    const int32_t limit = 1 << 29;
    struct Case {
        CdPointList curve;
        fw::CRect rect;
    };
    Case cases[] = {
        {MakePoints({{100, 200}, {2147483600, 2147483600}}), {50, 150, limit + 50, limit + 50}},
        {MakePoints({{-3e9, -1e12}, {0, 5}}), {-limit - 50, -limit - 50, 50, 55}},
        {MakePoints({{100, 200}, {NAN, 1e300}}), {-50, 150, 150, limit + 50}},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.curve.DoGetCurveRectLP(), c.rect) << c.rect.left;
}

TEST(CurveDraw, TheHitBandOfAFarCurveStaysInsideThe32BitRange) {
    const int32_t limit = 1 << 29;
    // The level segment from 2^29 - 1000 to 3e9 (held at 2^29): its band
    // reaches 50 units either side.
    CdPointList far = MakePoints({{limit - 1000, 0}, {3e9, 0}});
    fw::CRecordingDC dc;
    EXPECT_EQ(far.IsHittedCurve(&dc, {limit - 500, 10}), 1);
    EXPECT_EQ(far.IsHittedCurve(&dc, {limit - 500, 60}), 0);
    EXPECT_EQ(far.IsHittedCurve(&dc, {limit + 100, 0}), 0);
}

TEST(CurveDraw, DxfPolylineRecord) {
    CdPointList curve = MakePoints({{1234.56, 20}, {3000, 0.5}});
    std::string dxf = DxfOf(curve, 3, "DASHED", 0.1);
    EXPECT_EQ(dxf, "0\nPOLYLINE\n8\n3\n6\nDASHED\n66\n1\n10\n0\n20\n0\n"
                   "0\nVERTEX\n8\n3\n6\nDASHED\n10\n123.46\n20\n2.0000\n"
                   "0\nVERTEX\n8\n3\n6\nDASHED\n10\n300.00\n20\n0.050000\n"
                   "0\nSEQEND\n8\n3\n6\nDASHED\n");
    // No points: the header and the end all the same.
    EXPECT_EQ(DxfOf(CdPointList(), 7, "CONTINUOUS", 0.1),
              "0\nPOLYLINE\n8\n7\n6\nCONTINUOUS\n66\n1\n10\n0\n20\n0\n"
              "0\nSEQEND\n8\n7\n6\nCONTINUOUS\n");
    // An unknown line kind has no linetype name.
    CInfoLine line;
    line.m_nLineKind = 9;
    auto pairs = DxfPairs(DxfOf(curve, 1, line.DoGetDXFTextLineKind(), 1));
    ASSERT_GE(pairs.size(), 3u);
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"6", ""}));
}

namespace {

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

// The numbers keep their point under a C++ locale that writes a comma, both
// the stream's own and the global one.
TEST(CurveDraw, DxfNumbersKeepTheirPointUnderAStreamLocaleWithAComma) {
    CdPointList curve = MakePoints({{12345.6, 20}});
    const std::locale comma(std::locale::classic(), new CommaPunct);
    const std::locale previous = std::locale::global(comma);
    std::ostringstream out;
    out.imbue(comma);
    curve.DoDXFOutAllPoints(out, 1234, "DOT", 0.1);
    std::locale::global(previous);
    EXPECT_NE(out.str().find("\n1234.6\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n1234\n"), std::string::npos);
    EXPECT_EQ(out.str().find(','), std::string::npos);
}

// The numbers keep their point under a C library locale that writes a comma.
// scripts/deps.sh generates de_DE.UTF-8; without any such locale the test is
// skipped (and says so), never passed unchecked.
TEST(CurveDraw, DxfNumbersKeepTheirPointUnderACLibraryLocaleWithAComma) {
    CdPointList curve = MakePoints({{12345.6, 20}});
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            found = name;
            break;
        }
    if (!found) {
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no C library locale with a decimal comma is installed "
                        "(scripts/deps.sh generates de_DE.UTF-8)";
    }
    std::string dxf = DxfOf(curve, 3, "DOT", 0.1);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_NE(dxf.find("\n1234.6\n"), std::string::npos) << found;
    EXPECT_EQ(dxf.find(','), std::string::npos) << found;
}

// The polyline, put into the ENTITIES section of a minimal drawing, is read
// back by a strict DXF reader with its layer, linetype and vertices.
TEST(CurveDraw, DxfReadBackByAStrictReader) {
    QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with ezdxf is not available";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("curve.dxf").toStdString();
    CdPointList curve = MakePoints({{1000, 3000}, {1500.5, 1200.25}, {2400, 120}, {2400, 20}});
    {
        std::ofstream out(path, std::ios::binary);
        // Line ends of the platform's text files.
        std::string entity = DxfOf(curve, 3, "DASHED", 0.1);
        std::string crlf;
        for (char c : entity)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n" << crlf << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    }
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer, e.dxf.linetype)
    for v in e.vertices:
        print("%.5f %.5f" % (v.dxf.location.x, v.dxf.location.y))
)";
    QProcess p;
    p.start(python, {"-c", script, QString::fromStdString(path)});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const std::string out = p.readAllStandardOutput().toStdString();
    EXPECT_EQ(out, "POLYLINE 3 DASHED\n"
                   "100.00000 300.00000\n"
                   "150.05000 120.03000\n" // five significant digits
                   "240.00000 12.00000\n"
                   "240.00000 2.00000\n");
    // And our own reading of the pairs copes with "\r\n".
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto pairs = DxfPairs(text.str());
    ASSERT_GE(pairs.size(), 4u);
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"0", "POLYLINE"}));
}

namespace {

using Piece = std::vector<std::pair<double, double>>;

CDxfClip Square() {
    CDxfClip clip;
    clip.left = 0.0;
    clip.bottom = 0.0;
    clip.right = 100.0;
    clip.top = 100.0;
    return clip;
}

std::vector<Piece> Pieces(CDxfClip& clip, const Piece& polyline) {
    std::vector<CdPoint> points;
    for (auto [x, y] : polyline)
        points.emplace_back(x, y);
    std::vector<Piece> pieces;
    for (const std::vector<CdPoint>& piece : clip.DoClip(points)) {
        pieces.emplace_back();
        for (const CdPoint& p : piece)
            pieces.back().emplace_back(p.m_dX, p.m_dY);
    }
    return pieces;
}

} // namespace

// A polyline kept inside the square 0-100: the pieces inside, each crossing
// of the frame ending exactly on the frame (the crossing worked by hand on
// the straight segment), nothing of what lies wholly outside.
TEST(CurveDraw, DxfClipKeepsThePiecesInsideAndEndsThemOnTheFrame) {
    struct Case {
        const char* what;
        Piece polyline;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {50, 50}, {90, 20}}, {{{10, 10}, {50, 50}, {90, 20}}}},
        {"across from left to right",
         {{-50, 50}, {50, 50}, {150, 50}},
         {{{0, 50}, {50, 50}, {100, 50}}}},
        // Up from (10, 10) to (50, 150): y = 100 at t = 90 / 140, x = 10 + 40 x
        // 90 / 140 = 35.714285714; down from (50, 150) to (90, 10): y = 100 at
        // t = 50 / 140, x = 50 + 40 x 50 / 140 = 64.285714286.
        {"out through the top and back",
         {{10, 10}, {50, 150}, {90, 10}},
         {{{10, 10}, {35.714285714, 100}}, {{64.285714286, 100}, {90, 10}}}},
        // Down from (20, 80) to (60, -20): y = 0 at t = 0.8, x = 52.
        {"ending below the bottom", {{20, 80}, {60, -20}}, {{{20, 80}, {52, 0}}}},
        {"through two corners", {{-10, -10}, {110, 110}}, {{{0, 0}, {100, 100}}}},
        {"wholly outside", {{110, 10}, {150, 50}}, {}},
        {"touching a corner only", {{-10, 10}, {10, -10}}, {}},
        {"one point inside", {{5, 5}}, {{{5, 5}}}},
        {"one point outside", {{-5, 5}}, {}},
        {"starting on the frame", {{0, 50}, {40, 60}}, {{{0, 50}, {40, 60}}}},
    };
    for (const Case& c : cases) {
        CDxfClip clip = Square();
        const std::vector<Piece> pieces = Pieces(clip, c.polyline);
        ASSERT_EQ(pieces.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.expected[i].size()) << c.what << " piece " << i;
            for (size_t k = 0; k < pieces[i].size(); ++k) {
                const auto [x, y] = pieces[i][k];
                const auto [ex, ey] = c.expected[i][k];
                // A co-ordinate on the frame is the frame's own value.
                if (ex == 0 || ex == 100)
                    EXPECT_EQ(x, ex) << c.what;
                else
                    EXPECT_NEAR(x, ex, 1e-6) << c.what;
                if (ey == 0 || ey == 100)
                    EXPECT_EQ(y, ey) << c.what;
                else
                    EXPECT_NEAR(y, ey, 1e-6) << c.what;
            }
        }
    }
}

// A cut is noted only where the graph's own range shows what was cut.
TEST(CurveDraw, DxfClipNotesACutInsideTheGraphsRange) {
    struct Case {
        const char* what;
        Piece polyline;
        bool noted;
    };
    // The graph shows a decade more to the left than the drawing holds.
    const Case cases[] = {
        {"inside the drawing", {{10, 10}, {90, 90}}, false},
        {"cut where the graph shows it", {{-50, 50}, {50, 50}}, true},
        {"cut where the graph does not show it either", {{50, -50}, {50, 50}}, false},
        {"wholly outside, shown by the graph", {{-50, 20}, {-20, 80}}, true},
    };
    for (const Case& c : cases) {
        CDxfClip clip = Square();
        clip.rangeLeft = -100.0;
        clip.rangeBottom = 0.0;
        clip.rangeRight = 100.0;
        clip.rangeTop = 100.0;
        Pieces(clip, c.polyline);
        EXPECT_EQ(clip.cutInRange, c.noted) << c.what;
    }
}

// The clipped curve written: one POLYLINE a piece, the crossings on the
// frame in the drawing's units (scale 0.1: the top edge 100 is 10).
TEST(CurveDraw, DxfOutputOfAClippedCurveWritesEachPiece) {
    CdPointList curve = MakePoints({{10, 10}, {50, 150}, {90, 10}});
    CDxfClip clip = Square();
    std::ostringstream out;
    curve.DoDXFOutAllPoints(out, 4, "CONTINUOUS", 0.1, &clip);
    std::vector<std::vector<std::pair<double, double>>> polylines;
    std::string code10;
    for (const auto& [code, value] : DxfPairs(out.str())) {
        if (code == "0" && value == "POLYLINE")
            polylines.emplace_back();
        else if (code == "10")
            code10 = value;
        else if (code == "20" && code10 != "0" && !polylines.empty())
            polylines.back().emplace_back(std::stod(code10), std::stod(value));
    }
    ASSERT_EQ(polylines.size(), 2u) << out.str();
    ASSERT_EQ(polylines[0].size(), 2u);
    ASSERT_EQ(polylines[1].size(), 2u);
    EXPECT_EQ(polylines[0][1].second, 10.0);
    EXPECT_NEAR(polylines[0][1].first, 3.5714, 5e-5);
    EXPECT_EQ(polylines[1][0].second, 10.0);
    EXPECT_NEAR(polylines[1][0].first, 6.4286, 5e-5);
    // Without a clip, the curve as it is: one polyline.
    std::ostringstream whole;
    curve.DoDXFOutAllPoints(whole, 4, "CONTINUOUS", 0.1, nullptr);
    EXPECT_EQ(whole.str(), DxfOf(curve, 4, "CONTINUOUS", 0.1));
}
