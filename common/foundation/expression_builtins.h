#pragma once
// Internals of the expression evaluator: the operators and the built-in
// functions and constants.
#include <string_view>

namespace expr_detail {

struct Builtin {
    std::string_view name;
    const void* address;
    int type;
};

// The built-in of that name, or null.
const Builtin* FindBuiltin(std::string_view name);

double Add(double a, double b);
double Subtract(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);
double Power(double a, double b);
double Remainder(double a, double b);
double Negate(double a);
double Comma(double a, double b);

// Function pointers travel as const void* in bindings and nodes.
template <typename Function>
const void* Address(Function* function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace expr_detail
