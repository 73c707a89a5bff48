/*
 * Reads and writes the project's settings records; storing and loading each walk the same fields
 * in the same order, and loaded values are kept inside settings_limits. When the skeleton is
 * loaded, a frequency or reference capacity that no dialog offers is reported through ar.Fail.
 * Zoom, frame counts, margins, report kind and insertion points are clamped quietly instead, by
 * the DoBound methods and the clamps after them. Each DoBound returns whether anything had to
 * change.
 */
#include "DocSettings.h"

#include "app/records/GeometryRecords.h"
#include "framework/StringTable.h"
#include "tools/Filvaron.h"
#include "tools/FixedText.h"

#include <algorithm>
#include <cmath>

FW_IMPLEMENT_SERIAL(CInfoProject, 0)
FW_IMPLEMENT_SERIAL(CInfoSkeleton, 0)
FW_IMPLEMENT_SERIAL(CInfoReport, 0)
FW_IMPLEMENT_SERIAL(CInfoImpeMap, 0)

namespace {

// Clamps the value in place and tells whether it moved. Example: 1500 with bounds 10 and 1000
// becomes 1000 and returns true.
bool Bound(int32_t& value, int32_t low, int32_t high) {
    int32_t bounded = std::clamp(value, low, high);
    bool changed = bounded != value;
    value = bounded;
    return changed;
}

} // namespace

std::string settings_limits::OutsideText(const char* record, const SettingRange& range,
                                         double value) {
    // A NaN fails both comparisons, so it falls through to the message like any other value
    // outside the range.
    if (value >= range.minimum && value <= range.maximum)
        return "";
    // The dialog label's trailing colon and spaces are cut, so "Reference capacity(kVA):" is named
    // "Reference capacity(kVA)".
    std::string name = range.label;
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    const std::string prefix =
        "The file is damaged: " + std::string(record) + " holds \"" + name + "\"";
    if (!std::isfinite(value))
        return prefix + " as a number that is not finite.";
    // The value with every digit it needs: a capacity a little below 1 must
    // not read as 1.
    return prefix + " = " + FormatGeneralDigits(value, 15) + ", outside " +
           FormatGeneralDigits(range.minimum, 6) + " to " + FormatGeneralDigits(range.maximum, 6) +
           ".";
}

bool DoBoundMargins(fw::CRect& margins) {
    using namespace settings_limits;
    // |= is used rather than ||, so all four sides are bounded even after one of them has changed.
    bool changed = Bound(margins.left, kMinMargin, kMaxMargin);
    changed |= Bound(margins.top, kMinMargin, kMaxMargin);
    changed |= Bound(margins.right, kMinMargin, kMaxMargin);
    changed |= Bound(margins.bottom, kMinMargin, kMaxMargin);
    return changed;
}

void CInfoProject::Serialize(fw::CArchive& ar) {
    // One list serves both directions, so the eight strings are stored and loaded in the same
    // order. A new field must take the same place in this list for both.
    std::string* fields[] = {&m_strCustomer, &m_strProject,   &m_strReference, &m_strEngineer,
                             &m_strCreated,  &m_strChangedBy, &m_strChanged,   &m_strComments};
    for (std::string* field : fields) {
        if (ar.IsStoring())
            ar << *field;
        else
            ar >> *field;
    }
}

void CInfoSkeleton::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nFrameCountX << m_nFrameCountY << m_nZoom << m_nReserved << m_crBack << m_crGrid
           << m_crCursor;
        DoSerializeViewPoint(ar, m_ptScroll);
        DoSerializeViewPoint(ar, m_ptInsert);
        DoSerializeViewPoint(ar, m_ptClick);
        ar << m_nFrequency << m_dCapacity;
        DoSerializeRect(ar, m_rectMargins);
        ar << m_nOrientation << m_nPaperSize;
        return;
    }
    // Loading reads the fields in the order storing wrote them. The checks come only after the
    // whole record has been read.
    ar >> m_nFrameCountX >> m_nFrameCountY >> m_nZoom >> m_nReserved >> m_crBack >> m_crGrid >>
        m_crCursor;
    DoSerializeViewPoint(ar, m_ptScroll);
    DoSerializeViewPoint(ar, m_ptInsert);
    DoSerializeViewPoint(ar, m_ptClick);
    ar >> m_nFrequency >> m_dCapacity;
    DoSerializeRect(ar, m_rectMargins);
    ar >> m_nOrientation >> m_nPaperSize;
    // The frequency and the reference capacity enter every impedance and
    // label as they stand: a value no dialog gives makes the file damaged.
    if (m_nFrequency != settings_limits::kFrequencyLow &&
        m_nFrequency != settings_limits::kFrequencyHigh)
        ar.Fail(fw::CArchiveException::generic,
                "The file is damaged: the skeleton setup holds \"Frequency\" = " +
                    std::to_string(m_nFrequency) + " Hz, which is neither " +
                    std::to_string(settings_limits::kFrequencyLow) + " Hz nor " +
                    std::to_string(settings_limits::kFrequencyHigh) + " Hz.");
    // Example: a stored capacity of 0.5 lies below 1.0 and produces a message, while 1000 gives ""
    // and passes.
    const std::string outside = settings_limits::OutsideText(
        "the skeleton setup", settings_limits::kReferenceCapacity, m_dCapacity);
    if (!outside.empty())
        ar.Fail(fw::CArchiveException::generic, outside);
    // A damaged or foreign file must not make the view draw millions of grid
    // lines or overflow its sizes.
    DoBound();
    // A new symbol is placed at the insertion cell: it stays within the
    // largest frame, so that what is placed there is a position the file
    // can hold.
    const int32_t extent = settings_limits::kMaxFrameCount * 40;
    // The extent is 2000 frames × 40 = 80 000 units, so an insertion point of (90 000, -5) becomes
    // (80 000, -5). The scroll point is bounded only by DoSerializeViewPoint.
    for (fw::CPoint* p : {&m_ptInsert, &m_ptClick}) {
        p->x = std::clamp(p->x, -extent, extent);
        p->y = std::clamp(p->y, -extent, extent);
    }
}

std::string CInfoSkeleton::DoGetTextFrequency(int withUnit) const {
    // Any withUnit other than 1 gives the number alone. String-table entry 26388 is appended as
    // the unit.
    std::string text = DLLGetTextByBeams(m_nFrequency, 0);
    if (withUnit == 1)
        text += fw::LoadString(26388);
    return text;
}

bool CInfoSkeleton::DoBound() {
    using namespace settings_limits;
    // Only counts, zoom and margins are bounded here; Serialize checks the frequency and the
    // capacity instead.
    bool changed = Bound(m_nFrameCountX, kMinFrameCount, kMaxFrameCount);
    changed |= Bound(m_nFrameCountY, kMinFrameCount, kMaxFrameCount);
    changed |= Bound(m_nZoom, kMinZoom, kMaxZoom);
    changed |= DoBoundMargins(m_rectMargins);
    return changed;
}

void CInfoReport::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nZoom << m_nReportKind;
        DoSerializeRect(ar, m_rectMargins);
        ar << m_nOrientation << m_nPaperSize;
        return;
    }
    ar >> m_nZoom >> m_nReportKind;
    DoSerializeRect(ar, m_rectMargins);
    ar >> m_nOrientation >> m_nPaperSize;
    // Bounding happens only on loading; storing writes the fields exactly as they are.
    DoBound();
}

bool CInfoReport::DoBound() {
    using namespace settings_limits;
    bool changed = Bound(m_nZoom, kMinZoom, kMaxZoom);
    // A kind no report has would show an empty view and print nothing: the
    // first report instead.
    if (m_nReportKind < 0 || m_nReportKind > 7) {
        // Kinds 0 to 7 are kept; any other value, such as -1 or 8, becomes 0 and counts as a
        // change.
        m_nReportKind = 0;
        changed = true;
    }
    changed |= DoBoundMargins(m_rectMargins);
    return changed;
}

void CInfoImpeMap::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nZoom;
        DoSerializeViewPoint(ar, m_ptScroll);
        DoSerializeRect(ar, m_rectMargins);
        ar << m_nOrientation << m_nPaperSize;
        return;
    }
    ar >> m_nZoom;
    DoSerializeViewPoint(ar, m_ptScroll);
    DoSerializeRect(ar, m_rectMargins);
    ar >> m_nOrientation >> m_nPaperSize;
    // As in the report view, the loaded zoom and margins are bounded. The scroll point was already
    // bounded by DoSerializeViewPoint as it was read.
    DoBound();
}

bool CInfoImpeMap::DoBound() {
    using namespace settings_limits;
    bool changed = Bound(m_nZoom, kMinZoom, kMaxZoom);
    changed |= DoBoundMargins(m_rectMargins);
    return changed;
}
