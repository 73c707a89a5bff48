// The settings dialogs (project information, page set-up, skeleton set-up)
// driven by control id, and the document's commands that open them.

#include "ShellTestSupport.h"

#include "app/elements/conductors/CEleWire.h"
#include "app/records/ElementKinds.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/dialogs/CDlgSetup.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjGroup.h"
#include "shellcommon/CDlgSetupPage.h"

#include "framework/CommandIds.h"
#include "framework/Resources.h"
#include "tests/common/MessageCapture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using shelltest::StartedProgram;

namespace {

QWidget* Control(QWidget* dlg, unsigned id) {
    return fw::FindControlAs<QWidget>(dlg, id);
}

// Fills a line edit with Latin-1 text without sending key events. The ASSERT_NE only returns from
// this helper, so the calling test keeps running after a missing control; the id is streamed into
// the failure message so it shows which control was missing.
void Type(QWidget* dlg, unsigned id, const char* text) {
    auto* edit = fw::FindControlAs<QLineEdit>(dlg, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromLatin1(text));
}

// Presses a button found by control id. In these tests id 1 acts as OK (the dialog ends Accepted)
// and id 2 as Cancel (nothing is stored).
void Click(QWidget* dlg, unsigned id) {
    auto* button = fw::FindControlAs<QAbstractButton>(dlg, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// One row of the parameterised test: the texts typed into capacity, X and Y frame counts, and the
// control id expected to hold focus after OK is refused.
struct SkeletonCase {
    const char* what;
    const char* capacity;
    const char* x;
    const char* y;
    unsigned focus; // 0: accepted
};

// Lets gtest name each parameter by its description in test names and failure output instead of
// dumping the struct's bytes.
void PrintTo(const SkeletonCase& c, std::ostream* os) {
    *os << c.what;
}

class SkeletonSetup : public ::testing::TestWithParam<SkeletonCase> {};

// Types all three fields, then presses OK. On refusal the dialog stays unaccepted, focus moves to
// the refused field, and exactly one message appears. The "capacity first" row has both capacity
// and X invalid, and expects capacity, so capacity is checked before the frame counts.
TEST_P(SkeletonSetup, OkTestsCapacityThenTheFrameCounts) {
    const SkeletonCase& c = GetParam();
    tvtest::MessageCapture messages;
    CInfoSkeleton info;
    CDlgSetupSkeleton dlg(info, 1);
    dlg.show();
    Type(&dlg, setupid::kCapacity, c.capacity);
    Type(&dlg, setupid::kFrameX, c.x);
    Type(&dlg, setupid::kFrameY, c.y);
    Click(&dlg, 1);
    if (c.focus == 0) {
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.what;
    } else {
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(dlg.focusWidget(), Control(&dlg, c.focus)) << c.what;
        // 50 is what a freshly constructed CInfoSkeleton holds, so an unchanged value shows that
        // OK wrote nothing back to the refused fields.
        EXPECT_EQ(info.m_nFrameCountX, 50) << c.what; // nothing stored
        // The message names the field refused.
        ASSERT_EQ(messages.Count(), 1u) << c.what;
        const char* names[] = {"\"Reference capacity(kVA)\"", "\"X frame count\"",
                               "\"Y frame count\""};
        const unsigned ids[] = {setupid::kCapacity, setupid::kFrameX, setupid::kFrameY};
        for (int i = 0; i < 3; ++i) {
            if (ids[i] == c.focus) {
                // rfind with start position 0 only matches at the beginning, so this checks that
                // the message text starts with the quoted field name.
                EXPECT_EQ(messages.Last().text.rfind(names[i], 0), 0u) << messages.Last().text;
            }
        }
    }
}

// The capacity rows mark the accepted range's edges: 1 and 1000000000 pass, while 1000000001, -1,
// 1e-300 and nan are refused. Text that is not a number, such as "abc", is refused like an
// out-of-range value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonSetup,
    ::testing::Values(
        SkeletonCase{"all fine", "1500", "60", "40", 0},
        SkeletonCase{"capacity 0", "0", "60", "40", setupid::kCapacity},
        SkeletonCase{"capacity first", "0", "-1", "40", setupid::kCapacity},
        SkeletonCase{"X frame count -1", "1000", "-1", "40", setupid::kFrameX},
        SkeletonCase{"Y frame count 0", "1000", "50", "0", setupid::kFrameY},
        SkeletonCase{"X beyond the limit", "1000", "100000000", "35", setupid::kFrameX},
        SkeletonCase{"not a number", "abc", "50", "35", setupid::kCapacity},
        // The range a loaded file is held to as well.
        SkeletonCase{"capacity 1", "1", "50", "35", 0},
        SkeletonCase{"capacity 1e9", "1000000000", "50", "35", 0},
        SkeletonCase{"capacity past 1e9", "1000000001", "50", "35", setupid::kCapacity},
        SkeletonCase{"capacity -1", "-1", "50", "35", setupid::kCapacity},
        SkeletonCase{"capacity 1e-300", "1e-300", "50", "35", setupid::kCapacity},
        SkeletonCase{"capacity nan", "nan", "50", "35", setupid::kCapacity}));

// The edit shows 1000.5 as "1000". Because that field is left untouched, OK keeps 1000.5 rather
// than parsing "1000" back. Typing "2000" in the second dialog does replace it. The 50 Hz button
// starts checked, and clicking 60 stores 60.
TEST(SkeletonSetupDialog, StoresFrequencyCountsAndAChangedCapacity) {
    CInfoSkeleton info;
    info.m_dCapacity = 1000.5;
    {
        CDlgSetupSkeleton dlg(info, 1);
        EXPECT_EQ(fw::FindControlAs<QLineEdit>(&dlg, setupid::kCapacity)->text(), "1000");
        EXPECT_TRUE(fw::FindControlAs<QAbstractButton>(&dlg, setupid::kFreq50)->isChecked());
        Click(&dlg, setupid::kFreq60);
        Type(&dlg, setupid::kFrameX, "70");
        Click(&dlg, 1);
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(info.m_nFrequency, 60);
    EXPECT_EQ(info.m_nFrameCountX, 70);
    // The untouched field shows the capacity cut to a whole number but keeps it.
    EXPECT_EQ(info.m_dCapacity, 1000.5);
    CDlgSetupSkeleton dlg(info, 1);
    Type(&dlg, setupid::kCapacity, "2000");
    Click(&dlg, 1);
    EXPECT_EQ(info.m_dCapacity, 2000.0);
}

TEST(SkeletonSetupDialog, AfterACalculationFrequencyAndCapacityAreLocked) {
    CInfoSkeleton info;
    // Modes 1 and 2 leave frequency and capacity editable, while 3 and 8 lock them. The
    // frame-count edit stays writable in every mode.
    for (int32_t mode : {1, 2, 3, 8}) {
        CDlgSetupSkeleton dlg(info, mode);
        const bool locked = mode >= 3;
        EXPECT_EQ(Control(&dlg, setupid::kFreq50)->isEnabled(), !locked) << mode;
        EXPECT_EQ(Control(&dlg, setupid::kFreq60)->isEnabled(), !locked) << mode;
        EXPECT_EQ(fw::FindControlAs<QLineEdit>(&dlg, setupid::kCapacity)->isReadOnly(), locked)
            << mode;
        EXPECT_FALSE(fw::FindControlAs<QLineEdit>(&dlg, setupid::kFrameX)->isReadOnly()) << mode;
    }
}

TEST(ProjectDialog, EightTextsComeBackOnOkAndCommentsKeepTheirLines) {
    CInfoProject info;
    info.m_strCustomer = "Acme";
    info.m_strComments = "first\r\nsecond";
    CDlgSetupProject dlg(info);
    EXPECT_EQ(fw::FindControlAs<QLineEdit>(&dlg, setupid::kProjectFirst)->text(), "Acme");
    // The comments editor is the eighth control counted from kProjectFirst. It shows CR-LF line
    // breaks as plain newlines and writes them back as CR-LF on OK.
    auto* comments = fw::FindControlAs<QPlainTextEdit>(&dlg, setupid::kProjectFirst + 7);
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->toPlainText(), "first\nsecond");
    Type(&dlg, setupid::kProjectFirst + 1, "Plant");
    comments->setPlainText("a\nb");
    Click(&dlg, 1);
    EXPECT_EQ(info.m_strProject, "Plant");
    EXPECT_EQ(info.m_strComments, "a\r\nb");
}

// Answers the next settings dialog through a function and restores the runner.
class DialogAnswer {
public:
    // Swaps in the function that runs the document's settings dialogs, and the destructor puts the
    // previous one back. Two instances alive at once restore in reverse order of construction.
    explicit DialogAnswer(std::function<int(QDialog&)> answer) {
        m_previous = CTovarineDoc::s_execDialog;
        CTovarineDoc::s_execDialog = std::move(answer);
    }
    ~DialogAnswer() { CTovarineDoc::s_execDialog = m_previous; }

private:
    std::function<int(QDialog&)> m_previous;
};

TEST(SetupCommands, SkeletonSetupPushesUndoAndANewFrequencyRereadsTheConductors) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    CObjGroup* g = doc->m_listGroups.AddNewGroup();
    g->SetElement(std::make_unique<CObjElement>(kKindWire));
    CObjElement* wire = g->GetElement();
    wire->DoInitNewElement(*doc);
    wire->SetVoltage(400, 0);
    static_cast<CEleWire*>(wire->GetElement())->m_basic.m_dLength = 50.0;
    // The wire's percent reactance is measured before the dialog runs, so the 60 Hz value below
    // can be compared with it.
    wire->DoReadZFromDB(50);
    const double x50 = wire->DoCalcPercentZ(doc->GetEleSettings()).m_dX;
    ASSERT_GT(x50, 0.0);
    // Stands in for the modal run: selects 60 Hz, presses OK and returns the result the dialog
    // ended with.
    DialogAnswer answer([](QDialog& dlg) {
        Click(&dlg, setupid::kFreq60);
        Click(&dlg, 1);
        return dlg.result();
    });
    // No undo exists before the command, so HasUndo turning true afterwards can only come from the
    // skeleton set-up itself.
    EXPECT_FALSE(doc->HasUndo());
    p.Main()->ExecuteCommand(tvid::ID_SETUP_SKELETON);
    EXPECT_EQ(doc->m_infoSkeleton.m_nFrequency, 60);
    EXPECT_TRUE(doc->HasUndo());
    EXPECT_TRUE(doc->IsModified());
    p.Main()->UpdateCommandUI();
    EXPECT_TRUE(p.Main()->GetAction(fw::id::EDIT_UNDO)->isEnabled());
    // Reactance grows with the frequency: 60 / 50 of the 50 Hz value.
    EXPECT_NEAR(wire->DoCalcPercentZ(doc->GetEleSettings()).m_dX, x50 * 60.0 / 50.0, 1e-9);
    // Undo brings 50 Hz back; a second undo is disabled.
    p.Main()->ExecuteCommand(fw::id::EDIT_UNDO);
    // One undo restores the frequency and empties the undo stack, so the Undo action becomes
    // disabled after the next UI update.
    EXPECT_EQ(doc->m_infoSkeleton.m_nFrequency, 50);
    EXPECT_FALSE(doc->HasUndo());
    p.Main()->UpdateCommandUI();
    EXPECT_FALSE(p.Main()->GetAction(fw::id::EDIT_UNDO)->isEnabled());
}

TEST(SetupCommands, CancelChangesNothingAndPushesNoUndo) {
    tvtest::MessageCapture capture;
    StartedProgram p;
    CTovarineDoc* doc = p.app->GetActiveDocument();
    // Cancel is pressed after typing 33, so the left margin must keep its initial 10 and no undo
    // may be recorded.
    DialogAnswer answer([](QDialog& dlg) {
        Type(&dlg, CDlgSetupPage::IDC_LEFT, "33");
        Click(&dlg, 2);
        return dlg.result();
    });
    p.Main()->ExecuteCommand(tvid::ID_PAGE_SETUP_SKELETON);
    EXPECT_EQ(doc->m_infoSkeleton.m_rectMargins.left, 10);
    EXPECT_FALSE(doc->HasUndo());
    // Replaces the Cancel answer while that one is still alive. The second run presses OK, and the
    // margin is copied to both the skeleton and the impedance map.
    DialogAnswer ok([](QDialog& dlg) {
        Type(&dlg, CDlgSetupPage::IDC_LEFT, "33");
        Click(&dlg, 1);
        return dlg.result();
    });
    p.Main()->ExecuteCommand(tvid::ID_PAGE_SETUP_SKELETON);
    EXPECT_EQ(doc->m_infoSkeleton.m_rectMargins.left, 33);
    EXPECT_EQ(doc->m_infoImpeMap.m_rectMargins.left, 33); // the map prints with the skeleton
    EXPECT_TRUE(doc->HasUndo());
}

} // namespace
