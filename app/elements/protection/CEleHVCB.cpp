/*
 * The high-voltage breaker element: its defaults, data check, symbol, labels, dialog, report texts
 * and record. Nearly every value comes through GetAdjust, the first entry of m_listAdjust. With
 * that list empty, the voltage and CT currents are 0, most texts are empty, the data check passes
 * and editing returns kEditCancelled. Short-circuit results are read from m_calcPoint and
 * formatted by the shared Total* and BeamsEx helpers. The V1 label text is built by one function
 * that both layout and drawing call, so the laid-out rectangle matches what is drawn.
 */
#include "CEleHVCB.h"

#include "app/calc/Impedance.h"
#include "app/records/CTVFont.h"
#include "app/records/ElementKinds.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"

using namespace protecttexts;

namespace {

// String-table id handed to oneadjust::DoSetDefault as the element's name prefix.
constexpr unsigned IDS_PREFIX_HCB = 25090;
// The breaking capacity's unit, which the dialog shares.
constexpr unsigned IDS_UNIT_CAPACITY = 61447;

// Controls of the breaker's dialog that the data check names.
constexpr int32_t kControlVoltage = 1089;
// DoCheckData returns one of these ids, so each has to match its control in the breaker's dialog;
// 0 stays free for "all good".
constexpr int32_t kControlRated = 1100;
constexpr int32_t kControlCapacity = 1106;
constexpr int32_t kControlCT1 = 1101;
constexpr int32_t kControlCT2 = 1102;
// The relay's rating is chosen on the detail sheet.
constexpr int32_t kControlDetail = 1119;

// Font index passed to CTVFont for the "I >" text inside the relay box.
constexpr int kSymbolFont = 7;

// COLORREF values are 0x00BBGGRR, so kMarked is full red plus full blue, and kSwitchedOff has
// green 0x80, blue 0x40 and no red.
constexpr fw::COLORREF kWhite = 0xFFFFFF;
constexpr fw::COLORREF kMarked = 0xFF00FF;
constexpr fw::COLORREF kSwitchedOff = 0x408000;

} // namespace

// The symbol is drawn about the centre of m_rectSymbol and reaches 33 units left of it and 40
// above and below it.
CEleHVCB::CEleHVCB() : CEleFrame(fw::CRect(0, 0, 79, 79)) {}

// m_listAdjust is not in the initializer list, so it starts default-constructed and is then filled
// by DoCopyAllObjAdjust from the other breaker's list.
CEleHVCB::CEleHVCB(const CEleHVCB& other)
    : CEleFrame(other), CProtectPoint(other), CAdjustOwner(other),
      m_dBreakingCapacity(other.m_dBreakingCapacity), m_dRatedCurrent(other.m_dRatedCurrent),
      m_nOff(other.m_nOff) {
    m_listAdjust.DoCopyAllObjAdjust(other.m_listAdjust);
}

CEleHVCB& CEleHVCB::operator=(const CEleHVCB& other) {
    // The self check keeps DoCopyAllObjAdjust from copying the list onto itself.
    if (&other == this)
        return *this;
    CEleFrame::operator=(other);
    CProtectPoint::operator=(other);
    m_dBreakingCapacity = other.m_dBreakingCapacity;
    m_dRatedCurrent = other.m_dRatedCurrent;
    m_nOff = other.m_nOff;
    m_listAdjust.DoCopyAllObjAdjust(other.m_listAdjust);
    CAdjustOwner::operator=(other);
    return *this;
}

CEleHVCB::~CEleHVCB() = default;

// ---- Characteristic and set-up ----

const CInfoBase* CEleHVCB::GetFirstInfoBase() const {
    // The address of a member of the first characteristic, not a copy, so it is tied to that list
    // entry.
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? &adjust->m_infoBase : nullptr;
}

int32_t CEleHVCB::GetTypeID() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_lTypeID : 0;
}

void CEleHVCB::DoSetDefault(const CEleInitArgs& args, int32_t keep) {
    // oneadjust::DoSetDefault decides whether this callback runs; when it does, it records the
    // curve frequency before applying the high-voltage defaults to the characteristic.
    const auto setDefaults = [&](CObjAdjust& adjust) {
        m_nCurveFrequency = args.nFrequency;
        adjust.DoSetDefaultAdjustHV(args.nFrequency, args.nVoltage);
    };
    // A false return leaves OFF and the calculation-point flag as they were; otherwise the breaker
    // is switched on and is no calculation point.
    if (!oneadjust::DoSetDefault(*this, IDS_PREFIX_HCB, GetAdjust(), args, keep, setDefaults))
        return;
    m_nOff = 0;
    m_nCalcPoint = 0;
}

// ---- Circuit values ----

int32_t CEleHVCB::GetVoltage(int32_t) const {
    // The side argument is ignored: the breaker has a single voltage, the characteristic's.
    return oneadjust::Voltage(GetAdjust());
}

int32_t CEleHVCB::SetVoltage(int32_t volts, int32_t) {
    // The whole list is passed, not only GetAdjust(), so every characteristic receives the
    // voltage.
    return oneadjust::SetVoltage(*this, m_listAdjust, volts);
}

int32_t CEleHVCB::GetCT1Current() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_nCT1Current : 0;
}

int32_t CEleHVCB::GetCT2Current() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_nCT2Current : 0;
}

// The checks run in a fixed order and the first failure wins. Rated current and capacity fail only
// when negative, since 0 means not given. Example: voltage 6600, rated 0, capacity 0 and CT 50/100
// pass every check up to the ratio test, where 50 < 100 returns kControlCT1.
int32_t CEleHVCB::DoCheckData() const {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return 0;
    const CInfoBase& info = adjust->m_infoBase;
    if (info.m_nVoltage <= 0)
        return kControlVoltage;
    if (m_dRatedCurrent < 0.0)
        return kControlRated;
    if (m_dBreakingCapacity < 0.0)
        return kControlCapacity;
    if (info.m_nCT1Current <= 0)
        return kControlCT1;
    if (info.m_nCT2Current <= 0)
        return kControlCT2;
    // The ratio is whole: below its secondary the primary gives no curve.
    if (info.m_nCT1Current < info.m_nCT2Current)
        return kControlCT1;
    // This check comes last, so an incomplete rating is reported only once every other value has
    // passed.
    if (info.IsCompleteButItsRating())
        return kControlDetail;
    return 0;
}

// ---- Symbol and labels ----

fw::COLORREF CEleHVCB::GetFillColour(bool printing, int32_t highlight) const {
    // Printing beats everything, and the error mark beats OFF. Example on screen, with the breaker
    // both marked and switched off: highlight 0 gives magenta, highlight 1 gives green.
    if (printing)
        return kWhite;
    if (m_nErrorMark == 1 && highlight != 1)
        return kMarked;
    if (m_nOff == 1)
        return kSwitchedOff;
    return kWhite;
}

void CEleHVCB::DoDrawSymbol(fw::CDC* pDC, int32_t highlight) {
    if (!pDC)
        return;
    // The chosen fill is kept in m_crFill as well as painted.
    m_crFill = GetFillColour(pDC->IsPrinting(), highlight);
    // The background colour is saved before the fill and restored after it, so the DC keeps the
    // background it had.
    const fw::COLORREF oldBack = pDC->GetBkColor();
    pDC->FillSolidRect(m_rectSymbol, m_crFill);
    pDC->SetBkColor(oldBack);
    const int cx = (m_rectSymbol.left + m_rectSymbol.right) / 2;
    const int cy = (m_rectSymbol.top + m_rectSymbol.bottom) / 2;
    const fw::CPen pen(static_cast<int>(m_nPenStyle), static_cast<int>(m_nPenWidth), m_crPen);
    // oldPen from this first selection is the one restored at the end, after the pen is selected a
    // second time for the trip line.
    fw::CPen oldPen = pDC->SelectObject(pen);
    // The breaker: terminal, cross, open blade and the lower terminal.
    pDC->MoveTo(cx - 20, cy - 40);
    pDC->LineTo(cx - 20, cy - 30);
    pDC->MoveTo(cx - 24, cy - 35);
    pDC->LineTo(cx - 16, cy - 27);
    pDC->MoveTo(cx - 24, cy - 27);
    pDC->LineTo(cx - 16, cy - 35);
    pDC->MoveTo(cx - 33, cy - 31);
    pDC->LineTo(cx - 20, cy);
    pDC->MoveTo(cx - 20, cy + 40);
    pDC->LineTo(cx - 20, cy - 1);
    // The current transformer and the relay box.
    fw::CBrush oldBrush = pDC->SelectObject(fw::CBrush::Null());
    pDC->Ellipse(cx - 26, cy + 6, cx - 14, cy + 19);
    pDC->MoveTo(cx - 14, cy + 12);
    pDC->LineTo(cx, cy + 12);
    pDC->MoveTo(cx, cy + 6);
    pDC->LineTo(cx + 27, cy + 6);
    pDC->LineTo(cx + 27, cy + 20);
    pDC->LineTo(cx, cy + 20);
    pDC->LineTo(cx, cy + 6);
    pDC->SelectObject(oldBrush);
    {
        // The braces end the CTVFont before the trip line is drawn.
        CTVFont font(pDC, kSymbolFont, 0);
        font.DoDrawTextRect("I >", cx, cy + 7, cx + 27, cy + 20, m_crPen);
    }
    // The trip line from the relay to the blade.
    pDC->SelectObject(pen);
    pDC->MoveTo(cx + 13, cy + 6);
    pDC->LineTo(cx + 13, cy - 13);
    pDC->LineTo(cx - 24, cy - 13);
    pDC->SelectObject(oldPen);
    // The arrow sits on the lower terminal (cx - 20, cy + 38) and appears only while IsCalcPoint
    // is 1, which is never while the breaker is off.
    if (IsCalcPoint() == 1)
        CCalcPoint::DoDrawArrow(pDC, cx - 20, cy + 38);
}

// Sections are joined with "\r\n", and a separator is added only when text already exists.
// Example: switched off, with a characteristic and capacity 0, this gives three lines: the OFF
// text, primary/secondary with units, and the type name. There is no Ik3 line, because IsCalcPoint
// is 0 while off.
std::string CEleHVCB::DoGetLabelText(int32_t documentMode) const {
    std::string text;
    if (m_nOff == 1)
        text = DoGetTextOnOff(0);
    if (GetAdjust()) {
        if (!text.empty())
            text += "\r\n";
        text +=
            DoGetTextCTPrimary(1) + "/" + DoGetTextCTSecondary(1) + "\r\n" + DoGetTextTypeName();
        if (m_dBreakingCapacity > 0.0)
            text += "\r\n" + DoGetTextBreakingCapacity(1);
    }
    if (IsCalcPoint() == 1 && documentMode >= 3) {
        if (!text.empty())
            text += "\r\n";
        text += fw::LoadString(IDS_IK3) + fw::LoadString(IDS_TOTAL) + "=" + DoGetTextTotalIk3Sym(1);
    }
    return text;
}

// V1 labels depend on the document mode, through the Ik3 line; V4 labels ignore the settings and
// show only OFF.
fw::CRect CEleHVCB::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    return DoLayoutLabelsV1(pDC, DoGetLabelText(settings.nMode));
}

fw::CRect CEleHVCB::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    return DoLayoutLabelsV4(pDC, DoGetLabelTextV4());
}

void CEleHVCB::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetLabelText(settings.nMode));
}

void CEleHVCB::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    DoDrawLabelsV4(pDC, DoGetLabelTextV4());
}

int32_t CEleHVCB::DoEditElement(const CEleEditContext& ctx) {
    if (!GetAdjust())
        return kEditCancelled;
    // The flags and the relay type are taken before the dialog, so the changes can be judged after
    // OK. GetAdjust() is known to be non-null here.
    const uint32_t oldOff = m_nOff;
    const uint32_t oldCalc = m_nCalcPoint;
    const int32_t oldType = GetAdjust()->m_infoBase.m_lTypeID;
    const int32_t result = DoEditWithSeam(*this, ctx);
    // Any result other than 1, a cancel for instance, is passed back with no recomputation.
    if (result != 1)
        return result;
    if (CObjAdjust* adjust = GetAdjust()) {
        // The dialog may have chosen another relay or rating: its reference
        // parts are read again before the curves are computed.
        adjust->m_listReadPart.DoDeleteAllReadParts();
        DoCalcCurve(ctx.settings.nFrequency);
        // A discrimination worked out against the old relay no longer holds.
        if (adjust->m_infoBase.m_lTypeID != oldType && ctx.clearUpstreamMarkers)
            ctx.clearUpstreamMarkers(static_cast<uint32_t>(kKindHVCB), m_nNumber);
    }
    // Toggling OFF either way counts as a change, but a calculation point counts only when newly
    // switched on. Example: m_nCalcPoint going 1 to 0 does not send the document back to checking;
    // 0 to 1 does when nMode >= 3.
    const bool changed = oldOff != m_nOff || (oldCalc != 1 && m_nCalcPoint == 1);
    if (ctx.settings.nMode >= 3 && changed && ctx.returnToCheckMode)
        ctx.returnToCheckMode();
    return 1;
}

// ---- Texts ----

std::string CEleHVCB::DoGetTextVoltage(int unit) const {
    return GetAdjust() ? Beams(GetVoltage(), unit, IDS_UNIT_VOLT) : std::string();
}

std::string CEleHVCB::DoGetTextRatedCurrent(int unit) const {
    // Rated current and breaking capacity give empty text at 0, their "not given" value.
    return m_dRatedCurrent > 0.0 ? Beams(m_dRatedCurrent, unit, IDS_UNIT_AMPERE) : std::string();
}

std::string CEleHVCB::DoGetTextBreakingCapacity(int unit) const {
    return m_dBreakingCapacity > 0.0 ? Beams(m_dBreakingCapacity, unit, IDS_UNIT_CAPACITY)
                                     : std::string();
}

std::string CEleHVCB::DoGetTextCTPrimary(int unit) const {
    return GetAdjust() ? Beams(GetCT1Current(), unit, IDS_UNIT_AMPERE) : std::string();
}

std::string CEleHVCB::DoGetTextCTSecondary(int unit) const {
    return GetAdjust() ? Beams(GetCT2Current(), unit, IDS_UNIT_AMPERE) : std::string();
}

std::string CEleHVCB::DoGetTextGroupName() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_strGroupName : std::string();
}

std::string CEleHVCB::DoGetTextTypeName() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_strTypeName : std::string();
}

// With flag 0, as the labels use it, a breaker that is on gives empty text, so only OFF is ever
// shown; flag 1 also names ON.
std::string CEleHVCB::DoGetTextOnOff(int flag) const {
    if (m_nOff == 1)
        return fw::LoadString(IDS_OFF);
    if (flag == 1)
        return fw::LoadString(IDS_ON);
    return std::string();
}

std::string CEleHVCB::DoGetTextTotalPercentR(int unit) const {
    return TotalPercentR(m_calcPoint, 0, unit);
}

std::string CEleHVCB::DoGetTextTotalPercentX(int unit) const {
    return TotalPercentX(m_calcPoint, 0, unit);
}

std::string CEleHVCB::DoGetTextTotalPercentZ(int unit) const {
    CPercentZ z;
    m_calcPoint.GetPercentZ3Total(z);
    return BeamsEx(z.GetZ(), 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleHVCB::DoGetTextTotalResistance(double baseCapacity, int unit) const {
    return GetAdjust() ? TotalResistance(m_calcPoint, 0, GetVoltage(), baseCapacity, unit)
                       : std::string();
}

std::string CEleHVCB::DoGetTextTotalReactance(double baseCapacity, int unit) const {
    return GetAdjust() ? TotalReactance(m_calcPoint, 0, GetVoltage(), baseCapacity, unit)
                       : std::string();
}

std::string CEleHVCB::DoGetTextTotalImpedance(double baseCapacity, int unit) const {
    return GetAdjust() ? TotalImpedance(m_calcPoint, 0, GetVoltage(), baseCapacity, unit)
                       : std::string();
}

std::string CEleHVCB::DoGetTextTotalIk3Sym(int unit) const {
    return GetAdjust() ? TotalIk3Sym(m_calcPoint, GetVoltage(), unit) : std::string();
}

std::string CEleHVCB::DoGetTextTotalIk3Asym(int unit) const {
    return GetAdjust() ? TotalIk3Asym(m_calcPoint, GetVoltage(), unit) : std::string();
}

std::string CEleHVCB::DoGetTextTotalIk3Peak(int unit) const {
    return GetAdjust() ? TotalIk3Peak(m_calcPoint, GetVoltage(), unit) : std::string();
}

std::string CEleHVCB::DoGetTextDirectPercentR(int unit) const {
    // These direct texts read m_calcPoint.m_zSource, not the totals. The percent ones need no
    // characteristic; the ohm and current ones need it for the voltage.
    return BeamsEx(m_calcPoint.m_zSource.m_dR, 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleHVCB::DoGetTextDirectPercentX(int unit) const {
    return BeamsEx(m_calcPoint.m_zSource.m_dX, 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleHVCB::DoGetTextDirectPercentZ(int unit) const {
    return BeamsEx(m_calcPoint.m_zSource.GetZ(), 4, unit, IDS_UNIT_PERCENT_REF);
}

std::string CEleHVCB::DoGetTextDirectResistance(double baseCapacity, int unit) const {
    if (!GetAdjust())
        return std::string();
    return BeamsEx(DoCalcOhmsFromPercent(GetVoltage(), baseCapacity, m_calcPoint.m_zSource.m_dR), 4,
                   unit, IDS_UNIT_MOHMS);
}

std::string CEleHVCB::DoGetTextDirectReactance(double baseCapacity, int unit) const {
    if (!GetAdjust())
        return std::string();
    return BeamsEx(DoCalcOhmsFromPercent(GetVoltage(), baseCapacity, m_calcPoint.m_zSource.m_dX), 4,
                   unit, IDS_UNIT_MOHMS);
}

std::string CEleHVCB::DoGetTextDirectImpedance(double baseCapacity, int unit) const {
    if (!GetAdjust())
        return std::string();
    // R and X are converted to ohms separately, and the magnitude is taken from the converted
    // pair.
    const double r = DoCalcOhmsFromPercent(GetVoltage(), baseCapacity, m_calcPoint.m_zSource.m_dR);
    const double x = DoCalcOhmsFromPercent(GetVoltage(), baseCapacity, m_calcPoint.m_zSource.m_dX);
    return BeamsEx(DoCalcMagnitude(r, x), 4, unit, IDS_UNIT_MOHMS);
}

std::string CEleHVCB::DoGetTextDirectIk3Sym(int unit) const {
    if (!GetAdjust())
        return std::string();
    double sym = 0.0;
    // DoCalcIk3Source returns amperes through its out-pointers; dividing by 1000 gives the kA that
    // IDS_UNIT_KILOAMPERE labels.
    m_calcPoint.DoCalcIk3Source(GetVoltage(), &sym);
    return BeamsEx(sym / 1000.0, 5, unit, IDS_UNIT_KILOAMPERE);
}

std::string CEleHVCB::DoGetTextDirectIk3Asym(int unit) const {
    if (!GetAdjust())
        return std::string();
    double sym = 0.0, asym = 0.0;
    m_calcPoint.DoCalcIk3Source(GetVoltage(), &sym, &asym);
    return BeamsEx(asym / 1000.0, 4, unit, IDS_UNIT_KILOAMPERE);
}

std::string CEleHVCB::DoGetTextDirectIk3Peak(int unit) const {
    if (!GetAdjust())
        return std::string();
    double sym = 0.0, peak = 0.0;
    // The symmetric value is always requested even when only the peak is shown; the unused
    // asymmetric output is passed as nullptr.
    m_calcPoint.DoCalcIk3Source(GetVoltage(), &sym, nullptr, &peak);
    return BeamsEx(peak / 1000.0, 4, unit, IDS_UNIT_KILOAMPERE);
}

std::string CEleHVCB::DoGetTextPartName() const {
    const CObjAdjust* adjust = GetAdjust();
    // Part 0 supplies the name and the current and time settings; part 1 supplies the setting in
    // DoGetTextSettingInst.
    const CInfoPart* part = adjust ? adjust->m_listInfoPart.GetAt(0) : nullptr;
    return part ? part->m_strCharacterName : std::string();
}

std::string CEleHVCB::DoGetTextSetCurrent() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? PartCurrentSetting(*adjust, 0) : std::string();
}

std::string CEleHVCB::DoGetTextSetTime() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? PartTimeSetting(*adjust, 0) : std::string();
}

std::string CEleHVCB::DoGetTextSettingInst() const {
    const CObjAdjust* adjust = GetAdjust();
    const CInfoPart* part = adjust ? adjust->m_listInfoPart.GetAt(1) : nullptr;
    if (!part)
        return std::string();
    const std::string text = PartCurrentSetting(*adjust, 1);
    // A locked part shows the LOCK text in place of its setting, but only when a setting text
    // exists; an empty setting stays empty even when locked.
    if (!text.empty() && adjust_fields::LockFlag(*part) == 1)
        return fw::LoadString(IDS_LOCK);
    return text;
}

std::string CEleHVCB::DoGetTextCurveLabel() const {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return std::string();
    // CT values are taken with unit 0 and followed by "(A)" here, and the dial-setting text is
    // appended to the part name with no separator.
    return m_strName + "\r\n" + DoGetTextTypeName() + "\r\n" + DoGetTextCTPrimary(0) + "(A)/" +
           DoGetTextCTSecondary(0) + "(A)\r\n" + DoGetTextPartName() +
           adjust->DoGetAdjustSettingText();
}

// ---- Record ----

// The head (rectangle, pen, fill, name, number, selected, reserved word,
// defaults flag), the breaking capacity and rated current, OFF, the
// calculation-point flag, the point, both placement lists, the
// characteristics, then the earthing and wire system (from 1.1) and the
// error mark (from 1.15).
void CEleHVCB::Serialize(fw::CArchive& ar) {
    // Loading reads the fields in exactly the order storing writes them, so any field added has to
    // go into both branches at the same place.
    SerializeHead(ar);
    if (ar.IsStoring())
        ar << m_dBreakingCapacity << m_dRatedCurrent << m_nOff << m_nCalcPoint;
    else
        ar >> fw::Named(m_dBreakingCapacity, "Breaking capacity(kA)") >>
            fw::Named(m_dRatedCurrent, "Rated current(A)") >> m_nOff >> m_nCalcPoint;
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    m_listAdjust.Serialize(ar);
    SerializeTail(ar, kTailEarthing | kTailWireSystem | kTailErrorMark);
    if (!ar.IsStoring())
        m_nVoltage = GetVoltage();
}

uint32_t CEleHVCB::UpstreamKind(uint32_t* number) const {
    *number = m_nNumber;
    return static_cast<uint32_t>(kKindHVCB);
}
