/*
 * Implements the co-ordination graph's axis arithmetic, plot layout and stored record. A value
 * maps to a logical coordinate as the origin plus the decade length times log10 of the value over
 * the axis minimum. Both the minimum and the decade length depend on m_nPrint and m_nPrintMode.
 * DoSetGraphRect or DoCalcGraphRect sets m_nCurrentDecade, m_nTimeDecade and m_ptOrigin, which the
 * mappings read; before any layout those are 0 and every value maps to the origin. Loading bounds
 * the ranges, zoom, margins and print values, so that the later logarithms and divisions get
 * positive, finite operands.
 */
#include "CObjGraph.h"

#include "app/records/DocSettings.h"
#include "app/records/FileVersion.h"
#include "app/records/GeometryRecords.h"
#include "breakerdata/model/CdPoint.h"
#include "breakerdata/model/CdPointList.h"

#include <algorithm>
#include <cmath>
#include <limits>

FW_IMPLEMENT_SERIAL(CObjGraph, 0)

namespace {

// Decade length on print mode 2's fixed-scale form, logical units.
constexpr double kFormDecade = 434.29;

// Decades between two values of an axis; 0 for a range that has none (a
// bound of 0 or below, equal bounds, values past the double's range), so
// that the layout gives a decade length of 0 instead of dividing by zero.
double Decades(double low, double high) {
    if (!(low > 0.0) || !(high > 0.0))
        return 0.0;
    // For example, Decades(10, 100000) is 4.
    double decades = std::log10(high / low);
    return std::isfinite(decades) && decades > 0.0 ? decades : 0.0;
}

// trunc(length / decades) as a 32-bit word; 0 for no decades.
int32_t DecadeLength(int64_t length, double decades) {
    // A frame 1000 wide over 4 decades gives 250; over 3 decades it gives 333, since 333.33 is
    // truncated.
    if (decades <= 0.0)
        return 0;
    double size = std::trunc(static_cast<double>(length) / decades);
    // A length that does not fit is treated like a range with no decades.
    if (size > std::numeric_limits<int32_t>::max() || size < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(size);
}

// A scale read from a file. The layout divides by it (the frame is 100000 /
// scale wide), so 0 or below, which means nothing, becomes the default 100;
// any other is brought inside the zooms the views allow.
int32_t BoundedScale(int32_t scale) {
    if (scale <= 0)
        return 100;
    return std::clamp(scale, settings_limits::kMinZoom, settings_limits::kMaxZoom);
}

// Saturates at the int32 limits; NaN fails the first test and so becomes the minimum.
int32_t Clamp32(double value) {
    if (!(value > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(value < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace

std::string CObjGraph::GetKindCaption(uint32_t kind) {
    switch (kind) {
    case kCoordination:
        return "Co-ordination";
    case kCascade:
        return "Cascade";
    case kDiscrimination:
        return "Discrimination";
    case kDisconnect:
        return "Disconnect";
    case kCurrentLimiting:
        return "Current Limiting Characteristic";
    case kLetThrough:
        return "I2t let-through Characteristic";
    default:
        return std::string();
    }
}

// These range getters test only the print mode, while the decade sizes below also require m_nPrint
// to be 1.
double CObjGraph::GetCurrentMin() const {
    return m_nPrintMode == 2 ? m_dFormCurrentMin : m_dCurrentMin;
}

double CObjGraph::GetCurrentMax() const {
    return m_nPrintMode == 2 ? m_dFormCurrentMax : m_dCurrentMax;
}

double CObjGraph::GetTimeMin() const {
    return m_nPrintMode == 2 ? m_dFormTimeMin : m_dTimeMin;
}

double CObjGraph::GetTimeMax() const {
    return m_nPrintMode == 2 ? m_dFormTimeMax : m_dTimeMax;
}

double CObjGraph::GetCurrentDecadeSize() const {
    // A printed decade in mm times 10: the default 60 gives 600 logical units.
    if (m_nPrint == 1 && m_nPrintMode == 1)
        return m_dPrintCurrentDecade * 10.0;
    if (m_nPrint == 1 && m_nPrintMode == 2)
        return kFormDecade;
    return m_nCurrentDecade;
}

double CObjGraph::GetTimeDecadeSize() const {
    if (m_nPrint == 1 && m_nPrintMode == 1)
        return m_dPrintTimeDecade * 10.0;
    if (m_nPrint == 1 && m_nPrintMode == 2)
        return kFormDecade;
    return m_nTimeDecade;
}

// The reference is the minimum times the standard voltage. With minimum 10, voltage 400 and a
// 250-unit decade, 40000 maps to log10(40000/4000) = 1, which is origin.x + 250.
double CObjGraph::GetXByCurrent(double current) const {
    if (current <= 0.0)
        return m_ptOrigin.x;
    double reference = GetCurrentMin();
    if (m_nStdVoltage >= 1)
        reference *= m_nStdVoltage;
    return m_ptOrigin.x + GetCurrentDecadeSize() * std::log10(current / reference);
}

double CObjGraph::GetYByTime(double time) const {
    if (time <= 0.0)
        return m_ptOrigin.y;
    // With a minimum of 0.01 and a 200-unit decade, a time of 1 maps to origin.y + 400.
    return m_ptOrigin.y + GetTimeDecadeSize() * std::log10(time / GetTimeMin());
}

double CObjGraph::GetCurrentByX(double x) const {
    double size = GetCurrentDecadeSize();
    double current = GetCurrentMin();
    // Without a layout the exponent is skipped, but the voltage factor below still applies.
    if (size != 0.0)
        current *= std::pow(10.0, (x - m_ptOrigin.x) / size);
    if (m_nStdVoltage >= 1)
        current *= m_nStdVoltage;
    return current;
}

double CObjGraph::GetTimeByY(double y) const {
    double size = GetTimeDecadeSize();
    if (size == 0.0)
        return GetTimeMin();
    return GetTimeMin() * std::pow(10.0, (y - m_ptOrigin.y) / size);
}

// Overwrites the point in place, so afterward its fields hold logical coordinates rather than a
// current and a time.
void CObjGraph::DoConvPoint(CdPoint& point) const {
    point.m_dX = GetXByCurrent(point.m_dX);
    point.m_dY = GetYByTime(point.m_dY);
}

void CObjGraph::DoConvAllPoints(CdPointList& points) const {
    for (auto& point : points)
        DoConvPoint(*point);
}

// Always uses the graph's own ranges, never the form's, and puts the origin at the rectangle's
// left and top.
fw::CRect CObjGraph::DoSetGraphRect(const fw::CRect& rect) {
    m_rectGraph = rect;
    m_nCurrentDecade =
        DecadeLength(int64_t{rect.right} - rect.left, Decades(m_dCurrentMin, m_dCurrentMax));
    m_nTimeDecade = DecadeLength(int64_t{rect.bottom} - rect.top, Decades(m_dTimeMin, m_dTimeMax));
    m_ptOrigin = fw::CPoint(rect.left, rect.top);
    return m_rectGraph;
}

fw::CRect CObjGraph::DoCalcGraphRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    double lx = 0.0;
    double ly = 0.0;
    if (m_nPrintMode == 2) {
        // The form's current range is rebuilt from the current minimum on every layout (minimum 10
        // gives 20 to 300000), while the form's time range is kept as stored.
        m_dFormCurrentMin = 2.0 * m_dCurrentMin;
        m_dFormCurrentMax = 30000.0 * m_dCurrentMin;
        lx = Decades(m_dFormCurrentMin, m_dFormCurrentMax);
        ly = Decades(m_dFormTimeMin, m_dFormTimeMax);
    } else {
        lx = Decades(m_dCurrentMin, m_dCurrentMax);
        ly = Decades(m_dTimeMin, m_dTimeMax);
    }
    // Both lengths come from the vertical axis's decades: a current decade
    // has one length whatever the current range.
    m_nTimeDecade = DecadeLength(int64_t{bottom} - top, ly);
    m_nCurrentDecade = DecadeLength(int64_t{right} - left, ly);
    int32_t plotRight = 0;
    int32_t plotBottom = 0;
    // When printing to a scale, the plot extent comes from the printed decade sizes rather than
    // the frame-derived lengths. In mode 1, with 4 current decades and 60 mm, right is left +
    // 2400.
    if (m_nPrint == 1 && (m_nPrintMode == 1 || m_nPrintMode == 2)) {
        plotRight = Clamp32(left + std::trunc(lx * GetCurrentDecadeSize()));
        plotBottom = Clamp32(top + std::trunc(ly * GetTimeDecadeSize()));
    } else {
        int64_t size = m_nCurrentDecade;
        // Computed in 64 bits and truncated: a 250-unit decade becomes 325 for most kinds, and 270
        // for kinds 10 and 11 (270.5 truncated).
        if (m_nKind == kCurrentLimiting || m_nKind == kLetThrough)
            size = size * 1082 / 1000;
        else
            size = size * 13 / 10;
        // Normal-mode mappings then read this widened length through GetCurrentDecadeSize.
        m_nCurrentDecade = static_cast<int32_t>(size);
        plotRight = Clamp32(left + std::trunc(lx * m_nCurrentDecade));
        plotBottom = Clamp32(top + std::trunc(ly * m_nTimeDecade));
    }
    m_rectGraph = fw::CRect(left, top, plotRight, plotBottom);
    m_ptOrigin = fw::CPoint(left, top);
    return m_rectGraph;
}

void CObjGraph::GetDefaultRanges(uint32_t kind, double* currentMin, double* currentMax,
                                 double* timeMin, double* timeMax) {
    // Any kind other than 10 and 11 gets the first set: currents 10 to 100000 and times 0.01 to
    // 100000.
    double ranges[4] = {10.0, 100000.0, 0.01, 100000.0};
    if (kind == kCurrentLimiting) {
        ranges[0] = 1000.0;
        ranges[1] = 1000000.0;
        ranges[2] = 1000.0;
        ranges[3] = 1000000.0;
    } else if (kind == kLetThrough) {
        ranges[0] = 1000.0;
        ranges[1] = 1000000.0;
        ranges[2] = 100000.0;
        ranges[3] = 100000000.0;
    }
    *currentMin = ranges[0];
    *currentMax = ranges[1];
    *timeMin = ranges[2];
    *timeMax = ranges[3];
}

bool CObjGraph::IsSoundRange(double low, double high) {
    // Decades rejects the cases the bounds miss, such as a NaN. So 0.01 to 100000 passes, while
    // 100 to 100 and 0 to 10 do not.
    return low >= kLowestScale && high <= kHighestScale && high > low && Decades(low, high) > 0.0;
}

// Each axis is checked on its own, and both its ends are replaced together. For example, for kind
// 0 a current range of 0 to 1000 becomes 10 to 100000, while a sound time range is kept.
void CObjGraph::DoBoundRanges(double& currentMin, double& currentMax, double& timeMin,
                              double& timeMax, uint32_t kind) {
    double ranges[4];
    GetDefaultRanges(kind, &ranges[0], &ranges[1], &ranges[2], &ranges[3]);
    if (!IsSoundRange(currentMin, currentMax)) {
        currentMin = ranges[0];
        currentMax = ranges[1];
    }
    if (!IsSoundRange(timeMin, timeMax)) {
        timeMin = ranges[2];
        timeMax = ranges[3];
    }
}

void CObjGraph::DoBoundLoaded() {
    // The layout divides by the decades of each axis and the grid walks them
    // from the minimum: an axis without a rising range inside the bounds
    // takes the kind's default range.
    DoBoundRanges(m_dCurrentMin, m_dCurrentMax, m_dTimeMin, m_dTimeMax, m_nKind);
    // A negative voltage means none.
    if (m_nStdVoltage < 0)
        m_nStdVoltage = 0;
}

// Fields are written and read in one fixed order; loaded values are bounded right after they are
// read. The six print values are always written but are read only from version 1.1 on; older files
// take the member defaults.
void CObjGraph::Serialize(fw::CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nCurrent << m_strName << m_nGraphNo << m_nKind << m_nStdVoltage << m_crBack;
        ar << m_nDecadeWidth << m_nDecadeStyle << m_crDecade;
        ar << m_nFineWidth << m_nFineStyle << m_crFine;
        ar << m_dCurrentMin << m_dCurrentMax << m_dTimeMin << m_dTimeMax;
        ar << m_crScaleText << m_crTitlePen << m_nZoom << m_nBand;
    } else {
        ar >> m_nCurrent >> m_strName >> m_nGraphNo >> m_nKind >> m_nStdVoltage >> m_crBack;
        ar >> m_nDecadeWidth >> m_nDecadeStyle >> m_crDecade;
        ar >> m_nFineWidth >> m_nFineStyle >> m_crFine;
        ar >> m_dCurrentMin >> m_dCurrentMax >> m_dTimeMin >> m_dTimeMax;
        ar >> m_crScaleText >> m_crTitlePen >> m_nZoom >> m_nBand;
        // Bounded before anything divides by it, so a stored 0 reads as 100.
        m_nZoom = BoundedScale(m_nZoom);
        DoBoundLoaded();
    }
    DoSerializePoint(ar, m_ptScroll);
    DoSerializeRect(ar, m_rectGraph);
    DoSerializeRect(ar, m_rectMargins);
    // Paper margins within what any paper has, as the other views' are: the
    // printed layout adds and multiplies them as whole numbers.
    if (ar.IsLoading())
        DoBoundMargins(m_rectMargins);
    if (ar.IsStoring()) {
        ar << m_nOrientation << m_nPaperSize;
        ar << m_dPrintCurrentDecade << m_dPrintTimeDecade;
        ar << m_dFormCurrentMin << m_dFormCurrentMax << m_dFormTimeMin << m_dFormTimeMax;
        return;
    }
    ar >> m_nOrientation >> m_nPaperSize;
    if (GetFileVersionNumber(ar) >= 1.1) {
        ar >> m_dPrintCurrentDecade >> m_dPrintTimeDecade;
        ar >> m_dFormCurrentMin >> m_dFormCurrentMax >> m_dFormTimeMin >> m_dFormTimeMax;
        // The same for the print values, which the printed layout divides by.
        const CObjGraph defaults;
        if (!(m_dPrintCurrentDecade > 0.0) || !std::isfinite(m_dPrintCurrentDecade))
            m_dPrintCurrentDecade = defaults.m_dPrintCurrentDecade;
        if (!(m_dPrintTimeDecade > 0.0) || !std::isfinite(m_dPrintTimeDecade))
            m_dPrintTimeDecade = defaults.m_dPrintTimeDecade;
        // Decades returns 0 for a bound of 0 or below, an equal or inverted pair, or a NaN, so,
        // for example, a stored 30000 to 2 resets both ends.
        if (Decades(m_dFormCurrentMin, m_dFormCurrentMax) <= 0.0 ||
            !std::isfinite(m_dFormCurrentMax)) {
            m_dFormCurrentMin = defaults.m_dFormCurrentMin;
            m_dFormCurrentMax = defaults.m_dFormCurrentMax;
        }
        if (Decades(m_dFormTimeMin, m_dFormTimeMax) <= 0.0 || !std::isfinite(m_dFormTimeMax)) {
            m_dFormTimeMin = defaults.m_dFormTimeMin;
            m_dFormTimeMax = defaults.m_dFormTimeMax;
        }
    } else {
        const CObjGraph defaults;
        m_dPrintCurrentDecade = defaults.m_dPrintCurrentDecade;
        m_dPrintTimeDecade = defaults.m_dPrintTimeDecade;
        m_dFormCurrentMin = defaults.m_dFormCurrentMin;
        m_dFormCurrentMax = defaults.m_dFormCurrentMax;
        m_dFormTimeMin = defaults.m_dFormTimeMin;
        m_dFormTimeMax = defaults.m_dFormTimeMax;
    }
}
