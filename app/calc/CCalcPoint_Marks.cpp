// The current marks of a calculation point on co-ordination graphs.

#include "CCalcPoint.h"

#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"
#include "breakerdata/model/CdPointList.h"
#include "framework/DeviceContext.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// CR LF break between the lines of every label; the other fragments build the caption line, such
// as "b of I"k3", and the unit after the value.
constexpr const char* kNL = "\r\n";
constexpr const char* kOF = " of ";
constexpr const char* kK3 = "I\"k3";
constexpr const char* kK2 = "I\"k2";
constexpr const char* kKA = "kA";
// Used on screen only: for the mark line when its owner is selected, and for the label when its
// placement is selected.
constexpr uint32_t kSelectedColour = 0x0000FF; // red
// Font code handed to CTVFont together with the graph's zoom.
constexpr int kLabelFont = 201;
// Scale handed to the DXF output of the mark line.
constexpr double kDxfScale = 0.1;
// The gap between a mark's line and its label in the DXF drawing (0.1 mm).
constexpr int32_t kDxfLabelGap = 10;

// Converts A to kA before formatting with at least 5 digits, so 12345 A is formatted from 12.345.
std::string Value(double current) {
    return DLLGetTextByBeamsEx(current / 1000.0, 5, 0);
}

// Makes a co-ordinate fit an int32_t: a non-finite value gives 0, and anything beyond ±2e9 is
// clamped first, so 3e9 gives 2000000000 rather than overflowing in lround.
int32_t Round(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::lround(std::clamp(value, -2.0e9, 2.0e9)));
}

} // namespace

// Three lines: a, then "b of I"k3", then the source-side symmetrical I"k3 in kA.
std::string CCalcPoint::GetTextIk3(const std::string& a, const std::string& b,
                                   double voltage) const {
    double current = 0.0;
    DoCalcIk3Source(voltage, &current);
    return a + kNL + b + kOF + kK3 + kNL + Value(current) + kKA;
}

std::string CCalcPoint::GetTextIk3Short(const std::string& a, double voltage) const {
    double current = 0.0;
    DoCalcIk3Source(voltage, &current);
    return a + kNL + kK3 + kNL + Value(current) + kKA;
}

// Same three-line layout, with the single-phase current as its value and the I"k2 caption.
std::string CCalcPoint::GetTextIkSinglePhase(const std::string& a, const std::string& b,
                                             double voltage) const {
    double current = 0.0;
    DoCalcIkSinglePhase(voltage, &current);
    return a + kNL + b + kOF + kK2 + kNL + Value(current) + kKA;
}

std::string CCalcPoint::GetTextIkSinglePhaseShort(const std::string& a, double voltage) const {
    double current = 0.0;
    DoCalcIkSinglePhase(voltage, &current);
    return a + kNL + kK2 + kNL + Value(current) + kKA;
}

// Four lines, with c before b on the second: a, "c of b", the given current in kA, and d.
std::string CCalcPoint::GetTextCurrentMark(const std::string& a, const std::string& b,
                                           const std::string& c, const std::string& d,
                                           double current) {
    return a + kNL + c + kOF + b + kNL + Value(current) + kKA + kNL + d;
}

// x is the current times the owner's voltage, and the line runs from y 1.0 to the graph's top
// time, both in graph units; DoConvPoint then rewrites the stored ends in place. For example,
// 10000 A at 400 V gives x 4,000,000 before conversion.
void CCalcPoint::DoPlaceMark(CObjGraph* graph, const CMarkOwner& owner, double current,
                             bool printing) {
    const double x = current * owner.nVoltage;
    m_ptMarkStart = CdPoint(x, 1.0);
    m_ptMarkEnd = CdPoint(x, graph->GetTimeMax());
    graph->DoConvPoint(m_ptMarkStart);
    graph->DoConvPoint(m_ptMarkEnd);
    m_crMark = static_cast<uint32_t>(owner.line.m_crColor);
    m_nMarkLineKind = static_cast<uint32_t>(owner.line.m_nLineKind);
    m_nMarkWidth = static_cast<uint32_t>(owner.line.m_nWidth);
    // Printing keeps the owner's own colour even when the owner is selected.
    if (owner.nSelected == 1 && !printing)
        m_crMark = kSelectedColour;
}

// A missing dc or graph returns before placing, so the stored ends keep the previous drawing's
// values.
void CCalcPoint::DoDrawMark(fw::CDC* dc, CObjGraph* graph, const CMarkOwner& owner, double current,
                            const std::string& label) {
    if (!dc || !graph)
        return;
    DoPlaceMark(graph, owner, current, dc->IsPrinting());
    CdPointList points;
    *points.DoAddNewPoint() = m_ptMarkStart;
    *points.DoAddNewPoint() = m_ptMarkEnd;
    points.DoDrawAllPoints(dc, fw::R2_COPYPEN, m_crMark, static_cast<int>(m_nMarkLineKind),
                           static_cast<int>(m_nMarkWidth));
    // The label needs this graph's entry in the list and its placement 0; otherwise only the line
    // is drawn.
    CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    CObjRefV2* placement = entry ? entry->m_listRefV2.GetAtIndex(0) : nullptr;
    if (!placement)
        return;
    // The text extent at the graph's zoom gives the label box that DoMoveMark places.
    CTVFont font(dc, kLabelFont, graph->m_nZoom);
    const fw::CSize size = font.DoGetTextExtent(label);
    const int left = Round(m_ptMarkStart.m_dX);
    const int top = Round(m_ptMarkStart.m_dY);
    // y grows upward: the text stands on the mark start, or below an earlier
    // text of the graph that stands there (the mark of another breaker at
    // nearly the same current), unless the user put it elsewhere.
    const fw::CRect rect =
        curvelabel::DoMoveMark(entry->m_listRefV2, 0, left, top, size.cx, size.cy, *graph);
    // A selected label turns red on screen even when the mark line does not.
    const uint32_t colour =
        placement->m_nSelected == 1 && !dc->IsPrinting() ? kSelectedColour : m_crMark;
    font.DoDrawTextLines(label, rect.left, rect.top, rect.right, rect.bottom, colour);
}

// Placed as if printing, so the owner's selection never colours a DXF mark; the label is written
// before the line.
void CCalcPoint::DoDXFOutMark(std::ostream& file, int layer, CObjGraph* graph,
                              const CMarkOwner& owner, double current, const std::string& label) {
    if (!graph)
        return;
    DoPlaceMark(graph, owner, current, true);
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    if (const CObjRefV2* placement = entry ? entry->m_listRefV2.GetAtIndex(0) : nullptr) {
        // As the screen lays it, on the drawing's axes and letters: standing
        // on the mark start (1 mm right of the line), or where the user put
        // it from there; clear of the drawing's earlier texts.
        const fw::CSize room = CTVFont::GetDXFTextExtent(label);
        const int32_t line = Round(m_ptMarkStart.m_dX);
        const int32_t bottom = Round(m_ptMarkStart.m_dY);
        // Because y grows upward, the corner's starting point is the line's x plus the gap and the
        // mark start plus one text height; it is the box's top-left corner.
        const fw::CPoint corner =
            curvelabel::GetDXFMarkCorner(*placement, line + kDxfLabelGap, bottom + room.cy);
        // The box runs right by the text width and down by its height from the corner.
        const fw::CRect rect(corner.x, corner.y, corner.x + room.cx, corner.y - room.cy);
        // Moved clear of other texts, it keeps beside its line.
        curvelabel::DoDXFOutLaid(file, layer, *graph, rect, line, kDxfLabelGap, label,
                                 Round(std::min(m_ptMarkStart.m_dY, m_ptMarkEnd.m_dY)),
                                 Round(std::max(m_ptMarkStart.m_dY, m_ptMarkEnd.m_dY)));
    }
    CdPointList points;
    *points.DoAddNewPoint() = m_ptMarkStart;
    *points.DoAddNewPoint() = m_ptMarkEnd;
    // The line kind comes from the owner's DXF line kind, not from the stored m_nMarkLineKind, and
    // the graph's DXF clip limits it.
    points.DoDXFOutAllPoints(file, layer, owner.line.DoGetDXFTextLineKind(), kDxfScale,
                             graph->m_pDXFClip);
}

// No check on the current: the generic mark is drawn wherever the given current places it, even at
// 0.
void CCalcPoint::DoDrawCurrentMark(fw::CDC* dc, CObjGraph* graph, const std::string& a,
                                   const std::string& b, const std::string& c, const std::string& d,
                                   const CMarkOwner& owner, double current) {
    DoDrawMark(dc, graph, owner, current, GetTextCurrentMark(a, b, c, d, current));
}

void CCalcPoint::DoDrawIkSinglePhaseMark(fw::CDC* dc, CObjGraph* graph, const std::string& a,
                                         const std::string& b, const CMarkOwner& owner) {
    // singlePhase 1 picks the single-phase current; the owner's whole-volt voltage is passed as a
    // double.
    const double current = MarkCurrent(owner.nVoltage, 1);
    if (current > 0.0)
        DoDrawMark(dc, graph, owner, current, GetTextIkSinglePhase(a, b, owner.nVoltage));
}

void CCalcPoint::DoDrawIkSinglePhaseMarkShort(fw::CDC* dc, CObjGraph* graph, const std::string& a,
                                              const CMarkOwner& owner) {
    const double current = MarkCurrent(owner.nVoltage, 1);
    if (current > 0.0)
        DoDrawMark(dc, graph, owner, current, GetTextIkSinglePhaseShort(a, owner.nVoltage));
}

void CCalcPoint::DoDrawIk3Mark(fw::CDC* dc, CObjGraph* graph, const std::string& a,
                               const std::string& b, const CMarkOwner& owner) {
    // singlePhase 0 picks the source-side symmetrical I"k3; nothing is drawn when it is 0, for
    // instance at an unfed point.
    const double current = MarkCurrent(owner.nVoltage, 0);
    if (current > 0.0)
        DoDrawMark(dc, graph, owner, current, GetTextIk3(a, b, owner.nVoltage));
}

void CCalcPoint::DoDrawIk3MarkShort(fw::CDC* dc, CObjGraph* graph, const std::string& a,
                                    const CMarkOwner& owner) {
    const double current = MarkCurrent(owner.nVoltage, 0);
    if (current > 0.0)
        DoDrawMark(dc, graph, owner, current, GetTextIk3Short(a, owner.nVoltage));
}

void CCalcPoint::DoDXFOutCurrentMark(std::ostream& file, int layer, CObjGraph* graph,
                                     const std::string& a, const std::string& b,
                                     const std::string& c, const std::string& d,
                                     const CMarkOwner& owner, double current) {
    DoDXFOutMark(file, layer, graph, owner, current, GetTextCurrentMark(a, b, c, d, current));
}

void CCalcPoint::DoDXFOutIk3Mark(std::ostream& file, int layer, CObjGraph* graph,
                                 const std::string& a, const std::string& b,
                                 const CMarkOwner& owner) {
    const double current = MarkCurrent(owner.nVoltage, 0);
    if (current > 0.0)
        DoDXFOutMark(file, layer, graph, owner, current, GetTextIk3(a, b, owner.nVoltage));
}

void CCalcPoint::DoDXFOutIk3MarkShort(std::ostream& file, int layer, CObjGraph* graph,
                                      const std::string& a, const CMarkOwner& owner) {
    const double current = MarkCurrent(owner.nVoltage, 0);
    if (current > 0.0)
        DoDXFOutMark(file, layer, graph, owner, current, GetTextIk3Short(a, owner.nVoltage));
}

// A non-finite current (an infinity or NaN from the formulas) becomes 0, so every caller's "above
// 0" test skips the mark.
double CCalcPoint::MarkCurrent(double voltage, int32_t singlePhase) const {
    double current = 0.0;
    if (singlePhase == 1)
        DoCalcIkSinglePhase(voltage, &current);
    else
        DoCalcIk3Source(voltage, &current);
    return std::isfinite(current) ? current : 0.0;
}

int32_t CCalcPoint::IsSelectedMark(double voltage, uint32_t graphNo, int32_t singlePhase) const {
    // Written as a negated "> 0" so that 0, negative and NaN all return 0.
    if (!(MarkCurrent(voltage, singlePhase) > 0.0))
        return 0;
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graphNo);
    // A graph that is not in the list answers 0.
    return entry ? entry->m_listRefV2.IsSelected(0) : 0;
}

int32_t CCalcPoint::IsHittedMark(double voltage, fw::CPoint point, uint32_t graphNo,
                                 int32_t singlePhase) const {
    if (!(MarkCurrent(voltage, singlePhase) > 0.0))
        return 0;
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graphNo);
    return entry ? entry->m_listRefV2.IsHitted(0, point) : 0;
}

CObjRefV2* CCalcPoint::GetMarkRefV2(double voltage, uint32_t graphNo, int32_t singlePhase) const {
    if (!(MarkCurrent(voltage, singlePhase) > 0.0))
        return nullptr;
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graphNo);
    // The placement is returned only while IsSelected reports exactly 1.
    if (!entry || entry->m_listRefV2.IsSelected(0) != 1)
        return nullptr;
    return entry->m_listRefV2.GetAtIndex(0);
}

void CCalcPoint::SetSelectMark(double voltage, int32_t value, uint32_t flags, uint32_t graphNo,
                               int32_t singlePhase) {
    if (!(MarkCurrent(voltage, singlePhase) > 0.0))
        return;
    // Goes through the whole list, not a single lookup: with graphNo 0 every entry is changed,
    // otherwise every entry carrying that number.
    for (auto& entry : m_listGraphNo) {
        if (graphNo == 0 || entry->GetGraphNo() == graphNo)
            entry->m_listRefV2.DoSelect(0, value, flags);
    }
}

void CCalcPoint::DoInvalidateMark(double voltage,
                                  const std::function<void(const fw::CRect&)>& invalidate,
                                  fw::CDC* dc, uint32_t graphNo, int32_t mode,
                                  int32_t singlePhase) {
    // An empty invalidate target or a mark without current erases nothing.
    if (!invalidate || !(MarkCurrent(voltage, singlePhase) > 0.0))
        return;
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!entry)
        return;
    // Mode 200 erases only the label's placement rectangle.
    if (mode == 200) {
        invalidate(entry->m_listRefV2.GetRect(0));
        return;
    }
    // Modes other than 0 and 200 do nothing.
    if (mode != 0)
        return;
    // The line with its pen width and 10 more across, on every side: the
    // graph's y grows upward, so the end lies above the start.
    const double w = static_cast<double>(m_nMarkWidth);
    // Uses the ends as last placed; both share one x, so for x 500 and width 2 the area runs from
    // 488 to 512, and from low − 2 to high + 2 in y.
    const double low = std::min(m_ptMarkStart.m_dY, m_ptMarkEnd.m_dY);
    const double high = std::max(m_ptMarkStart.m_dY, m_ptMarkEnd.m_dY);
    fw::CRect rect(Round(m_ptMarkStart.m_dX - w - 10.0), Round(low - w),
                   Round(m_ptMarkEnd.m_dX + w + 10.0), Round(high + w));
    // Without a dc, the rectangle stays in graph co-ordinates.
    if (dc)
        dc->LPtoDP(&rect);
    // Normalised because the conversion can swap top and bottom when device y grows downward.
    rect.NormalizeRect();
    invalidate(rect);
}
