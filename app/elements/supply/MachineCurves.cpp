/*
 * Draws, exports to DXF, hit-tests and invalidates a curve element's point list and its label on
 * one co-ordination graph. Drawing and DXF output first convert the owner's points in place with
 * the graph's DoConvAllPoints. They then place the label at the converted first point, through the
 * graph entry found by the graph's number. The hit test and invalidation read those points, and
 * the label rectangle, as that conversion left them. Each entry point does nothing, or returns 0,
 * when the graph is null or the owner is not on it.
 */
#include "MachineCurves.h"

#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"
#include "framework/DeviceContext.h"

#include <cmath>
#include <limits>

namespace machinecurve {

namespace {

constexpr int kDxfLayer = 4;
constexpr double kDxfScale = 0.1;
constexpr uint32_t kSelectedColour = 255; // red
constexpr int kLabelFont = 200;

// Rounds to the nearest int32_t with halves going away from zero (2.5 gives 3, -2.5 gives -3) and
// clamps at both ends of the range; NaN fails the first comparison and gives the minimum.
int32_t Round32(double value) {
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::lround(value));
}

bool OnGraph(const CEleCurve& owner, const CObjGraph* graph) {
    return graph && owner.IsOnGraph(graph->m_nGraphNo);
}

} // namespace

void DoDrawCurve(CEleCurve& owner, fw::CDC* pDC, CObjGraph* graph, const std::string& label) {
    if (!pDC || !OnGraph(owner, graph) || owner.m_listPoints.IsEmpty())
        return;
    graph->DoConvAllPoints(owner.m_listPoints);
    // A copy, so the selection colour changes only this drawing and not the owner's stored line
    // style; the label below still takes the owner's own colour.
    CInfoLine line = owner.m_infoLine;
    if (owner.m_nCurveSelected == 1 && !pDC->IsPrinting())
        line.m_crColor = kSelectedColour;
    owner.m_listPoints.DoDrawAllPoints(pDC, fw::R2_COPYPEN, static_cast<uint32_t>(line.m_crColor),
                                       line.m_nLineKind, line.m_nWidth);

    CGraphNo* entry = owner.m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    const CdPoint* first = owner.m_listPoints.GetHead();
    CTVFont font(pDC, kLabelFont, graph->m_nPrintMode);
    const fw::CSize size = font.DoGetTextExtent(label);
    // The label is moved to the rounded graph co-ordinates of the first point, with the text's
    // measured size, so its rectangle, which code 100 of the hit test and invalidation uses,
    // matches what is drawn.
    curvelabel::DoMove(entry->m_listRefV2, 0, Round32(first->m_dX), Round32(first->m_dY), size.cx,
                       size.cy, *graph);
    curvelabel::DoDraw(entry->m_listRefV2, 0, pDC, label,
                       static_cast<uint32_t>(owner.m_infoLine.m_crColor),
                       static_cast<int32_t>(owner.m_nCurveSelected), *graph);
}

void DoDXFOutCurve(CEleCurve& owner, std::ostream& file, CObjGraph* graph,
                   const std::string& label) {
    if (!OnGraph(owner, graph) || owner.m_listPoints.IsEmpty())
        return;
    const CGraphNo* entry = owner.m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    graph->DoConvAllPoints(owner.m_listPoints);
    const CdPoint* first = owner.m_listPoints.GetHead();
    curvelabel::DoGetText(entry->m_listRefV2, 0, file, kDxfLayer, *graph, label,
                          fw::CPoint(Round32(first->m_dX), Round32(first->m_dY)));
    owner.m_listPoints.DoDXFOutAllPoints(file, kDxfLayer, owner.m_infoLine.DoGetDXFTextLineKind(),
                                         kDxfScale, graph->m_pDXFClip);
}

int32_t IsHittedCurve(const CEleCurve& owner, fw::CDC* pDC, const CObjGraph* graph,
                      fw::CPoint point, int32_t code) {
    if (!OnGraph(owner, graph))
        return 0;
    if (code == 0)
        return pDC ? owner.m_listPoints.IsHittedCurve(pDC, point) : 0;
    if (code == 100) {
        const CGraphNo* entry = owner.m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
        return entry ? entry->m_listRefV2.IsHitted(0, point) : 0;
    }
    return 0;
}

void DoInvalidateCurve(const CEleCurve& owner, const CObjGraph* graph, int32_t code,
                       const CEleInvalidate& invalidate) {
    if (!invalidate)
        return;
    if (code == 0) {
        invalidate(owner.m_listPoints.DoGetCurveRectLP());
        return;
    }
    if (code == 100 && graph) {
        if (const CGraphNo* entry = owner.m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo))
            invalidate(entry->m_listRefV2.GetRect(0));
    }
}

} // namespace machinecurve
