/*
 * Builds dialog controls in code from template co-ordinates and moves text between them and
 * std::string. SetDialogSize installs a template layout on the dialog. Each Add function then
 * creates a control on its parent, tags it with its id through fw::SetControlId and passes its
 * rectangle to Place. Place registers the control only when the parent's layout is that template
 * layout, so controls are laid out only after SetDialogSize has run. FocusControl finds a control
 * again by the same id tag. The setters write only when the text would change.
 */
#include "SupplyDialogKit.h"

#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/TemplateLayout.h"
#include "framework/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace supplydlg {

namespace {

// The dialog's template layout: controls at their template rectangles, the
// dialog unit worked out from the font and the controls' texts.
void Place(QWidget* w, int x, int y, int width, int height) {
    // The parent is dereferenced, so w must already have one; without a template layout on it the
    // control is left unplaced rather than failing.
    if (auto* layout = dynamic_cast<fw::CTemplateLayout*>(w->parentWidget()->layout()))
        layout->AddWidget(w, QRect(x, y, width, height));
}

} // namespace

void SetDialogSize(QDialog* dialog, int w, int h) {
    // Constructed with the dialog as its parent, the layout is reached later through
    // parentWidget()->layout() in Place, so no pointer to it is kept here.
    new fw::CTemplateLayout(dialog, w, h);
}

QLineEdit* AddEdit(QWidget* parent, unsigned id, int x, int y, int w, int h, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    fw::SetControlId(edit, id);
    edit->setReadOnly(readOnly);
    Place(edit, x, y, w, h);
    return edit;
}

QComboBox* AddCombo(QWidget* parent, unsigned id, int x, int y, int w, int h, bool editable) {
    auto* box = new QComboBox(parent);
    fw::SetControlId(box, id);
    fw::SetComboEditable(box, editable);
    // NoInsert stops text typed into an editable box from becoming a new list item when Enter is
    // pressed.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    // The template's height is that of the open list; the closed box is one
    // edit high.
    (void)h;
    Place(box, x, y, w, 12);
    return box;
}

QLabel* AddStatic(QWidget* parent, const char* text, int x, int y, int w, int h,
                  Qt::Alignment align) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(align);
    Place(label, x, y, w, h);
    return label;
}

QCheckBox* AddCheck(QWidget* parent, unsigned id, const char* text, int x, int y, int w, int h) {
    auto* check = new QCheckBox(QString::fromUtf8(text), parent);
    fw::SetControlId(check, id);
    Place(check, x, y, w, h);
    return check;
}

QRadioButton* AddRadio(QWidget* parent, unsigned id, const char* text, int x, int y, int w, int h) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    fw::SetControlId(radio, id);
    Place(radio, x, y, w, h);
    return radio;
}

QPushButton* AddButton(QWidget* parent, unsigned id, const char* text, int x, int y, int w, int h,
                       bool isDefault) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    fw::SetControlId(button, id);
    button->setDefault(isDefault);
    // autoDefault follows isDefault, so a non-default button does not take over Enter while it has
    // focus.
    button->setAutoDefault(isDefault);
    Place(button, x, y, w, h);
    return button;
}

std::string GetText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

std::string GetText(const QComboBox* box) {
    return box->currentText().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    QString value = QString::fromStdString(text);
    // Writing only on a change leaves the cursor, the selection and the edit's signals alone when
    // the text is already the same.
    if (edit->text() != value)
        edit->setText(value);
}

void SetText(QComboBox* box, const std::string& text) {
    QString value = QString::fromStdString(text);
    if (box->isEditable()) {
        if (box->currentText() != value)
            box->setEditText(value);
        return;
    }
    // A non-editable box selects the matching item ignoring case (MatchFixedString); a text not in
    // the list gives -1, which leaves no item current.
    int index = box->findText(value, Qt::MatchFixedString);
    box->setCurrentIndex(index);
}

void LimitText(QLineEdit* edit, int length) {
    fw::LimitTyping(edit, length);
}

void LimitText(QComboBox* box, int length) {
    // A non-editable box has no line edit, so the limit is silently skipped.
    if (QLineEdit* edit = box->lineEdit())
        LimitText(edit, length);
}

int GetTextLimit(const QLineEdit* edit) {
    return fw::TypingLimit(edit);
}

void FocusControl(QDialog* dialog, unsigned id) {
    auto* widget = fw::FindControlAs<QWidget>(dialog, id);
    // An id with no control on the dialog is ignored.
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    // The whole text is selected so the user can overtype it at once; a non-editable combo box
    // only gets the focus.
    if (auto* edit = dynamic_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* box = dynamic_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
}

} // namespace supplydlg
