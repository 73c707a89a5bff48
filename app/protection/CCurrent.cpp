/*
 * Implements a breaker's marker current on co-ordination graphs: storage, label and report texts,
 * per-graph label placement, and drawing to a device context and to DXF. HasLabel decides which of
 * the three labels the stored values support and gates every label path. GetLabelCurrent and
 * GetLabelText pick the current and the text by the same label code. DoDrawLabel recomputes
 * m_ptFirst, m_ptSecond and m_nMargin and writes the label rectangle into the graph's entry, so
 * IsShownLabel, IsHittedLabel, IsSelectedLabel and GetMarkRect report what the last drawing laid
 * out. Entries come from AddToGraph; without one, only the line is drawn.
 */
#include "CCurrent.h"

#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/model/CInfoBase.h"
#include "breakerdata/model/CReadBase.h"
#include "breakerdata/model/CdPointList.h"
#include "breakerdata/recordsets/CRSBreak_Group.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <cmath>
#include <ostream>

FW_IMPLEMENT_SERIAL(CCurrent, 0)

namespace {

constexpr unsigned IDS_UNIT_KILOAMPERE = 26375;
constexpr unsigned IDS_ICU = 26146;
constexpr unsigned IDS_ICU_BACK = 26147;
constexpr unsigned IDS_BAND = 26144;
constexpr unsigned IDS_TYPICAL = 26145;
// "Is by Table", "Is by Inst.", "Is by Inst. DC", "Is by Inst. with
// current-limiting", by the selected-by codes 4 to 7.
constexpr unsigned IDS_IS_BY[] = {26148, 26149, 26157, 26158};
constexpr int kLabelFont = 201;
// A label stands this far right of its line (left of it where the plot
// ends on its right).
constexpr int32_t kLabelGap = 5;
// The gap between a line and its label in the DXF drawing (0.1 mm).
constexpr int32_t kDxfLabelGap = 10;

// The value in kA, at least 4 digits; "No data" for a negative value.
std::string KiloAmperes(double amperes, int unit) {
    // Dividing by 1000 gives kA, e.g. 25000 A is written as 25 with the digit rule; the unit is
    // appended only when unit is 1 and amperes is above 0, so zero and negative values carry no
    // kA.
    std::string text = DLLGetTextByBeamsEx(amperes / 1000.0, 4, 1);
    if (unit == 1 && amperes > 0.0)
        text += fw::LoadString(IDS_UNIT_KILOAMPERE);
    return text;
}

std::string LabelOf(const std::string& first, unsigned titleId, double amperes) {
    // Three lines separated by CR LF; unlike KiloAmperes the kA unit is always appended, whatever
    // the value.
    return first + "\r\n" + fw::LoadString(titleId) + "\r\n" +
           DLLGetTextByBeamsEx(amperes / 1000.0, 4, 1) + fw::LoadString(IDS_UNIT_KILOAMPERE);
}

int32_t Truncate(double value) {
    // Non-finite values become 0 and others are clamped to plus or minus 2e9, which fits int32_t,
    // before the cast drops the fraction toward zero, e.g. -3.7 gives -3.
    if (!std::isfinite(value))
        return 0;
    value = std::clamp(value, -2.0e9, 2.0e9);
    return static_cast<int32_t>(value);
}

} // namespace

void CCurrent::DoClearCurrent() {
    // The graph list is moved out and back because assigning a default CCurrent would empty it as
    // well; every other field, m_nWork included, returns to its default.
    CGraphNoList graphs = std::move(m_listGraphNo);
    *this = CCurrent();
    m_listGraphNo = std::move(graphs);
}

// Names under which loading reports each current of the breaker's own mark; the one-argument
// Serialize uses these.
const CCurrent::FieldNames CCurrent::kCapacityMark = {
    "breaking capacity mark",
    "Upstream breaker's current of the breaking capacity mark(A)",
    "Ics of the breaking capacity mark(A)",
    "Icu of the breaking capacity mark(A)",
    "Icu with back-up of the breaking capacity mark(A)",
    "Is of the breaking capacity mark(A)"};
// The same field names for the selection mark, for callers that pass them to the two-argument
// Serialize.
const CCurrent::FieldNames CCurrent::kSelectivityMark = {
    "selectivity mark",
    "Upstream breaker's current of the selectivity mark(A)",
    "Ics of the selectivity mark(A)",
    "Icu of the selectivity mark(A)",
    "Icu with back-up of the selectivity mark(A)",
    "Is of the selectivity mark(A)"};

void CCurrent::Serialize(fw::CArchive& ar) {
    Serialize(ar, kCapacityMark);
}

// Both directions use the same field order, which the file format depends on; only loading wraps
// the currents in fw::Named so that a read error can name the field.
void CCurrent::Serialize(fw::CArchive& ar, const FieldNames& names) {
    if (ar.IsStoring()) {
        ar << m_nMargin << m_nLabel;
        ar << m_nSelectedBy << m_nUpstreamKind << m_nUpstreamNumber << m_nUpstreamMakerID
           << m_nUpstreamGroupID << m_nUpstreamTypeID << m_nSpare;
        ar << m_dUpstreamCurrent << m_dIcs << m_dIcu << m_dIcuBack << m_dIs;
        ar << m_nResult << m_nBand;
    } else {
        ar >> m_nMargin >> m_nLabel;
        ar >> m_nSelectedBy >> m_nUpstreamKind >> m_nUpstreamNumber >> m_nUpstreamMakerID >>
            m_nUpstreamGroupID >> m_nUpstreamTypeID >> m_nSpare;
        // Each current named whole, as the breaker's values name it.
        ar >> fw::Named(m_dUpstreamCurrent, names.upstream) >> fw::Named(m_dIcs, names.ics) >>
            fw::Named(m_dIcu, names.icu) >> fw::Named(m_dIcuBack, names.icuBack) >>
            fw::Named(m_dIs, names.is);
        ar >> m_nResult >> m_nBand;
    }
    // The mark part stays open to the end of the function, so both ends and the graph list are
    // read within it.
    fw::NamedPart mark(ar, names.mark);
    {
        fw::NamedPart part(ar, "mark's lower end");
        m_ptFirst.Serialize(ar);
    }
    {
        fw::NamedPart part(ar, "mark's upper end");
        m_ptSecond.Serialize(ar);
    }
    m_listGraphNo.Serialize(ar);
}

bool CCurrent::HasLabel(int label) const {
    switch (label) {
    case kLabelDiscrimination:
        // Discrimination needs a selected-by code from 4 to 7 and a positive Is, so an Is of -1 or
        // a cascade result shows nothing.
        return m_nSelectedBy >= kTable && m_nSelectedBy <= kInstLimiting && m_dIs > 0.0;
    case kLabelCapacity:
        // The capacity label needs only a positive Icu, whatever the selection.
        return m_dIcu > 0.0;
    case kLabelCascade:
        // Cascade needs selected-by 3 and a positive Icu-back.
        return m_nSelectedBy == kCascade && m_dIcuBack > 0.0;
    default:
        return false;
    }
}

double CCurrent::GetLabelCurrent(int label) const {
    switch (label) {
    case kLabelDiscrimination:
        return m_dIs;
    case kLabelCapacity:
        return m_dIcu;
    case kLabelCascade:
        return m_dIcuBack;
    default:
        return 0.0;
    }
}

std::string CCurrent::GetLabelDiscrimination(const std::string& first) const {
    if (!HasLabel(kLabelDiscrimination))
        return first;
    // HasLabel has bounded m_nSelectedBy to 4..7, so subtracting kTable indexes IDS_IS_BY from 0
    // to 3; e.g. kInstDC (6) picks the third title.
    return LabelOf(first, IDS_IS_BY[m_nSelectedBy - kTable], m_dIs);
}

std::string CCurrent::GetLabelCapacity(const std::string& first) const {
    // Unlike the discrimination text, the capacity and cascade texts are built without checking
    // HasLabel; DoDrawLabel and DoDXFOutLabel check it before calling here.
    return LabelOf(first, IDS_ICU, m_dIcu);
}

std::string CCurrent::GetLabelCascade(const std::string& first) const {
    return LabelOf(first, IDS_ICU_BACK, m_dIcuBack);
}

std::string CCurrent::GetLabelText(int label, const std::string& first) const {
    switch (label) {
    case kLabelDiscrimination:
        return GetLabelDiscrimination(first);
    case kLabelCapacity:
        return GetLabelCapacity(first);
    case kLabelCascade:
        return GetLabelCascade(first);
    default:
        return first;
    }
}

std::string CCurrent::DoGetTextIcs(int unit) const {
    return KiloAmperes(m_dIcs, unit);
}

std::string CCurrent::DoGetTextIcu(int unit) const {
    return KiloAmperes(m_dIcu, unit);
}

std::string CCurrent::DoGetTextIcuBack(int unit) const {
    return KiloAmperes(m_dIcuBack, unit);
}

std::string CCurrent::DoGetTextBandTyp() const {
    // Band 1 gives the band title; every other value, 0 included, gives the typical one.
    return fw::LoadString(m_nBand == 1 ? IDS_BAND : IDS_TYPICAL);
}

std::string CCurrent::DoGetTextUpstreamGroup() const {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    // The unsigned ids are read as int32_t, so values with the top bit set count as negative and
    // unset, like 0; both maker and group must be at least 1.
    if (!db || static_cast<int32_t>(m_nUpstreamMakerID) < 1 ||
        static_cast<int32_t>(m_nUpstreamGroupID) < 1)
        return std::string();
    CInfoBase selection;
    CRSBreak_Group groups(db);
    // Any read result other than 1 yields an empty name.
    if (groups.DoReadByManuGroupID(static_cast<int32_t>(m_nUpstreamMakerID),
                                   static_cast<int32_t>(m_nUpstreamGroupID), &selection) != 1)
        return std::string();
    return selection.m_strGroupName;
}

std::string CCurrent::DoGetTextUpstreamType() const {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    if (!db || static_cast<int32_t>(m_nUpstreamTypeID) < 1)
        return std::string();
    CInfoBase selection;
    CReadBase reference;
    CRSBreak_Type types(db);
    // Only the type name in selection is returned; any result other than 1 yields an empty name.
    if (types.DoReadByTypeID(static_cast<int32_t>(m_nUpstreamTypeID), &selection, &reference, 0) !=
        1)
        return std::string();
    return selection.m_strTypeName;
}

int32_t CCurrent::IsShownLabel(int label, uint32_t graphNo) const {
    if (!HasLabel(label))
        return 0;
    const CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graphNo);
    if (!entry)
        return 0;
    // Only placement 0 is examined, since each entry holds one label; a missing placement or a
    // null rectangle counts as not shown.
    const CObjRefV2* placement = entry->m_listRefV2.GetAtIndex(0);
    return placement && !placement->m_rect.IsRectNull() ? 1 : 0;
}

int32_t CCurrent::IsHittedLabel(int label, fw::CPoint point, uint32_t graphNo) const {
    if (!IsShownLabel(label, graphNo))
        return 0;
    // IsShownLabel has already found this entry, so the repeated lookup cannot return null here.
    return m_listGraphNo.DoFindGraphNo(graphNo)->m_listRefV2.IsHitted(0, point);
}

int32_t CCurrent::IsSelectedLabel(int label, uint32_t graphNo) const {
    if (!IsShownLabel(label, graphNo))
        return 0;
    return m_listGraphNo.DoFindGraphNo(graphNo)->m_listRefV2.IsSelected(0);
}

void CCurrent::SetSelectLabel(int label, int32_t value, uint32_t flags, uint32_t graphNo) {
    if (!HasLabel(label))
        return;
    for (auto& entry : m_listGraphNo) {
        // Graph number 0 applies the selection to every entry; otherwise only entries with that
        // number change.
        if (graphNo == 0 || entry->GetGraphNo() == graphNo)
            entry->m_listRefV2.DoSelect(0, value, flags);
    }
}

void CCurrent::AddToGraph(uint32_t graphNo) {
    // Graph number 0 never gets an entry, and a number already present is not added twice.
    if (graphNo == 0 || m_listGraphNo.DoFindGraphNo(graphNo))
        return;
    m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(graphNo, 1);
}

int32_t CCurrent::RemoveFromGraph(uint32_t graphNo) {
    if (graphNo == 0)
        return 0;
    // Graph 0 removes nothing and returns 0; otherwise the list's result is passed on.
    return m_listGraphNo.DoDeleteGraphNo(graphNo);
}

fw::CRect CCurrent::GetMarkRect(int label, uint32_t graphNo) const {
    const double margin = static_cast<double>(m_nMargin);
    // x runs from the lower end less the margin and 10 to the upper end plus the margin and 10, so
    // a line at x 500 with margin 0 spans 490 to 510; top comes from the upper end and bottom from
    // the lower end, so the rectangle may be upside down.
    fw::CRect rect(Truncate(m_ptFirst.m_dX - margin - 10.0), Truncate(m_ptSecond.m_dY - margin),
                   Truncate(m_ptSecond.m_dX + margin + 10.0), Truncate(m_ptFirst.m_dY + margin));
    // The default label -1 skips the join and returns only the line's area.
    if (label >= 0 && IsShownLabel(label, graphNo)) {
        const fw::CRect labelRect = m_listGraphNo.DoFindGraphNo(graphNo)->m_listRefV2.GetRect(0);
        fw::CRect normal = rect;
        normal.NormalizeRect();
        // The union uses the normalised line rectangle and the label rectangle as stored; when the
        // label adds nothing, the line rectangle is returned with its original orientation.
        fw::CRect joined(std::min(normal.left, labelRect.left), std::min(normal.top, labelRect.top),
                         std::max(normal.right, labelRect.right),
                         std::max(normal.bottom, labelRect.bottom));
        if (!(joined == normal))
            rect = joined;
    }
    return rect;
}

void CCurrent::DoDrawLabel(fw::CDC* pDC, CObjGraph* graph, int label, const std::string& first,
                           uint32_t colour, int32_t selectedOwner) {
    if (!pDC || !graph || !HasLabel(label))
        return;
    const double current = GetLabelCurrent(label);
    if (!(current > 0.0))
        return;
    // A graph without a positive standard voltage uses factor 1; e.g. an Icu of 25000 A on a 400 V
    // graph stands at 10,000,000 before conversion.
    const double volts = graph->m_nStdVoltage > 0 ? graph->m_nStdVoltage : 1.0;
    // Both ends share the x and span the graph's time range; DoConvPoint turns them into drawing
    // co-ordinates, and the stored ends are what GetMarkRect reads later.
    m_ptFirst = CdPoint(current * volts, graph->GetTimeMin());
    m_ptSecond = CdPoint(current * volts, graph->GetTimeMax());
    graph->DoConvPoint(m_ptFirst);
    graph->DoConvPoint(m_ptSecond);
    // The margin is reset, so GetMarkRect frames only the line and 10 units on each side.
    m_nMargin = 0;

    // A selected owner gets the fixed highlight colour only on screen; printing always uses the
    // given colour.
    const uint32_t pen = selectedOwner == 1 && !pDC->IsPrinting() ? 0x0000FFu : colour;
    fw::CPen oldPen = pDC->SelectObject(fw::CPen(fw::PS_SOLID, 1, pen));
    pDC->MoveTo(Truncate(m_ptFirst.m_dX), Truncate(m_ptFirst.m_dY));
    pDC->LineTo(Truncate(m_ptSecond.m_dX), Truncate(m_ptSecond.m_dY));
    pDC->SelectObject(oldPen);

    // The label needs this graph's entry and its placement 0; without them only the line is drawn.
    CGraphNo* entry = m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    CObjRefV2* placement = entry ? entry->m_listRefV2.GetAtIndex(0) : nullptr;
    if (!placement)
        return;
    const std::string text = GetLabelText(label, first);
    CTVFont font(pDC, kLabelFont, graph->m_nZoom);
    const fw::CSize size = font.DoGetTextExtent(text);
    // The label stands to the right of the line's upper part; y grows upward.
    // Where an earlier text of the graph stands (the Icu label beside a
    // near Icu-back), it goes down below that text.
    const int left = Truncate(m_ptSecond.m_dX) + kLabelGap;
    fw::CRect rect(left, Truncate(m_ptSecond.m_dY), left + size.cx,
                   Truncate(m_ptSecond.m_dY) - size.cy);
    // DoLayText adjusts the rectangle in place before it is stored, so hit tests and GetMarkRect
    // use the final position.
    graph->DoLayText(rect, kLabelGap);
    placement->m_rect = rect;
    // The placement keeps the current in A, without the voltage factor, as its value.
    placement->m_ptValue = CdPoint(current, 0.0);
    const uint32_t textColour =
        placement->m_nSelected == 1 && !pDC->IsPrinting() ? 0x0000FFu : colour;
    font.DoDrawTextLines(text, rect.left, rect.top, rect.right, rect.bottom, textColour);
}

void CCurrent::DoDXFOutLabel(std::ostream& file, int32_t layer, CObjGraph* graph, int label,
                             const std::string& first, const std::string& lineType) {
    // Unlike DoDrawLabel, this path works on local ends and leaves m_ptFirst, m_ptSecond and the
    // placements unchanged.
    if (!graph || !HasLabel(label))
        return;
    const double current = GetLabelCurrent(label);
    if (!(current > 0.0))
        return;
    const double volts = graph->m_nStdVoltage > 0 ? graph->m_nStdVoltage : 1.0;
    CdPoint low(current * volts, graph->GetTimeMin());
    CdPoint high(current * volts, graph->GetTimeMax());
    graph->DoConvPoint(low);
    graph->DoConvPoint(high);
    // The text is written only when the marker has an entry for this graph; the line is written
    // either way.
    if (m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo)) {
        // As drawn: right of the line (1 mm in the drawing's letters),
        // hanging from its upper end, clear of the drawing's earlier texts.
        const std::string text = GetLabelText(label, first);
        const fw::CSize room = CTVFont::GetDXFTextExtent(text);
        const int32_t line = Truncate(high.m_dX);
        const int32_t left = line + kDxfLabelGap;
        const fw::CRect rect(left, Truncate(high.m_dY), left + room.cx,
                             Truncate(high.m_dY) - room.cy);
        curvelabel::DoDXFOutLaid(file, layer, *graph, rect, line, kDxfLabelGap, text);
    }
    CdPointList points;
    *points.DoAddNewPoint() = low;
    *points.DoAddNewPoint() = high;
    // The two ends are written as one polyline on the same layer, clipped by the graph's DXF clip.
    points.DoDXFOutAllPoints(file, layer, lineType, 0.1, graph->m_pDXFClip);
}
