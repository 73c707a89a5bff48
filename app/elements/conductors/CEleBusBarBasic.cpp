/*
 * Writes and reads the settings a bus-bar's groups share in one fixed order, which both branches
 * must keep in step; loading tags the four measured values with their dialog names.
 */
#include "CEleBusBarBasic.h"

FW_IMPLEMENT_SERIAL(CEleBusBarBasic, 0)

void CEleBusBarBasic::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nWireSystem << m_nMaterial << m_nSurface << m_nInstallation << m_dMaxTemp
           << m_dAmbientTemp << m_dLoadCurrent << m_dLength;
    } else {
        ar >> m_nWireSystem >> m_nMaterial >> m_nSurface >> m_nInstallation >>
            fw::Named(m_dMaxTemp, "Maximum temperature of bus-bar(degrees centigrade)") >>
            fw::Named(m_dAmbientTemp, "Ambient temperature(degrees centigrade)") >>
            fw::Named(m_dLoadCurrent, "Load current for design IB(A)") >>
            fw::Named(m_dLength, "Length(m)");
    }
}
