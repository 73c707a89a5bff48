// "Group list View" and "Registration group" on a started program: opening
// without creating the library, registering pasted groups (in reverse order
// at the selection), editing, deleting, the save question on closing (Yes
// writes, No keeps the file, Cancel keeps the dialog), a failed save, a
// damaged library, copying and dragging a registered group into the
// skeleton, and the main frame's command and close.

#include "ShellTestSupport.h"

#include "app/elements/supply/CEleSource.h"
#include "app/records/DialogSeam.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineSrvrItem.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/dialogs/CDlgViewGroup.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CRegistGroup.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/common/FaultyFileOps.h"
#include "tests/common/HexFixture.h"
#include "tests/common/MessageCapture.h"

#include "framework/CommandIds.h"
#include "framework/DeviceContext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using shelltest::StartedProgram;

// Returns the file's bytes unchanged, so a test can compare a library before and after an
// operation and show that it was not rewritten.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Truncates any existing file and then writes the bytes as they are. Tests use it to plant a
// fixture library or a damaged one at the library path.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A started program with a project, its skeleton view, a library file in a
// temporary folder and the registration dialog answered by a list of names
// (an empty name is entered as it stands; "-" cancels).
struct GroupList {
    // Saves the current source-edit seam and installs one that returns false; the destructor puts
    // the saved seam back. The window is shown and events are processed before the active document
    // and skeleton frame are read.
    GroupList() {
        previousSeam = DialogSeam<CEleSourceEdit>::run;
        DialogSeam<CEleSourceEdit>::run = [](CEleSourceEdit&) { return false; };
        p.Main()->resize(1200, 900);
        p.Main()->show();
        QApplication::processEvents();
        doc = p.app->GetActiveDocument();
        // Stays null when there is no skeleton frame or its active view is not a CTovarineView1.
        // Ready() then fails and REQUIRE_READY stops the test.
        view = p.Main()->SkeletonFrame
                   ? dynamic_cast<CTovarineView1*>(p.Main()->SkeletonFrame->GetActiveView())
                   : nullptr;
        // Leaves no copied groups behind, so the paste command starts disabled unless a test
        // copies something first.
        QGuiApplication::clipboard()->clear();
        // Takes names from the front of `names`, one per registration. An exhausted list or "-"
        // rejects the dialog. Otherwise it fills the name and the explanation "about <name>". It
        // returns result() rather than Accepted because accept() can be refused, as it is for an
        // empty name.
        CDlgViewGroup::s_execRegist = [this](CDlgViewRegistGroup& dialog) {
            if (names.empty())
                return int(QDialog::Rejected);
            std::string name = names.front();
            names.erase(names.begin());
            if (name == "-")
                return int(QDialog::Rejected);
            dialog.m_editName->setText(QString::fromStdString(name));
            dialog.m_editExplanation->setText(QString::fromStdString("about " + name));
            dialog.accept();
            return dialog.result();
        };
    }
    // Clears both static hooks so no later dialog calls a lambda that captured this fixture after
    // it is destroyed.
    ~GroupList() {
        CDlgViewGroup::s_execRegist = nullptr;
        CDlgViewGroup::s_drag = nullptr;
        DialogSeam<CEleSourceEdit>::run = previousSeam;
    }
    // Needs the document, the skeleton view and the open model databases. The tests that paste
    // from or drop into the skeleton check this first.
    bool Ready() const { return doc && view && dbs.IsOpen(); }
    // Renders each top-level row as "column0|column1". For example, a group with no explanation
    // reads "G|".
    std::vector<std::string> Entries(CDlgViewGroup* dialog) const {
        std::vector<std::string> out;
        for (int i = 0; i < dialog->GetEntryCount(); ++i)
            out.push_back(dialog->m_list->topLevelItem(i)->text(0).toStdString() + "|" +
                          dialog->m_list->topLevelItem(i)->text(1).toStdString());
        return out;
    }
    // Reads the library file from disk into a fresh list, so the result shows what a save actually
    // wrote, not what the dialog holds.
    std::vector<std::string> FileNames() const {
        CObjGroupList list;
        CRegistGroup(path).Read(list);
        std::vector<std::string> out;
        for (auto& g : list)
            out.push_back(g->m_strName);
        return out;
    }
    // A library holding the compound group "G".
    void WriteLibraryG() {
        WriteAll(path,
                 tvtest::ReadHexFixture("app/shell/model/fixtures/CObjGroupList_compound.hex"));
    }

    StartedProgram p;
    elementtest::ModelDatabasesScope dbs;
    tvtest::MessageCapture messages;
    tvtest::TempFolder folder;
    // Declared after `folder`. Members initialise in declaration order, so the folder's path
    // exists when this line builds the library path.
    std::string path = folder.Path() + "tovarine.mgr";
    CTovarineDoc* doc = nullptr;
    CTovarineView1* view = nullptr;
    std::vector<std::string> names;
    std::function<bool(CEleSourceEdit&)> previousSeam;
};

// Uses ASSERT, so a test that lacks its program, view or databases returns at once instead of
// dereferencing null pointers.
#define REQUIRE_READY(s) ASSERT_TRUE((s).Ready()) << "program, view or databases missing"

} // namespace

TEST(GroupListView, OpensEmptyWithoutCreatingTheLibraryAndEscapeDoesNotClose) {
    GroupList s;
    CDlgViewGroup* dialog = CDlgViewGroup::Open(s.path, s.p.Main());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->GetEntryCount(), 0);
    EXPECT_EQ(dialog->m_list->headerItem()->text(0).toStdString(), "Group");
    EXPECT_EQ(dialog->m_list->headerItem()->text(1).toStdString(), "Explanation");
    // Opening with no library file shows an empty list and does not create the file.
    EXPECT_FALSE(std::filesystem::exists(s.path));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    // An Escape key press leaves the dialog open; it only closes through close() or a command.
    EXPECT_TRUE(dialog->isVisible());
    // Nothing changed: no question, no file.
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(s.messages.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(s.path));
    shelltest::FlushDeletes();
}

// The busbar and the wire are selected together and copied, so the clipboard holds two groups and
// the library already holds "G".
TEST(GroupListView, PastedGroupsAreNamedAndStandReversedAtTheSelectionThenSaved) {
    GroupList s;
    REQUIRE_READY(s);
    s.WriteLibraryG();
    s.p.Main()->ExecuteCommand(tvid::ID_INSERT_BUSBAR);
    s.p.Main()->ExecuteCommand(tvid::ID_INSERT_WIRE);
    s.p.Main()->ExecuteCommand(fw::id::EDIT_SELECT_ALL);
    s.p.Main()->ExecuteCommand(fw::id::EDIT_COPY);
    CDlgViewGroup* dialog = CDlgViewGroup::Open(s.path, s.p.Main());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s.Entries(dialog), (std::vector<std::string>{"G|"}));
    // Paste needs groups on the clipboard. Copy and edit need a selected entry, and none is
    // selected yet.
    EXPECT_TRUE(dialog->IsCommandEnabled(CDlgViewGroup::kPaste));
    EXPECT_FALSE(dialog->IsCommandEnabled(CDlgViewGroup::kCopy));
    EXPECT_FALSE(dialog->IsCommandEnabled(CDlgViewGroup::kEdit));

    // The first name is left empty once: the dialog says so and stays.
    s.names = {"", "Bar", "Feeder"};
    // Replaces the fixture hook for this test. Each call checks that the name field starts
    // cleared. On the first call the empty name is refused with an Ok message, and the retry sets
    // only the name. That is why "Bar" keeps the explanation "about ": it was built from the empty
    // name.
    CDlgViewGroup::s_execRegist = [&](CDlgViewRegistGroup& regist) {
        EXPECT_EQ(regist.m_editName->text().toStdString(), ""); // cleared
        std::string name = s.names.front();
        s.names.erase(s.names.begin());
        regist.m_editName->setText(QString::fromStdString(name));
        regist.m_editExplanation->setText(QString::fromStdString("about " + name));
        regist.accept();
        if (regist.result() != QDialog::Accepted) {
            EXPECT_EQ(s.messages.Last().text, "Please name a group. If it names, it can register.");
            EXPECT_EQ(s.messages.Last().type, fw::mb::Ok);
            name = s.names.front();
            s.names.erase(s.names.begin());
            regist.m_editName->setText(QString::fromStdString(name));
            regist.accept();
        }
        return regist.result();
    };
    // Each pasted group is inserted at the top, so the second group, "Feeder", lands above the
    // first, "Bar", and both sit above "G".
    dialog->OnPaste(); // nothing selected: both at the top, the second first
    EXPECT_EQ(s.Entries(dialog),
              (std::vector<std::string>{"Feeder|about Feeder", "Bar|about ", "G|"}));
    EXPECT_EQ(dialog->GetEntryGroup(0)->m_ptAnchorOffset, fw::CPoint());
    EXPECT_TRUE(dialog->IsModified());

    // Queues the answer for the next message box. Yes makes the close write the library, in list
    // order.
    s.messages.Answer(fw::mb::IdYes);
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(s.messages.Last().text,
              "The contents of registration of a group are changed. Is change saved?");
    EXPECT_EQ(s.messages.Last().type,
              static_cast<unsigned>(fw::mb::YesNoCancel | fw::mb::IconQuestion));
    EXPECT_EQ(s.FileNames(), (std::vector<std::string>{"Feeder", "Bar", "G"}));
    shelltest::FlushDeletes();
}

TEST(GroupListView, DeleteAsksAndClosingWithNoKeepsTheFileCancelKeepsTheDialog) {
    GroupList s;
    s.WriteLibraryG();
    const std::vector<uint8_t> old = ReadAll(s.path);
    CDlgViewGroup* dialog = CDlgViewGroup::Open(s.path, s.p.Main());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // Selects "G" for the Delete key. The first answer, No, keeps it, so the count stays 1.
    dialog->SelectEntry(0);
    s.messages.Answer(fw::mb::IdNo);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog, &del);
    EXPECT_EQ(s.messages.Last().text, "May I delete the group chosen?");
    EXPECT_EQ(s.messages.Last().type, static_cast<unsigned>(fw::mb::YesNo | fw::mb::IconQuestion));
    EXPECT_EQ(dialog->GetEntryCount(), 1);
    s.messages.Answer(fw::mb::IdYes);
    dialog->OnDelete();
    EXPECT_EQ(dialog->GetEntryCount(), 0);

    // Cancel makes close() return false and keeps the dialog and its unsaved deletion.
    s.messages.Answer(fw::mb::IdCancel);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetEntryCount(), 0);
    // No closes the dialog without writing, so the file's bytes match the original.
    s.messages.Answer(fw::mb::IdNo);
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(ReadAll(s.path), old);
    shelltest::FlushDeletes();
}

// The library was cleared and then appended to: a write that failed lost
// it. Now the old file stays, and so does the dialog with the changes.
TEST(GroupListView, ASaveThatFailsKeepsTheOldLibraryAndTheDialog) {
    GroupList s;
    s.WriteLibraryG();
    const std::vector<uint8_t> old = ReadAll(s.path);
    CDlgViewGroup* dialog = CDlgViewGroup::Open(s.path, s.p.Main());
    ASSERT_NE(dialog, nullptr);
    dialog->SelectEntry(0);
    s.names = {"Renamed"};
    // Edit runs the registration hook on the selected entry and replaces both its name and its
    // explanation.
    dialog->OnEdit();
    EXPECT_EQ(s.Entries(dialog), (std::vector<std::string>{"Renamed|about Renamed"}));
    {
        // While `full` lives, the save fails on its first byte. The stop message carries the
        // ENOSPC reason, and DoClose returns false. Leaving the block ends the failure, so the
        // second Yes saves "Renamed".
        tvtest::FaultyFileOps full(tvtest::FaultyFileOps::AtFirstByte);
        s.messages.Answer(fw::mb::IdYes);
        EXPECT_FALSE(dialog->DoClose());
    }
    EXPECT_EQ(s.messages.Last().type & fw::mb::IconMask, fw::mb::IconStop);
    EXPECT_NE(s.messages.Last().text.find(tvtest::ReasonOf(ENOSPC)), std::string::npos);
    EXPECT_EQ(ReadAll(s.path), old);
    EXPECT_EQ(s.Entries(dialog), (std::vector<std::string>{"Renamed|about Renamed"}));
    s.messages.Answer(fw::mb::IdYes);
    EXPECT_TRUE(dialog->DoClose());
    EXPECT_EQ(s.FileNames(), (std::vector<std::string>{"Renamed"}));
    shelltest::FlushDeletes();
}

// Opened empty, the next save would have overwritten the library it could
// not read.
TEST(GroupListView, ADamagedLibraryIsReportedAndNoListOpens) {
    GroupList s;
    std::vector<uint8_t> cut =
        tvtest::ReadHexFixture("app/shell/model/fixtures/CObjGroupList_compound.hex");
    // Keeps the first half of a valid library. Open must refuse it with one stop message and leave
    // the truncated bytes untouched.
    cut.resize(cut.size() / 2);
    WriteAll(s.path, cut);
    EXPECT_EQ(CDlgViewGroup::Open(s.path, s.p.Main()), nullptr);
    ASSERT_EQ(s.messages.Count(), 1u);
    EXPECT_EQ(s.messages.Last().type & fw::mb::IconMask, fw::mb::IconStop);
    EXPECT_EQ(ReadAll(s.path), cut);
}

TEST(GroupListView, ARegisteredGroupIsCopiedOrDraggedIntoTheSkeletonAsNewElements) {
    GroupList s;
    REQUIRE_READY(s);
    // The busbar is named BB1, and its copy is registered in the library as "Bar".
    s.p.Main()->ExecuteCommand(tvid::ID_INSERT_BUSBAR); // BB1
    s.p.Main()->ExecuteCommand(fw::id::EDIT_COPY);
    CDlgViewGroup* dialog = CDlgViewGroup::Open(s.path, s.p.Main());
    ASSERT_NE(dialog, nullptr);
    s.names = {"Bar"};
    dialog->OnPaste();
    ASSERT_EQ(dialog->GetEntryCount(), 1);
    dialog->SelectEntry(0);
    EXPECT_TRUE(dialog->IsCommandEnabled(CDlgViewGroup::kCopy));
    QGuiApplication::clipboard()->clear();
    // Copying a library entry and pasting it into the skeleton adds a new group. It is renamed BB2
    // instead of duplicating BB1.
    dialog->OnCopy();
    s.p.Main()->ExecuteCommand(fw::id::EDIT_PASTE);
    ASSERT_EQ(s.doc->m_listGroups.GetCount(), 2);
    EXPECT_EQ(s.doc->m_listGroups.GetTail()->GetElement()->GetName(), "BB2");

    // Dragged: its top-left lands 20 units up and left of the cursor (at
    // 100%), and a move from the library is as new as a copy.
    auto dc = s.view->GetClientDC();
    // The view's drag handlers take device coordinates, so the logical drop point is converted
    // first.
    fw::CPoint at(421, 621);
    dc->LPtoDP(&at);
    // Stands in for the real drag loop. The view must accept the enter, and the drop is reported
    // as a move only if OnDrop succeeds.
    CDlgViewGroup::s_drag = [&](QMimeData* data, Qt::DropActions) {
        EXPECT_NE(s.view->OnDragEnter(data, Qt::NoModifier, at), Qt::IgnoreAction);
        return s.view->OnDrop(data, Qt::MoveAction, at) ? Qt::MoveAction : Qt::IgnoreAction;
    };
    EXPECT_EQ(dialog->DoDragEntry(), Qt::MoveAction);
    ASSERT_EQ(s.doc->m_listGroups.GetCount(), 3);
    CObjGroup* dropped = s.doc->m_listGroups.GetTail();
    EXPECT_EQ(dropped->GetElement()->GetName(), "BB3");
    fw::CRect r;
    dropped->GetElement()->GetSymbolRect(&r);
    // The drop point (421, 621) less 20 units on each axis gives the symbol's top-left (401, 601).
    // The element is named BB3, which shows that it is new.
    EXPECT_EQ(r.TopLeft(), fw::CPoint(401, 601));
    // The entry stays in the list.
    EXPECT_EQ(dialog->GetEntryCount(), 1);
    s.messages.Answer(fw::mb::IdNo);
    dialog->close();
    shelltest::FlushDeletes();
}

TEST(GroupListView, TheMainFramesCommandOpensAndClosesAndItsCloseAsksFirst) {
    GroupList s;
    REQUIRE_READY(s);
    CMainFrame* main = s.p.Main();
    // The View menu's item is checked while the list is open.
    QAction* item = main->GetAction(tvid::ID_VIEW_GROUPLIST);
    ASSERT_NE(item, nullptr);
    main->UpdateCommandUI();
    EXPECT_FALSE(item->isChecked());
    // The command toggles the dialog. The first call sets m_pDlgViewGroup and checks the menu
    // item; the second destroys the dialog and clears the pointer.
    main->ExecuteCommand(tvid::ID_VIEW_GROUPLIST);
    auto* dialog = dynamic_cast<CDlgViewGroup*>(main->m_pDlgViewGroup);
    ASSERT_NE(dialog, nullptr);
    main->UpdateCommandUI();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    main->ExecuteCommand(tvid::ID_VIEW_GROUPLIST);
    EXPECT_EQ(main->m_pDlgViewGroup, nullptr);
    main->UpdateCommandUI();
    EXPECT_FALSE(item->isChecked());
    shelltest::FlushDeletes();

    // Unsaved changes: the program's close asks, and Cancel keeps both open.
    main->ExecuteCommand(tvid::ID_VIEW_GROUPLIST);
    dialog = dynamic_cast<CDlgViewGroup*>(main->m_pDlgViewGroup);
    ASSERT_NE(dialog, nullptr);
    // The document's modified flag is cleared around the skeleton edits. The only unsaved change
    // is then the library's, so the question asked on closing is the group list's.
    s.p.app->GetActiveDocument()->SetModifiedFlag(false);
    main->ExecuteCommand(tvid::ID_INSERT_BUSBAR);
    main->ExecuteCommand(fw::id::EDIT_COPY);
    s.names = {"Bar"};
    dialog->OnPaste();
    s.p.app->GetActiveDocument()->SetModifiedFlag(false);
    s.messages.Answer(fw::mb::IdCancel);
    // Cancel on the library question makes the main frame's close return false, and the dialog
    // stays registered with the frame.
    EXPECT_FALSE(main->OnClose());
    EXPECT_EQ(s.messages.Last().text,
              "The contents of registration of a group are changed. Is change saved?");
    EXPECT_EQ(main->m_pDlgViewGroup, dialog);
    // No answers the question that the toggle's close asks, so the dialog closes without saving
    // and the frame's pointer becomes null.
    s.messages.Answer(fw::mb::IdNo);
    main->ExecuteCommand(tvid::ID_VIEW_GROUPLIST);
    EXPECT_EQ(main->m_pDlgViewGroup, nullptr);
    shelltest::FlushDeletes();
}
