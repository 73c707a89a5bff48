// The multi-line edit of the dialogs under a paste: a clipboard that holds
// no data (an empty set of formats, as an X clipboard right after login, or
// nothing at all) inserts nothing and leaves the text as it was; a clipboard
// with text still pastes it.

#include "framework/PlainTextEdit.h"
#include "tests/common/EmptyClipboard.h"
#include "tests/common/KeyInput.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

using tvtest::EmptyClipboard;

class EmptyClipboardPaste : public ::testing::TestWithParam<EmptyClipboard> {};

} // namespace

TEST_P(EmptyClipboardPaste, InsertsNothingByEitherKey) {
    fw::CPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("first\nsecond"));
    keyinput::Activate(&edit);
    edit.setFocus();
    tvtest::EmptyTheClipboard(GetParam());
    keyinput::Paste(&edit);
    keyinput::Press(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_FALSE(edit.canPaste());
    // The edit is still there to take typing.
    keyinput::Type(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("xfirst\nsecond"));
}

INSTANTIATE_TEST_SUITE_P(NothingAndNoFormats, EmptyClipboardPaste,
                         ::testing::ValuesIn(tvtest::kEmptyClipboards));

TEST(PlainTextEditPaste, TextOnTheClipboardIsPasted) {
    fw::CPlainTextEdit edit;
    keyinput::Activate(&edit);
    edit.setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("pump\nstation"));
    EXPECT_TRUE(edit.canPaste());
    keyinput::Paste(&edit);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("pump\nstation"));
    QGuiApplication::clipboard()->clear();
}
