#pragma once

#include <memory>
#include <optional>
#include <string>

class QBuffer;
class QDialog;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace fw {

// Whether the printer's pages go to a PDF file (a machine without a
// printer) rather than to a printer.
bool IsPrintingToFile(const QPrinter* printer);

// Makes Escape close the print preview from wherever the focus is in it
// (the preview's page field and zoom box would keep the key from the
// dialog otherwise).
void CloseOnEscape(QDialog& preview);

// The folder a print to a PDF file proposes: that of the document when it
// has been saved (and the folder is still there), else the user's documents
// folder when there is one, else the home folder; always a folder that
// exists, since a save dialog joins a name in a missing folder onto its own
// and the save then fails.
std::string ProposedPrintFolder(const std::string& documentPath);

// Asks for the PDF file a print job writes (a save dialog that confirms
// overwriting): the name suggested, with ".pdf" added when it has no
// extension. Nothing when the user cancels.
std::optional<std::string> AskPrintFileName(QWidget* parent, const std::string& suggested);

// Where the pages of one print job are painted. Without a path they go to
// the printer itself. With one, they are rendered into memory as a PDF with
// the printer's page layout and resolution (so that the printer's metrics,
// which the views lay their pages out by, hold for it), and only a finished
// document is written, through the safe writer: a full disk or any other
// failure leaves an earlier file as it was and is reported, never a
// truncated PDF taken for success.
class CPrintOutput {
public:
    CPrintOutput(QPrinter* printer, std::string path);
    ~CPrintOutput();
    CPrintOutput(const CPrintOutput&) = delete;
    CPrintOutput& operator=(const CPrintOutput&) = delete;

    QPagedPaintDevice* Device() const;
    bool NewPage();
    // Ends the painter and, for a file, writes it. False when the pages
    // could not be finished or written, after a message that says so and
    // names the file and the system's reason.
    bool Finish(QPainter& painter);

private:
    QPrinter* m_printer;
    std::string m_path;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_pdf;
};

} // namespace fw
