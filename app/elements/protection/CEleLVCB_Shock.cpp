// The low-voltage breaker's side of the wire-protection and electric-shock
// checks: the energy it lets through in a fault, and the current that trips
// it within the required disconnection time.

#include "CEleLVCB.h"

#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/recordsets/CRSBreak_MPEI2t.h"
#include "framework/DeviceContext.h"
#include "framework/Region.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cmath>
#include <ostream>

using namespace protecttexts;

namespace {

// Computes the breaker's part in the wire-protection and shock checks, and draws their marks on
// the time-current graph, both on screen and into DXF. GetLetThroughEnergy and GetLetThroughI2t
// give the energy let through in a fault, taken either from a fault current or from the catalogue
// I2t curve. DoCalcShockTripCurrent sets m_nShockCheck and m_dIa, which the verdict and every mark
// method test first; until it has run they give "-" or draw nothing. DoDrawShockMarks and
// DoDXFOutShockMarks draw, in order, the fault-current mark, the disconnection-time line, the Ia
// line with its text and the earthing text. They pass the voltage as the multiplier because the
// graph holds each current multiplied by its voltage.
constexpr unsigned IDS_GOOD = 26161;
constexpr unsigned IDS_NG = 26780;
constexpr unsigned IDS_DISCONNECTING_TIME = 26162;
constexpr unsigned IDS_AUTOMATIC_OPERATION_CURRENT = 26163;
constexpr unsigned IDS_FAULT_LOOP_IMPEDANCE = 26167;
constexpr unsigned IDS_IA = 26518;
constexpr unsigned IDS_ZS = 26520;
constexpr unsigned IDS_WITHOUT_NEUTRAL = 26126;
constexpr unsigned IDS_WITH_NEUTRAL = 26127;
constexpr unsigned IDS_EARTHING_FIRST = 26128; // TN-S .. IT, by code 1 to 5

// The lines of the marks: layer 4, drawn through, at the drawing's scale.
constexpr int kMarkLineLayer = 4;
constexpr const char* kMarkLineType = "CONTINUOUS";
constexpr double kDxfScale = 0.1;
constexpr int kLabelFont = 201;
constexpr fw::COLORREF kEarthingColour = 0xFF0000;
constexpr fw::COLORREF kSelectedColour = 0x0000FF;

// Toward zero, as whole numbers; a value that cannot be one gives 0.
int32_t Whole(double value) {
    // NaN and infinities give 0, and finite values are held within ±2e9 so the cast stays inside
    // int32_t. For example, 3.9 gives 3, -3.9 gives -3, and 5e9 gives 2000000000.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2.0e9, 2.0e9));
}

// The graph's current of a current in A: the curve currents are held at the
// graph's voltage.
double GraphCurrent(const CObjGraph& graph, double amperes) {
    // With a graph voltage of 400, 100 A becomes 40000; a voltage of 0 or less leaves the amperes
    // unchanged.
    return graph.m_nStdVoltage > 0 ? amperes * graph.m_nStdVoltage : amperes;
}

// A straight line between two (current, time) points mapped onto the graph.
CdPointList MarkLine(const CObjGraph& graph, CdPoint from, CdPoint to) {
    graph.DoConvPoint(from);
    graph.DoConvPoint(to);
    CdPointList line;
    *line.DoAddNewPoint() = from;
    *line.DoAddNewPoint() = to;
    return line;
}

// The earthing text stands outside the plot area: the curves' clipping is
// lifted while it is drawn and put back afterwards.
class ClipLifted {
public:
    // Records whether a clip region was set and which rectangles it holds, then removes clipping
    // for as long as the object lives.
    explicit ClipLifted(fw::CDC* dc)
        : m_dc(dc), m_had(dc->HasClipRgn()), m_region(dc->GetClipRegion()) {
        m_dc->SelectClipRgn(nullptr);
    }
    // If there was no clip at the start, the device context is left unclipped. Otherwise the saved
    // rectangles are joined one by one onto an empty region, which is then selected again.
    ~ClipLifted() {
        if (!m_had)
            return;
        fw::CRgn clip;
        clip.CreateRectRgn(0, 0, 0, 0);
        for (const QRect& r : m_region) {
            fw::CRgn part;
            part.CreateRectRgn(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
            fw::CRgn joined;
            joined.CombineRgn(clip, part, fw::RGN_OR);
            clip = joined;
        }
        m_dc->SelectClipRgn(&clip);
    }
    // The object cannot be copied, so the clip is put back exactly once.
    ClipLifted(const ClipLifted&) = delete;
    ClipLifted& operator=(const ClipLifted&) = delete;

private:
    fw::CDC* m_dc;
    bool m_had;
    QRegion m_region;
};

// A graph used only for its mapping: a thousand units a decade.
CObjGraph ScratchGraph(uint32_t kind, double currentMin, double currentMax, double timeMin,
                       double timeMax, int32_t voltage) {
    CObjGraph graph;
    graph.m_nKind = kind;
    graph.m_dCurrentMin = currentMin;
    graph.m_dCurrentMax = currentMax;
    graph.m_dTimeMin = timeMin;
    graph.m_dTimeMax = timeMax;
    graph.m_nStdVoltage = voltage;
    // Width and height are 1000 units per decade, so 1 to 10000 A and 0.01 to 100 s each give
    // 4000. The limits must be positive, with the maximum above the minimum, for the logarithms to
    // give a usable size.
    const int32_t wide =
        static_cast<int32_t>(std::lround(1000.0 * std::log10(currentMax / currentMin)));
    const int32_t high = static_cast<int32_t>(std::lround(1000.0 * std::log10(timeMax / timeMin)));
    graph.DoSetGraphRect(fw::CRect(0, 0, wide, high));
    return graph;
}

} // namespace

double CEleLVCB::GetLetThroughEnergy(double frequency, int32_t kind, int32_t useCurve,
                                     double cycles) const {
    // A frequency of 0 or less, NaN, a missing adjust or an unknown fault kind each give 0.
    if (!GetAdjust() || !(frequency > 0.0))
        return 0.0;
    const int32_t v = GetVoltage();
    double current = 0.0;
    switch (kind) {
    case kFaultThreePhase:
        // For a three-phase fault with useCurve 1, the catalogue I2t is returned as it is, which
        // is -1 when no curve is found.
        if (useCurve == 1)
            return GetLetThroughI2t();
        if (IsSinglePhase() == 1)
            m_calcPoint.DoCalcIkSinglePhase(v, &current);
        else
            m_calcPoint.DoCalcIk3Source(v, &current);
        break;
    case kFaultPhaseNeutral:
        current = m_calcPoint.GetCurrentIk1N(v);
        break;
    case kFaultPhasePE:
        current = m_calcPoint.GetCurrentIk1PE(v);
        break;
    default:
        return 0.0;
    }
    // The energy is (k·I)² multiplied by the fault's duration, cycles divided by frequency, with k
    // taken from the cycles and the current's power factor. With k 1, 10000 A and 0.5 cycles at 50
    // Hz, this gives 1e8 × 0.01 = 1e6 A²s.
    const double k = DLLGetValueEffectiveCoefficient(cycles, DLLGetValuePowerFactor(current));
    return (k * current) * (k * current) * cycles / frequency;
}

double CEleLVCB::GetLetThroughI2t() const {
    const CObjAdjust* adjust = GetAdjust();
    const CModelDatabases& dbs = GetModelDatabases();
    if (!adjust)
        return 0.0;
    CdPointList points;
    int n = 0;
    if (dbs.pBreaker && dbs.pCurve) {
        CRSBreak_MPEI2t curves(dbs.pBreaker);
        int32_t volts = 0;
        n = curves.DoReadByRatedValue(dbs.pCurve, adjust->m_infoBase.m_lTypeID,
                                      adjust->m_infoBase.m_nVoltage,
                                      adjust->m_infoBase.m_dRatedValue, &points, &volts);
    }
    // Gives -1 when no curve could be read, either because a database is missing or because the
    // type, voltage and rated value have no points.
    if (n <= 0 || points.IsEmpty())
        return -1.0;
    double ik = 0.0;
    // The total three-phase current is used here, whether or not the breaker is single-phase.
    m_calcPoint.DoCalcIk3Total(GetVoltage(), &ik);
    const auto& items = points.Items();
    // A current above the last point's current, or one that is not positive, gives 0; this test
    // relies on the points rising in current.
    if (ik > items.back()->m_dX || !(ik > 0.0))
        return 0.0;
    // From the last point backwards, the first pair that brackets the
    // current; straight between them on the log-log axes.
    for (auto later = items.rbegin(); std::next(later) != items.rend(); ++later) {
        const CdPoint& q = **later;
        const CdPoint& p = **std::next(later);
        if (p.m_dX <= ik && q.m_dX >= ik && p.m_dX > 0.0 && q.m_dX > 0.0 && p.m_dY > 0.0 &&
            q.m_dY > 0.0) {
            // Two points at the same current give the later point's value.
            if (p.m_dX == q.m_dX)
                return q.m_dY;
            // For p at (1000 A, 1e4), q at (10000 A, 1e6) and a current of 3162 A, f is about 0.5
            // and the result is 1e4 × 100^0.5 = 1e5.
            const double f = std::log10(ik / p.m_dX) / std::log10(q.m_dX / p.m_dX);
            return p.m_dY * std::pow(q.m_dY / p.m_dY, f);
        }
    }
    // No bracketing pair with all-positive coordinates gives 0.
    return 0.0;
}

void CEleLVCB::DoCalcShockTripCurrent() {
    // Set before the adjust is checked, so without an adjust the check counts as run while m_dIa
    // keeps its earlier value.
    m_nShockCheck = 1;
    CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return;
    // Own Icu is read when it is not yet positive; it is passed to the curve reading below, and 0
    // is passed while it is still unknown.
    if (!(m_currentOwn.m_dIcu > 0.0))
        DoReadOwnCapacity();
    const int32_t v = GetVoltage();
    // The scratch graph spans 1 to 10000 and 0.01 to 100 s at the breaker's voltage; only its
    // mapping of the disconnection time to a y is used.
    const CObjGraph graph = ScratchGraph(CObjGraph::kDisconnect, 1.0, 10000.0, 0.01, 100.0, v);
    const double y = graph.GetYByTime(m_dDisconnectTime);
    const double icu = m_currentOwn.m_dIcu > 0.0 ? m_currentOwn.m_dIcu : 0.0;
    // The curve is rebuilt from the present settings before the current is read off it at that y.
    DoCalcCurve(0);
    const double ia = adjust->GetCurrentAtY(y, graph, icu);
    // The graph gives current multiplied by voltage, so dividing by the voltage gives amperes:
    // 200000 at 400 V gives 500 A. A voltage of 0 or less gives 0.
    m_dIa = v > 0 ? ia / v : 0.0;
}

double CEleLVCB::GetShockEarthFaultCurrent() const {
    std::string label;
    double ief =
        m_calcPointShock.GetCurrentByKind(static_cast<int32_t>(m_nEarthing),
                                          static_cast<int32_t>(m_nWireSystem), GetVoltage(), label);
    // Earthing code 5 with wire system 2 halves the current, so 6000 A becomes 3000 A.
    if (m_nEarthing == 5 && m_nWireSystem == 2)
        ief /= 2.0;
    return ief;
}

std::string CEleLVCB::DoGetTextEarthFaultCurrent(int unit) const {
    if (!GetAdjust())
        return std::string();
    // Converts amperes to kA, with five digits, after the halving above.
    return BeamsEx(GetShockEarthFaultCurrent() / 1000.0, 5, unit, IDS_UNIT_KILOAMPERE);
}

std::string CEleLVCB::DoGetTextShockResult() const {
    if (!GetAdjust())
        return std::string();
    // A check that never ran, or that found no trip current, has no verdict.
    if (m_nShockCheck != 1 || !(m_dIa > 0.0))
        return "-";
    std::string label;
    const double ief =
        m_calcPointShock.GetCurrentByKind(static_cast<int32_t>(m_nEarthing),
                                          static_cast<int32_t>(m_nWireSystem), GetVoltage(), label);
    // The unhalved fault current must not exceed Ics under kByIcs, or Icu otherwise. After that,
    // the halved current must be strictly above Ia: 1000 A against 500 A passes, but 500 A against
    // 500 A does not.
    const double capacity = m_nCriterion == kByIcs ? m_currentOwn.m_dIcs : m_currentOwn.m_dIcu;
    if (ief > capacity)
        return fw::LoadString(IDS_NG);
    return fw::LoadString(GetShockEarthFaultCurrent() > m_dIa ? IDS_GOOD : IDS_NG);
}

std::string CEleLVCB::GetShockEarthingText() const {
    // Codes outside 1 to 5 give an empty text, which the drawing methods take as nothing to draw.
    // Code 5 adds the neutral wording after a space for wire systems 1, 2 and 3, and nothing for
    // any other.
    if (m_nEarthing < 1 || m_nEarthing > 5)
        return std::string();
    std::string text = fw::LoadString(IDS_EARTHING_FIRST + (m_nEarthing - 1));
    if (m_nEarthing == 5) {
        if (m_nWireSystem == 1)
            text += " " + fw::LoadString(IDS_WITHOUT_NEUTRAL);
        else if (m_nWireSystem == 2 || m_nWireSystem == 3)
            text += " " + fw::LoadString(IDS_WITH_NEUTRAL);
    }
    return text;
}

namespace {

bool HasTripMarks(uint32_t shockCheck, double ia, const CObjGraph* graph) {
    // A mark needs a graph, a check that has run and a positive Ia.
    return graph && shockCheck == 1 && ia > 0.0;
}

} // namespace

void CEleLVCB::DoDXFOutTripMark(std::ostream& file, int32_t layer, int32_t multiplier,
                                CObjGraph* graph) {
    if (!GetAdjust() || !HasTripMarks(m_nShockCheck, m_dIa, graph))
        return;
    const double t = m_dDisconnectTime;
    // The Ia line is vertical at multiplier·Ia and runs from a thousand times the disconnection
    // time down to that time.
    const double x = multiplier * m_dIa;
    // 2 mm right of the line, its first line's top at the line's upper end,
    // clear of the drawing's earlier texts.
    const std::string text = GetTripMarkText();
    const fw::CSize room = CTVFont::GetDXFTextExtent(text);
    const int32_t line = Whole(graph->GetXByCurrent(GraphCurrent(*graph, m_dIa)));
    // Text rectangles keep y pointing upward: the top is the line's upper end, and the bottom lies
    // room.cy below it.
    const int32_t top = Whole(graph->GetYByTime(1000.0 * t));
    curvelabel::DoDXFOutLaid(file, layer, *graph,
                             fw::CRect(line + 20, top, line + 20 + room.cx, top - room.cy), line,
                             20, text);
    MarkLine(*graph, CdPoint(x, 1000.0 * t), CdPoint(x, t))
        .DoDXFOutAllPoints(file, kMarkLineLayer, kMarkLineType, kDxfScale, graph->m_pDXFClip);
}

void CEleLVCB::DoDXFOutDisconnectMark(std::ostream& file, int32_t layer, int32_t multiplier,
                                      CObjGraph* graph) {
    if (!GetAdjust() || !HasTripMarks(m_nShockCheck, m_dIa, graph))
        return;
    const double t = m_dDisconnectTime;
    const double lowest = graph->GetCurrentMin();
    // Its letters' foot 3 mm above the line (the line of text 1 mm above
    // it), from the graph's left edge.
    const std::string text = GetDisconnectMarkText();
    const fw::CSize room = CTVFont::GetDXFTextExtent(text);
    const int32_t left = Whole(graph->GetXByCurrent(GraphCurrent(*graph, lowest)));
    const int32_t bottom = Whole(graph->GetYByTime(t)) + 10;
    curvelabel::DoDXFOutLaid(file, layer, *graph,
                             fw::CRect(left, bottom + room.cy, left + room.cx, bottom), left, 0,
                             text);
    // The disconnection line runs at the disconnection time, from the graph's lowest current to
    // Ia.
    MarkLine(*graph, CdPoint(multiplier * lowest, t), CdPoint(multiplier * m_dIa, t))
        .DoDXFOutAllPoints(file, kMarkLineLayer, kMarkLineType, kDxfScale, graph->m_pDXFClip);
}

std::string CEleLVCB::GetTripMarkText() const {
    // Builds six lines, with an empty one between the Ia pair and the Zs pair; the screen and DXF
    // marks both use this text.
    return m_strName + "\r\n" + fw::LoadString(IDS_AUTOMATIC_OPERATION_CURRENT) + "\r\n" +
           fw::LoadString(IDS_IA) + "=" + DoGetTextIa(1) + "\r\n\r\n" +
           fw::LoadString(IDS_FAULT_LOOP_IMPEDANCE) + "\r\n" + fw::LoadString(IDS_ZS) + "=" +
           DoGetTextZs(1);
}

std::string CEleLVCB::GetDisconnectMarkText() const {
    return fw::LoadString(IDS_DISCONNECTING_TIME) + " " + DoGetTextDisconnectTime(1);
}

fw::COLORREF CEleLVCB::GetShockMarkColour(const fw::CDC* pDC) const {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return 0;
    // The selected breaker gets the fixed colour on screen but its own line colour when printing.
    // pDC must be non-null here, which the drawing callers check.
    if (adjust->m_nSelected == 1 && !pDC->IsPrinting())
        return kSelectedColour;
    return static_cast<fw::COLORREF>(adjust->m_infoLine.m_crColor);
}

void CEleLVCB::DoDrawTripMark(fw::CDC* pDC, CObjGraph* graph, int32_t multiplier) {
    const CObjAdjust* adjust = GetAdjust();
    if (!pDC || !adjust || !HasTripMarks(m_nShockCheck, m_dIa, graph))
        return;
    const double t = m_dDisconnectTime;
    const double x = multiplier * m_dIa;
    const fw::COLORREF colour = GetShockMarkColour(pDC);
    // The line is drawn before its text, in copy mode and at the breaker's line width.
    MarkLine(*graph, CdPoint(x, 1000.0 * t), CdPoint(x, t))
        .DoDrawAllPoints(pDC, fw::R2_COPYPEN, colour, 0, adjust->m_infoLine.m_nWidth);
    // Where the DXF form puts its text: 2 mm right of the line, its first
    // line's top at the line's upper end.
    const std::string text = GetTripMarkText();
    CTVFont font(pDC, kLabelFont, graph->m_nZoom);
    const fw::CSize size = font.DoGetTextExtent(text);
    const int left = Whole(graph->GetXByCurrent(GraphCurrent(*graph, m_dIa))) + 20;
    const int top = Whole(graph->GetYByTime(1000.0 * t));
    font.DoDrawTextLines(text, left, top, left + size.cx, top - size.cy, colour);
}

void CEleLVCB::DoDrawDisconnectMark(fw::CDC* pDC, CObjGraph* graph, int32_t multiplier) {
    const CObjAdjust* adjust = GetAdjust();
    if (!pDC || !adjust || !HasTripMarks(m_nShockCheck, m_dIa, graph))
        return;
    const double t = m_dDisconnectTime;
    const double lowest = graph->GetCurrentMin();
    const fw::COLORREF colour = GetShockMarkColour(pDC);
    // The text's foot 2 mm above the line, from the graph's left edge.
    const std::string text = GetDisconnectMarkText();
    CTVFont font(pDC, kLabelFont, graph->m_nZoom);
    const fw::CSize size = font.DoGetTextExtent(text);
    const int left = Whole(graph->GetXByCurrent(GraphCurrent(*graph, lowest)));
    const int bottom = Whole(graph->GetYByTime(t)) + 20;
    font.DoDrawTextLines(text, left, bottom + size.cy, left + size.cx, bottom, colour);
    MarkLine(*graph, CdPoint(multiplier * lowest, t), CdPoint(multiplier * m_dIa, t))
        .DoDrawAllPoints(pDC, fw::R2_COPYPEN, colour, 0, adjust->m_infoLine.m_nWidth);
}

double CEleLVCB::GetShockMarkCurrent(std::string* caption) const {
    std::string label;
    double ief =
        m_calcPointShock.GetCurrentByKind(static_cast<int32_t>(m_nEarthing),
                                          static_cast<int32_t>(m_nWireSystem), GetVoltage(), label);
    // Halves as GetShockEarthFaultCurrent does; a non-finite result gives 0, so no current mark is
    // drawn. When caption is given, it receives the label from the calculation point.
    if (m_nEarthing == 5 && m_nWireSystem == 2)
        ief /= 2.0;
    if (caption)
        *caption = label;
    return std::isfinite(ief) ? ief : 0.0;
}

void CEleLVCB::DoDrawShockMarks(fw::CDC* pDC, CObjGraph* graph) {
    // Only an Ia of exactly 0 stops here; the disconnection and trip marks then test for a
    // positive Ia themselves.
    if (!pDC || !graph || !GetAdjust() || m_nShockCheck != 1 || m_dIa == 0.0)
        return;
    std::string caption;
    const double ief = GetShockMarkCurrent(&caption);
    // The fault-current mark comes first and carries the verdict text.
    if (ief != 0.0)
        m_calcPointShock.DoDrawCurrentMark(pDC, graph, DoGetTextShockResult(), m_strShockPoint,
                                           caption, m_strName, GetMarkOwner(), ief);
    const int32_t volts = GetVoltage();
    DoDrawDisconnectMark(pDC, graph, volts);
    DoDrawTripMark(pDC, graph, volts);
    // Above the plot area, at its left.
    const std::string earthing = GetShockEarthingText();
    if (earthing.empty())
        return;
    // The clip is put back when the function returns, after the text has been drawn; the font,
    // made later, is destroyed first.
    ClipLifted lifted(pDC);
    CTVFont font(pDC, kLabelFont, graph->m_nZoom);
    const fw::CSize size = font.DoGetTextExtent(earthing);
    const fw::CRect& plot = graph->m_rectGraph;
    const int left = plot.left;
    // The larger of top and bottom, plus 20, puts the text above the plot whichever way the
    // rectangle is stored.
    const int bottom = std::max(plot.top, plot.bottom) + 20;
    font.DoDrawTextLines(earthing, left, bottom + size.cy, left + size.cx, bottom, kEarthingColour);
}

void CEleLVCB::DoDXFOutShockMarks(std::ostream& file, CObjGraph* graph) {
    if (!graph || !GetAdjust() || m_nShockCheck != 1 || m_dIa == 0.0)
        return;
    std::string caption;
    const double ief = GetShockMarkCurrent(&caption);
    const int32_t volts = GetVoltage();
    // The verdict's label keeps off the lines of the disconnection time and
    // of Ia, which it would otherwise cross where it is laid left of its own.
    if (m_dIa > 0.0) {
        const double t = m_dDisconnectTime;
        const int32_t ia = Whole(graph->GetXByCurrent(GraphCurrent(*graph, m_dIa)));
        const int32_t low =
            Whole(graph->GetXByCurrent(GraphCurrent(*graph, graph->GetCurrentMin())));
        const int32_t atT = Whole(graph->GetYByTime(t));
        graph->DoKeepText(fw::CRect(ia - 5, Whole(graph->GetYByTime(1000.0 * t)), ia + 5, atT));
        graph->DoKeepText(fw::CRect(low, atT + 5, ia, atT - 5));
    }
    if (ief != 0.0)
        m_calcPointShock.DoDXFOutCurrentMark(file, kMarkLineLayer, graph, DoGetTextShockResult(),
                                             m_strShockPoint, caption, m_strName, GetMarkOwner(),
                                             ief);
    // Both marks are written to the mark-line layer.
    DoDXFOutDisconnectMark(file, kMarkLineLayer, volts, graph);
    DoDXFOutTripMark(file, kMarkLineLayer, volts, graph);
    // Above the plot area, at its left, as on the screen.
    const std::string earthing = GetShockEarthingText();
    if (earthing.empty())
        return;
    fw::CRect plot = graph->m_rectGraph;
    // Normalised so that bottom is the larger y, matching what max gives on screen.
    plot.NormalizeRect();
    const fw::CSize room = CTVFont::GetDXFTextExtent(earthing);
    const int32_t bottom = plot.bottom + 20;
    curvelabel::DoDXFOutLines(file, kMarkLineLayer,
                              fw::CRect(plot.left, bottom + room.cy, plot.left + room.cx, bottom),
                              false, earthing);
}
