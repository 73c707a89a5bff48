/*
 * Implements the thermal overload relay element: a framed symbol whose data lives in the first
 * characteristic of m_listAdjust, with poles, co-ordination type and an optional calculation point
 * kept on the element itself. Defaults, voltage, the data check and most report texts all read
 * that characteristic and fall back to 0 or empty text when the list is empty. The short-circuit
 * texts are taken from m_calcPoint at the characteristic's voltage. Editing runs the shared
 * dialog, then clears the read parts and recomputes the curves, and Serialize writes and reads
 * every part in one fixed order.
 */
#include "CEleThermal.h"

using namespace protecttexts;

namespace {

constexpr unsigned IDS_PREFIX_THR = 25101;
constexpr int32_t kControlVoltage = 1089;
// The relay's rating is chosen on the detail sheet.
constexpr int32_t kControlDetail = 1119;

} // namespace

CEleThermal::CEleThermal() : CEleFrame(fw::CRect(0, 0, 39, 79)) {
    m_nEarthing = 4;
    m_nWireSystem = 1;
}

// The characteristic list is not in the initializer list; it starts default-built and is then
// filled through DoCopyAllObjAdjust.
CEleThermal::CEleThermal(const CEleThermal& other)
    : CEleFrame(other), CProtectPoint(other), CAdjustOwner(other), m_strText2(other.m_strText2),
      m_nPoles(other.m_nPoles), m_nCoordination(other.m_nCoordination) {
    m_listAdjust.DoCopyAllObjAdjust(other.m_listAdjust);
}

CEleThermal& CEleThermal::operator=(const CEleThermal& other) {
    // Self-assignment returns at once, so the list is never copied onto itself.
    if (&other == this)
        return *this;
    CEleFrame::operator=(other);
    CProtectPoint::operator=(other);
    CAdjustOwner::operator=(other);
    m_strText2 = other.m_strText2;
    m_nPoles = other.m_nPoles;
    m_nCoordination = other.m_nCoordination;
    m_listAdjust.DoCopyAllObjAdjust(other.m_listAdjust);
    return *this;
}

CEleThermal::~CEleThermal() = default;

void CEleThermal::DoSetDefault(const CEleInitArgs& args, int32_t keep) {
    const auto setDefaults = [&](CObjAdjust& adjust) {
        adjust.DoSetDefaultAdjustThermal(args.nVoltage);
    };
    // When the shared defaulting returns false (for example keep is 1, or there is no
    // characteristic), poles, co-ordination and the calculation point keep their values.
    if (!oneadjust::DoSetDefault(*this, IDS_PREFIX_THR, GetAdjust(), args, keep, setDefaults))
        return;
    m_nPoles = 3;
    m_nCoordination = 0;
    m_nCalcPoint = 1;
}

// The side argument is ignored because the relay has only one circuit voltage.
int32_t CEleThermal::GetVoltage(int32_t) const {
    return oneadjust::Voltage(GetAdjust());
}

int32_t CEleThermal::SetVoltage(int32_t volts, int32_t) {
    return oneadjust::SetVoltage(*this, m_listAdjust, volts);
}

// A nonzero result is the id of the field at fault and 0 means complete; the voltage is checked
// first, so a relay lacking both voltage and rating reports 1089.
int32_t CEleThermal::DoCheckData() const {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return 0;
    if (adjust->m_infoBase.m_nVoltage < 1)
        return kControlVoltage;
    return adjust->m_infoBase.IsCompleteButItsRating() ? kControlDetail : 0;
}

// ---- Texts ----

std::string CEleThermal::DoGetTextTypeName() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_strTypeName : std::string();
}

std::string CEleThermal::DoGetTextSetting(int unit) const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? RatedDialText(*adjust, unit) : std::string();
}

std::string CEleThermal::DoGetTextSetCurrent(int unit) const {
    const CObjAdjust* adjust = GetAdjust();
    // Only the first setting part is shown; without it, or without a characteristic, the text is
    // empty.
    const CInfoPart* part = adjust ? adjust->m_listInfoPart.GetAt(0) : nullptr;
    if (!part)
        return std::string();
    const CReadPart* read = adjust->m_listReadPart.GetAt(0);
    const std::string text = read ? read->DoGetTextCurrent(part->m_dCurrent, unit) : std::string();
    // When there is no read part, or it gives no current text, the part's character name is shown
    // instead.
    return text.empty() ? part->m_strCharacterName : text;
}

std::string CEleThermal::DoGetTextPoles(int unit) const {
    return Beams(m_nPoles, unit, IDS_UNIT_POLES);
}

std::string CEleThermal::DoGetTextVoltage(int unit) const {
    return GetAdjust() ? Voltage(GetVoltage(), IsSinglePhase() == 1, unit) : std::string();
}

std::string CEleThermal::DoGetTextIk1Sym(int mode, int unit) const {
    return Ik1Sym(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleThermal::DoGetTextIk1Asym(int mode, int unit) const {
    return Ik1Asym(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleThermal::DoGetTextIk1Peak(int mode, int unit) const {
    return Ik1Peak(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleThermal::DoGetTextTotalPercentR(int mode, int unit) const {
    return TotalPercentR(m_calcPoint, mode, unit);
}

std::string CEleThermal::DoGetTextTotalPercentX(int mode, int unit) const {
    return TotalPercentX(m_calcPoint, mode, unit);
}

std::string CEleThermal::DoGetTextTotalPercentZ(int mode, int unit) const {
    return TotalPercentZ(m_calcPoint, mode, unit);
}

std::string CEleThermal::DoGetTextTotalResistance(int mode, double baseCapacity, int unit) const {
    return TotalResistance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleThermal::DoGetTextTotalReactance(int mode, double baseCapacity, int unit) const {
    return TotalReactance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleThermal::DoGetTextTotalImpedance(int mode, double baseCapacity, int unit) const {
    return TotalImpedance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleThermal::DoGetTextTotalIk3Sym(int unit) const {
    return TotalIk3Sym(m_calcPoint, GetVoltage(), unit);
}

std::string CEleThermal::DoGetTextTotalIk3Asym(int unit) const {
    return TotalIk3Asym(m_calcPoint, GetVoltage(), unit);
}

std::string CEleThermal::DoGetTextTotalIk3Peak(int unit) const {
    return TotalIk3Peak(m_calcPoint, GetVoltage(), unit);
}

std::string CEleThermal::DoGetLabelText(int32_t documentMode) const {
    // The current setting always carries its unit here, since unit is 1.
    std::string text = DoGetTextTypeName() + "\r\n" + DoGetTextSetCurrent(1);
    // The short-circuit lines are added only at a calculation point once the document mode is 3 or
    // higher.
    if (IsCalcPoint() == 1 && documentMode >= 3)
        text += "\r\n" + ShortCircuitLines(m_calcPoint, IsSinglePhase() == 1, GetVoltage());
    return text;
}

std::string CEleThermal::DoGetTextCurveLabel() const {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return std::string();
    const CInfoPart* part = adjust->m_listInfoPart.GetAt(0);
    // Without a first setting part its line stays empty, but the line breaks are kept so the
    // rating dial text stays on the third line.
    return m_strName + "\r\n" + (part ? part->m_strCharacterName : std::string()) + "\r\n" +
           RatedDialText(*adjust, 1) + adjust->DoGetAdjustSettingText();
}

// ---- Symbol and labels ----

void CEleThermal::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    DoDrawSymbolFrame(pDC, mode, [&](fw::CDC* dc, fw::CPoint c) {
        // The heater runs down from 40 above the centre to 13 above, steps 13 to the right, drops
        // to the centre line and returns to the centre: five points in all.
        const fw::CPoint heater[] = {fw::CPoint(c.x, c.y - 40), fw::CPoint(c.x, c.y - 13),
                                     fw::CPoint(c.x + 13, c.y - 13), fw::CPoint(c.x + 13, c.y),
                                     fw::CPoint(c.x, c.y)};
        dc->Polyline(heater, 5);
        dc->MoveTo(c.x, c.y + 40);
        // The lead runs from 40 below the centre up to one unit above it, so it meets the heater.
        dc->LineTo(c.x, c.y - 1);
        if (IsCalcPoint() == 1)
            CCalcPoint::DoDrawArrow(dc, c.x, c.y + 26);
    });
}

fw::CRect CEleThermal::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV1(pDC, DoGetLabelText(settings.nMode));
}

fw::CRect CEleThermal::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    // The V4 lists get empty text, so this element adds no lines to them.
    return DoLayoutLabelsV4(pDC, std::string());
}

void CEleThermal::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetLabelText(settings.nMode));
}

void CEleThermal::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    DoDrawLabelsV4(pDC, std::string());
}

int32_t CEleThermal::DoEditElement(const CEleEditContext& ctx) {
    // The flag is saved before the dialog runs so a calculation point switched on by this edit can
    // be detected afterwards.
    const uint32_t wasCalcPoint = m_nCalcPoint;
    const int32_t result = DoEditWithSeam(*this, ctx);
    // Any result other than 1 (a cancel) returns without recomputing anything.
    if (result != 1)
        return result;
    if (CObjAdjust* adjust = GetAdjust()) {
        // Another type or setting may have been chosen: its reference parts
        // are read again before the curves are computed.
        adjust->m_listReadPart.DoDeleteAllReadParts();
        DoCalcCurve(ctx.settings.nFrequency);
    }
    // The callback runs only when document mode is 3 or higher, the point was off before and is on
    // now, and a callback is set.
    if (ctx.settings.nMode >= 3 && wasCalcPoint != 1 && m_nCalcPoint == 1 && ctx.returnToCheckMode)
        ctx.returnToCheckMode();
    return 1;
}

// ---- Record ----

// The head (rectangle, pen, fill, name, number, selected, reserved word,
// initialised flag), the second text, poles, co-ordination type and the
// calculation-point flag, the point, both placement lists, the
// characteristics, then the earthing and wire system (from 1.1), the error
// mark (from 1.15) and the single-phase flag (from 1.2).
void CEleThermal::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    // Storing and loading use the same field order; changing one side without the other breaks old
    // records.
    if (ar.IsStoring())
        ar << m_strText2 << m_nPoles << m_nCoordination << m_nCalcPoint;
    else
        ar >> m_strText2 >> m_nPoles >> m_nCoordination >> m_nCalcPoint;
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    m_listAdjust.Serialize(ar);
    SerializeTail(ar, kTailEarthing | kTailWireSystem | kTailErrorMark | kTailSinglePhase);
    // After loading, m_nVoltage is reset from the characteristic so it matches the stored
    // characteristic.
    if (!ar.IsStoring())
        m_nVoltage = GetVoltage();
}
