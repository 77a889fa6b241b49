/*
 * Chooses tick values for a curve axis and turns numbers into short labels.
 * GetDefualtContourDataNew divides the range into raw steps, RoundStep rounds the step, and the
 * ticks run downwards from a multiple of it. AdjustDoubleData and FormatValue each format a single
 * value and share no state with the ticks.
 */
#include "output/curve_axis_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/com_function.h"
#include "platform/system/numbers.h"

namespace {

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The step of one significant digit for a raw step r.
double RoundStep(double r)
{
    // The digits are read from the decimal text. For 0.234 the leading digit is 2 and the next 3,
    // so 0.2 gains 0.05 and becomes 0.25; 0.18 has an 8 next, so 0.1 doubles to 0.2.
    const std::string t = plat::sys::FormatC("%.15f", r);
    if (r < 1) {
        std::size_t p = t.find_first_not_of("0.");
        const int g = p == std::string::npos ? 0 : Digit(t[p]);
        const int h = p == std::string::npos || p + 1 >= t.size() ? 0 : Digit(t[p + 1]);
        // A raw step that prints as all zeros has g = 0 and returns 0, which the caller takes as
        // no step; p only has to be a usable exponent.
        if (p == std::string::npos) p = 1;
        double step = g / CCurveAxisNumbers::ComputeCFData(10, static_cast<int>(p) - 1);
        if (h >= 3 && h <= 7) step += static_cast<float>(5 / CCurveAxisNumbers::ComputeCFData(10, static_cast<int>(p)));
        if (h >= 8) step *= 2;
        return step;
    }
    const int g = Digit(t[0]);
    const int h = t.size() > 1 && t[1] != '.' ? Digit(t[1]) : 0;
    const int q = static_cast<int>(t.find('.'));
    double step = g * CCurveAxisNumbers::ComputeCFData(10, q - 1);
    if (h >= 3 && h <= 7) step += static_cast<float>(5 * CCurveAxisNumbers::ComputeCFData(10, q - 2));
    if (h >= 8) step *= 2;
    return step;
}

}  // namespace

double CCurveAxisNumbers::ComputeCFData(double x, int n)
{
    double product = 1;
    for (int k = 0; k < std::abs(n); ++k) product *= x;
    return n < 0 ? 1 / product : product;
}

void CCurveAxisNumbers::GetDefualtContourDataNew(double upper, double lower, std::vector<double>& out,
                                                 int divisions)
{
    const double d = std::fabs(upper - lower);
    const double step = d > 0 && divisions > 0 ? RoundStep(d / divisions) : 0;
    if (!(step > 0)) {
        // No step to walk by: the one value, so the axis draws no ticks.
        out.push_back(upper);
        return;
    }
    // From 95 down to 0 in 5 divisions the raw step is 19, the rounded one 20 and m ends at 4: the
    // values are 80, 60, 40, 20 and 0.
    int m = 1;
    while (d - m * step > step && m < 100) ++m;
    // Truncation moves a negative quotient up, so one more step is taken off: -5 with step 2
    // starts at -6, not at -4 above the range.
    const double first = upper >= 0 ? std::trunc(upper / step) * step : (std::trunc(upper / step) - 1) * step;
    out.push_back(first);
    for (int j = 1; j <= m; ++j) {
        const double v = first - j * step;
        if (v >= lower) out.push_back(v);
    }
}

std::string CCurveAxisNumbers::AdjustDoubleData(double value)
{
    const bool positive = value > 0;
    const double a = std::fabs(value);
    if (a <= 1e-13) return "0";
    std::string text;
    if (a >= 1000000) {
        // The integer part in 64 bits: a 32-bit one cannot hold 2^31 and more.
        const std::string digits = std::to_string(static_cast<std::int64_t>(a));
        // The last non-zero digit among the first six sets the decimals: in 1250000 it has index
        // 2, which gives 1.25e+06.
        int decimals = 5;
        for (int p = 5; p >= 0; --p)
            if (digits[p] != '0') {
                decimals = p;
                break;
            }
        text = plat::sys::FormatC("%.*e", decimals, a);
    } else if (a < 9.99999999e-5) {
        const std::string s = plat::sys::FormatC("%.13f", a);
        const std::size_t f = s.find_first_not_of('0', 6);
        std::size_t i = f == std::string::npos ? s.size() : f + 1;
        while (i < s.size() && !(s[i] == '0' && s[i - 1] == '0')) ++i;
        text = i < s.size() ? plat::sys::FormatC("%.*e", static_cast<int>(i - f - 2), a) : plat::sys::FormatC("%e", a);
        CComFunction::AdjustEFloatData(text);
    } else if (a < 1) {
        text = plat::sys::FormatC("%e", a);
        CComFunction::AdjustEFloatData(text);
    } else {
        // The first pair of zeros ends the decimals: 12.5 keeps one, while 12 has the pair right
        // after the point and prints as an integer.
        const std::string s = plat::sys::FormatC("%.13f", a);
        const std::size_t q = s.find('.');
        std::size_t i = q + 1;
        while (i < s.size() && !(s[i] == '0' && s[i - 1] == '0')) ++i;
        if (i == q + 2)
            text = std::to_string(static_cast<std::int64_t>(a));
        else if (i < s.size())
            text = plat::sys::FormatC("%.*f", static_cast<int>(i - q - 2), a);
    }
    // Text is still empty when no pair of zeros was found: 3.3333333333333 prints as 3.33.
    if (text.empty()) text = plat::sys::FormatC("%.2f", a);
    return positive ? text : "-" + text;
}

std::string CCurveAxisNumbers::FormatValue(double value)
{
    std::string text = CComFunction::ToEFormatString(value);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    const std::size_t point = text.find('.');
    // The mantissa is cut to one decimal, not rounded: 1.29e+05 becomes 1.2e+05.
    if (point != std::string::npos && point < e && e - point > 2) text.erase(point + 2, e - point - 2);
    return text;
}
