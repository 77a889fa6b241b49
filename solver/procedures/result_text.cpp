/*
 * Turns numbers into text appended to the caller's string. Digits come from std::to_chars in a
 * small stack buffer; the variants with a width pad that text on the left before appending it.
 */
#include "procedures/result_text.h"

#include <charconv>
#include <cmath>

#include "platform/system/numbers.h"

namespace tirn {

namespace {

// "%e" of a finite value: to_chars gives the two-digit exponent of the C
// library; result files carry at least three digits.
std::string ExpText(double value)
{
    // The text of inf or nan has no exponent, so the search for 'e' below would find nothing.
    if (!std::isfinite(value))
        return plat::sys::Format("%e", value);
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    // For 0.00125 the text is 1.250000e-03: e + 2 skips the letter and the sign, two digits
    // remain, and one zero makes it e-003.
    const std::size_t digits = text.size() - (e + 2);
    if (digits < 3)
        text.insert(e + 2, 3 - digits, '0');
    return text;
}

void AppendRightAligned(std::string& text, const std::string& field, int width)
{
    // A field of the full width or wider is appended whole, never cut.
    if (static_cast<int>(field.size()) < width)
        text.append(static_cast<std::size_t>(width) - field.size(), ' ');
    text += field;
}

}  // namespace

void AppendExp(std::string& text, double value)
{
    text += ExpText(value);
}

void AppendExp(std::string& text, double value, int width)
{
    AppendRightAligned(text, ExpText(value), width);
}

void AppendInt(std::string& text, int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void AppendInt(std::string& text, int value, int width)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendRightAligned(text, std::string(buffer, result.ptr), width);
}

}  // namespace tirn
