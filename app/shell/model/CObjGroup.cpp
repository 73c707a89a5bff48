/*
 * Keeps one node of the drawing-object tree: a leaf owns one element, a compound node owns child
 * groups, and both carry a rectangle, selected flag and tracker that follow the subtree.
 * Placement, moves and tracker resizes snap element positions to the 40-unit grid, then refresh
 * the node's rectangle and its tracker's device rectangle together. Walks go to the children first
 * and then to the node's own element. Zero conductors are handed the document's element list so
 * their labels can depend on neighbours, and a paint collects that list once. Loading counts
 * nesting depth per thread and refuses files nested past the bound.
 */
#include "CObjGroup.h"

#include "CObjElement.h"
#include "CObjElementList.h"
#include "CTovarineDocData.h"

#include "app/records/CTVUpdate.h"
#include "app/records/ElementKinds.h"
#include "app/records/GeometryRecords.h"
#include "framework/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

// Registers the class for archive creation by name with schema 0, which the loader's ReadOwned and
// the list's serialization rely on.
FW_IMPLEMENT_SERIAL(CObjGroup, 0)

namespace {

// The zero conductor's drawing and labels depend on the elements around it:
// it is given every element of the document (collected into buffer); the
// other kinds need none.
const CObjElementList* DiagramFor(const CObjElement* element, const CTovarineDocData& doc,
                                  CObjElementList& buffer) {
    // Every other kind returns null and leaves buffer untouched, so a caller may pass a fresh
    // empty list each time.
    if (element->GetKind() != kKindZeroCond)
        return nullptr;
    doc.CollectElements(buffer);
    return &buffer;
}

// The same within one paint: the document does not change while it paints,
// so the elements are collected once, by the first zero conductor drawn
// (the document holds it, so the list is never empty after).
const CObjElementList* PaintDiagramFor(const CObjElement* element, const CTovarineDocData& doc,
                                       CObjElementList& diagram) {
    // Unlike DiagramFor, the list is filled only while empty, so later zero conductors in the same
    // paint reuse the first collection.
    if (element->GetKind() != kKindZeroCond)
        return nullptr;
    if (diagram.IsEmpty())
        doc.CollectElements(diagram);
    return &diagram;
}

// The union of two rectangles; an empty one adds nothing.
fw::CRect UnionOf(const fw::CRect& a, const fw::CRect& b) {
    // Letting an empty rectangle yield the other means a default-constructed rectangle works as
    // the starting value of every accumulation loop in this file.
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return fw::CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

// Both sides are normalized first so a tracker dragged inside out still compares correctly; the
// strict less-than means rectangles that only share an edge do not overlap.
bool Overlap(fw::CRect a, fw::CRect b) {
    a.NormalizeRect();
    b.NormalizeRect();
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// A null context leaves the rectangle unconverted, so callers without a device still get a usable
// result.
fw::CRect ToDevice(fw::CDC* pDC, fw::CRect r) {
    if (pDC)
        pDC->LPtoDP(&r);
    return r;
}

// The reverse of ToDevice, with the same fallback for a null context.
fw::CRect ToLogical(fw::CDC* pDC, fw::CRect r) {
    if (pDC)
        pDC->DPtoLP(&r);
    return r;
}

// Depth of the groups being read, for the nesting bound.
thread_local int t_loadDepth = 0;

// Scoped counter guarding recursion while groups load: each nested Serialize call makes one, and
// the destructor undoes the count even when reading throws further down.
class LoadDepth {
public:
    LoadDepth() {
        // The constructor undoes its own increment before throwing, because a destructor does not
        // run for an object whose constructor threw.
        if (++t_loadDepth > CObjGroup::kMaxNestingDepth) {
            --t_loadDepth;
            throw fw::CArchiveException(fw::CArchiveException::generic,
                                        "The file is damaged: its groups are nested more than " +
                                            std::to_string(CObjGroup::kMaxNestingDepth) +
                                            " levels deep.");
        }
    }
    ~LoadDepth() { --t_loadDepth; }
    LoadDepth(const LoadDepth&) = delete;
    LoadDepth& operator=(const LoadDepth&) = delete;
};

// Grid edges of a resized symbol: a left or top edge is a corner (multiple
// of 40 plus 1), a right or bottom edge a multiple of 40.
int32_t FloorCorner(int32_t v) {
    // For example 79 gives 41 and 80 gives 81; negative values truncate toward zero, so -10 also
    // gives 1.
    return (v / kGridUnit) * kGridUnit + 1;
}
int32_t NearestEdge(int32_t v) {
    int32_t base = (v / kGridUnit) * kGridUnit;
    // A remainder above 20 rounds up: 65 gives 80, 60 gives 40.
    return v - base > 20 ? base + kGridUnit : base;
}
int32_t EdgeAbove(int32_t v) {
    int32_t base = (v / kGridUnit) * kGridUnit;
    // Exact multiples stay put: 80 gives 80, 81 gives 120.
    return base == v ? v : base + kGridUnit;
}

} // namespace

// Same rounding as NearestEdge plus the corner offset: 65 has remainder 25 and gives 81, while 60
// has remainder 20 and gives 41.
int32_t DoSnapToGrid(int32_t v) {
    int32_t base = (v / kGridUnit) * kGridUnit;
    return base + 1 + (v - base > 20 ? kGridUnit : 0);
}

// Unlike DoSnapToGrid this never rounds up: 79 gives 41.
int32_t DoFloorToGrid(int32_t v) {
    return (v / kGridUnit) * kGridUnit + 1;
}

CObjGroup::CObjGroup() = default;
CObjGroup::~CObjGroup() = default;

// The base is default-constructed and the whole tree, element included, is deep-copied, so the
// copy shares nothing with the source.
CObjGroup::CObjGroup(const CObjGroup& other) : fw::CObject() {
    CopyGroupTree(other);
}

void CObjGroup::CopyGroupTree(const CObjGroup& source) {
    // Without the guard, copying the child list onto itself would delete the children it is about
    // to read.
    if (&source == this)
        return;
    m_strName = source.m_strName;
    m_strExplanation = source.m_strExplanation;
    m_nSelected = source.m_nSelected;
    m_rect = source.m_rect;
    m_nMark = source.m_nMark;
    m_rectMoveStart = source.m_rectMoveStart;
    m_ptMoveOffset = source.m_ptMoveOffset;
    m_ptAnchorOffset = source.m_ptAnchorOffset;
    m_tracker = source.m_tracker;
    m_children.DoCopyFrom(source.m_children);
    // A compound source leaves the copy without an element, which keeps it compound.
    m_pElement = source.m_pElement ? std::make_unique<CObjElement>(*source.m_pElement) : nullptr;
}

void CObjGroup::SetElement(std::unique_ptr<CObjElement> element) {
    m_pElement = std::move(element);
    // Passing null makes the node elementless but keeps its old rectangle.
    if (m_pElement)
        m_pElement->GetSymbolRect(&m_rect);
}

std::unique_ptr<CObjElement> CObjGroup::DetachElement() {
    // The node's rectangle and tracker still describe the detached element until the caller
    // recomputes them.
    return std::move(m_pElement);
}

// --- placing ---------------------------------------------------------------------

CObjElement* CObjGroup::InsertElement(fw::CDC* pDC, CTovarineDocData& doc, int32_t kind,
                                      int32_t variant) {
    // The new element is installed first so DoMoveTo below positions it; the insertion point is
    // floored rather than snapped, so it stays in the cell it was clicked in.
    SetElement(std::make_unique<CObjElement>(kind));
    const fw::CPoint insert = doc.m_infoSkeleton.m_ptInsert;
    const int32_t x = DoFloorToGrid(insert.x);
    const int32_t y = DoFloorToGrid(insert.y);
    DoMoveTo(pDC, x, y);
    DoSelect(0, true, doc.m_nMode);
    // Only variants 1 and 2 rotate; any other value places the element unrotated. Rotating changes
    // the rectangle, so the element is moved back to the floored point and the tracker rectangle
    // and style are rebuilt afterwards.
    if (variant == 1 || variant == 2) {
        for (int i = 0; i < variant; ++i)
            m_rect = m_pElement->DoRotate(pDC, doc.m_nMode);
        DoMoveTo(pDC, x, y);
        DoCalcTrackerRect(pDC);
        DoSetTrackerStyle(doc.m_nMode);
    }
    // Initialization runs after placement, and the label is computed last so it sees the final
    // position and orientation.
    m_pElement->DoInitNewElement(doc);
    DoCalcLabelV1(pDC, doc);
    return m_pElement.get();
}

CObjElement* CObjGroup::DoCreateElement(fw::CDC* pDC, CTovarineDocData& doc, int32_t kind) {
    SetElement(std::make_unique<CObjElement>(kind));
    // Here the element is set up before it is measured, and GetSymbolRect receives the device
    // context, so a size that depends on its content is known before moving.
    m_pElement->DoInitNewElement(doc);
    m_pElement->GetSymbolRect(&m_rect, pDC);
    const fw::CPoint insert = doc.m_infoSkeleton.m_ptInsert;
    DoMoveTo(pDC, DoFloorToGrid(insert.x), DoFloorToGrid(insert.y));
    DoSelect(0, true, doc.m_nMode);
    return m_pElement.get();
}

void CObjGroup::InsertContactorThermal(fw::CRect* rect, fw::CDC* pDC, CTovarineDocData& doc,
                                       int32_t x, int32_t y, CObjElement** contactor,
                                       CObjElement** thermal) {
    // Both leaves are moved to the same floored point; the second differs only through its anchor
    // offset.
    const int32_t fx = DoFloorToGrid(x);
    const int32_t fy = DoFloorToGrid(y);
    CObjGroup* first = m_children.AddNewGroup();
    first->SetElement(std::make_unique<CObjElement>(11));
    first->DoMoveTo(pDC, fx, fy);
    CObjGroup* second = m_children.AddNewGroup();
    second->SetElement(std::make_unique<CObjElement>(3));
    // One unit below the contactor's bottom: connected.
    second->m_ptAnchorOffset.y = -(first->m_rect.bottom - first->m_rect.top) - 1;
    second->DoMoveTo(pDC, fx, fy);
    first->DoSelect(0, true, doc.m_nMode);
    second->DoSelect(0, true, doc.m_nMode);
    m_rect = UnionOf(first->m_rect, second->m_rect);
    // This node has no element, so it is marked selected directly; each child was selected through
    // DoSelect.
    m_nSelected = 1;
    if (rect)
        *rect = m_rect;
    if (contactor)
        *contactor = first->GetElement();
    if (thermal)
        *thermal = second->GetElement();
}

// --- geometry and hit tests ----------------------------------------------------------

fw::CRect CObjGroup::GetSymbolRect() const {
    // A leaf answers from its element alone, ignoring any children; a compound node unions its
    // children recursively and returns an empty rectangle when it has none.
    if (m_pElement) {
        fw::CRect r;
        m_pElement->GetSymbolRect(&r);
        return r;
    }
    fw::CRect r;
    for (const auto& child : m_children)
        r = UnionOf(r, child->GetSymbolRect());
    return r;
}

fw::CRect CObjGroup::GetUnionRect() const {
    // Same pattern as GetSymbolRect, using each element's union rectangle instead of its symbol
    // rectangle.
    if (m_pElement) {
        fw::CRect r;
        m_pElement->GetUnionRect(&r);
        return r;
    }
    fw::CRect r;
    for (const auto& child : m_children)
        r = UnionOf(r, child->GetUnionRect());
    return r;
}

bool CObjGroup::IsHitted(fw::CDC* pDC, fw::CPoint devicePoint) const {
    // The element's own hit test works in device coordinates; if it misses, children are searched
    // depth first and the first hit ends the search.
    if (m_pElement && m_pElement->IsHittedSymbol(pDC, devicePoint, 0) != 0)
        return true;
    for (const auto& child : m_children) {
        if (child->IsHitted(pDC, devicePoint))
            return true;
    }
    return false;
}

bool CObjGroup::IsIntersected(fw::CDC* pDC, const fw::CRect& deviceRect) const {
    if (m_pElement) {
        fw::CRect r;
        m_pElement->GetSymbolRect(&r);
        // The element rectangle is logical, so it is converted to device space before comparing
        // with the device-space selection rectangle.
        if (Overlap(ToDevice(pDC, r), deviceRect))
            return true;
    }
    for (const auto& child : m_children) {
        if (child->IsIntersected(pDC, deviceRect))
            return true;
    }
    return false;
}

std::string CObjGroup::GetNamesText() const {
    std::string text;
    // Children come first and the node's own element last, so a subtree lists its names in
    // depth-first post-order, one per CRLF-terminated line.
    for (const auto& child : m_children)
        text += child->GetNamesText();
    if (m_pElement)
        text += m_pElement->GetName() + "\r\n";
    return text;
}

// --- selection and tracker -----------------------------------------------------------

bool CObjGroup::IsDrawnIn(const fw::CDC* pDC, const fw::CRect& rect) {
    // The rectangles hold their right and bottom edges; a pixel more on
    // every side for what is drawn just outside them.
    fw::CSize hundred(100, 100);
    // Converting 100 device units rather than 1 keeps the scale after integer rounding; the pad is
    // then logical units per pixel rounded up, at least 1. If 100 pixels map to 250 logical units,
    // the pad is (250 + 99) / 100 = 3.
    pDC->DPtoLP(&hundred);
    const int32_t padX = std::max<int32_t>(1, (std::abs(hundred.cx) + 99) / 100);
    const int32_t padY = std::max<int32_t>(1, (std::abs(hundred.cy) + 99) / 100);
    fw::CRect wide = rect;
    wide.NormalizeRect();
    wide.left -= padX;
    wide.top -= padY;
    // Right and bottom grow by one more so the visibility test includes those edges themselves.
    wide.right += 1 + padX;
    wide.bottom += 1 + padY;
    return pDC->RectVisible(wide);
}

bool CObjGroup::HasSelectedLabel() const {
    // Leaf check first, then a depth-first search of the children, stopping at the first label
    // whose element's IsSelected(100) check returns 1.
    if (m_pElement && m_pElement->IsSelected(100) == 1)
        return true;
    for (const auto& child : m_children)
        if (child->HasSelectedLabel())
            return true;
    return false;
}

int CObjGroup::DoSelect(uint32_t keys, bool hit, int32_t mode) {
    // The old flag and label state are captured before any change so the return value can report
    // whether anything visible changed.
    const int32_t old = m_nSelected;
    // A label selected on its own is let go with its element: that changes
    // what is drawn as much as the group's own flag.
    const bool labelBefore = HasSelectedLabel();
    // Hit with Shift toggles; hit without Shift selects; a miss without Shift deselects; a miss
    // with Shift leaves the flag as it was.
    const bool shift = (keys & 4u) != 0;
    if (hit) {
        if (shift)
            m_nSelected = m_nSelected == 1 ? 0 : 1;
        else if (m_nSelected != 1)
            m_nSelected = 1;
    } else if (!shift && m_nSelected == 1) {
        m_nSelected = 0;
    }
    if (m_pElement)
        m_pElement->SetSelect(m_nSelected);
    DoSetTrackerStyle(mode);
    // The node's flag, after the rules above, is pushed to every descendant group and its element,
    // so a subtree is always selected as one.
    m_children.SetSelectAll(m_nSelected, true, true);
    return old != m_nSelected || (labelBefore && !HasSelectedLabel()) ? 1 : 0;
}

void CObjGroup::DoSetTrackerStyle(int32_t mode) {
    using fw::CRectTracker;
    if (!m_pElement) {
        // A compound node gets only a dotted frame when selected and no resize handles, so it
        // cannot be resized.
        m_tracker.m_nStyle = m_nSelected == 1 ? CRectTracker::dottedLine : 0u;
        return;
    }
    m_tracker.m_nHandleSize = 8;
    // Orientation is passed only for rotatable elements; others report 0.
    m_tracker.SetElementInfo(m_pElement->GetKind(),
                             m_pElement->IsRotatable() ? m_pElement->GetHorizontal() : 0, mode);
    m_tracker.m_nStyle =
        m_nSelected == 1 ? CRectTracker::dottedLine | CRectTracker::resizeInside : 0u;
}

// Recursive: every descendant's m_rect is recomputed bottom up before this node's union is taken,
// and each tracker gets the device form.
fw::CRect CObjGroup::DoCalcTrackerRect(fw::CDC* pDC) {
    if (m_pElement) {
        m_pElement->GetSymbolRect(&m_rect);
    } else {
        fw::CRect r;
        for (auto& child : m_children)
            r = UnionOf(r, child->DoCalcTrackerRect(pDC));
        m_rect = r;
    }
    m_tracker.m_rect = ToDevice(pDC, m_rect);
    return m_rect;
}

fw::CRect CObjGroup::GetTrackerTrueRect() const {
    // Works on a copy with the selected style forced, so the outer rectangle always includes the
    // handles whatever the current selection, and the real tracker is left alone.
    CTVTracker copy = m_tracker;
    copy.m_nStyle = fw::CRectTracker::dottedLine | fw::CRectTracker::resizeInside;
    fw::CRect r;
    copy.GetTrueRect(&r);
    return r;
}

// --- moving and resizing ---------------------------------------------------------------

fw::CRect CObjGroup::DoMoveTo(fw::CDC* pDC, int32_t x, int32_t y) {
    // Subtracting the anchor offset places this node relative to its parent's target. With a
    // parent left of 41 and a child left of 121, the child's anchor is -80, so moving the parent
    // to 201 sends the child to 281.
    const int32_t tx = x - m_ptAnchorOffset.x;
    const int32_t ty = y - m_ptAnchorOffset.y;
    fw::CRect r;
    for (auto& child : m_children)
        r = UnionOf(r, child->DoMoveTo(pDC, tx, ty));
    if (m_pElement) {
        // Text boxes sit where they are put; symbols sit on the grid.
        fw::CPoint to = m_pElement->GetKind() == 200
                            ? fw::CPoint(tx, ty)
                            : fw::CPoint(DoSnapToGrid(tx), DoSnapToGrid(ty));
        // Only the position is passed; the size rectangle is null, so the element keeps its size.
        m_pElement->SetSymbolRect(&to, nullptr);
        fw::CRect er;
        m_pElement->GetSymbolRect(&er);
        r = UnionOf(r, er);
    }
    m_rect = r;
    m_tracker.m_rect = ToDevice(pDC, m_rect);
    return m_rect;
}

fw::CRect CObjGroup::DoSnapTrackRect(const fw::CRect& oldRect, const fw::CRect& newRect,
                                     unsigned handleMask) const {
    // Starting from the old rectangle means edges whose handle bit is clear, or that did not move,
    // keep their old value.
    fw::CRect r = oldRect;
    // Left and top edges: to the nearer corner, but floored when the edge
    // went inward and rounding would leave a cell or less.
    auto nearEdgeFirst = [](int32_t oldV, int32_t v, int32_t far) {
        // Moving the left edge of 41..161 inward to 145 snaps to 161, leaving 0 units, so it
        // floors to 121 and a 40-unit cell remains.
        int32_t snapped = DoSnapToGrid(v);
        if (v > oldV && far - snapped <= kGridUnit)
            snapped = FloorCorner(v);
        return snapped;
    };
    // Right and bottom edges: to the nearer multiple of 40, but up when the
    // edge went inward and rounding would leave less than a cell.
    auto farEdge = [](int32_t oldV, int32_t v, int32_t near) {
        // Dragging the right edge of 41..160 inward to 55 rounds to 40, leaving less than a cell,
        // so it goes up to 80.
        int32_t snapped = NearestEdge(v);
        if (v < oldV && snapped - near < kGridUnit + 1)
            snapped = EdgeAbove(v);
        return snapped;
    };
    // Bit 128 gates the left edge, 16 the top, 32 the right and 64 the bottom.
    if ((handleMask & 128u) && newRect.left != oldRect.left)
        r.left = nearEdgeFirst(oldRect.left, newRect.left, oldRect.right);
    if ((handleMask & 16u) && newRect.top != oldRect.top)
        r.top = nearEdgeFirst(oldRect.top, newRect.top, oldRect.bottom);
    if ((handleMask & 32u) && newRect.right != oldRect.right)
        r.right = farEdge(oldRect.right, newRect.right, oldRect.left);
    if ((handleMask & 64u) && newRect.bottom != oldRect.bottom)
        r.bottom = farEdge(oldRect.bottom, newRect.bottom, oldRect.top);
    return r;
}

int CObjGroup::DoTrack(fw::CDC* pDC, CTovarineDocData& doc,
                       const std::function<bool(CObjGroup&)>& drag) {
    CObjGroupList& tree = doc.m_listGroups;
    // Neighbours are laid out once before the drag at the group's current place and once after at
    // its new place, so both positions get their labels refreshed.
    tree.DoRelayoutTouching(pDC, doc, this);
    const fw::CRect oldDevice = m_tracker.m_rect;
    const fw::CRect oldRect = m_rect;
    // A missing callback or one that reports a cancel changes nothing.
    if (!drag || !drag(*this))
        return 0;
    const fw::CRect& now = m_tracker.m_rect;
    // Only the midpoints are compared: a drag that leaves the centre where it was counts as no
    // change, and the tracker is reset to its old device rectangle.
    if ((now.left + now.right) / 2 == (oldDevice.left + oldDevice.right) / 2 &&
        (now.top + now.bottom) / 2 == (oldDevice.top + oldDevice.bottom) / 2) {
        m_tracker.m_rect = oldDevice;
        return 0;
    }
    // The tracker's result is in device space and may be inside out, so it is converted and
    // normalized before snapping.
    fw::CRect logical = ToLogical(pDC, now);
    logical.NormalizeRect();
    m_rect = DoSnapTrackRect(oldRect, logical, m_tracker.GetHandleMask());
    if (m_pElement) {
        // A null position with a size rectangle applies the snapped bounds as a resize.
        m_pElement->SetSymbolRect(nullptr, &m_rect);
        CObjElementList diagram;
        m_pElement->DoCalcLabelV1(pDC, doc.GetEleSettings(),
                                  DiagramFor(m_pElement.get(), doc, diagram));
    }
    m_tracker.m_rect = ToDevice(pDC, m_rect);
    // Views are told about the old rectangle and then the new union rectangle, so both the vacated
    // and the newly covered areas repaint.
    CTVUpdate before(oldRect.left, oldRect.top, oldRect.right, oldRect.bottom);
    doc.UpdateAllViews(tvhint::kRect, &before);
    fw::CRect u = GetUnionRect();
    CTVUpdate after(u.left, u.top, u.right, u.bottom);
    doc.UpdateAllViews(tvhint::kRect, &after);
    tree.DoRelayoutTouching(pDC, doc, this);
    return 1;
}

void CObjGroup::DoGroupSelected(fw::CDC* pDC, CObjGroupList& list) {
    fw::CRect r;
    // The iterator is advanced before Detach takes the node, so it stays valid; this node is
    // skipped even if selected, so it cannot become its own child.
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->m_nSelected == 1 && it->get() != this) {
            r = UnionOf(r, (*it)->m_rect);
            m_children.AddTail(list.Detach(it++));
        } else {
            ++it;
        }
    }
    m_rect = r;
    m_tracker.m_rect = ToDevice(pDC, m_rect);
    for (auto& child : m_children) {
        // Each anchor is this node's top-left minus the child's, zero or negative, so a later
        // DoMoveTo restores each child's offset from the group's corner.
        child->m_ptAnchorOffset.x = m_rect.left - child->m_rect.left;
        child->m_ptAnchorOffset.y = m_rect.top - child->m_rect.top;
    }
}

int CObjGroup::DoMoveChildrenTo(CObjGroupList& list) {
    int count = 0;
    // RemoveHead returning empty ends the loop; children keep their order and anchor offsets.
    while (auto child = m_children.RemoveHead()) {
        list.AddTail(std::move(child));
        ++count;
    }
    return count;
}

// --- walks of the subtree ------------------------------------------------------------

void CObjGroup::DoInitNewElements(CTovarineDocData& doc) {
    // Children first, then the node's own element, as for every walk here.
    for (auto& child : m_children)
        child->DoInitNewElements(doc);
    if (m_pElement)
        m_pElement->DoInitNewElement(doc);
}

void CObjGroup::DoCalcLabelV1(fw::CDC* pDC, CTovarineDocData& doc) {
    for (auto& child : m_children)
        child->DoCalcLabelV1(pDC, doc);
    if (m_pElement) {
        // A fresh list per element: each zero conductor collects the document's elements again,
        // unlike a paint, which shares one list.
        CObjElementList diagram;
        m_pElement->DoCalcLabelV1(pDC, doc.GetEleSettings(),
                                  DiagramFor(m_pElement.get(), doc, diagram));
    }
}

void CObjGroup::DoDrawSkeleton(fw::CDC* pDC, CTovarineDocData& doc) {
    // Starts a paint with an empty list shared by the whole subtree, so the document's elements
    // are collected at most once.
    CObjElementList diagram;
    DoDrawSkeleton(pDC, doc, diagram);
}

void CObjGroup::DoDrawImpeMap(fw::CDC* pDC, CTovarineDocData& doc) {
    CObjElementList diagram;
    DoDrawImpeMap(pDC, doc, diagram);
}

void CObjGroup::DoDrawSkeleton(fw::CDC* pDC, CTovarineDocData& doc, CObjElementList& diagram) {
    for (auto& child : m_children) {
        // Children outside the area being painted are skipped along with their whole subtree.
        if (IsDrawnIn(pDC, child->GetUnionRect()))
            child->DoDrawSkeleton(pDC, doc, diagram);
    }
    if (m_pElement) {
        const CEleDocSettings settings = doc.GetEleSettings();
        const CObjElementList* around = PaintDiagramFor(m_pElement.get(), doc, diagram);
        // Labels are recomputed just before drawing, so they match the current neighbours.
        m_pElement->DoCalcLabelV1(pDC, settings, around);
        m_pElement->DoDrawSkeleton(pDC, settings, around);
    }
}

void CObjGroup::DoDrawImpeMap(fw::CDC* pDC, CTovarineDocData& doc, CObjElementList& diagram) {
    for (auto& child : m_children) {
        if (IsDrawnIn(pDC, child->GetUnionRect()))
            child->DoDrawImpeMap(pDC, doc, diagram);
    }
    if (m_pElement) {
        const CEleDocSettings settings = doc.GetEleSettings();
        const CObjElementList* around = PaintDiagramFor(m_pElement.get(), doc, diagram);
        // The impedance map uses the V4 label layout instead of V1.
        m_pElement->DoCalcLabelV4(pDC, settings, around);
        m_pElement->DoDrawImpeMap(pDC, settings, around);
    }
}

void CObjGroup::SetSelectCurve(CTovarineDocData& doc, int32_t value) {
    for (auto& child : m_children)
        child->SetSelectCurve(doc, value);
    // Each element in the subtree marks the document modified and sends its own selection hint, so
    // views refresh per element.
    if (m_pElement) {
        m_pElement->SetSelectCurve(value);
        doc.SetModifiedFlag();
        doc.UpdateAllViews(tvhint::kSelectionFirst, m_pElement.get());
    }
}

// --- the group record ---------------------------------------------------------------------

void CObjGroup::Serialize(fw::CArchive& ar) {
    // Store and load must keep exactly this field order; the element is preceded by a 1 or 0
    // presence flag and the children come last.
    if (ar.IsStoring()) {
        DoSerializeViewRect(ar, m_rect);
        ar << m_nMark << m_nSelected;
        DoSerializeViewPoint(ar, m_ptMoveOffset);
        DoSerializeViewRect(ar, m_rectMoveStart);
        DoSerializeViewPoint(ar, m_ptAnchorOffset);
        ar << m_strName << m_strExplanation;
        DoSerializeViewRect(ar, m_tracker.m_rect);
        ar << static_cast<uint32_t>(m_tracker.m_nStyle);
        ar << static_cast<int32_t>(m_pElement ? 1 : 0);
        if (m_pElement)
            ar.WriteObject(m_pElement.get());
        m_children.Serialize(ar);
        return;
    }
    // Declared before any field is read, so the depth counts for the whole body, including the
    // recursive read of the children.
    LoadDepth depth;
    DoSerializeViewRect(ar, m_rect);
    ar >> m_nMark >> m_nSelected;
    DoSerializeViewPoint(ar, m_ptMoveOffset);
    DoSerializeViewRect(ar, m_rectMoveStart);
    DoSerializeViewPoint(ar, m_ptAnchorOffset);
    ar >> m_strName >> m_strExplanation;
    DoSerializeViewRect(ar, m_tracker.m_rect);
    uint32_t style = 0;
    ar >> style;
    m_tracker.m_nStyle = style;
    int32_t hasElement = 0;
    ar >> hasElement;
    // Only a flag of exactly 1 reads an element; any other value leaves the node compound.
    if (hasElement == 1)
        m_pElement = ar.ReadOwned<CObjElement>();
    m_children.Serialize(ar);
}
