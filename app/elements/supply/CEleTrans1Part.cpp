/*
 * Holds one winding's impedance and rush-current settings and turns them into text, rush-curve
 * points and archive records. The own %R comes from %Z and X/R, and %X is X/R times that %R. When
 * loading, the four doubles are tagged with names the caller chooses, so the half-voltage winding
 * reads under the kHalfVoltage labels.
 */
#include "CEleTrans1Part.h"

#include "app/elements/supply/RushCurve.h"
#include "app/elements/supply/SupplyTexts.h"

FW_IMPLEMENT_SERIAL(CEleTrans1Part, 0)

CEleTrans1Part::CEleTrans1Part() = default;

// The curve base is default-built and then filled by operator=, so copying and assignment share
// one path.
CEleTrans1Part::CEleTrans1Part(const CEleTrans1Part& other) : fw::CObject(other), CEleCurve() {
    *this = other;
}

CEleTrans1Part& CEleTrans1Part::operator=(const CEleTrans1Part& other) {
    if (this == &other)
        return *this;
    m_dPercentZ = other.m_dPercentZ;
    m_dXR = other.m_dXR;
    m_dRushPeak = other.m_dRushPeak;
    m_dDampingTime = other.m_dDampingTime;
    m_nCalcPoint = other.m_nCalcPoint;
    m_calcPoint = other.m_calcPoint;
    m_listGraphNo.DoCopyAllGraphNo(other.m_listGraphNo);
    m_infoLine = other.m_infoLine;
    m_nCurveSelected = other.m_nCurveSelected;
    return *this;
}

CEleTrans1Part::~CEleTrans1Part() = default;

double CEleTrans1Part::GetOwnPercentR() const {
    return transformer::OwnPercentR(m_dPercentZ, m_dXR);
}

double CEleTrans1Part::GetOwnPercentX() const {
    return m_dXR * GetOwnPercentR();
}

int CEleTrans1Part::DoCalcRushCurve(double current) {
    // Fills the inherited point list from the given current, the rush peak multiple and the
    // damping time in ms.
    DoCalcRushCurvePoints(m_listPoints, current, m_dRushPeak, m_dDampingTime);
    return 1;
}

std::string CEleTrans1Part::DoGetTextRushPeakTimes(int unit) const {
    return supplytexts::Beams(m_dRushPeak, unit, supplytexts::IDS_UNIT_TIMES);
}

std::string CEleTrans1Part::DoGetTextDampingTime(int unit) const {
    return supplytexts::Beams(m_dDampingTime, unit, supplytexts::IDS_UNIT_MS);
}

const CEleTrans1Part::FieldNames CEleTrans1Part::kFullVoltage = {
    "%-impedance(%)", "X/R", "Peak value of rush current(x It)", "Damping time constant(msec)"};
const CEleTrans1Part::FieldNames CEleTrans1Part::kHalfVoltage = {
    "%-impedance of the half-voltage winding(%)", "X/R of the half-voltage winding",
    "Peak value of rush current of the half-voltage winding(x It)",
    "Damping time constant of the half-voltage winding(msec)"};

void CEleTrans1Part::Serialize(fw::CArchive& ar) {
    // The one-argument override always uses the full-voltage names.
    Serialize(ar, kFullVoltage);
}

void CEleTrans1Part::Serialize(fw::CArchive& ar, const FieldNames& names) {
    // Both branches must keep the same field order, since loading reads back exactly what storing
    // wrote; the names matter only when loading.
    if (ar.IsStoring()) {
        ar << m_dPercentZ << m_dXR << m_dRushPeak << m_dDampingTime << m_nCalcPoint;
        m_calcPoint.Serialize(ar);
        m_listGraphNo.Serialize(ar);
        m_infoLine.Serialize(ar);
        ar << m_nCurveSelected;
    } else {
        ar >> fw::Named(m_dPercentZ, names.percentZ) >> fw::Named(m_dXR, names.xr) >>
            fw::Named(m_dRushPeak, names.rushPeak) >>
            fw::Named(m_dDampingTime, names.dampingTime) >> m_nCalcPoint;
        m_calcPoint.Serialize(ar);
        m_listGraphNo.Serialize(ar);
        m_infoLine.Serialize(ar);
        ar >> m_nCurveSelected;
    }
}
