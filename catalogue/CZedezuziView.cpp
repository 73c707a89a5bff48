/*
 * Shows the catalogue document's search result as table X or table Y, zoomed and scrolled, and
 * prints or previews it. DoSetScrollSizes turns the table's extent, given in 0.1 mm, into screen
 * pixels. DoLayoutScrollBars fits the two scroll bars to that size. OnPrepareDC maps each paint so
 * that 297 mm spans the zoomed window, shifted by the scroll position. Every print command ends in
 * DoPrintJob, which calls OnPreparePrinting once and then OnPrepareDCPrinting and OnPrint once per
 * page, until the page result is no longer 1.
 */
#include "catalogue/CZedezuziView.h"

#include "catalogue/CZedezuziApp.h"
#include "catalogue/CZedezuziDoc.h"
#include "catalogue/model/PrintMapping.h"

#include "shellcommon/PrinterServices.h"

#include "framework/CommandIds.h"
#include "framework/DeviceContext.h"
#include "framework/PrintOutput.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

FW_IMPLEMENT_VIEW(CZedezuziView)

namespace {

// 297 mm, the reference length of the screen mapping.
constexpr int kReference = 2970;
// Pages of one job at most: a table never has this many, so a job that
// would not end is ended here.
constexpr int kMaxPages = 10000;

} // namespace

// The scroll bars are the view's own children and are placed by DoLayoutScrollBars. A value change
// only repaints, because OnPrepareDC reads the scroll position at each paint.
CZedezuziView::CZedezuziView() {
    m_wndHScroll = new QScrollBar(Qt::Horizontal, this);
    m_wndVScroll = new QScrollBar(Qt::Vertical, this);
    connect(m_wndHScroll, &QScrollBar::valueChanged, this, [this] { update(); });
    connect(m_wndVScroll, &QScrollBar::valueChanged, this, [this] { update(); });

    // Each of the three print commands ends in a call to DoPrintJob.
    OnCommand(fw::id::FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(fw::id::FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    OnCommand(fw::id::FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

// Null when the view's document is not a CZedezuziDoc; every caller in this file checks for it.
CZedezuziDoc* CZedezuziView::GetDocument() const {
    return dynamic_cast<CZedezuziDoc*>(fw::CView::GetDocument());
}

// The tables are rebuilt before the scroll sizes are set, because those sizes come from the
// tables' extents. Without a document the sizes follow a zoom of 100 and an empty extent.
void CZedezuziView::OnInitialUpdate() {
    CZedezuziDoc* doc = GetDocument();
    if (doc)
        doc->DoRebuildTables();
    DoSetScrollSizes(doc ? doc->m_infoPrint.m_nZoom : 100);
    update();
}

// Unlike OnInitialUpdate there is no rebuild here; only the sizes follow the current tables and
// zoom.
void CZedezuziView::OnUpdate(fw::CView*, long, fw::CObject*) {
    CZedezuziDoc* doc = GetDocument();
    DoSetScrollSizes(doc ? doc->m_infoPrint.m_nZoom : 100);
    update();
}

void CZedezuziView::DoSetScrollSizes(int zoom) {
    CZedezuziDoc* doc = GetDocument();
    fw::CSize extent;
    // Kind kSearchCoordination takes its size from table Y; every other kind takes it from table X
    // over the candidate count.
    if (doc && doc->m_nSearchKind == kSearchCoordination)
        extent = doc->m_listDrawDataY.GetExtent();
    else if (doc)
        extent = doc->m_listDrawDataX.GetExtent(doc->m_listCandidate.GetCount());
    // In 0.1 mm; square pixels make the ratio of the device's horizontal to
    // vertical size of 297 mm exactly 1, as the screen's two resolutions
    // tell it.
    double ratio = static_cast<double>(logicalDpiX()) / std::max(logicalDpiY(), 1);
    // 52 and 20 tenths of a millimetre are added to the extent before the zoom. For example, cx
    // 2000 at zoom 150 gives 2052 × 150 / 100 = 3078.
    int64_t totalX = (int64_t{extent.cx} + 52) * zoom / 100;
    int64_t totalY = static_cast<int64_t>((extent.cy + 20) * ratio) * zoom / 100;
    // Scroll bars count in int: a table too large for them scrolls to its
    // first 2^30 pixels.
    auto toDevice = [](int64_t lometric, int dpi) {
        // There are 254 tenths of a millimetre to the inch, so 3078 at 96 dpi gives 3078 × 96 /
        // 254 = 1163 pixels.
        return static_cast<int32_t>(std::min<int64_t>(lometric * dpi / 254, int64_t{1} << 30));
    };
    m_sizeTotal = fw::CSize(toDevice(totalX, logicalDpiX()), toDevice(totalY, logicalDpiY()));
    // A page step is a tenth of the total and a line step a hundredth, so a 1163-pixel table pages
    // by 116 pixels and steps by 11.
    m_sizePage = fw::CSize(m_sizeTotal.cx / 10, m_sizeTotal.cy / 10);
    m_sizeLine = fw::CSize(m_sizeTotal.cx / 100, m_sizeTotal.cy / 100);
    DoLayoutScrollBars();
}

// Room for a bar is taken only when the bar is needed. The horizontal need is checked again after
// the vertical bar narrows the client area, because the narrower width can make that bar
// necessary.
void CZedezuziView::DoLayoutScrollBars() {
    int bar = m_wndVScroll->sizeHint().width();
    int barH = m_wndHScroll->sizeHint().height();
    int clientW = width();
    int clientH = height();
    bool needH = m_sizeTotal.cx > clientW;
    bool needV = m_sizeTotal.cy > clientH;
    if (needH)
        clientH -= barH;
    if (needV)
        clientW -= bar;
    needH = m_sizeTotal.cx > clientW;
    m_wndHScroll->setVisible(needH);
    m_wndVScroll->setVisible(needV);
    m_wndHScroll->setGeometry(0, height() - barH, clientW, barH);
    m_wndVScroll->setGeometry(width() - bar, 0, bar, clientH);
    // The range ends where the table's far edge meets the client edge, and it is 0 when the table
    // fits.
    m_wndHScroll->setRange(0, std::max(0, m_sizeTotal.cx - clientW));
    m_wndVScroll->setRange(0, std::max(0, m_sizeTotal.cy - clientH));
    // A total under 10 or under 100 pixels gives a step of 0, which is raised to 1 so the bar
    // still moves.
    m_wndHScroll->setPageStep(std::max(1, m_sizePage.cx));
    m_wndVScroll->setPageStep(std::max(1, m_sizePage.cy));
    m_wndHScroll->setSingleStep(std::max(1, m_sizeLine.cx));
    m_wndVScroll->setSingleStep(std::max(1, m_sizeLine.cy));
}

fw::CPoint CZedezuziView::GetScrollPosition() const {
    return fw::CPoint(m_wndHScroll->value(), m_wndVScroll->value());
}

void CZedezuziView::ScrollToPosition(fw::CPoint position) {
    m_wndHScroll->setValue(position.x);
    m_wndVScroll->setValue(position.y);
}

// The layout follows each resize so that the ranges match the new client size.
void CZedezuziView::resizeEvent(QResizeEvent* event) {
    fw::CView::resizeEvent(event);
    DoLayoutScrollBars();
}

void CZedezuziView::wheelEvent(QWheelEvent* event) {
    // Shift sends the wheel to the horizontal bar. One notch (a delta of 120) moves three single
    // steps, and a forward turn (positive delta) lowers the value.
    QScrollBar* bar = event->modifiers() & Qt::ShiftModifier ? m_wndHScroll : m_wndVScroll;
    int steps = event->angleDelta().y() / 120;
    bar->setValue(bar->value() - steps * 3 * bar->singleStep());
    event->accept();
}

void CZedezuziView::OnPrepareDC(fw::CDC* pDC) {
    if (pDC->IsPrinting())
        return; // the print job sets its page's mapping
    CZedezuziDoc* doc = GetDocument();
    int zoom = doc ? doc->m_infoPrint.m_nZoom : 100;
    // A zoom of 0 or below would divide by zero in the window extent, so it falls back to 100.
    if (zoom <= 0)
        zoom = 100;
    // 297 mm on the device, and the window over it shrunk by the zoom.
    pDC->SetMapMode(fw::MM_LOMETRIC);
    // Converting the point (2970, 2970) in MM_LOMETRIC gives the device span of 297 mm. It is
    // measured from the viewport origin so that any offset drops out.
    fw::CPoint device(kReference, kReference);
    pDC->LPtoDP(&device, 1);
    int deviceX = std::abs(device.x - pDC->GetViewportOrg().x);
    int deviceY = std::abs(device.y - pDC->GetViewportOrg().y);
    pDC->SetMapMode(fw::MM_ANISOTROPIC);
    // At zoom 200 the window is 1485 units, so 148.5 mm fills the device span of 297 mm and the
    // table draws twice as large. The negative viewport y keeps y growing upward, as in
    // MM_LOMETRIC.
    pDC->SetWindowExt(kReference * 100 / zoom, kReference * 100 / zoom);
    pDC->SetViewportExt(deviceX, -deviceY);
    fw::CPoint scroll = GetScrollPosition();
    // The origin moves by the scroll bars' values in device pixels, so scrolled content moves up
    // and to the left.
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

void CZedezuziView::OnDraw(fw::CDC* pDC) {
    CZedezuziDoc* doc = GetDocument();
    if (!doc)
        return;
    // Draws the same table that the scroll sizes were taken from.
    if (doc->m_nSearchKind == kSearchCoordination)
        doc->m_listDrawDataY.DoDraw(pDC);
    else
        doc->m_listDrawDataX.DoDraw(pDC);
}

// Runs at the start of each print job, preview repaints included. It sets the application
// printer's orientation and paper size from the document and sets the page result to 1.
void CZedezuziView::OnPreparePrinting() {
    CZedezuziDoc* doc = GetDocument();
    if (CZedezuziApp* app = ZedezuziApp(); app && doc)
        app->SetPrinterOrientation(static_cast<int16_t>(doc->m_infoPrint.m_nOrientation),
                                   static_cast<int16_t>(doc->m_infoPrint.m_nPaperSize));
    m_nLastPrintResult = 1;
}

void CZedezuziView::OnPrepareDCPrinting(fw::CDC* pDC, const CPrintInfo& info) {
    CZedezuziDoc* doc = GetDocument();
    if (!doc)
        return;
    // The page mapping always gets table X's height and table Y's width, whichever kind is
    // searched, together with the document's print settings.
    DoSetPrintMapping(pDC, doc->m_nSearchKind, info, doc->m_infoPrint,
                      doc->m_listDrawDataX.GetExtent(doc->m_listCandidate.GetCount()).cy,
                      doc->m_listDrawDataY.GetExtent().cx);
}

void CZedezuziView::OnPrint(fw::CDC* pDC, const CPrintInfo& info) {
    CZedezuziDoc* doc = GetDocument();
    if (!doc)
        return;
    int kind = doc->m_nSearchKind;
    // Kinds from kSearchOptional to kSearchSelective print table X, and kSearchCoordination prints
    // table Y. The table's return is kept as the page result, and 1 asks for another page.
    if (kind >= kSearchOptional && kind <= kSearchSelective)
        m_nLastPrintResult = doc->m_listDrawDataX.DoPrint(pDC, info, doc->m_infoPrint);
    else if (kind == kSearchCoordination)
        m_nLastPrintResult = doc->m_listDrawDataY.DoPrint(pDC, info, doc->m_infoPrint);
    else
        m_nLastPrintResult = 0; // nothing to print: the job ends with its one empty page
}

int CZedezuziView::DoPrintJob(QPrinter* printer, std::string path, bool preview) {
    if (!printer)
        return 0;
    // Into a PDF file through memory and the safe writer, never straight
    // through the printer (the preview passes no file and paints on its own).
    if (path.empty() && !preview && fw::IsPrintingToFile(printer))
        path = printer->outputFileName().toStdString();
    // Called here as well, so that every job, each preview repaint included, starts with the
    // printer set up and the page result at 1.
    OnPreparePrinting();
    fw::CPrintOutput output(printer, path);
    QPainter painter;
    if (!painter.begin(output.Device()))
        return 0;
    CPrintInfo info;
    ::GetPrinterPageSize(printer, info.m_sizePage, &info.m_ptOffset);
    int pages = 0;
    // Page 1 uses the page begun with the painter; each later page starts a new one, and a refused
    // new page ends the job. A page counts once it is printed, the last one included. A result
    // other than 1 ends the job after that page, and kMaxPages bounds the loop otherwise.
    for (int page = 1; page <= kMaxPages; ++page) {
        if (page > 1 && !output.NewPage())
            break;
        info.m_nCurPage = static_cast<unsigned>(page);
        // Each page gets its own device context over the same painter. OnPrepareDCPrinting sets
        // its mapping before OnPrint draws.
        fw::CDC dc(&painter, true);
        OnPrepareDCPrinting(&dc, info);
        OnPrint(&dc, info);
        ++pages;
        if (m_nLastPrintResult != 1)
            break;
    }
    // When finishing fails, the pages already painted count for nothing and the result is 0.
    if (!output.Finish(painter))
        return 0;
    return pages;
}

// An empty string means print without asking: either the printer is a real one or it already names
// its file.
std::optional<std::string> CZedezuziView::AskPrintFile(QPrinter* printer) {
    // No printer on the machine: the user names the PDF file, each time.
    if (!fw::IsPrintingToFile(printer) || !printer->outputFileName().isEmpty())
        return std::string();
    // The default name applies when the document has no title. Otherwise the title's complete base
    // name is used, so "Plant.v2.cat" becomes "Plant.v2".
    std::string name = "Catalogue";
    std::string document;
    if (const fw::CDocument* doc = fw::CView::GetDocument()) {
        if (!doc->GetTitle().empty())
            name =
                QFileInfo(QString::fromStdString(doc->GetTitle())).completeBaseName().toStdString();
        document = doc->GetPathName();
    }
    // Beside a saved document, as the main program proposes.
    return fw::AskPrintFileName(this, fw::ProposedPrintFolder(document) + "/" + name + ".pdf");
}

void CZedezuziView::OnFilePrint() {
    CZedezuziApp* app = ZedezuziApp();
    if (!app)
        return;
    OnPreparePrinting();
    QPrinter* printer = app->GetPrinter();
    // A printer that writes a file but has no file name yet skips the print dialog: the user names
    // the file, and an empty answer prints nothing.
    if (fw::IsPrintingToFile(printer) && printer->outputFileName().isEmpty()) {
        if (std::optional<std::string> path = AskPrintFile(printer))
            DoPrintJob(printer, *path);
        return;
    }
    // Otherwise the print dialog edits the application's printer, and only acceptance prints.
    // DoPrintJob takes the path from the printer when the printer writes a file.
    QPrintDialog dialog(printer, this);
    if (CZedezuziDoc::RunDialog(dialog) != QDialog::Accepted)
        return;
    DoPrintJob(printer);
}

// There is no dialog: a real printer prints at once, and a PDF printer prints after the file has
// been asked for.
void CZedezuziView::OnFilePrintDirect() {
    CZedezuziApp* app = ZedezuziApp();
    if (!app)
        return;
    if (std::optional<std::string> path = AskPrintFile(app->GetPrinter()))
        DoPrintJob(app->GetPrinter(), *path);
}

void CZedezuziView::OnFilePrintPreview() {
    CZedezuziApp* app = ZedezuziApp();
    if (!app)
        return;
    OnPreparePrinting();
    QPrintPreviewDialog dialog(app->GetPrinter(), this);
    fw::CloseOnEscape(dialog);
    // The preview may request painting more than once. Each request runs a whole job onto the
    // preview's printer, with no file.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { DoPrintJob(printer, std::string(), true); });
    CZedezuziDoc::RunDialog(dialog);
}
