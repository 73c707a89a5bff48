#include "CurveLabel.h"

#include "app/protection/CGraphNoList.h"
#include "app/protection/CObjGraph.h"
#include "app/records/CTVFont.h"
#include "app/records/GeometryRecords.h"
#include "breakerdata/model/CdPointList.h"
#include "framework/RectTracker.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace curvelabel {

namespace {

int32_t Round32(double value) {
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::lround(value));
}

double Voltage(const CObjGraph& graph) {
    return graph.m_nStdVoltage >= 1 ? graph.m_nStdVoltage : 1.0;
}

// A current or time read off a place far beyond the plot passes what a
// double holds: it is held at the far value a label's points keep, which is
// drawn at the same far edge, so that what is stored is a number.
double Held(double value) {
    if (std::isnan(value))
        return 0.0;
    return std::min(value, CObjRefV2::kFarOut);
}

// The graph current at a logical x, referred to the graph's voltage (A).
double CurrentAt(const CObjGraph& graph, double x) {
    return Held(graph.GetCurrentByX(x) / Voltage(graph));
}

// The graph time at a logical y (s).
double TimeAt(const CObjGraph& graph, double y) {
    return Held(graph.GetTimeByY(y));
}

// The gap a new label keeps from its curve point on the screen.
constexpr int32_t kNewLabelGap = 50;
// The screen's font of curve labels.
constexpr int kLabelFont = 200;
// The drawing's letters: 3 mm high.
constexpr int32_t kDXFLetterHeight = 30;

bool Near(double value, double reference) {
    return value >= 0.95 * reference && value <= 1.05 * reference;
}

// The left edge of a label of the width at left, or, where it would cross
// the plot's right edge, left of the curve's head (the anchor) by the gap
// it stands right of it, and never past the plot's edges: a label laid
// on one plot and shown on a narrower one (another window, zoom or the
// DXF drawing) stays whole.
int32_t InsideLeft(const CObjRefV2& ref, int32_t left, int32_t width, const CObjGraph& graph) {
    fw::CRect plot = graph.m_rectGraph;
    plot.NormalizeRect();
    if (plot.IsRectEmpty() || int64_t{left} + width <= plot.right)
        return left;
    const double head = graph.GetXByCurrent(ref.m_ptAnchor.m_dX * Voltage(graph));
    int64_t inside = int64_t{plot.left} - 1;
    if (std::isfinite(head) && std::fabs(head) < 1e9)
        inside = std::llround(head) - 50 - width;
    // A head beyond the plot (the curve cut at its edge) puts the label
    // against the edge.
    inside = std::min<int64_t>(inside, int64_t{plot.right} - width);
    return static_cast<int32_t>(std::max<int64_t>(inside, plot.left));
}

fw::CRect RectAt(const CObjRefV2& ref, int32_t width, int32_t height, const CObjGraph& graph) {
    // A label's value read from a file may lie anywhere: its corner is held
    // where a view's co-ordinates go, so that the label's size adds to it.
    const int32_t left =
        DoBoundViewCoordinate(Round32(graph.GetXByCurrent(ref.m_ptValue.m_dX * Voltage(graph))));
    const int32_t top = DoBoundViewCoordinate(Round32(graph.GetYByTime(ref.m_ptValue.m_dY)));
    const int32_t inside = InsideLeft(ref, left, width, graph);
    return fw::CRect(inside, top, inside + width, top - height);
}

} // namespace

void DoMove(CObjRefV2List& list, int index, int32_t x, int32_t y, int32_t width, int32_t height,
            const CObjGraph& graph) {
    CObjRefV2* ref = list.GetAtIndex(index);
    if (!ref)
        return;
    const double current = CurrentAt(graph, x);
    const double time = TimeAt(graph, y);
    if (!Near(current, ref->m_ptAnchor.m_dX) || !Near(time, ref->m_ptAnchor.m_dY)) {
        ref->m_ptAnchor.m_dX = current;
        ref->m_ptAnchor.m_dY = time;
        ref->m_ptValue.m_dX = CurrentAt(graph, double(x) + ref->m_ptOffset.x);
        ref->m_ptValue.m_dY = TimeAt(graph, double(y) - ref->m_ptOffset.y);
    }
    if (ref->m_ptOffset.x == 0 && ref->m_ptOffset.y == 0) {
        ref->m_ptOffset = fw::CPoint(50, 0);
        ref->m_ptValue.m_dX = CurrentAt(graph, double(x) + 50);
        ref->m_ptValue.m_dY = TimeAt(graph, y);
        // Kept inside the graph (one crossing its right edge is shown left
        // of the curve's head: RectAt).
        if (CurrentAt(graph, double(x) + 50 + width) < graph.GetCurrentMin())
            ref->m_ptValue.m_dX = graph.GetCurrentMin();
        else if (ref->m_ptValue.m_dX > graph.GetCurrentMax())
            ref->m_ptValue.m_dX = graph.GetCurrentMax() / 2.0;
        if (TimeAt(graph, double(y) - height) < graph.GetTimeMin())
            ref->m_ptValue.m_dY = 2.0 * graph.GetTimeMin();
        else if (ref->m_ptValue.m_dY > graph.GetTimeMax())
            ref->m_ptValue.m_dY = graph.GetTimeMax();
        // A label laid where an earlier one of the graph stands goes below
        // it; it keeps that place, as if the user had moved it there.
        fw::CRect rect = RectAt(*ref, width, height, graph);
        const int32_t moved = graph.DoStepClearOfTexts(rect);
        if (moved > 0) {
            ref->m_ptOffset.y += moved;
            ref->m_ptValue.m_dY = TimeAt(graph, rect.top);
        }
    }
    ref->m_rect = RectAt(*ref, width, height, graph);
}

void DoDraw(CObjRefV2List& list, int index, fw::CDC* pDC, const std::string& text, uint32_t colour,
            int32_t highlight, const CObjGraph& graph) {
    CObjRefV2* ref = list.GetAtIndex(index);
    if (!ref || !pDC)
        return;
    int32_t width = 0;
    int32_t height = 0;
    const auto lines = CTVFont::SplitLines(text);
    for (const std::string& line : lines) {
        const fw::CSize size = pDC->GetTextExtent(line);
        width = std::max(width, size.cx);
        height += size.cy;
    }
    ref->m_rect = RectAt(*ref, width, height, graph);
    ref->m_crColour = highlight == 1 ? 0x0000FFu : colour;
    const fw::COLORREF oldColour = pDC->SetTextColor(ref->m_crColour);
    const int oldMode = pDC->SetBkMode(fw::TRANSPARENT);
    // The graph's y axis points up: each line below the one before.
    int32_t top = ref->m_rect.top;
    for (const std::string& line : lines) {
        pDC->TextOut(ref->m_rect.left, top, line);
        top -= pDC->GetTextExtent(line).cy;
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    graph.DoKeepText(ref->m_rect);
    if (ref->m_nSelected == 1 && !pDC->IsPrinting()) {
        fw::CRect frame = ref->m_rect;
        pDC->LPtoDP(&frame);
        frame.NormalizeRect();
        ref->m_rectTracker = frame;
        ref->m_nTrackerStyle = 2; // dotted line
        fw::CRectTracker(frame, fw::CRectTracker::dottedLine).Draw(pDC);
        ref->m_nTrackerStyle = 0;
    }
}

void DoPlaceAt(CObjRefV2& ref, const fw::CRect& rect, const CObjGraph& graph) {
    const int64_t dx = int64_t{rect.left} - ref.m_rect.left;
    const int64_t dy = int64_t{rect.top} - ref.m_rect.top;
    ref.m_ptOffset.x = Round32(double(ref.m_ptOffset.x) + double(dx));
    ref.m_ptOffset.y = Round32(double(ref.m_ptOffset.y) - double(dy));
    ref.m_ptValue.m_dX = CurrentAt(graph, rect.left);
    ref.m_ptValue.m_dY = TimeAt(graph, rect.top);
    ref.m_rect = rect;
}

void DoTakeValue(CObjRefV2& ref, const CObjGraph& graph) {
    ref.m_ptValue.m_dX = CurrentAt(graph, ref.m_rect.left);
    ref.m_ptValue.m_dY = TimeAt(graph, ref.m_rect.top);
}

double GetDXFScreenRatio() {
    fw::LOGFONT font;
    const int32_t screenLine =
        CTVFont::MakeLogFont(kLabelFont, 0, false, &font) && font.lfHeight > 0 ? font.lfHeight
                                                                               : 200;
    return double(CTVFont::GetDXFTextExtent("x").cy) / screenLine;
}

void DoGetText(const CObjRefV2List& list, int index, std::ostream& file, int32_t layer,
               const CObjGraph& graph, const std::string& text, fw::CPoint anchor) {
    const CObjRefV2* ref = list.GetAtIndex(index);
    if (!ref)
        return;
    // A label never laid on a screen stands where the screen lays a new one.
    fw::CPoint offset = ref->m_ptOffset;
    if (offset.x == 0 && offset.y == 0)
        offset = fw::CPoint(kNewLabelGap, 0);
    const double ratio = GetDXFScreenRatio();
    const fw::CSize room = CTVFont::GetDXFTextExtent(text);
    const int32_t left = DoBoundViewCoordinate(Round32(anchor.x + offset.x * ratio));
    const int32_t top = DoBoundViewCoordinate(Round32(anchor.y - offset.y * ratio));
    DoDXFOutLaid(file, layer, graph, fw::CRect(left, top, left + room.cx, top - room.cy), anchor.x,
                 Round32(kNewLabelGap * ratio), text);
}

fw::CRect DoMoveMark(CObjRefV2List& list, int index, int32_t x, int32_t y, int32_t width,
                     int32_t height, const CObjGraph& graph) {
    CObjRefV2* ref = list.GetAtIndex(index);
    if (!ref)
        return fw::CRect();
    // The mark's start, the same current and time in any layout and font.
    const double current = CurrentAt(graph, x);
    const double time = TimeAt(graph, y);
    const int64_t top = int64_t{y} + height;
    if (ref->m_ptOffset.x == 0 && ref->m_ptOffset.y == 0) {
        // Laid by the program: where the mark hangs it, below an earlier
        // text of the graph that stands there.
        fw::CRect rect(x, static_cast<int32_t>(top), x + width, y);
        graph.DoLayText(rect);
        ref->m_ptAnchor = CdPoint(current, time);
        ref->m_rect = rect;
        DoTakeValue(*ref, graph);
        return rect;
    }
    // Put by the user: it stays, and follows its mark once the mark moved
    // by 5 % or more.
    if (!Near(current, ref->m_ptAnchor.m_dX) || !Near(time, ref->m_ptAnchor.m_dY)) {
        ref->m_ptAnchor = CdPoint(current, time);
        ref->m_ptValue.m_dX = CurrentAt(graph, double(x) + ref->m_ptOffset.x);
        ref->m_ptValue.m_dY = TimeAt(graph, double(top) - ref->m_ptOffset.y);
    }
    ref->m_rect = RectAt(*ref, width, height, graph);
    graph.DoKeepText(ref->m_rect);
    return ref->m_rect;
}

fw::CPoint GetDXFMarkCorner(const CObjRefV2& ref, int32_t x, int32_t top) {
    const double ratio = GetDXFScreenRatio();
    return fw::CPoint(DoBoundViewCoordinate(Round32(x + ref.m_ptOffset.x * ratio)),
                      DoBoundViewCoordinate(Round32(top - ref.m_ptOffset.y * ratio)));
}

fw::CRect DoDXFOutLaid(std::ostream& file, int32_t layer, const CObjGraph& graph, fw::CRect rect,
                       int32_t anchorX, int32_t gap, const std::string& text, int64_t low,
                       int64_t high) {
    fw::CRect plot = graph.m_rectGraph;
    plot.NormalizeRect();
    // A mark beyond the plot is cut away with its label.
    const bool inside = anchorX >= plot.left && anchorX <= plot.right;
    const int64_t width = int64_t{rect.right} - rect.left;
    const int64_t height = int64_t{rect.top} - rect.bottom;
    bool alignRight = false;
    int64_t left = rect.left;
    int64_t top = rect.top;
    if (!plot.IsRectEmpty() && inside) {
        if (left + width > plot.right) {
            left = std::min<int64_t>(int64_t{anchorX} - gap, plot.right) - width;
            alignRight = true;
        }
        if (left < plot.left) {
            left = plot.left;
            alignRight = false;
        }
        top = std::clamp<int64_t>(top, int64_t{plot.top} + height, plot.bottom);
    }
    rect = fw::CRect(static_cast<int32_t>(left), static_cast<int32_t>(top),
                     static_cast<int32_t>(left + width), static_cast<int32_t>(top - height));
    if (!graph.DoMoveClearOfTexts(rect, low, high))
        graph.DoMoveClearOfTexts(rect);
    graph.DoKeepText(rect);
    const CDxfClip* clip = graph.m_pDXFClip;
    if (clip && !(clip->Contains(rect.left, rect.bottom) && clip->Contains(rect.right, rect.top)))
        return rect;
    DoDXFOutLines(file, layer, rect, alignRight, text);
    return rect;
}

void DoDXFOutLines(std::ostream& file, int32_t layer, const fw::CRect& rect, bool alignRight,
                   const std::string& text) {
    const std::string layerText = DLLGetTextByBeams(layer, 0);
    const int32_t x = alignRight ? rect.right : rect.left;
    const CTVFont::DXFAlign align = alignRight ? CTVFont::DXFAlign::Right : CTVFont::DXFAlign::Left;
    const int32_t line = CTVFont::GetDXFTextExtent("x").cy;
    // The first line's letters (3 mm) hang from the rectangle's top.
    int64_t base = int64_t{rect.top} - kDXFLetterHeight;
    for (const std::string& part : CTVFont::SplitLines(text)) {
        if (!part.empty())
            CTVFont::DoDXFOutText(file, layerText, x, base, part, align);
        base -= line;
    }
}

void DoConvertLabels(CGraphNoList& list, const CObjGraph& graph) {
    CGraphNo* entry = list.DoFindGraphNo(graph.m_nGraphNo);
    if (!entry)
        return;
    for (auto& ref : entry->m_listRefV2) {
        const fw::CRect rect = ref->m_rect;
        ref->m_ptValue.m_dX = CurrentAt(graph, rect.left);
        ref->m_ptValue.m_dY = TimeAt(graph, rect.top);
        ref->m_ptAnchor.m_dX = CurrentAt(graph, double(rect.left) - ref->m_ptOffset.x);
        ref->m_ptAnchor.m_dY = TimeAt(graph, double(rect.top) + ref->m_ptOffset.y);
    }
}

void DoInvalidate(const CObjRefV2List& list, int index, const CEleInvalidate& invalidate) {
    const CObjRefV2* ref = list.GetAtIndex(index);
    if (ref && invalidate)
        invalidate(ref->GetRect());
}

} // namespace curvelabel
