#pragma once

// The platform's text limit of an edit control: it stops keystrokes that
// would make the text longer than the limit, and nothing else. A text that
// arrives whole (pasted, dropped or set by the program) is kept whole, so
// that the dialog judges the number it is rather than a cut one; Qt's own
// maximum length would cut it silently.

class QLineEdit;

namespace fw {

// Limits what the user types into the edit to a number of characters. The
// edit of an editable combo box is limited too when the box has the focus
// (the box hands its keys straight to its edit).
void LimitTyping(QLineEdit* edit, int length);
// The edit's typing limit, or -1 when it has none.
int TypingLimit(const QLineEdit* edit);
// A floor under the edit's typing limit, whether the limit is set before or
// after it: a field whose longest value needs more characters than its
// limit keeps that value whole while typed.
void SetTypingFloor(QLineEdit* edit, int length);

} // namespace fw
