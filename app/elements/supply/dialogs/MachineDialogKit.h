#pragma once

// Building blocks of the dialogs of the generator, motor effect, motor,
// general load, capacitor and text box: labelled controls in rows, each
// carrying its control id, and the moves of texts and numbers between the
// controls and the dialog's model.

#include "app/elements/frame/dialogs/TypedNumber.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace machinedlg {

// A dialog of labelled rows with OK (id 1) and Cancel (id 2) at the bottom.
// While it fills its controls it ignores their change signals, so that only
// what the user types reaches the model.
class CRowDialog : public QDialog {
public:
    CRowDialog(unsigned templateId, const char* caption, QWidget* parent);

    QLineEdit* AddEdit(unsigned id, const char* label, bool readOnly = false, int maxLength = 0);
    // An editable drop-down (a typed value or an entry of the list) or a
    // drop-down list.
    QComboBox* AddCombo(unsigned id, const char* label, bool editable, int maxLength = 0);
    QCheckBox* AddCheck(unsigned id, const char* text);
    QRadioButton* AddRadio(unsigned id, const char* text, QWidget* group);
    QFormLayout* Rows() const { return m_rows; }

    QPushButton* OkButton() const { return m_ok; }
    void EnableOk(bool enable);
    // Moves the focus to the control with the id and selects an edit's text.
    void FocusControl(unsigned id);

    // Runs fill with the change signals ignored.
    void Quietly(const std::function<void()>& fill);
    bool IsFilling() const { return m_bFilling; }

    // Connects a user change of an edit or a combo's edit text.
    void OnEdited(QLineEdit* edit, const std::function<void(const std::string&)>& changed);
    void OnEdited(QComboBox* box, const std::function<void(const std::string&)>& changed);
    // Connects the choice of a combo box's entry (its index).
    void OnChosen(QComboBox* box, const std::function<void(int)>& chosen);

    // OK runs check: a control id keeps the dialog open with the focus
    // there, 0 closes it with OK.
    void SetCheck(const std::function<uint32_t()>& check);

    // The typed numbers of the dialog: OK refuses a text that its field
    // does not take (named in a message, the focus on it) before check runs.
    // Every number of the fields' ranges fits their edits.
    void SetFields(std::vector<typednum::Field> fields) {
        m_fields = std::move(fields);
        typednum::FitTypingLimits(*this, m_fields.data(), m_fields.data() + m_fields.size());
    }
    const typednum::Field& FieldOf(unsigned id) const;
    // Stores a typed text's value when its field takes it; true when it did.
    template <class T> bool Take(unsigned id, const std::string& text, T& into) const {
        return typednum::Take(FieldOf(id), text, into);
    }

private:
    QFormLayout* m_rows;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_bFilling = false;
    std::function<uint32_t()> m_check;
    std::vector<typednum::Field> m_fields;
};

std::string GetText(const QLineEdit* edit);
std::string GetText(const QComboBox* box);
// Sets the text only when it differs, so that the caret of a field being
// typed into stays where it is.
void SetText(QLineEdit* edit, const std::string& text);
void SetText(QComboBox* box, const std::string& text);

// The parent for a modal dialog: the active window, if any.
QWidget* DialogParent();

} // namespace machinedlg
