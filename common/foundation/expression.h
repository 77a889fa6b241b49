#pragma once
// Arithmetic formulas over named doubles: compiled once into a tree bound to
// the caller's variables, evaluated as often as the caller changes their
// values, and freed.
//
//   double x = 0;
//   ExprVariable bound[] = {{"x", &x, ExprType::Variable, nullptr}};
//   int error = 0;
//   ExprNode* tree = ExprCompile("sqrt(x^2+1)", bound, 1, &error);
//   x = 2; double value = ExprEvaluate(tree);
//   ExprFree(tree);
//
// Grammar, lowest precedence first: "," (yields the right side), "+ -",
// "* / %", "^" (left-associative: 2^3^2 = 64), unary "+ -" (binds tighter
// than "^": -2^2 = 4), then numbers, variables, functions and parentheses.
// A one-argument function takes the next power without parentheses
// (sin x^2 = (sin x)^2). Identifiers are lower case; built-ins: abs acos asin
// atan atan2 cos cosh e exp fac ln log(base 10) log10 ncr npr pi pow sin sinh
// sqrt tan tanh.
#include <memory>
#include <vector>

// Type codes of bound names and of tree nodes.
struct ExprType {
    static constexpr int Variable = 0;   // address: const double*
    static constexpr int Constant = 1;   // only inside a tree
    static constexpr int Function0 = 8;  // + n (0..7): double f(double x n)
    static constexpr int Closure0 = 16;  // + n (0..7): double f(void* context, double x n)
    static constexpr int Pure = 32;      // added to a function or closure: may be folded
};

// One name the formula may use.
struct ExprVariable {
    const char* name;
    const void* address;  // the double of a variable, the function of a function
    int type;
    void* context;  // first argument of a closure
};

// A node of a compiled formula; it owns its children.
struct ExprNode {
    int type = ExprType::Constant;
    double value = 0.0;               // Constant
    const double* variable = nullptr; // Variable
    const void* function = nullptr;   // Function or Closure
    void* context = nullptr;          // Closure
    std::vector<std::unique_ptr<ExprNode>> children;
    int height = 1;  // longest path to a leaf, bounded so that bad input cannot exhaust the stack
};

// The tree, or null when the text is not a formula. *errorPosition (may be
// null) becomes 0 on success, else the 1-based position of the last
// character read when parsing stopped (at least 1). The bound doubles must
// outlive the tree; the array and its names need not.
ExprNode* ExprCompile(const char* text, const ExprVariable* variables, int count, int* errorPosition);

// The value with the variables' current values; NaN for a null tree.
double ExprEvaluate(const ExprNode* tree);

// Frees the tree; null is allowed.
void ExprFree(ExprNode* tree);

// For holding a tree in a std::unique_ptr<ExprNode, ExprDeleter>.
struct ExprDeleter {
    void operator()(ExprNode* tree) const { ExprFree(tree); }
};
