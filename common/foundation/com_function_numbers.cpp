// CComFunction: conversions between texts and numbers and the shortening of
// number texts for display.
#include <cmath>
#include <limits>

#include "foundation/com_function.h"
#include "platform/system/numbers.h"

namespace {

// Removes trailing zeros of a text with a decimal point, then the point
// itself; never below `minimumLength` characters. Integer texts are left
// alone: their zeros are digits.
void StripFractionZeros(std::string& text, std::size_t minimumLength) {
    if (text.find('.') == std::string::npos) return;
    while (text.size() > minimumLength) {
        const char last = text.back();
        if (last != '0' && last != '.') return;
        text.pop_back();
        if (last == '.') return;
    }
}

}  // namespace

int CComFunction::atoi_Tool(std::string text) { return plat::sys::AtoI(text); }

float CComFunction::atof_Tool(std::string text) {
    return static_cast<float>(plat::sys::AtoF(text));
}

long CComFunction::atol_Tool(std::string text) {
    const double value = std::trunc(plat::sys::AtoF(text));
    // Bounds as exact doubles: 2^63 is one above the largest long.
    constexpr double kUpper = -static_cast<double>(std::numeric_limits<long>::min());
    constexpr double kLower = static_cast<double>(std::numeric_limits<long>::min());
    if (std::isnan(value)) return 0;
    if (value >= kUpper) return std::numeric_limits<long>::max();
    if (value < kLower) return std::numeric_limits<long>::min();
    return static_cast<long>(value);
}

double CComFunction::atod_Tool(std::string text) { return plat::sys::AtoF(text); }

std::string CComFunction::ToString(double value) { return plat::sys::Format("%f", value); }

std::string CComFunction::ToEFormatString(double value) {
    std::string text = plat::sys::Format("%e", value);
    AdjustEFloatData(text);
    return text;
}

void CComFunction::AdjustStrvalue(std::string& text) { StripFractionZeros(text, 0); }

void CComFunction::DeleteZero(std::string& text) { StripFractionZeros(text, 1); }

void CComFunction::DeleteBeforeZero(std::string& text) {
    text.erase(0, text.find_first_not_of('0'));
}

void CComFunction::AdjustEFloatData(std::string& text) {
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return;
    const std::string exponent = text.substr(e);
    std::string joint;
    if (exponent.find('+') != std::string::npos) {
        joint = "e";
    } else if (exponent.find('-') != std::string::npos) {
        joint = "e-";
    } else {
        return;
    }
    std::string mantissa = text.substr(0, e);
    AdjustStrvalue(mantissa);
    std::string digits = exponent.substr(2);  // past the letter and its sign
    DeleteBeforeZero(digits);
    text = digits.empty() ? mantissa : mantissa + joint + digits;
}

bool CComFunction::isEqual(double a, double b) { return std::fabs(a - b) < 1e-13; }
