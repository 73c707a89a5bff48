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

void DoGetText(const CObjRefV2List& list, int index, std::ostream& file, int32_t layer,
               const CObjGraph& graph, const std::string& text) {
    const CObjRefV2* ref = list.GetAtIndex(index);
    if (!ref)
        return;
    double current = ref->m_ptValue.m_dX;
    if (graph.m_nStdVoltage > 0)
        current *= graph.m_nStdVoltage;
    int32_t left = Round32(graph.GetXByCurrent(current));
    const int32_t top = Round32(graph.GetYByTime(ref->m_ptValue.m_dY));
    const fw::CSize room = CTVFont::GetDXFTextExtent(text);
    // The drawing's plot is narrower for its letters than the screen's.
    left = InsideLeft(*ref, left, room.cx, graph);
    // Kept within a view's co-ordinates, where the text's size adds to it.
    const int32_t keptLeft = DoBoundViewCoordinate(left);
    const int32_t keptTop = DoBoundViewCoordinate(top);
    graph.DoKeepText(fw::CRect(keptLeft, keptTop, keptLeft + room.cx, keptTop - room.cy));
    const int32_t x = left / 10;
    int32_t y = top / 10 - 3;
    const std::string layerText = DLLGetTextByBeams(layer, 0);
    // The drawing is in mm, its plot rectangle in the layout's 0.1 mm; a line
    // standing outside the plot would run across the frame.
    const CDxfClip* clip = graph.m_pDXFClip;
    for (const std::string& line : CTVFont::SplitLines(text)) {
        if (!line.empty() && (!clip || clip->Contains(x * 10.0, y * 10.0))) {
            file << "0\nTEXT\n8\n"
                 << layerText << "\n10\n"
                 << x << "\n20\n"
                 << y << "\n40\n3\n1\n"
                 << line << "\n";
        }
        y -= 5;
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
