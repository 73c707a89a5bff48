/*
 * Asks for the printed length of one decade on the time and current axes and returns both in
 * m_dTimeDecade and m_dCurrentDecade. The constructor lays out a radio button, two edits and
 * OK/Cancel in a grid, shows the given sizes and sets OK by both of them. Typing in an edit passes
 * its text to typednum::Take with that edit's member, and OK then follows that text. accept is
 * reached by OK or by Enter through keyPressEvent. It checks time, then current, and writes the
 * two members only when both are taken.
 */
#include "CDlgPrintSpecial.h"

#include "app/elements/frame/dialogs/TypedNumber.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "tools/Filvaron.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

namespace {

using typednum::Form;

// The sizes are read as every dialog reads a typed number; a size of 0 or
// less is no refusal with a message: it only keeps OK off and takes the focus.
const typednum::Field kTimeField{CDlgPrintSpecial::IDC_TIME_DECADE,
                                 "Size of one decade on time-axis(mm):", Form::Decimal,
                                 CDlgPrintSpecial::kMinDecade, CDlgPrintSpecial::kMaxDecade};
// Both fields share the bounds kMinDecade to kMaxDecade. Their ids are the control ids given to
// the edits, which is how FieldText and FocusField find them in accept.
const typednum::Field kCurrentField{CDlgPrintSpecial::IDC_CURRENT_DECADE,
                                    "Size of one decade on current-axis(mm):", Form::Decimal,
                                    CDlgPrintSpecial::kMinDecade, CDlgPrintSpecial::kMaxDecade};

// Whether the text is a number above 0, as OK's state follows it.
bool IsAboveZero(const QString& text) {
    // A text Read gives no value for counts as not above 0, so OK goes off for it just as for "0"
    // or "-2".
    const std::optional<double> value = typednum::Read(text.toStdString(), Form::Decimal);
    return value && *value > 0.0;
}

} // namespace

CDlgPrintSpecial::CDlgPrintSpecial(int32_t mode, double currentDecade, double timeDecade,
                                   QWidget* parent)
    : QDialog(parent), m_nMode(mode), m_dCurrentDecade(currentDecade), m_dTimeDecade(timeDecade) {
    fw::SetControlId(this, IDD);
    setWindowTitle(QStringLiteral("Print in any size"));
    auto* grid = new QGridLayout(this);
    m_pSpecify = new QRadioButton(QStringLiteral("Specify size of one decade"), this);
    fw::SetControlId(m_pSpecify, IDC_SPECIFY_DECADE);
    m_pTimeEdit = new QLineEdit(this);
    fw::SetControlId(m_pTimeEdit, IDC_TIME_DECADE);
    m_pCurrentEdit = new QLineEdit(this);
    fw::SetControlId(m_pCurrentEdit, IDC_CURRENT_DECADE);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    fw::SetControlId(m_pOk, 1);
    fw::SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);

    grid->addWidget(m_pSpecify, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QString::fromLatin1(kTimeField.label), this), 1, 0);
    grid->addWidget(m_pTimeEdit, 1, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(kCurrentField.label), this), 2, 0);
    grid->addWidget(m_pCurrentEdit, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);

    // Opening: the sizes are given (the only choice this template offers).
    if (m_nMode < 2)
        m_nMode = 1;
    m_pSpecify->setChecked(true);
    // Both edits show the sizes through DLLGetTextByBeams(value, 0), the text form CDlgSetupGraph
    // also uses.
    m_pTimeEdit->setText(QString::fromStdString(DLLGetTextByBeams(m_dTimeDecade, 0)));
    m_pCurrentEdit->setText(QString::fromStdString(DLLGetTextByBeams(m_dCurrentDecade, 0)));
    // Here OK follows both members: time 5 with current 0 starts it off.
    DoEnableOk();

    connect(m_pTimeEdit, &QLineEdit::textEdited, this, [this] { OnChangeTimeDecade(); });
    connect(m_pCurrentEdit, &QLineEdit::textEdited, this, [this] { OnChangeCurrentDecade(); });
    connect(m_pSpecify, &QRadioButton::clicked, this, [this] { OnSpecifyDecade(); });
    // accepted is tied to the override, so a click on OK runs the same checks as Enter.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPrintSpecial::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CDlgPrintSpecial::OnChangeTimeDecade() {
    typednum::Take(kTimeField, m_pTimeEdit->text().toStdString(), m_dTimeDecade);
    // OK follows the text just edited: "0" turns it off, "2.5" turns it on.
    m_pOk->setEnabled(IsAboveZero(m_pTimeEdit->text()));
}

void CDlgPrintSpecial::OnChangeCurrentDecade() {
    typednum::Take(kCurrentField, m_pCurrentEdit->text().toStdString(), m_dCurrentDecade);
    m_pOk->setEnabled(IsAboveZero(m_pCurrentEdit->text()));
}

void CDlgPrintSpecial::OnSpecifyDecade() {
    // Only a checked button sets the mode and enables both edits.
    if (!m_pSpecify->isChecked())
        return;
    m_nMode = 1;
    m_pTimeEdit->setEnabled(true);
    m_pCurrentEdit->setEnabled(true);
}

void CDlgPrintSpecial::accept() {
    const typednum::Field* fields[] = {&kTimeField, &kCurrentField};
    // The sizes are read into locals, so a refusal of the second field leaves both members as they
    // were.
    double read[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        const typednum::Field& field = *fields[i];
        const std::string text = typednum::FieldText(*this, field.id);
        const std::optional<double> number = typednum::Read(text, field.form);
        // A size of 0 or less takes the focus without a message; OK was off.
        if (number && *number <= 0.0) {
            typednum::FocusField(*this, field.id);
            return;
        }
        // Judge fills read[i] and gives the verdict; any verdict but Taken names the field in a
        // message and stops there.
        const typednum::Verdict verdict = typednum::Judge(field, text, &read[i]);
        if (verdict != typednum::Verdict::Taken) {
            fw::AppMessageBox(typednum::RefusalText(field, verdict),
                              fw::mb::Ok | fw::mb::IconExclamation);
            typednum::FocusField(*this, field.id);
            return;
        }
    }
    m_dTimeDecade = read[0];
    m_dCurrentDecade = read[1];
    QDialog::accept();
}

void CDlgPrintSpecial::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter without modifiers go to accept even while OK is disabled. Other
    // keys, Escape included, keep QDialog's handling.
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgPrintSpecial::DoEnableOk() {
    m_pOk->setEnabled(m_dTimeDecade > 0.0 && m_dCurrentDecade > 0.0);
}
