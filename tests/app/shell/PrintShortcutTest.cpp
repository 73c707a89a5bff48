// Ctrl+P prints the active view in every frame: exactly one action of the
// main window carries the shortcut (two would make it ambiguous, and Qt then
// runs neither), it is enabled, and it starts the print of the view that is
// active, which here asks for its PDF file under the view's name. With no
// printer, the file proposed for a project not yet saved lies in a folder
// that is there, also on an account without a documents folder.

#include "TwoBreakerGraph.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CMainFrame.h"
#include "framework/CommandIds.h"
#include "framework/FileDialog.h"
#include "framework/MdiChildFrame.h"
#include "framework/Resources.h"
#include "tests/common/FreshHome.h"
#include "tests/common/MessageCapture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrinter>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(PrintShortcut, CtrlPReachesTheActiveViewInEveryFrame) {
    shelltest::TwoBreakerGraph g;
    ASSERT_TRUE(g.Ready());
    // A machine without a printer.
    QPrinter* printer = g.p.app->GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    std::vector<std::string> asked;
    const fw::FileDialogSink previous = fw::SetFileDialogSink([&](const fw::FileDialogRequest& r) {
        asked.push_back(r.fileName);
        return std::optional<std::string>(); // cancelled: nothing written
    });
    const struct {
        unsigned command;
        const char* view;
    } frames[] = {{tvid::ID_VIEW_SKELETON, "Skeleton"},
                  {tvid::ID_VIEW_COORDINATION, "Co-ordination"},
                  {tvid::ID_VIEW_REPORT, "Report"},
                  {tvid::ID_VIEW_IMPEMAP, "Impedance map"}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.view);
        g.p.Main()->ExecuteCommand(f.command);
        QApplication::processEvents();
        std::vector<QAction*> ctrlP;
        for (QAction* a : g.p.Main()->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(QStringLiteral("Ctrl+P")))
                ctrlP.push_back(a);
        ASSERT_EQ(ctrlP.size(), 1u);
        EXPECT_EQ(fw::GetControlId(ctrlP[0]), fw::id::FILE_PRINT);
        EXPECT_TRUE(ctrlP[0]->isEnabled());
        asked.clear();
        ctrlP[0]->trigger();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find(std::string(" - ") + f.view), std::string::npos) << asked[0];
    }
    fw::SetFileDialogSink(previous);
}

TEST(PrintShortcut, WithoutAPrinterANewProjectPrintsIntoTheHomeFolderWhenThereIsNoDocuments) {
    tvtest::FreshHome home;
    shelltest::StartedProgram p;
    ASSERT_TRUE(p.started);
    QPrinter* printer = p.app->GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    std::vector<std::string> asked;
    const fw::FileDialogSink previous = fw::SetFileDialogSink([&](const fw::FileDialogRequest& r) {
        asked.push_back(r.fileName);
        return std::optional<std::string>(r.fileName); // the proposal taken
    });
    tvtest::MessageCapture messages;
    p.Main()->ExecuteCommand(fw::id::FILE_PRINT);
    fw::SetFileDialogSink(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(asked[0])).absolutePath().toStdString(),
              home.Path());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(asked[0])));
    EXPECT_EQ(messages.Count(), 0u) << messages.Last().text;
}
