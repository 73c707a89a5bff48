// Ctrl+V into every multi-line edit of the main program's dialogs (the
// project information's comments and the text box) with a clipboard that
// holds no data: nothing is pasted, the dialog lives on and OK keeps the
// text as it was.

#include "app/elements/supply/CEleText.h"
#include "app/elements/supply/dialogs/CDlgEleText.h"
#include "app/records/DocSettings.h"
#include "app/shell/dialogs/CDlgSetup.h"
#include "framework/Resources.h"
#include "tests/common/KeyInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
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

// The clipboard right after login: emptied, and on X offering data with no
// formats at all.
void EmptyClipboard(bool noFormats) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (noFormats)
        clipboard->setMimeData(new QMimeData);
}

} // namespace

TEST(EmptyClipboardPaste, EveryMultiLineEditOfEveryDialogPastesNothing) {
    for (const TextDialog& d : kDialogs) {
        for (bool noFormats : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (noFormats ? ", no formats" : ", cleared"));
            std::unique_ptr<QDialog> dialog = d.open("first\r\nsecond");
            keyinput::Activate(dialog.get());
            const QList<QPlainTextEdit*> plain = dialog->findChildren<QPlainTextEdit*>();
            ASSERT_FALSE(plain.isEmpty());
            EXPECT_TRUE(dialog->findChildren<QTextEdit*>().isEmpty());
            for (QPlainTextEdit* edit : plain) {
                edit->setFocus();
                EmptyClipboard(noFormats);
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

// The guard leaves a real paste alone: text on the clipboard goes in.
TEST(EmptyClipboardPaste, TextOnTheClipboardIsStillPasted) {
    for (const TextDialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog = d.open("");
        keyinput::Activate(dialog.get());
        for (QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>()) {
            edit->setFocus();
            QGuiApplication::clipboard()->setText(QStringLiteral("pump\nstation"));
            keyinput::Paste(edit);
            EXPECT_EQ(edit->toPlainText(), QStringLiteral("pump\nstation"));
        }
        fw::FindControlAs<QAbstractButton>(dialog.get(), 1)->click();
        EXPECT_EQ(d.stored(), "pump\r\nstation");
    }
    QGuiApplication::clipboard()->clear();
}
