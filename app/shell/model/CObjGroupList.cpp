/*
 * Manages one level of groups in list order, owning each group, and applies selection, editing,
 * graph and drawing operations to that level. Selection changes go through each group's DoSelect
 * and then trigger a redraw and a curve update; clearing also walks the subtree. Deleting and
 * dragging relay out the elements touching a group so zero conductors can move their labels, and
 * every changed rectangle is sent to the views as a hint. Copies are deep, and drawing shares one
 * collected element list across a paint.
 */
#include "CObjGroupList.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CObjGroup.h"
#include "CTovarineDocData.h"

#include "app/records/CTVUpdate.h"
#include "app/records/ElementKinds.h"
#include "framework/DeviceContext.h"

#include <algorithm>

namespace {

// Same rule as in the group code: an empty rectangle adds nothing, so a default rectangle starts
// every accumulation here.
fw::CRect UnionOf(const fw::CRect& a, const fw::CRect& b) {
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return fw::CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

// Wraps a rectangle in a rect-kind update hint for every view of the document.
void HintRect(CTovarineDocData& doc, const fw::CRect& r) {
    CTVUpdate hint(r.left, r.top, r.right, r.bottom);
    doc.UpdateAllViews(tvhint::kRect, &hint);
}

} // namespace

CObjGroupList::CObjGroupList() = default;
CObjGroupList::~CObjGroupList() = default;
// The base is default-constructed and then filled through DoCopyFrom, so each group is
// deep-copied.
CObjGroupList::CObjGroupList(const CObjGroupList& other) : COwnedList<CObjGroup>() {
    DoCopyFrom(other);
}
CObjGroupList& CObjGroupList::operator=(const CObjGroupList& other) {
    // DoCopyFrom ignores self-assignment, so assigning a list to itself keeps its groups.
    DoCopyFrom(other);
    return *this;
}

CObjGroup* CObjGroupList::AddNewGroup() {
    // The new group is owned by the list; the returned pointer stays valid while it remains there.
    return AddNew();
}

void CObjGroupList::DoCopyFrom(const CObjGroupList& other) {
    if (&other == this)
        return;
    // Existing groups are destroyed before copying, and each source group is copied through the
    // group copy constructor, which copies its whole subtree.
    DeleteAll();
    for (const auto& group : other)
        AddTail(std::make_unique<CObjGroup>(*group));
}

// --- selection -------------------------------------------------------------------

namespace {

// After a group's selection changed: redraw it and give its elements' curves
// the group's flag.
void AfterSelectionChange(CObjGroup& group, CTovarineDocData& doc) {
    // Redraws the group and gives every element in its subtree the group's current flag as its
    // curve selection.
    doc.InvalidateElement(&group);
    group.SetSelectCurve(doc, group.GetSelected());
}

} // namespace

int CObjGroupList::DoSelectAtPoint(fw::CDC* pDC, CTovarineDocData& doc, fw::CPoint point,
                                   uint32_t keys) {
    int hits = 0;
    for (auto& group : *this) {
        // Every hit group is selected, so overlapping groups at the point are all selected
        // together; the count is of hits, not of changes.
        bool hit = group->IsHitted(pDC, point);
        if (hit)
            ++hits;
        if (group->DoSelect(keys, hit, doc.m_nMode))
            AfterSelectionChange(*group, doc);
    }
    return hits;
}

int CObjGroupList::DoSelectFirstAtPoint(fw::CDC* pDC, CTovarineDocData& doc, fw::CPoint point,
                                        uint32_t keys) {
    bool found = false;
    int result = 0;
    for (auto& group : *this) {
        // Only the first hit in list order counts; later groups under the point are treated as
        // misses, so without Shift they are deselected.
        bool hit = !found && group->IsHitted(pDC, point);
        if (hit)
            found = true;
        int changed = group->DoSelect(keys, hit, doc.m_nMode);
        // Returns the hit group's change flag, or 0 when nothing was hit.
        if (hit)
            result = changed;
        if (changed)
            AfterSelectionChange(*group, doc);
    }
    return result;
}

int CObjGroupList::DoSelectAtPointKeep(fw::CDC* pDC, CTovarineDocData& doc, fw::CPoint point,
                                       uint32_t keys) {
    for (auto& group : *this) {
        // A click on an already selected group keeps the whole selection, so several selected
        // groups can be dragged together.
        if (group->GetSelected() == 1 && group->IsHitted(pDC, point))
            return 1;
    }
    return DoSelectFirstAtPoint(pDC, doc, point, keys);
}

int CObjGroupList::DoSelectInRect(fw::CDC* pDC, CTovarineDocData& doc,
                                  const fw::CRect& deviceRect) {
    int count = 0;
    for (auto& group : *this) {
        bool hit = group->IsIntersected(pDC, deviceRect);
        if (hit)
            ++count;
        // Keys are passed as 0, so groups outside the rectangle are always deselected; the count
        // is of intersected groups.
        if (group->DoSelect(0, hit, doc.m_nMode))
            AfterSelectionChange(*group, doc);
    }
    return count;
}

void CObjGroupList::DoSelectAll(CTovarineDocData& doc) {
    for (auto& group : *this) {
        // Already selected groups are skipped, so no redraw or curve update is sent for them.
        if (group->GetSelected() != 1 && group->DoSelect(0, true, doc.m_nMode))
            AfterSelectionChange(*group, doc);
    }
}

namespace {

void ClearSelectionOf(CObjGroup& group, CTovarineDocData& doc) {
    // Clears the flag directly instead of through DoSelect and recurses so every level is cleared.
    group.SetSelected(0);
    group.DoSetTrackerStyle(doc.m_nMode);
    if (CObjElement* e = group.GetElement()) {
        e->SetSelect(0);
        e->SetSelectCurve(0);
        // Each element gets every selection hint from first to last, so every view refreshes
        // whatever selection it shows.
        for (long hint = tvhint::kSelectionFirst; hint <= tvhint::kSelectionLast; ++hint)
            doc.UpdateAllViews(static_cast<int32_t>(hint), e);
    }
    for (auto& child : group.GetChildren())
        ClearSelectionOf(*child, doc);
}

} // namespace

void CObjGroupList::DoClearSelection(CTovarineDocData& doc) {
    for (auto& group : *this) {
        // Only selected top-level groups are cleared; an unselected group's subtree is left alone.
        if (group->GetSelected() != 1)
            continue;
        ClearSelectionOf(*group, doc);
        doc.InvalidateElement(group.get());
    }
}

// wholeTree recurses into children with the same flags; elementsToo also sets each element's own
// flag.
void CObjGroupList::SetSelectAll(int32_t value, bool wholeTree, bool elementsToo) {
    for (auto& group : *this) {
        group->SetSelected(value);
        if (elementsToo && group->GetElement())
            group->GetElement()->SetSelect(value);
        if (wholeTree)
            group->GetChildren().SetSelectAll(value, wholeTree, elementsToo);
    }
}

// Results are appended to out without clearing it; out may be null to count only.
int CObjGroupList::GetSelected(std::vector<CObjGroup*>* out) const {
    int count = 0;
    for (const auto& group : *this) {
        if (group->GetSelected() == 1) {
            if (out)
                out->push_back(group.get());
            ++count;
        }
    }
    return count;
}

// The complement of GetSelected: any value other than 1 counts as unselected.
int CObjGroupList::GetUnselected(std::vector<CObjGroup*>* out) const {
    int count = 0;
    for (const auto& group : *this) {
        if (group->GetSelected() != 1) {
            if (out)
                out->push_back(group.get());
            ++count;
        }
    }
    return count;
}

// Also true for an empty list or when nothing is selected.
bool CObjGroupList::IsNoSelectedCompound() const {
    for (const auto& group : *this) {
        if (group->GetSelected() == 1 && !group->GetChildren().IsEmpty())
            return false;
    }
    return true;
}

// --- editing ----------------------------------------------------------------------

fw::CRect CObjGroupList::DoBeginMove(fw::CDC* pDC, int32_t x, int32_t y) {
    // Prepares every group on the level, selected or not: each records its start rectangle and the
    // point's offset from its top-left as its anchor. A point at (100, 90) on a group at (41, 81)
    // gives an offset of (59, 9).
    fw::CRect area;
    for (auto& group : *this) {
        fw::CRect device = group->m_rect;
        if (pDC)
            pDC->LPtoDP(&device);
        group->m_tracker.m_rect = device;
        group->m_rectMoveStart = group->m_rect;
        group->m_ptMoveOffset = fw::CPoint(x - group->m_rect.left, y - group->m_rect.top);
        group->m_ptAnchorOffset = group->m_ptMoveOffset;
        // The outer rectangle includes tracker handles, so the returned logical area covers
        // everything a move must repaint.
        fw::CRect outer = group->GetTrackerTrueRect();
        if (pDC)
            pDC->DPtoLP(&outer);
        outer.NormalizeRect();
        area = UnionOf(area, outer);
    }
    return area;
}

int CObjGroupList::DoTrackSelected(fw::CDC* pDC, CTovarineDocData& doc, fw::CPoint point,
                                   const std::function<bool(CObjGroup&)>& drag) {
    for (auto& group : *this) {
        // Only the first selected group under the point is tracked; 0 when none is.
        if (group->GetSelected() == 1 && group->IsHitted(pDC, point))
            return group->DoTrack(pDC, doc, drag);
    }
    return 0;
}

fw::CRect CObjGroupList::DoUngroupSelected() {
    fw::CRect area;
    // The released children join the end of this level still selected; the
    // walk stops before them, so a release undoes one level only.
    auto it = begin();
    // The count is fixed before the loop because DoMoveChildrenTo appends to this list, and
    // DeleteAt returns the next iterator.
    for (int before = GetCount(); before > 0; --before) {
        CObjGroup& group = **it;
        if (group.GetSelected() == 1 && !group.GetChildren().IsEmpty()) {
            area = UnionOf(area, group.GetUnionRect());
            // The emptied compound group is deleted after its children move up; the returned area
            // covers each released group's union rectangle.
            group.DoMoveChildrenTo(*this);
            it = DeleteAt(it);
        } else {
            ++it;
        }
    }
    return area;
}

void CObjGroupList::DoDeleteSelected(CTovarineDocData& doc, fw::CDC* pDC, int32_t flags) {
    for (auto it = begin(); it != end();) {
        CObjGroup& group = **it;
        // Flags of 2 spare selected groups whose mark is set; any other value deletes every
        // selected group.
        bool remove = group.GetSelected() == 1 && (flags != 2 || group.m_nMark == 0);
        if (!remove) {
            ++it;
            continue;
        }
        doc.InvalidateElement(&group);
        // The neighbours are laid out without the group: a zero conductor
        // loses its connection line to it and may move its labels.
        CObjElementList touching;
        // Neighbours are collected while the group is still in the list and laid out after it is
        // gone.
        touching.CollectTouching(*this, &group);
        it = DeleteAt(it);
        DoRelayout(pDC, doc, touching);
    }
}

void CObjGroupList::DoRelayoutTouching(fw::CDC* pDC, CTovarineDocData& doc,
                                       const CObjGroup* group) {
    CObjElementList touching;
    touching.CollectTouching(*this, group);
    DoRelayout(pDC, doc, touching);
}

void CObjGroupList::DoRelayout(fw::CDC* pDC, CTovarineDocData& doc,
                               const CObjElementList& elements) {
    // Every element sends a hint for its old area, and a second hint only if its area changed.
    const CEleDocSettings settings = doc.GetEleSettings();
    // A zero conductor lays its labels beside the sides its neighbours
    // leave free, and draws a connection line to each one above or below.
    CObjElementList diagram;
    for (CObjElement* e : elements) {
        fw::CRect before;
        e->GetUnionRect(&before);
        HintRect(doc, before);
        const bool zero = e->GetKind() == kKindZeroCond;
        // The document's elements are collected once, by the first zero conductor in the list, and
        // reused for the rest.
        if (zero && diagram.IsEmpty())
            doc.CollectElements(diagram);
        e->DoCalcLabelV1(pDC, settings, zero ? &diagram : nullptr);
        fw::CRect after;
        e->GetUnionRect(&after);
        if (after != before)
            HintRect(doc, after);
    }
}

void CObjGroupList::DoClearMarks() {
    for (auto& group : *this) {
        group->m_nMark = 0;
        // Recursive, so marks are cleared through every level of the tree.
        group->GetChildren().DoClearMarks();
    }
}

int CObjGroupList::CollectRotatable(CObjGroupList* copiesOut, std::vector<CObjGroup*>* groupsOut,
                                    int32_t selectedOnly) const {
    int count = 0;
    for (const auto& group : *this) {
        // selectedOnly of 1 restricts to selected groups; any other value takes all of them.
        if (selectedOnly == 1 && group->GetSelected() != 1)
            continue;
        CObjElement* e = group->GetElement();
        // Compound groups have no element and are always skipped, so only leaves on this level are
        // considered.
        if (!e || e->IsRotatable() == 0)
            continue;
        if (copiesOut)
            copiesOut->AddNewGroup()->CopyGroupTree(*group);
        if (groupsOut)
            groupsOut->push_back(group.get());
        ++count;
    }
    return count;
}

// --- graphs -------------------------------------------------------------------------

namespace {

// Counts the elements in a whole subtree that accept the graph number.
int CountAddable(const CObjGroup& group, uint32_t graphNo) {
    int count = 0;
    if (const CObjElement* e = group.GetElement())
        count += e->IsAddableToGraph(graphNo) ? 1 : 0;
    for (const auto& child : group.GetChildren())
        count += CountAddable(*child, graphNo);
    return count;
}

bool AddAll(CObjGroup& group, uint32_t graphNo, int32_t display, uint32_t graphKind) {
    bool added = false;
    if (CObjElement* e = group.GetElement()) {
        if (e->IsAddableToGraph(graphNo)) {
            e->AddToGraph(graphNo, display, graphKind);
            added = true;
        }
    }
    for (auto& child : group.GetChildren())
        added |= AddAll(*child, graphNo, display, graphKind);
    return added;
}

} // namespace

int CObjGroupList::CountAddableToGraph(uint32_t graphNo) const {
    int count = 0;
    for (const auto& group : *this) {
        // Only selected top-level groups are counted, but each counts its whole subtree.
        if (group->GetSelected() == 1)
            count += CountAddable(*group, graphNo);
    }
    return count;
}

fw::CRect CObjGroupList::DoAddToGraph(uint32_t graphNo, int32_t display, uint32_t graphKind) {
    fw::CRect area;
    for (auto& group : *this) {
        // Only groups where at least one element was added contribute their rectangle to the
        // returned area.
        if (group->GetSelected() == 1 && AddAll(*group, graphNo, display, graphKind))
            area = UnionOf(area, group->m_rect);
    }
    return area;
}

// --- drawing and extent -------------------------------------------------------------------

void CObjGroupList::DoDrawSkeleton(fw::CDC* pDC, CTovarineDocData& doc) {
    CObjElementList diagram;
    for (auto& group : *this) {
        // Groups outside the painted area are skipped entirely, trackers included.
        if (!CObjGroup::IsDrawnIn(pDC, group->GetUnionRect()))
            continue;
        group->DoDrawSkeleton(pDC, doc, diagram);
        // Trackers are drawn after each group's own drawing and never when printing; the style is
        // refreshed first so it matches the current selection and mode.
        if (group->GetSelected() == 1 && !pDC->IsPrinting()) {
            group->DoSetTrackerStyle(doc.m_nMode);
            group->m_tracker.Draw(pDC);
        }
    }
}

void CObjGroupList::DoDrawImpeMap(fw::CDC* pDC, CTovarineDocData& doc) {
    // Same skipping as the skeleton paint, without trackers.
    CObjElementList diagram;
    for (auto& group : *this) {
        if (CObjGroup::IsDrawnIn(pDC, group->GetUnionRect()))
            group->DoDrawImpeMap(pDC, doc, diagram);
    }
}

fw::CRect CObjGroupList::GetGroupsRect() const {
    fw::CRect r;
    for (const auto& group : *this)
        r = UnionOf(r, group->m_rect);
    return r;
}

fw::CRect CObjGroupList::GetUnionRect(int32_t* countX, int32_t* countY) const {
    fw::CRect r;
    for (const auto& group : *this)
        r = UnionOf(r, group->GetUnionRect());
    if (r.IsRectEmpty())
        return r;
    // A non-empty union is grown by one unit on each side before the grid counts are derived; when
    // it is empty the counts are left unwritten.
    r.InflateRect(1, 1);
    if (countX)
        *countX = r.right / kGridUnit + 1;
    if (countY)
        *countY = r.bottom / kGridUnit;
    return r;
}

void CObjGroupList::Serialize(fw::CArchive& ar) {
    // Delegates entirely to the owned-list base; each group's own record is written and read by
    // CObjGroup::Serialize.
    COwnedList<CObjGroup>::Serialize(ar);
}
