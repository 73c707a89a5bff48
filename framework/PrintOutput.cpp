/*
 * Supports a print job's output: it tells whether a printer writes PDF, closes a preview on
 * Escape, proposes a folder and asks for a PDF file name. CPrintOutput gives the job its paged
 * device. With a path, it paints into an in-memory PDF writer set up from the printer's
 * resolution, page layout, title and creator, and only Finish writes those bytes to the file;
 * without a path, it paints straight onto the printer. Callers paint on Device(), call NewPage
 * between pages, and end with Finish, which ends the painter and reports any failure in a message
 * box.
 */
#include "PrintOutput.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "SafeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>

namespace fw {

bool IsPrintingToFile(const QPrinter* printer) {
    // A null printer counts as not printing to a file.
    return printer && printer->outputFormat() == QPrinter::PdfFormat;
}

namespace {

// Watches the key presses of the application while the preview lives: an
// Escape meant for the preview or any of its parts closes it.
class CEscapeCloses : public QObject {
public:
    // The filter is a child of the preview and goes with it. Installing it on the application lets
    // it see keys aimed at any of the preview's widgets.
    explicit CEscapeCloses(QDialog& preview) : QObject(&preview), m_preview(preview) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only keys whose widget lies in the preview's window are taken; every other window keeps
        // its Escape.
        if (!widget || widget->window() != &m_preview)
            return false;
        // The override is taken, so that the key press follows and closes.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        m_preview.reject();
        return true;
    }

private:
    QDialog& m_preview;
};

} // namespace

void CloseOnEscape(QDialog& preview) {
    // The preview owns the filter as its child, so the pointer need not be kept.
    new CEscapeCloses(preview);
}

std::string ProposedPrintFolder(const std::string& documentPath) {
    auto exists = [](const QString& folder) { return !folder.isEmpty() && QDir(folder).exists(); };
    if (!documentPath.empty()) {
        const QString beside = QFileInfo(QString::fromStdString(documentPath)).absolutePath();
        if (exists(beside))
            return beside.toStdString();
    }
    // Folders are tried in order: beside the document, then Documents, then home, then the current
    // directory.
    for (const QString& folder :
         {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
        if (exists(folder))
            return QDir(folder).absolutePath().toStdString();
    return QDir::currentPath().toStdString();
}

std::optional<std::string> AskPrintFileName(QWidget* parent, const std::string& suggested) {
    FileDialogRequest request;
    request.open = false;
    request.defaultExt = "pdf";
    request.fileName = suggested;
    // ".pdf" is added only when there is no suffix: "report" becomes "report.pdf", while
    // "report.txt" is kept as it is.
    if (QFileInfo(QString::fromStdString(suggested)).suffix().isEmpty())
        request.fileName += ".pdf";
    request.filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    request.title = "Print to File";
    return RunFileDialog(request, parent);
}

CPrintOutput::CPrintOutput(QPrinter* printer, std::string path)
    : m_printer(printer), m_path(std::move(path)) {
    // An empty path means the pages go straight to the printer, and no buffer is made.
    if (m_path.empty())
        return;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->open(QIODevice::WriteOnly);
    m_pdf = std::make_unique<QPdfWriter>(m_buffer.get());
    m_pdf->setResolution(printer->resolution());
    m_pdf->setPageLayout(printer->pageLayout());
    m_pdf->setTitle(printer->docName());
    m_pdf->setCreator(printer->creator());
}

CPrintOutput::~CPrintOutput() = default;

QPagedPaintDevice* CPrintOutput::Device() const {
    if (m_pdf)
        return m_pdf.get();
    return m_printer;
}

bool CPrintOutput::NewPage() {
    return Device()->newPage();
}

bool CPrintOutput::Finish(QPainter& painter) {
    // A painter that is not active counts as already ended.
    const bool ended = !painter.isActive() || painter.end();
    if (!m_pdf) {
        if (!ended)
            AppMessageBox("The printer could not finish the job: the pages may be incomplete.",
                          mb::Ok | mb::IconExclamation);
        return ended;
    }
    // An empty buffer counts as failure; nothing is written, so any existing file stays untouched.
    if (!ended || m_buffer->data().isEmpty()) {
        AppMessageBox(m_path + "\nThe pages could not be made: nothing was written.",
                      mb::Ok | mb::IconExclamation);
        return false;
    }
    try {
        WriteFileSafely(m_path, m_buffer->data().constData(),
                        static_cast<size_t>(m_buffer->data().size()));
    } catch (const CSafeFileException& e) {
        // The file the user chose is as it was before: the message names it
        // and the system's reason, as every other save does, and says what
        // became of the print, which a path and a reason alone do not.
        AppMessageBox(e.Path() + "\n" + e.Reason() +
                          "\nNothing was printed: a file of that name that was there before "
                          "is kept as it was.",
                      mb::Ok | mb::IconExclamation);
        return false;
    }
    // The job succeeds only once the whole buffer has been written to the chosen file.
    return true;
}

} // namespace fw
