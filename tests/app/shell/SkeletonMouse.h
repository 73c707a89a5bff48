#pragma once

// The user's hand on the skeleton view: clicks at a window point of the view
// delivered through its window as the platform delivers them, a right click
// whose context menu is read and a command chosen from it by its text, and
// the view as it stands on the screen (the window's backing store) next to
// the view painted whole.

#include "app/shell/CTovarineView1.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>
#include <string>

namespace shelltest {

// A menu's commands as the user reads them (no mnemonic, no shortcut), each
// with whether it is enabled.
using MenuSeen = std::map<std::string, bool>;

inline std::string PlainMenuText(const QString& text) {
    QString t = text.section('\t', 0, 0);
    t.remove('&');
    return t.toStdString();
}

inline void ClickView(CTovarineView1* view, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWindow* window = view->window()->windowHandle();
    QTest::mouseClick(window, button, keys, window->mapFromGlobal(view->mapToGlobal(at)));
    QApplication::processEvents();
}

// Right-clicks the view at the point; when the menu that opens offers the
// command enabled, chooses it as the user does (onto it and Enter), else
// closes the menu. What the menu offered.
inline MenuSeen RightClickView(CTovarineView1* view, QPoint at, const std::string& choose = {}) {
    MenuSeen seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            const std::string text = PlainMenuText(action->text());
            seen[text] = action->isEnabled();
            if (text == choose && action->isEnabled())
                chosen = action;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    user.start(20);
    ClickView(view, at, Qt::RightButton);
    user.stop();
    QApplication::processEvents();
    return seen;
}

// What the screen shows of the view: the pending repaints done, the view's
// part of its window's backing store.
inline QImage OnScreen(QWidget* view) {
    QApplication::processEvents();
    QWindow* window = view->window()->windowHandle();
    const QPoint corner = view->mapTo(view->window(), QPoint(0, 0));
    const QPixmap shot = window->screen()->grabWindow(window->winId(), corner.x(), corner.y(),
                                                      view->width(), view->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// What a repaint of the whole view draws, on the screen.
inline QImage Repainted(QWidget* view) {
    view->repaint();
    return OnScreen(view);
}

// The first pixel where two images differ, for a failure's message.
inline std::string FirstDifferentPixel(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "none";
}

} // namespace shelltest
