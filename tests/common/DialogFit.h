#pragma once

// Finds the texts of a dialog that do not fit their controls: a label,
// check box, radio button, push button or group-box title whose text, in the
// control's own font, is wider (or taller) than the control shows. The
// dialog must have been shown (laid out) first.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

#include <string>
#include <vector>

namespace dialogfit {

// Widest line of a text as the control draws it (a mnemonic's '&' takes no
// room).
inline int TextWidth(const QFontMetrics& fm, QString text, bool mnemonic) {
    if (mnemonic)
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline int LineCount(const QString& text) {
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

inline std::string Describe(const QWidget* w, const QString& text, int need, int have) {
    return std::string(w->metaObject()->className()) + " \"" + text.toStdString() + "\" needs " +
           std::to_string(need) + " px, has " + std::to_string(have);
}

// Every text of the visible controls under the top widget that does not fit,
// described; empty when all fit.
inline std::vector<std::string> CutTexts(const QWidget* top) {
    std::vector<std::string> cut;
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top))
            continue;
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() ||
                label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                continue;
            const QRect r = label->contentsRect();
            const int margin = 2 * label->margin() + std::max(label->indent(), 0);
            const int need = TextWidth(fm, label->text(), false) + margin;
            if (need > r.width())
                cut.push_back(Describe(w, label->text(), need, r.width()));
            const int tall = fm.height() * LineCount(label->text());
            if (tall > r.height())
                cut.push_back(Describe(w, label->text(), tall, r.height()) + " down");
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            int need = 0;
            if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
                // Indicator, spacing and text: what the style asks for.
                need = button->sizeHint().width();
            } else if (qobject_cast<const QPushButton*>(w)) {
                const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
                const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
                need = TextWidth(fm, button->text(), true) + margin + 2 * frame;
            } else {
                continue;
            }
            if (need > w->width())
                cut.push_back(Describe(w, button->text(), need, w->width()));
            if (fm.height() > w->height())
                cut.push_back(Describe(w, button->text(), fm.height(), w->height()) + " down");
        } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
            if (group->title().isEmpty())
                continue;
            const int need = TextWidth(fm, group->title(), true) + fm.averageCharWidth();
            if (need > w->width())
                cut.push_back(Describe(w, group->title(), need, w->width()));
        }
    }
    return cut;
}

// Every tab title under the top widget that its tab does not show whole: a
// tab narrower than its title in the bar's font with the room the style
// gives a title, or a tab outside its bar (scrolled away); empty when all
// show.
inline std::vector<std::string> CutTabTitles(const QWidget* top) {
    std::vector<std::string> cut;
    for (const QTabBar* bar : top->findChildren<QTabBar*>()) {
        if (!bar->isVisibleTo(top))
            continue;
        const QFontMetrics fm(bar->font());
        const int room = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int need = TextWidth(fm, bar->tabText(i), true) + room;
            if (tab.width() < need)
                cut.push_back(Describe(bar, bar->tabText(i), need, tab.width()));
            if (!bar->rect().contains(tab))
                cut.push_back(std::string("QTabBar \"") + bar->tabText(i).toStdString() +
                              "\" from " + std::to_string(tab.left()) + " to " +
                              std::to_string(tab.right()) + ", outside its bar of " +
                              std::to_string(bar->width()));
        }
    }
    return cut;
}

// Every visible control of a dialog that does not lie inside it with room
// to spare (one touching the dialog's edge is on the edge, not inside), and
// every page scrolled in its place (a dialog sized from its contents shows
// its pages whole). Controls inside a scrolled area are the area's: it is checked.
inline std::vector<std::string> ControlsOutside(const QWidget* top) {
    std::vector<std::string> outside;
    const QRect inner = top->rect().adjusted(1, 1, -1, -1);
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top))
            continue;
        if (auto* bar = qobject_cast<const QScrollBar*>(w)) {
            // A page scrolled in its place; a list may scroll its rows.
            const QWidget* area = bar->parentWidget();
            while (area && area != top && !qobject_cast<const QAbstractScrollArea*>(area))
                area = area->parentWidget();
            if (qobject_cast<const QScrollArea*>(area) && bar->maximum() > bar->minimum())
                outside.push_back("a scroll bar of range " + std::to_string(bar->maximum()));
            continue;
        }
        bool scrolled = false;
        for (const QWidget* up = w->parentWidget(); up && up != top; up = up->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(up))
                scrolled = true;
        if (scrolled)
            continue;
        const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!inner.contains(r)) {
            QString text;
            if (auto* button = qobject_cast<const QAbstractButton*>(w))
                text = button->text();
            else if (auto* label = qobject_cast<const QLabel*>(w))
                text = label->text();
            outside.push_back(std::string(w->metaObject()->className()) + " \"" +
                              text.toStdString() + "\" at " + std::to_string(r.x()) + "," +
                              std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                              std::to_string(r.height()) + " in " + std::to_string(top->width()) +
                              "x" + std::to_string(top->height()));
        }
    }
    return outside;
}

} // namespace dialogfit
