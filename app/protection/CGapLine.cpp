/*
 * Draws and stores two standard lines on a co-ordination graph: a vertical one at a standard
 * current and a horizontal one at a standard time, each with arrowheads at its ends, plus
 * read-outs where a curve crosses them. GetTimeAtCurrentStd and GetCurrentAtTimeStd interpolate a
 * curve's point list at those lines. The caller passes each result with an index to the
 * text-rectangle, text and leader methods, which offset the nth read-out from its crossing. On
 * screen the lines use a NOT-XOR pen, so drawing them twice erases them. Loading rejects flags
 * other than 0 and 1 and standards outside their ranges.
 */
#include "CGapLine.h"

#include "app/protection/CObjGraph.h"
#include "app/records/CTVFont.h"
#include "breakerdata/model/CdPoint.h"
#include "breakerdata/model/CdPointList.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <iterator>

FW_IMPLEMENT_SERIAL(CGapLine, 0)

namespace {

// The factor of the graph's curve currents: its standard voltage, or none.
double VoltageFactor(const CObjGraph& graph) {
    return graph.m_nStdVoltage >= 1 ? graph.m_nStdVoltage : 1.0;
}

int32_t Round32(double value) {
    // NaN fails both comparisons and maps to the int32_t minimum; values beyond either end
    // saturate, and the rest round half away from zero, e.g. 2.5 gives 3.
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::lround(value));
}

constexpr fw::COLORREF kLineColour = 0xFF0000; // blue
constexpr fw::COLORREF kLeaderColour = 0x000000;
constexpr int kPenWidth = 20;
constexpr int kCaptionFont = 208;
constexpr int kValueFont = 221;

// A pen and raster operation for the time of one drawing: NOT-XOR on screen,
// so that drawing again erases, copy on paper.
class PenScope {
public:
    PenScope(fw::CDC* pDC, fw::COLORREF colour) : m_pDC(pDC) {
        m_oldPen = pDC->SelectObject(fw::CPen(fw::PS_SOLID, kPenWidth, colour));
        m_oldRop = pDC->SetROP2(pDC->IsPrinting() ? fw::R2_COPYPEN : fw::R2_NOTXORPEN);
    }
    // The raster operation and the pen are restored in reverse order of setting when the scope
    // ends.
    ~PenScope() {
        m_pDC->SetROP2(m_oldRop);
        m_pDC->SelectObject(m_oldPen);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    fw::CDC* m_pDC;
    fw::CPen m_oldPen;
    int m_oldRop;
};

// The height at which a time read-out and its leader stand: the crossing's,
// kept inside the plot so that a time beyond the axis (a curve running below
// the lowest time) is not written over the scale numbers; the label then
// stands at the plot's edge, where its curve leaves the plot.
int32_t TimeLabelY(const CObjGraph& graph, double time, int32_t textHeight) {
    const int32_t y = Round32(graph.GetYByTime(time));
    // The label reaches half its height above y and the rest below.
    const int32_t low =
        std::min(graph.m_rectGraph.top, graph.m_rectGraph.bottom) + (textHeight - textHeight / 2);
    const int32_t high = std::max(graph.m_rectGraph.top, graph.m_rectGraph.bottom) - textHeight / 2;
    // A plot lower than the text leaves low above high; y is then used as is, since std::clamp
    // requires low not above high.
    if (low > high)
        return y;
    return std::clamp(y, low, high);
}

void Line(fw::CDC* pDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// A label text drawn centred at the top of its rectangle (y up).
void DrawLabel(fw::CDC* pDC, const std::string& text, const fw::CRect& rect) {
    const fw::CSize size = pDC->GetTextExtent(text);
    const fw::COLORREF oldColour = pDC->SetTextColor(0x000000);
    const int oldMode = pDC->SetBkMode(fw::TRANSPARENT);
    // The text is centred across the rectangle's width and written from its top edge; the colour
    // and background mode are restored afterwards.
    pDC->TextOut(rect.left + (rect.right - rect.left - size.cx) / 2, rect.top, text);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
}

} // namespace

std::string CGapLine::GetCurrentStdText(int withUnit) const {
    // withUnit 1 appends A; any other value gives the bare number.
    std::string text = DLLGetTextByBeams(m_dCurrentStd, 0);
    if (withUnit == 1)
        text += "A";
    return text;
}

std::string CGapLine::GetTimeStdText(int withUnit) const {
    std::string text = DLLGetTextByBeams(m_dTimeStd, 0);
    if (withUnit == 1)
        text += "s";
    return text;
}

// Copies only the two standards; the measure flags stay as they are.
void CGapLine::DoCopyValues(const CGapLine& other) {
    m_dCurrentStd = other.m_dCurrentStd;
    m_dTimeStd = other.m_dTimeStd;
}

double CGapLine::GetTimeAtCurrentStd(const CObjGraph& graph, const CdPointList& points) const {
    if (points.IsEmpty())
        return 0.0;
    // The standard current is scaled by the voltage factor and converted to a graph x, because the
    // points are in graph co-ordinates.
    const double x0 = graph.GetXByCurrent(VoltageFactor(graph) * m_dCurrentStd);
    // The points are taken as sorted by rising x; an empty list, or a line left of the first point
    // or right of the last, gives 0.
    if (points.GetHead()->m_dX > x0 || points.GetTail()->m_dX < x0)
        return 0.0;
    for (auto it = points.begin(); std::next(it) != points.end(); ++it) {
        const CdPoint& p = **it;
        const CdPoint& q = **std::next(it);
        // The first segment that spans x0 is used, so an x0 on a shared point is taken from the
        // earlier segment.
        if (!(p.m_dX <= x0 && x0 <= q.m_dX))
            continue;
        // A segment standing on the line: its first point.
        if (q.m_dX == p.m_dX)
            return graph.GetTimeByY(p.m_dY);
        // Linear in graph co-ordinates: e.g. p (100, 800), q (200, 600) and x0 150 give y 700,
        // which is then turned back into a time.
        const double y = p.m_dY - (p.m_dY - q.m_dY) / (q.m_dX - p.m_dX) * (x0 - p.m_dX);
        return graph.GetTimeByY(y);
    }
    return 0.0;
}

double CGapLine::GetCurrentAtTimeStd(const CObjGraph& graph, const CdPointList& points) const {
    if (points.IsEmpty())
        return 0.0;
    const double y0 = graph.GetYByTime(m_dTimeStd);
    // The curve is taken as falling in y along the list; a y0 above the head or below the tail
    // gives 0.
    if (points.GetHead()->m_dY < y0 || points.GetTail()->m_dY > y0)
        return 0.0;
    for (auto it = points.begin(); std::next(it) != points.end(); ++it) {
        const CdPoint& p = **it;
        const CdPoint& q = **std::next(it);
        if (!(p.m_dY >= y0 && y0 >= q.m_dY))
            continue;
        // A segment lying on the line: its first point.
        double x = p.m_dX;
        if (p.m_dY != q.m_dY)
            x = p.m_dX + (p.m_dY - y0) * (q.m_dX - p.m_dX) / (p.m_dY - q.m_dY);
        return graph.GetCurrentByX(x) / VoltageFactor(graph);
    }
    return 0.0;
}

void CGapLine::DoDrawCurrentStdLine(fw::CDC* pDC, const CObjGraph& graph) const {
    if (!pDC)
        return;
    const int32_t x = Round32(graph.GetXByCurrent(VoltageFactor(graph) * m_dCurrentStd));
    const int32_t top = graph.m_rectGraph.top;
    const int32_t bottom = graph.m_rectGraph.bottom;
    if (pDC->IsPrinting()) {
        CTVFont font(pDC, kCaptionFont, 3);
        const std::string caption = GetCurrentStdText(1);
        const fw::CSize size = pDC->GetTextExtent(caption);
        const fw::COLORREF oldColour = pDC->SetTextColor(0x000000);
        const int oldMode = pDC->SetBkMode(fw::TRANSPARENT);
        pDC->TextOut(x - size.cx / 2, bottom + 100 + size.cy, caption);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColour);
    }
    PenScope pen(pDC, kLineColour);
    // The line spans the plot, and each end gets two 100-unit diagonals that form an arrowhead.
    Line(pDC, x, top, x, bottom);
    Line(pDC, x, top, x - 100, top - 100);
    Line(pDC, x, top, x + 100, top - 100);
    Line(pDC, x, bottom, x - 100, bottom + 100);
    Line(pDC, x, bottom, x + 100, bottom + 100);
}

void CGapLine::DoDrawTimeStdLine(fw::CDC* pDC, const CObjGraph& graph) const {
    if (!pDC)
        return;
    const int32_t y = Round32(graph.GetYByTime(m_dTimeStd));
    const int32_t left = graph.m_rectGraph.left;
    const int32_t right = graph.m_rectGraph.right;
    if (pDC->IsPrinting()) {
        CTVFont font(pDC, kCaptionFont, 3);
        const std::string caption = GetTimeStdText(1);
        const fw::CSize size = pDC->GetTextExtent(caption);
        const fw::COLORREF oldColour = pDC->SetTextColor(0x000000);
        const int oldMode = pDC->SetBkMode(fw::TRANSPARENT);
        // The caption stands 100 units beyond the right edge, raised by half its height.
        pDC->TextOut(right + 100, y + size.cy / 2, caption);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColour);
    }
    PenScope pen(pDC, kLineColour);
    Line(pDC, left, y, right, y);
    Line(pDC, left, y, left - 100, y + 100);
    Line(pDC, left, y, left - 100, y - 100);
    Line(pDC, right, y, right + 100, y + 100);
    Line(pDC, right, y, right + 100, y - 100);
}

std::string CGapLine::GetTimeValueText(double time) {
    return DLLGetTextByBeamsEx(time, 4, 0) + "s";
}

std::string CGapLine::GetCurrentValueText(double current) {
    return DLLGetTextByBeamsEx(current, 4, 0) + "A";
}

fw::CRect CGapLine::GetTimeTextRect(fw::CDC* pDC, const CObjGraph& graph, double time,
                                    int32_t index) const {
    if (!pDC || !(time > 0.0))
        return fw::CRect();
    CTVFont font(pDC, kValueFont, graph.m_nPrintMode);
    const fw::CSize size = pDC->GetTextExtent(GetTimeValueText(time));
    const int32_t x = Round32(graph.GetXByCurrent(VoltageFactor(graph) * m_dCurrentStd));
    const int32_t y = TimeLabelY(graph, time, size.cy);
    // The nth read-out moves 1000 units along x from a start 700 left of the line, so index 0
    // stands left of the line and index 1 starts 300 right of it; DoDrawTimeLeader ends at the
    // same left edge.
    const int32_t left = x + 1000 * index - 700;
    // The top is half a text height above y, so the text is centred on the crossing's height.
    const int32_t top = y + size.cy / 2;
    return fw::CRect(left, top, left + size.cx, top - size.cy);
}

fw::CRect CGapLine::GetCurrentTextRect(fw::CDC* pDC, const CObjGraph& graph, double current,
                                       int32_t index) const {
    if (!pDC || !(current > 0.0))
        return fw::CRect();
    CTVFont font(pDC, kValueFont, graph.m_nPrintMode);
    const fw::CSize size = pDC->GetTextExtent(GetCurrentValueText(current));
    const int32_t x = Round32(graph.GetXByCurrent(VoltageFactor(graph) * current));
    const int32_t y = Round32(graph.GetYByTime(m_dTimeStd));
    const int32_t left = x - 50;
    // Each index raises the text by 400 units, starting one text height above a point 100 below
    // the time line, and 50 left of its crossing; e.g. index 1 gives a top of y + 300 + the text
    // height and a bottom on y itself.
    const int32_t top = y + 400 * index - 100 + size.cy;
    // The rectangle reaches down over the leader.
    return fw::CRect(left, top, left + size.cx, top - 300 * index - size.cy);
}

void CGapLine::DoDrawTimeText(fw::CDC* pDC, const CObjGraph& graph, double time,
                              int32_t index) const {
    if (!pDC || !(time > 0.0))
        return;
    // The rectangle is measured with its own font inside GetTimeTextRect, so the font is set up
    // again here for the drawing.
    const fw::CRect rect = GetTimeTextRect(pDC, graph, time, index);
    CTVFont font(pDC, kValueFont, graph.m_nPrintMode);
    DrawLabel(pDC, GetTimeValueText(time), rect);
}

void CGapLine::DoDrawCurrentText(fw::CDC* pDC, const CObjGraph& graph, double current,
                                 int32_t index) const {
    if (!pDC || !(current > 0.0))
        return;
    const fw::CRect rect = GetCurrentTextRect(pDC, graph, current, index);
    CTVFont font(pDC, kValueFont, graph.m_nPrintMode);
    DrawLabel(pDC, GetCurrentValueText(current), rect);
}

void CGapLine::DoDrawTimeLeader(fw::CDC* pDC, const CObjGraph& graph, double time,
                                int32_t index) const {
    if (!pDC || !(time > 0.0))
        return;
    const int32_t x = Round32(graph.GetXByCurrent(VoltageFactor(graph) * m_dCurrentStd));
    int32_t textHeight = 0;
    {
        CTVFont font(pDC, kValueFont, graph.m_nPrintMode);
        textHeight = pDC->GetTextExtent(GetTimeValueText(time)).cy;
    }
    const int32_t y = TimeLabelY(graph, time, textHeight);
    PenScope pen(pDC, kLeaderColour);
    // The leader runs from the crossing to the text's left edge at the same height; for index 0
    // that is 700 units to the left.
    Line(pDC, x, y, x + 1000 * index - 700, y);
}

void CGapLine::DoDrawCurrentLeader(fw::CDC* pDC, const CObjGraph& graph, double current,
                                   int32_t index) const {
    if (!pDC || !(current > 0.0))
        return;
    const int32_t x = Round32(graph.GetXByCurrent(VoltageFactor(graph) * current));
    const int32_t y = Round32(graph.GetYByTime(m_dTimeStd));
    PenScope pen(pDC, kLeaderColour);
    // The leader rises from the time line to y + 400 * index - 100, which is the text's top in
    // GetCurrentTextRect less one text height.
    Line(pDC, x, y, x, y + 400 * index - 100);
}

// Both standards may range from the graph's lowest scale to twice its highest; loading rejects
// values outside that range.
const settings_limits::SettingRange CGapLine::kCurrentStdRange{
    "Standard of current(A):", CObjGraph::kLowestScale, 2.0 * CObjGraph::kHighestScale};
const settings_limits::SettingRange CGapLine::kTimeStdRange{
    "Standard of time(s):", CObjGraph::kLowestScale, 2.0 * CObjGraph::kHighestScale};

void CGapLine::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        // Flags and standards alternate, time flag first, and loading reads them back in the same
        // order.
        ar << m_nMeasureTime << m_dCurrentStd << m_nMeasureCurrent << m_dTimeStd;
        return;
    }
    ar >> m_nMeasureTime >> m_dCurrentStd >> m_nMeasureCurrent >> m_dTimeStd;
    // The standards are drawn and written on every graph as they stand.
    const char* const record = "the standard of current and time";
    const struct {
        const char* label;
        uint32_t flag;
    } flags[] = {{"measure the time value", m_nMeasureTime},
                 {"measure the current value", m_nMeasureCurrent}};
    for (const auto& f : flags) {
        // Each flag must be 0 or 1; a larger value fails the archive with a message naming the
        // record and the flag.
        if (f.flag > 1)
            ar.Fail(fw::CArchiveException::generic,
                    "The file is damaged: " + std::string(record) + " holds \"" + f.label +
                        "\" = " + std::to_string(f.flag) + ", where it is 0 (off) or 1 (on).");
    }
    for (const std::string& outside :
         {settings_limits::OutsideText(record, kCurrentStdRange, m_dCurrentStd),
          settings_limits::OutsideText(record, kTimeStdRange, m_dTimeStd)}) {
        // OutsideText gives an empty text for a standard within its range; any other text fails
        // the archive with that message.
        if (!outside.empty())
            ar.Fail(fw::CArchiveException::generic, outside);
    }
}
