#include "TypingLimit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace fw {

namespace {

constexpr const char* kFloorProperty = "tvTypingFloor";

// Eats a keystroke that would make the edit's text longer than the limit;
// what arrives otherwise (a paste, a drop, the program's own text) goes
// through. It watches the edit and, for an editable combo box, the box.
class CTypingLimit : public QObject {
public:
    CTypingLimit(int length, QLineEdit* edit) : QObject(edit), m_length(length) {
        setObjectName(QStringLiteral("typing limit"));
    }
    int Length() const {
        const int floor = parent()->property(kFloorProperty).toInt();
        return std::max(m_length, floor);
    }
    void SetLength(int length) { m_length = length; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* edit = static_cast<QLineEdit*>(parent());
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const qsizetype after = edit->text().size() - edit->selectedText().size() + typed.size();
        return after > Length();
    }

private:
    int m_length;
};

CTypingLimit* LimitOf(const QLineEdit* edit) {
    return edit ? edit->findChild<CTypingLimit*>(QStringLiteral("typing limit"),
                                                 Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

void LimitTyping(QLineEdit* edit, int length) {
    if (!edit)
        return;
    if (CTypingLimit* limit = LimitOf(edit)) {
        limit->SetLength(length);
        return;
    }
    auto* limit = new CTypingLimit(length, edit);
    edit->installEventFilter(limit);
    // A combo box with the focus passes its keys to its edit's event handler
    // directly, past the edit's filters.
    if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget()); box && box->lineEdit() == edit)
        box->installEventFilter(limit);
}

int TypingLimit(const QLineEdit* edit) {
    const CTypingLimit* limit = LimitOf(edit);
    return limit ? limit->Length() : -1;
}

void SetTypingFloor(QLineEdit* edit, int length) {
    if (edit)
        edit->setProperty(kFloorProperty, length);
}

} // namespace fw
