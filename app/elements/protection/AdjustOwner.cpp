/*
 * Routes every curve and graph call of a one-characteristic element to the characteristic returned
 * by FirstAdjust; when there is none, each call returns 0, nullptr or the value it was passed. The
 * characteristic's graph-number list records which graphs show the curve, and most drawing and
 * hit-testing calls do nothing unless the graph is registered there. Its m_nSelected field holds
 * the curve's selection, which AddToGraph sets and RemoveFromGraph clears. The oneadjust helpers
 * keep the element's voltage in step with its characteristics and set up a new element's name,
 * number, earthing and wire system.
 */
#include "AdjustOwner.h"

#include "app/elements/frame/CEleFrame.h"
#include "app/elements/protection/ProtectPoint.h"
#include "app/protection/CGapLine.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/CObjGraph.h"
#include "app/protection/CurveLabel.h"
#include "app/records/CTVFont.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"

#include <string>

namespace {

constexpr int kLabelFont = 200;

// Code 0 stands for the curve and 100 for its label. Invalidating, hit-testing and selecting pass
// only these two codes on to the characteristic.
bool IsCurveCode(int32_t code) {
    return code == 0 || code == 100;
}

} // namespace

void CAdjustOwner::DoCalcCurve(int32_t frequency) {
    // The frequency is stored even when there is no characteristic, so it is ready for a later
    // DoDrawCurveLabel.
    m_nCurveFrequency = frequency;
    if (CObjAdjust* adjust = FirstAdjust())
        adjust->DoCalcCurve(frequency);
}

int32_t CAdjustOwner::IsOnGraph(uint32_t graphNo) const {
    const CObjAdjust* adjust = FirstAdjust();
    return adjust && adjust->m_listGraphNo.DoFindGraphNo(graphNo) ? 1 : 0;
}

int32_t CAdjustOwner::IsAddableToGraph(uint32_t graphNo) const {
    const CObjAdjust* adjust = FirstAdjust();
    // All four conditions must hold: a characteristic exists, its curve information is complete,
    // the graph number is not 0 and the curve is not on that graph yet.
    return adjust && adjust->m_infoBase.IsOkSetCurveInfo() == 1 && graphNo != 0 &&
                   IsOnGraph(graphNo) == 0
               ? 1
               : 0;
}

void CAdjustOwner::AddToGraph(uint32_t graphNo, int32_t selected) {
    CObjAdjust* adjust = FirstAdjust();
    if (!adjust || adjust->m_listGraphNo.DoFindGraphNo(graphNo))
        return;
    // The selection is set before the graph is registered, and the new entry is created with one
    // label placement (the 1).
    adjust->m_nSelected = static_cast<uint32_t>(selected);
    adjust->m_listGraphNo.DoAddNewGraphNo()->DoSetGraphNo(graphNo, 1);
}

void CAdjustOwner::RemoveFromGraph(uint32_t graphNo, int32_t onlySelected) {
    CObjAdjust* adjust = FirstAdjust();
    // With onlySelected 1, a curve whose m_nSelected is not 1 stays on the graph.
    if (!adjust || (onlySelected == 1 && adjust->m_nSelected != 1))
        return;
    // The selection is cleared only when the delete reports 1, so removing a graph the curve is
    // not on leaves the selection as it was.
    if (adjust->m_listGraphNo.DoDeleteGraphNo(graphNo) == 1)
        adjust->m_nSelected = 0;
}

CObjRefV2* CAdjustOwner::GetCurveRefV2(const CObjGraph* graph) const {
    const CObjAdjust* adjust = FirstAdjust();
    return adjust && graph ? adjust->GetCurveRefV2(graph->m_nGraphNo) : nullptr;
}

void CAdjustOwner::DoDrawCurve(fw::CDC* pDC, CObjGraph* graph, const CEleDocSettings&) {
    CObjAdjust* adjust = FirstAdjust();
    if (adjust && graph)
        adjust->DoDrawCurve(pDC, fw::R2_COPYPEN, *graph, CurveLabelText(), 0.0);
}

void CAdjustOwner::DoInvalidateCurve(fw::CDC* pDC, CObjGraph* graph, int32_t code,
                                     const CEleInvalidate& invalidate) {
    const CObjAdjust* adjust = FirstAdjust();
    if (adjust && graph && IsCurveCode(code))
        adjust->DoInvalidateCurve(invalidate, pDC, graph->m_nGraphNo, code);
}

int32_t CAdjustOwner::IsHittedCurve(fw::CDC* pDC, CObjGraph* graph, fw::CPoint point,
                                    int32_t code) {
    const CObjAdjust* adjust = FirstAdjust();
    if (!adjust || !graph || !IsCurveCode(code))
        return 0;
    return adjust->IsHittedCurve(pDC, point, graph->m_nGraphNo, code);
}

void CAdjustOwner::DoSelectCurve(const CObjGraph* graph, int32_t value, uint32_t flags,
                                 int32_t code) {
    CObjAdjust* adjust = FirstAdjust();
    if (adjust && IsCurveCode(code))
        adjust->DoSelectCurve(value, flags, graph ? graph->m_nGraphNo : 0, code);
}

void CAdjustOwner::SetSelectCurve(int32_t value) {
    if (CObjAdjust* adjust = FirstAdjust())
        adjust->m_nSelected = static_cast<uint32_t>(value);
}

int32_t CAdjustOwner::IsSelectedCurve(const CObjGraph* graph, int32_t code) const {
    const CObjAdjust* adjust = FirstAdjust();
    const CGraphNo* entry =
        adjust && graph ? adjust->m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo) : nullptr;
    // A graph the curve is not registered on answers 0 for every code. Code 0 reports the curve's
    // selection and code 100 whether its first label placement is selected.
    if (!entry)
        return 0;
    if (code == 0)
        return static_cast<int32_t>(adjust->m_nSelected);
    if (code == 100)
        return entry->m_listRefV2.IsSelected(0);
    return 0;
}

void CAdjustOwner::DoDrawGapValue(fw::CDC* pDC, CObjGraph* graph, CGapLine* gapLine, int32_t labels,
                                  const CEleInvalidate& invalidate) {
    const CObjAdjust* adjust = FirstAdjust();
    if (!adjust || !graph || !gapLine || !adjust->m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo))
        return;
    // Each bit of labels becomes a 0 or 1 argument: labels 3 passes 1 and 1, and labels 2 passes 0
    // and 1.
    adjust->DoDrawGapValue(invalidate, pDC, *graph, *gapLine, (labels & 1) ? 1 : 0,
                           (labels & 2) ? 1 : 0);
}

int32_t CAdjustOwner::DoDrawGapLine(fw::CDC* pDC, CObjGraph* graph, CGapLine* gapLine, int32_t flag,
                                    int32_t running) {
    CObjAdjust* adjust = FirstAdjust();
    // Returning running unchanged lets the caller carry its label count on to the next curve.
    if (!adjust || !graph || !gapLine || !adjust->m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo))
        return running;
    // Each measure counts as on only when the gap line's flag is exactly 1.
    const int32_t timeFlag = gapLine->m_nMeasureTime == 1 ? 1 : 0;
    const int32_t currentFlag = gapLine->m_nMeasureCurrent == 1 ? 1 : 0;
    if (flag == 1)
        return adjust->DoDrawGapTexts(pDC, *graph, *gapLine, timeFlag, currentFlag, running);
    return adjust->DoDrawGapLeaders(pDC, *graph, *gapLine, timeFlag, currentFlag, running);
}

void CAdjustOwner::DoDXFOutCurve(std::ostream& file, CObjGraph* graph, const CEleDocSettings&) {
    CObjAdjust* adjust = FirstAdjust();
    if (adjust && graph)
        adjust->DoDXFOutCurve(file, CurveDxfLayer(), *graph, CurveLabelText(), 0.0);
}

void CAdjustOwner::DoDrawCurveLabel(fw::CDC* pDC, CObjGraph* graph, const CCurveChange& change) {
    CObjAdjust* adjust = FirstAdjust();
    if (!adjust || !graph)
        return;
    // A cascade or discrimination result was worked out against the old
    // setting.
    uint32_t number = 0;
    // Upstream markers are cleared only when the element reports an upstream kind other than 0 and
    // the change supplies a clearing callback.
    const uint32_t kind = UpstreamKind(&number);
    if (kind != 0 && change.clearUpstreamMarkers)
        change.clearUpstreamMarkers(kind, number);
    // The curve is computed again and laid out before the graph entry is looked up, so it is
    // refreshed even when there is no entry or no device context to measure the label with.
    m_nCurveFrequency = change.nFrequency;
    adjust->DoCalcCurve(m_nCurveFrequency);
    const fw::CPoint anchor = adjust->DoMakeAdjustCurve(*graph, 0.0);
    CGraphNo* entry = adjust->m_listGraphNo.DoFindGraphNo(graph->m_nGraphNo);
    if (!entry || !pDC)
        return;
    // The label text is measured in the font CTVFont builds from kLabelFont and the graph's print
    // mode, and that size, with the anchor the curve layout returned, places label placement 0.
    CTVFont font(pDC, kLabelFont, graph->m_nPrintMode);
    const fw::CSize size = font.DoGetTextExtent(CurveLabelText());
    curvelabel::DoMove(entry->m_listRefV2, 0, anchor.x, anchor.y, size.cx, size.cy, *graph);
}

void CAdjustOwner::SetCurveBand(int32_t band) {
    if (CObjAdjust* adjust = FirstAdjust())
        adjust->m_infoLine.m_nBandFlag = band;
}

CObjAdjust* CAdjustOwner::GetObjAdjust(int32_t* which) const {
    // An element with one characteristic always reports index 0.
    if (which)
        *which = 0;
    return FirstAdjust();
}

void CAdjustOwner::GetGraphNoLists(std::vector<CGraphNoList*>& lists) {
    if (CObjAdjust* adjust = FirstAdjust())
        lists.push_back(&adjust->m_listGraphNo);
}

namespace oneadjust {

int32_t Voltage(const CObjAdjust* adjust) {
    return adjust ? adjust->m_infoBase.m_nVoltage : 0;
}

int32_t SetVoltage(CEleFrame& element, CObjAdjustList& adjusts, int32_t volts) {
    // A voltage below 1 comes back unchanged and nothing is modified: SetVoltage(0) returns 0.
    if (volts < 1)
        return volts;
    // The old voltage is read from the first characteristic before SetVoltage replaces it on every
    // characteristic.
    const int32_t old = Voltage(adjusts.GetAt(0));
    adjusts.SetVoltage(volts);
    element.m_nVoltage = volts;
    return old;
}

bool DoSetDefault(CEleFrame& element, unsigned prefixId, CObjAdjust* adjust,
                  const CEleInitArgs& args, int32_t keep,
                  const std::function<void(CObjAdjust&)>& setDefaults) {
    // The name and number are set in every case, before the keep test: number 3 gives the prefix
    // text followed by "3".
    element.m_strName = fw::LoadString(prefixId) + std::to_string(args.nNumber);
    element.m_nNumber = args.nNumber;
    if (keep == 1 || !adjust)
        return false;
    setDefaults(*adjust);
    element.m_nVoltage = adjust->m_infoBase.m_nVoltage;
    // m_nDefaultsSet makes the earthing and wire-system set-up run only once per element, while
    // later calls still reapply the characteristic defaults and the voltage.
    if (element.m_nDefaultsSet == 1)
        return false;
    element.m_nDefaultsSet = 1;
    element.m_nEarthing = CProtectPoint::EarthingOrDefault(args.nEarthing);
    element.m_nWireSystem =
        args.nWireSystem != 0 ? args.nWireSystem : DLLGetDefaultWireSystem(element.m_nEarthing);
    return true;
}

} // namespace oneadjust
