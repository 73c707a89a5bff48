/*
 * Draws, hit-tests, selects, invalidates and writes to DXF an adjustable curve on one graph,
 * either as its typical curve or as an upper and lower tolerance band, together with its label and
 * its gap-line readouts. Each method first looks up the CGraphNo entry for the graph number and
 * does nothing, or returns 0 or null, when the object is not listed on that graph. The label's
 * placement, selection and hit state live in entry 0 of that entry's m_listRefV2. DoDrawCurve and
 * DoDXFOutCurve call DoMakeAdjustCurve for the graph and breaking current before emitting
 * anything, and take the label anchor from it. The gap-label walk stores the label numbers it
 * hands out, and DoDrawGapValue reads them back to find the same text rectangles, so a walk must
 * run before it.
 */
#include "CObjAdjust.h"

#include "app/protection/CGapLine.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr uint32_t kSelectedColour = 0x0000FF; // red
// Font kind handed to CTVFont when measuring the curve label.
constexpr int kLabelFont = 200;
// Layer used for both band halves in DXF output, whatever layer the caller passes; only the
// typical curve and the label use the caller's layer.
constexpr int kBandDxfLayer = 7;
// Scale passed to every DoDXFOutAllPoints call in this file.
constexpr double kDxfScale = 0.1;

// Bounding rectangle of both, where an empty side counts as absent rather than stretching the
// result to its coordinates: Union(empty, {10,10,20,20}) gives {10,10,20,20}.
fw::CRect Union(const fw::CRect& a, const fw::CRect& b) {
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return fw::CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

} // namespace

void CObjAdjust::DoDrawAdjustCurve(fw::CDC* pDC, int32_t rop2, int32_t selected) const {
    if (!pDC)
        return;
    // Printing ignores the selection, so paper output always uses the line's own colour; on screen
    // only a selection state of exactly 1 switches to kSelectedColour.
    const uint32_t colour = selected == 1 && !pDC->IsPrinting()
                                ? kSelectedColour
                                : static_cast<uint32_t>(m_infoLine.m_crColor);
    auto draw = [&](const CdPointList& points) {
        points.DoDrawAllPoints(pDC, rop2, colour, m_infoLine.m_nLineKind, m_infoLine.m_nWidth);
    };
    // In typical mode only the typical list is drawn; otherwise both band lists are drawn and the
    // typical list is not.
    if (IsTypicalShown()) {
        draw(m_listTypicalPoint);
        return;
    }
    draw(m_listUpperPoint);
    draw(m_listLowerPoint);
}

// Returns the graph number on success and 0 when the object is not on the graph or there is no DC.
// The curve is drawn first, then the label is measured, moved to the anchor and drawn in the line
// colour, with the selection state passed separately.
uint32_t CObjAdjust::DoDrawCurve(fw::CDC* pDC, int32_t rop2, const CObjGraph& graph,
                                 const std::string& label, double breakingCurrent) {
    CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graph.m_nGraphNo);
    if (!placement || !pDC)
        return 0;
    // Called before drawing because it supplies the anchor that the label is moved to below.
    const fw::CPoint anchor = DoMakeAdjustCurve(graph, breakingCurrent);
    DoDrawAdjustCurve(pDC, rop2, static_cast<int32_t>(m_nSelected));
    CTVFont font(pDC, kLabelFont, graph.m_nPrintMode);
    // The label's extent in the graph's print mode sets the size of the box that DoMove places at
    // the anchor.
    const fw::CSize size = font.DoGetTextExtent(label);
    curvelabel::DoMove(placement->m_listRefV2, 0, anchor.x, anchor.y, size.cx, size.cy, graph);
    curvelabel::DoDraw(placement->m_listRefV2, 0, pDC, label,
                       static_cast<uint32_t>(m_infoLine.m_crColor),
                       static_cast<int32_t>(m_nSelected), graph);
    return graph.m_nGraphNo;
}

// For what 0 or 1, tests the curve lines and returns 1 or 0. For 100 or 101, returns whatever the
// label's IsHitted returns. Any other value gives 0.
int32_t CObjAdjust::IsHittedCurve(fw::CDC* pDC, fw::CPoint point, uint32_t graphNo,
                                  int32_t what) const {
    const CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!placement)
        return 0;
    if (what == 0 || what == 1) {
        if (!pDC)
            return 0;
        if (IsTypicalShown())
            return m_listTypicalPoint.IsHittedCurve(pDC, point) ? 1 : 0;
        // A band half is tested only when its curve list (m_listUpperCurve or m_listLowerCurve)
        // has entries, and the upper half is tested first.
        if (!m_listUpperCurve.IsEmpty() && m_listUpperPoint.IsHittedCurve(pDC, point))
            return 1;
        if (!m_listLowerCurve.IsEmpty() && m_listLowerPoint.IsHittedCurve(pDC, point))
            return 1;
        return 0;
    }
    if (what == 100 || what == 101)
        return placement->m_listRefV2.IsHitted(0, point);
    return 0;
}

// m_nSelected is one field shared by every graph, while label selection is per placement. graphNo
// 0 applies to all graphs: the curve takes value directly, ignoring flags, and every placement's
// label gets value and flags.
void CObjAdjust::DoSelectCurve(int32_t value, uint32_t flags, uint32_t graphNo, int32_t what) {
    const bool curve = what == 0 || what == 1;
    const bool label = what == 100 || what == 101;
    if (graphNo == 0) {
        if (curve)
            m_nSelected = static_cast<uint32_t>(value);
        else if (label)
            for (auto& placement : m_listGraphNo)
                placement->m_listRefV2.DoSelect(0, value, flags);
        return;
    }
    CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!placement)
        return;
    if (curve) {
        // With bit 4 set, only value 1 acts, by toggling: m_nSelected 1 becomes 0, and 0 or any
        // other value becomes 1. Other values leave the selection unchanged.
        if (!(flags & 4))
            m_nSelected = static_cast<uint32_t>(value);
        else if (value == 1)
            m_nSelected = m_nSelected == 1 ? 0 : 1;
    } else if (label) {
        placement->m_listRefV2.DoSelect(0, value, flags);
    }
}

// Nothing is invalidated when the object is not on the graph or the callback is empty; pDC is not
// used.
void CObjAdjust::DoInvalidateCurve(const CEleInvalidate& invalidate, fw::CDC* pDC, uint32_t graphNo,
                                   int32_t what) const {
    (void)pDC;
    const CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!placement || !invalidate)
        return;
    if (what == 0 || what == 1) {
        fw::CRect rect = GetCurveRect();
        rect.NormalizeRect();
        invalidate(rect);
    } else if (what == 100 || what == 101) {
        curvelabel::DoInvalidate(placement->m_listRefV2, 0, invalidate);
    }
}

// The band is the union of the upper and lower point rectangles whose curve lists are non-empty.
// In band mode the typical rectangle is added to it; otherwise the typical rectangle alone is
// used, falling back to the band when the typical list is empty.
fw::CRect CObjAdjust::GetCurveRect() const {
    fw::CRect band;
    if (!m_listUpperCurve.IsEmpty())
        band = Union(band, m_listUpperPoint.DoGetCurveRectLP());
    if (!m_listLowerCurve.IsEmpty())
        band = Union(band, m_listLowerPoint.DoGetCurveRectLP());
    fw::CRect rect;
    if (IsBandMode()) {
        rect = band;
        if (!m_listTypicalPoint.IsEmpty())
            rect = Union(rect, m_listTypicalPoint.DoGetCurveRectLP());
    } else {
        rect = m_listTypicalPoint.IsEmpty() ? band : m_listTypicalPoint.DoGetCurveRectLP();
    }
    // Grows each side by the pen width, so a width of 3 turns {0,0,100,50} into {-3,-3,103,53}.
    rect.InflateRect(m_infoLine.m_nWidth, m_infoLine.m_nWidth);
    return rect;
}

// Returns the label reference only while it is selected (m_nSelected of 1); otherwise null, as it
// also is when the graph or entry 0 is missing.
CObjRefV2* CObjAdjust::GetCurveRefV2(uint32_t graphNo) const {
    const CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!placement)
        return nullptr;
    CObjRefV2* ref = placement->m_listRefV2.GetAtIndex(0);
    return ref && ref->m_nSelected == 1 ? ref : nullptr;
}

uint32_t CObjAdjust::DoDXFOutCurve(std::ostream& file, int32_t layer, const CObjGraph& graph,
                                   const std::string& label, double breakingCurrent) {
    CGraphNo* placement = m_listGraphNo.DoFindGraphNo(graph.m_nGraphNo);
    if (!placement)
        return 0;
    const fw::CPoint anchor = DoMakeAdjustCurve(graph, breakingCurrent);
    // The label text is written before the curves, at the anchor returned by DoMakeAdjustCurve.
    curvelabel::DoGetText(placement->m_listRefV2, 0, file, layer, graph, label, anchor);
    const std::string lineType = m_infoLine.DoGetDXFTextLineKind();
    if (IsTypicalShown()) {
        m_listTypicalPoint.DoDXFOutAllPoints(file, layer, lineType, kDxfScale, graph.m_pDXFClip);
    } else {
        m_listUpperPoint.DoDXFOutAllPoints(file, kBandDxfLayer, lineType, kDxfScale,
                                           graph.m_pDXFClip);
        m_listLowerPoint.DoDXFOutAllPoints(file, kBandDxfLayer, lineType, kDxfScale,
                                           graph.m_pDXFClip);
    }
    return graph.m_nGraphNo;
}

// ---- Gap-line labels ----

int32_t CObjAdjust::DoWalkGapLabels(const CObjGraph& graph, const CGapLine& gapLine,
                                    int32_t timeFlag, int32_t currentFlag, int32_t last,
                                    const GapLabelFn& current, const GapLabelFn& time) {
    // Shared by text and leader drawing so that both use the same numbering. Current labels count
    // on from last, and the new last is returned; time labels always use index 1 (upper or
    // typical) and 2 (lower) and are not counted. For example, with last 4 and band currents 120
    // and 95, labels 5 and 6 are used and 6 is returned.
    if (IsTypicalShown()) {
        if (currentFlag == 1) {
            m_nTypicalLabel = ++last;
            current(gapLine.GetCurrentAtTimeStd(graph, m_listTypicalPoint), m_nTypicalLabel);
        }
        if (timeFlag == 1)
            time(gapLine.GetTimeAtCurrentStd(graph, m_listTypicalPoint), 1);
        return last;
    }
    if (currentFlag == 1) {
        const double upper = gapLine.GetCurrentAtTimeStd(graph, m_listUpperPoint);
        const double lower = gapLine.GetCurrentAtTimeStd(graph, m_listLowerPoint);
        m_nUpperLabel = ++last;
        current(upper, m_nUpperLabel);
        // Equal upper and lower values share one label, and m_nLowerLabel then keeps its earlier
        // number.
        if (lower != upper) {
            m_nLowerLabel = ++last;
            current(lower, m_nLowerLabel);
        }
    }
    if (timeFlag == 1) {
        const double upper = gapLine.GetTimeAtCurrentStd(graph, m_listUpperPoint);
        const double lower = gapLine.GetTimeAtCurrentStd(graph, m_listLowerPoint);
        time(upper, 1);
        if (lower != upper)
            time(lower, 2);
    }
    return last;
}

int32_t CObjAdjust::DoDrawGapTexts(fw::CDC* pDC, const CObjGraph& graph, const CGapLine& gapLine,
                                   int32_t timeFlag, int32_t currentFlag, int32_t last) {
    // Each walk rewrites the stored label numbers, so texts and leaders drawn with the same last
    // and flags get matching indices.
    return DoWalkGapLabels(
        graph, gapLine, timeFlag, currentFlag, last,
        [&](double value, int32_t index) { gapLine.DoDrawCurrentText(pDC, graph, value, index); },
        [&](double value, int32_t index) { gapLine.DoDrawTimeText(pDC, graph, value, index); });
}

int32_t CObjAdjust::DoDrawGapLeaders(fw::CDC* pDC, const CObjGraph& graph, const CGapLine& gapLine,
                                     int32_t timeFlag, int32_t currentFlag, int32_t last) {
    return DoWalkGapLabels(
        graph, gapLine, timeFlag, currentFlag, last,
        [&](double value, int32_t index) { gapLine.DoDrawCurrentLeader(pDC, graph, value, index); },
        [&](double value, int32_t index) { gapLine.DoDrawTimeLeader(pDC, graph, value, index); });
}

// Recomputes the values the walk used and invalidates their text rectangles, using the label
// numbers stored by the most recent walk. Null rectangles, and an empty callback, invalidate
// nothing.
void CObjAdjust::DoDrawGapValue(const CEleInvalidate& invalidate, fw::CDC* pDC,
                                const CObjGraph& graph, const CGapLine& gapLine, int32_t timeFlag,
                                int32_t currentFlag) const {
    if (!invalidate)
        return;
    auto timeRect = [&](double time, int32_t index) {
        fw::CRect rect = gapLine.GetTimeTextRect(pDC, graph, time, index);
        if (rect.IsRectNull())
            return;
        // Over the leader too.
        rect.left -= index == 1 ? 300 : 1300;
        rect.NormalizeRect();
        invalidate(rect);
    };
    auto currentRect = [&](double current, int32_t index) {
        fw::CRect rect = gapLine.GetCurrentTextRect(pDC, graph, current, index);
        if (rect.IsRectNull())
            return;
        rect.NormalizeRect();
        invalidate(rect);
    };
    if (IsTypicalShown()) {
        if (currentFlag == 1)
            currentRect(gapLine.GetCurrentAtTimeStd(graph, m_listTypicalPoint), m_nTypicalLabel);
        if (timeFlag == 1)
            timeRect(gapLine.GetTimeAtCurrentStd(graph, m_listTypicalPoint), 1);
        return;
    }
    if (currentFlag == 1) {
        const double upper = gapLine.GetCurrentAtTimeStd(graph, m_listUpperPoint);
        const double lower = gapLine.GetCurrentAtTimeStd(graph, m_listLowerPoint);
        currentRect(upper, m_nUpperLabel);
        if (lower != upper)
            currentRect(lower, m_nLowerLabel);
    }
    if (timeFlag == 1) {
        const double upper = gapLine.GetTimeAtCurrentStd(graph, m_listUpperPoint);
        const double lower = gapLine.GetTimeAtCurrentStd(graph, m_listLowerPoint);
        timeRect(upper, 1);
        if (lower != upper)
            timeRect(lower, 2);
    }
}
