// The application's commands: File New and File Open (with the hand-over of
// catalogue documents to the catalogue program), the recently-used files,
// dropped files, help, About and the save of a project.

#include "ShellTestSupport.h"

#include "app/records/ElementKinds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "framework/CompoundFile.h"
#include "shellcommon/CAboutDlg.h"

#include "framework/FileDialog.h"
#include "framework/MdiChildFrame.h"
#include "framework/ProgramFolder.h"
#include "framework/RecentFileList.h"
#include "framework/Resources.h"
#include "framework/Shell.h"
#include "tests/common/FaultyFileOps.h"
#include "tests/common/HexFixture.h"
#include "tests/common/MessageCapture.h"
#include "tools/Filvaron.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

using shelltest::StartedProgram;

namespace {

// Answers the file dialogs with a given path and keeps what they were asked.
class FileDialogDouble {
public:
    // Installs a sink that records every file-dialog request and answers each one with the same
    // stored path. The sink it replaces is kept so the destructor can put it back. The lambda
    // captures this, so the double must stay alive while commands run. Tests that open the dialog
    // more than once scope each double in braces, so every command gets its own answer and its own
    // request list.
    explicit FileDialogDouble(std::optional<std::string> answer) : m_answer(std::move(answer)) {
        m_previous = fw::SetFileDialogSink([this](const fw::FileDialogRequest& req) {
            requests.push_back(req);
            return m_answer;
        });
    }
    // Restoring the replaced sink means nested doubles must be destroyed in the reverse order of
    // their creation, which C++ scoping already guarantees.
    ~FileDialogDouble() { fw::SetFileDialogSink(m_previous); }
    // Requests in the order they were asked. Tests check its size to learn whether a command
    // reached the dialog at all.
    std::vector<fw::FileDialogRequest> requests;

private:
    // Every request gets this one answer, however many requests a command makes.
    std::optional<std::string> m_answer;
    fw::FileDialogSink m_previous;
};

// Stands in for starting processes and opening files.
class ShellDouble {
public:
    // The default error_code means every shell request succeeds. A non-zero code is returned for
    // every request, so the command's failure path runs without a real process.
    explicit ShellDouble(std::error_code result = {}) : m_result(result) {
        m_previous = fw::SetShellSink([this](const fw::ShellRequest& req) {
            requests.push_back(req);
            return m_result;
        });
    }
    // Puts back the sink that was in place before this double was built.
    ~ShellDouble() { fw::SetShellSink(m_previous); }
    std::vector<fw::ShellRequest> requests;

private:
    std::error_code m_result;
    fw::ShellSink m_previous;
};

} // namespace

// Picking a catalogue document in File Open starts the catalogue program instead. The chosen path
// is split at its last '/': "/home/u/work/a.rv2" gives the argument "a.rv2" and the working folder
// "/home/u/work/", which keeps its trailing slash.
TEST(AppFileCommands, CatalogueDocumentGoesToTheCatalogueProgram) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    ShellDouble shell;
    FileDialogDouble dialog(std::string("/home/u/work/a.rv2"));
    // The dialog double answers this command's single dialog with the .rv2 path.
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    ASSERT_EQ(dialog.requests.size(), 1u);
    const fw::FileDialogRequest& asked = dialog.requests[0];
    EXPECT_TRUE(asked.open);
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_EQ(asked.defaultExt, "*.tv2");
    EXPECT_EQ(asked.fileName, "*.tv2");
    // The filter is a sequence of description|pattern pairs, ended by an empty pair ("||").
    EXPECT_EQ(asked.filter, "TOVARINE2 files (*.tv2)|*.tv2|QUORVANDE files (*.rv2)|*.rv2|"
                            "All files (*.*)|*.*||");
    ASSERT_EQ(shell.requests.size(), 1u);
    const fw::ShellRequest& started = shell.requests[0];
    EXPECT_EQ(started.kind, fw::ShellRequest::startProgram);
    EXPECT_EQ(started.path, DLLGetPathZedezuzi());
    EXPECT_EQ(started.arguments, std::vector<std::string>{"a.rv2"});
    EXPECT_EQ(started.workingFolder, "/home/u/work/");
    // The project was closed first and stays closed.
    EXPECT_TRUE(p.Main()->GetChildFrames().empty());
    EXPECT_EQ(capture.Count(), 0u);
}

// The shell double is built before the program because the hand-over happens during start-up.
// Built afterwards, it would record nothing.
TEST(AppFileCommands, CatalogueDocumentOnTheCommandLineGoesToTheCatalogueProgram) {
    tvtest::MessageCapture capture;
    ShellDouble shell;
    StartedProgram p({"/home/u/work/plan.rv2"});
    ASSERT_TRUE(p.started);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].kind, fw::ShellRequest::startProgram);
    // The started path is the program folder followed by "zedezuzi". This ties the value to
    // DLLGetPathZedezuzi in the other tests.
    EXPECT_EQ(shell.requests[0].path, fw::GetProgramFolder() + "zedezuzi");
    EXPECT_EQ(shell.requests[0].arguments, std::vector<std::string>{"plan.rv2"});
    EXPECT_EQ(shell.requests[0].workingFolder, "/home/u/work/");
    // No project, no message: the program waits with its empty window.
    EXPECT_EQ(capture.Count(), 0u);
    // The window is shown even though no project was opened.
    EXPECT_TRUE(p.Main()->isVisible());
    EXPECT_TRUE(p.Main()->GetChildFrames().empty());
}

// Recent-file entries are listed newest first. "Plan.RV2" is therefore FILE_MRU_FILE1 and
// "plan.rv2" is FILE_MRU_FILE1 + 1. The shell double is created after both entries are added, so
// only the command's request is recorded.
TEST(AppFileCommands, CatalogueDocumentInTheRecentFilesGoesToTheCatalogueProgram) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    p.app->AddToRecentFileList("/home/u/work/plan.rv2");
    p.app->AddToRecentFileList("/home/u/work/Plan.RV2");
    ShellDouble shell;
    p.Main()->ExecuteCommand(fw::id::FILE_MRU_FILE1 + 1);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].arguments, std::vector<std::string>{"plan.rv2"});
    EXPECT_EQ(shell.requests[0].workingFolder, "/home/u/work/");
    EXPECT_EQ(capture.Count(), 0u);
    // The project was closed first, as for any entry; the entry stays.
    EXPECT_TRUE(p.Main()->GetChildFrames().empty());
    // Both spellings are still separate entries: the list tells them apart by case, and the
    // hand-over does not remove the used entry.
    ASSERT_EQ(p.app->GetRecentFileList()->GetCount(), 2u);
    // The extension test is exact, as in File Open: the other entry is
    // opened as a project, which it is not.
    p.Main()->ExecuteCommand(fw::id::FILE_MRU_FILE1);
    // No second hand-over: "Plan.RV2" failed the case-sensitive extension test and went to the
    // project reader, which produced the one message naming it.
    EXPECT_EQ(shell.requests.size(), 1u);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("Plan.RV2"), std::string::npos);
}

// An upper-case ".RV2" file, chosen in File Open, is read as a project. The program is not
// started, and one message names the file.
TEST(AppFileCommands, ExtensionTestIsCaseSensitive) {
    tvtest::MessageCapture capture;
    tvtest::TempFolder folder;
    std::string path = folder.Path() + "A.RV2";
    {
        std::ofstream file(path);
        file << "a catalogue document";
    }
    StartedProgram p;
    ShellDouble shell;
    FileDialogDouble dialog(path);
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    EXPECT_TRUE(shell.requests.empty());
    // Opened as a project, which it is not.
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("A.RV2"), std::string::npos);
    EXPECT_TRUE(p.Main()->GetChildFrames().empty());
}

// A modified project makes both File Open and File New ask about saving first. Answering Cancel
// aborts each command before it does anything else. The answer is set again before each command.
TEST(AppFileCommands, CancelledSaveQuestionKeepsTheProjectAndAsksForNoFile) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    FileDialogDouble dialog(std::string("/x/y.tv2"));
    CTovarineDoc* doc = p.app->GetActiveDocument();
    doc->SetModifiedFlag(true);
    capture.Answer(fw::mb::IdCancel);
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    // No request reached the dialog: the command stopped at the save question.
    EXPECT_TRUE(dialog.requests.empty());
    EXPECT_EQ(p.app->GetActiveDocument(), doc);
    capture.Answer(fw::mb::IdCancel);
    p.Main()->ExecuteCommand(fw::id::FILE_NEW);
    EXPECT_EQ(p.app->GetActiveDocument(), doc);
    EXPECT_EQ(p.Main()->GetChildFrames().size(), 1u);
}

TEST(AppFileCommands, FileNewReplacesTheOpenProject) {
    StartedProgram p;
    // Opens a second view, so File New must close more than one frame of the old project.
    p.Main()->ExecuteCommand(20482); // a second view of the project
    p.Main()->ExecuteCommand(fw::id::FILE_NEW);
    // Deferred deletions are processed here, so the old document and frames are gone before they
    // are counted.
    shelltest::FlushDeletes();
    ASSERT_EQ(p.app->m_pDocTemplate1->GetDocuments().size(), 1u);
    // The replacing project is the second untitled one of the session, hence "Project2".
    EXPECT_EQ(p.app->GetActiveDocument()->GetTitle(), "Project2");
    EXPECT_EQ(p.Main()->GetChildFrames().size(), 1u);
    EXPECT_EQ(p.Main()->ReportFrame, nullptr);
}

// Command 32806 starts the catalogue program with no arguments and an empty working folder.
TEST(AppFileCommands, SupportSelectionStartsTheCatalogueProgramAndSaysWhyItCannot) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    {
        // The scope ends this succeeding double before the loop installs failing ones, so each
        // ShellDouble replaces the previous sink in turn.
        ShellDouble shell;
        p.Main()->ExecuteCommand(32806);
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].path, DLLGetPathZedezuzi());
        EXPECT_TRUE(shell.requests[0].arguments.empty());
        EXPECT_EQ(shell.requests[0].workingFolder, "");
        EXPECT_EQ(capture.Count(), 0u);
    }
    // The message names the program as installed and says why (the C
    // library's text for ENOENT and EACCES), where the original named a
    // "Setup.exe" that does not exist here.
    struct Case {
        // Error code the failing shell double returns for this case.
        std::errc error;
        // Text of the system reason for that error, expected inside the message.
        const char* reason;
    } cases[] = {{std::errc::no_such_file_or_directory, "No such file or directory"},
                 {std::errc::permission_denied, "Permission denied"}};
    // Each error gives exactly one Ok-only message. It names the program, quotes the system reason
    // and gives the path where the program is looked for.
    for (const Case& c : cases) {
        ShellDouble failing(std::make_error_code(c.error));
        capture.Clear();
        p.Main()->ExecuteCommand(32806);
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Last().text, std::string("The catalogue program \"zedezuzi\" cannot be "
                                                   "started: ") +
                                           c.reason + ". It is looked for at " +
                                           fw::GetProgramFolder() + "zedezuzi.");
        EXPECT_EQ(capture.Last().type, fw::mb::Ok);
    }
}

// The recent-file menu actions track the list. The list holds at most four entries, and an entry
// that cannot be opened is removed. The settings file is rewritten at once.
TEST(AppFileCommands, RecentFilesAreListedOpenedAndDroppedWhenUnreadable) {
    tvtest::MessageCapture capture;
    tvtest::TempFolder folder;
    StartedProgram p;
    std::string ini = p.settings.Path() + "settings.ini";
    {
        CMainFrame* main = p.Main();
        QAction* first = main->GetAction(fw::id::FILE_MRU_FILE1);
        QAction* second = main->GetAction(fw::id::FILE_MRU_FILE1 + 1);
        // Menu actions are refreshed only when UpdateCommandUI runs, so it is called after each
        // change to the list.
        main->UpdateCommandUI();
        // Empty list: the placeholder, disabled.
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->isEnabled());
        EXPECT_EQ(first->text(), QString("Recent File"));
        EXPECT_FALSE(second->isVisible());

        // Five files are added but only four are kept: the oldest, gone1, drops off. The order is
        // gone5, gone4, gone3, gone2.
        for (int i = 1; i <= 5; ++i)
            p.app->AddToRecentFileList(folder.Path() + "gone" + std::to_string(i) + ".tv2");
        main->UpdateCommandUI();
        ASSERT_EQ(p.app->GetRecentFileList()->GetCount(), 4u);
        EXPECT_TRUE(first->isEnabled());
        // The first entry shows the newest path with the "&1 " mnemonic prefix.
        EXPECT_EQ(first->text(), QString::fromStdString("&1 " + folder.Path() + "gone5.tv2"));
        EXPECT_TRUE(second->isVisible());
        // The fifth action stays hidden, since the list never exceeds four entries.
        EXPECT_FALSE(main->GetAction(fw::id::FILE_MRU_FILE1 + 4)->isVisible());

        // The second entry cannot be read: the open project closes, the
        // framework says why, the entry leaves the list.
        main->ExecuteCommand(fw::id::FILE_MRU_FILE1 + 1);
        // MRU_FILE1 + 1 is gone4.tv2. After it is removed, the list reads gone5, gone3, gone2, so
        // index 1 is gone3.
        EXPECT_EQ(capture.Count(), 1u);
        EXPECT_NE(capture.Last().text.find("gone4.tv2"), std::string::npos);
        ASSERT_EQ(p.app->GetRecentFileList()->GetCount(), 3u);
        EXPECT_EQ((*p.app->GetRecentFileList())[1], folder.Path() + "gone3.tv2");
        EXPECT_TRUE(main->GetChildFrames().empty());
    }
    // The list was kept in the settings at once.
    QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
    // The settings keys are 1-based: File1 is the newest entry, File3 the last of the three left,
    // and File4 no longer exists.
    EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(),
              folder.Path() + "gone5.tv2");
    EXPECT_EQ(settings.value("Recent File List/File3").toString().toStdString(),
              folder.Path() + "gone2.tv2");
    EXPECT_FALSE(settings.contains("Recent File List/File4"));
}

// While a project is open, a dropped file is ignored: there is no message and still one frame.
// Once the project is closed, the same drop is opened and fails with a message naming the missing
// path.
TEST(AppFileCommands, DroppedFilesAreIgnoredWhileAProjectIsOpen) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    p.Main()->OnDropFiles({"/nonexistent/dropped.tv2"});
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(p.Main()->GetChildFrames().size(), 1u);
    p.app->GetActiveDocument()->DoCloseDocument();
    p.Main()->OnDropFiles({"/nonexistent/dropped.tv2"});
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("/nonexistent/dropped.tv2"), std::string::npos);
}

// Command 32825 opens the help file through an openFile shell request. On failure, one information
// message names the file it looked for and gives the system reason.
TEST(AppFileCommands, HelpOpensTheHelpFileAndNamesItWhenItCannot) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    {
        ShellDouble shell;
        p.Main()->ExecuteCommand(32825);
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].kind, fw::ShellRequest::openFile);
        EXPECT_EQ(shell.requests[0].path, DLLGetPathHTMLHelp());
        EXPECT_EQ(capture.Count(), 0u);
    }
    ShellDouble missing(std::make_error_code(std::errc::no_such_file_or_directory));
    p.Main()->ExecuteCommand(32825);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Last().caption, "HTML Help");
    EXPECT_EQ(capture.Last().type, fw::mb::Ok | fw::mb::IconInformation);
    // The file it looked for is named (the original gave only the system's
    // reason).
    EXPECT_EQ(capture.Last().text, "The help file " + fw::GetProgramFolder() +
                                       "tovarine.chm cannot be opened: No such file or "
                                       "directory.");
    // The framework's help commands do nothing.
    EXPECT_TRUE(fw::RouteCommand({p.app.get()}, fw::id::HELP));
    EXPECT_EQ(capture.Count(), 1u);
}

namespace {

// What libgsf's own tool lists of a compound file: another reader than ours.
std::string GsfList(const std::string& path) {
    // Lists the file's entries with the separate gsf tool. If the tool cannot be started or runs
    // past 10000 ms, waitForFinished returns false. The fixed text returned then contains no
    // stream name, so the caller's search fails.
    QProcess gsf;
    gsf.start("gsf", {"list", QString::fromStdString(path)});
    if (!gsf.waitForFinished(10000))
        return "gsf did not finish";
    return gsf.readAllStandardOutput().toStdString();
}

// Adds a new group holding one bus-bar element at a fixed symbol point, with voltage index 0 set
// to volts. The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
// The pointer stays valid as long as the group owns the element.
CObjElement* PlaceBusBar(CTovarineDoc* doc, int32_t volts) {
    CObjGroup* group = doc->m_listGroups.AddNewGroup();
    auto e = std::make_unique<CObjElement>(kKindBusBar);
    fw::CPoint at(161, 41);
    e->SetSymbolRect(&at, nullptr);
    e->SetVoltage(volts, 0);
    CObjElement* raw = e.get();
    group->SetElement(std::move(e));
    return raw;
}

} // namespace

// A new project has no path, so File Save asks the dialog for one. The project is then written and
// read back through a full File New and File Open cycle.
TEST(AppFileCommands, AProjectIsSavedAsACompoundFileAndOpenedAgain) {
    tvtest::MessageCapture capture;
    tvtest::TempFolder folder;
    const std::string path = folder.Path() + "plan.tv2";
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    PlaceBusBar(doc, 415);
    doc->m_infoProject.m_strProject = "Plant";
    doc->SetModifiedFlag(true);
    {
        FileDialogDouble dialog(path);
        p.Main()->ExecuteCommand(fw::id::FILE_SAVE);
    }
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(doc->IsModified());
    // Checks the saved file with another reader: the project stream "Contents" must be visible to
    // gsf.
    EXPECT_NE(GsfList(path).find("Contents"), std::string::npos);
    // The frame title now uses the saved file's name without its extension.
    EXPECT_EQ(p.Main()->SkeletonFrame->windowTitle(), QString("plan - Skeleton View"));

    p.Main()->ExecuteCommand(fw::id::FILE_NEW);
    ASSERT_NE(p.app->GetActiveDocument(), nullptr);
    EXPECT_EQ(p.app->GetActiveDocument()->m_listGroups.GetCount(), 0);
    {
        FileDialogDouble dialog(path);
        p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    }
    EXPECT_EQ(capture.Count(), 0u);
    CTovarineDoc* back = p.app->GetActiveDocument();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_infoProject.m_strProject, "Plant");
    ASSERT_EQ(back->m_listGroups.GetCount(), 1);
    // The project name and the bus bar's 415 V survive the round trip.
    EXPECT_EQ(back->m_listGroups.GetHead()->GetElement()->GetVoltage(0), 415);
}

// Two unreadable files must each give one message saying "is damaged", never the version message.
// The first is plain text. The second is a compound file whose Contents stream holds only the
// first 40 bytes of an empty project.
TEST(AppFileCommands, DamagedProjectsAreCalledDamagedAndOtherVersionsNamed) {
    tvtest::TempFolder folder;
    StartedProgram p;
    // A file that is no compound file, and one whose project is cut short.
    const std::string garbage = folder.Path() + "garbage.tv2";
    {
        std::ofstream file(garbage);
        file << "not a project at all";
    }
    CTovarineDocData empty;
    fw::CArchive ar = fw::CArchive::ForStoring();
    empty.Serialize(ar);
    const std::string cut = folder.Path() + "cut.tv2";
    fw::CCompoundFile shortFile;
    shortFile.SetStream("Contents", {ar.Bytes().begin(), ar.Bytes().begin() + 40});
    shortFile.Save(cut);
    for (const std::string& path : {garbage, cut}) {
        tvtest::MessageCapture capture;
        FileDialogDouble dialog(path);
        p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
        ASSERT_EQ(capture.Count(), 1u) << path;
        EXPECT_NE(capture.Last().text.find("is damaged"), std::string::npos) << path;
        EXPECT_EQ(capture.Last().text.find("cannot support"), std::string::npos) << path;
    }
    // Another program's file: the version message with what it carried.
    std::vector<uint8_t> bytes(ar.Bytes());
    // The product string is searched without its terminator, hence product + 9.
    const char product[] = "TOVARINE2";
    auto at = std::search(bytes.begin(), bytes.end(), product, product + 9);
    ASSERT_NE(at, bytes.end());
    // Changing one byte of the product string makes the file look like another program's. The
    // message then quotes the version it carries (1.20) and the altered name.
    at[0] = 'Z';
    const std::string foreign = folder.Path() + "foreign.tv2";
    fw::CCompoundFile foreignFile;
    foreignFile.SetStream("Contents", bytes);
    foreignFile.Save(foreign);
    tvtest::MessageCapture capture;
    FileDialogDouble dialog(foreign);
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("cannot support " + foreign + "(Ver1.20)"),
              std::string::npos);
    EXPECT_NE(capture.Last().text.find("ZOVARINE2"), std::string::npos);
}

// A project that carries objects of other programs embedded in it is sound,
// not damaged: the message says what it holds and that it cannot be opened.
// The project's record ends with the count of embedded objects (a 16-bit
// word, 0 in what this program writes); here it counts one.
TEST(AppFileCommands, AProjectWithEmbeddedObjectsIsNotCalledDamaged) {
    // An empty project's serialization ends with two zero bytes. Setting the first of them to 1
    // makes the reader see one embedded object. The message then explains the file instead of
    // calling it damaged.
    tvtest::TempFolder folder;
    StartedProgram p;
    CTovarineDocData empty;
    fw::CArchive ar = fw::CArchive::ForStoring();
    empty.Serialize(ar);
    std::vector<uint8_t> bytes(ar.Bytes());
    ASSERT_GE(bytes.size(), 2u);
    ASSERT_EQ(bytes[bytes.size() - 2], 0);
    ASSERT_EQ(bytes[bytes.size() - 1], 0);
    bytes[bytes.size() - 2] = 1;
    const std::string path = folder.Path() + "embedding.tv2";
    fw::CCompoundFile file;
    file.SetStream("Contents", bytes);
    file.Save(path);
    tvtest::MessageCapture capture;
    FileDialogDouble dialog(path);
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Last().text, "The file " + path +
                                       " holds embedded objects of other programs, which this "
                                       "program cannot open.");
}

// A project's file may hold more than the project: another program's
// streams and storages. Saved again, the file keeps them beside the project,
// save after save.
TEST(AppFileCommands, AProjectSavedAgainKeepsTheFilesOtherEntries) {
    // The file has a stream before Contents and a storage with a child stream after it. Each save
    // must keep all three root entries, in that order and with their bytes. The unchanged empty
    // project's Contents must come out equal to the bytes that were loaded.
    tvtest::TempFolder folder;
    StartedProgram p;
    CTovarineDocData empty;
    fw::CArchive ar = fw::CArchive::ForStoring();
    empty.Serialize(ar);
    fw::CCompoundFile file;
    file.SetStream("First", {1, 2, 3});
    file.SetStream("Contents", ar.Bytes());
    fw::CCompoundFile::CEntry pool;
    pool.name = "ObjectPool";
    pool.storage = true;
    pool.children.emplace_back();
    pool.children.back().name = "Inner";
    pool.children.back().data = {7, 8};
    file.Root().children.push_back(pool);
    const std::string path = folder.Path() + "kept.tv2";
    file.Save(path);

    auto* doc = dynamic_cast<CTovarineDoc*>(p.app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    // The second save starts from a document already saved once, so entries must be kept through
    // repeated saves, not just the first.
    for (const char* name : {"again.tv2", "once more.tv2"}) {
        const std::string saved = folder.Path() + name;
        ASSERT_TRUE(doc->DoSave(saved));
        fw::CCompoundFile back = fw::CCompoundFile::Load(saved);
        const auto& entries = back.Root().children;
        ASSERT_EQ(entries.size(), 3u) << name;
        EXPECT_EQ(entries[0].name, "First");
        EXPECT_EQ(entries[0].data, (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(entries[1].name, "Contents");
        EXPECT_EQ(entries[1].data, ar.Bytes()) << name;
        EXPECT_EQ(entries[2].name, "ObjectPool");
        ASSERT_EQ(entries[2].children.size(), 1u);
        EXPECT_EQ(entries[2].children[0].name, "Inner");
        EXPECT_EQ(entries[2].children[0].data, (std::vector<uint8_t>{7, 8}));
    }
}

// After a load that fails once its file's version was taken, the program
// reads with its own version again: the next project of another version
// opens, and the application's reading version is 1.2.
TEST(AppFileCommands, AFailedOpenLeavesTheReadingVersionAt12) {
    // Two files are built from a fixture. The cut one has its version characters at offsets 29 and
    // 30 changed and its last 12 bytes removed. The good one is the fixture unchanged. The failed
    // load must not leave the application reading with the cut file's version.
    tvtest::TempFolder folder;
    StartedProgram p;
    std::vector<uint8_t> v115 =
        tvtest::ReadHexFixture("app/shell/model/fixtures/Document_empty_v115.hex");
    std::vector<uint8_t> v102 = v115;
    v102[5 + 1 + 10 + 10 + 3] = '0'; // "1.15" -> "1.02"
    v102[5 + 1 + 10 + 10 + 4] = '2';
    v102.resize(v102.size() - 12); // cut after the empty tree: no graph count
    const std::string cut = folder.Path() + "cut102.tv2";
    const std::string good = folder.Path() + "good115.tv2";
    // Each pair is copied from the initializer list, so v102 and v115 stay unchanged.
    for (const auto& [path, bytes] : {std::pair{cut, v102}, std::pair{good, v115}}) {
        fw::CCompoundFile file;
        file.SetStream("Contents", bytes);
        file.Save(path);
    }
    {
        tvtest::MessageCapture capture;
        FileDialogDouble dialog(cut);
        p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_NE(capture.Last().text.find("is damaged"), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(p.app->GetVersionNumber(), 1.2);
    tvtest::MessageCapture capture;
    FileDialogDouble dialog(good);
    p.Main()->ExecuteCommand(fw::id::FILE_OPEN);
    EXPECT_EQ(capture.Count(), 0u);
    ASSERT_NE(p.app->GetActiveDocument(), nullptr);
    // Once loaded, the document carries the program's own version string, not the file's.
    EXPECT_EQ(p.app->GetActiveDocument()->m_version.m_strVersion, "1.20");
    EXPECT_DOUBLE_EQ(p.app->GetVersionNumber(), 1.2);
}

// Saving into a folder that does not exist gives one message naming the path. The project stays
// modified and the frame title is unchanged.
TEST(AppFileCommands, AFailedSaveReportsItKeepsTheProjectModifiedAndTheTitles) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    doc->SetModifiedFlag(true);
    const QString before = p.Main()->SkeletonFrame->windowTitle();
    FileDialogDouble dialog(std::string("/no/such/folder/plan.tv2"));
    p.Main()->ExecuteCommand(fw::id::FILE_SAVE);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_NE(capture.Last().text.find("/no/such/folder/plan.tv2"), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(p.Main()->SkeletonFrame->windowTitle(), before);
}

// Save and Save As on a disk that fails in every way the writer checks: the
// project on disk and the file Save As would replace stay byte for byte, one
// message names the path once with the system's reason, and the project
// stays modified under its old name.
TEST(AppFileCommands, AFailedSaveOrSaveAsLeavesTheOldFilesAndSaysSoOnce) {
    tvtest::TempFolder folder;
    const std::string path = folder.Path() + "plan.tv2";
    const std::string other = folder.Path() + "copy.tv2";
    // Reads a whole file as raw bytes, so the comparisons below are byte for byte.
    auto read = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    PlaceBusBar(doc, 415);
    ASSERT_TRUE(doc->DoSave(other));
    // Saved last, plan.tv2 becomes the document's path. Save will target it without the dialog,
    // while Save As is answered with copy.tv2.
    ASSERT_TRUE(doc->DoSave(path));
    const std::string onDisk = read(path);
    const std::string otherOnDisk = read(other);
    ASSERT_FALSE(onDisk.empty());
    // A second bus bar makes the project differ from what is on disk, so a successful save would
    // change the file.
    PlaceBusBar(doc, 6600);
    doc->SetModifiedFlag(true);

    struct Case {
        tvtest::FaultyFileOps::Fault fault;
        int error;
    } cases[] = {{tvtest::FaultyFileOps::AtOpen, EACCES},
                 {tvtest::FaultyFileOps::AtFirstByte, ENOSPC},
                 {tvtest::FaultyFileOps::InTheMiddle, ENOSPC},
                 {tvtest::FaultyFileOps::ShortThenNothing, ENOSPC},
                 {tvtest::FaultyFileOps::AtSync, EIO},
                 {tvtest::FaultyFileOps::AtClose, EIO},
                 {tvtest::FaultyFileOps::AtRename, EXDEV}};
    // Every fault is tried with both commands. After each attempt, both files keep their old bytes
    // and the folder holds just those two files. Hidden files are listed too, so a leftover
    // dotfile would also fail the check. There is one message of the form "path : reason", and the
    // document keeps its path and modified flag.
    for (const Case& c : cases) {
        for (unsigned command : {fw::id::FILE_SAVE, fw::id::FILE_SAVE_AS}) {
            const std::string target = command == fw::id::FILE_SAVE ? path : other;
            tvtest::MessageCapture capture;
            FileDialogDouble dialog(other);
            {
                // The faults apply only inside this scope, during the command. They are told the
                // size of the file already on disk.
                tvtest::FaultyFileOps ops(c.fault, onDisk.size());
                p.Main()->ExecuteCommand(command);
            }
            ASSERT_EQ(capture.Count(), 1u) << c.fault << " " << command;
            EXPECT_EQ(capture.Last().text, target + " : " + tvtest::ReasonOf(c.error))
                << c.fault << " " << command;
            EXPECT_TRUE(doc->IsModified()) << c.fault << " " << command;
            EXPECT_EQ(doc->GetPathName(), path) << c.fault << " " << command;
            EXPECT_EQ(read(path), onDisk) << c.fault << " " << command;
            EXPECT_EQ(read(other), otherOnDisk) << c.fault << " " << command;
            EXPECT_EQ(QDir(QString::fromStdString(folder.Path()))
                          .entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      QStringList({"copy.tv2", "plan.tv2"}))
                << c.fault << " " << command;
        }
    }
    // The disk mended, the same Save keeps the change.
    tvtest::MessageCapture capture;
    // With no faults installed, the same Save succeeds, clears the modified flag and replaces the
    // file's bytes.
    p.Main()->ExecuteCommand(fw::id::FILE_SAVE);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(read(path), onDisk);
}

// ".tv2" is appended only to a title without an extension: "Plant" gives "Plant.tv2", while
// "Plant.old" stays as it is. The frame title uses the extended name once the frame is activated.
TEST(AppFileCommands, TitleWithExtension) {
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    struct Case {
        const char* title;
        const char* expected;
    } cases[] = {{"Plant", "Plant.tv2"}, {"Plant.old", "Plant.old"}, {"Project1", "Project1.tv2"}};
    for (const Case& c : cases) {
        doc->SetTitle(c.title);
        EXPECT_EQ(doc->GetTitleWithExtension(), c.expected);
    }
    doc->SetTitle("Plant");
    p.Main()->SkeletonFrame->ActivateFrame();
    EXPECT_EQ(p.Main()->SkeletonFrame->windowTitle(), QString("Plant.tv2 - Skeleton View"));
}

// DoCloseDocument returns 0 when Cancel keeps the modified project, and 1 when No discards it and
// the template holds no documents.
TEST(AppFileCommands, CloseDocumentAnswersOneWhenClosedAndZeroWhenKept) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    EXPECT_FALSE(doc->IsModified());
    doc->SetModifiedFlag(true);
    capture.Answer(fw::mb::IdCancel);
    EXPECT_EQ(doc->DoCloseDocument(), 0);
    EXPECT_EQ(p.app->GetActiveDocument(), doc);
    capture.Answer(fw::mb::IdNo);
    EXPECT_EQ(doc->DoCloseDocument(), 1);
    EXPECT_TRUE(p.app->m_pDocTemplate1->GetDocuments().empty());
}

// The About box labels are found by control id: 1220 is the version, 1005 the version with
// language and location, 1004 the free memory and 1003 the free disk with its mount path. A
// missing label yields "(missing)", so the check fails instead of dereferencing null.
TEST(AppFileCommands, AboutBoxShowsVersionsMemoryAndDisk) {
    StartedProgram p;
    CVersion version = p.app->m_versionProgram;
    version.m_strLocation = "International";
    CAboutDlg about(version);
    auto text = [&about](unsigned id) {
        QLabel* label = fw::FindControlAs<QLabel>(&about, id);
        return label ? label->text() : QString("(missing)");
    };
    EXPECT_EQ(text(1220), QString("1.52"));
    EXPECT_EQ(text(1005), QString("1.52 English International"));
    EXPECT_TRUE(QRegularExpression("^\\d+ kB$").match(text(1004)).hasMatch())
        << text(1004).toStdString();
    // A folder names the file system, without the drive letter's colon.
    EXPECT_TRUE(QRegularExpression("^\\d+ kB Free on /[^:]*$").match(text(1003)).hasMatch())
        << text(1003).toStdString();
    // Without disk data the text is "Unavailable". Zero kB is still reported as a number with its
    // path.
    EXPECT_EQ(CAboutDlg::FormatFreeDisk(false, 0, ""), "Unavailable");
    EXPECT_EQ(CAboutDlg::FormatFreeDisk(true, 1234, "/home"), "1234 kB Free on /home");
    EXPECT_EQ(CAboutDlg::FormatFreeDisk(true, 0, "/"), "0 kB Free on /");
    EXPECT_EQ(CAboutDlg::FormatFreeMemory(4096), "4096 kB");

    // The command shows it modally.
    bool shown = false;
    // The zero-delay timer fires inside the modal dialog's event loop. It checks the dialog's
    // control id and accepts it, so ExecuteCommand returns. If no modal dialog appeared, shown
    // stays false.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = fw::GetControlId(dialog) == 156;
            dialog->accept();
        }
    });
    p.Main()->ExecuteCommand(fw::id::APP_ABOUT);
    EXPECT_TRUE(shown);
}
