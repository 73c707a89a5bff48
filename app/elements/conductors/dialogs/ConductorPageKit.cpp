/*
 * Supplies the row-based page base used by the conductor dialogs, plus free helpers they share.
 * CRowPage lays each added label and control into a three-column grid, with an optional star label
 * in the third column, and advances its row counter; wide items span all three columns. It wires
 * Qt signals to std::function handlers, finds controls by id, and checks typed texts against its
 * fields in DoCheckFields and DoRefuse. The free functions set texts, parse listed entries and
 * lock controls by mode or earthing.
 */
#include "ConductorPageKit.h"

#include "framework/MessageBox.h"
#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/TypingLimit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace conddlg {

CRowPage::CRowPage(unsigned templateId, const std::string& caption)
    : fw::CPropertyPage(templateId, caption) {
    // The pages' own face: 8.9-point Tahoma (the nearest face where it is
    // missing).
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.9);
    setFont(font);
    // The grid sits above a stretch, so rows stay packed at the top of the page.
    auto* top = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    top->addLayout(m_grid);
    top->addStretch(1);
}

QLineEdit* CRowPage::AddEdit(unsigned id, const char* label, int maxLength, bool readOnly,
                             unsigned starId) {
    auto* edit = new QLineEdit(this);
    fw::SetControlId(edit, id);
    edit->setReadOnly(readOnly);
    // A length of zero or less sets no typing limit.
    if (maxLength > 0)
        fw::LimitTyping(edit, maxLength);
    m_grid->addWidget(new QLabel(QString::fromUtf8(label), this), m_nRow, 0);
    m_grid->addWidget(edit, m_nRow, 1);
    if (starId != 0) {
        auto* star = new QLabel(QStringLiteral("*"), this);
        fw::SetControlId(star, starId);
        // Stars start disabled; SetStar enables one when its value is reported changed.
        star->setEnabled(false);
        m_grid->addWidget(star, m_nRow, 2);
    }
    ++m_nRow;
    return edit;
}

QComboBox* CRowPage::AddCombo(unsigned id, const char* label, bool editable, int maxLength) {
    auto* box = new QComboBox(this);
    fw::SetControlId(box, id);
    fw::SetComboEditable(box, editable);
    if (editable) {
        // NoInsert keeps typed text out of the item list.
        box->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0)
            fw::LimitTyping(box->lineEdit(), maxLength);
    }
    m_grid->addWidget(new QLabel(QString::fromUtf8(label), this), m_nRow, 0);
    m_grid->addWidget(box, m_nRow, 1);
    ++m_nRow;
    return box;
}

QGroupBox* CRowPage::AddGroup(const char* title) {
    auto* group = new QGroupBox(QString::fromUtf8(title), this);
    new QVBoxLayout(group);
    // Group boxes, check boxes and static texts span all three columns and take a row of their
    // own.
    m_grid->addWidget(group, m_nRow++, 0, 1, 3);
    return group;
}

QRadioButton* CRowPage::AddRadio(QGroupBox* group, unsigned id, const char* text) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), group);
    fw::SetControlId(radio, id);
    // Radios go into the group box's own vertical layout, not the grid, and take no row.
    group->layout()->addWidget(radio);
    return radio;
}

QCheckBox* CRowPage::AddCheck(unsigned id, const char* text) {
    auto* check = new QCheckBox(QString::fromUtf8(text), this);
    fw::SetControlId(check, id);
    m_grid->addWidget(check, m_nRow++, 0, 1, 3);
    return check;
}

QLabel* CRowPage::AddStatic(unsigned id, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    if (id != 0)
        fw::SetControlId(label, id);
    m_grid->addWidget(label, m_nRow++, 0, 1, 3);
    return label;
}

void CRowPage::OnEdited(QLineEdit* edit, const std::function<void(const std::string&)>& changed) {
    // textEdited fires only for user typing, not for setText, so the page's own refreshes never
    // re-enter these handlers.
    connect(edit, &QLineEdit::textEdited, this,
            [changed](const QString& text) { changed(text.toStdString()); });
}

void CRowPage::OnEdited(QComboBox* box, const std::function<void(const std::string&)>& changed) {
    // A combo without a line edit gets no handler.
    if (box->lineEdit())
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [changed](const QString& text) { changed(text.toStdString()); });
}

void CRowPage::OnChosen(QComboBox* box, const std::function<void(int)>& chosen) {
    // activated fires only on a user's choice, so setCurrentIndex during a refresh triggers
    // nothing.
    connect(box, &QComboBox::activated, this, [chosen](int index) { chosen(index); });
}

void CRowPage::OnClicked(QAbstractButton* button, const std::function<void()>& clicked) {
    connect(button, &QAbstractButton::clicked, this, [clicked] { clicked(); });
}

void CRowPage::EnableOk(bool enable) {
    // A page not yet in a sheet leaves OK alone.
    if (GetSheet())
        GetSheet()->GetOkButton()->setEnabled(enable);
}

void CRowPage::FocusControl(unsigned id) {
    auto* widget = fw::FindControlAs<QWidget>(this, id);
    if (!widget)
        return;
    widget->setFocus();
    // Selecting the whole text lets the user type a replacement at once.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
}

void CRowPage::SetReadOnly(unsigned id, bool readOnly) {
    // Only line edits have a read-only state here; any other control with this id is left as is.
    if (auto* edit = fw::FindControlAs<QLineEdit>(this, id))
        edit->setReadOnly(readOnly);
}

void CRowPage::EnableControl(unsigned id, bool enable) {
    if (auto* widget = fw::FindControlAs<QWidget>(this, id))
        widget->setEnabled(enable);
}

void CRowPage::SetStar(unsigned id, bool changed) {
    // A star is greyed, not hidden, while its value is unchanged.
    EnableControl(id, changed);
}

std::string GetText(const QLineEdit* edit) {
    return edit->text().toStdString();
}

std::string GetText(const QComboBox* box) {
    return box->currentText().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Setting only on a difference avoids the cleared selection, lost undo history and cursor move
    // that QLineEdit::setText brings.
    if (edit->text() != value)
        edit->setText(value);
}

void SetText(QComboBox* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (box->lineEdit()) {
        if (box->lineEdit()->text() != value)
            box->lineEdit()->setText(value);
        return;
    }
    // A text the list lacks gives index -1, which clears the selection.
    box->setCurrentIndex(box->findText(value));
}

uint32_t ListedCount(const std::string& text) {
    uint32_t count = 0;
    // Takes whole numbers from 0 up to UINT32_MAX; the count starts at 0.
    typednum::Take({0, "", typednum::Form::Whole, 0.0, UINT32_MAX}, text, count);
    return count;
}

double ListedValue(const std::string& text) {
    // Unreadable text reads as 0.0, which the size handler treats as no size.
    return typednum::Read(text, typednum::Form::Decimal).value_or(0.0);
}

const typednum::Field& CRowPage::FieldOf(unsigned id) const {
    for (const typednum::Field& field : m_fields)
        if (field.id == id)
            return field;
    // Every typed number has its field; a missing one takes nothing.
    static const typednum::Field none{0, "", typednum::Form::Whole, 1.0, 0.0};
    return none;
}

bool CRowPage::DoCheckFields() {
    // Zero from the shared check means every field took its text.
    return typednum::DoCheckFields(*this, m_fields.data(), m_fields.data() + m_fields.size()) == 0;
}

std::string CRowPage::WhyRefused(unsigned) const {
    return {};
}

void CRowPage::DoRefuse(unsigned id) {
    // A page that OK has just brought up shows texts nobody has typed: a
    // text its field does not take is the first thing to set right.
    if (!DoCheckFields())
        return;
    // A page's own reason comes first. Only when it gives none and the id has a real field (not
    // the fallback, whose id is 0) is the field's out-of-range text used. Focus moves to the
    // control even when no message is shown.
    std::string why = WhyRefused(id);
    const typednum::Field& field = FieldOf(id);
    if (why.empty() && field.id == id)
        why = typednum::RefusalText(field, typednum::Verdict::OutOfRange);
    if (!why.empty())
        fw::AppMessageBox(why, fw::mb::Ok | fw::mb::IconExclamation);
    FocusControl(id);
}

QWidget* SheetParent() {
    // May be null when the application has no active window.
    return QApplication::activeWindow();
}

void DoLockWireSystems(QRadioButton* const (&wire)[3], uint32_t earthing) {
    // Earthing 1 disables the first two radios, 3 the first and third, and 4 or 5 the third; other
    // values lock nothing, and nothing is re-enabled here.
    switch (earthing) {
    case 1:
        wire[0]->setEnabled(false);
        wire[1]->setEnabled(false);
        break;
    case 3:
        wire[0]->setEnabled(false);
        wire[2]->setEnabled(false);
        break;
    case 4:
    case 5:
        wire[2]->setEnabled(false);
        break;
    default:
        break;
    }
}

void DoLockBasicByMode(int32_t mode, std::initializer_list<QWidget*> tables, QLineEdit* loadCurrent,
                       QLineEdit* length) {
    // The same mode band as the group pages: 2 to 8 lock the tables, and from 3 on the load
    // current and length too.
    if (mode < 2 || mode > 8)
        return;
    for (QWidget* control : tables) {
        // Edits become read-only, so their text can still be selected; other controls are
        // disabled.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(true);
        else
            control->setEnabled(false);
    }
    if (mode >= 3) {
        loadCurrent->setReadOnly(true);
        length->setReadOnly(true);
    }
}

void OnEditedNameAndCalcPoint(CRowPage& page, QLineEdit* name, std::string& nameField,
                              QCheckBox* calcPoint, uint32_t& calcPointField) {
    // The handlers hold references to the page and both fields, which must outlive the page's
    // connections; an empty name disables OK.
    page.OnEdited(name, [&page, &nameField](const std::string& text) {
        nameField = text;
        page.EnableOk(!text.empty());
    });
    page.OnClicked(calcPoint, [calcPoint, &calcPointField] {
        calcPointField = calcPoint->isChecked() ? 1 : 0;
    });
}

void DoShowNameVoltageAndDrop(QLineEdit* name, const std::string& nameText, QLineEdit* voltage,
                              const std::string& voltageText, QCheckBox* calcPoint,
                              uint32_t calcPointField, QLineEdit* voltageDrop,
                              const std::string& voltageDropText) {
    SetText(name, nameText);
    SetText(voltage, voltageText);
    // Only the value 1 ticks the box.
    calcPoint->setChecked(calcPointField == 1);
    SetText(voltageDrop, voltageDropText);
}

} // namespace conddlg
