#include "CObjGraph.h"

#include "app/protection/CCurveOwner.h"
#include "framework/Region.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The parts of a curve owner that a click selects on their own, with the
// hint that announces each: the labels, a breaker's short-circuit current
// line and its two current markers.
struct PartCode {
    int32_t code;
    int32_t hint;
};
constexpr PartCode kParts[] = {{100, 22}, {101, 22}, {200, 23}, {300, 24}, {400, 25}};
constexpr int32_t kCurveCodes[] = {0, 1};
constexpr int32_t kCurveHint = 21;
constexpr uint32_t kShift = 4;

void Notify(const CCurveNotify& notify, int32_t hint, CCurveOwner* owner) {
    if (notify)
        notify(hint, owner);
}

} // namespace

void CObjGraph::DoDrawAllCurves(fw::CDC* pDC, const CEleDocSettings& settings,
                                const std::vector<CCurveOwner*>& owners, const fw::CRect& clip) {
    if (!pDC)
        return;
    pDC->IntersectClipRect(clip);
    DoBeginTexts();
    for (CCurveOwner* owner : owners) {
        if (owner)
            owner->DoDrawCurve(pDC, this, settings);
    }
    DoEndTexts();
    pDC->SelectClipRgn(nullptr);
}

void CObjGraph::DoBeginTexts() {
    m_listTexts.clear();
    m_bTexts = true;
}

void CObjGraph::DoEndTexts() {
    m_listTexts.clear();
    m_bTexts = false;
}

int32_t CObjGraph::DoStepClearOfTexts(fw::CRect& rect) const {
    if (!m_bTexts)
        return 0;
    fw::CRect normal = rect;
    normal.NormalizeRect();
    // In 64 bits: a rectangle read from a file may stand anywhere.
    const int64_t left = normal.left;
    const int64_t right = normal.right;
    const int64_t height = int64_t{normal.bottom} - normal.top;
    int64_t upper = normal.bottom;
    // Each step goes below a text met, so every earlier text is passed at
    // most once.
    for (size_t step = 0; step <= m_listTexts.size(); ++step) {
        int64_t lowest = upper;
        for (fw::CRect text : m_listTexts) {
            if (text.left < right && left < text.right && text.top < upper &&
                upper - height < text.bottom)
                lowest = std::min<int64_t>(lowest, text.top);
        }
        if (lowest == upper)
            break;
        upper = lowest;
    }
    // No free place inside the plot: the text stays where it was laid
    // rather than go where the plot's clip would hide it.
    const int64_t moved = int64_t{normal.bottom} - upper;
    if (moved == 0 || double(upper - height) < GetYByTime(GetTimeMin()))
        return 0;
    rect.top = static_cast<int32_t>(rect.top - moved);
    rect.bottom = static_cast<int32_t>(rect.bottom - moved);
    return static_cast<int32_t>(moved);
}

bool CObjGraph::DoMoveClearOfTexts(fw::CRect& rect, int64_t low, int64_t high) const {
    if (!m_bTexts)
        return true;
    fw::CRect plot = m_rectGraph;
    plot.NormalizeRect();
    fw::CRect normal = rect;
    normal.NormalizeRect();
    // In 64 bits: a rectangle read from a file may stand anywhere.
    const int64_t left = normal.left;
    const int64_t right = normal.right;
    const int64_t height = int64_t{normal.bottom} - normal.top;
    auto isFree = [&](int64_t upper) {
        for (const fw::CRect& text : m_listTexts) {
            if (text.left < right && left < text.right && text.top < upper &&
                upper - height < text.bottom)
                return false;
        }
        return true;
    };
    const int64_t upper = normal.bottom;
    if (isFree(upper))
        return true;
    const int64_t lowest = std::max<int64_t>(plot.top, low);
    const int64_t highest = std::min<int64_t>(plot.bottom, high);
    // The places that touch a text met from below or from above; the
    // nearest that is free and inside the plot.
    std::vector<int64_t> places;
    for (const fw::CRect& text : m_listTexts) {
        places.push_back(text.top);
        places.push_back(int64_t{text.bottom} + height);
    }
    bool found = false;
    int64_t best = upper;
    for (int64_t place : places) {
        if (place > highest || place - height < lowest || !isFree(place))
            continue;
        const int64_t distance = std::llabs(place - upper);
        const int64_t bestDistance = std::llabs(best - upper);
        if (!found || distance < bestDistance || (distance == bestDistance && place < best)) {
            best = place;
            found = true;
        }
    }
    if (!found)
        return false;
    const int64_t moved = upper - best;
    rect.top = static_cast<int32_t>(rect.top - moved);
    rect.bottom = static_cast<int32_t>(rect.bottom - moved);
    return true;
}

void CObjGraph::DoKeepInsideAcross(fw::CRect& rect, int32_t gap) const {
    fw::CRect plot = m_rectGraph;
    plot.NormalizeRect();
    // In 64 bits: a rectangle read from a file may stand anywhere.
    const int64_t left = std::min(rect.left, rect.right);
    const int64_t width = int64_t{std::max(rect.left, rect.right)} - left;
    if (plot.IsRectEmpty() || left + width <= plot.right)
        return;
    // A mark beyond the plot is cut away with its label.
    const int64_t anchor = left - gap;
    if (anchor > plot.right)
        return;
    int64_t inside = std::min<int64_t>(anchor - gap - width, int64_t{plot.right} - width);
    inside = std::max<int64_t>(inside, plot.left);
    if (inside == left)
        return;
    rect.left = static_cast<int32_t>(inside);
    rect.right = static_cast<int32_t>(inside + width);
}

int32_t CObjGraph::DoLayText(fw::CRect& rect, int32_t gap) const {
    DoKeepInsideAcross(rect, gap);
    const int32_t moved = DoStepClearOfTexts(rect);
    DoKeepText(rect);
    return moved;
}

void CObjGraph::DoKeepText(const fw::CRect& rect) const {
    fw::CRect text = rect;
    text.NormalizeRect();
    if (m_bTexts && !text.IsRectEmpty())
        m_listTexts.push_back(text);
}

bool CObjGraph::DoSetHitCursor(fw::CDC* pDC, const std::vector<CCurveOwner*>& owners,
                               fw::CPoint devicePoint) {
    if (!pDC)
        return false;
    fw::CPoint point = devicePoint;
    pDC->DPtoLP(&point);
    static constexpr int32_t kOrder[] = {100, 101, 200, 300, 400, 0, 1};
    bool hit = false;
    for (CCurveOwner* owner : owners) {
        if (!owner)
            continue;
        for (int32_t code : kOrder) {
            if (owner->IsHittedCurve(pDC, this, point, code) == 0)
                continue;
            // A selected part keeps the cursor its tracker shows.
            if (code >= 100 && owner->IsSelectedCurve(this, code) == 1)
                return false;
            hit = true;
            break;
        }
    }
    return hit;
}

namespace {

// Step a of a click on one owner: its parts take their hit state (with
// shift, a hit part is selected). Whether a part was handled and is now
// selected, and whether any part was hit.
struct PartResult {
    bool handledSelected = false;
    bool anyHit = false;
};

PartResult SelectParts(CObjGraph* graph, fw::CDC* pDC, CCurveOwner* owner, uint32_t flags,
                       fw::CPoint point, const CCurveNotify& notify) {
    PartResult result;
    const bool shift = (flags & kShift) != 0;
    for (const PartCode& part : kParts) {
        const int32_t hit = owner->IsHittedCurve(pDC, graph, point, part.code) ? 1 : 0;
        if (hit)
            result.anyHit = true;
        bool handled = false;
        if (shift) {
            if (hit) {
                owner->DoSelectCurve(graph, 1, flags, part.code);
                handled = true;
            }
        } else if (hit != (owner->IsSelectedCurve(graph, part.code) ? 1 : 0)) {
            owner->DoSelectCurve(graph, hit, flags, part.code);
            handled = true;
        }
        if (handled) {
            Notify(notify, part.hint, owner);
            if (owner->IsSelectedCurve(graph, part.code) == 1)
                result.handledSelected = true;
        }
    }
    return result;
}

// Step b for the curve codes; whether a curve code of the owner is now
// selected (counted as a selected curve).
bool SelectCurves(CObjGraph* graph, fw::CDC* pDC, CCurveOwner* owner, uint32_t flags,
                  fw::CPoint point, const CCurveNotify& notify, const PartResult& parts,
                  bool single, bool* curveHit) {
    bool counted = false;
    for (int32_t code : kCurveCodes) {
        const int32_t hit = owner->IsHittedCurve(pDC, graph, point, code) ? 1 : 0;
        if (hit)
            *curveHit = true;
        const int32_t before = owner->IsSelectedCurve(graph, code);
        if (parts.handledSelected) {
            // A selected part carries its curve with it.
            if (before != 1) {
                owner->DoSelectCurve(graph, 1, flags, code);
                Notify(notify, kCurveHint, owner);
            }
            continue;
        }
        // Among a given list a selected curve whose part was hit stays.
        if (!single || hit || before != 1 || !parts.anyHit)
            owner->DoSelectCurve(graph, hit, flags, code);
        const int32_t after = owner->IsSelectedCurve(graph, code);
        if (after != before)
            Notify(notify, kCurveHint, owner);
        if (after == 1)
            counted = true;
    }
    return counted;
}

} // namespace

int32_t CObjGraph::DoSelectCurvesAt(fw::CDC* pDC, const std::vector<CCurveOwner*>& owners,
                                    uint32_t flags, fw::CPoint point, const CCurveNotify& notify) {
    if ((flags & kShift) == 0) {
        // A click on one curve of a selection of several keeps them all.
        int32_t changes = 0;
        bool selectedHit = false;
        for (CCurveOwner* owner : owners) {
            if (!owner)
                continue;
            bool hit = false;
            bool selected = false;
            for (int32_t code : kCurveCodes) {
                hit = hit || owner->IsHittedCurve(pDC, this, point, code) != 0;
                selected = selected || owner->IsSelectedCurve(this, code) == 1;
            }
            if (hit != selected)
                ++changes;
            if (hit && selected)
                selectedHit = true;
        }
        if (selectedHit && changes > 1)
            return changes;
    }
    int32_t count = 0;
    for (CCurveOwner* owner : owners) {
        if (!owner)
            continue;
        const PartResult parts = SelectParts(this, pDC, owner, flags, point, notify);
        bool curveHit = false;
        if (SelectCurves(this, pDC, owner, flags, point, notify, parts, false, &curveHit))
            ++count;
    }
    return count;
}

CCurveOwner* CObjGraph::DoSelectSingleAt(fw::CDC* pDC, const std::vector<CCurveOwner*>& owners,
                                         uint32_t flags, fw::CPoint point,
                                         const CCurveNotify& notify) {
    int32_t count = 0;
    CCurveOwner* candidate = nullptr;
    for (CCurveOwner* owner : owners) {
        if (!owner)
            continue;
        const PartResult parts = SelectParts(this, pDC, owner, flags, point, notify);
        bool curveHit = false;
        if (SelectCurves(this, pDC, owner, flags, point, notify, parts, true, &curveHit))
            ++count;
        if (curveHit)
            candidate = owner;
    }
    return count == 1 ? candidate : nullptr;
}
