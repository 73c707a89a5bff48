// Ctrl+V into every multi-line edit of the main program's dialogs (the
// project information's comments and the text box) with a clipboard that
// holds no data: nothing is pasted, the dialog lives on and OK keeps the
// text as it was. Each edit is the framework's multi-line edit, whose own
// test pastes text that is on the clipboard.

#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/dialogs/CDlgEleText.h"
#include "app/records/DocSettings.h"
#include "app/shell/dialogs/CDlgSetup.h"
#include "framework/PlainTextEdit.h"
#include "framework/Resources.h"
#include "tests/common/EmptyClipboard.h"
#include "tests/common/KeyInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct TextDialog {
    const char* name;
    // Builds the dialog on its record with the given text in the edit.
    std::function<std::unique_ptr<QDialog>(const std::string& text)> open;
    // The text the record holds after OK.
    std::function<std::string()> stored;
};

CInfoProject g_project;
CEleText g_text;

const TextDialog kDialogs[] = {
    {"project information",
     [](const std::string& text) -> std::unique_ptr<QDialog> {
         g_project = CInfoProject();
         g_project.m_strComments = text;
         return std::make_unique<CDlgSetupProject>(g_project);
     },
     [] { return g_project.m_strComments; }},
    {"text box",
     [](const std::string& text) -> std::unique_ptr<QDialog> {
         g_text = CEleText();
         g_text.m_strText = text;
         return std::make_unique<CDlgEleText>(g_text);
     },
     [] { return g_text.m_strText; }},
};

} // namespace

TEST(EmptyClipboardPaste, EveryMultiLineEditOfEveryDialogPastesNothing) {
    for (const TextDialog& d : kDialogs) {
        for (tvtest::EmptyClipboard how : tvtest::kEmptyClipboards) {
            SCOPED_TRACE(std::string(d.name) + ", " + tvtest::NameOf(how));
            std::unique_ptr<QDialog> dialog = d.open("first\r\nsecond");
            keyinput::Activate(dialog.get());
            const QList<QPlainTextEdit*> plain = dialog->findChildren<QPlainTextEdit*>();
            ASSERT_FALSE(plain.isEmpty());
            EXPECT_TRUE(dialog->findChildren<QTextEdit*>().isEmpty());
            for (QPlainTextEdit* edit : plain) {
                EXPECT_NE(dynamic_cast<fw::CPlainTextEdit*>(edit), nullptr);
                edit->setFocus();
                tvtest::EmptyTheClipboard(how);
                keyinput::Paste(edit);
                keyinput::Press(edit, Qt::Key_Insert, Qt::ShiftModifier);
                EXPECT_EQ(edit->toPlainText(), QStringLiteral("first\nsecond"));
            }
            auto* ok = fw::FindControlAs<QAbstractButton>(dialog.get(), 1);
            ASSERT_NE(ok, nullptr);
            ok->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(d.stored(), "first\r\nsecond");
        }
    }
}
