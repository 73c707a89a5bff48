#include "CObjRefV2.h"

#include "app/records/FileVersion.h"
#include "app/records/GeometryRecords.h"

#include <cmath>

FW_IMPLEMENT_SERIAL(CObjRefV2, 0)

void CObjRefV2::DoOffset(int32_t dx, int32_t dy) {
    m_ptOffset.x += dx;
    m_ptOffset.y += dy;
}

fw::CRect CObjRefV2::GetRect() const {
    fw::CRect rect = m_rect;
    rect.NormalizeRect();
    return rect;
}

namespace {

// One co-ordinate of a label's point as the file holds it.
double ReadPointNumber(fw::CArchive& ar) {
    double value = 0.0;
    // Taken as it is, so that the infinity of an earlier save is no damage.
    ar.ReadRealAsIs(value);
    if (std::isinf(value) && value > 0.0)
        return CObjRefV2::kFarOut;
    if (!std::isfinite(value)) {
        // Counted, so that the element whose label it is names it; a label
        // read alone (one dragged in) is refused all the same.
        ar.NoteNonFinite("label's place on a graph");
        throw fw::CArchiveException(
            fw::CArchiveException::generic,
            "The file is damaged: a label's place on a graph holds a number that is not finite.");
    }
    return value;
}

void ReadPoint(fw::CArchive& ar, CdPoint& point) {
    point.m_dX = ReadPointNumber(ar);
    point.m_dY = ReadPointNumber(ar);
}

} // namespace

void CObjRefV2::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nSelected << m_crColour << m_crBack << m_nSpare;
        DoSerializeRect(ar, m_rect);
        DoSerializePoint(ar, m_ptOffset);
        DoSerializeRect(ar, m_rectTracker);
        ar << m_nTrackerStyle;
        DoSerializePoint(ar, m_ptAnchorOffset);
        m_ptAnchor.Serialize(ar);
        m_ptValue.Serialize(ar);
        return;
    }
    ar >> m_nSelected >> m_crColour >> m_crBack >> m_nSpare;
    DoSerializeRect(ar, m_rect);
    DoSerializePoint(ar, m_ptOffset);
    DoSerializeRect(ar, m_rectTracker);
    ar >> m_nTrackerStyle;
    DoSerializePoint(ar, m_ptAnchorOffset);
    if (GetFileVersionNumber(ar) >= 1.1) {
        ReadPoint(ar, m_ptAnchor);
        ReadPoint(ar, m_ptValue);
    } else {
        // The document's loader places the label again from its rectangle.
        m_ptAnchor = CdPoint();
        m_ptValue = CdPoint();
    }
}
