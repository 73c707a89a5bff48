#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace fw {

// Where the program's dialogs and sheets open: on the screen that holds the
// main window, whole, with their frame. A window that opens off that screen,
// or across its edge, is one the user cannot reach.

// The available area (taskbars and docks left out) of the screen that holds
// the program's main window; without a main window, that of the window's
// parent window, else of the window's own screen. Empty without a screen.
QRect ProgramScreenArea(const QWidget* window);

// The room the window manager's frame takes around a top-level window: its
// own once it is known, else the main window's (the same manager frames
// both), else none.
QMargins WindowFrameMargins(const QWidget* window);

// The top-left corner (of the window itself, inside its frame) that puts the
// window's frame inside the area, as near to the wanted corner as it can; a
// window larger than the area keeps its top-left corner in it.
QPoint PlaceInside(const QRect& area, const QPoint& wanted, const QSize& size,
                   const QMargins& frame);

// Moves a top-level window so that it lies whole on the program's screen area.
void KeepOnScreen(QWidget* window);

// From now on every dialog of the program (each window that is a QDialog,
// message boxes and property sheets among them) is kept on the program's
// screen as it is shown. Once is enough; later calls do nothing.
void InstallDialogPlacement();

} // namespace fw
