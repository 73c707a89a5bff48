#include "TypedNumber.h"

#include "framework/Format.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "tools/FixedText.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace typednum {

namespace {

constexpr unsigned IDS_NOT_A_NUMBER = 26601;
constexpr unsigned IDS_NEGATIVE = 26602;
constexpr unsigned IDS_OUT_OF_RANGE = 26604;
constexpr unsigned IDS_NOT_WHOLE = 26605;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips digits from pos; how many there were.
size_t SkipDigits(const std::string& s, size_t& pos) {
    const size_t start = pos;
    while (pos < s.size() && IsDigit(s[pos]))
        ++pos;
    return pos - start;
}

// Whether s is written as the form writes its numbers: [-]digits for a
// whole number; [-](digits[.digits]|.digits)[e[+-]digits] for a decimal.
bool HasForm(const std::string& s, Form form) {
    size_t pos = 0;
    if (pos < s.size() && s[pos] == '-')
        ++pos;
    size_t digits = SkipDigits(s, pos);
    if (form == Form::Whole)
        return digits > 0 && pos == s.size();
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        digits += SkipDigits(s, pos);
    }
    if (digits == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        if (SkipDigits(s, pos) == 0)
            return false;
    }
    return pos == s.size();
}

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The label as a message names it: without its closing colon.
std::string LabelName(const char* label) {
    std::string name = label;
    while (!name.empty() && (name.back() == ':' || name.back() == ' ' || name.back() == '\n'))
        name.pop_back();
    for (char& c : name)
        if (c == '\n')
            c = ' ';
    return name;
}

bool IsEditable(const QWidget* widget) {
    if (!widget->isEnabled())
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable() && box->lineEdit() && !box->lineEdit()->isReadOnly();
    return false;
}

// Whether a number of the form that a double cannot hold is too small for
// one rather than too large: the power of ten of its first significant
// digit is negative.
bool IsBelowADouble(const std::string& s) {
    size_t pos = s[0] == '-' ? 1 : 0;
    long digitsBefore = 0; // digits before the point from the first significant one
    long zerosAfter = 0;   // zeros after the point before the first significant one
    bool significant = false;
    for (; pos < s.size() && IsDigit(s[pos]); ++pos) {
        significant = significant || s[pos] != '0';
        if (significant)
            ++digitsBefore;
    }
    if (pos < s.size() && s[pos] == '.') {
        for (++pos; pos < s.size() && IsDigit(s[pos]) && !significant; ++pos) {
            if (s[pos] == '0')
                ++zerosAfter;
            else
                significant = true;
        }
        while (pos < s.size() && IsDigit(s[pos]))
            ++pos;
    }
    long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        const bool negative = pos < s.size() && s[pos] == '-';
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        // Far beyond any double either way; held there so that it cannot wrap.
        for (; pos < s.size() && IsDigit(s[pos]); ++pos)
            exponent = std::min(exponent * 10 + (s[pos] - '0'), 1000000L);
        if (negative)
            exponent = -exponent;
    }
    const long power = digitsBefore > 0 ? digitsBefore - 1 + exponent : exponent - zerosAfter - 1;
    return power < 0;
}

// The number of a text in the form; tooSmall tells a text whose number lies
// too near 0 for a double from one that is no number at all.
std::optional<double> ReadNumber(const std::string& text, Form form, bool* tooSmall) {
    if (tooSmall)
        *tooSmall = false;
    const std::string s = Trimmed(text);
    if (!HasForm(s, form))
        return std::nullopt;
    // from_chars reads the same in every locale. A magnitude beyond a double
    // is out of range, which no field takes; one too small for a double is
    // not 0 either, and is not taken.
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (IsBelowADouble(s)) {
            if (tooSmall)
                *tooSmall = true;
            return std::nullopt;
        }
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (error != std::errc() || end != s.data() + s.size() || std::isnan(value))
        return std::nullopt;
    // "-0" is 0: no value keeps a sign that would show as "-0" later.
    return value + 0.0;
}

} // namespace

std::optional<double> Read(const std::string& text, Form form) {
    return ReadNumber(text, form, nullptr);
}

Verdict Judge(const Field& field, const std::string& text, double* value) {
    bool tooSmall = false;
    std::optional<double> number = ReadNumber(text, field.form, &tooSmall);
    // A number no double holds is refused: as out of range where the range
    // says why, else as no number (a range from 0 up to no end cannot).
    if (tooSmall)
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
    return fw::FormatStrings(fw::LoadString(message),
                             {LabelName(field.label), FormatGeneralDigits(field.minimum, 6),
                              FormatGeneralDigits(field.maximum, 6)});
}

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
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* box = qobject_cast<QComboBox*>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
}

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
