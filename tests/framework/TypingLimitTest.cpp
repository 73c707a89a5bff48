// The typing limit of an edit, in a plain edit and in an editable combo box,
// with the keys delivered where the keyboard delivers them (the widget with
// the focus: a combo box, not its edit): keystrokes stop at the limit, while
// a longer text pasted by either key, or set by the program, stays whole.

#include "framework/TypingLimit.h"
#include "tests/common/KeyInput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with a limited field of either kind; the field has the focus.
class CLimitedField {
public:
    CLimitedField(bool combo, int length) {
        auto* layout = new QVBoxLayout(&m_window);
        if (combo) {
            auto* box = new QComboBox(&m_window);
            box->setEditable(true);
            box->setCompleter(nullptr);
            box->addItem(QStringLiteral("400"));
            m_focus = box;
            m_edit = box->lineEdit();
        } else {
            m_edit = new QLineEdit(&m_window);
            m_focus = m_edit;
        }
        layout->addWidget(m_focus);
        fw::LimitTyping(m_edit, length);
        keyinput::Activate(&m_window);
        m_focus->setFocus(Qt::OtherFocusReason);
    }
    // Where the keyboard's keys go.
    QWidget* Keys() const { return QApplication::focusWidget(); }
    QLineEdit* Edit() const { return m_edit; }
    // The whole text selected, as a user's Ctrl+A does it.
    void SelectAll() const { keyinput::SelectAll(Keys()); }

private:
    QWidget m_window;
    QWidget* m_focus = nullptr;
    QLineEdit* m_edit = nullptr;
};

class TypingLimit : public ::testing::TestWithParam<bool> {};

} // namespace

TEST_P(TypingLimit, KeystrokesStopAtTheLimitAndAKeyOverASelectionIsTaken) {
    CLimitedField field(GetParam(), 3);
    ASSERT_NE(field.Keys(), nullptr);
    EXPECT_EQ(fw::TypingLimit(field.Edit()), 3);
    field.Edit()->setText(QStringLiteral("400"));
    field.SelectAll();
    keyinput::Type(field.Keys(), QStringLiteral("10004"));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("100"));
    // At the limit a key that replaces selected characters still types.
    field.Edit()->setSelection(2, 1);
    keyinput::Type(field.Keys(), QStringLiteral("5"));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("105"));
    // The keys that edit or move rather than type still work at the limit.
    keyinput::Press(field.Keys(), Qt::Key_Backspace);
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("10"));
}

TEST_P(TypingLimit, ALongerTextPastedByEitherKeyOrSetByTheProgramStaysWhole) {
    CLimitedField field(GetParam(), 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("100000"));
    field.SelectAll();
    keyinput::Paste(field.Keys());
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("100000"));
    field.Edit()->clear();
    keyinput::Press(field.Keys(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("100000"));
    QGuiApplication::clipboard()->clear();
    field.Edit()->setText(QStringLiteral("233.333333"));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("233.333333"));
    // Typing into the long text adds nothing; deleting from it does.
    keyinput::Type(field.Keys(), QStringLiteral("4"));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("233.333333"));
    keyinput::Press(field.Keys(), Qt::Key_Backspace);
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("233.33333"));
}

INSTANTIATE_TEST_SUITE_P(EditAndCombo, TypingLimit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "EditableCombo" : "Edit";
                         });

// A floor raises the limit whether it comes before or after it, and an edit
// without a limit has none (a floor alone makes no limit).
TEST(TypingLimitFloor, RaisesTheLimitSetBeforeOrAfterIt) {
    QLineEdit before;
    fw::SetTypingFloor(&before, 6);
    EXPECT_EQ(fw::TypingLimit(&before), -1);
    fw::LimitTyping(&before, 4);
    EXPECT_EQ(fw::TypingLimit(&before), 6);

    QLineEdit after;
    fw::LimitTyping(&after, 4);
    fw::SetTypingFloor(&after, 6);
    EXPECT_EQ(fw::TypingLimit(&after), 6);
    fw::LimitTyping(&after, 10);
    EXPECT_EQ(fw::TypingLimit(&after), 10);

    CLimitedField field(false, 2);
    fw::SetTypingFloor(field.Edit(), 4);
    keyinput::Type(field.Keys(), QStringLiteral("123456"));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("1234"));
}
