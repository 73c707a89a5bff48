// The skeleton view's clipboard and drag-and-drop: copy, cut and paste of
// the selected groups, moving and copying them with the mouse within a view,
// between views and between projects, and moving an element's label.

#include "CTovarineView1.h"

#include "CTovarineDoc.h"
#include "CTovarineSrvrItem.h"

#include "app/records/CTVUpdate.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"

#include "framework/Archive.h"
#include "framework/DeviceContext.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Sets the wait cursor for as long as the object lives and restores it in the destructor, so every
// early return in OnDrop and OnEditPaste puts the cursor back. Copying is deleted, so each
// override is popped exactly once.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// An empty side contributes nothing, which lets callers start from a default rectangle. For
// example, (0,0,0,0) united with (10,20,30,40) gives (10,20,30,40) rather than (0,0,30,40).
fw::CRect Union(const fw::CRect& a, const fw::CRect& b) {
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return fw::CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

// The comparisons are strict, so rectangles that only share an edge do not meet. For example,
// (0,0,10,10) and (10,0,20,10) give max left 10, which is not below min right 10, so the result is
// false.
bool Intersects(const fw::CRect& a, const fw::CRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Walks the whole subtree depth first, visiting each child group's elements before the group's own
// element.
void ForEachElement(CObjGroup& group, const std::function<void(CObjElement&)>& fn) {
    for (auto& child : group.GetChildren())
        ForEachElement(*child, fn);
    if (CObjElement* e = group.GetElement())
        fn(*e);
}

// Searches nested children as well and returns the first group in depth order whose element is
// this one. It returns null when the element is no longer in the list.
CObjGroup* FindLeafOf(CObjGroupList& list, const CObjElement* element) {
    for (auto& group : list) {
        if (group->GetElement() == element)
            return group.get();
        if (CObjGroup* found = FindLeafOf(group->GetChildren(), element))
            return found;
    }
    return nullptr;
}

// Copies the Qt byte array into the byte vector that fw::CArchive::ForLoading takes.
std::vector<uint8_t> BytesOf(const QByteArray& data) {
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(data.constData()),
                                reinterpret_cast<const uint8_t*>(data.constData()) + data.size());
}

// Reads x before y. Callers invoke it inside their try, so a failure here is handled like damaged
// group data.
fw::CPoint ReadOffset(fw::CArchive& ar) {
    int32_t x = 0;
    int32_t y = 0;
    ar >> x >> y;
    return fw::CPoint(x, y);
}

// Groups read from transfer data are placed afresh: their offsets say where
// they stood in the block, nothing more.
void ClearOffsets(CObjGroup& group) {
    // The offsets are reset after placement, because they were only used to place the group.
    group.m_ptMoveOffset = fw::CPoint();
    group.m_ptAnchorOffset = fw::CPoint();
}

} // namespace

// ---------------------------------------------------------------- copy, cut, paste

std::vector<CObjGroup*> CTovarineView1::DoCollectForTransfer(fw::CDC* pDC, fw::CRect* unionRect) {
    CTovarineDoc* doc = GetDocument();
    std::vector<CObjGroup*> groups;
    // Fills the vector with the selected top-level groups of the skeleton.
    doc->m_listGroups.GetSelected(&groups);
    fw::CRect all;
    for (CObjGroup* group : groups) {
        // The tracker rectangle is in device units; it is converted to logical units and
        // normalized so that left ≤ right and top ≤ bottom before the union.
        fw::CRect outer = group->GetTrackerTrueRect();
        pDC->DPtoLP(&outer);
        outer.NormalizeRect();
        all = Union(all, outer);
    }
    // Each group keeps where it stands in the block, so that the block
    // lands as a whole.
    for (CObjGroup* group : groups) {
        group->m_rectMoveStart = group->m_rect;
        // The offset is the block's corner minus the group's corner, so it is zero or negative.
        // For example, block left 100 and group left 140 give −40; the drop target later computes
        // 100 − (−40) = 140 to restore the group's place in the block.
        group->m_ptMoveOffset =
            fw::CPoint(all.left - group->m_rect.left, all.top - group->m_rect.top);
        group->m_ptAnchorOffset = group->m_ptMoveOffset;
    }
    *unionRect = all;
    return groups;
}

// With nothing selected this does nothing. It passes no offset, unlike the drag sources, which
// pass one that DoReadDragData reads after the groups.
void CTovarineView1::OnEditCopy() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_listGroups.GetSelected() == 0)
        return;
    auto dc = GetClientDC();
    fw::CRect all;
    std::vector<CObjGroup*> groups = DoCollectForTransfer(dc.get(), &all);
    CTovarineSrvrItem1* item = doc->GetClipboardItem();
    item->SetRenderGroups(groups);
    // The clipboard takes ownership of the mime data built by the clipboard item.
    QGuiApplication::clipboard()->setMimeData(item->GetClipboardData(nullptr));
}

void CTovarineView1::OnEditCut() {
    CTovarineDoc* doc = GetDocument();
    // Cut works in drawing mode only, and only with a selection.
    if (!doc || doc->m_nMode != 1 || doc->m_listGroups.GetSelected() == 0)
        return;
    // The snapshot is taken before the groups are removed, so undo brings them back.
    doc->SaveUndo();
    OnEditCopy();
    // The clipboard holds its bytes already; the item must not keep
    // pointing at the groups that go now.
    doc->GetClipboardItem()->SetRenderGroups({});
    auto dc = GetClientDC();
    doc->m_listGroups.DoDeleteSelected(*doc, dc.get(), 0);
    doc->SetModifiedFlag();
    // Other views are told about the deletion; this view is the sender and is skipped.
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kDeleted, nullptr);
    doc->UpdateAllItems();
}

// The group itself and every selected group are skipped, so groups pasted or dropped together,
// which end up selected, are not tested against each other.
bool CTovarineView1::IsOverlapping(const CObjGroup* group) const {
    CTovarineDoc* doc = GetDocument();
    for (const auto& other : doc->m_listGroups) {
        if (other.get() == group || other->GetSelected() == 1)
            continue;
        if (Intersects(other->m_rect, group->m_rect))
            return true;
    }
    return false;
}

int CTovarineView1::DoPasteGroups(const QByteArray& bytes, fw::CPoint target) {
    CTovarineDoc* doc = GetDocument();
    // The whole list is read before anything changes: damaged data pastes
    // nothing.
    CObjGroupList list;
    try {
        fw::CArchive ar = fw::CArchive::ForLoading(BytesOf(bytes));
        // The whole list is read into a local list. On an archive exception the message is shown
        // and 0 is returned with the document untouched.
        list.Serialize(ar);
    } catch (const fw::CArchiveException& e) {
        fw::AppMessageBox(e.what(), fw::mb::Ok | fw::mb::IconExclamation);
        return 0;
    }
    auto dc = GetClientDC();
    const int32_t frequency = doc->m_infoSkeleton.m_nFrequency;
    bool warned = false;
    int pasted = 0;
    while (!list.IsEmpty()) {
        std::unique_ptr<CObjGroup> group = list.RemoveHead();
        // Mark 0 keeps pasted groups out of the moved-groups check in DoDragGroups.
        group->m_nMark = 0;
        // Every group is moved with the same target; their block offsets from DoCollectForTransfer
        // keep them apart.
        group->DoMoveTo(dc.get(), target.x, target.y);
        // At most one overlap warning is shown per paste, however many groups overlap.
        if (!warned && IsOverlapping(group.get())) {
            warned = true;
            fw::AppMessageBox(fw::LoadString(tvid::IDS_OVERLAPS_PASTE),
                              fw::mb::Ok | fw::mb::IconExclamation);
        }
        group->DoSelect(0, true, doc->m_nMode);
        group->DoCalcLabelV1(dc.get(), *doc);
        ForEachElement(*group, [frequency](CObjElement& e) { e.DoCalcCurve(frequency); });
        doc->InvalidateElement(group.get());
        group->DoCalcLabelV1(dc.get(), *doc);
        // Gives the pasted elements their place as new elements of this document.
        group->DoInitNewElements(*doc);
        ClearOffsets(*group);
        // The document's list takes ownership; the returned pointer is used for the relayout of
        // touching groups.
        CObjGroup* placed = doc->m_listGroups.AddTail(std::move(group));
        doc->m_listGroups.DoRelayoutTouching(dc.get(), *doc, placed);
        ++pasted;
    }
    doc->DeleteClipboardItem();
    return pasted;
}

void CTovarineView1::OnEditPaste() {
    CTovarineDoc* doc = GetDocument();
    // Paste works in drawing mode only.
    if (!doc || doc->m_nMode != 1)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Without data in the symbol format, nothing happens and no undo snapshot is taken.
    if (!data || !data->hasFormat(SymbolMimeType()))
        return;
    const QByteArray bytes = data->data(SymbolMimeType());
    WaitCursor wait;
    doc->SaveUndo();
    doc->m_listGroups.DoClearSelection(*doc);
    const fw::CPoint insert = doc->m_infoSkeleton.m_ptInsert;
    // The insertion point is floored to the grid, so the block's top-left lands on a cell corner.
    const fw::CPoint target(DoFloorToGrid(insert.x), DoFloorToGrid(insert.y));
    // When nothing is pasted, the method returns before the cursor move, page growth and modified
    // flag.
    if (DoPasteGroups(bytes, target) == 0)
        return;
    // The pasted groups were added at the tail, so the cursor moves below the last of them.
    doc->DoMoveCursorDown(doc->m_listGroups.GetTail()->m_rect);
    doc->DoGrowSkeletonPages();
    doc->SetModifiedFlag();
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kInserted, nullptr);
    doc->UpdateAllItems();
}

// ---------------------------------------------------------------- drag sources

Qt::DropAction CTovarineView1::DoRunDrag(QMimeData* data, Qt::DropActions allowed) {
    // With a hook the modal drag is skipped. The data is deleted when the hook returns, so the
    // hook must not keep it.
    if (m_fnDrag) {
        std::unique_ptr<QMimeData> owned(data);
        return m_fnDrag(data, allowed);
    }
    // The drag is parented to the view and takes the mime data. Move is proposed as the default
    // whenever it is allowed.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    return drag->exec(allowed, (allowed & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction);
}

Qt::DropAction CTovarineView1::DoDragGroups(fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_listGroups.GetSelected() == 0)
        return Qt::IgnoreAction;
    // The serial is captured before the modal drag, so the clean-up below only runs on the same
    // document.
    const uint64_t serial = doc->GetSerial();
    fw::CPoint offset;
    QMimeData* data = nullptr;
    {
        auto dc = GetClientDC();
        fw::CRect all;
        std::vector<CObjGroup*> groups = DoCollectForTransfer(dc.get(), &all);
        fw::CPoint corner = all.TopLeft();
        dc->LPtoDP(&corner);
        // The offset is the press point relative to the block's device top-left. For example, a
        // press at (250,130) with the corner at (200,100) gives (50,30).
        offset = fw::CPoint(point.x - corner.x, point.y - corner.y);
        CTovarineSrvrItem1* item = doc->GetClipboardItem();
        item->SetRenderGroups(groups);
        data = item->GetClipboardData(&offset);
        // The render list is cleared once the data is built, so the item holds no pointers to
        // groups that a move may delete.
        item->SetRenderGroups({});
    }
    const Qt::DropAction effect = DoRunDrag(data, Qt::CopyAction | Qt::MoveAction);
    // The document is fetched again because the drag loop ran events while it was open.
    doc = GetDocument();
    // After a copy, a cancel, or a changed document, the originals stay.
    if (effect != Qt::MoveAction || !doc || doc->GetSerial() != serial)
        return effect;
    // The groups dropped back into this skeleton carry the moved mark; the
    // selected ones without it are the originals that went elsewhere.
    bool droppedHere = false;
    // A nonzero mark on any group means the drop landed in this skeleton, because OnDrop marks the
    // groups it adds.
    for (const auto& group : doc->m_listGroups)
        droppedHere = droppedHere || group->m_nMark != 0;
    // A drop here took the snapshot before it added the moved groups; a
    // drop into another project did not, and the deletion is undoable too.
    if (!droppedHere)
        doc->SaveUndo();
    auto dc = GetClientDC();
    // Removes the selected originals with argument 2 and then clears the marks that told them
    // apart from the dropped groups.
    doc->m_listGroups.DoDeleteSelected(*doc, dc.get(), 2);
    doc->m_listGroups.DoClearMarks();
    doc->DoGrowSkeletonPages();
    doc->SetModifiedFlag();
    // Every view is refreshed, since groups may have left and arrived at once.
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kAll, nullptr);
    doc->UpdateAllItems();
    return effect;
}

Qt::DropAction CTovarineView1::DoDragLabel(CObjElement* element, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    // Only an element with a single reference record has a draggable label.
    CObjRefV1* ref = element ? element->GetOnlyRefV1() : nullptr;
    if (!doc || !ref)
        return Qt::IgnoreAction;
    QMimeData* data = nullptr;
    {
        auto dc = GetClientDC();
        // The logical label rectangle is turned into device units and stored as the tracker
        // rectangle; the drop target starts its feedback from it.
        fw::CRect label = ref->GetLabelRect();
        dc->LPtoDP(&label);
        label.NormalizeRect();
        ref->SetTrackerRect(label);
        const fw::CPoint offset(point.x - label.left, point.y - label.top);
        ref->SetAnchorOffset(offset);
        CTovarineSrvrItem1* item = doc->GetClipboardItem();
        item->SetRenderLabel(ref);
        data = item->GetClipboardData(&offset);
        item->SetRenderLabel(nullptr);
    }
    // Labels can only be moved, never copied.
    const Qt::DropAction effect = DoRunDrag(data, Qt::MoveAction);
    doc = GetDocument();
    if (effect != Qt::MoveAction || !doc)
        return effect;
    // The element is looked up again after the drag; if its group is gone, nothing is recomputed.
    CObjGroup* leaf = FindLeafOf(doc->m_listGroups, element);
    if (!leaf)
        return effect;
    auto dc = GetClientDC();
    leaf->DoCalcLabelV1(dc.get(), *doc);
    doc->SetModifiedFlag();
    fw::CRect r;
    element->GetUnionRect(&r);
    CTVUpdate area(r.left, r.top, r.right, r.bottom);
    // Only the element's area is repainted in the views, through the rectangle hint.
    doc->UpdateAllViews(tvhint::kRect, &area);
    doc->UpdateAllItems();
    return effect;
}

// ---------------------------------------------------------------- drop target

bool CTovarineView1::IsFromThisDocument(const QMimeData* data) const {
    // Data from another process is not this class, so the cast yields null and the result is
    // false. Otherwise the recorded source serial must equal this document's serial.
    const auto* ours = qobject_cast<const CTovarineMimeData*>(data);
    CTovarineDoc* doc = GetDocument();
    return ours && doc && ours->GetSourceDocument() == doc->GetSerial();
}

bool CTovarineView1::DoReadDragData(const QMimeData* data) {
    // Groups from an earlier drag are dropped first.
    DragGroups.DeleteAll();
    try {
        fw::CArchive ar = fw::CArchive::ForLoading(BytesOf(data->data(SymbolMimeType())));
        DragGroups.Serialize(ar);
        // The offset must follow: data without it is no drag.
        DragOffset = ReadOffset(ar);
    } catch (const fw::CArchiveException&) {
        // On failure the list is emptied, so OnDragOver's empty check rejects the drag.
        DragGroups.DeleteAll();
        return false;
    }
    auto dc = GetClientDC();
    DragRect = fw::CRect();
    for (auto& group : DragGroups) {
        // Tracker rectangles are recomputed with this view's mapping, because the data may come
        // from another view or zoom.
        group->DoCalcTrackerRect(dc.get());
        fw::CRect outer = group->GetTrackerTrueRect();
        dc->DPtoLP(&outer);
        outer.NormalizeRect();
        DragRect = Union(DragRect, outer);
    }
    // The offset is converted as a size rather than a point, because it is a distance and must not
    // pick up the origin.
    fw::CSize offset(DragOffset.x, DragOffset.y);
    dc->DPtoLP(&offset);
    DragOffset = fw::CPoint(offset.cx, offset.cy);
    return true;
}

Qt::DropAction CTovarineView1::OnDragEnter(const QMimeData* data, Qt::KeyboardModifiers keys,
                                           fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc || !data)
        return Qt::IgnoreAction;
    if (data->hasFormat(SymbolMimeType())) {
        // Groups enter the skeleton in drawing mode only, as a paste does:
        // a later mode's results would not cover them.
        if (doc->m_nMode != 1)
            return Qt::IgnoreAction;
        // Marks are cleared before a drag enters, so only groups added by this drop will carry a
        // mark.
        doc->m_listGroups.DoClearMarks();
        if (!DoReadDragData(data))
            return Qt::IgnoreAction;
        fw::CPoint logical = point;
        auto dc = GetClientDC();
        dc->DPtoLP(&logical);
        // The block keeps its size and is placed so that the cursor sits at the drag offset from
        // its corner. For example, cursor (500,300) and offset (50,30) give left 450 and top 270.
        const int32_t w = DragRect.Width();
        const int32_t h = DragRect.Height();
        DragRect.left = logical.x - DragOffset.x;
        DragRect.top = logical.y - DragOffset.y;
        DragRect.right = DragRect.left + w;
        DragRect.bottom = DragRect.top + h;
        m_bFeedbackBlock = true;
        m_feedbackGroups.clear();
        for (const auto& group : DragGroups) {
            fw::CRect r = group->m_rect;
            // Each group's feedback rectangle sits at the block corner minus its anchor offset,
            // which restores its place in the block.
            r.OffsetRect(DragRect.left - group->m_ptAnchorOffset.x - r.left,
                         DragRect.top - group->m_ptAnchorOffset.y - r.top);
            m_feedbackGroups.push_back(r);
        }
        update();
    } else if (data->hasFormat(Reference1MimeType())) {
        // A label belongs to an element of this project: from another the
        // record would land on whatever label is selected here.
        if (!IsFromThisDocument(data))
            return Qt::IgnoreAction;
        try {
            fw::CArchive ar = fw::CArchive::ForLoading(BytesOf(data->data(Reference1MimeType())));
            // The label is reset before reading, so a failed read leaves no partial record.
            DragLabel = CObjRefV1();
            DragLabel.Serialize(ar);
            DragOffset = ReadOffset(ar);
        } catch (const fw::CArchiveException&) {
            DragLabel = CObjRefV1();
            return Qt::IgnoreAction;
        }
        // The label's feedback starts at the device rectangle the source recorded at the start of
        // the drag.
        m_rectLastErased = DragLabel.GetTrackerRect();
        m_bFeedbackLabel = true;
        update();
    }
    // The action is taken from OnDragOver, which also returns Ignore for any other format.
    return OnDragOver(data, keys, point);
}

Qt::DropAction CTovarineView1::OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys,
                                          fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc || !data)
        return Qt::IgnoreAction;
    if (data->hasFormat(SymbolMimeType())) {
        if (doc->m_nMode != 1 || DragGroups.IsEmpty())
            return Qt::IgnoreAction;
        auto dc = GetClientDC();
        DoTrackGroupsFeedback(dc.get(), point);
        // Holding Ctrl copies; otherwise the groups move.
        return (keys & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    }
    // A label is only accepted once OnDragEnter has read it.
    if (data->hasFormat(Reference1MimeType()) && m_bFeedbackLabel) {
        DoTrackLabelFeedback(point);
        return Qt::MoveAction;
    }
    return Qt::IgnoreAction;
}

void CTovarineView1::DoTrackGroupsFeedback(fw::CDC* pDC, fw::CPoint point) {
    fw::CPoint logical = point;
    pDC->DPtoLP(&logical);
    const fw::CPoint to(logical.x - DragOffset.x, logical.y - DragOffset.y);
    // An unchanged position, or a corner left of or above the origin, keeps the last feedback, so
    // the block is never shown at negative coordinates.
    if (to == DragRect.TopLeft() || to.x < 0 || to.y < 0)
        return;
    DragRect.OffsetRect(to.x - DragRect.left, to.y - DragRect.top);
    m_feedbackGroups.clear();
    for (const auto& group : DragGroups) {
        fw::CRect r = group->m_rect;
        r.OffsetRect(to.x - group->m_ptAnchorOffset.x - r.left,
                     to.y - group->m_ptAnchorOffset.y - r.top);
        m_feedbackGroups.push_back(r);
    }
    update();
}

void CTovarineView1::DoTrackLabelFeedback(fw::CPoint point) {
    // The label's device rectangle is clamped inside the client area. For example, with client
    // (0,0,800,600), width 60 and point.x − offset 770, x becomes min(770, 740) = 740.
    fw::CRect r = m_rectLastErased;
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    const fw::CRect client = GetClientRect();
    int32_t x = std::max(client.left, std::min(point.x - DragOffset.x, client.right - w));
    int32_t y = std::max(client.top, std::min(point.y - DragOffset.y, client.bottom - h));
    if (x == r.left && y == r.top)
        return;
    m_rectLastErased = fw::CRect(x, y, x + w, y + h);
    update();
}

bool CTovarineView1::OnDrop(const QMimeData* data, Qt::DropAction effect, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc || !data)
        return false;
    WaitCursor wait;
    const bool groups = data->hasFormat(SymbolMimeType()) && doc->m_nMode == 1;
    const bool label = !groups && data->hasFormat(Reference1MimeType()) && IsFromThisDocument(data);
    // A drop with no prior enter has read nothing yet, so the data is read now.
    if (groups && DragGroups.IsEmpty()) {
        doc->m_listGroups.DoClearMarks();
        if (!DoReadDragData(data)) {
            OnDragLeave();
            return false;
        }
    }
    // The drop is refused for an unknown format, a label that was never entered, an effect other
    // than copy or move, or a label that is not being moved.
    if ((!groups && !label) || (label && !m_bFeedbackLabel) ||
        (effect != Qt::CopyAction && effect != Qt::MoveAction) ||
        (label && effect != Qt::MoveAction)) {
        OnDragLeave();
        return false;
    }
    // The snapshot is taken before any group is added. DoDragGroups relies on this when the drop
    // lands in its own skeleton.
    doc->SaveUndo();
    auto dc = GetClientDC();
    if (groups && effect == Qt::CopyAction) {
        // For a copy, the old selection is cleared so only the new groups end up selected.
        doc->m_listGroups.DoClearSelection(*doc);
        DoTrackGroupsFeedback(dc.get(), point);
        DoDropGroups(dc.get(), point, 1, true);
        doc->DoGrowSkeletonPages();
        StoreScrollPosition();
        doc->SetModifiedFlag();
        doc->UpdateAllItems();
    } else if (groups) {
        // A move inside the project keeps the elements as they were; into
        // another project they are new there, numbered in its sequence.
        const bool fromHere = IsFromThisDocument(data);
        DoTrackGroupsFeedback(dc.get(), point);
        // Mark 2 is what the source's DoDragGroups looks for. The growth and modified flag for a
        // move within the project are left to the source, which deletes the originals afterwards.
        DoDropGroups(dc.get(), point, 2, !fromHere);
        StoreScrollPosition();
        if (!fromHere) {
            doc->DoGrowSkeletonPages();
            doc->SetModifiedFlag();
            doc->UpdateAllItems();
        }
    } else {
        DoTrackLabelFeedback(point);
        DoDropLabel(dc.get(), point);
    }
    // The feedback state is cleared on every accepted drop.
    m_bFeedbackBlock = false;
    m_bFeedbackLabel = false;
    m_feedbackGroups.clear();
    update();
    return true;
}

void CTovarineView1::DoDropGroups(fw::CDC* pDC, fw::CPoint point, int32_t mark, bool renumber) {
    CTovarineDoc* doc = GetDocument();
    fw::CPoint logical = point;
    pDC->DPtoLP(&logical);
    // The target is clamped at 0 on both axes, matching the limit the feedback keeps.
    const fw::CPoint target(std::max(0, logical.x - DragOffset.x),
                            std::max(0, logical.y - DragOffset.y));
    const int32_t frequency = doc->m_infoSkeleton.m_nFrequency;
    bool warned = false;
    while (!DragGroups.IsEmpty()) {
        // Ownership of each group passes from DragGroups to the document, which leaves DragGroups
        // empty at the end.
        CObjGroup* group = doc->m_listGroups.AddTail(DragGroups.RemoveHead());
        group->m_nMark = mark;
        doc->InvalidateElement(group);
        group->DoCalcLabelV1(pDC, *doc);
        group->DoMoveTo(pDC, target.x, target.y);
        if (!warned && IsOverlapping(group)) {
            warned = true;
            fw::AppMessageBox(fw::LoadString(tvid::IDS_OVERLAPS),
                              fw::mb::Ok | fw::mb::IconExclamation);
        }
        group->DoSelect(0, true, doc->m_nMode);
        group->DoCalcLabelV1(pDC, *doc);
        ForEachElement(*group, [frequency](CObjElement& e) { e.DoCalcCurve(frequency); });
        group->SetSelectCurve(*doc, 1);
        doc->InvalidateElement(group);
        group->DoCalcLabelV1(pDC, *doc);
        // Renumbering is skipped only for moves within the same project, so those elements keep
        // their identity.
        if (renumber)
            group->DoInitNewElements(*doc);
        ClearOffsets(*group);
        doc->m_listGroups.DoRelayoutTouching(pDC, *doc, group);
    }
    doc->DeleteClipboardItem();
}

void CTovarineView1::DoDropLabel(fw::CDC* pDC, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    (void)point; // the feedback followed the point already
    // The old rectangle is the one from the drag's start and the new one is the last feedback.
    // Their logical difference moves the record. For example, old left 100 and new left 160 give
    // an offset of 60.
    const fw::CRect oldDevice = DragLabel.GetTrackerRect();
    const fw::CRect newDevice = m_rectLastErased;
    fw::CRect oldLogical = oldDevice;
    pDC->DPtoLP(&oldLogical);
    oldLogical.NormalizeRect();
    fw::CRect newLogical = newDevice;
    pDC->DPtoLP(&newLogical);
    newLogical.NormalizeRect();
    DragLabel.SetTrackerRect(newDevice);
    DragLabel.m_labels.m_rectLabel2 = newLogical;
    DragLabel.DoOffset(newLogical.left - oldLogical.left, newLogical.top - oldLogical.top);
    DragLabel.SetAnchorOffset(fw::CPoint());

    CObjElementList list;
    list.CollectFromGroups(doc->m_listGroups, 0, 0);
    for (CObjElement* e : list) {
        CObjRefV1* ref = e->GetOnlyRefV1();
        // Only the first selected element with a single record receives the label; the loop stops
        // there.
        if (e->IsSelected(100) != 1 || !ref)
            continue;
        doc->SetModifiedFlag();
        fw::CRect r;
        e->GetUnionRect(&r);
        CTVUpdate area(r.left, r.top, r.right, r.bottom);
        // The area is taken before the record is replaced, so the label's old place is repainted.
        doc->UpdateAllViews(tvhint::kRect, &area);
        doc->UpdateAllItems();
        *ref = DragLabel;
        break;
    }
    // The drag label is reset after the drop so a later drag starts clean.
    DragLabel = CObjRefV1();
    doc->DeleteClipboardItem();
}

void CTovarineView1::OnDragLeave() {
    // Discards the groups and label read for the drag, so a later drop has to read its data again.
    DragGroups.DeleteAll();
    DragLabel = CObjRefV1();
    m_feedbackGroups.clear();
    m_bFeedbackBlock = false;
    m_bFeedbackLabel = false;
    update();
}

void CTovarineView1::DoDrawDragFeedback(fw::CDC* pDC) {
    if (m_bFeedbackBlock) {
        fw::CRect block = DragRect;
        // The block's outline is widened by 2 on the left and top and by 1 on the right and
        // bottom. Group rectangles are drawn as they are, in logical units.
        block.left -= 2;
        block.top -= 2;
        block.right += 1;
        block.bottom += 1;
        pDC->DrawFocusRect(block);
        for (const fw::CRect& r : m_feedbackGroups)
            pDC->DrawFocusRect(r);
    }
    if (m_bFeedbackLabel) {
        fw::CRect r = m_rectLastErased;
        // The label's feedback is kept in device units and is converted here for drawing.
        pDC->DPtoLP(&r);
        r.NormalizeRect();
        pDC->DrawFocusRect(r);
    }
}

// ---------------------------------------------------------------- window events

void CTovarineView1::dragEnterEvent(QDragEnterEvent* event) {
    const QPoint q = event->position().toPoint();
    const Qt::DropAction action =
        OnDragEnter(event->mimeData(), event->modifiers(), fw::CPoint(q.x(), q.y()));
    // An ignored event gives no drop at this point.
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CTovarineView1::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint q = event->position().toPoint();
    const Qt::DropAction action =
        OnDragOver(event->mimeData(), event->modifiers(), fw::CPoint(q.x(), q.y()));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CTovarineView1::dragLeaveEvent(QDragLeaveEvent* event) {
    OnDragLeave();
    event->accept();
}

void CTovarineView1::dropEvent(QDropEvent* event) {
    const QPoint q = event->position().toPoint();
    // The effect proposed by the last move is passed on and confirmed only if OnDrop accepts it.
    const Qt::DropAction effect = event->dropAction();
    if (OnDrop(event->mimeData(), effect, fw::CPoint(q.x(), q.y()))) {
        event->setDropAction(effect);
        event->accept();
    } else {
        event->ignore();
    }
}
