#pragma once

// Keys as the keyboard delivers them: a press and a release sent to the
// widget that has the focus, each press carrying the text it types.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace keyinput {

// Shows the window and makes it the active one, as a click on it does: only
// a widget with the focus behaves as the user sees it (a combo box's
// completion, for one, runs only there).
inline void Activate(QWidget* window) {
    window->show();
    QApplication::processEvents();
    window->activateWindow();
    QApplication::processEvents();
}

inline void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Types the characters one key at a time (digits, letters, point, minus).
inline void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char('-'))
            key = Qt::Key_Minus;
        else if (c == QLatin1Char('+'))
            key = Qt::Key_Plus;
        Press(widget, key, Qt::NoModifier, QString(c));
    }
}

inline void SelectAll(QWidget* widget) {
    Press(widget, Qt::Key_A, Qt::ControlModifier);
}

inline void Paste(QWidget* widget) {
    Press(widget, Qt::Key_V, Qt::ControlModifier);
}

} // namespace keyinput
