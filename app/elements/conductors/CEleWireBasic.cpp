/*
 * Writes and reads the wire's basic settings as one record: six codes, then ambient temperature,
 * load current and length, in the same order both ways. On reading, each of the three doubles
 * carries its label and unit.
 */
#include "CEleWireBasic.h"

FW_IMPLEMENT_SERIAL(CEleWireBasic, 0)

void CEleWireBasic::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nWireSystem << m_nMaterial << m_nInsulation << m_nCoreKind << m_nMethod
           << m_nCircuits << m_dAmbientTemp << m_dLoadCurrent << m_dLength;
    } else {
        ar >> m_nWireSystem >> m_nMaterial >> m_nInsulation >> m_nCoreKind >> m_nMethod >>
            m_nCircuits >> fw::Named(m_dAmbientTemp, "Ambient temperature(degrees centigrade)") >>
            fw::Named(m_dLoadCurrent, "Load current for design IB(A)") >>
            fw::Named(m_dLength, "Length(m)");
    }
}
