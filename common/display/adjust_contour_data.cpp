#include "display/adjust_contour_data.h"

#include <cmath>
#include <cstddef>

#include "platform/system/numbers.h"

namespace {

// "%.<decimals>e" or "%.<decimals>f" of a.
std::string FormatWithDecimals(double a, int decimals, char conversion) {
    const std::string format = "%." + std::to_string(decimals) + conversion;
    return plat::sys::FormatC(format.c_str(), a);
}

bool IsZeroPairAt(const std::string& text, std::size_t position) {
    return text[position] == '0' && text[position - 1] == '0';
}

// Values of one million and more: as many mantissa decimals as there are
// significant digits among the first six digits of the integer part, less one.
std::string LargeValueText(double a) {
    const std::string digits = plat::sys::FormatC("%.0f", std::trunc(a));
    for (int k = 5; k >= 0; --k) {
        if (digits[k] != '0') return FormatWithDecimals(a, k, 'e');
    }
    return FormatWithDecimals(a, 5, 'e');
}

// Values below about 1e-4: the mantissa keeps the digits from the first
// significant one up to the last one followed by two zeros.
std::string SmallValueText(double a) {
    const std::string text = plat::sys::FormatC("%.13f", a);
    std::size_t first = 0;
    for (std::size_t j = 6; j < text.size(); ++j) {
        if (first == 0) {
            if (text[j] != '0') first = j;
        } else if (IsZeroPairAt(text, j)) {
            return FormatWithDecimals(a, static_cast<int>(j - first - 2), 'e');
        }
    }
    return FormatWithDecimals(a, 5, 'e');
}

std::string FractionText(double a) {
    const std::string text = plat::sys::FormatC("%.13f", a);
    bool significant = false;
    for (std::size_t k = 2; k < text.size(); ++k) {
        if (significant && IsZeroPairAt(text, k)) return FormatWithDecimals(a, static_cast<int>(k - 3), 'f');
        if (text[k] != '0') significant = true;
    }
    return {};
}

std::string MediumValueText(double a) {
    const std::string text = plat::sys::FormatC("%.13f", a);
    const std::size_t point = text.find('.');
    // The character before the first decimal is the point, never a zero.
    for (std::size_t l = point + 2; l < text.size(); ++l) {
        if (!IsZeroPairAt(text, l)) continue;
        const std::size_t last = l - 2;
        if (last == point) return plat::sys::FormatC("%d", static_cast<int>(a));
        return FormatWithDecimals(a, static_cast<int>(last - point), 'f');
    }
    return {};
}

// The step of the levels: the raw step rounded to 1, 2 or 5 times a power of ten.
double RoundedStep(double rawStep) {
    const std::string text = plat::sys::FormatC("%.15f", rawStep);
    auto scaled = [](int digit, double power, double nextPower) {
        if (digit == 1) return power;
        if (digit == 2 || digit == 3) return 2 * power;
        if (digit >= 4 && digit <= 7) return 5 * power;
        return nextPower;
    };
    if (rawStep < 1) {
        int digit = 0;
        int position = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '0' && text[i] != '.') {
                digit = text[i] - '0';
                position = static_cast<int>(i);
                break;
            }
        }
        return scaled(digit, 1 / CAdjustContourData::ComputeCFData(10, position - 1),
                      1 / CAdjustContourData::ComputeCFData(10, position - 2));
    }
    const int digit = text[0] - '0';
    const int integerDigits = static_cast<int>(text.find('.'));
    return scaled(digit, CAdjustContourData::ComputeCFData(10, integerDigits - 1),
                  CAdjustContourData::ComputeCFData(10, integerDigits));
}

}  // namespace

std::string CAdjustContourData::AdjustDoubleData(double x) {
    const double a = std::fabs(x);
    const bool negative = !(x > 0);
    if (a <= 1e-13) return "0";
    // Its text has no digits to count.
    if (std::isinf(a)) return negative ? "-inf" : "inf";
    std::string text;
    if (a >= 1000000) {
        text = LargeValueText(a);
    } else if (a < 9.99999999e-5) {
        text = SmallValueText(a);
    } else if (a < 1) {
        text = FractionText(a);
    } else {
        text = MediumValueText(a);
    }
    if (text.empty()) text = plat::sys::FormatC("%.2f", a);
    return negative ? "-" + text : text;
}

double CAdjustContourData::ComputeCFData(double base, int n) {
    double product = 1;
    for (int i = 0; i < std::abs(n); ++i) product *= base;
    return n < 0 ? 1 / product : product;
}

void CAdjustContourData::GetDefualtContourData(double max, double min, std::vector<double>& out, int count) {
    const double span = std::fabs(max - min);
    if (span < 1e-13) {
        out.push_back(max);
        return;
    }
    const double step = RoundedStep(span / count);
    int n = 1;
    while (span - step * n > step && n < 100) ++n;
    const double steps = std::trunc(max / step);
    const double top = (max >= 0 ? steps : steps - 1) * step;
    out.push_back(top);
    for (int i = 1; i <= n; ++i) {
        const double value = top - i * step;
        if (value >= min) out.push_back(value);
    }
}
