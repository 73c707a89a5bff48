/*
 * Holds the archiving, completeness checks and text formatting of a protective-device selection,
 * plus a thin owned list of selections. IsOkSetCurveInfo decides whether a curve can be computed.
 * IsCompleteButItsRating reuses that check on a copy whose rating is set to 1.0, so both apply the
 * same rules.
 */
#include "breakerdata/model/CInfoBase.h"

#include "tools/Filvaron.h"

#include "framework/StringTable.h"

namespace {
constexpr unsigned IDS_UNIT_VOLT = 26372;
constexpr unsigned IDS_UNIT_AMPERE = 26373;

// The rating as its element names it: a relay's (of a high-voltage breaker)
// and a thermal relay's are their relay's, beside the breaker's own rated
// current.
const char* RatingName(int32_t kindFlag) {
    // Kinds 1 and 3 get the relay label; every other kind, including 0, gets the plain label. The
    // label only names the value as it is loaded.
    return kindFlag == 1 || kindFlag == 3 ? "Rated current of the relay(A)" : "Rated current(A)";
}
} // namespace

FW_IMPLEMENT_SERIAL(CInfoBase, 0)

void CInfoBase::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        // The storing and loading branches must list the same fields in the same order. Each spare
        // array goes element by element, followed by its double.
        ar << m_lManufactureID << m_strManufactureName << m_lGroupID << m_strGroupName
           << m_nKindFlag << m_nLVCBCode << m_lTypeID << m_strTypeName << m_lOpeKindID
           << m_strOpeKindName << m_lBreakRatedID << m_strRatedName << m_dRatedValue
           << m_dMagniValue << m_nVoltage << m_bUseCT << m_nCT1Current << m_nCT2Current
           << m_bUseDivisor << m_nDivisor;
        for (int32_t v : m_nExtraA)
            ar << v;
        ar << m_dExtraA;
        for (int32_t v : m_nExtraB)
            ar << v;
        ar << m_dExtraB;
    } else {
        ar >> m_lManufactureID >> m_strManufactureName >> m_lGroupID >> m_strGroupName >>
            m_nKindFlag >> m_nLVCBCode >> m_lTypeID >> m_strTypeName >> m_lOpeKindID >>
            m_strOpeKindName >> m_lBreakRatedID >> m_strRatedName;
        // The kind, read above, names the rating.
        ar >> fw::Named(m_dRatedValue, RatingName(m_nKindFlag)) >>
            fw::Named(m_dMagniValue, "rating multiplier") >> m_nVoltage >> m_bUseCT >>
            m_nCT1Current >> m_nCT2Current >> m_bUseDivisor >> m_nDivisor;
        for (int32_t& v : m_nExtraA)
            ar >> v;
        ar >> fw::Named(m_dExtraA, "first spare value");
        for (int32_t& v : m_nExtraB)
            ar >> v;
        ar >> fw::Named(m_dExtraB, "second spare value");
    }
}

// Checks run in order: voltage, maker, group and kind; then kind 2 must have an LVCB code; then
// type, CT ratio, operating kind and rating. With a CT, 100/5 passes, but 5/100 returns 0.
int CInfoBase::IsOkSetCurveInfo() const {
    if (m_nVoltage <= 0 || m_lManufactureID <= 0 || m_lGroupID <= 0 || m_nKindFlag == 0)
        return 0;
    if (m_nKindFlag == 2 && m_nLVCBCode == 0)
        return 0;
    if (m_lTypeID <= 0)
        return 0;
    // The transformer's ratio is taken in whole numbers: a primary below the
    // secondary gives 0, and every current of the curve would be 0.
    if (m_bUseCT == 1 && m_nCT1Current > 0 && m_nCT2Current > m_nCT1Current)
        return 0;
    // A contactor has neither operating kind nor rating.
    if (m_nKindFlag == 4)
        return 1;
    return m_lOpeKindID > 0 && m_lBreakRatedID > 0 && m_dRatedValue > 0 ? 1 : 0;
}

bool CInfoBase::IsCompleteButItsRating() const {
    if (m_dRatedValue > 0)
        return false;
    // Only the rating differs on the copy, so every other check runs unchanged. A complete relay
    // rated 0 or below gives true. A complete contactor also gives true, because kind 4 returns
    // before the rating is checked.
    CInfoBase rated = *this;
    rated.m_dRatedValue = 1.0;
    return rated.IsOkSetCurveInfo() == 1;
}

bool CInfoBase::NamesType() const {
    return m_lTypeID > 0 || !m_strTypeName.empty();
}

std::string CInfoBase::DoGetTextRated(int unitFlag) const {
    std::string text = DLLGetTextByBeams(m_dRatedValue, 0);
    // Unlike the candidate currents, the unit is added even when the value is 0.
    if (unitFlag == 1)
        text += fw::LoadString(IDS_UNIT_AMPERE);
    return text;
}

std::string CInfoBase::DoGetTextVoltage(int unitFlag) const {
    std::string text = DLLGetTextByBeams(m_nVoltage, 0);
    if (unitFlag == 1)
        text += fw::LoadString(IDS_UNIT_VOLT);
    return text;
}

std::string CInfoBase::DoGetTextCT1Current() const {
    return DLLGetTextByBeams(m_nCT1Current, 0);
}

CInfoBase* CInfoBaseList::DoAddNewInfoBase() {
    return AddNew();
}

void CInfoBaseList::DoCopyAllInfoBases(const CInfoBaseList& other) {
    CopyFrom(other);
}

void CInfoBaseList::DoDeleteAllInfoBases() {
    DeleteAll();
}
