/*
 * Converts numbers to text and back so that the result does not depend on the process locale.
 * Formatting walks a printf format: literal text is copied, each conversion is parsed into a
 * Conversion, and a directive rebuilt from it is handed to snprintf with its argument. One va_list
 * passes by reference through all these steps, so each must take exactly the arguments its
 * conversion calls for, in format order. Parsing comes in strict forms, which accept only a whole
 * token, and lenient ones, which read a leading number and ignore the rest.
 */
#include "platform/system/numbers.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace plat::sys {
namespace {

// Switches the calling thread to the "C" locale for the scope, whatever
// setlocale made of the process locale.
class CLocaleScope {
public:
    // uselocale returns the thread's earlier locale, which the destructor puts back, so scopes may
    // nest. A copy would restore it a second time, hence the deleted copy operations.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        // Created once on first use and kept for the life of the process, since any thread may
        // have it installed.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

// A fixed set rather than isspace, whose answer depends on the locale and which must not be given
// a negative char.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One conversion of a printf format, with '*' widths already taken from the arguments.
struct Conversion {
    std::string flags;
    // Never negative: a negative '*' width is stored as its magnitude plus a '-' flag.
    std::optional<int> width;
    // Empty means the conversion's default precision. A '.' without digits gives 0 instead, so
    // "%.f" prints no decimals.
    std::optional<int> precision;
    std::string length;
    char type = '\0';

    bool HasFlag(char flag) const { return flags.find(flag) != std::string::npos; }

    // Rebuilds the directive with '*' already replaced by numbers, so snprintf needs just the
    // value. Without the width, '-' and '0' go too, as they only steer padding: "%-12.2e" becomes
    // "%.2e".
    std::string Directive(bool withWidth) const {
        std::string directive = "%";
        for (const char flag : flags) {
            if (withWidth || (flag != '-' && flag != '0')) directive += flag;
        }
        if (withWidth && width) directive += std::to_string(*width);
        if (precision) directive += "." + std::to_string(*precision);
        return directive + length + type;
    }
};

// Leaves `p` on the first non-digit and returns 0 if there were no digits. Capping at INT_MAX on
// each step keeps long digit runs from overflowing and makes the callers' casts to int lossless.
std::size_t ReadNumber(const char*& p) {
    std::size_t value = 0;
    while (*p >= '0' && *p <= '9') value = std::min<std::size_t>(value * 10 + (*p++ - '0'), INT_MAX);
    return value;
}

// Parses the conversion after '%' at `p`; nullopt when the format ends inside it.
std::optional<Conversion> ParseConversion(const char*& p, va_list& args) {
    Conversion conversion;
    for (; *p && std::string_view("-+ #0'").find(*p) != std::string_view::npos; ++p) conversion.flags += *p;
    if (*p == '*') {
        ++p;
        const int width = va_arg(args, int);
        // As in printf, a negative width means left alignment: -8 becomes flag '-' and width 8.
        // INT_MIN has no positive counterpart in int, so it is capped at INT_MAX.
        if (width < 0) conversion.flags += '-';
        conversion.width = width == INT_MIN ? INT_MAX : std::abs(width);
    } else if (*p >= '0' && *p <= '9') {
        conversion.width = static_cast<int>(ReadNumber(p));
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            const int precision = va_arg(args, int);
            // A negative '*' precision counts as none given, but its argument has still been
            // consumed.
            if (precision >= 0) conversion.precision = precision;
        } else {
            conversion.precision = static_cast<int>(ReadNumber(p));
        }
    }
    while (*p && std::string_view("hlLqjzt").find(*p) != std::string_view::npos) conversion.length += *p++;
    if (!*p) return std::nullopt;
    conversion.type = *p++;
    return conversion;
}

// Measures with a first snprintf call, then prints into a string of exactly that size. The extra
// byte in the second call is the string's own terminator. A failed or empty print gives an empty
// string. `T` must match what the directive's length and type expect.
template <typename T>
std::string PrintOne(const std::string& directive, T value) {
    const int size = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, directive.c_str(), value);
    return text;
}

template <typename Signed>
std::string PrintInteger(const Conversion& c, va_list& args) {
    using Unsigned = std::make_unsigned_t<Signed>;
    // Types narrower than int arrive promoted to int.
    using SignedArg = std::conditional_t<(sizeof(Signed) < sizeof(int)), int, Signed>;
    using UnsignedArg = std::conditional_t<(sizeof(Signed) < sizeof(int)), unsigned, Unsigned>;
    // Reading the argument with the right width and signedness keeps the va_list in step for the
    // conversions that follow.
    if (c.type == 'd' || c.type == 'i') return PrintOne(c.Directive(true), va_arg(args, SignedArg));
    return PrintOne(c.Directive(true), va_arg(args, UnsignedArg));
}

std::string PrintIntegerArgument(const Conversion& c, va_list& args) {
    const std::string& l = c.length;
    if (l == "l") return PrintInteger<long>(c, args);
    if (l == "ll" || l == "q" || l == "L") return PrintInteger<long long>(c, args);
    if (l == "j") return PrintInteger<std::intmax_t>(c, args);
    if (l == "z") return PrintInteger<std::make_signed_t<std::size_t>>(c, args);
    if (l == "t") return PrintInteger<std::ptrdiff_t>(c, args);
    // No length, "h" and "hh" all end here, because short and char arguments arrive as int. The
    // length stays in the directive, so snprintf does the narrowing: "%hhu" with 300 prints 44.
    return PrintInteger<int>(c, args);
}

// Windows prints at least three exponent digits: 1.25e+00 -> 1.25e+000.
void WidenExponent(std::string& text) {
    const std::size_t e = text.find_last_of("eE");
    // Text without an exponent, such as "inf" or a %g result of "1.5", stays as it is.
    if (e == std::string::npos || e + 1 >= text.size()) return;
    // The exponent digits start after the 'e' and its sign. In "1.25e+00" the 'e' is at 4 and the
    // size is 8, so there are 2 digits and one zero goes in at 6.
    const std::size_t digits = text.size() - (e + 2);
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
}

// Does snprintf's padding for text whose exponent was widened afterwards. '-' wins over '0', and
// infinities and NaN are never padded with zeros.
void PadToWidth(std::string& text, const Conversion& c, bool finite) {
    if (!c.width || text.size() >= static_cast<std::size_t>(*c.width)) return;
    const std::size_t padding = static_cast<std::size_t>(*c.width) - text.size();
    if (c.HasFlag('-')) {
        text.append(padding, ' ');
    } else if (c.HasFlag('0') && finite) {
        // Zeros go after a leading sign: "-1.25e+000" at width 12 becomes "-001.25e+000".
        const std::size_t sign = !text.empty() && std::string_view("+- ").find(text[0]) != std::string_view::npos;
        text.insert(sign, padding, '0');
    } else {
        text.insert(0, padding, ' ');
    }
}

std::string PrintFloatingArgument(const Conversion& c, va_list& args, bool windowsExponent) {
    const bool longDouble = c.length == "L";
    // A float argument arrives as double, so only "L" reads a long double. The value is cast back
    // to double for printing because the directive then has no 'L'.
    const long double value = longDouble ? va_arg(args, long double) : va_arg(args, double);
    const bool exponentForm = std::string_view("eEgG").find(c.type) != std::string_view::npos;
    if (!windowsExponent || !exponentForm) {
        return longDouble ? PrintOne(c.Directive(true), value) : PrintOne(c.Directive(true), static_cast<double>(value));
    }
    // The width must apply to the text with its widened exponent.
    std::string text = longDouble ? PrintOne(c.Directive(false), value) : PrintOne(c.Directive(false), static_cast<double>(value));
    WidenExponent(text);
    PadToWidth(text, c, std::isfinite(value));
    return text;
}

std::string PrintArgument(const Conversion& c, va_list& args, bool windowsExponent) {
    switch (c.type) {
        case '%':
            return "%";
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            return PrintIntegerArgument(c, args);
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            return PrintFloatingArgument(c, args, windowsExponent);
        case 'c':
            return c.length == "l" ? PrintOne(c.Directive(true), va_arg(args, std::wint_t))
                                   : PrintOne(c.Directive(true), va_arg(args, int));
        case 's':
            return c.length == "l" ? PrintOne(c.Directive(true), va_arg(args, const wchar_t*))
                                   : PrintOne(c.Directive(true), va_arg(args, const char*));
        case 'p':
            return PrintOne(c.Directive(true), va_arg(args, void*));
        case 'n':
            va_arg(args, void*);  // writing through it is not supported; the argument is skipped
            return {};
        default:
            // An unknown conversion is echoed as text and takes no value from the arguments.
            return c.Directive(true);
    }
}

// Expects `args` to be started by the caller, who also ends it.
std::string FormatConversions(const char* format, va_list& args, bool windowsExponent) {
    const CLocaleScope cLocale;
    std::string result;
    for (const char* p = format; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            result += p;
            break;
        }
        result.append(p, percent);
        p = percent + 1;
        const auto conversion = ParseConversion(p, args);
        if (!conversion) {
            // A format that ends inside a conversion keeps that tail as written, so "100%" prints
            // as "100%".
            result += percent;
            break;
        }
        result += PrintArgument(*conversion, args, windowsExponent);
    }
    return result;
}

}  // namespace

// Prints e and g exponents with at least three digits: "%.2e" of 1.25 gives "1.25e+000".
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatConversions(format, args, true);
    va_end(args);
    return text;
}

// Leaves exponents as the C library prints them: "%.2e" of 1.25 gives "1.25e+00".
std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatConversions(format, args, false);
    va_end(args);
    return text;
}

// Plain decimal tokens, the bulk of a model's input files, are converted by
// from_chars without a copy or a locale switch; both it and strtod round
// correctly, so they give the same bits. Whatever it does not take whole as
// a finite number (signs '+', leading blanks, hexadecimal, infinities,
// underflow, overflow) goes to strtod.
std::optional<double> ParseDouble(std::string_view text) {
    const std::string_view trimmed = TrimTrailingBlanks(text);
    double quick = 0.0;
    const auto [quickEnd, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), quick);
    if (error == std::errc() && quickEnd == trimmed.data() + trimmed.size() && std::isfinite(quick)) return quick;
    const std::string token(trimmed);
    const CLocaleScope cLocale;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(token.c_str(), &end);
    // The first test rejects empty text, where `end` equals both start and finish; the second
    // rejects trailing characters, as in "1.5x".
    if (end == token.c_str() || end != token.c_str() + token.size()) return std::nullopt;
    // ERANGE is also set on underflow, where the tiny or zero result is kept. Only overflow such
    // as "1e999" fails, while a literal "inf" passes because it sets no error.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

// Strict like ParseDouble. The strtoll path takes what from_chars refuses but is still valid, such
// as "+12" or leading blanks, and turns out-of-range values into nullopt.
std::optional<long long> ParseInt(std::string_view text) {
    const std::string_view trimmed = TrimTrailingBlanks(text);
    long long quick = 0;
    const auto [quickEnd, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), quick);
    if (error == std::errc() && quickEnd == trimmed.data() + trimmed.size()) return quick;
    const std::string token(trimmed);
    const CLocaleScope cLocale;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(token.c_str(), &end, 10);
    if (end == token.c_str() || end != token.c_str() + token.size() || errno == ERANGE) return std::nullopt;
    return value;
}

// Lenient: "12abc" gives 12, and text without a leading number gives 0.
double AtoF(std::string_view text) {
    const std::string token(text);
    const CLocaleScope cLocale;
    return std::strtod(token.c_str(), nullptr);
}

// Like AtoF, but tells a missing number apart from a real 0.
std::optional<double> LeadingDouble(std::string_view text) {
    const std::string token(text);
    const CLocaleScope cLocale;
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (end == token.c_str()) return std::nullopt;
    return value;
}

int AtoI(std::string_view text) {
    const std::string token(text);
    const CLocaleScope cLocale;
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    // Out-of-range values saturate instead of wrapping: "3000000000" gives 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<int> IntegerPart(double value) {
    // The bounds are exclusive and one beyond int's range because the cast drops the fraction:
    // 2147483647.5 still fits. The negated form also turns NaN away, since its comparisons are
    // false.
    if (!(value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0))
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace plat::sys
