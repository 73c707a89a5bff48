/*
 * Builds the catalogue's search dialogs from code: a vertical layout of group boxes holding label
 * and control rows, each control tagged with its resource id, and the Search and Cancel buttons
 * added last. A dialog's constructor adds its groups and rows and ends with AddButtons. DoModal
 * then runs OnInitDialog before exec, so the lists are filled before the dialog shows. Search is
 * enabled only when the handlers ask for it and no typed field is refused; the refused set is kept
 * here, and a refusal switches Search off at once. The free Text and SetText functions move text
 * between the controls and std::string.
 */
#include "catalogue/dialogs/SearchDialogKit.h"

#include "framework/QtCombo.h"
#include "framework/Resources.h"
#include "framework/TypingLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace searchdlg {

CWaitCursor::CWaitCursor() {
    // Qt keeps override cursors on a stack, so nested wait cursors each undo only their own push
    // when destroyed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

CSearchDialog::CSearchDialog(unsigned resourceId, const char* caption, QWidget* parent)
    : QDialog(parent) {
    fw::SetControlId(this, resourceId);
    setWindowTitle(QString::fromLatin1(caption));
    // Made with this as parent, the layout becomes the dialog's own; AddGroup and AddButtons
    // append to it through layout().
    new QVBoxLayout(this);
}

int CSearchDialog::DoModal() {
    // OnInitDialog runs on every DoModal call, each time before the event loop starts.
    OnInitDialog();
    return exec();
}

bool CSearchDialog::IsSearchEnabled() const {
    // False until AddButtons has made the button.
    return m_search && m_search->isEnabled();
}

QGroupBox* CSearchDialog::AddGroup(const char* title, QGridLayout** grid) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    *grid = new QGridLayout(box);
    layout()->addWidget(box);
    return box;
}

QComboBox* CSearchDialog::AddCombo(QGridLayout* grid, int row, unsigned id, const char* label,
                                   bool editable, int maxLength) {
    // A grid from AddGroup lies inside its group box, so the label and control become the box's
    // children; a grid with no widget falls back on the dialog.
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    auto* box = new QComboBox(parent);
    fw::SetControlId(box, id);
    fw::SetComboEditable(box, editable);
    if (editable) {
        // A typed text stays typed: it never becomes an entry of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        if (maxLength > 0)
            fw::LimitTyping(box->lineEdit(), maxLength);
    }
    box->setMinimumContentsLength(12);
    if (label)
        grid->addWidget(new QLabel(QString::fromLatin1(label), parent), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

QLineEdit* CSearchDialog::AddEdit(QGridLayout* grid, int row, unsigned id, const char* label,
                                  int maxLength) {
    QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
    auto* edit = new QLineEdit(parent);
    fw::SetControlId(edit, id);
    if (maxLength > 0)
        fw::LimitTyping(edit, maxLength);
    grid->addWidget(new QLabel(QString::fromLatin1(label), parent), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QRadioButton* CSearchDialog::AddRadio(unsigned id, const char* text, QWidget* parent) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), parent ? parent : this);
    fw::SetControlId(radio, id);
    // Radios are checked by the handlers alone, as the resource's plain
    // radio buttons are.
    radio->setAutoExclusive(false);
    return radio;
}

void CSearchDialog::AddButtons() {
    auto* buttons = new QDialogButtonBox(this);
    // The AcceptRole button makes the box emit accepted, connected below to accept, so Search
    // closes the dialog with QDialog::Accepted.
    m_search = buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    fw::SetControlId(m_search, 1);
    fw::SetControlId(m_cancel, 2);
    m_search->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

void CSearchDialog::OnPicked(QComboBox* box, std::function<void()> handler) {
    // activated fires only when the user picks an entry; setCurrentIndex from code does not emit
    // it, so filling or selecting from a handler never re-enters one.
    connect(box, &QComboBox::activated, this, [handler](int) { handler(); });
}

void CSearchDialog::OnTyped(QComboBox* box, std::function<void()> handler) {
    // A box that is not editable has no line edit, so nothing is connected; textEdited is not
    // emitted by setText, only by typing.
    if (box->lineEdit())
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [handler](const QString&) { handler(); });
}

void CSearchDialog::OnTyped(QLineEdit* edit, std::function<void()> handler) {
    connect(edit, &QLineEdit::textEdited, this, [handler](const QString&) { handler(); });
}

void CSearchDialog::EnableSearch(bool enable) {
    // Does nothing before AddButtons.
    if (m_search)
        m_search->setEnabled(enable && !HasRefused());
}

void CSearchDialog::SetRefused(const QWidget* field, bool refused) {
    // Taking a field back does not re-enable Search; the next EnableSearch call decides.
    if (!refused) {
        m_refused.erase(field);
        return;
    }
    m_refused.insert(field);
    if (m_search)
        m_search->setEnabled(false);
}

std::string Text(const QComboBox* box) {
    return box->currentText().toStdString();
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QComboBox* box, const std::string& text) {
    QString value = QString::fromStdString(text);
    // A box that is not editable has no line edit and is left as it is.
    if (box->lineEdit() && box->lineEdit()->text() != value)
        box->lineEdit()->setText(value);
}

void SetText(QLineEdit* edit, const std::string& text) {
    QString value = QString::fromStdString(text);
    if (edit->text() != value)
        edit->setText(value);
}

} // namespace searchdlg
