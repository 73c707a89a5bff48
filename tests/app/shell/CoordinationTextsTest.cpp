// The texts of the co-ordination view on the sample project's discrimination
// graph: the discrimination marker's label, whole on the screen and the same
// in the DXF drawing, and the vertical axis title inside the window. Texts
// are placed by the extents of the fonts in use, so the checks hold whatever
// fonts the machine has.

#include "SampleDiscrimination.h"

#include "app/elements/protection/CEleLVCB.h"
#include "app/shell/model/CObjElementList.h"
#include "tests/app/TestNetwork.h"

#include "framework/DeviceContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using shelltest::SampleDiscrimination;

#define REQUIRE_READY(s) ASSERT_TRUE((s).Ready()) << "sample, databases, view or graph missing"

// The texts of the DXF drawing's TEXT entities whose insertion point has x
// (in mm, as written), in file order.
std::vector<std::string> DxfTextsAt(const std::string& dxf, const std::string& x) {
    std::istringstream in(dxf);
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
        pairs.emplace_back(code, value);
    std::vector<std::string> texts;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != "0" || pairs[i].second != "TEXT")
            continue;
        std::string atX, text;
        for (size_t k = i + 1; k < pairs.size() && pairs[k].first != "0"; ++k) {
            if (pairs[k].first == "10")
                atX = pairs[k].second;
            else if (pairs[k].first == "1")
                text = pairs[k].second;
        }
        if (atX == x)
            texts.push_back(text);
    }
    return texts;
}

} // namespace

// Discrimination by Inst. of CB1 under HCB1: the relay's CT of 100/5 A with
// its instantaneous element at 50 A trips at 50 x 100 / 5 = 1000 A on the
// 6600 V side, 1000 x 6600 / 400 = 16 500 A at 400 V: the marker stands at
// 16.5 kA and its label reads "CB1", "Is by Inst.", "16.50kA" (the value in
// kA with four digits). On the screen the three lines hang one under the
// other from the top of the plot, all inside it; the DXF drawing of the same
// graph writes the same three lines at the marker.
TEST(CoordinationTexts, TheDiscriminationLabelIsWholeOnScreenAndTheSameInTheDrawing) {
    SampleDiscrimination s;
    REQUIRE_READY(s);
    const CEleLVCB& cb1 = tvtest::ModelOf<CEleLVCB>(s.cb1);
    ASSERT_EQ(cb1.m_currentSelect.m_dIs, 16500.0);

    fw::CRecordingDC dc;
    s.view->OnPrepareDC(&dc);
    s.view->OnDraw(&dc);
    const fw::CRect plot = s.graph->m_rectGraph; // y up: top is the lower edge
    const int markerX = static_cast<int>(s.graph->GetXByCurrent(16500.0 * s.graph->m_nStdVoltage));
    std::vector<const fw::CDrawRecord*> lines;
    for (const fw::CDrawRecord& r : dc.Records())
        if (r.kind == fw::CDrawRecord::Text && r.points[0].x == markerX + 5)
            lines.push_back(&r);
    const std::vector<std::string> expected = {"CB1", "Is by Inst.", "16.50kA"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const fw::CDrawRecord& r = *lines[i];
        EXPECT_EQ(r.text, expected[i]);
        // The line's cell, as measured with its font, lies inside the plot.
        EXPECT_LE(r.points[0].y, plot.bottom) << r.text;
        EXPECT_GE(r.points[0].y - r.extent.cy, plot.top) << r.text;
        // Each line starts where the one above it ends.
        if (i > 0) {
            EXPECT_EQ(r.points[0].y, lines[i - 1]->points[0].y - lines[i - 1]->extent.cy) << r.text;
        }
    }

    std::string dxf, error;
    ASSERT_TRUE(
        s.doc->DoMakeDXFDrawing(*s.graph, CTovarineDocData::GetDXFFormPath(10.0), &dxf, &error))
        << error;
    // In the drawing's layout, 10 units (1 mm) right of the marker line,
    // or ending 10 units left of it (aligned right there) where its lines
    // (at most 3 mm a letter, the widest 11 letters) would cross the plot's
    // right edge; in mm to a tenth.
    CObjGraph layout = CTovarineDocData::MakeDXFGraph(*s.graph);
    layout.DoSetGraphRect(fw::CRect(400, 1200, 2214, 3806));
    const int line = static_cast<int>(layout.GetXByCurrent(16500.0 * layout.m_nStdVoltage));
    const int units = line + 10 + 11 * 30 <= 2214 ? line + 10 : line - 10;
    const std::string mm =
        std::to_string(units / 10) + (units % 10 != 0 ? "." + std::to_string(units % 10) : "");
    EXPECT_EQ(DxfTextsAt(dxf, mm), expected);
}

// The vertical axis title reads upward beside the scale numbers, inside the
// window: no ink of it in the window's first columns, along the plot.
TEST(CoordinationTexts, TheVerticalAxisTitleIsInsideTheWindow) {
    SampleDiscrimination s;
    REQUIRE_READY(s);
    QImage image(s.view->width(), s.view->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        fw::CDC dc(&painter);
        s.view->OnPrepareDC(&dc);
        s.view->OnDraw(&dc);
    }
    // The plot's rows on the image.
    fw::CRect plot = s.graph->m_rectGraph;
    {
        auto dc = s.view->GetClientDC();
        dc->LPtoDP(&plot);
    }
    plot.NormalizeRect();
    const int top = std::max(0, static_cast<int>(plot.top));
    const int bottom = std::min(image.height() - 1, static_cast<int>(plot.bottom));
    ASSERT_LT(top, bottom);
    auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int ink = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_FALSE(dark(x, y)) << "ink on the window's edge at " << x << ", " << y;
        for (int x = 2; x < plot.left / 3; ++x)
            ink += dark(x, y) ? 1 : 0;
    }
    // The title is there, in the margin left of the numbers.
    EXPECT_GT(ink, 50);
}
