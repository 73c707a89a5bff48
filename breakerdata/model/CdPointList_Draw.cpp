// Cutting, drawing, hit-testing and DXF output of a curve in the graph's
// logical co-ordinates.

#include "breakerdata/model/CdPointList.h"
#include "breakerdata/model/CurveNumbers.h"

#include "framework/DeviceContext.h"
#include "framework/Region.h"
#include "tools/Filvaron.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// Dash patterns of the line kinds 1 to 4 in logical units: dashed, dot,
// dash-dot, divide (dash-dot-dot).
const std::vector<uint32_t>& DashPattern(int kind) {
    static const std::vector<uint32_t> patterns[] = {
        {}, {200, 100}, {50, 50}, {100, 100, 50, 100}, {100, 50, 50, 50, 50, 50}};
    return patterns[kind];
}

// Numbers of the DXF file are written with a point whatever the locale.
std::string WithPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

void CdPointList::DoRectifiesCapacity(int x) {
    if (x <= 0)
        return;
    auto& e = Items();
    if (e.empty())
        return;
    iterator itQ = std::prev(e.end());
    while (itQ != e.begin()) {
        iterator itR = std::prev(itQ);
        CdPoint& q = **itQ;
        const CdPoint& r = **itR;
        if (x == q.m_dX)
            return;
        if (x > q.m_dX) {
            // Extend the last segment to x, unless it is vertical.
            if (q.m_dX == r.m_dX)
                return;
            double y = q.m_dY - (r.m_dY - q.m_dY) / (q.m_dX - r.m_dX) * (x - q.m_dX);
            AddTail(std::make_unique<CdPoint>(x, y));
            return;
        }
        if (r.m_dX < x) {
            q = CdPoint(x, q.m_dY - (r.m_dY - q.m_dY) / (q.m_dX - r.m_dX) * (x - q.m_dX));
            return;
        }
        DeleteAt(itQ);
        itQ = itR;
    }
}

bool CdPointList::DoCreateCurevePen(fw::CPen* pen, uint32_t colour, int kind, int width) {
    if (kind >= 1 && kind <= 4)
        *pen = fw::CPen::Geometric(fw::PS_USERSTYLE, width, colour, DashPattern(kind));
    else
        *pen = fw::CPen(fw::PS_SOLID, width, colour);
    return true;
}

void CdPointList::DoDrawAllPoints(fw::CDC* dc, int rop2, uint32_t colour, int kind,
                                  int width) const {
    std::vector<fw::CPoint> points;
    points.reserve(static_cast<size_t>(GetCount()));
    for (const auto& p : *this)
        points.emplace_back(RoundAsText(p->m_dX), RoundAsText(p->m_dY));
    // Curve widths are given for the screen; on the 0.1 mm mapping of the
    // printer a third of it looks the same.
    int w = dc->GetMapMode() == fw::MM_LOMETRIC ? width / 3 : width;
    fw::CPen pen;
    if (!DoCreateCurevePen(&pen, colour, kind, w))
        return;
    fw::CPen oldPen = dc->SelectObject(pen);
    int oldRop = dc->SetROP2(rop2);
    dc->Polyline(points.data(), static_cast<int>(points.size()));
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
}

int CdPointList::IsHittedCurve(fw::CDC* dc, fw::CPoint point) const {
    for (auto b = begin(); b != end(); ++b) {
        if (b == begin())
            continue;
        const CdPoint& pa = **std::prev(b);
        const CdPoint& pb = **b;
        fw::CPoint a(TruncToInt(pa.m_dX), TruncToInt(pa.m_dY));
        fw::CPoint c(TruncToInt(pb.m_dX), TruncToInt(pb.m_dY));
        if (DoSearchNearPoint(dc, point, a, c))
            return 1;
    }
    return 0;
}

int CdPointList::DoSearchNearPoint(fw::CDC*, fw::CPoint point, fw::CPoint a, fw::CPoint b) {
    // A band 50 units either side of the segment, tested as a region. The
    // device context's clipping is left alone: only the point test is needed.
    const fw::CPoint band[] = {
        {a.x - 50, a.y - 50}, {a.x + 50, a.y + 50}, {b.x + 50, b.y + 50}, {b.x - 50, b.y - 50}};
    fw::CRgn region;
    if (!region.CreatePolygonRgn(band, 4, fw::WINDING))
        return 0;
    return region.PtInRegion(point) ? 1 : 0;
}

fw::CRect CdPointList::DoGetCurveRectLP() const {
    fw::CRect r(0, 0, 0, 0);
    if (IsEmpty())
        return r;
    for (const auto& p : *this) {
        int32_t x = TruncToInt(p->m_dX);
        int32_t y = TruncToInt(p->m_dY);
        if (r.IsRectNull()) {
            r = fw::CRect(x, y, x, y);
            continue;
        }
        if (x < r.left)
            r.left = x;
        else if (x > r.right)
            r.right = x;
        if (y > r.bottom)
            r.bottom = y;
        else if (y < r.top)
            r.top = y;
    }
    r.left -= 50;
    r.right += 50;
    r.bottom += 50;
    r.top -= 50;
    r.NormalizeRect();
    return r;
}

namespace {

// The part of the segment a-b inside the rectangle, as the parameters t0 <=
// t1 along it (Liang and Barsky), with the edges it enters and leaves by (-1
// for none: that end lies inside). False when nothing of it lies inside.
struct SegmentCut {
    double t0 = 0.0, t1 = 1.0;
    int enter = -1, leave = -1;
};

enum Edge { kLeft, kRight, kBottom, kTop };

bool CutSegment(const CdPoint& a, const CdPoint& b, double left, double bottom, double right,
                double top, SegmentCut* cut) {
    const double dx = b.m_dX - a.m_dX;
    const double dy = b.m_dY - a.m_dY;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.m_dX - left, right - a.m_dX, a.m_dY - bottom, top - a.m_dY};
    SegmentCut c;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0.0) {
            if (r > c.t1)
                return false;
            if (r > c.t0) {
                c.t0 = r;
                c.enter = k;
            }
        } else {
            if (r < c.t0)
                return false;
            if (r < c.t1) {
                c.t1 = r;
                c.leave = k;
            }
        }
    }
    // Touching the frame at one point draws nothing; a segment of no length
    // inside is kept as it is.
    if (c.t1 <= c.t0 && (dx != 0.0 || dy != 0.0))
        return false;
    *cut = c;
    return true;
}

// The point at t along a-b; on the edge it crosses there, exactly on it.
CdPoint PointOnEdge(const CdPoint& a, const CdPoint& b, double t, int edge, const CDxfClip& r) {
    if (edge < 0)
        return t <= 0.0 ? a : b;
    double x = a.m_dX + (b.m_dX - a.m_dX) * t;
    double y = a.m_dY + (b.m_dY - a.m_dY) * t;
    switch (edge) {
    case kLeft:
        x = r.left;
        break;
    case kRight:
        x = r.right;
        break;
    case kBottom:
        y = r.bottom;
        break;
    default:
        y = r.top;
        break;
    }
    // A crossing near a corner can fall a rounding off the other edge.
    return CdPoint(std::clamp(x, r.left, r.right), std::clamp(y, r.bottom, r.top));
}

} // namespace

std::vector<std::vector<CdPoint>> CDxfClip::DoClip(const std::vector<CdPoint>& polyline) {
    std::vector<std::vector<CdPoint>> pieces;
    if (polyline.size() == 1) {
        if (Contains(polyline[0].m_dX, polyline[0].m_dY))
            pieces.push_back(polyline);
        return pieces;
    }
    const bool hasRange = rangeLeft < rangeRight && rangeBottom < rangeTop;
    std::vector<CdPoint> piece;
    auto flush = [&pieces, &piece] {
        if (piece.size() >= 2)
            pieces.push_back(piece);
        piece.clear();
    };
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const CdPoint& a = polyline[i];
        const CdPoint& b = polyline[i + 1];
        SegmentCut cut;
        const bool inside = CutSegment(a, b, left, bottom, right, top, &cut);
        SegmentCut shown;
        if (hasRange && !cutInRange &&
            CutSegment(a, b, rangeLeft, rangeBottom, rangeRight, rangeTop, &shown)) {
            // What the graph shows of the segment is not all on the drawing.
            constexpr double kSlack = 1e-9;
            if (!inside || shown.t0 < cut.t0 - kSlack || shown.t1 > cut.t1 + kSlack)
                cutInRange = true;
        }
        if (!inside) {
            flush();
            continue;
        }
        if (cut.enter >= 0 || piece.empty()) {
            flush();
            piece.push_back(PointOnEdge(a, b, cut.t0, cut.enter, *this));
        }
        piece.push_back(PointOnEdge(a, b, cut.t1, cut.leave, *this));
        if (cut.leave >= 0)
            flush();
    }
    flush();
    return pieces;
}

void CdPointList::DoDXFOutAllPoints(std::ostream& file, int layer, const std::string& lineType,
                                    double scale, CDxfClip* clip) const {
    if (!clip) {
        DoDXFOutAllPoints(file, layer, lineType, scale);
        return;
    }
    std::vector<CdPoint> points;
    points.reserve(static_cast<size_t>(GetCount()));
    for (const auto& p : *this)
        points.push_back(*p);
    for (const std::vector<CdPoint>& piece : clip->DoClip(points)) {
        CdPointList part;
        for (const CdPoint& p : piece)
            *part.DoAddNewPoint() = p;
        part.DoDXFOutAllPoints(file, layer, lineType, scale);
    }
}

void CdPointList::DoDXFOutAllPoints(std::ostream& file, int layer, const std::string& lineType,
                                    double scale) const {
    const std::string layerText = WithPoint(DLLGetTextByBeams(layer, 0));
    auto line = [&file](const std::string& text) { file << text << "\n"; };
    for (const char* s : {"0", "POLYLINE", "8"})
        line(s);
    line(layerText);
    line("6");
    line(lineType);
    for (const char* s : {"66", "1", "10", "0", "20", "0"})
        line(s);
    for (const auto& p : *this) {
        line("0");
        line("VERTEX");
        line("8");
        line(layerText);
        line("6");
        line(lineType);
        line("10");
        line(WithPoint(DLLGetTextByBeamsEx(p->m_dX * scale, 5, 0)));
        line("20");
        line(WithPoint(DLLGetTextByBeamsEx(p->m_dY * scale, 5, 0)));
    }
    line("0");
    line("SEQEND");
    line("8");
    line(layerText);
    line("6");
    line(lineType);
}
