// The operators and built-in functions of formulas. Factorials and binomial
// coefficients are computed in unsigned 32-bit integers and give +infinity
// past 4294967295, NaN outside their domain.
#include "foundation/expression_builtins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/expression.h"

namespace expr_detail {
namespace {

// Supplies the arithmetic behind formula operators and resolves identifiers to callable functions.
// FindBuiltin searches one sorted table whose entries pair an untyped function address with a type
// code, and that code is the only record of how many doubles the function takes. The operators are
// ordinary exported functions, and the table reuses one of them for pow. Nothing here keeps
// mutable state, so lookups and calls may come in any order.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Constants are functions of no arguments, so the table needs no separate kind of entry for them.
double Pi() { return 3.141592653589793; }
double E() { return 2.718281828459045; }
// These wrappers give each function one unambiguous address; std::fabs and its relatives are
// overloaded, so Address could not deduce which one is meant.
double Abs(double a) { return std::fabs(a); }
double Acos(double a) { return std::acos(a); }
double Asin(double a) { return std::asin(a); }
double Atan(double a) { return std::atan(a); }
double Atan2(double a, double b) { return std::atan2(a, b); }
double Cos(double a) { return std::cos(a); }
double Cosh(double a) { return std::cosh(a); }
double Exp(double a) { return std::exp(a); }
double Ln(double a) { return std::log(a); }
double Log10(double a) { return std::log10(a); }
double Sin(double a) { return std::sin(a); }
double Sinh(double a) { return std::sinh(a); }
double Sqrt(double a) { return std::sqrt(a); }
double Tan(double a) { return std::tan(a); }
double Tanh(double a) { return std::tanh(a); }

// Non-finite arguments are refused before any conversion to an integer.
double Factorial(double a) {
    if (!std::isfinite(a) || a < 0) return kNaN;
    if (a > kMax32) return kInfinity;
    // The fraction is dropped, so 3.7 gives 3! = 6, and 0 skips the loop and gives 1.
    const auto n = static_cast<std::uint32_t>(a);
    std::uint32_t product = 1;
    for (std::uint32_t i = 1; i <= n; ++i) {
        // Dividing first tests for overflow without causing it: 12! = 479001600 exceeds 4294967295
        // / 13 = 330382099, so 13! is infinite. This also ends the loop by i = 13, however large n
        // is.
        if (product > kMax32 / i) return kInfinity;
        product *= i;
    }
    return product;
}

double Combinations(double n, double r) {
    if (!std::isfinite(n) || !std::isfinite(r) || n < 0 || r < 0 || n < r) return kNaN;
    if (n > kMax32 || r > kMax32) return kInfinity;
    const auto whole = static_cast<std::uint32_t>(n);
    auto chosen = static_cast<std::uint32_t>(r);
    // C(n, r) = C(n, n - r), so the smaller count keeps the loop short.
    if (chosen > whole / 2) chosen = whole - chosen;
    std::uint32_t result = 1;
    for (std::uint32_t i = 1; i <= chosen; ++i) {
        const std::uint32_t factor = whole - chosen + i;
        // Guards the product before its division by i. For C(5, 2) the factors are 4 and 5: 1 * 4
        // / 1 = 4, then 4 * 5 / 2 = 10.
        if (result > kMax32 / factor) return kInfinity;
        result = result * factor / i;  // exact: the product fits, the quotient is C(factor, i)
    }
    return result;
}

// Multiplies as doubles, so the 32-bit limit applies to each factor separately; NaN from either
// carries through.
double Permutations(double n, double r) { return Combinations(n, r) * Factorial(r); }

constexpr int kPure = ExprType::Pure;
// Function(2) is 8 + 2 + 32 = 42. The arity must match the real signature, since the address has
// lost its type.
constexpr int Function(int arity) { return ExprType::Function0 + arity + kPure; }

}  // namespace

double Add(double a, double b) { return a + b; }
double Subtract(double a, double b) { return a - b; }
double Multiply(double a, double b) { return a * b; }
double Divide(double a, double b) { return a / b; }
double Power(double a, double b) { return std::pow(a, b); }
// The result takes the sign of a: -7 and 3 give -1.
double Remainder(double a, double b) { return std::fmod(a, b); }
double Negate(double a) { return -a; }
double Comma(double, double b) { return b; }

const Builtin* FindBuiltin(std::string_view name) {
    // Sorted by name in byte order for the binary search.
    static const std::array<Builtin, 22> builtins = {{
        {"abs", Address(Abs), Function(1)},
        {"acos", Address(Acos), Function(1)},
        {"asin", Address(Asin), Function(1)},
        {"atan", Address(Atan), Function(1)},
        {"atan2", Address(Atan2), Function(2)},
        {"cos", Address(Cos), Function(1)},
        {"cosh", Address(Cosh), Function(1)},
        {"e", Address(E), Function(0)},
        {"exp", Address(Exp), Function(1)},
        {"fac", Address(Factorial), Function(1)},
        {"ln", Address(Ln), Function(1)},
        {"log", Address(Log10), Function(1)},
        {"log10", Address(Log10), Function(1)},
        {"ncr", Address(Combinations), Function(2)},
        {"npr", Address(Permutations), Function(2)},
        {"pi", Address(Pi), Function(0)},
        {"pow", Address(Power), Function(2)},
        {"sin", Address(Sin), Function(1)},
        {"sinh", Address(Sinh), Function(1)},
        {"sqrt", Address(Sqrt), Function(1)},
        {"tan", Address(Tan), Function(1)},
        {"tanh", Address(Tanh), Function(1)},
    }};
    const auto found = std::lower_bound(builtins.begin(), builtins.end(), name,
                                        [](const Builtin& b, std::string_view n) { return b.name < n; });
    // lower_bound yields the first name not less than the one sought, so "sq" lands on "sqrt" and
    // must be rejected here.
    return found != builtins.end() && found->name == name ? &*found : nullptr;
}

}  // namespace expr_detail
