/*
 * Implements the low-voltage breaker element: copying, access to its characteristics, first-time
 * defaults, circuit values, the data check, rotation and hit tests, the symbol fill and skeleton
 * labels, editing, shock-check values, database reads of capacities and let-through curves, and
 * the record. Most methods work through the first characteristic of m_listAdjust (GetAdjust) and
 * return 0, null or nothing when it is missing. Setting the voltage, the earthing or the wire
 * system refreshes m_dDisconnectTime. A changed voltage also re-reads the own capacities and both
 * let-through curves. Serialize reads fields in the order it writes them, and records older than
 * 1.1 get fixed defaults instead.
 */
#include "CEleLVCB.h"

#include "app/records/ElementKinds.h"
#include "app/records/FileVersion.h"
#include "app/records/ModelDatabases.h"
#include "breakerdata/recordsets/CRSBreak_Capacity.h"
#include "breakerdata/recordsets/CRSBreak_MPEI2t.h"
#include "breakerdata/recordsets/CRSBreak_MPLTC.h"
#include "framework/StringTable.h"
#include "listdata/CRSList_Earthing.h"
#include "listdata/Quenlor.h"

#include <cmath>

using namespace protecttexts;

namespace {

// String-table id of the name prefix that DoSetDefault puts before the breaker's number.
constexpr unsigned IDS_PREFIX_CB = 25097;

// Controls of the breaker dialog that the data check names.
constexpr int32_t kControlVoltage = 1089;
constexpr int32_t kControlRated = 1015;
constexpr int32_t kControlType = 1011;

// Label placement codes around the symbol.
constexpr uint32_t kAbove = 16;
constexpr uint32_t kRight = 32;
constexpr uint32_t kBelow = 64;
constexpr uint32_t kLeft = 128;

// Truncation matters in DoRotate for negative sums: DivTrunc(-39, 40) is 0, not -1, so snapping
// there moves toward zero rather than down.
int32_t DivTrunc(int32_t a, int32_t b) {
    return a / b; // C++ integer division truncates toward zero
}

} // namespace

// The symbol starts upright with the rectangle 0..39 by 0..119, and the breaker starts as a
// calculation point.
CEleLVCB::CEleLVCB() : CEleFrame(fw::CRect(0, 0, 39, 119)) {
    m_crFill = 0xC0C0C0;
    m_nCalcPoint = 1;
}

// The bases are copy-constructed first and then copied again by operator=, which also copies every
// member declared in this class. A member added to the class must be added to operator= to be
// copied at all.
CEleLVCB::CEleLVCB(const CEleLVCB& other) : CEleFrame(other), CProtectPoint(other) {
    *this = other;
}

CEleLVCB& CEleLVCB::operator=(const CEleLVCB& other) {
    // Self-assignment returns at once, so no list copy below reads from the list it is filling.
    if (&other == this)
        return *this;
    CEleFrame::operator=(other);
    CProtectPoint::operator=(other);
    m_listLimitPoints.DoCopyAllPoints(other.m_listLimitPoints);
    m_listI2tPoints.DoCopyAllPoints(other.m_listI2tPoints);
    m_nRotation = other.m_nRotation;
    m_nPoles = other.m_nPoles;
    m_nOff = other.m_nOff;
    m_nUseCode = other.m_nUseCode;
    m_nCriterion = other.m_nCriterion;
    m_listAdjust.DoCopyAllObjAdjust(other.m_listAdjust);
    m_listCandidate.DoCopyAllCandidate(&other.m_listCandidate);
    m_currentOwn = other.m_currentOwn;
    m_currentSelect = other.m_currentSelect;
    m_strSecondPoint = other.m_strSecondPoint;
    m_calcPoint2 = other.m_calcPoint2;
    m_nShockCheck = other.m_nShockCheck;
    m_dDisconnectTime = other.m_dDisconnectTime;
    m_dIa = other.m_dIa;
    m_strShockPoint = other.m_strShockPoint;
    m_calcPointShock = other.m_calcPointShock;
    m_listGraphNoLimit.DoCopyAllGraphNo(other.m_listGraphNoLimit);
    m_nLimitVoltage = other.m_nLimitVoltage;
    m_listGraphNoI2t.DoCopyAllGraphNo(other.m_listGraphNoI2t);
    m_nI2tVoltage = other.m_nI2tVoltage;
    m_nSecondAdjust = other.m_nSecondAdjust;
    m_nCheckFlag = other.m_nCheckFlag;
    return *this;
}

CEleLVCB::~CEleLVCB() = default;

// ---- Characteristic ----

CObjAdjust* CEleLVCB::GetAdjust() const {
    return m_listAdjust.GetAt(0);
}

CObjAdjust* CEleLVCB::GetSecondAdjust() const {
    return m_listAdjust.GetAt(1);
}

// Element 1 is created only here, and only for code 30 with a first characteristic present; any
// other case returns 0 and leaves the list as it is.
int32_t CEleLVCB::DoSetSecondCharacteristic(const CInfoBase& selection, const CReadBase& base,
                                            const CInfoLine& line) {
    constexpr int32_t kCodeGroundFault = 30;
    if (selection.m_nLVCBCode != kCodeGroundFault)
        return 0;
    if (!GetAdjust())
        return 0;
    CObjAdjust* second = GetSecondAdjust();
    if (!second)
        second = m_listAdjust.DoAddNewObjAdjust();
    // A reused second characteristic is marked uninitialised, like a new one, before the rating is
    // taken again.
    second->m_nInitialised = 0;
    // Any result of the selection other than 1 becomes 0.
    return second->DoSelectAdjustByRated(selection, base, line) == 1 ? 1 : 0;
}

// The cases run as follows. With the first selected, or with no second, the first is returned
// (which 0). Otherwise the second is returned (which 1), including when the first is missing. When
// both are missing the result is null and which is left untouched.
CObjAdjust* CEleLVCB::GetObjAdjust(int32_t* which) const {
    CObjAdjust* first = GetAdjust();
    CObjAdjust* second = GetSecondAdjust();
    if (first && (first->m_nSelected == 1 || !second)) {
        if (which)
            *which = 0;
        return first;
    }
    if (second) {
        if (which)
            *which = 1;
        return second;
    }
    return nullptr;
}

const CInfoBase* CEleLVCB::GetFirstInfoBase() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? &adjust->m_infoBase : nullptr;
}

// The 0 returned without a characteristic reads like a type not yet chosen; DoSetPoles and
// DoCheckData treat any id <= 0 that way.
int32_t CEleLVCB::GetTypeID() const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_lTypeID : 0;
}

// ---- Set-up ----

void CEleLVCB::DoSetDefault(uint32_t number, int32_t voltage, uint32_t earthing,
                            uint32_t wireSystem, int32_t skip) {
    // The name and number are set on every call, even when skip is 1. For example, number 3 gives
    // the prefix string followed by "3".
    m_strName = fw::LoadString(IDS_PREFIX_CB) + std::to_string(number);
    m_nNumber = number;
    if (skip == 1)
        return;
    // Without a characteristic, m_nDefaultsSet stays unset, so a later call can still apply the
    // first-time settings.
    CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return;
    adjust->DoSetDefaultAdjustLV(voltage);
    // Later calls only reapply the voltage defaults. The earthing, the wire system and the shock
    // settings keep their current values.
    if (m_nDefaultsSet == 1)
        return;
    m_nDefaultsSet = 1;
    m_nEarthing = earthing;
    // Earthing 0 means none was given, so the list database's default is used. Without that
    // database the code stays 0.
    if (m_nEarthing == 0) {
        unsigned code = 0;
        if (fw::CDatabase* db = GetModelDatabases().pList) {
            CRSList_Earthing list(db);
            list.DoReadSetDefaultLE3(nullptr, &code);
        }
        m_nEarthing = code;
    }
    // A wire system of 0 likewise falls back to the default for the earthing just chosen.
    SetWireSystem(wireSystem != 0 ? wireSystem : DLLGetDefaultWireSystem(m_nEarthing));
    m_nShockCheck = 0;
    m_dDisconnectTime = GetDisconnectTime();
    m_dIa = 0.0;
    m_strShockPoint.clear();
    m_nCalcPoint = 1;
    m_nOff = 0;
}

void CEleLVCB::DoInitNewElement(const CEleInitArgs& args) {
    // This is taken before DoSetDefault, which sets m_nDefaultsSet to 1. A test made after the
    // call would never see a first time.
    const bool first = m_nDefaultsSet != 1;
    DoSetDefault(args.nNumber, args.nVoltage, args.nEarthing, args.nWireSystem, 0);
    if (first)
        m_nSinglePhase = args.nSinglePhase == 1 ? 1 : 0;
}

// ---- Circuit values ----

int32_t CEleLVCB::GetVoltage(int32_t) const {
    const CObjAdjust* adjust = GetAdjust();
    return adjust ? adjust->m_infoBase.m_nVoltage : 0;
}

int32_t CEleLVCB::SetVoltage(int32_t volts, int32_t) {
    // A value below 1 is rejected and handed back as it came, not as the old voltage.
    if (volts < 1)
        return volts;
    const int32_t old = GetVoltage();
    // Every characteristic in the list takes the voltage, and m_nVoltage mirrors it.
    m_listAdjust.SetVoltage(volts);
    m_nVoltage = volts;
    // The database reads run only on a real change. Setting 400 V again on 400 V skips them, but
    // the disconnection time below is still refreshed.
    if (old != volts && GetAdjust()) {
        DoReadOwnCapacity();
        DoReadLimitCurve();
        DoReadI2tCurve();
    }
    m_dDisconnectTime = GetDisconnectTime();
    return old;
}

uint32_t CEleLVCB::SetEarthingSystem(uint32_t code) {
    const uint32_t old = m_nEarthing;
    m_nEarthing = code;
    // The required disconnection time depends on the earthing, so it is refreshed on every call;
    // SetWireSystem does the same.
    m_dDisconnectTime = GetDisconnectTime();
    return old;
}

uint32_t CEleLVCB::SetWireSystem(uint32_t code) {
    const uint32_t old = m_nWireSystem;
    m_nWireSystem = code;
    m_dDisconnectTime = GetDisconnectTime();
    return old;
}

int32_t CEleLVCB::DoSetPoles(int32_t poles) {
    if (poles == -1)
        return -1;
    const CObjAdjust* adjust = GetAdjust();
    // A breaker whose type is already chosen keeps its poles. Here the requested value comes back,
    // not the old one.
    if (!adjust || adjust->m_infoBase.m_lTypeID > 0)
        return poles;
    const int32_t old = static_cast<int32_t>(m_nPoles);
    if (poles > 0)
        m_nPoles = static_cast<uint32_t>(poles);
    else
        m_nPoles = m_nEarthing == 1 || m_nEarthing == 3 ? 4 : 3;
    return old;
}

int32_t CEleLVCB::DoCheckData(int32_t voltageLimit, int32_t typeRequired) {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return 0;
    const CInfoBase& info = adjust->m_infoBase;
    int32_t control = 0;
    // The checks run in order and the first failure wins. With voltageLimit 1, a voltage of 1000
    // reports the voltage control even if the rating is also bad. The form !(x > 0.0) also rejects
    // NaN.
    if (info.m_nVoltage <= 0 || (voltageLimit == 1 && info.m_nVoltage >= 1000))
        control = kControlVoltage;
    else if (!(info.m_dRatedValue > 0.0))
        control = kControlRated;
    else if (typeRequired == 1 && info.m_lTypeID <= 0)
        control = kControlType;
    // The mark is set or cleared on every call, so a passing check erases an earlier error mark.
    m_nErrorMark = control != 0 ? 1 : 0;
    return control;
}

// ---- Geometry ----

fw::CRect CEleLVCB::DoRotate(fw::CDC* pDC, int32_t) {
    const fw::CRect r = m_rectSymbol;
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    fw::CRect next = r;
    // Worked cycle: an upright (0,0,39,119) has cx 19, cy 59, w 39 and h 119. That gives top
    // DivTrunc(60,40)*40-39 = 1 and left DivTrunc(-40,40)*40+41 = 1, so the result is
    // (1,1,120,40). Then state 1 only moves to 2 without changing the rectangle. From state 2,
    // left is DivTrunc(61,40)*40-39 = 1 and top is DivTrunc(-39,40)*40+41 = 41, which gives the
    // upright (1,41,40,160).
    switch (m_nRotation) {
    case 0:
        next.top = DivTrunc(cy + 1, 40) * 40 - 39;
        next.left = DivTrunc(cx - h / 2, 40) * 40 + 41;
        next.right = next.left + h;
        next.bottom = next.top + w;
        m_nRotation = 1;
        break;
    case 1:
        m_nRotation = 2;
        break;
    default:
        next.left = DivTrunc(cx + 1, 40) * 40 - 39;
        next.top = DivTrunc(cy - w / 2, 40) * 40 + 41;
        next.right = next.left + h;
        next.bottom = next.top + w;
        m_nRotation = 0;
        break;
    }
    m_rectSymbol = next;
    // The labels are laid out again with default-constructed settings, not the document's.
    DoLayoutRefV1List(pDC, CEleDocSettings{});
    return m_rectSymbol;
}

int32_t CEleLVCB::IsHittedSymbol(fw::CPoint point, int32_t code) const {
    if (code == 0)
        return CEleHead::IsHittedSymbol(point, 0);
    // Code 100 tests the first skeleton label's rectangle with its edges included. Codes other
    // than 0 and 100 never hit.
    if (code == 100) {
        const fw::CRect r = m_listRefV1.GetRect(0);
        return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom
                   ? 1
                   : 0;
    }
    return 0;
}

// ---- Symbol and labels ----

fw::COLORREF CEleLVCB::GetFillColour(int32_t documentMode, bool printing, int32_t flag) const {
    // Printing overrides every other state, including the error mark.
    if (printing)
        return 0xFFFFFF;
    // In mode 4 and above at a calculation point, the cascade and discrimination results count
    // only while IsSelectionValid holds. Otherwise the fill follows the criterion and whether the
    // own type is among the candidates; kManual falls to the default.
    if (documentMode >= 4 && IsCalcPoint() == 1 && flag != 1) {
        // A pair result paints the breaker only where it holds.
        const uint32_t code = m_currentSelect.m_nSelectedBy;
        if (code == CCurrent::kCascade && IsSelectionValid())
            return 0x00FFFF;
        if (code >= CCurrent::kTable && code <= CCurrent::kInstLimiting && IsSelectionValid())
            return 0x00FF00;
        const bool candidate = m_listCandidate.DoFindFromCandidate(GetTypeID()) != nullptr;
        switch (m_nCriterion) {
        case kByIcs:
        case kAtSecondPoint:
            return candidate ? 0xFF0000 : 0xC0C0C0;
        case kByIcu:
            return candidate ? 0xFFFF00 : 0xC0C0C0;
        default:
            return 0xC0C0C0;
        }
    }
    // The error mark is not reached when the selection branch above applies.
    if (m_nErrorMark == 1 && flag != 1)
        return 0xFF00FF;
    if (IsCalcPoint() != 1)
        return m_nOff == 1 ? 0x408000 : 0xFFFFFF;
    return 0xC0C0C0;
}

void CEleLVCB::DoDrawSymbol(fw::CDC* pDC, int32_t mode, int32_t documentMode) {
    if (!pDC)
        return;
    // The fill is worked out again on every draw and kept in m_crFill.
    m_crFill = GetFillColour(documentMode, pDC->IsPrinting(), mode);
    pDC->FillSolidRect(m_rectSymbol, m_crFill);
    // The outline is drawn with the element's own pen, and the previous pen is selected back
    // afterwards.
    fw::CPen oldPen = pDC->SelectObject(
        fw::CPen(static_cast<int>(m_nPenStyle), static_cast<int>(m_nPenWidth), m_crPen));
    const fw::CRect& r = m_rectSymbol;
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    pDC->LineTo(r.left, r.top);
    pDC->SelectObject(oldPen);
    if (IsCalcPoint() == 1) {
        const int cx = (r.left + r.right) / 2;
        CCalcPoint::DoDrawArrow(pDC, cx, r.bottom - 5);
    }
}

std::string CEleLVCB::DoGetRatingsText(int32_t documentMode) const {
    std::string text;
    // Lines are joined by CRLF, with no separator before the first.
    auto line = [&text](const std::string& s) {
        if (!text.empty())
            text += "\r\n";
        text += s;
    };
    const std::string onOff = DoGetTextOnOff(0);
    if (!onOff.empty())
        line(onOff);
    const CObjAdjust* adjust = GetAdjust();
    if (adjust && adjust->m_infoBase.m_dRatedValue > 0.0)
        line(DoGetTextRatedCurrent(1));
    const std::string type = DoGetTextTypeName();
    // A type name that contains "Pole" already names its poles, so the poles are not added. An
    // empty type name shows the poles alone.
    if (type.empty())
        line(DoGetTextPoles(1));
    else if (type.find("Pole") != std::string::npos)
        line(type);
    else
        line(type + " " + DoGetTextPoles(1));
    // The short-circuit lines appear only in mode 3 and above, at a calculation point.
    if (IsCalcPoint() != 1 || documentMode < 3)
        return text;
    const std::string eq = "=";
    const std::string k3 = fw::LoadString(IDS_IK3);
    const std::string direct = fw::LoadString(IDS_DIRECT);
    if (m_nSinglePhase != 1) {
        std::string sc;
        auto scLine = [&sc](const std::string& s) {
            if (!sc.empty())
                sc += "\r\n";
            sc += s;
        };
        const std::string directText = DoGetTextDirectIk3Sym(1);
        // A negative value means no result, so its line is left out. Text that atof cannot read
        // counts as 0 and is still shown.
        if (std::atof(directText.c_str()) >= 0.0)
            scLine(k3 + direct + eq + directText);
        const std::string total = DoGetTextTotalIk3Sym(1);
        // The total is shown only when its text differs from the direct value.
        if (total != directText && std::atof(total.c_str()) >= 0.0)
            scLine(k3 + fw::LoadString(IDS_TOTAL) + eq + total);
        const std::string k1 = fw::LoadString(IDS_IK1);
        // Earthing 1 adds a PE line and earthing 3 a single Ik1 line. Earthing 4 shows Ik1 only
        // with wire system 2. Earthing 5 shows Ik2 with wire system 1 and Ik1 with wire system 2.
        // Any other code adds nothing.
        switch (m_nEarthing) {
        case 1:
            scLine(k1 + direct + eq + DoGetTextDirectIk1(1));
            scLine(k1 + direct + fw::LoadString(IDS_PE) + eq + DoGetTextDirectIk1PE(1));
            break;
        case 3:
            scLine(k1 + direct + eq + DoGetTextDirectIk1(1));
            break;
        case 4:
            if (m_nWireSystem == 2)
                scLine(k1 + direct + eq + DoGetTextDirectIk1(1));
            break;
        case 5:
            if (m_nWireSystem == 1)
                scLine(fw::LoadString(IDS_IK2) + direct + eq + DoGetTextDirectIk2(1));
            else if (m_nWireSystem == 2)
                scLine(k1 + direct + eq + DoGetTextDirectIk1(1));
            break;
        default:
            break;
        }
        text += "\r\n" + sc;
    } else {
        text += "\r\n" + fw::LoadString(IDS_IK2) + eq + DoGetTextIk1Sym(2, 1) + "\r\n" + eq +
                DoGetTextIk1Sym(1, 1);
    }
    return text;
}

fw::CRect CEleLVCB::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    // A turned breaker has its name above and its ratings below, as a
    // turned conductor: the name's placements are those above and left, the
    // ratings' those below and right.
    const bool horizontal = m_nRotation == 1 || m_nRotation == 2;
    return m_listRefV1.DoCalcLabelRect(pDC, m_rectSymbol, m_strName, horizontal ? kAbove : kLeft,
                                       DoGetRatingsText(settings.nMode),
                                       horizontal ? kBelow : kRight);
}

fw::CRect CEleLVCB::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    // The V4 list shows only the on/off text, placed left and right whatever the rotation.
    return m_listRefV4.DoCalcLabelRect(pDC, m_rectSymbol, m_strName, kLeft, DoGetTextOnOff(0),
                                       kRight);
}

void CEleLVCB::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    // The text is built again with the same mode that DoLayoutRefV1List used, so the drawing
    // matches the layout.
    DoDrawLabelsV1(pDC, DoGetRatingsText(settings.nMode));
}

void CEleLVCB::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    DoDrawLabelsV4(pDC, DoGetTextOnOff(0));
}

int32_t CEleLVCB::DoEditElement(const CEleEditContext& ctx) {
    // Without a characteristic the edit is cancelled before any dialog.
    if (!GetAdjust())
        return kEditCancelled;
    // These snapshots taken before the edit are what the later decisions compare against.
    const int32_t oldType = GetTypeID();
    const double oldRated = GetAdjust()->m_infoBase.m_dRatedValue;
    const uint32_t oldOff = m_nOff;
    const uint32_t oldCalc = m_nCalcPoint;
    const int32_t result = DoEditWithSeam(*this, ctx);
    // Any result other than 1 is returned as is, with none of the follow-up work below.
    if (result != 1)
        return result;
    CObjAdjust* adjust = GetAdjust();
    if (adjust) {
        // The read parts are always dropped. Curves are rebuilt only when the curve information is
        // complete; otherwise the criterion falls back to manual.
        adjust->m_listReadPart.DoDeleteAllReadParts();
        if (adjust->m_infoBase.IsOkSetCurveInfo() == 1) {
            DoCalcCurve(0);
            DoReadLimitCurve();
            DoReadI2tCurve();
        } else {
            m_nCriterion = kManual;
        }
    }
    // A result worked out against this breaker as upstream was for its old
    // type.
    if (oldType != GetTypeID() && ctx.clearUpstreamMarkers)
        ctx.clearUpstreamMarkers(static_cast<uint32_t>(kKindLVCB), m_nNumber);
    int32_t mode = ctx.settings.nMode;
    // In mode 3 and above, switching on or off, or becoming a calculation point, changes the
    // topology.
    const bool topology =
        (mode >= 3 && oldOff != m_nOff) || (mode >= 3 && oldCalc != 1 && m_nCalcPoint == 1);
    if (topology && ctx.returnToCheckMode) {
        ctx.returnToCheckMode();
        // The local mode drops to 2 so that the rated-current test below still applies after the
        // return to check mode.
        mode = 2;
    }
    // Another rated current: the check of the conductors' capacity against
    // it and everything after the check are stale.
    const CObjAdjust* now = GetAdjust();
    // This is an exact comparison, so any change in the rated value counts.
    if (mode >= 2 && now && now->m_infoBase.m_dRatedValue != oldRated && ctx.returnToDrawingMode)
        ctx.returnToDrawingMode();
    // An enabled shock check finds its trip current again for the possibly new characteristic.
    if (GetShockCheckFlag() == 1)
        DoCalcShockTripCurrent();
    return 1;
}

// ---- Shock check values ----

double CEleLVCB::GetDisconnectTime() const {
    if (!GetAdjust())
        return 0.4;
    const int32_t v = GetVoltage();
    // The bands include their upper edges: 230 V uses a, 400 V uses b, 690 V uses c, and anything
    // above uses d. For example, 400 V with earthing 1 gives 0.4 s.
    auto byVoltage = [v](double a, double b, double c, double d) {
        if (v <= 240)
            return a;
        if (v <= 480)
            return b;
        if (v <= 690)
            return c;
        return d;
    };
    if (m_nEarthing == 1 || m_nEarthing == 3)
        return byVoltage(0.8, 0.4, 0.2, 0.1);
    // Earthing 5 with a wire system other than 1 or 2 falls through to 0.4.
    if (m_nEarthing == 5) {
        if (m_nWireSystem == 1)
            return byVoltage(0.8, 0.4, 0.2, 0.1);
        if (m_nWireSystem == 2)
            return byVoltage(5.0, 0.8, 0.4, 0.2);
    }
    return 0.4;
}

double CEleLVCB::GetLoopImpedanceZs(uint32_t earthing) const {
    // An Ia that is not above 0 returns 0, which also avoids dividing by zero.
    if (!GetAdjust() || !(m_dIa > 0.0))
        return 0.0;
    const double v = GetVoltage();
    // For example, 400 V with Ia 100 A gives 400/1.732/100, about 2.31 ohm. With earthing 5 and
    // wire system 1 it gives 400/200 = 2 ohm, and with wire system 2 or 3 about 1.15 ohm. The wire
    // system is the member, not a parameter.
    if (earthing == 1 || earthing == 3)
        return v / std::sqrt(3.0) / m_dIa;
    if (earthing == 5 && m_nWireSystem == 1)
        return v / (2.0 * m_dIa);
    if (earthing == 5 && (m_nWireSystem == 2 || m_nWireSystem == 3))
        return v / std::sqrt(3.0) / (2.0 * m_dIa);
    return 0.0;
}

int32_t CEleLVCB::DoReadCapacity(const CObjAdjust& adjust, double* ics, double* icu, double* iq) {
    *ics = *icu = *iq = 0.0;
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    if (!db)
        return 0;
    double lockIcs = 0.0, lockIcu = 0.0, lockIq = 0.0;
    CRSBreak_Capacity capacity(db);
    const int32_t volts =
        capacity.DoReadByTypeVolt(adjust.m_infoBase.m_lTypeID, adjust.m_infoBase.m_nVoltage, ics,
                                  icu, iq, &lockIcs, &lockIcu, &lockIq);
    // A returned voltage of 0 means no capacity row applied.
    if (volts == 0)
        return 0;
    int32_t lastFlag = 0, lockFlag = 0;
    adjust.GetLastPartFlags(&lastFlag, &lockFlag);
    // Lock values replace the row's values only when both flags are 1, and each one only when it
    // is not zero.
    if (lastFlag == 1 && lockFlag == 1) {
        if (lockIcs != 0.0)
            *ics = lockIcs;
        if (lockIcu != 0.0)
            *icu = lockIcu;
        if (lockIq != 0.0)
            *iq = lockIq;
    }
    return volts;
}

void CEleLVCB::DoReadOwnCapacity() {
    const CObjAdjust* adjust = GetAdjust();
    if (!adjust)
        return;
    double ics = 0.0, icu = 0.0, iq = 0.0;
    if (DoReadCapacity(*adjust, &ics, &icu, &iq) == 0) {
        // No row: the number-to-text form of "no data".
        ics = icu = -1.0;
    }
    // Iq is read but not kept on the marker.
    m_currentOwn.m_dIcs = ics;
    m_currentOwn.m_dIcu = icu;
}

int32_t CEleLVCB::DoReadLimitCurve() {
    // The old points are cleared first, so a failed read leaves an empty list and a voltage of 0.
    m_listLimitPoints.DoDeleteAllPoints();
    const CObjAdjust* adjust = GetAdjust();
    const CModelDatabases& dbs = GetModelDatabases();
    if (!adjust || !dbs.pBreaker || !dbs.pCurve)
        return 0;
    CRSBreak_MPLTC curves(dbs.pBreaker);
    int32_t volts = 0;
    const int n = curves.DoReadByRatedValue(
        dbs.pCurve, adjust->m_infoBase.m_lTypeID, adjust->m_infoBase.m_nVoltage,
        adjust->m_infoBase.m_dRatedValue, &m_listLimitPoints, &volts);
    // The curve's voltage is kept only when points were found.
    m_nLimitVoltage = n > 0 ? static_cast<uint32_t>(volts) : 0;
    return n;
}

int32_t CEleLVCB::DoReadI2tCurve() {
    // This follows DoReadLimitCurve step for step, with the I2t table and list.
    m_listI2tPoints.DoDeleteAllPoints();
    const CObjAdjust* adjust = GetAdjust();
    const CModelDatabases& dbs = GetModelDatabases();
    if (!adjust || !dbs.pBreaker || !dbs.pCurve)
        return 0;
    CRSBreak_MPEI2t curves(dbs.pBreaker);
    int32_t volts = 0;
    const int n = curves.DoReadByRatedValue(
        dbs.pCurve, adjust->m_infoBase.m_lTypeID, adjust->m_infoBase.m_nVoltage,
        adjust->m_infoBase.m_dRatedValue, &m_listI2tPoints, &volts);
    m_nI2tVoltage = n > 0 ? static_cast<uint32_t>(volts) : 0;
    return n;
}

// ---- Record ----

void CEleLVCB::Serialize(fw::CArchive& ar) {
    SerializeHead(ar);
    // Storing always writes the newest layout. Loading must mirror each field's order and type
    // exactly.
    if (ar.IsStoring()) {
        ar << m_nRotation << m_nPoles;
        ar << m_nCalcPoint << m_nUseCode;
        ar << m_nOff;
        ar << m_nCriterion << m_nErrorMark;
    } else {
        ar >> m_nRotation >> m_nPoles;
        ar >> m_nCalcPoint >> m_nUseCode;
        ar >> m_nOff;
        ar >> m_nCriterion >> m_nErrorMark;
    }
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    m_listAdjust.Serialize(ar);
    m_listCandidate.Serialize(ar);
    m_currentOwn.Serialize(ar, CCurrent::kCapacityMark);
    m_currentSelect.Serialize(ar, CCurrent::kSelectivityMark);

    // Storing always takes this branch. Loading takes it only for file version 1.1 and later.
    if (ar.IsStoring() || GetFileVersionNumber(ar) >= 1.1) {
        if (ar.IsStoring()) {
            ar << m_nEarthing << m_nWireSystem << m_strSecondPoint;
        } else {
            ar >> m_nEarthing >> m_nWireSystem >> m_strSecondPoint;
        }
        {
            fw::NamedPart part(ar, "second point");
            m_calcPoint2.Serialize(ar);
        }
        if (ar.IsStoring())
            ar << m_nShockCheck << m_dDisconnectTime << m_dIa << m_strShockPoint;
        else
            ar >> m_nShockCheck >>
                fw::Named(m_dDisconnectTime, "Disconnecting time against electric shock(s)") >>
                fw::Named(m_dIa, "Disconnecting current Ia(A)") >> m_strShockPoint;
        {
            fw::NamedPart part(ar, "shock check's point");
            m_calcPointShock.Serialize(ar);
        }
        m_listGraphNoLimit.Serialize(ar);
        m_listGraphNoI2t.Serialize(ar);
        if (ar.IsStoring())
            ar << m_nLimitVoltage << m_nI2tVoltage << m_nSecondAdjust;
        else
            ar >> m_nLimitVoltage >> m_nI2tVoltage >> m_nSecondAdjust;
    } else {
        // Records older than 1.1 get fixed settings. The disconnection time comes last because it
        // depends on the earthing and wire system set here.
        m_nEarthing = 4;
        m_nWireSystem = 1;
        m_strSecondPoint.clear();
        m_calcPoint2 = CCalcPoint();
        m_nShockCheck = 0;
        m_dIa = 0.0;
        m_strShockPoint.clear();
        m_calcPointShock = CCalcPoint();
        m_listGraphNoLimit.DoDeleteGraphNo(0);
        m_listGraphNoI2t.DoDeleteGraphNo(0);
        m_nLimitVoltage = 0;
        m_nI2tVoltage = 0;
        m_nSecondAdjust = 0;
        m_dDisconnectTime = GetDisconnectTime();
    }
    SerializeFrom<uint32_t>(ar, 1.2, m_nSinglePhase, 0);
    // After loading, m_nVoltage is rebuilt from the characteristic that was just read.
    if (!ar.IsStoring())
        m_nVoltage = GetVoltage();
}
