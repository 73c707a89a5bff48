/*
 * Implements CRowDialog, a dialog of labelled form rows. Its OK button first checks every
 * typed-number field in m_fields, then runs the check set with SetCheck, and accepts only when
 * both report 0. Each Add method creates a control carrying its control id and applies a typing
 * limit when one is given; edits, combos and check boxes are appended as rows, while radios are
 * only created inside the given group. The OnEdited and OnChosen connections drop signals while
 * m_bFilling is set, which Quietly does around a fill function, so changes made through Quietly do
 * not reach the model. The free GetText and SetText helpers move std::string values to and from
 * edits and combos.
 */
#include "MachineDialogKit.h"

#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/TypingLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace machinedlg {

CRowDialog::CRowDialog(unsigned templateId, const char* caption, QWidget* parent)
    : QDialog(parent) {
    fw::SetControlId(this, templateId);
    setWindowTitle(QString::fromLatin1(caption));
    auto* top = new QVBoxLayout(this);
    m_rows = new QFormLayout;
    top->addLayout(m_rows);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    fw::SetControlId(m_ok, 1);
    fw::SetControlId(m_cancel, 2);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // With no fields set the range is empty and nothing is refused; on a refusal the field
        // check has already focused the field, so the handler just returns.
        uint32_t id =
            typednum::DoCheckFields(*this, m_fields.data(), m_fields.data() + m_fields.size());
        if (id != 0)
            return;
        // An unset check counts as passing.
        id = m_check ? m_check() : 0;
        if (id != 0) {
            FocusControl(id);
            return;
        }
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(buttons);
}

QLineEdit* CRowDialog::AddEdit(unsigned id, const char* label, bool readOnly, int maxLength) {
    auto* edit = new QLineEdit(this);
    fw::SetControlId(edit, id);
    edit->setReadOnly(readOnly);
    // A maxLength of 0 or less leaves the edit without a typing limit.
    if (maxLength > 0)
        fw::LimitTyping(edit, maxLength);
    m_rows->addRow(QString::fromLatin1(label), edit);
    return edit;
}

QComboBox* CRowDialog::AddCombo(unsigned id, const char* label, bool editable, int maxLength) {
    auto* box = new QComboBox(this);
    fw::SetControlId(box, id);
    fw::SetComboEditable(box, editable);
    // NoInsert keeps typed text from being added to the list as a new entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Only an editable combo has a line edit to limit, so a drop-down list ignores maxLength.
    if (editable && maxLength > 0)
        fw::LimitTyping(box->lineEdit(), maxLength);
    m_rows->addRow(QString::fromLatin1(label), box);
    return box;
}

QCheckBox* CRowDialog::AddCheck(unsigned id, const char* text) {
    auto* check = new QCheckBox(QString::fromLatin1(text), this);
    fw::SetControlId(check, id);
    // A check box takes a whole row with no label.
    m_rows->addRow(check);
    return check;
}

QRadioButton* CRowDialog::AddRadio(unsigned id, const char* text, QWidget* group) {
    // The radio is not added to the rows; the caller places it inside group.
    auto* radio = new QRadioButton(QString::fromLatin1(text), group);
    fw::SetControlId(radio, id);
    return radio;
}

void CRowDialog::EnableOk(bool enable) {
    m_ok->setEnabled(enable);
}

void CRowDialog::FocusControl(unsigned id) {
    auto* widget = fw::FindControlAs<QWidget>(this, id);
    // An unknown id does nothing.
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
}

void CRowDialog::Quietly(const std::function<void()>& fill) {
    // The previous flag is restored rather than cleared, so a Quietly call nested inside another
    // keeps signals ignored until the outer fill ends.
    bool was = m_bFilling;
    m_bFilling = true;
    fill();
    m_bFilling = was;
}

void CRowDialog::OnEdited(QLineEdit* edit, const std::function<void(const std::string&)>& changed) {
    // textChanged fires for setText as well as for typing, which is why the filling flag is
    // tested.
    connect(edit, &QLineEdit::textChanged, this, [this, changed](const QString& text) {
        if (!m_bFilling)
            changed(text.toStdString());
    });
}

void CRowDialog::OnEdited(QComboBox* box, const std::function<void(const std::string&)>& changed) {
    // editTextChanged likewise fires for programmatic setEditText, so the same test applies.
    connect(box, &QComboBox::editTextChanged, this, [this, changed](const QString& text) {
        if (!m_bFilling)
            changed(text.toStdString());
    });
}

void CRowDialog::OnChosen(QComboBox* box, const std::function<void(int)>& chosen) {
    // activated carries the chosen index and fires only when the user picks an entry.
    connect(box, &QComboBox::activated, this, [this, chosen](int index) {
        if (!m_bFilling)
            chosen(index);
    });
}

void CRowDialog::SetCheck(const std::function<uint32_t()>& check) {
    m_check = check;
}

std::string GetText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

std::string GetText(const QComboBox* box) {
    return box->currentText().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    QString value = QString::fromStdString(text);
    if (edit->text() != value)
        edit->setText(value);
}

void SetText(QComboBox* box, const std::string& text) {
    QString value = QString::fromStdString(text);
    if (box->currentText() != value)
        box->setEditText(value);
}

const typednum::Field& CRowDialog::FieldOf(unsigned id) const {
    // A linear search by control id, in which the first field with a matching id wins.
    for (const typednum::Field& field : m_fields)
        if (field.id == id)
            return field;
    // Every typed number has its field; a missing one takes nothing.
    static const typednum::Field none{0, "", typednum::Form::Whole, 1.0, 0.0};
    return none;
}

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

} // namespace machinedlg
