/*
 * Implements the contactor element: its set-up from the breaker model database, its voltage, the
 * texts shown in its labels, its symbol drawing and its file format. Only the type, operating kind
 * and rated rows of the database are used, and each read works on a copy so that a failed read
 * leaves the stored selection unchanged. The short-circuit texts all come from the element's
 * calculation point and its voltage. Serialize fixes the order of the stored fields, and
 * m_nVoltage is derived again from the selection's voltage after loading.
 */
#include "CEleContactor.h"

#include "app/records/ModelDatabases.h"
#include "breakerdata/recordsets/CRSBreak_OpeKind.h"
#include "breakerdata/recordsets/CRSBreak_Rated.h"
#include "breakerdata/recordsets/CRSBreak_Type.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"

using namespace protecttexts;

namespace {

constexpr unsigned IDS_PREFIX_MC = 25088;
constexpr int32_t kClassContactor = 4;

// Placement codes of the name and the label beside the symbol.
constexpr uint32_t kLeft = 128;
constexpr uint32_t kRight = 32;

} // namespace

// The constructor passes the symbol's bounding rectangle to CEleFrame and starts the element with
// earthing code 4 and wire system 1.
CEleContactor::CEleContactor() : CEleFrame(fw::CRect(0, 0, 39, 79)) {
    m_nEarthing = 4;
    m_nWireSystem = 1;
}

// Both bases are copied together with the pole count and the selection, so a copy keeps its
// calculation-point data and its database selection.
CEleContactor::CEleContactor(const CEleContactor& other)
    : CEleFrame(other), CProtectPoint(other), m_nPoles(other.m_nPoles),
      m_infoBase(other.m_infoBase) {}

CEleContactor& CEleContactor::operator=(const CEleContactor& other) {
    if (&other == this)
        return *this;
    CEleFrame::operator=(other);
    CProtectPoint::operator=(other);
    m_nPoles = other.m_nPoles;
    m_infoBase = other.m_infoBase;
    return *this;
}

CEleContactor::~CEleContactor() = default;

void CEleContactor::DoInitNewElement(const CEleInitArgs& args) {
    // When DoInitCircuit returns false, the selection and pole count are left untouched.
    if (!DoInitCircuit(fw::LoadString(IDS_PREFIX_MC), args))
        return;
    m_infoBase.m_nVoltage = args.nVoltage;
    m_infoBase.m_lManufactureID = 0;
    m_infoBase.m_lGroupID = 0;
    m_infoBase.m_lTypeID = 0;
    m_infoBase.m_nKindFlag = kClassContactor;
    m_nPoles = 3;
    if (fw::CDatabase* db = GetModelDatabases().pBreaker) {
        m_infoBase.DoReadDefaultInfoBase(db, &m_readBase, 0);
        // Once the database supplies a default type, m_nCalcPoint is reset to 0.
        if (m_infoBase.m_lTypeID > 0)
            m_nCalcPoint = 0;
    }
}

void CEleContactor::DoReadSelectionFromDatabase() {
    fw::CDatabase* db = GetModelDatabases().pBreaker;
    // A type named is enough: its row gives the maker and the series (a
    // selection with nothing chosen stays as it is).
    if (!db || !m_infoBase.NamesType())
        return;
    // Incomplete, only a type the database holds is read from (no default
    // type stands in for one it lacks).
    if (m_infoBase.IsOkSetCurveInfo() != 1 && !CReadBase::HoldsNamedType(db, m_infoBase))
        return;
    // Read on a copy: a type not found at all comes back with its id
    // cleared, and the project keeps the one it holds instead.
    CInfoBase work = m_infoBase;
    CReadBase reference;
    reference.DoReadReadBase(db, &work);
    if (work.m_lTypeID < 1)
        return;
    m_infoBase = work;
    m_readBase = reference;
}

// The phase argument is ignored, because the contactor has a single voltage, held in its
// selection.
int32_t CEleContactor::GetVoltage(int32_t) const {
    return m_infoBase.m_nVoltage;
}

// This matches oneadjust::SetVoltage: a voltage below 1 comes back unchanged, and otherwise the
// selection and the element both take it and the old voltage is returned.
int32_t CEleContactor::SetVoltage(int32_t volts, int32_t) {
    if (volts < 1)
        return volts;
    const int32_t old = m_infoBase.m_nVoltage;
    m_infoBase.m_nVoltage = volts;
    m_nVoltage = volts;
    return old;
}

std::string CEleContactor::DoGetTextIth(int unit) const {
    // The breaker library reads no rating for a contactor's selection, so
    // the type's operating kind and its default rated row (Ith) are read
    // here into a scratch reference, on a copy of the selection.
    CReadBase reference;
    if (fw::CDatabase* db = GetModelDatabases().pBreaker) {
        CInfoBase selection = m_infoBase;
        // Each read runs only when the one before it returned nonzero. Without a database or a
        // type, the text comes from the rated value of a default-constructed reference.
        if (selection.m_lTypeID > 0 &&
            CRSBreak_Type(db).DoReadByTypeID(selection.m_lTypeID, &selection, &reference, 0) != 0 &&
            CRSBreak_OpeKind(db).DoReadSetByIndex(nullptr, selection.m_lTypeID, 0, &selection,
                                                  &reference, 1) != 0)
            CRSBreak_Rated(db).DoReadSetDefaultFixed(nullptr, selection.m_lOpeKindID, &selection,
                                                     &reference, &reference.m_dialRated, 1);
    }
    return Beams(reference.m_dRatedValue, unit, IDS_UNIT_AMPERE);
}

std::string CEleContactor::DoGetTextPoles(int unit) const {
    return Beams(m_nPoles, unit, IDS_UNIT_POLES);
}

std::string CEleContactor::DoGetTextVoltage(int unit) const {
    return Voltage(GetVoltage(), IsSinglePhase() == 1, unit);
}

std::string CEleContactor::DoGetTextIk1Sym(int mode, int unit) const {
    return Ik1Sym(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleContactor::DoGetTextIk1Asym(int mode, int unit) const {
    return Ik1Asym(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleContactor::DoGetTextIk1Peak(int mode, int unit) const {
    return Ik1Peak(m_calcPoint, mode, GetVoltage(), unit);
}

std::string CEleContactor::DoGetTextTotalPercentX(int mode, int unit) const {
    return TotalPercentX(m_calcPoint, mode, unit);
}

std::string CEleContactor::DoGetTextTotalResistance(int mode, double baseCapacity, int unit) const {
    return TotalResistance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleContactor::DoGetTextTotalReactance(int mode, double baseCapacity, int unit) const {
    return TotalReactance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleContactor::DoGetTextTotalImpedance(int mode, double baseCapacity, int unit) const {
    return TotalImpedance(m_calcPoint, mode, GetVoltage(), baseCapacity, unit);
}

std::string CEleContactor::DoGetTextTotalIk3Sym(int unit) const {
    return TotalIk3Sym(m_calcPoint, GetVoltage(), unit);
}

std::string CEleContactor::DoGetTextTotalIk3Asym(int unit) const {
    return TotalIk3Asym(m_calcPoint, GetVoltage(), unit);
}

std::string CEleContactor::DoGetTextTotalIk3Peak(int unit) const {
    return TotalIk3Peak(m_calcPoint, GetVoltage(), unit);
}

std::string CEleContactor::DoGetLabelText(int32_t documentMode) const {
    // Lines are separated by "\r\n". The short-circuit lines are added only at a calculation point
    // and in document mode 3 or higher, the same threshold DoEditElement uses.
    std::string text = DoGetTextTypeName() + "\r\n" + DoGetTextIth(1);
    if (IsCalcPoint() == 1 && documentMode >= 3)
        text += "\r\n" + ShortCircuitLines(m_calcPoint, IsSinglePhase() == 1, GetVoltage());
    return text;
}

void CEleContactor::DoDrawSymbol(fw::CDC* pDC, int32_t mode) {
    // The coordinates are offsets from the symbol's centre c. The upper lead runs from 40 above
    // the centre down to 19 above it, a small arc closes it, the slanted contact goes from the
    // upper left to 12 below the centre, and the lower lead rises from 40 below the centre to 11
    // below it.
    DoDrawSymbolFrame(pDC, mode, [&](fw::CDC* dc, fw::CPoint c) {
        dc->MoveTo(c.x, c.y - 40);
        dc->LineTo(c.x, c.y - 19);
        dc->Arc(fw::CRect(c.x - 3, c.y - 19, c.x + 3, c.y - 26), fw::CPoint(c.x, c.y - 39),
                fw::CPoint(c.x, c.y));
        dc->MoveTo(c.x - 13, c.y - 26);
        dc->LineTo(c.x, c.y + 12);
        dc->MoveTo(c.x, c.y + 40);
        dc->LineTo(c.x, c.y + 11);
        if (IsCalcPoint() == 1)
            CCalcPoint::DoDrawArrow(dc, c.x, c.y + 34);
    });
}

fw::CRect CEleContactor::DoLayoutRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    // The name goes on the left and the label text on the right. The layout uses the same
    // DoGetLabelText that DoDrawRefV1List draws, so the rectangle matches what is drawn.
    return m_listRefV1.DoCalcLabelRect(pDC, m_rectSymbol, m_strName, kLeft,
                                       DoGetLabelText(settings.nMode), kRight);
}

fw::CRect CEleContactor::DoLayoutRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    // The V4 labels show only the name, so both layout and drawing pass an empty label.
    return m_listRefV4.DoCalcLabelRect(pDC, m_rectSymbol, m_strName, kLeft, std::string(), kRight);
}

void CEleContactor::DoDrawRefV1List(fw::CDC* pDC, const CEleDocSettings& settings) {
    DoDrawLabelsV1(pDC, DoGetLabelText(settings.nMode));
}

void CEleContactor::DoDrawRefV4List(fw::CDC* pDC, const CEleDocSettings&) {
    DoDrawLabelsV4(pDC, std::string());
}

int32_t CEleContactor::DoEditElement(const CEleEditContext& ctx) {
    // The flag is saved before editing so that a calculation point switched on by the edit can be
    // detected afterwards.
    const uint32_t wasCalcPoint = m_nCalcPoint;
    const int32_t result = DoEditWithSeam(*this, ctx);
    if (result != 1)
        return result;
    // The callback runs only in mode 3 or higher, only when the edit turned the calculation point
    // on, and only when the caller supplied one.
    if (ctx.settings.nMode >= 3 && wasCalcPoint != 1 && m_nCalcPoint == 1 && ctx.returnToCheckMode)
        ctx.returnToCheckMode();
    return 1;
}

void CEleContactor::Serialize(fw::CArchive& ar) {
    // Storing and loading must follow the same order: head, pole count, calculation-point flag,
    // calculation point, reference lists, selection, then the tail with the listed parts.
    SerializeHead(ar);
    if (ar.IsStoring())
        ar << m_nPoles << m_nCalcPoint;
    else
        ar >> m_nPoles >> m_nCalcPoint;
    m_calcPoint.Serialize(ar);
    SerializeRefLists(ar);
    m_infoBase.Serialize(ar);
    SerializeTail(ar, kTailEarthing | kTailWireSystem | kTailErrorMark | kTailSinglePhase);
    // After loading, the element voltage is derived from the selection rather than read from the
    // file.
    if (!ar.IsStoring())
        m_nVoltage = m_infoBase.m_nVoltage;
}
