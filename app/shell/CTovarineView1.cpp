/*
 * Shows the document's skeleton in a scrolled, zoomable view and turns menu commands and mouse
 * input into edits of the document's group list. DoPrepareMapping sets up the mapping from the
 * frame counts and zoom on screen, or from the printer page and margins when printing. OnPrepareDC
 * also recomputes the groups' device-unit trackers, and the hit-testing handlers take a freshly
 * prepared DC from GetClientDC. Edits follow one order: check the mode and selection, SaveUndo,
 * change m_listGroups, repaint the affected logical rectangles through kRect hints, then set the
 * modified flag. A mouse press records a pending drag, a select-alone flag and the press point,
 * which OnMouseMove and OnLButtonUp later resolve; the scroll position and zoom are kept in the
 * document's m_infoSkeleton.
 */
#include "CTovarineView1.h"

#include "CChildFrame1.h"
#include "CTovarineApp.h"
#include "CTovarineDoc.h"
#include "CTovarineSrvrItem.h"
#include "ZoomBox.h"

#include "app/records/CTVUpdate.h"
#include "app/records/TovarineIds.h"
#include "app/shell/ContextMenu.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/ElementKindTable.h"

#include "framework/CommandIds.h"
#include "framework/DeviceContext.h"
#include "framework/Format.h"
#include "framework/MdiFrame.h"
#include "framework/MessageBox.h"
#include "framework/RectTracker.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

FW_IMPLEMENT_VIEW(CTovarineView1)

namespace {

// Grid cell size. Frame counts and used extents are multiplied by it, so a skeleton 10 frames wide
// is 400 logical units wide.
constexpr int32_t kCell = kGridUnit; // 40 logical units
// Bit flags of the keys mask passed between the handlers here: KeysOf sets kShift for a held Shift
// key, and mouseMoveEvent sets kLeftButton for a held left button.
constexpr uint32_t kShift = 4;
constexpr uint32_t kLeftButton = 1;

// The wait cursor for the time of a command.
class WaitCursor {
public:
    // The override cursor is pushed on construction and popped on destruction, so a scope holding
    // one restores the cursor even on early return. Copying is deleted so one push is never popped
    // twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Only Shift reaches the keys mask; Ctrl and the other modifiers are dropped, so the handlers
// treat them as no modifier at all.
uint32_t KeysOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier) ? kShift : 0u;
}

} // namespace

// One insert command: the kind it places, how often the new symbol is
// turned, and the directions (16 above, 64 below) in which a single-phase
// neighbour is an error.
struct CTovarineView1::InsertRow {
    unsigned command;
    int32_t kind;
    // Variant 0 is passed to DoEndInsert as vertical and moves the insertion cursor down after the
    // symbol; any other variant moves it right. For example, ID_INSERT_BUSBAR_H (variant 1)
    // advances the cursor to the right.
    int32_t variant;
    // Up to two directions to check after insertion, where 0 means no check. For example, {16, 0}
    // checks only above.
    int32_t checks[2];
};

// Linear search over a static table built on the first call. It returns a pointer into that table,
// which lives as long as the program, or nullptr for a command with no row, such as the text box
// and the contactor.
const CTovarineView1::InsertRow* CTovarineView1::FindInsertRow(unsigned command) {
    static const InsertRow rows[] = {
        {tvid::ID_INSERT_SOURCE, kKindSource, 0, {64, 0}},
        {tvid::ID_INSERT_HVCB, kKindHVCB, 0, {16, 64}},
        {tvid::ID_INSERT_TRANS3, kKindTrans3, 0, {16, 64}},
        {tvid::ID_INSERT_GENERATOR, kKindGenerator, 0, {64, 0}},
        {tvid::ID_INSERT_MOTOREFF, kKindMotorEff, 0, {16, 0}},
        {tvid::ID_INSERT_ZEROCOND, kKindZeroCond, 0, {0, 0}},
        {tvid::ID_INSERT_BUSBAR, kKindBusBar, 0, {0, 0}},
        {tvid::ID_INSERT_BUSBAR_H, kKindBusBar, 1, {0, 0}},
        {tvid::ID_INSERT_WIRE, kKindWire, 0, {0, 0}},
        {tvid::ID_INSERT_WIRE_H, kKindWire, 1, {0, 0}},
        {tvid::ID_INSERT_LVCB, kKindLVCB, 0, {0, 0}},
        {tvid::ID_INSERT_LVCB_LEFT, kKindLVCB, 1, {0, 0}},
        {tvid::ID_INSERT_LVCB_RIGHT, kKindLVCB, 2, {0, 0}},
        {tvid::ID_INSERT_LOAD, kKindLoad, 0, {0, 0}},
        {tvid::ID_INSERT_MOTOR, kKindMotor, 0, {0, 0}},
        {tvid::ID_INSERT_CAPACITOR, kKindCapacitor, 0, {16, 0}},
        {tvid::ID_INSERT_BUSDUCT, kKindBusDuct, 0, {0, 0}},
        {tvid::ID_INSERT_BUSDUCT_H, kKindBusDuct, 1, {0, 0}},
        {tvid::ID_INSERT_TRANS1, kKindTrans1, 0, {16, 0}},
    };
    for (const InsertRow& row : rows) {
        if (row.command == command)
            return &row;
    }
    return nullptr;
}

// Text and contactor have no table row. The contactor command places a contactor and a thermal
// together, so it needs models for both kinds. Any other command is available only if it has a row
// and that row's kind has a model.
bool CTovarineView1::IsInsertAvailable(unsigned command) {
    if (command == tvid::ID_INSERT_TEXT)
        return ElementKindTable::HasModel(kKindText);
    if (command == tvid::ID_INSERT_CONTACTOR)
        return ElementKindTable::HasModel(kKindContactor) &&
               ElementKindTable::HasModel(kKindThermal);
    const InsertRow* row = FindInsertRow(command);
    return row && ElementKindTable::HasModel(row->kind);
}

CTovarineView1::CTovarineView1() {
    // Tracking is on so OnMouseMove also runs with no button held, which GetCursorAt needs to
    // change the cursor over handles and symbols.
    setMouseTracking(true);
    setAcceptDrops(true);
    EnablePrintCommands();
    RegisterCommands();
}

CTovarineView1::~CTovarineView1() = default;

// Returns null when there is no document or the document is of another type. Helpers such as
// DoBeginInsert and DoStoreClickPoint dereference the result directly and rely on their callers
// having checked it.
CTovarineDoc* CTovarineView1::GetDocument() const {
    return dynamic_cast<CTovarineDoc*>(fw::CScrollView::GetDocument());
}

void CTovarineView1::RegisterCommands() {
    // Every insert command is enabled in drawing mode only, and only when
    // the program has the kinds it places.
    auto updateInsert = [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        // m_nID is the command being updated, so this one lambda serves every insert command.
        ui.Enable(doc && doc->m_nMode == 1 && IsInsertAvailable(ui.m_nID));
    };
    // Each ID in this range is routed to OnInsertElement, which does nothing for an ID that has no
    // row in FindInsertRow.
    for (unsigned command = tvid::ID_INSERT_SOURCE; command <= tvid::ID_INSERT_CAPACITOR;
         ++command) {
        OnCommand(command, [this, command] { OnInsertElement(command); });
        OnUpdateCommandUI(command, updateInsert);
    }
    // These three IDs are registered on their own, apart from the range above.
    for (unsigned command :
         {tvid::ID_INSERT_BUSDUCT, tvid::ID_INSERT_BUSDUCT_H, tvid::ID_INSERT_TRANS1}) {
        OnCommand(command, [this, command] { OnInsertElement(command); });
        OnUpdateCommandUI(command, updateInsert);
    }
    OnCommand(tvid::ID_INSERT_CONTACTOR, [this] { OnInsertContactorThermal(); });
    OnUpdateCommandUI(tvid::ID_INSERT_CONTACTOR, updateInsert);
    OnCommand(tvid::ID_INSERT_TEXT, [this] { OnInsertTextBox(); });
    OnUpdateCommandUI(tvid::ID_INSERT_TEXT, updateInsert);

    // Delete and cut need mode 1 and a selection. Copy needs only a selection, and select-all,
    // group and ungroup do not depend on the mode.
    OnCommand(fw::id::EDIT_CLEAR, [this] { OnEditDelete(); });
    OnUpdateCommandUI(fw::id::EDIT_CLEAR, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && doc->m_nMode == 1 && doc->m_listGroups.GetSelected() > 0);
    });
    OnCommand(fw::id::EDIT_SELECT_ALL, [this] { OnEditSelectAll(); });
    OnUpdateCommandUI(fw::id::EDIT_SELECT_ALL, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && !doc->m_listGroups.IsEmpty());
    });
    OnCommand(fw::id::EDIT_COPY, [this] { OnEditCopy(); });
    OnUpdateCommandUI(fw::id::EDIT_COPY, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && doc->m_listGroups.GetSelected() > 0);
    });
    OnCommand(fw::id::EDIT_CUT, [this] { OnEditCut(); });
    OnUpdateCommandUI(fw::id::EDIT_CUT, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && doc->m_nMode == 1 && doc->m_listGroups.GetSelected() > 0);
    });
    OnCommand(fw::id::EDIT_PASTE, [this] { OnEditPaste(); });
    OnUpdateCommandUI(fw::id::EDIT_PASTE, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        // The clipboard may hold no mime data, hence the null check. Paste is offered only for
        // data in SymbolMimeType.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ui.Enable(doc && doc->m_nMode == 1 && data && data->hasFormat(SymbolMimeType()));
    });
    OnCommand(tvid::ID_EDIT_GROUP, [this] { OnGroup(); });
    OnUpdateCommandUI(tvid::ID_EDIT_GROUP, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && doc->m_listGroups.GetSelected() >= 2);
    });
    OnCommand(tvid::ID_EDIT_UNGROUP, [this] { OnUngroup(); });
    OnUpdateCommandUI(tvid::ID_EDIT_UNGROUP, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        ui.Enable(doc && !doc->m_listGroups.IsNoSelectedCompound());
    });
    OnCommand(tvid::ID_EDIT_ROTATE, [this] { OnRotate(); });
    OnUpdateCommandUI(tvid::ID_EDIT_ROTATE, [this](fw::CCmdUI& ui) {
        CTovarineDoc* doc = GetDocument();
        // Both pointer arguments are null, so this call only counts the rotatable groups. OnRotate
        // makes the same call with a vector to collect them.
        ui.Enable(doc && doc->m_nMode == 1 &&
                  doc->m_listGroups.CollectRotatable(nullptr, nullptr, 1) > 0);
    });
}

// ---------------------------------------------------------------- mapping

void CTovarineView1::OnPrepareDC(fw::CDC* pDC) {
    // The mapping must be set first, because DoCalcTrackerRect converts group rectangles with this
    // DC and must see the final mapping and scroll origin.
    DoPrepareMapping(pDC);
    CTovarineDoc* doc = GetDocument();
    if (!doc || pDC->IsPrinting())
        return;
    // The trackers follow the mapping: they are in device units.
    for (auto& group : doc->m_listGroups)
        group->DoCalcTrackerRect(pDC);
}

void CTovarineView1::DoPrepareMapping(fw::CDC* pDC) {
    fw::CScrollView::OnPrepareDC(pDC);
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    const CInfoSkeleton& info = doc->m_infoSkeleton;
    const int32_t width = info.m_nFrameCountX * kCell;
    const int32_t height = info.m_nFrameCountY * kCell;
    if (!pDC->IsPrinting()) {
        pDC->SetMapMode(fw::MM_ISOTROPIC);
        pDC->SetWindowExt(width, height);
        pDC->SetWindowOrg(0, 0);
        // Example: 10 frames wide at zoom 150 gives a window extent of 400 and a viewport extent
        // of 600, so one logical unit spans 1.5 device units. Isotropic mode keeps the same ratio
        // on both axes.
        pDC->SetViewportExt(width * info.m_nZoom / 100, height * info.m_nZoom / 100);
        return;
    }

    // The page in 0.1 mm: the printable width between the side margins, and
    // the height left under the title block above the bottom margin.
    fw::CSize page;
    fw::CPoint offsets;
    // Without an app object, page and offsets keep their default-constructed values.
    if (CTovarineApp* app = TovarineApp())
        app->GetPrinterPageSize(page, &offsets);
    // MM_LOMETRIC is used here only to convert device units to 0.1 mm and back; the mapping is
    // switched to isotropic further down.
    pDC->SetMapMode(fw::MM_LOMETRIC);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    fw::CSize pageLm = page;
    pDC->DPtoLP(&pageLm);
    fw::CSize offsetLm(offsets.x, offsets.y);
    pDC->DPtoLP(&offsetLm);
    const fw::CRect& margins = info.m_rectMargins;
    // Margins are multiplied by 10 to turn millimetres into 0.1 mm. Example: a page 2100 units
    // wide with 20 and 10 mm side margins leaves 2100 - 300 = 1800.
    const int32_t boxWidth = pageLm.cx - (margins.left + margins.right) * 10;
    // The skeleton starts under the whole title block (32 mm), so the box
    // is the height the block leaves above the bottom margin.
    const int32_t boxHeight =
        pageLm.cy - (margins.top + margins.bottom) * 10 - CTovarineDoc::kTitleBlockHeight;
    // Each side is clamped to at least 1 so that a page smaller than its margins and title block
    // still gives a positive viewport extent.
    fw::CSize boxDev(std::max(1, boxWidth), std::max(1, boxHeight));
    pDC->LPtoDP(&boxDev);
    fw::CSize leftDev(margins.left * 10, 0);
    pDC->LPtoDP(&leftDev);
    fw::CSize topDev(0, margins.top * 10 + CTovarineDoc::kTitleBlockHeight);
    pDC->LPtoDP(&topDev);

    pDC->SetMapMode(fw::MM_ISOTROPIC);
    pDC->SetWindowExt(width, height);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportExt(boxDev.cx, boxDev.cy);
    // Isotropic mapping may shrink one viewport axis to keep the aspect ratio, and the width it
    // actually kept decides the horizontal centring. Example: a box 1000 device units wide with
    // 800 kept shifts the origin right by 100.
    const int32_t fitted = std::abs(pDC->GetViewportExt().cx);
    // The origin sits at the left margin plus the centring shift, below the top margin and title
    // block, and each coordinate is moved back by the printer offsets from GetPrinterPageSize.
    pDC->SetViewportOrg(leftDev.cx + (boxDev.cx - fitted) / 2 - offsets.x, topDev.cy - offsets.y);
}

void CTovarineView1::OnDraw(fw::CDC* pDC) {
    if (CTovarineDoc* doc = GetDocument())
        doc->DoDrawSkeleton(pDC, 0);
    // Drag feedback is drawn on screen only, so a printed page shows just the skeleton.
    if (!pDC->IsPrinting())
        DoDrawDragFeedback(pDC);
}

std::unique_ptr<fw::CDC> CTovarineView1::GetClientDC() {
    // The DC is fully prepared with trackers recomputed, so it suits hit tests against m_tracker.
    auto dc = std::make_unique<fw::CDC>(nullptr);
    OnPrepareDC(dc.get());
    return dc;
}

std::unique_ptr<fw::CDC> CTovarineView1::GetMappingDC() {
    auto dc = std::make_unique<fw::CDC>(nullptr);
    // Sets the mapping only, without tracker recomputation, which is all that pure coordinate
    // conversion such as DoInvalidateLogical needs.
    DoPrepareMapping(dc.get());
    return dc;
}

// ---------------------------------------------------------------- printing

bool CTovarineView1::OnPreparePrinting(fw::CPrintInfo* pInfo) {
    CTovarineDoc* doc = GetDocument();
    if (CTovarineApp* app = TovarineApp(); app && doc)
        app->SetPrinterOrientation(static_cast<int16_t>(doc->m_infoSkeleton.m_nOrientation),
                                   static_cast<int16_t>(doc->m_infoSkeleton.m_nPaperSize));
    // The whole skeleton is fitted onto one page.
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CTovarineView1::OnPrint(fw::CDC* pDC, fw::CPrintInfo* pInfo) {
    // The base class prints through OnDraw, using the print mapping from DoPrepareMapping.
    fw::CScrollView::OnPrint(pDC, pInfo);
    // The skeleton was clipped to its own area; the title block lies above
    // it and would be clipped away with it.
    pDC->SelectClipRgn(nullptr);
    if (CTovarineDoc* doc = GetDocument()) {
        fw::CSize block;
        // block receives the size of the drawn title block; it is not used further here.
        doc->DoDrawPageFrame(&block, pDC, 1, 0, nullptr);
    }
}

// ---------------------------------------------------------------- scrolling and zoom

fw::CPoint CTovarineView1::DoSetScrollSizes() {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return fw::CPoint();
    const CInfoSkeleton& info = doc->m_infoSkeleton;
    int32_t usedX = 0;
    int32_t usedY = 0;
    doc->m_listGroups.GetUnionRect(&usedX, &usedY);
    // The scrolled area covers the larger of the frame grid and the groups' used extent, so
    // elements placed beyond the frame stay reachable. Example: 10 frames, used 12, zoom 50 gives
    // 12 * 40 * 50 / 100 = 240 device units.
    const int32_t logicalX = std::max(info.m_nFrameCountX, usedX) * kCell;
    const int32_t logicalY = std::max(info.m_nFrameCountY, usedY) * kCell;
    const fw::CSize total(logicalX * info.m_nZoom / 100, logicalY * info.m_nZoom / 100);
    // A page is what the window shows, a line one grid cell at the zoom.
    const int32_t line = std::max(1, kCell * info.m_nZoom / 100);
    fw::CRect client = GetClientRect();
    SetScrollSizes(fw::MM_TEXT, total, fw::CSize(client.Width(), client.Height()),
                   fw::CSize(line, line));
    // The bars took their room: the page is the client that is left.
    fw::CRect after = GetClientRect();
    // A second pass runs only when the scroll bars changed the client size.
    if (after.Width() != client.Width() || after.Height() != client.Height())
        SetScrollSizes(fw::MM_TEXT, total, fw::CSize(after.Width(), after.Height()),
                       fw::CSize(line, line));
    fw::CPoint position = info.m_ptScroll;
    // An axis whose whole content fits is reset to 0. Otherwise the stored position is returned
    // unchanged for the caller to scroll to.
    if (after.Width() >= total.cx)
        position.x = 0;
    if (after.Height() >= total.cy)
        position.y = 0;
    return position;
}

void CTovarineView1::DoScrollToStored() {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    // The possibly reset position is written back before scrolling, so the document holds the
    // position the view shows.
    doc->m_infoSkeleton.m_ptScroll = DoSetScrollSizes();
    ScrollToPosition(doc->m_infoSkeleton.m_ptScroll);
}

void CTovarineView1::StoreScrollPosition() {
    if (CTovarineDoc* doc = GetDocument())
        doc->m_infoSkeleton.m_ptScroll = GetScrollPosition();
}

void CTovarineView1::OnHScroll() {
    StoreScrollPosition();
}

void CTovarineView1::OnVScroll() {
    StoreScrollPosition();
}

bool CTovarineView1::OnMouseWheel(Qt::KeyboardModifiers modifiers, int delta, fw::CPoint point) {
    // The base class scrolls first, so the stored position is read after the move. Returning true
    // marks the wheel event as handled.
    fw::CScrollView::OnMouseWheel(modifiers, delta, point);
    StoreScrollPosition();
    return true;
}

void CTovarineView1::OnSize(int cx, int cy) {
    // A zero width or height would give a zero page, so that case is skipped.
    if (cx != 0 && cy != 0)
        DoSetScrollSizes();
}

QComboBox* CTovarineView1::GetZoomBox() const {
    auto* frame = dynamic_cast<CChildFrame1*>(GetParentFrame());
    return frame ? frame->m_wndZoomBox : nullptr;
}

int32_t CTovarineView1::GetZoomOfCombo() const {
    return ZoomOfBox(GetZoomBox());
}

void CTovarineView1::DoSetZoomText(int32_t zoom) {
    SelectZoomText(GetZoomBox(), zoom);
}

void CTovarineView1::OnSelchangeZoom() {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    const int32_t zoom = GetZoomOfCombo();
    // The same zoom or a non-positive one changes nothing, and no undo step is saved.
    if (zoom == doc->m_infoSkeleton.m_nZoom || zoom <= 0)
        return;
    // Undo is saved before the zoom changes, so undoing restores the old zoom.
    doc->SaveUndo();
    doc->m_infoSkeleton.m_nZoom = zoom;
    update();
    // The position is reset first, so DoSetScrollSizes returns (0,0) on both axes and a new zoom
    // always starts at the top-left corner.
    doc->m_infoSkeleton.m_ptScroll = fw::CPoint(0, 0);
    doc->m_infoSkeleton.m_ptScroll = DoSetScrollSizes();
    ScrollToPosition(doc->m_infoSkeleton.m_ptScroll);
    doc->SetModifiedFlag();
}

// ---------------------------------------------------------------- updates

void CTovarineView1::OnInitialUpdate() {
    fw::CScrollView::OnInitialUpdate();
    m_pSelection = nullptr;
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    // The flag keeps a single connection even if OnInitialUpdate runs again for the same view.
    if (QComboBox* box = GetZoomBox(); box && !m_bZoomConnected) {
        // Only the user's choice counts as a change of the zoom, not the
        // view showing its own.
        connect(box, &QComboBox::activated, this, [this] { OnSelchangeZoom(); });
        m_bZoomConnected = true;
    }
    // Outside mode 1 the element bar is hidden, matching what the kModeChanged hint does.
    if (doc->m_nMode > 1)
        doc->ShowElementBar(0);
    DoScrollToStored();
    DoSetZoomText(doc->m_infoSkeleton.m_nZoom);
}

void CTovarineView1::OnUpdate(fw::CView*, long hint, fw::CObject* hintObject) {
    CTovarineDoc* doc = GetDocument();
    switch (hint) {
    case tvhint::kAll:
        update();
        break;
    case tvhint::kModeChanged:
        if (!doc)
            break;
        // Results are cleared when entering mode 1 or 2, and the element bar is shown only in mode
        // 1.
        if (doc->m_nMode == 1 || doc->m_nMode == 2)
            doc->DoClearResults();
        doc->ShowElementBar(doc->m_nMode == 1 ? 1 : 0);
        // A mode change also needs the rescroll, the zoom text and the full repaint done for undo.
        [[fallthrough]];
    case tvhint::kUndo:
    case tvhint::kPagesGrown:
        if (!doc)
            break;
        DoScrollToStored();
        DoSetZoomText(doc->m_infoSkeleton.m_nZoom);
        update();
        break;
    case tvhint::kRect:
        // Hint objects of any other type are ignored.
        if (auto* upd = dynamic_cast<CTVUpdate*>(hintObject))
            DoInvalidateLogical(
                fw::CRect(upd->m_nLeft, upd->m_nTop, upd->m_nRight, upd->m_nBottom));
        break;
    default:
        break;
    }
}

void CTovarineView1::DoInvalidateLogical(const fw::CRect& rect) {
    fw::CRect r = rect;
    r.NormalizeRect();
    // Each extent is rounded up to whole cells plus one, so the repaint reaches at least one cell
    // past the far edge. Example: a width of 40 gives 40 / 40 + 1 = 2 cells (right = left + 80),
    // and a height of 20 gives 1 cell (bottom = top + 40).
    r.right = r.left + ((r.right - r.left) / kCell + 1) * kCell;
    r.bottom = r.top + ((r.bottom - r.top) / kCell + 1) * kCell;
    auto dc = GetMappingDC();
    dc->LPtoDP(&r);
    // Conversion can flip an axis, so the rectangle is normalised again; one extra pixel on each
    // side covers rounding.
    r.NormalizeRect();
    r.InflateRect(1, 1);
    update(QRect(r.left, r.top, r.Width(), r.Height()));
}

// ---------------------------------------------------------------- inserting

void CTovarineView1::DoBeginInsert(fw::CDC*) {
    CTovarineDoc* doc = GetDocument();
    // Undo is saved and the selection cleared before anything is added, so undo restores the
    // skeleton as it was before the insert.
    doc->SaveUndo();
    doc->m_listGroups.DoClearSelection(*doc);
}

void CTovarineView1::DoEndInsert(fw::CDC* pDC, CObjGroup* group, const fw::CRect& symbol,
                                 bool vertical) {
    CTovarineDoc* doc = GetDocument();
    doc->InvalidateElement(group);
    // The labels once more, each element's area redrawn.
    group->DoCalcLabelV1(pDC, *doc);
    std::vector<CObjElement*> placed;
    // The walk is depth-first, so children's elements are pushed before the group's own element.
    std::function<void(CObjGroup&)> collect = [&](CObjGroup& g) {
        for (auto& child : g.GetChildren())
            collect(*child);
        if (g.GetElement())
            placed.push_back(g.GetElement());
    };
    collect(*group);
    for (CObjElement* e : placed) {
        fw::CRect r;
        e->GetUnionRect(&r);
        CTVUpdate area(r.left, r.top, r.right, r.bottom);
        doc->UpdateAllViews(tvhint::kRect, &area);
    }
    // Groups that touch the new one are laid out again before the cursor moves on.
    doc->m_listGroups.DoRelayoutTouching(pDC, *doc, group);
    if (vertical)
        doc->DoMoveCursorDown(symbol);
    else
        doc->DoMoveCursorRight(symbol);
    doc->DoGrowSkeletonPages();
    doc->SetModifiedFlag();
    // The other views are told through the base-class overload, with this view as sender.
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kInserted, nullptr);
}

void CTovarineView1::OnInsertElement(unsigned command) {
    CTovarineDoc* doc = GetDocument();
    const InsertRow* row = FindInsertRow(command);
    // These guards repeat the update-UI conditions, so a command that arrives while they do not
    // hold does nothing.
    if (!doc || !row || doc->m_nMode != 1 || !IsInsertAvailable(command))
        return;
    CObjElement* element = nullptr;
    {
        // The inner scope ends the wait cursor and the DC before the neighbour checks, which may
        // open a message box.
        WaitCursor wait;
        auto dc = GetClientDC();
        DoBeginInsert(dc.get());
        CObjGroup* group = doc->m_listGroups.AddNewGroup();
        element = group->InsertElement(dc.get(), *doc, row->kind, row->variant);
        fw::CRect symbol;
        element->GetSymbolRect(&symbol);
        DoEndInsert(dc.get(), group, symbol, row->variant == 0);
    }
    // Each non-zero direction of the row is checked in turn. For example, an HVCB checks 16 then
    // 64 and can show two message boxes.
    for (int32_t direction : row->checks) {
        if (direction != 0)
            DoCheckNeighbour(element, direction);
    }
}

void CTovarineView1::DoCheckNeighbour(CObjElement* element, int32_t direction) {
    CTovarineDoc* doc = GetDocument();
    CObjElementList list;
    // The list is built fresh from all groups, so it includes the element just placed.
    list.CollectFromGroups(doc->m_listGroups, 0, 0);
    CObjElement* neighbour = list.FindNeighbour(element, direction, 0);
    // Only a neighbour whose IsSinglePhase() returns exactly 1 counts. With no neighbour there is
    // no error mark and no message.
    if (!neighbour || neighbour->IsSinglePhase() != 1)
        return;
    element->SetErrorMark(1);
    fw::CRect r;
    element->GetUnionRect(&r);
    DoInvalidateLogical(r);
    fw::AppMessageBox(fw::LoadString(tvid::IDS_SINGLE_PHASE_NEIGHBOUR),
                      fw::mb::Ok | fw::mb::IconExclamation);
}

void CTovarineView1::OnInsertContactorThermal() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_nMode != 1 || !IsInsertAvailable(tvid::ID_INSERT_CONTACTOR))
        return;
    WaitCursor wait;
    auto dc = GetClientDC();
    DoBeginInsert(dc.get());
    CObjGroup* parent = doc->m_listGroups.AddNewGroup();
    fw::CRect pair;
    CObjElement* contactor = nullptr;
    CObjElement* thermal = nullptr;
    // The pair is placed at the stored insertion point, m_ptInsert, which is passed explicitly.
    const fw::CPoint insert = doc->m_infoSkeleton.m_ptInsert;
    parent->InsertContactorThermal(&pair, dc.get(), *doc, insert.x, insert.y, &contactor, &thermal);
    parent->DoSetTrackerStyle(doc->m_nMode);
    // Both take their numbers and their neighbours' circuit values as any
    // new element does: a pair left unnumbered would read "MC0" and "THR0".
    parent->DoInitNewElements(*doc);
    parent->DoCalcLabelV1(dc.get(), *doc);
    // The pair counts as vertical, so the cursor moves down past its combined rectangle.
    DoEndInsert(dc.get(), parent, pair, true);
}

void CTovarineView1::OnInsertTextBox() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_nMode != 1 || !IsInsertAvailable(tvid::ID_INSERT_TEXT))
        return;
    WaitCursor wait;
    auto dc = GetClientDC();
    DoBeginInsert(dc.get());
    CObjGroup* group = doc->m_listGroups.AddNewGroup();
    CObjElement* text = group->DoCreateElement(dc.get(), *doc, kKindText);
    fw::CRect symbol;
    text->GetSymbolRect(&symbol);
    // A text box also counts as vertical, so the cursor moves down past it.
    DoEndInsert(dc.get(), group, symbol, true);
}

// ---------------------------------------------------------------- edit commands

void CTovarineView1::OnEditDelete() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_nMode != 1 || doc->m_listGroups.GetSelected() == 0)
        return;
    // Deletion needs an explicit Yes. Any other answer leaves the document untouched and saves no
    // undo.
    if (fw::AppMessageBox(fw::LoadString(tvid::IDS_DELETE_ASK),
                          fw::mb::YesNo | fw::mb::IconQuestion) != fw::mb::IdYes)
        return;
    doc->SaveUndo();
    auto dc = GetClientDC();
    doc->m_listGroups.DoDeleteSelected(*doc, dc.get(), 0);
    doc->SetModifiedFlag();
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kDeleted, nullptr);
}

void CTovarineView1::OnEditSelectAll() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_listGroups.IsEmpty())
        return;
    // Selecting all saves no undo and does not set the modified flag.
    doc->m_listGroups.DoSelectAll(*doc);
}

void CTovarineView1::OnGroup() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_listGroups.GetSelected() < 2)
        return;
    doc->SaveUndo();
    auto dc = GetClientDC();
    CObjGroup* group = doc->m_listGroups.AddNewGroup();
    // The new group takes the selected groups as its children and is then selected itself, so the
    // grouped result stays selected.
    group->DoGroupSelected(dc.get(), doc->m_listGroups);
    group->DoSelect(0, true, doc->m_nMode);
    doc->InvalidateElement(group);
    doc->SetModifiedFlag();
}

void CTovarineView1::OnUngroup() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_listGroups.IsNoSelectedCompound())
        return;
    doc->SaveUndo();
    // DoUngroupSelected returns the area of what it split, and the views repaint that area through
    // the kRect hint.
    fw::CRect area = doc->m_listGroups.DoUngroupSelected();
    CTVUpdate hint(area.left, area.top, area.right, area.bottom);
    doc->UpdateAllViews(tvhint::kRect, &hint);
    doc->SetModifiedFlag();
}

void CTovarineView1::OnRotate() {
    CTovarineDoc* doc = GetDocument();
    if (!doc || doc->m_nMode != 1)
        return;
    std::vector<CObjGroup*> groups;
    // If no selected group can be rotated, no undo step is saved.
    if (doc->m_listGroups.CollectRotatable(nullptr, &groups, 1) == 0)
        return;
    doc->SaveUndo();
    auto dc = GetClientDC();
    for (CObjGroup* group : groups) {
        // The area before the turn is invalidated first, so the old drawing is erased.
        doc->InvalidateElement(group);
        group->DoCalcLabelV1(dc.get(), *doc);
        // What touched it before the turn may not touch it after.
        CObjElementList touching;
        // The touching set is taken before the turn, so elements that no longer touch the group
        // can be laid out again afterwards.
        touching.CollectTouching(doc->m_listGroups, group);
        // The element's DoRotate returns the new logical rectangle. The group takes it, and its
        // tracker gets a device-unit copy because trackers are kept in device units.
        group->m_rect = group->GetElement()->DoRotate(dc.get(), doc->m_nMode);
        fw::CRect device = group->m_rect;
        dc->LPtoDP(&device);
        group->m_tracker.m_rect = device;
        group->DoSetTrackerStyle(doc->m_nMode);
        // The labels where the turned symbol puts them, then their area.
        group->DoCalcLabelV1(dc.get(), *doc);
        doc->InvalidateElement(group);
        // The former neighbours are laid out first, then whatever touches the turned group now.
        doc->m_listGroups.DoRelayout(dc.get(), *doc, touching);
        doc->m_listGroups.DoRelayoutTouching(dc.get(), *doc, group);
    }
    doc->SetModifiedFlag();
}

// ---------------------------------------------------------------- mouse

void CTovarineView1::DoStoreClickPoint(fw::CDC* pDC, fw::CPoint point) {
    fw::CPoint logical = point;
    // The point is stored in logical units, so it does not depend on the scroll or zoom at the
    // time of the click.
    pDC->DPtoLP(&logical);
    GetDocument()->m_infoSkeleton.m_ptClick = logical;
}

void CTovarineView1::DoMoveInsertionPoint(fw::CDC* pDC, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    // Only mode 1 has an insertion cursor to move.
    if (doc->m_nMode == 1)
        doc->SetCursorPoint(pDC, point);
}

bool CTovarineView1::IsGroupHitAt(fw::CDC* pDC, fw::CPoint point) {
    for (const auto& group : GetDocument()->m_listGroups) {
        if (group->IsHitted(pDC, point))
            return true;
    }
    return false;
}

CObjElement* CTovarineView1::DoSelectLabelAt(fw::CDC* pDC, fw::CPoint point, uint32_t keys) {
    CTovarineDoc* doc = GetDocument();
    CObjElementList list;
    list.CollectFromGroups(doc->m_listGroups, 0, 0);
    CObjElement* only = nullptr;
    int selected = 0;
    for (CObjElement* e : list) {
        // Both values are normalised to 0 or 1, so a non-zero hit compares equal to a selected
        // label.
        const int32_t isSelected = e->IsSelected(100) == 1 ? 1 : 0;
        const int32_t hit = e->IsHittedSymbol(pDC, point, 100) != 0 ? 1 : 0;
        bool changed = false;
        // With Shift, only labels that were hit are toggled and the others keep their state.
        // Without Shift, each label's state is set to whether it was hit, which deselects all the
        // others.
        if (keys & kShift) {
            if (hit) {
                e->DoSelect(100, isSelected ? 0 : 1, 0);
                changed = true;
            }
        } else if (isSelected != hit) {
            e->DoSelect(100, hit, 0);
            changed = true;
        }
        // Each label that changed is repainted through a kRect hint and marks the document
        // modified.
        if (changed) {
            doc->SetModifiedFlag();
            fw::CRect r;
            e->GetUnionRect(&r);
            CTVUpdate area(r.left, r.top, r.right, r.bottom);
            doc->UpdateAllViews(tvhint::kRect, &area);
        }
        if (e->IsSelected(100) == 1) {
            ++selected;
            only = e;
        }
    }
    // Returns the element of the only selected label, or nullptr for none or several. Example: two
    // labels selected and a plain click on a third clears both, selects the third and returns it.
    return selected == 1 ? only : nullptr;
}

void CTovarineView1::OnLButtonDown(uint32_t keys, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    // Press state left over from a previous gesture is dropped first.
    m_pendingDrag = PendingDrag::none;
    m_bSelectAloneOnRelease = false;
    auto dc = GetClientDC();
    DoStoreClickPoint(dc.get(), point);
    CObjGroupList& groups = doc->m_listGroups;
    // Shift toggles the groups and labels at the point and starts no drag, resize or rubber band.
    if (keys & kShift) {
        groups.DoSelectAtPoint(dc.get(), *doc, point, kShift);
        DoSelectLabelAt(dc.get(), point, kShift);
        return;
    }
    // The hit is tested before the selection changes below.
    const bool hit = IsGroupHitAt(dc.get(), point);
    // With fewer than two selected, the click selects the first group at the point alone. With two
    // or more, the set is kept, and if it still holds two or more, the release decides whether the
    // clicked group ends up alone.
    if (groups.GetSelected() < 2) {
        groups.DoSelectFirstAtPoint(dc.get(), *doc, point, 0);
    } else {
        groups.DoSelectAtPointKeep(dc.get(), *doc, point, 0);
        // Still several: the press was on one of them.
        m_bSelectAloneOnRelease = groups.GetSelected() >= 2;
        m_ptPress = point;
    }
    if (hit && doc->m_nMode == 1) {
        // A resize handle of a selected group resizes it.
        for (const auto& group : groups) {
            // Resizing starts only from a handle of a selected group. m_fnResize, when set,
            // replaces the interactive handle tracking.
            if (group->GetSelected() == 1 &&
                group->m_tracker.DoFindHandle(point) != fw::CRectTracker::hitNothing) {
                m_bSelectAloneOnRelease = false;
                groups.DoTrackSelected(dc.get(), *doc, point, [this, point](CObjGroup& g) {
                    if (m_fnResize)
                        return m_fnResize(g, point);
                    return g.m_tracker.DoTrackHandle(this, point, false, this);
                });
                return;
            }
        }
        // Anywhere else the selected groups are dragged, once the mouse
        // moves with the button held.
        if (groups.GetSelected() > 0) {
            m_pendingDrag = PendingDrag::groups;
            m_ptPress = point;
        }
        return;
    }
    // Reached when no group was hit or the mode is not 1; a label at the point is tried next.
    if (DoSelectLabelAt(dc.get(), point, 0) != nullptr) {
        // The one selected label is dragged once the mouse moves.
        m_pendingDrag = PendingDrag::label;
        m_ptPress = point;
        return;
    }
    bool anyLabel = false;
    {
        CObjElementList list;
        list.CollectFromGroups(groups, 0, 0);
        for (CObjElement* e : list)
            anyLabel = anyLabel || e->IsSelected(100) == 1;
    }
    // A label still selected, or any mode other than 1, ends here. Only mode 1 with no label
    // selected moves the insertion point and starts a rubber band.
    if (anyLabel || doc->m_nMode != 1)
        return;
    DoMoveInsertionPoint(dc.get(), point);
    fw::CRect band;
    // m_fnRubberBand, when set, supplies the band in place of the modal tracker.
    if (m_fnRubberBand) {
        band = m_fnRubberBand(point);
    } else {
        fw::CRectTracker tracker;
        if (tracker.TrackRubberBand(this, point, true))
            band = tracker.m_rect;
    }
    band.NormalizeRect();
    // An empty band, such as a click without a drag, selects nothing more.
    if (band.IsRectEmpty())
        return;
    // A freshly prepared DC recomputes the trackers before the band is tested.
    auto after = GetClientDC();
    groups.DoSelectInRect(after.get(), *doc, band);
}

void CTovarineView1::OnLButtonUp(uint32_t, fw::CPoint point) {
    // The flags are read and cleared first, so every return path leaves no press state behind.
    const bool selectAlone = m_bSelectAloneOnRelease;
    m_bSelectAloneOnRelease = false;
    m_pendingDrag = PendingDrag::none;
    CTovarineDoc* doc = GetDocument();
    // Only a release within the drag distance of the press reduces a multi-selection to the group
    // at the press point.
    if (!doc || !selectAlone || IsMoved(point))
        return;
    auto dc = GetClientDC();
    doc->m_listGroups.DoSelectFirstAtPoint(dc.get(), *doc, m_ptPress, 0);
}

bool CTovarineView1::IsMoved(fw::CPoint point) const {
    // Uses the Manhattan distance. Example: with a drag distance of 4, a move from (10,10) to
    // (12,11) totals 3 and does not count as a move.
    return std::abs(point.x - m_ptPress.x) + std::abs(point.y - m_ptPress.y) >=
           QApplication::startDragDistance();
}

void CTovarineView1::OnRButtonDown(uint32_t keys, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    auto dc = GetClientDC();
    DoStoreClickPoint(dc.get(), point);
    CObjGroupList& groups = doc->m_listGroups;
    // Shift behaves as it does for the left button: toggle and show no menu.
    if (keys & kShift) {
        groups.DoSelectAtPoint(dc.get(), *doc, point, kShift);
        DoSelectLabelAt(dc.get(), point, kShift);
        return;
    }
    if (groups.GetSelected() < 2)
        groups.DoSelectFirstAtPoint(dc.get(), *doc, point, 0);
    else
        groups.DoSelectAtPointKeep(dc.get(), *doc, point, 0);
    // With no group selected, a hit label suppresses the menu; otherwise the insertion point moves
    // to the click.
    if (groups.GetSelected() == 0) {
        if (DoSelectLabelAt(dc.get(), point, 0) != nullptr)
            return; // a label: no menu
        DoMoveInsertionPoint(dc.get(), point);
    }
    const bool someSelected = groups.GetSelected() > 0;
    unsigned menu = 0;
    const char* popup = "SomeSelecting";
    // Each mode picks a menu resource and a submenu name. A menu of 0 shows nothing: modes 2, 3
    // and 5 to 8 with nothing selected, or any unlisted mode.
    switch (doc->m_nMode) {
    case 1:
        menu = tvid::IDR_POPUP_DRAWING;
        popup = someSelected ? "SomeSelecting" : "Un-selecting";
        break;
    case 2:
    case 3:
        menu = someSelected ? tvid::IDR_POPUP_CALCULATION : 0;
        break;
    case 4:
        menu = tvid::IDR_POPUP_SELECTION;
        popup = someSelected ? "SomeSelecting" : "Un-Selecting";
        break;
    case 5:
        menu = someSelected ? tvid::IDR_POPUP_CASCADE : 0;
        break;
    case 6:
        menu = someSelected ? tvid::IDR_POPUP_DISCRIMINATION : 0;
        break;
    case 7:
        menu = someSelected ? tvid::IDR_POPUP_WIREPROTECTION : 0;
        break;
    case 8:
        menu = someSelected ? tvid::IDR_POPUP_ELECTRICSHOCK : 0;
        popup = "OneSelecting";
        break;
    default:
        break;
    }
    if (menu == 0)
        return;
    DoTrackPopup(menu, popup, point);
    // The document may have changed through the menu's command, and the
    // click moved the insertion point, which the project keeps.
    if (CTovarineDoc* after = GetDocument())
        after->SetModifiedFlag();
}

void CTovarineView1::DoTrackPopup(unsigned menu, const std::string& popup, fw::CPoint point) {
    // m_fnPopup, when set, replaces the real context menu.
    if (m_fnPopup) {
        m_fnPopup(menu, popup, point);
        return;
    }
    DoTrackContextMenu(this, GetParentFrame(), menu, popup, point);
}

void CTovarineView1::OnLButtonDblClk(uint32_t, fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return;
    auto dc = GetClientDC();
    CObjElementList list;
    list.CollectFromGroups(doc->m_listGroups, 0, 0);
    CObjElement* target = nullptr;
    // The first element in list order whose symbol is hit wins.
    for (CObjElement* e : list) {
        if (e->IsHittedSymbol(dc.get(), point, 0) != 0) {
            target = e;
            break;
        }
    }
    if (!target)
        return;
    // DoEditElement fills two voltage slots. A slot left at 0, or one whose value did not change,
    // sends no voltage hint.
    int32_t oldVolts[2] = {0, 0};
    int32_t newVolts[2] = {0, 0};
    CEleInvalidate invalidate = [this](const fw::CRect& r) { DoInvalidateLogical(r); };
    // Only a result of exactly 1 counts as an edit; any other result leaves the document
    // unmodified.
    if (target->DoEditElement(*doc, dc.get(), invalidate, oldVolts, newVolts) != 1)
        return;
    doc->SetModifiedFlag();
    for (int i = 0; i < 2; ++i) {
        if (oldVolts[i] == 0 || newVolts[i] == 0 || oldVolts[i] == newVolts[i])
            continue;
        // The old value first, then the new, as every receiver reads them.
        CTVUpdate change;
        change.m_dwFirst = static_cast<uint32_t>(oldVolts[i]);
        change.m_dwSecond = static_cast<uint32_t>(newVolts[i]);
        // Example: slot 0 changing from 400 to 690 sends one kVoltage hint with 400 first and 690
        // second.
        doc->fw::CDocument::UpdateAllViews(this, tvhint::kVoltage, &change);
    }
    doc->fw::CDocument::UpdateAllViews(this, tvhint::kEdited, nullptr);
    // An edit can change a symbol's size (a text box's text): the group
    // follows its element.
    auto after = GetClientDC();
    // Children are handled first at each level. A group whose symbol rectangle changed takes the
    // new one, its tracker gets the device copy, and both the old and the new areas are repainted.
    std::function<void(CObjGroupList&)> follow = [&](CObjGroupList& level) {
        for (auto& group : level) {
            follow(group->GetChildren());
            const fw::CRect old = group->m_rect;
            const fw::CRect now = group->GetSymbolRect();
            if (old == now)
                continue;
            group->m_rect = now;
            fw::CRect device = now;
            after->LPtoDP(&device);
            group->m_tracker.m_rect = device;
            DoInvalidateLogical(old);
            DoInvalidateLogical(now);
        }
    };
    follow(doc->m_listGroups);
}

Qt::CursorShape CTovarineView1::GetCursorAt(fw::CPoint point) {
    CTovarineDoc* doc = GetDocument();
    if (!doc)
        return Qt::ArrowCursor;
    auto dc = GetClientDC();
    // A handle of a selected group wins over anything beneath it. Top and bottom handles give the
    // vertical cursor, left and right the horizontal one, and any other handle the four-way
    // cursor.
    if (doc->m_nMode == 1) {
        // Resize handles first: the trackers of the selected groups, then
        // the label trackers of selected labels.
        for (const auto& group : doc->m_listGroups) {
            if (group->GetSelected() != 1)
                continue;
            int handle = group->m_tracker.DoFindHandle(point);
            if (handle == fw::CRectTracker::hitTop || handle == fw::CRectTracker::hitBottom)
                return Qt::SizeVerCursor;
            if (handle == fw::CRectTracker::hitLeft || handle == fw::CRectTracker::hitRight)
                return Qt::SizeHorCursor;
            if (handle != fw::CRectTracker::hitNothing)
                return Qt::SizeAllCursor;
        }
    }
    CObjElementList list;
    list.CollectFromGroups(doc->m_listGroups, 0, 0);
    if (doc->m_nMode == 1) {
        for (CObjElement* e : list) {
            // Only elements with a single label reference have a label tracker to test. A hit
            // anywhere on it except the middle shows the four-way cursor.
            CObjRefV1* ref = e->GetOnlyRefV1();
            if (!ref)
                continue;
            fw::CRectTracker tracker(ref->GetTrackerRect(),
                                     static_cast<unsigned>(ref->m_nTrackerStyle));
            int hit = tracker.HitTest(point);
            if (hit >= 0 && hit != fw::CRectTracker::hitMiddle)
                return Qt::SizeAllCursor;
        }
    }
    // A symbol hit shows the cross unless the symbol is selected in mode 1. A label hit shows it
    // unless the label is selected.
    for (CObjElement* e : list) {
        if (e->IsHittedSymbol(dc.get(), point, 0) != 0 &&
            !(e->IsSelected(0) == 1 && doc->m_nMode == 1))
            return Qt::CrossCursor;
        if (e->IsHittedSymbol(dc.get(), point, 100) != 0 && e->IsSelected(100) != 1)
            return Qt::CrossCursor;
    }
    return Qt::ArrowCursor;
}

void CTovarineView1::OnMouseMove(uint32_t keys, fw::CPoint point) {
    // With the left button up, any pending drag or select-alone from the press is cancelled.
    if (!(keys & kLeftButton)) {
        m_pendingDrag = PendingDrag::none;
        m_bSelectAloneOnRelease = false;
    }
    if (m_bSelectAloneOnRelease && IsMoved(point))
        m_bSelectAloneOnRelease = false;
    // The pending drag starts once the pointer passes the drag distance. It is cleared first so
    // the drag runs once per press, and it begins at the press point rather than the current one.
    if (m_pendingDrag != PendingDrag::none && IsMoved(point)) {
        const PendingDrag pending = m_pendingDrag;
        m_pendingDrag = PendingDrag::none;
        if (pending == PendingDrag::groups) {
            DoDragGroups(m_ptPress);
        } else if (CTovarineDoc* doc = GetDocument()) {
            // The element whose label is the one selected.
            CObjElementList list;
            list.CollectFromGroups(doc->m_listGroups, 0, 0);
            CObjElement* only = nullptr;
            int selected = 0;
            for (CObjElement* e : list) {
                if (e->IsSelected(100) == 1) {
                    only = e;
                    ++selected;
                }
            }
            // A label drag starts only when exactly one label is selected.
            if (selected == 1)
                DoDragLabel(only, m_ptPress);
        }
        return;
    }
    // With no drag starting, the cursor is updated for the point under the mouse.
    setCursor(GetCursorAt(point));
}

void CTovarineView1::mousePressEvent(QMouseEvent* event) {
    // Only left and right presses are dispatched, and the keys mask carries Shift only, with no
    // button bit.
    const fw::CPoint p(event->position().toPoint().x(), event->position().toPoint().y());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(KeysOf(event->modifiers()), p);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(KeysOf(event->modifiers()), p);
    event->accept();
}

void CTovarineView1::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint q = event->position().toPoint();
        OnLButtonDblClk(KeysOf(event->modifiers()), fw::CPoint(q.x(), q.y()));
    }
    event->accept();
}

void CTovarineView1::mouseMoveEvent(QMouseEvent* event) {
    const QPoint q = event->position().toPoint();
    // A held left button becomes kLeftButton, so OnMouseMove can tell a drag from a hover.
    const uint32_t buttons = (event->buttons() & Qt::LeftButton) ? kLeftButton : 0u;
    OnMouseMove(KeysOf(event->modifiers()) | buttons, fw::CPoint(q.x(), q.y()));
}

void CTovarineView1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint q = event->position().toPoint();
        OnLButtonUp(KeysOf(event->modifiers()), fw::CPoint(q.x(), q.y()));
    }
    event->accept();
}

void CTovarineView1::keyPressEvent(QKeyEvent* event) {
    CTovarineDoc* doc = GetDocument();
    // Delete uses the same conditions as the EDIT_CLEAR update. Other keys, and Delete when those
    // conditions fail, go to the base class.
    if (event->key() == Qt::Key_Delete && doc && doc->m_nMode == 1 &&
        doc->m_listGroups.GetSelected() > 0) {
        OnEditDelete();
        event->accept();
        return;
    }
    fw::CScrollView::keyPressEvent(event);
}
