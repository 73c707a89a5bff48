#include "View.h"

#include "CommandIds.h"
#include "DeviceContext.h"
#include "Document.h"
#include "MdiChildFrame.h"
#include "MessageBox.h"
#include "PrintOutput.h"
#include "Region.h"
#include "WinApp.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace fw {

namespace {

CView::DialogHook& PrintDialogHook() {
    static CView::DialogHook hook;
    return hook;
}

bool RunPrintDialog(QDialog& dialog) {
    if (PrintDialogHook())
        return PrintDialogHook()(dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

CView::CView() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(w))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, CObject*) {
    update();
}

void CView::OnPrepareDC(CDC*) {}

void CView::OnDraw(CDC*) {}

void CView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void CView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    CDC dc(&painter);
    // Only what needs painting is drawn: drawings skip what lies outside.
    QRect box = event->rect();
    CRgn clip;
    clip.CreateRectRgn(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    dc.SelectClipRgn(&clip);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// ---------------------------------------------------------------- printing

CView::DialogHook CView::SetPrintDialogHook(DialogHook hook) {
    DialogHook old = std::move(PrintDialogHook());
    PrintDialogHook() = std::move(hook);
    return old;
}

void CView::EnablePrintCommands() {
    OnCommand(id::FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(id::FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    OnCommand(id::FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

bool CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    QPrinter* printer = app ? app->GetPrinter() : nullptr;
    if (!printer)
        return false;
    pInfo->m_pPrinter = printer;
    if (pInfo->m_bPreview)
        return true;
    // No printer: the pages go to a PDF file the user names, the print
    // dialog or not. A file named already (the print dialog's print to file)
    // is the job's own.
    if (IsPrintingToFile(printer) && printer->outputFileName().isEmpty()) {
        std::optional<std::string> path = AskPrintFileName(this, GetPrintFileSuggestion());
        if (!path)
            return false;
        pInfo->m_strOutputPath = *path;
        return true;
    }
    if (pInfo->m_bDirect)
        return true;
    QPrintDialog dialog(printer, this);
    // An unknown page count lets the user ask for any range.
    dialog.setMinMax(static_cast<int>(pInfo->m_nMinPage), static_cast<int>(pInfo->m_nMaxPage));
    return RunPrintDialog(dialog);
}

std::string CView::GetPrintFileSuggestion() const {
    // "<project> - <view>", from the document's title and the frame's.
    std::string name;
    std::string document;
    if (m_pDocument) {
        const QFileInfo title(QString::fromStdString(m_pDocument->GetTitle()));
        name = title.completeBaseName().toStdString();
        document = m_pDocument->GetPathName();
    }
    if (const CMDIChildWnd* frame = GetParentFrame()) {
        QString caption = frame->windowTitle().remove(QStringLiteral("[*]"));
        const int dash = caption.lastIndexOf(QStringLiteral(" - "));
        const std::string view =
            (dash >= 0 ? caption.mid(dash + 3) : caption).trimmed().toStdString();
        if (!view.empty() && view != name)
            name = name.empty() ? view : name + " - " + view;
    }
    // Characters no file name takes.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            c = '_';
    if (name.empty())
        name = "Print";
    return ProposedPrintFolder(document) + "/" + name + ".pdf";
}

int CView::DoPrintPages(QPrinter* printer, CPrintInfo& info) {
    if (!printer)
        return 0;
    // Into a PDF file, never straight through the printer: the preview
    // paints on the printer's own preview instead.
    std::string path = info.m_strOutputPath;
    if (path.empty() && !info.m_bPreview && IsPrintingToFile(printer))
        path = printer->outputFileName().toStdString();
    CPrintOutput output(printer, path);
    QPainter painter;
    if (!painter.begin(output.Device())) {
        AppMessageBox("The printer could not be started: nothing was printed.",
                      mb::Ok | mb::IconExclamation);
        return 0;
    }
    // The job ends (the painter closes the printer's output) whatever a page
    // does, and the view forgets the job.
    struct JobEnd {
        QPainter& painter;
        CPrintInfo*& current;
        ~JobEnd() {
            current = nullptr;
            if (painter.isActive())
                painter.end();
        }
    } jobEnd{painter, m_pPrintInfo};

    info.m_pPrinter = printer;
    info.m_rectDraw = CRect(0, 0, output.Device()->width(), output.Device()->height());
    // The print dialog's range narrows the pages. With an unknown page count
    // the first page is printed, and later ones while the view's OnPrepareDC
    // lets the job continue; a view may end the job by lowering the maximum
    // page while it prints.
    unsigned first = info.m_nMinPage;
    unsigned last = info.m_nMaxPage;
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = std::max(first, static_cast<unsigned>(printer->fromPage()));
        last = std::min(last, static_cast<unsigned>(printer->toPage()));
    }
    CDC jobDC(&painter, true);
    OnBeginPrinting(&jobDC, &info);
    int pages = 0;
    for (unsigned page = first; page <= last && page <= info.m_nMaxPage; ++page) {
        info.m_nCurPage = page;
        info.m_bContinuePrinting = info.m_nMaxPage != CPrintInfo::kUnknownPages || page == first;
        CDC dc(&painter, true);
        m_pPrintInfo = &info;
        OnPrepareDC(&dc);
        if (!info.m_bContinuePrinting)
            break;
        if (pages > 0 && !output.NewPage())
            break;
        OnPrint(&dc, &info);
        ++pages;
    }
    m_pPrintInfo = nullptr;
    OnEndPrinting(&jobDC, &info);
    // A job whose pages were not all finished, or whose file was not
    // written, has printed nothing.
    if (!output.Finish(painter))
        return 0;
    return pages;
}

void CView::RunPrintJob(CPrintInfo& info) {
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    if (!info.m_bPreview) {
        DoPrintPages(info.m_pPrinter, info);
        return;
    }
    QPrintPreviewDialog preview(info.m_pPrinter, this);
    CloseOnEscape(preview);
    // The preview asks for the pages again whenever it redraws; each time is
    // a job of its own.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                     [this, info](QPrinter* printer) {
                         CPrintInfo job = info;
                         DoPrintPages(printer, job);
                     });
    RunPrintDialog(preview);
}

void CView::OnFilePrint() {
    CPrintInfo info;
    RunPrintJob(info);
}

void CView::OnFilePrintDirect() {
    CPrintInfo info;
    info.m_bDirect = true;
    RunPrintJob(info);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    RunPrintJob(info);
}

} // namespace fw
