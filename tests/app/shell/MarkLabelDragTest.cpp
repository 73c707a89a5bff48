// A calculation point's I"k3 label on a co-ordination graph, dragged with the
// mouse in the view, stays where the user put it: on the screen after the
// next paints, after save and reopen, in print and in the DXF drawing.

#include "SampleDiscrimination.h"
#include "ShellTestSupport.h"

#include "app/calc/CCalcPoint.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CGraphNo.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CObjRefV2.h"
#include "app/records/CTVFont.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "tests/common/FixtureDb.h"

#include "framework/DeviceContext.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct MarkDrag : shelltest::SampleDiscrimination {
    // CB1's I"k3 label on the graph.
    CObjRefV2* Label() const {
        auto* breaker = dynamic_cast<CEleLVCB*>(cb1->GetElement());
        const CCalcPoint* point = breaker ? breaker->GetGraphPoint(graph) : nullptr;
        CGraphNo* entry = point ? point->m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo) : nullptr;
        return entry ? entry->m_listRefV2.GetAtIndex(0) : nullptr;
    }
    // The mark's line: its x in the graph's logical units.
    double MarkX() const {
        auto* breaker = dynamic_cast<CEleLVCB*>(cb1->GetElement());
        const CCalcPoint* point = breaker ? breaker->GetGraphPoint(graph) : nullptr;
        return point ? point->m_ptMarkStart.m_dX : 0.0;
    }
    void Paint() {
        QImage image(view->width(), view->height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fw::CDC dc(&painter);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
    }
    fw::CRect Device(fw::CRect r) {
        auto dc = view->GetClientDC();
        dc->LPtoDP(&r);
        r.NormalizeRect();
        return r;
    }
    void Press(fw::CPoint p) {
        const QPointF local(p.x, p.y);
        QMouseEvent press(QEvent::MouseButtonPress, local, view->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, view->mapToGlobal(local),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }
    // The I"k3 label's first line in the DXF drawing, (x, y) in mm, with
    // whether it is aligned right at x, and its mark's lower end.
    struct DxfMark {
        double x = 0, y = 0;
        bool right = false;
        double lineX = 0, lineY = 0;
    };
    std::optional<DxfMark> DxfLabel() {
        std::ostringstream out;
        doc->DoDXFOutGraph(out, CTovarineDocData::MakeDXFGraph(*graph));
        std::istringstream in(out.str());
        std::string code, value, entity;
        double x = 0, y = 0;
        int stage = 0; // 1 "CB1" read, 2 its "I"k3" read, 3 in its line
        DxfMark mark;
        while (std::getline(in, code) && std::getline(in, value)) {
            if (code == "0") {
                entity = value;
                if (stage == 2 && value == "POLYLINE")
                    stage = 3;
                continue;
            }
            if (code == "10")
                x = std::stod(value);
            else if (code == "20")
                y = std::stod(value);
            if (stage == 3 && entity == "VERTEX" && code == "20") {
                mark.lineX = x;
                mark.lineY = y;
                return mark;
            }
            if (entity != "TEXT")
                continue;
            if (code == "1" && value == "CB1" && stage < 2) {
                stage = 1;
                mark.x = x;
                mark.y = y;
                mark.right = false;
            } else if (code == "72" && stage == 1) {
                mark.right = value == "2";
            } else if (code == "1" && stage == 1) {
                stage = value == "I\"k3" ? 2 : 0;
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST(MarkLabel, ADraggedShortCircuitLabelStaysWhereItIsPut) {
    MarkDrag m;
    ASSERT_TRUE(m.Ready()) << "program, view, graph or breakers missing";
    m.Paint();
    CObjRefV2* label = m.Label();
    ASSERT_NE(label, nullptr) << "CB1 shows no I\"k3 mark";
    const fw::CRect before = label->m_rect;
    ASSERT_NE(before.Width(), 0);
    ASSERT_NE(before.Height(), 0);
    const auto dxfBefore = m.DxfLabel();
    ASSERT_TRUE(dxfBefore.has_value());

    // Press on the label: it is picked; press on it again and drag it 60
    // pixels left and 40 down (the drag's drop answered in the view).
    const fw::CRect device = m.Device(before);
    const fw::CPoint grab = device.CenterPoint();
    m.Press(grab);
    m.Paint();
    ASSERT_EQ(m.Label()->m_nSelected, 1);
    int drags = 0;
    const fw::CPoint target(grab.x - 80, grab.y + 40);
    m.view->SetDragHook([&](QMimeData* data) {
        ++drags;
        EXPECT_EQ(m.view->OnDragEnter(data, grab), Qt::MoveAction);
        EXPECT_EQ(m.view->OnDragOver(data, target), Qt::MoveAction);
        EXPECT_TRUE(m.view->OnDrop(data, Qt::MoveAction, target));
        return Qt::MoveAction;
    });
    m.Press(grab);
    m.view->SetDragHook(nullptr);
    ASSERT_EQ(drags, 1);
    const fw::CRect dropped = m.Label()->m_rect;
    const fw::CRect droppedDevice = m.Device(dropped);
    EXPECT_NEAR(droppedDevice.left, device.left - 80, 1);
    EXPECT_NEAR(droppedDevice.top, device.top + 40, 1);

    // The next paints draw it there.
    for (int paint = 0; paint < 2; ++paint) {
        m.Paint();
        const fw::CRect shown = m.Device(m.Label()->m_rect);
        EXPECT_NEAR(shown.left, device.left - 80, 1) << paint;
        EXPECT_NEAR(shown.top, device.top + 40, 1) << paint;
    }
    const CdPoint value = m.Label()->m_ptValue;
    const fw::CPoint offset = m.Label()->m_ptOffset;

    // In the DXF drawing it stands where it stood from its mark, on the
    // mark's start 1 mm right of the line, moved by as many lines of the
    // drawing's text as it was moved lines of the screen's; its first
    // line's letters 3 mm below its top, three lines of 5 mm above the
    // start.
    const auto dxfAfter = m.DxfLabel();
    ASSERT_TRUE(dxfAfter.has_value());
    const double ratio = curvelabel::GetDXFScreenRatio();
    const double dxLogical = dropped.left - before.left;
    const double dyLogical = dropped.top - before.top;
    ASSERT_LT(dxLogical * ratio, -100.0); // 10 mm left at least
    EXPECT_FALSE(dxfAfter->right);
    EXPECT_NEAR(dxfAfter->x, dxfAfter->lineX + 1.0 + dxLogical * ratio / 10.0, 0.25);
    EXPECT_NEAR(dxfAfter->y, dxfAfter->lineY + 15.0 - 3.0 + dyLogical * ratio / 10.0, 0.25);
    EXPECT_GT(std::abs(dxfAfter->x - dxfBefore->x), 1.0);

    // Printed: at the same current and time on the paper's layout.
    {
        fw::CRecordingDC dc(600, true);
        m.view->OnPrepareDC(&dc);
        m.view->OnDraw(&dc);
        const double volts = m.graph->m_nStdVoltage >= 1 ? m.graph->m_nStdVoltage : 1.0;
        const double x = m.graph->GetXByCurrent(value.m_dX * volts);
        const double y = m.graph->GetYByTime(value.m_dY);
        const double markX = m.MarkX();
        bool found = false;
        for (const fw::CDrawRecord& r : dc.Records()) {
            if (r.kind != fw::CDrawRecord::Text || r.text != "CB1" || r.points.empty())
                continue;
            if (std::abs(r.points[0].x - x) <= 2 && std::abs(r.points[0].y - y) <= 2)
                found = true;
        }
        EXPECT_TRUE(found) << "no \"CB1\" at (" << x << ", " << y << ") in print; the mark at "
                           << markX;
        EXPECT_GT(std::abs(x - markX), 20.0);
    }
    m.Paint();
    EXPECT_NEAR(m.Device(m.Label()->m_rect).left, device.left - 80, 1);

    // Saved and opened again: where it was put.
    tvtest::TempFolder folder;
    const std::string path = folder.Path() + "dragged.tv2";
    ASSERT_TRUE(m.doc->OnSaveDocument(path));
    ASSERT_TRUE(m.doc->OnOpenDocument(path));
    m.cb1 = m.Named("CB1");
    ASSERT_NE(m.cb1, nullptr);
    m.graph = m.doc->m_listGraphs.GetCurrentGraph();
    ASSERT_NE(m.graph, nullptr);
    m.doc->UpdateAllViews(9, nullptr);
    QApplication::processEvents();
    m.Paint();
    ASSERT_NE(m.Label(), nullptr);
    EXPECT_EQ(m.Label()->m_ptOffset, offset);
    EXPECT_DOUBLE_EQ(m.Label()->m_ptValue.m_dX, value.m_dX);
    EXPECT_DOUBLE_EQ(m.Label()->m_ptValue.m_dY, value.m_dY);
    const fw::CRect reopened = m.Device(m.Label()->m_rect);
    EXPECT_NEAR(reopened.left, device.left - 80, 1);
    EXPECT_NEAR(reopened.top, device.top + 40, 1);
}
