// Output of the current co-ordination graph: the "Print in any size" dialog
// and command, printing to PDF in the three print modes, and the DXF drawing
// read back by a strict DXF reader.

#include "DxfReadBack.h"
#include "SampleDiscrimination.h"
#include "ShellTestSupport.h"
#include "TwoBreakerGraph.h"

#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/protection/dialogs/CDlgPrintSpecial.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/ElementKindTable.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/FaultyFileOps.h"
#include "tests/common/FixtureDb.h"
#include "tests/common/MessageCapture.h"
#include "tests/common/PdfFile.h"

#include "framework/DeviceContext.h"
#include "framework/FileDialog.h"
#include "framework/PrintInfo.h"
#include "framework/Resources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using shelltest::StartedProgram;

// The two-breaker graph, unmodified, with a printer for the output tests.
struct GraphOutput : shelltest::TwoBreakerGraph {
    GraphOutput() {
        if (doc)
            doc->SetModifiedFlag(false);
    }

    // Whether the document enables a command now.
    bool Enabled(unsigned id) {
        fw::CCmdUI ui(id);
        EXPECT_TRUE(doc->OnUpdateCmdMsg(ui)) << id;
        return ui.IsEnabled();
    }

    // Prints to a PDF file through the printer the program has.
    void PrintTo(const std::string& path) {
        QPrinter* printer = p.app->GetPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(path));
    }
};

#define REQUIRE_READY(g) ASSERT_TRUE((g).Ready()) << "program, view, graph or breakers missing"

// Chooses the file of every save dialog while it lives, and keeps what the
// dialog was asked.
class ChooseFile {
public:
    explicit ChooseFile(std::string path) : m_path(std::move(path)) {
        m_previous = fw::SetFileDialogSink([this](const fw::FileDialogRequest& request) {
            requests.push_back(request);
            return m_path.empty() ? std::optional<std::string>() : std::optional(m_path);
        });
    }
    ~ChooseFile() { fw::SetFileDialogSink(m_previous); }
    ChooseFile(const ChooseFile&) = delete;
    ChooseFile& operator=(const ChooseFile&) = delete;

    std::vector<fw::FileDialogRequest> requests;

private:
    std::string m_path;
    fw::FileDialogSink m_previous;
};

// Answers the document's modal dialogs in their place while it lives.
class AnswerDialogs {
public:
    explicit AnswerDialogs(std::function<int(QDialog&)> answer)
        : m_previous(std::exchange(CTovarineDoc::s_execDialog, std::move(answer))) {}
    ~AnswerDialogs() { CTovarineDoc::s_execDialog = m_previous; }
    AnswerDialogs(const AnswerDialogs&) = delete;
    AnswerDialogs& operator=(const AnswerDialogs&) = delete;

private:
    std::function<int(QDialog&)> m_previous;
};

// Accepts the print dialog of every job while it lives.
class AcceptPrintDialog {
public:
    AcceptPrintDialog() {
        m_previous = fw::CView::SetPrintDialogHook([this](QDialog&) {
            ++shown;
            return true;
        });
    }
    ~AcceptPrintDialog() { fw::CView::SetPrintDialogHook(m_previous); }
    AcceptPrintDialog(const AcceptPrintDialog&) = delete;
    AcceptPrintDialog& operator=(const AcceptPrintDialog&) = delete;
    int shown = 0;

private:
    fw::CView::DialogHook m_previous;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A word of a PDF page and its box in points, as pdftotext lays them out.
struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
    double CentreX() const { return (xMin + xMax) / 2; }
    double CentreY() const { return (yMin + yMax) / 2; }
};

std::vector<Word> PdfWords(const std::string& path) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(),
                         m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

// The words with that text.
std::vector<Word> Find(const std::vector<Word>& words, const std::string& text) {
    std::vector<Word> found;
    std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                 [&text](const Word& w) { return w.text == text; });
    return found;
}

// What a strict DXF reader makes of a file: its audit, its layers, and
// every entity of the model space in file order.
using DxfEntity = dxftest::Entity;
using DxfRead = dxftest::Drawing;
using dxftest::EzdxfPython;

DxfRead ReadDxf(const QString& python, const std::string& path) {
    return dxftest::Read(python, path);
}

std::vector<const DxfEntity*> OfType(const DxfRead& read, const std::string& type,
                                     const std::string& layer = {}) {
    std::vector<const DxfEntity*> found;
    for (const DxfEntity& e : read.entities)
        if (e.type == type && (layer.empty() || e.layer == layer))
            found.push_back(&e);
    return found;
}

using Polyline = std::vector<std::pair<int32_t, int32_t>>;

// The curves the view's drawing puts on a device context for the graph as
// the DXF output lays it out (the working copy of the graph in the drawing's
// rectangle): every polyline drawn in one of the given colours.
std::vector<Polyline> DrawnCurves(GraphOutput& g, const std::vector<uint32_t>& colours) {
    CObjGraph layout = CTovarineDocData::MakeDXFGraph(*g.graph);
    layout.DoSetGraphRect(fw::CRect(400, 1200, 2214, 3806));
    fw::CRecordingDC dc(254, true);
    dc.SetMapMode(fw::MM_LOMETRIC);
    const std::vector<CObjElement*> elements = g.view->GetElementsOnGraph(g.graph);
    layout.DoDrawAllCurves(&dc, g.doc->GetEleSettings(), CTovarineView2::AsOwners(elements),
                           fw::CRect(-100000, -100000, 100000, 100000));
    std::vector<Polyline> curves;
    for (const fw::CDrawRecord& r : dc.Records()) {
        if (r.kind == fw::CDrawRecord::Polyline &&
            std::find(colours.begin(), colours.end(), r.pen.color) != colours.end()) {
            Polyline points;
            for (const fw::CPoint& q : r.points)
                points.emplace_back(q.x, q.y);
            curves.push_back(points);
        }
    }
    return curves;
}

// A DXF polyline back in the graph's logical units (the drawing is in mm,
// the logical unit 0.1 mm).
using Vertices = std::vector<std::pair<double, double>>;
Vertices InLogicalUnits(const DxfEntity& e) {
    Vertices points;
    for (auto [x, y] : e.points)
        points.emplace_back(x * 10, y * 10);
    return points;
}

} // namespace

// ---------------------------------------------------------------- the dialog

TEST(PrintSpecialDialog, OpensWithTheSizesAndOkFollowsTheEditedSize) {
    StartedProgram p;
    CDlgPrintSpecial dialog(0, 60.0, 25.0);
    auto* time = fw::FindControlAs<QLineEdit>(&dialog, CDlgPrintSpecial::IDC_TIME_DECADE);
    auto* current = fw::FindControlAs<QLineEdit>(&dialog, CDlgPrintSpecial::IDC_CURRENT_DECADE);
    auto* ok = fw::FindControlAs<QPushButton>(&dialog, 1);
    auto* specify = fw::FindControlAs<QRadioButton>(&dialog, CDlgPrintSpecial::IDC_SPECIFY_DECADE);
    ASSERT_TRUE(time && current && ok && specify);
    // A mode below 2 becomes 1, the choice is set, the sizes shown as text.
    EXPECT_EQ(dialog.m_nMode, 1);
    EXPECT_TRUE(specify->isChecked());
    EXPECT_EQ(time->text().toStdString(), "25");
    EXPECT_EQ(current->text().toStdString(), "60");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Print in any size");

    // Editing either size: OK only while the edited value is above 0.
    struct Edit {
        QLineEdit* edit;
        const char* text;
        bool okEnabled;
    } edits[] = {{time, "", false},      {time, "12.5", true}, {current, "0", false},
                 {current, "-4", false}, {current, "7", true}, {time, "abc", false},
                 {time, "30", true}};
    for (const Edit& e : edits) {
        // As typing does: the text, then the signal of a user's edit.
        e.edit->setText(QString::fromLatin1(e.text));
        emit e.edit->textEdited(e.edit->text());
        EXPECT_EQ(ok->isEnabled(), e.okEnabled) << e.text;
    }
    EXPECT_EQ(dialog.m_dTimeDecade, 30.0);
    EXPECT_EQ(dialog.m_dCurrentDecade, 7.0);
}

// Every typed size is read as the other dialogs read a number: the whole
// text in the C form, in every locale, between one logical unit of the print
// (0.1 mm) and 10000 mm; a size of 0 or less keeps the dialog open without a
// message. A refused size leaves both sizes as they were given.
TEST(PrintSpecialDialog, TypedNumbersOnlyAWholeNumberInRangeIsTaken) {
    StartedProgram p;
    tvtest::MessageCapture messages;
    const std::string time = "\"Size of one decade on time-axis(mm)\"";
    const std::string current = "\"Size of one decade on current-axis(mm)\"";
    const std::string notNumber = " must be a number.";
    const std::string range = " must lie between 0.1 and 10000.";
    struct Case {
        const char* time;
        const char* current;
        unsigned focus;      // the edit that takes the focus, 0 when it closes
        std::string message; // "" for none
        double takenTime = 0.0;
        double takenCurrent = 0.0;
    } cases[] = {
        // Taken: blanks around, a point, an exponent, both ends of the range.
        {" 25 ", "10000", 0, "", 25.0, 10000.0},
        {"12.5", "6e1", 0, "", 12.5, 60.0},
        {"0.1", ".5", 0, "", 0.1, 0.5},
        // 0 or less: the focus only.
        {"0", "60", CDlgPrintSpecial::IDC_TIME_DECADE, ""},
        {"25", "0", CDlgPrintSpecial::IDC_CURRENT_DECADE, ""},
        {"25", "-1", CDlgPrintSpecial::IDC_CURRENT_DECADE, ""},
        // No number as a whole: named, whatever part of it would read.
        {"", "60", CDlgPrintSpecial::IDC_TIME_DECADE, time + notNumber},
        {"   ", "60", CDlgPrintSpecial::IDC_TIME_DECADE, time + notNumber},
        {"25abc", "60", CDlgPrintSpecial::IDC_TIME_DECADE, time + notNumber},
        {"2x5", "60", CDlgPrintSpecial::IDC_TIME_DECADE, time + notNumber},
        {"25", "12,5", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + notNumber},
        {"25", "+60", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + notNumber},
        {"25", "0x10", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + notNumber},
        {"25", "nan", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + notNumber},
        {"25", "inf", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + notNumber},
        // Outside the range, beyond a double's too.
        {"25", "1e999", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + range},
        {"25", "20000", CDlgPrintSpecial::IDC_CURRENT_DECADE, current + range},
        {"0.05", "60", CDlgPrintSpecial::IDC_TIME_DECADE, time + range},
        // The time-axis edit is asked first.
        {"abc", "0", CDlgPrintSpecial::IDC_TIME_DECADE, time + notNumber},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.time) + " | " + c.current;
        messages.Clear();
        CDlgPrintSpecial dialog(1, 60.0, 25.0);
        dialog.show();
        QApplication::processEvents();
        auto* timeEdit = fw::FindControlAs<QLineEdit>(&dialog, CDlgPrintSpecial::IDC_TIME_DECADE);
        auto* currentEdit =
            fw::FindControlAs<QLineEdit>(&dialog, CDlgPrintSpecial::IDC_CURRENT_DECADE);
        // As typing does: the text, then the signal of a user's edit.
        timeEdit->setText(QString::fromLatin1(c.time));
        emit timeEdit->textEdited(timeEdit->text());
        currentEdit->setText(QString::fromLatin1(c.current));
        emit currentEdit->textEdited(currentEdit->text());
        // Enter reaches the checks whether OK is enabled or not.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        QApplication::processEvents();
        if (c.focus == 0) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << what;
            EXPECT_EQ(dialog.m_dTimeDecade, c.takenTime) << what;
            EXPECT_EQ(dialog.m_dCurrentDecade, c.takenCurrent) << what;
        } else {
            EXPECT_TRUE(dialog.isVisible()) << what;
            EXPECT_NE(dialog.result(), QDialog::Accepted) << what;
            EXPECT_EQ(QApplication::focusWidget(), fw::FindControlAs<QWidget>(&dialog, c.focus))
                << what;
            // The refused text is selected, ready to be typed over.
            auto* focused = fw::FindControlAs<QLineEdit>(&dialog, c.focus);
            EXPECT_EQ(focused->selectedText(), focused->text()) << what;
            // Nothing refused was stored: a size that was taken while typing
            // is the only change.
            if (c.focus == CDlgPrintSpecial::IDC_TIME_DECADE) {
                EXPECT_EQ(dialog.m_dTimeDecade, 25.0) << what;
            } else {
                EXPECT_EQ(dialog.m_dCurrentDecade, 60.0) << what;
            }
        }
        if (!c.message.empty()) {
            ASSERT_EQ(messages.Count(), 1u) << what;
            EXPECT_EQ(messages.Last().text, c.message) << what;
        } else {
            EXPECT_EQ(messages.Count(), 0u) << what;
        }
        dialog.hide();
    }
}

// The reading does not follow the desktop's locale: under a German numeric
// locale a comma is still no decimal point and a point still is one.
TEST(PrintSpecialDialog, TypedNumbersTheDesktopsLocaleChangesNothing) {
    StartedProgram p;
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale on this machine";
    tvtest::MessageCapture messages;
    CDlgPrintSpecial dialog(1, 60.0, 25.0);
    auto* timeEdit = fw::FindControlAs<QLineEdit>(&dialog, CDlgPrintSpecial::IDC_TIME_DECADE);
    timeEdit->setText(QStringLiteral("12,5"));
    dialog.accept();
    const size_t commaMessages = messages.Count();
    const int commaResult = dialog.result();
    timeEdit->setText(QStringLiteral("12.5"));
    dialog.accept();
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(commaMessages, 1u);
    EXPECT_NE(commaResult, QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_dTimeDecade, 12.5);
}

// ---------------------------------------------------------------- enabling

TEST(GraphOutputCommands, EnabledWithACurrentGraphAndDXFOnlyWithCurves) {
    GraphOutput g;
    REQUIRE_READY(g);
    EXPECT_TRUE(g.Enabled(tvid::ID_COORD_PRINT_SPECIAL));
    EXPECT_TRUE(g.Enabled(tvid::ID_COORD_DXF));
    // Both curves taken off the graph: printing still makes sense, DXF not.
    g.cb1->RemoveFromGraph(g.graph->m_nGraphNo);
    g.cb2->RemoveFromGraph(g.graph->m_nGraphNo);
    EXPECT_TRUE(g.Enabled(tvid::ID_COORD_PRINT_SPECIAL));
    EXPECT_FALSE(g.Enabled(tvid::ID_COORD_DXF));
    // No current graph: neither.
    g.graph->m_nCurrent = 0;
    EXPECT_FALSE(g.Enabled(tvid::ID_COORD_PRINT_SPECIAL));
    EXPECT_FALSE(g.Enabled(tvid::ID_COORD_DXF));
    // And the commands then do nothing.
    ChooseFile choose("/nonexistent/never.dxf");
    EXPECT_TRUE(g.doc->OnCmdMsg(tvid::ID_COORD_DXF));
    EXPECT_TRUE(choose.requests.empty());
    EXPECT_EQ(g.messages.Count(), 0u);
}

// ---------------------------------------------------------------- printing

// One page in each print mode, with the graph's titles and scale numbers;
// every job ends in bounded time and leaves the view as it was.
TEST(GraphPrinting, ThreePrintModesGiveOnePageWithTitlesAndScales) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    // Current 10 to 100000 A, time 0.01 to 100000 s (the defaults).
    ASSERT_EQ(g.graph->m_dCurrentMin, 10.0);
    ASSERT_EQ(g.graph->m_dCurrentMax, 100000.0);
    struct Case {
        int32_t mode;
        std::vector<std::string> texts;
    } cases[] = {
        {0,
         {"CO-ORDINATION STUDY", "Current(A) at 400V", "Operating", "time(s)", "10", "100", "1000",
          "10000", "100000", "0.01", "0.1"}},
        {1,
         {"CO-ORDINATION STUDY", "Current(A) at 400V", "Operating", "time(s)", "10", "100", "1000",
          "0.01"}},
        // The fixed-scale form runs from 2 x to 30000 x the current minimum.
        {2, {"CO-ORDINATION STUDY", "Current(A) at 400V", "20", "50", "0.01"}},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path() + "mode" + std::to_string(c.mode) + ".pdf";
        g.PrintTo(path);
        g.graph->m_nPrintMode = c.mode;
        QElapsedTimer timer;
        timer.start();
        g.p.Main()->ExecuteCommand(fw::id::FILE_PRINT_DIRECT);
        EXPECT_LT(timer.elapsed(), 60000) << c.mode;
        EXPECT_EQ(g.view->GetPrintInfo(), nullptr) << c.mode;
        EXPECT_EQ(g.graph->m_nPrint, 0) << c.mode;
        ASSERT_EQ(tvtest::PdfPages(path), 1) << c.mode;
        const std::vector<Word> words = PdfWords(path);
        std::string all;
        for (const Word& w : words)
            all += w.text + " ";
        for (const std::string& text : c.texts) {
            const bool found = text.find(' ') == std::string::npos
                                   ? !Find(words, text).empty()
                                   : tvtest::PdfText(path).find(text) != std::string::npos;
            EXPECT_TRUE(found) << "mode " << c.mode << ": " << text << " in " << all;
        }
    }
    g.graph->m_nPrintMode = 0;
    EXPECT_EQ(g.messages.Count(), 0u);
    EXPECT_FALSE(g.doc->IsModified());
}

// "Print in any size": the sizes asked, one landscape page whose decades
// have those lengths, the sizes kept, the print mode back to normal, and
// nothing the user must save.
TEST(GraphPrinting, PrintInAnySizeUsesTheDecadeSizesAskedAndKeepsThem) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    const std::string path = folder.Path() + "any.pdf";
    g.PrintTo(path);
    AcceptPrintDialog printDialog;
    int asked = 0;
    AnswerDialogs answer([&asked](QDialog& dialog) {
        ++asked;
        auto* d = dynamic_cast<CDlgPrintSpecial*>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        EXPECT_EQ(d->m_dCurrentDecade, 60.0);
        EXPECT_EQ(d->m_dTimeDecade, 25.0);
        fw::FindControlAs<QLineEdit>(d, CDlgPrintSpecial::IDC_CURRENT_DECADE)->setText("40");
        fw::FindControlAs<QLineEdit>(d, CDlgPrintSpecial::IDC_TIME_DECADE)->setText("20");
        d->accept();
        return d->result();
    });
    ASSERT_TRUE(g.Enabled(tvid::ID_COORD_PRINT_SPECIAL));
    g.p.Main()->ExecuteCommand(tvid::ID_COORD_PRINT_SPECIAL);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printDialog.shown, 1);
    ASSERT_EQ(tvtest::PdfPages(path), 1);
    EXPECT_EQ(g.graph->m_dPrintCurrentDecade, 40.0);
    EXPECT_EQ(g.graph->m_dPrintTimeDecade, 20.0);
    EXPECT_EQ(g.graph->m_nPrintMode, 0);
    EXPECT_EQ(g.graph->m_nPrint, 0);
    EXPECT_FALSE(g.doc->IsModified());
    EXPECT_FALSE(g.doc->HasUndo());

    // The scale numbers stand one decade apart: 40 mm across between the
    // centres of "100" and "1000", 20 mm down between "1" and "10" (a point
    // is 25.4 / 72 mm). Each number is centred on its line.
    const std::vector<Word> words = PdfWords(path);
    const double mm = 72.0 / 25.4;
    const std::vector<Word> hundred = Find(words, "100");
    const std::vector<Word> thousand = Find(words, "1000");
    ASSERT_FALSE(hundred.empty());
    ASSERT_FALSE(thousand.empty());
    // The current axis's numbers lie lowest on the page.
    auto lowest = [](const std::vector<Word>& list) {
        return *std::max_element(list.begin(), list.end(),
                                 [](const Word& a, const Word& b) { return a.yMin < b.yMin; });
    };
    EXPECT_NEAR(lowest(thousand).CentreX() - lowest(hundred).CentreX(), 40.0 * mm, 1.5);
    const std::vector<Word> one = Find(words, "1");
    const std::vector<Word> ten = Find(words, "10");
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(ten.empty());
    // The time axis's numbers stand left of everything else.
    auto leftmost = [](const std::vector<Word>& list) {
        return *std::min_element(list.begin(), list.end(),
                                 [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    };
    EXPECT_NEAR(leftmost(one).CentreY() - leftmost(ten).CentreY(), 20.0 * mm, 1.5);

    // Cancel prints nothing and changes nothing.
    const std::string none = folder.Path() + "none.pdf";
    g.PrintTo(none);
    AnswerDialogs cancel([](QDialog&) { return int(QDialog::Rejected); });
    g.p.Main()->ExecuteCommand(tvid::ID_COORD_PRINT_SPECIAL);
    EXPECT_EQ(printDialog.shown, 1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(none)));
    EXPECT_EQ(g.graph->m_dPrintCurrentDecade, 40.0);
    EXPECT_EQ(g.messages.Count(), 0u);
}

// ---------------------------------------------------------------- DXF

// The drawing read back strictly: the form's layers and grid, one polyline
// per curve with the very points the view draws for that layout, and each
// breaker's label as text.
TEST(GraphDxf, ReadBackStrictlyWithTheCurvesTheViewDraws) {
    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with ezdxf is not available";
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    struct Case {
        int32_t band;
        const char* layer;     // of the curves
        size_t perBreaker;     // polylines
        const char* graphName; // given to the graph first; null keeps the new graph's
        const char* proposed;  // the file name the save dialog proposes
    } cases[] = {{1, "7", 2, nullptr, "Co-ordination1.dxf"},
                 {0, "4", 1, " Feeder 3/4: main? ", "Feeder 3_4_ main_.dxf"}};
    for (const Case& c : cases) {
        if (g.graph->m_nBand != c.band)
            g.doc->DoToggleBand(*g.graph);
        if (c.graphName)
            g.graph->m_strName = c.graphName;
        const std::string path = folder.Path() + "band" + std::to_string(c.band) + ".dxf";
        ChooseFile choose(path);
        ASSERT_TRUE(g.Enabled(tvid::ID_COORD_DXF));
        g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
        ASSERT_EQ(choose.requests.size(), 1u);
        EXPECT_FALSE(choose.requests[0].open);
        EXPECT_EQ(choose.requests[0].fileName, c.proposed);
        EXPECT_EQ(choose.requests[0].filter, "DXF files (*.dxf)|*.dxf||");
        // The graph runs to 100 kA and the breakers' curves to their breaking
        // capacities, past the form's 30 kA: the user is told of the cut.
        ASSERT_EQ(g.messages.Count(), 1u);
        EXPECT_NE(g.messages.Last().text.find("cut at its frame"), std::string::npos);
        g.messages.Clear();

        const DxfRead read = ReadDxf(python, path);
        EXPECT_EQ(read.auditErrors, 0) << c.band;
        for (const char* layer : {"0", "4", "7"})
            EXPECT_NE(std::find(read.layers.begin(), read.layers.end(), layer), read.layers.end())
                << layer;
        // The form's grid is there (lines on layer 0) ...
        EXPECT_GT(OfType(read, "LINE", "0").size(), 20u);
        // ... and the curves: one polyline each, exactly the points drawn
        // inside the form's frame (a curve is cut where it leaves the frame:
        // those ends are the sample test's).
        const std::vector<const DxfEntity*> polylines = OfType(read, "POLYLINE");
        ASSERT_EQ(polylines.size(), 2 * c.perBreaker) << c.band;
        std::vector<Vertices> written;
        for (const DxfEntity* e : polylines) {
            EXPECT_EQ(e->layer, c.layer);
            EXPECT_EQ(e->linetype, "CONTINUOUS");
            EXPECT_GE(e->points.size(), 3u);
            written.push_back(InLogicalUnits(*e));
        }
        std::vector<Polyline> drawn = DrawnCurves(g, {0xFF0000, 0x00C000});
        ASSERT_EQ(drawn.size(), written.size()) << c.band;
        auto onFrame = [](std::pair<double, double> p) {
            return p.first == 400.0 || p.first == 2214.0 || p.second == 1200.0 ||
                   p.second == 3806.0;
        };
        for (Vertices& v : written) {
            if (!v.empty() && onFrame(v.back()))
                v.pop_back();
            if (!v.empty() && onFrame(v.front()))
                v.erase(v.begin());
        }
        for (Polyline& d : drawn)
            d.erase(std::remove_if(d.begin(), d.end(),
                                   [](std::pair<int32_t, int32_t> q) {
                                       return q.first < 400 || q.first > 2214 || q.second < 1200 ||
                                              q.second > 3806;
                                   }),
                    d.end());
        // The curves hold drawing co-ordinates as doubles: the device rounds
        // them to whole units, the drawing keeps five significant digits in
        // mm. So each vertex lies within half a unit (and half the last
        // digit written, 0.05 units) of the point drawn.
        // Both in the order of their first points (the curves start apart).
        std::sort(written.begin(), written.end());
        std::sort(drawn.begin(), drawn.end());
        for (size_t i = 0; i < written.size(); ++i) {
            ASSERT_EQ(written[i].size(), drawn[i].size()) << c.band << " curve " << i;
            for (size_t k = 0; k < written[i].size(); ++k) {
                EXPECT_LE(std::abs(written[i][k].first - drawn[i][k].first), 0.55)
                    << c.band << " curve " << i << " vertex " << k;
                EXPECT_LE(std::abs(written[i][k].second - drawn[i][k].second), 0.55)
                    << c.band << " curve " << i << " vertex " << k;
            }
        }

        // Each breaker's label starts with its name, 3 mm high, on the
        // curves' layer 4, inside the drawing's plot rectangle.
        std::vector<std::string> texts;
        for (const DxfEntity* e : OfType(read, "TEXT", "4")) {
            texts.push_back(e->text);
            EXPECT_EQ(e->height, 3.0);
            EXPECT_GE(e->points[0].first, 40.0);
            EXPECT_LE(e->points[0].first, 221.4);
        }
        for (const char* name : {"CB1", "CB2"}) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [name](const std::string& t) {
                return t.rfind(name, 0) == 0;
            })) << name;
        }
    }
    // Writing a drawing changes nothing of the project.
    EXPECT_FALSE(g.doc->IsModified());
}

// A program started under a decimal-comma locale writes the same bytes.
TEST(GraphDxf, CommaLocaleWritesTheSameBytes) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    const std::string plain = folder.Path() + "c.dxf";
    const std::string comma = folder.Path() + "de.dxf";
    {
        ChooseFile choose(plain);
        g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
    }
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const std::locale oldCpp;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    std::locale::global(std::locale("de_DE.UTF-8"));
    {
        ChooseFile choose(comma);
        g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
    }
    std::locale::global(oldCpp);
    std::setlocale(LC_ALL, oldC.c_str());
    const std::string a = ReadFile(plain);
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(ReadFile(comma), a);
    // Co-ordinates with a point only: "123.45", never "123,45" (a label's
    // text may hold a comma of its own).
    std::istringstream lines(a);
    std::string code, value;
    int coordinates = 0;
    static const QRegularExpression number(R"(^-?\d+(\.\d+)?$)");
    while (std::getline(lines, code) && std::getline(lines, value)) {
        if (code == "10" || code == "20") {
            ++coordinates;
            EXPECT_TRUE(number.match(QString::fromStdString(value)).hasMatch()) << value;
        }
    }
    EXPECT_GT(coordinates, 100);
}

// The form follows the graph's own lower current bound, and the entities
// go into the form's ENTITIES section before its end.
TEST(GraphDxf, FormChosenByTheLowerCurrentBound) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    const struct {
        double currentMin;
        const char* title;
    } cases[] = {{0.1, "lower current bound up to 0.2 A"},
                 {1.0, "lower current bound 0.2 A to 2 A"},
                 {10.0, "lower current bound from 2 A"}};
    for (const auto& c : cases) {
        g.graph->m_dCurrentMin = c.currentMin;
        const std::string path = folder.Path() + "form.dxf";
        ChooseFile choose(path);
        g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
        const std::string text = ReadFile(path);
        EXPECT_NE(text.find(c.title), std::string::npos) << c.currentMin;
        const size_t entities = text.find("\n2\nENTITIES\n");
        const size_t polyline = text.find("\nPOLYLINE\n");
        const size_t end = text.find("\n0\nENDSEC\n", entities);
        ASSERT_NE(entities, std::string::npos);
        ASSERT_NE(polyline, std::string::npos);
        EXPECT_LT(entities, polyline);
        EXPECT_LT(polyline, end);
        EXPECT_EQ(text.rfind("\nPOLYLINE\n"), text.rfind("\nPOLYLINE\n", end));
    }
    g.graph->m_dCurrentMin = 10.0;
}

// A write that fails leaves the file the user chose as it was and says so,
// naming the file; the temporary file is gone.
TEST(GraphDxf, FailedWriteLeavesTheOldFileAndSaysSo) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    const std::string path = folder.Path() + "old.dxf";
    const std::string old = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    const struct {
        tvtest::FaultyFileOps::Fault fault;
        const char* reason;
    } cases[] = {{tvtest::FaultyFileOps::AtOpen, "Permission denied"},
                 {tvtest::FaultyFileOps::AtFirstByte, "No space left on device"},
                 {tvtest::FaultyFileOps::InTheMiddle, "No space left on device"},
                 {tvtest::FaultyFileOps::AtSync, "Input/output error"},
                 {tvtest::FaultyFileOps::AtRename, ""}};
    for (const auto& c : cases) {
        WriteFile(path, old);
        g.messages.Clear();
        {
            ChooseFile choose(path);
            tvtest::FaultyFileOps faults(c.fault, 20000);
            g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
        }
        EXPECT_EQ(ReadFile(path), old) << c.fault;
        ASSERT_EQ(g.messages.Count(), 1u) << c.fault;
        EXPECT_NE(g.messages.Last().text.find(path), std::string::npos) << c.fault;
        EXPECT_NE(g.messages.Last().text.find(c.reason), std::string::npos) << c.fault;
        EXPECT_EQ(QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files).size(), 1)
            << c.fault;
    }
    // Without a fault the drawing replaces the old file; the one message is
    // the note of the curves cut at the form's frame.
    g.messages.Clear();
    ChooseFile choose(path);
    g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
    ASSERT_EQ(g.messages.Count(), 1u);
    EXPECT_NE(g.messages.Last().text.find("cut at its frame"), std::string::npos);
    EXPECT_NE(ReadFile(path).find("POLYLINE"), std::string::npos);
    // Cancel in the file dialog writes nothing.
    WriteFile(path, old);
    ChooseFile cancel("");
    g.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
    EXPECT_EQ(ReadFile(path), old);
}

// A form that cannot be read, or that has no ENTITIES section, is reported
// with its name, and nothing is made of it.
TEST(GraphDxf, UnreadableOrEmptyFormIsReported) {
    tvtest::TempFolder folder;
    GraphOutput g;
    REQUIRE_READY(g);
    std::string text = "untouched";
    std::string error;
    const std::string missing = folder.Path() + "missing.dxf";
    EXPECT_FALSE(g.doc->DoMakeDXFDrawing(*g.graph, missing, &text, &error));
    EXPECT_EQ(error, missing + "\nNo such file or directory");
    const std::string header = folder.Path() + "header.dxf";
    WriteFile(header, "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
    EXPECT_FALSE(g.doc->DoMakeDXFDrawing(*g.graph, header, &text, &error));
    EXPECT_EQ(error, header + "\nThe DXF form has no ENTITIES section: nothing was written.");
    EXPECT_EQ(text, "untouched");
}

// ---------------------------------------------------------------- the sample

namespace {

// The form's plot rectangle in mm (x 40 to 221.4, y 120 to 380.6): the
// layout's 0.1 mm rectangle (400, 1200, 2214, 3806).
constexpr double kFrameLeft = 40.0, kFrameBottom = 120.0, kFrameRight = 221.4, kFrameTop = 380.6;

bool OnFrame(double x, double y) {
    return x == kFrameLeft || x == kFrameRight || y == kFrameBottom || y == kFrameTop;
}

bool InsideFrame(double x, double y) {
    return x >= kFrameLeft && x <= kFrameRight && y >= kFrameBottom && y <= kFrameTop;
}

// Distance of p from the segment a-b.
double FromSegment(std::pair<double, double> p, std::pair<double, double> a,
                   std::pair<double, double> b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.first - (a.first + t * dx), p.second - (a.second + t * dy));
}

} // namespace

// The sample project's discrimination graph of CB1 under HCB1, 10 A - 100 kA
// and 0.01 s - 100000 s: CB1's curves run below 0.01 s and the relay's
// definite-time line runs on past 30 kA, beyond the form's 2 A - 30 kA and
// 0.01 s - 10000 s. The drawing keeps every vertex and text of the graph
// inside the form's plot rectangle; every curve segment the view draws across
// the frame ends on the frame at its crossing (the written end lies on the
// drawn segment), and every frame vertex written is such a crossing. The
// user is told that the graph shows more than the form holds.
TEST(GraphDxf, TheSampleGraphIsKeptInsideTheFormsFrame) {
    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 with ezdxf is not available";
    tvtest::TempFolder folder;
    shelltest::SampleDiscrimination s;
    ASSERT_TRUE(s.Ready()) << "sample, databases, view or graph missing";
    ASSERT_EQ(s.graph->m_dCurrentMin, 10.0);
    ASSERT_EQ(s.graph->m_dCurrentMax, 100000.0);
    const std::string path = folder.Path() + "sample.dxf";
    const size_t before = s.messages.Count();
    {
        ChooseFile choose(path);
        s.p.Main()->ExecuteCommand(tvid::ID_COORD_DXF);
    }
    ASSERT_EQ(s.messages.Count(), before + 1);
    const std::string note = s.messages.Last().text;
    EXPECT_NE(note.find("10 A - 100000 A"), std::string::npos) << note;
    EXPECT_NE(note.find("2 A - 30000 A"), std::string::npos) << note;
    EXPECT_NE(note.find("0.01 s - 10000 s"), std::string::npos) << note;

    const DxfRead read = ReadDxf(python, path);
    EXPECT_EQ(read.auditErrors, 0);
    std::vector<Vertices> written;
    int frameEnds = 0;
    for (const DxfEntity& e : read.entities) {
        if (e.layer == "0")
            continue; // the form's own grid, numbers and titles
        for (auto [x, y] : e.points)
            EXPECT_TRUE(InsideFrame(x, y)) << e.type << " " << e.text << " at " << x << ", " << y;
        if (e.type != "POLYLINE")
            continue;
        ASSERT_FALSE(e.points.empty());
        written.push_back(e.points);
        for (auto end : {e.points.front(), e.points.back()})
            frameEnds += OnFrame(end.first, end.second) ? 1 : 0;
    }
    EXPECT_GT(frameEnds, 0);

    // The curves as the view draws them for the drawing's layout, unclipped,
    // in mm.
    CObjGraph layout = CTovarineDocData::MakeDXFGraph(*s.graph);
    layout.DoSetGraphRect(fw::CRect(400, 1200, 2214, 3806));
    fw::CRecordingDC dc(254, true);
    dc.SetMapMode(fw::MM_LOMETRIC);
    const std::vector<CObjElement*> elements = s.view->GetElementsOnGraph(s.graph);
    layout.DoDrawAllCurves(&dc, s.doc->GetEleSettings(), CTovarineView2::AsOwners(elements),
                           fw::CRect(-100000, -100000, 100000, 100000));
    int crossings = 0;
    for (const fw::CDrawRecord& r : dc.Records()) {
        if (r.kind != fw::CDrawRecord::Polyline || r.points.size() < 3)
            continue; // the curves; marks are drawn otherwise on the screen
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            const std::pair<double, double> a(r.points[i].x / 10.0, r.points[i].y / 10.0);
            const std::pair<double, double> b(r.points[i + 1].x / 10.0, r.points[i + 1].y / 10.0);
            if (InsideFrame(a.first, a.second) == InsideFrame(b.first, b.second))
                continue;
            ++crossings;
            // The drawing holds an end on the frame on this segment (the
            // drawn points are rounded to 0.1 mm, the written ones kept to
            // five digits).
            bool found = false;
            for (const Vertices& v : written)
                for (auto end : {v.front(), v.back()})
                    found =
                        found || (OnFrame(end.first, end.second) && FromSegment(end, a, b) <= 0.1);
            EXPECT_TRUE(found) << "no end on the frame for the segment from " << a.first << ", "
                               << a.second << " to " << b.first << ", " << b.second;
        }
    }
    EXPECT_GT(crossings, 0);
    // Every end on the frame is one of those crossings.
    for (const Vertices& v : written)
        for (auto end : {v.front(), v.back()}) {
            if (!OnFrame(end.first, end.second))
                continue;
            bool drawn = false;
            for (const fw::CDrawRecord& r : dc.Records())
                for (size_t i = 0; r.kind == fw::CDrawRecord::Polyline && i + 1 < r.points.size();
                     ++i)
                    drawn = drawn || FromSegment(end, {r.points[i].x / 10.0, r.points[i].y / 10.0},
                                                 {r.points[i + 1].x / 10.0,
                                                  r.points[i + 1].y / 10.0}) <= 0.1;
            EXPECT_TRUE(drawn) << "an end on the frame at " << end.first << ", " << end.second
                               << " that no drawn segment crosses";
        }

    // With a range the form holds (10 A - 10 kA, 0.01 s - 10000 s), the cut
    // below 0.01 s and beyond 30 kA loses nothing the graph shows: no note.
    ASSERT_TRUE(s.doc->DoCoordSetup(s.graph->m_strName, 10.0, 10000.0, 0.01, 10000.0));
    std::string text, error, quiet = "not emptied";
    ASSERT_TRUE(s.doc->DoMakeDXFDrawing(*s.graph, CTovarineDocData::GetDXFFormPath(10.0), &text,
                                        &error, &quiet));
    EXPECT_EQ(quiet, "");
}
