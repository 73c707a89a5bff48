// Printing on a machine without a printer writes a PDF file: the user names
// it in a save dialog that suggests the project and the view, the pages are
// made in memory and the file is written by the safe writer. A file that
// cannot be written is reported as every other save reports it, and an
// earlier file of that name stays as it was; nothing is called printed.
// The print preview closes with Escape from wherever its focus is.

#include "framework/DeviceContext.h"
#include "framework/Document.h"
#include "framework/FileDialog.h"
#include "framework/PrintInfo.h"
#include "framework/SafeFile.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "tests/common/FaultyFileOps.h"
#include "tests/common/FixtureDb.h"
#include "tests/common/FreshHome.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Writes its page number on each of its pages.
class PagesView : public fw::CView {
public:
    unsigned maxPage = 2;
    bool OnPreparePrinting(fw::CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(maxPage);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(fw::CDC* pDC, fw::CPrintInfo* pInfo) override {
        pDC->TextOut(100, 100, "Page " + std::to_string(pInfo->m_nCurPage));
    }
};

class ProjectDoc : public fw::CDocument {};

// The save dialog stood in for: the requests it was given, and the path it
// answers (nothing: cancelled).
class ChooseFile {
public:
    explicit ChooseFile(std::optional<std::string> answer) : m_answer(std::move(answer)) {
        m_previous = fw::SetFileDialogSink([this](const fw::FileDialogRequest& r) {
            requests.push_back(r);
            return m_answer;
        });
    }
    ~ChooseFile() { fw::SetFileDialogSink(m_previous); }
    std::vector<fw::FileDialogRequest> requests;

private:
    std::optional<std::string> m_answer;
    fw::FileDialogSink m_previous;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int PdfPages(const std::string& path) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(path)});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The application's printer as a machine without a printer has it.
QPrinter* NoPrinter(fw::CWinApp& app) {
    QPrinter* printer = app.GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    return printer;
}

} // namespace

TEST(PrintToFile, TheUserNamesTheFileTheProjectAndViewSuggested) {
    tvtest::TempFolder folder;
    fw::CWinApp app("Test");
    NoPrinter(app);
    ProjectDoc doc;
    doc.SetPathName(folder.Path() + "Harbour.tv2");
    PagesView view;
    doc.AddView(&view);
    const std::string path = folder.Path() + "chosen.pdf";
    Write(path, "an earlier print");
    {
        ChooseFile choose(path);
        view.OnFilePrint();
        ASSERT_EQ(choose.requests.size(), 1u);
        const fw::FileDialogRequest& asked = choose.requests[0];
        EXPECT_FALSE(asked.open);
        EXPECT_EQ(asked.defaultExt, "pdf");
        EXPECT_EQ(asked.fileName, folder.Path() + "Harbour.pdf");
    }
    // The whole document, both pages, in place of the earlier file.
    const std::string written = Read(path);
    EXPECT_EQ(written.rfind("%PDF-", 0), 0u);
    EXPECT_NE(written.find("%%EOF"), std::string::npos);
    EXPECT_EQ(PdfPages(path), 2);
    // Cancelled: nothing printed, the file as it was.
    {
        ChooseFile cancel(std::nullopt);
        Write(path, "kept");
        view.OnFilePrintDirect();
        EXPECT_EQ(cancel.requests.size(), 1u) << "asked again for every print";
        EXPECT_EQ(Read(path), "kept");
    }
    doc.RemoveView(&view);
}

// The file proposed lies in a folder that is there: beside the project once
// it is saved, else in the documents folder, else in the home folder of an
// account that has no documents folder (where a file proposed in the
// missing folder could not be saved). The proposed file is written.
TEST(PrintToFile, TheProposedFileLiesInAFolderThatExists) {
    tvtest::FreshHome home;
    ASSERT_FALSE(QDir(QString::fromStdString(home.Path() + "/Documents")).exists());
    fw::CWinApp app("Test");
    NoPrinter(app);
    struct Case {
        const char* name;
        std::string pathName; // of the project, "" while it is not saved
        std::string folder;   // expected
        bool makeDocuments;
    };
    tvtest::TempFolder projects;
    const std::string gone = projects.Path() + "gone";
    const std::vector<Case> cases = {
        {"not saved, no documents folder", "", home.Path(), false},
        {"saved", projects.Path() + "Harbour.tv2",
         projects.Path().substr(0, projects.Path().size() - 1), false},
        {"saved in a folder since removed", gone + "/Harbour.tv2", home.Path(), false},
        {"not saved, a documents folder", "", home.Path() + "/Documents", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.makeDocuments) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home.Path() + "/Documents")));
        }
        ProjectDoc doc;
        doc.SetTitle("Harbour.tv2");
        if (!c.pathName.empty())
            doc.SetPathName(c.pathName);
        PagesView view;
        doc.AddView(&view);
        std::vector<fw::FileDialogRequest> requests;
        fw::FileDialogSink previous =
            fw::SetFileDialogSink([&requests](const fw::FileDialogRequest& r) {
                requests.push_back(r);
                return std::optional<std::string>(r.fileName);
            });
        tvtest::MessageCapture capture;
        view.OnFilePrint();
        fw::SetFileDialogSink(previous);
        doc.RemoveView(&view);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, c.folder + "/Harbour.pdf");
        EXPECT_EQ(capture.Count(), 0u) << capture.Last().text;
        EXPECT_EQ(PdfPages(requests[0].fileName), 2);
    }
}

// Every way a write can fail on a full or broken disk: the job prints
// nothing, says so with the file's name, and the earlier file is whole.
TEST(PrintToFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    tvtest::TempFolder folder;
    fw::CWinApp app("Test");
    QPrinter* printer = NoPrinter(app);
    PagesView view;
    const std::string path = folder.Path() + "print.pdf";
    using F = tvtest::FaultyFileOps;
    for (F::Fault fault : {F::AtOpen, F::AtFirstByte, F::InTheMiddle, F::ShortThenNothing,
                           F::AtSync, F::AtClose, F::AtRename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Write(path, "the earlier print");
        tvtest::MessageCapture capture;
        int pages = -1;
        {
            F ops(fault, 200); // a PDF of two pages is longer than 100 bytes
            fw::CPrintInfo info;
            info.m_strOutputPath = path;
            info.SetMaxPage(2);
            pages = view.DoPrintPages(printer, info);
        }
        EXPECT_EQ(pages, 0);
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Last().text.rfind(path + "\n", 0), 0u) << capture.Last().text;
        // A path and a reason alone leave the user guessing what became of
        // the job and of the file.
        const std::string tail = "\nNothing was printed: a file of that name that was there "
                                 "before is kept as it was.";
        const std::string& text = capture.Last().text;
        EXPECT_TRUE(text.size() > tail.size() + path.size() + 1 &&
                    text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            << text;
        EXPECT_EQ(Read(path), "the earlier print");
    }
}

// On a disk that is really full (a small tmpfs mounted by hand, named by
// TV_FULL_DISK_FOLDER; skipped otherwise): the same.
TEST(PrintToFile, ARealFullDiskKeepsTheOldFile) {
    const char* full = std::getenv("TV_FULL_DISK_FOLDER");
    if (!full)
        GTEST_SKIP() << "TV_FULL_DISK_FOLDER names no full disk";
    const std::string path = std::string(full) + "/print.pdf";
    const std::string before = Read(path);
    fw::CWinApp app("Test");
    QPrinter* printer = NoPrinter(app);
    PagesView view;
    view.maxPage = 40;
    tvtest::MessageCapture capture;
    fw::CPrintInfo info;
    info.m_strOutputPath = path;
    info.SetMaxPage(40);
    EXPECT_EQ(view.DoPrintPages(printer, info), 0);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("No space left on device"), std::string::npos)
        << capture.Last().text;
    EXPECT_EQ(Read(path), before);
}

// Escape sent to the preview's page field (where the focus may be) closes
// the preview.
TEST(PrintToFile, EscapeClosesThePreviewFromItsFields) {
    fw::CWinApp app("Test");
    NoPrinter(app);
    PagesView view;
    bool closed = false;
    fw::CView::DialogHook old = fw::CView::SetPrintDialogHook([&](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        QWidget* target = dialog.findChild<QLineEdit*>();
        if (!target)
            target = &dialog;
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        closed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
        return false;
    });
    view.OnFilePrintPreview();
    fw::CView::SetPrintDialogHook(old);
    EXPECT_TRUE(closed);
}
