#include "tools/NumberReading.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace typednum {

namespace {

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

} // namespace

std::optional<double> Read(const std::string& text, Form form) {
    const std::string s = Trimmed(text);
    if (!HasForm(s, form))
        return std::nullopt;
    // from_chars reads the same in every locale; a magnitude beyond a double
    // is out of range, which no field takes.
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range)
        return s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (error != std::errc() || end != s.data() + s.size() || std::isnan(value))
        return std::nullopt;
    return value;
}

} // namespace typednum
