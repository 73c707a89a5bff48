/*
 * Serializes a point: X then Y, read back under the names current and time.
 */
#include "breakerdata/model/CdPoint.h"

FW_IMPLEMENT_SERIAL(CdPoint, 0)

void CdPoint::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dX << m_dY;
    else
        ar >> fw::Named(m_dX, "current") >> fw::Named(m_dY, "time");
}
