#include "WindowPlacement.h"

#include "MdiFrame.h"
#include "WinApp.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace fw {

namespace {

const QWidget* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainFrame() : nullptr;
}

QMargins FrameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// Places every dialog as it is shown, before its window is mapped.
class CDialogPlacement : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                KeepOnScreen(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QRect ProgramScreenArea(const QWidget* window) {
    const QScreen* screen = nullptr;
    if (const QWidget* main = MainWindow(); main && main != window)
        screen = main->screen();
    if (!screen && window && window->parentWidget())
        screen = window->parentWidget()->window()->screen();
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins WindowFrameMargins(const QWidget* window) {
    if (window && window->isVisible()) {
        const QMargins own = FrameOf(window);
        if (!own.isNull())
            return own;
    }
    if (const QWidget* main = MainWindow(); main && main->isVisible())
        return FrameOf(main);
    return QMargins();
}

QPoint PlaceInside(const QRect& area, const QPoint& wanted, const QSize& size,
                   const QMargins& frame) {
    // The frame's corner, kept in the area; the right and bottom edges first,
    // so that a window larger than the area keeps its top-left corner there.
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    int x = wanted.x() - frame.left();
    int y = wanted.y() - frame.top();
    x = std::max(std::min(x, area.left() + area.width() - outerWidth), area.left());
    y = std::max(std::min(y, area.top() + area.height() - outerHeight), area.top());
    return QPoint(x + frame.left(), y + frame.top());
}

void KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow())
        return;
    const QRect area = ProgramScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = WindowFrameMargins(window);
    const QPoint corner(frame.left(), frame.top());
    // A window is moved by its frame's corner. Before the window manager
    // framed it, its position is where that corner will be.
    const bool framed = window->isVisible() && !FrameOf(window).isNull();
    const QPoint at = framed ? window->geometry().topLeft() : window->pos() + corner;
    const QPoint inside = PlaceInside(area, at, window->size(), frame);
    if (inside != at)
        window->move(inside - corner);
}

void InstallDialogPlacement() {
    static QPointer<CDialogPlacement> placement;
    if (placement || !QApplication::instance())
        return;
    // Lives as long as the application object, which deletes it.
    placement = new CDialogPlacement;
    placement->setParent(QApplication::instance());
    QApplication::instance()->installEventFilter(placement);
}

} // namespace fw
