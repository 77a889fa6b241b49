/*
 * Checks the formula compiler and evaluator through values, error positions, caller bindings,
 * constant folding and refused input. Each test compiles text into an owned tree, then evaluates
 * it or inspects its nodes. Variable bindings hold addresses, so the bound variables must live as
 * long as the tree is evaluated. A refused text gives a null tree and a position above 0, while a
 * success sets the position to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundation/expression.h"

namespace {

using Tree = std::unique_ptr<ExprNode, ExprDeleter>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Puts the raw result into an owner at once, so the tree is freed on each way out of a test, a
// failed ASSERT included. A refused text gives an empty owner, which tests as false.
Tree Compile(const std::string& text, const ExprVariable* variables = nullptr, int count = 0,
             int* error = nullptr) {
    return Tree(ExprCompile(text.c_str(), variables, count, error));
}

// The value of a formula of constants; NaN when it does not compile.
double Value(const std::string& text) {
    const Tree tree = Compile(text);
    // NaN equals no number, so a formula that does not compile fails its row in the table.
    return tree ? ExprEvaluate(tree.get()) : std::nan("");
}

TEST(Expression, ValuesOfFormulas) {
    struct Case {
        const char* text;
        double value;
    };
    // Some rows fix rules that other calculators handle differently. Unary minus binds tighter
    // than the power, so -2^2 is (-2)^2 = 4, and powers group from the left, so 2^3^2 is 8^2 = 64.
    // A comma yields its right side, and log is base ten. A function without parentheses takes
    // just the next operand: sqrt 16 + 1 is 4 + 1 = 5.
    const Case cases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"7%4", 3},
        {"-7%4", -3},
        {"1,2", 2},
        {"(1,2)+1", 3},
        {"-2^2", 4},
        {"2^3^2", 64},
        {"--3", 3},
        {"+-3", -3},
        {"2*-3", -6},
        {"10/4", 2.5},
        {"1e-3+2.5E+4", 25000.001},
        {".5*4", 2},
        {" \t1 +\r\n2 ", 3},
        {"log(100)", 2},
        {"log10(100)", 2},
        {"ln(e)", 1},
        {"ln e", 1},
        {"pi", 3.141592653589793},
        {"pi()", 3.141592653589793},
        {"e", 2.718281828459045},
        {"atan2(1,1)", 0.7853981633974483},
        {"atan2(1,-1)", 2.356194490192345},
        {"pow(2,10)", 1024},
        {"sqrt 16 + 1", 5},
        {"sin 2*3", std::sin(2.0) * 3},
        {"abs(-2)+exp(0)+cos(0)+cosh(0)+sinh(0)+tanh(0)+tan(0)+asin(0)+acos(1)+atan(0)", 5},
        {"ncr(5,2)", 10},
        {"ncr(5,0)", 1},
        {"npr(5,2)", 20},
        {"fac(0)", 1},
        {"fac(3.7)", 6},
        {"fac(12)", 479001600},
        {"fac(13)", kInfinity},
        {"ncr(40,20)", kInfinity},  // 137846528820 does not fit 32 bits
        {"ncr(30,15)", 155117520},
        {"ncr(5e9,1)", kInfinity},
        {"1/0", kInfinity},
    };
    for (const Case& c : cases) {
        // Allows a few units in the last place and accepts two equal infinities, which a check on
        // the difference would not, as infinity minus infinity is NaN.
        EXPECT_DOUBLE_EQ(Value(c.text), c.value) << c.text;
    }
}

TEST(Expression, NotANumberResults) {
    // These arguments lie outside a function's domain and give NaN, whereas a valid argument whose
    // result is too large, such as fac(13), gives infinity.
    for (const char* text : {"ncr(2,5)", "ncr(-1,0)", "fac(-1)", "sqrt(-1)", "0/0", "npr(2,5)",
                             // Non-finite arguments never reach an integer conversion.
                             "fac(0/0)", "fac(1/0)", "fac(-1/0)", "ncr(0/0,1)", "ncr(5,0/0)",
                             "ncr(1/0,2)", "ncr(1/0,1/0)", "npr(0/0,1)", "npr(5,1/0)"}) {
        const Tree tree = Compile(text);
        ASSERT_TRUE(tree) << text;
        EXPECT_TRUE(std::isnan(ExprEvaluate(tree.get()))) << text;
    }
    EXPECT_TRUE(std::isnan(ExprEvaluate(nullptr)));
}

TEST(Expression, ErrorPositions) {
    struct Case {
        const char* text;
        int position;
    };
    // The position tells how far reading had come: "1+" fails after 2 characters, and "foo+1"
    // after 3, since the unknown name is read whole. "SIN(1)" fails at 1 because names are lower
    // case. Empty text gives 1, as 0 would mean success.
    const Case cases[] = {
        {"SIN(1)", 1},   {"1+", 2},        {"1 2", 3},         {"", 1},
        {"   ", 3},      {"(1", 2},        {"1)", 2},          {"foo+1", 3},
        {"pi(", 3},      {"pi(1)", 4},     {"atan2(1)", 8},    {"atan2(1,2,3)", 10},
        {"atan2 1,2", 7}, {"2*$", 3},      {"sin", 3},         {"1+*2", 3},
        {"atan2(1,2)x", 11},
    };
    for (const Case& c : cases) {
        // No result is ever -1, so a compile that leaves the position untouched fails the check.
        int position = -1;
        EXPECT_FALSE(Compile(c.text, nullptr, 0, &position)) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
    int position = -1;
    EXPECT_TRUE(Compile("1+1", nullptr, 0, &position));
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(ExprCompile("1+", nullptr, 0, nullptr));  // the position may be omitted
    EXPECT_FALSE(ExprCompile(nullptr, nullptr, 0, &position));
    EXPECT_EQ(position, 1);
}

TEST(Expression, VariablesAreReadAtEveryEvaluation) {
    double x = 2, y = 10;
    const ExprVariable variables[] = {{"x", &x, ExprType::Variable, nullptr},
                                      {"y_2", &y, ExprType::Variable, nullptr}};
    const Tree power = Compile("sin x^2", variables, 2);
    ASSERT_TRUE(power);
    // Tells (sin x)^2 from sin(x^2): for x = 2 the first is about 0.83, the second about -0.76.
    EXPECT_DOUBLE_EQ(ExprEvaluate(power.get()), std::pow(std::sin(2.0), 2));
    const Tree square = Compile("x*x+y_2", variables, 2);
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(ExprEvaluate(square.get()), 14);
    x = 3;
    // The tree reads x through its address, so it gives 3*3+10 = 19 without being compiled again.
    EXPECT_DOUBLE_EQ(ExprEvaluate(square.get()), 19);
    EXPECT_EQ(square->children.size(), 2u);  // nothing was folded away

    // Names match whole: "xx" is not x followed by x.
    EXPECT_FALSE(Compile("xx", variables, 2));
}

TEST(Expression, CallerNamesHideBuiltIns) {
    double e = 5;
    const ExprVariable variables[] = {{"e", &e, ExprType::Variable, nullptr}};
    const Tree tree = Compile("e+1", variables, 1);
    ASSERT_TRUE(tree);
    // The built-in e would give about 3.72 here.
    EXPECT_DOUBLE_EQ(ExprEvaluate(tree.get()), 6);
}

double Twice(double a) { return 2 * a; }
// A closure receives the context pointer of its binding ahead of the formula's arguments.
double Scaled(void* context, double a, double b) { return *static_cast<double*>(context) * (a + b); }
double Sum7(double a, double b, double c, double d, double e, double f, double g) {
    return a + b + c + d + e + f + g;
}

TEST(Expression, CallerFunctionsAndClosures) {
    double factor = 10;
    // The number of arguments is added to the base type and Pure is added on top. The context is
    // not counted, so "scaled" is registered with 2 though the C++ function takes three
    // parameters.
    const ExprVariable variables[] = {
        {"twice", reinterpret_cast<const void*>(&Twice), ExprType::Function0 + 1, nullptr},
        {"scaled", reinterpret_cast<const void*>(&Scaled), ExprType::Closure0 + 2 + ExprType::Pure, &factor},
        {"sum", reinterpret_cast<const void*>(&Sum7), ExprType::Function0 + 7 + ExprType::Pure, nullptr},
    };
    const Tree impure = Compile("twice(3)+1", variables, 3);
    ASSERT_TRUE(impure);
    EXPECT_DOUBLE_EQ(ExprEvaluate(impure.get()), 7);
    EXPECT_NE(impure->type, ExprType::Constant);  // not pure: never folded

    const Tree closure = Compile("scaled(1,2)", variables, 3);
    ASSERT_TRUE(closure);
    EXPECT_EQ(closure->type, ExprType::Constant);  // pure with constant arguments: folded
    // 10 * (1 + 2) = 30, computed while compiling; a later change of factor would not reach this
    // tree.
    EXPECT_DOUBLE_EQ(ExprEvaluate(closure.get()), 30);

    const Tree seven = Compile("sum(1,2,3,4,5,6,7)", variables, 3);
    ASSERT_TRUE(seven);
    EXPECT_DOUBLE_EQ(ExprEvaluate(seven.get()), 28);
    EXPECT_FALSE(Compile("sum(1,2,3,4,5,6)", variables, 3));
}

TEST(Expression, ConstantsFoldIntoOneNode) {
    const Tree tree = Compile("sqrt(16)+1");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->type, ExprType::Constant);
    EXPECT_TRUE(tree->children.empty());
    EXPECT_DOUBLE_EQ(tree->value, 5);

    double x = 1;
    const ExprVariable variables[] = {{"x", &x, ExprType::Variable, nullptr}};
    const Tree partly = Compile("x+2*3", variables, 1);
    ASSERT_TRUE(partly);
    // The root still needs x, so folding stops at its right child, where 2*3 became the constant
    // 6.
    ASSERT_EQ(partly->children.size(), 2u);
    EXPECT_EQ(partly->children[1]->type, ExprType::Constant);
    EXPECT_DOUBLE_EQ(partly->children[1]->value, 6);
}

TEST(Expression, UnusableBindingsAreRefused) {
    // One binding has no address, one has a type that callers may not bind, and one has no name.
    const ExprVariable variables[] = {{"x", nullptr, ExprType::Variable, nullptr},
                                      {"c", &kInfinity, ExprType::Constant, nullptr},
                                      {nullptr, &kInfinity, ExprType::Variable, nullptr}};
    int position = 0;
    EXPECT_FALSE(Compile("x+1", variables, 3, &position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(Compile("c", variables, 3));
}

TEST(Expression, DeepNestingIsRefusedNotFatal) {
    // Three ways to nest deeply: parentheses, a chain of sums and functions applied to functions.
    // Unlimited recursion over 100000 levels could exhaust the stack, so the compiler has to
    // refuse them, yet 200 parentheses must still pass.
    EXPECT_FALSE(Compile(std::string(100000, '(') + "1" + std::string(100000, ')')));
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i) chain += "+1";
    EXPECT_FALSE(Compile(chain));
    std::string functions;
    for (int i = 0; i < 100000; ++i) functions += "sin ";
    EXPECT_FALSE(Compile(functions + "1"));
    EXPECT_DOUBLE_EQ(Value(std::string(200, '(') + "1" + std::string(200, ')')), 1);
}

}  // namespace
