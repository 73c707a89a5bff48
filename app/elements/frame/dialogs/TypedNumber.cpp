/*
 * Checks numbers typed into dialog fields against each field's range and form, and tells the user
 * about the first one it refuses. Judge reads a text with Read and sorts it into a Verdict, the
 * Take overloads store the value only for Taken, and RefusalText turns any other verdict into a
 * message built from the field's label and range. DoCheckFields walks the fields in order and, for
 * the first editable control whose text is refused, shows the message, focuses the control and
 * returns its id. FitTypingLimits records a dialog's fields on a hidden child object that FieldsOf
 * reads back, so it must run before FieldsOf has anything to return.
 */
#include "TypedNumber.h"

#include "framework/Format.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "framework/TypingLimit.h"
#include "tools/FixedText.h"

#include <QComboBox>
#include <QLineEdit>

namespace typednum {

namespace {

constexpr unsigned IDS_NOT_A_NUMBER = 26601;
constexpr unsigned IDS_NEGATIVE = 26602;
constexpr unsigned IDS_OUT_OF_RANGE = 26604;
constexpr unsigned IDS_NOT_WHOLE = 26605;

// Only a control the user can type into is checked. A disabled control, a read-only edit, a combo
// box with no editable line edit, and any other kind of widget all answer false, so DoCheckFields
// skips them.
bool IsEditable(const QWidget* widget) {
    if (!widget->isEnabled())
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable() && box->lineEdit() && !box->lineEdit()->isReadOnly();
    return false;
}

// The fields of a dialog, kept on the dialog.
class CFieldList : public QObject {
public:
    explicit CFieldList(QWidget* dialog) : QObject(dialog) {
        setObjectName(QStringLiteral("checked fields"));
    }
    std::vector<Field> fields;
};

// A non-editable combo box has no line edit, so nullptr can come back for it as well as for any
// other widget.
QLineEdit* EditOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->lineEdit();
    return nullptr;
}

} // namespace

// Calling this again on the same dialog reuses the existing list and replaces its fields rather
// than adding a second list. Fields whose control has no line edit are recorded but get no typing
// floor.
void FitTypingLimits(QWidget& dialog, const Field* begin, const Field* end) {
    auto* list =
        dialog.findChild<CFieldList*>(QStringLiteral("checked fields"), Qt::FindDirectChildrenOnly);
    if (!list)
        list = new CFieldList(&dialog);
    list->fields.assign(begin, end);
    for (const Field* field = begin; field != end; ++field) {
        if (QLineEdit* edit = EditOf(fw::FindControlAs<QWidget>(&dialog, field->id)))
            fw::SetTypingFloor(edit, fieldrange::LongestText(*field));
    }
}

// Returns a copy of the recorded fields, or an empty vector when FitTypingLimits never ran on this
// dialog.
std::vector<Field> FieldsOf(const QWidget& dialog) {
    auto* list =
        dialog.findChild<CFieldList*>(QStringLiteral("checked fields"), Qt::FindDirectChildrenOnly);
    return list ? list->fields : std::vector<Field>{};
}

Verdict Judge(const Field& field, const std::string& text, double* value) {
    std::optional<double> number = Read(text, field.form);
    // A number no double holds is refused: as out of range where the range
    // says why, else as no number (a range from 0 up to no end cannot).
    if (!number && IsTooNearZero(text, field.form))
        return field.minimum > 0.0 ? Verdict::OutOfRange : Verdict::NotNumber;
    if (number && !std::isfinite(*number) &&
        (*number > 0.0 ? !std::isfinite(field.maximum)
                       : field.negativeAllowed && !std::isfinite(field.minimum)))
        return Verdict::NotNumber;
    if (!number) {
        // A decimal text in a whole-number field is told apart from no
        // number at all.
        if (field.form == Form::Whole && Read(text, Form::Decimal))
            return Verdict::NotWhole;
        return Verdict::NotNumber;
    }
    // The value is written before the sign and range tests, so a caller also receives the number
    // that was refused. For "-5" in a field that allows no negatives, value becomes -5 and the
    // verdict is Negative.
    if (value)
        *value = *number;
    if (*number < 0.0 && !field.negativeAllowed)
        return Verdict::Negative;
    // No field takes a value beyond a double, whatever its range.
    if (!std::isfinite(*number) || !(*number >= field.minimum && *number <= field.maximum))
        return Verdict::OutOfRange;
    return Verdict::Taken;
}

bool Take(const Field& field, const std::string& text, double& into) {
    double value = 0.0;
    if (Judge(field, text, &value) != Verdict::Taken)
        return false;
    into = value;
    return true;
}

// The cast drops any fraction. The range test before it keeps the cast defined, since converting a
// double outside int32_t is undefined.
bool Take(const Field& field, const std::string& text, int32_t& into) {
    double value = 0.0;
    // Only a value inside the range is converted: the ranges of whole-number
    // fields lie inside 32 bits, a typed 1e12 does not.
    if (Judge(field, text, &value) != Verdict::Taken || value < INT32_MIN || value > INT32_MAX)
        return false;
    into = static_cast<int32_t>(value);
    return true;
}

bool Take(const Field& field, const std::string& text, uint32_t& into) {
    double value = 0.0;
    if (Judge(field, text, &value) != Verdict::Taken || value < 0.0 || value > UINT32_MAX)
        return false;
    into = static_cast<uint32_t>(value);
    return true;
}

// The loaded string is formatted with three arguments: the field's label name, then its minimum
// and its maximum, each written with six significant digits.
std::string RefusalText(const Field& field, Verdict verdict) {
    unsigned message = 0;
    switch (verdict) {
    case Verdict::Taken:
        return {};
    case Verdict::NotNumber:
        message = IDS_NOT_A_NUMBER;
        break;
    case Verdict::NotWhole:
        message = IDS_NOT_WHOLE;
        break;
    case Verdict::Negative:
        message = IDS_NEGATIVE;
        break;
    case Verdict::OutOfRange:
        message = IDS_OUT_OF_RANGE;
        break;
    }
    return fw::FormatStrings(fw::LoadString(message), {fieldrange::LabelName(field.label),
                                                       FormatGeneralDigits(field.minimum, 6),
                                                       FormatGeneralDigits(field.maximum, 6)});
}

// The combo box is tested first and its current text is used. A missing control gives "", which
// Judge then refuses.
std::string FieldText(const QWidget& dialog, unsigned id) {
    auto* widget = fw::FindControlAs<QWidget>(&dialog, id);
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    return {};
}

void FocusField(QWidget& dialog, unsigned id) {
    auto* widget = fw::FindControlAs<QWidget>(&dialog, id);
    if (!widget)
        return;
    // Selecting all the text lets the user type over the refused entry straight away.
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
}

// Fields are judged in the order given, and the first refusal ends the check, so at most one
// message box is shown. 0 means every editable field was taken, or that there was nothing to
// check.
unsigned DoCheckFields(QWidget& dialog, const Field* begin, const Field* end) {
    for (const Field* field = begin; field != end; ++field) {
        auto* widget = fw::FindControlAs<QWidget>(&dialog, field->id);
        if (!widget || !IsEditable(widget))
            continue;
        const Verdict verdict = Judge(*field, FieldText(dialog, field->id));
        if (verdict == Verdict::Taken)
            continue;
        fw::AppMessageBox(RefusalText(*field, verdict), fw::mb::Ok | fw::mb::IconExclamation);
        FocusField(dialog, field->id);
        return field->id;
    }
    return 0;
}

unsigned DoCheckFields(QWidget& dialog, std::initializer_list<Field> fields) {
    return DoCheckFields(dialog, fields.begin(), fields.end());
}

} // namespace typednum
