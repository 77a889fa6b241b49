// Compiler and interpreter of formulas: a tokenizer, a recursive-descent
// parser that builds the tree, constant folding, and the evaluation.
#include "foundation/expression.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "foundation/expression_builtins.h"

using namespace expr_detail;

namespace {

// Stands in for a value wherever there is none: in the placeholder nodes of a failed parse and as
// the result for a null tree.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Deeper formulas are refused rather than risk the stack in the recursive
// parser, evaluation and release; no formula a user writes comes near.
constexpr int kMaxNesting = 1000;

// Removes the purity flag, which is added to a function's type code, so that the remaining code
// can be compared.
constexpr int kTypeMask = ~ExprType::Pure;

// The argument count is the distance from the base code: Function0 + 2 has two arguments. Closures
// are tested first because their codes lie above those of the functions and would pass the second
// test as well.
int Arity(int type) {
    const int kind = type & kTypeMask;
    if (kind >= ExprType::Closure0) return kind - ExprType::Closure0;
    if (kind >= ExprType::Function0) return kind - ExprType::Function0;
    return 0;
}

// The upper bound admits closures of up to seven arguments, the most that Call can pass.
bool IsFunction(int type) {
    const int kind = type & kTypeMask;
    return kind >= ExprType::Function0 && kind < ExprType::Closure0 + 8;
}

bool IsClosure(int type) { return (type & kTypeMask) >= ExprType::Closure0 && IsFunction(type); }

bool IsPure(int type) { return (type & ExprType::Pure) != 0; }

// strtod in the "C" locale, whatever locale the GUI toolkit has set.
double ParseNumber(const char* text, const char** end) {
    // Created once and kept for the life of the program. With a locale that uses a decimal comma,
    // plain strtod would stop reading "1.5" at the point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, cLocale);
    *end = stop;
    return value;
}

template <typename Function>
Function As(const void* address) {
    // The const has to go first, since reinterpret_cast can't remove it.
    return reinterpret_cast<Function>(const_cast<void*>(address));
}

// The type code alone selects the signature the address is cast to, so a binding whose code does
// not match its real function leads to a call with the wrong arguments. Closures get their context
// ahead of the numbers.
double Call(const ExprNode& node, const double* a) {
    const void* f = node.function;
    if (IsClosure(node.type)) {
        void* c = node.context;
        using D = double;
        switch (Arity(node.type)) {
            case 0: return As<D (*)(void*)>(f)(c);
            case 1: return As<D (*)(void*, D)>(f)(c, a[0]);
            case 2: return As<D (*)(void*, D, D)>(f)(c, a[0], a[1]);
            case 3: return As<D (*)(void*, D, D, D)>(f)(c, a[0], a[1], a[2]);
            case 4: return As<D (*)(void*, D, D, D, D)>(f)(c, a[0], a[1], a[2], a[3]);
            case 5: return As<D (*)(void*, D, D, D, D, D)>(f)(c, a[0], a[1], a[2], a[3], a[4]);
            case 6: return As<D (*)(void*, D, D, D, D, D, D)>(f)(c, a[0], a[1], a[2], a[3], a[4], a[5]);
            default:
                return As<D (*)(void*, D, D, D, D, D, D, D)>(f)(c, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        }
    }
    using D = double;
    switch (Arity(node.type)) {
        case 0: return As<D (*)()>(f)();
        case 1: return As<D (*)(D)>(f)(a[0]);
        case 2: return As<D (*)(D, D)>(f)(a[0], a[1]);
        case 3: return As<D (*)(D, D, D)>(f)(a[0], a[1], a[2]);
        case 4: return As<D (*)(D, D, D, D)>(f)(a[0], a[1], a[2], a[3]);
        case 5: return As<D (*)(D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3], a[4]);
        case 6: return As<D (*)(D, D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3], a[4], a[5]);
        default: return As<D (*)(D, D, D, D, D, D, D)>(f)(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    }
}

// Variables are read through their address on each evaluation, so a tree follows later changes
// without being compiled again, and the variables must live as long as it does. The recursion goes
// as deep as the tree, which MakeCall limits.
double Evaluate(const ExprNode& node) {
    switch (node.type & kTypeMask) {
        case ExprType::Constant: return node.value;
        case ExprType::Variable: return *node.variable;
        default: break;
    }
    // Eight slots cover the largest arity, seven.
    double arguments[8] = {};
    for (std::size_t i = 0; i < node.children.size(); ++i) arguments[i] = Evaluate(*node.children[i]);
    return Call(node, arguments);
}

// A pure call whose arguments all fold to constants becomes a constant.
void Fold(ExprNode& node) {
    // Leaves and calls not marked pure stop here, the latter without a look at their arguments: in
    // an impure f(1+2) the sum stays a call.
    if (!IsFunction(node.type) || !IsPure(node.type)) return;
    bool allConstant = true;
    for (auto& child : node.children) {
        // Each child is folded even after a variable has been met, so x+(1+2) still becomes x+3.
        Fold(*child);
        allConstant = allConstant && child->type == ExprType::Constant;
    }
    if (!allConstant) return;
    // The value has to be computed while type, function and children are still in place; the lines
    // below take them away.
    node.value = Evaluate(node);
    node.type = ExprType::Constant;
    node.function = nullptr;
    node.context = nullptr;
    node.children.clear();
    node.height = 1;
}

using Node = std::unique_ptr<ExprNode>;

// Works with one token of look-ahead: a parse method starts with its first token in token_ and
// leaves there the first one it did not use. Each grammar level calls the next tighter one, which
// produces the precedence. Errors need no return path. Once token_ is Error no method reads on,
// the loops end, and Compile finds it there.
class Parser {
public:
    // A null variable list counts as empty, whatever count says.
    Parser(const char* text, const ExprVariable* variables, int count)
        : start_(text), next_(text), variables_(variables), count_(variables ? count : 0) {}

    // The tree, or null with the error position.
    Node Compile(int& errorPosition) {
        // Loads the first token, which the parse methods expect to find.
        Advance();
        Node tree = ParseList();
        // Anything but the end is an error, including leftovers as in "1 2". The position is the
        // number of characters read so far, at least 1, because 0 means success. For "1+)" it is
        // 3, and for an empty text 1.
        if (token_ != Token::End) {
            errorPosition = std::max(1, static_cast<int>(next_ - start_));
            return nullptr;
        }
        errorPosition = 0;
        Fold(*tree);
        return tree;
    }

private:
    enum class Token { End, Error, Number, Variable, Function, Operator, Open, Close, Separator };

    // Reads the next token into token_ and its data; skips blanks, tabs and
    // line ends.
    void Advance() {
        for (;;) {
            const char c = *next_;
            if (c == '\0') {
                token_ = Token::End;
                return;
            }
            if ((c >= '0' && c <= '9') || c == '.') {
                // The conversion takes exponents along, so 1e3 is one token. A lone point converts
                // to 0 without moving next_; it then turns up again as a number where none may
                // stand, and the formula is refused.
                number_ = ParseNumber(next_, &next_);
                token_ = Token::Number;
                return;
            }
            // Names start with a lower-case letter; a capital or an underscore in that place falls
            // through to the error token.
            if (c >= 'a' && c <= 'z') {
                ReadIdentifier();
                return;
            }
            // Stepping past the character first means that an unknown one is counted in the error
            // position.
            ++next_;
            switch (c) {
                case '+': return SetOperator(Add);
                case '-': return SetOperator(Subtract);
                case '*': return SetOperator(Multiply);
                case '/': return SetOperator(Divide);
                case '^': return SetOperator(Power);
                case '%': return SetOperator(Remainder);
                case '(': token_ = Token::Open; return;
                case ')': token_ = Token::Close; return;
                case ',': token_ = Token::Separator; return;
                // The continue belongs to the outer loop and reads the next character.
                case ' ': case '\t': case '\r': case '\n': continue;
                default: token_ = Token::Error; return;
            }
        }
    }

    // An operator is known only by the address of its function, which AtOperator compares and
    // Binary stores in the node.
    void SetOperator(double (*function)(double, double)) {
        token_ = Token::Operator;
        function_ = Address(function);
    }

    void ReadIdentifier() {
        const char* begin = next_;
        while ((*next_ >= 'a' && *next_ <= 'z') || (*next_ >= '0' && *next_ <= '9') || *next_ == '_') {
            ++next_;
        }
        const std::string_view name(begin, static_cast<std::size_t>(next_ - begin));
        // Error is set in advance, so an unknown name or a binding that Bind refuses needs no
        // further handling.
        token_ = Token::Error;
        // The caller's names come before the built-in ones and can hide them, and the first of two
        // equal names wins. A match ends the search even when Bind refuses it.
        for (int i = 0; i < count_; ++i) {
            const ExprVariable& bound = variables_[i];
            if (bound.name != nullptr && name == bound.name) {
                Bind(bound.address, bound.type, bound.context);
                return;
            }
        }
        if (const Builtin* builtin = FindBuiltin(name)) Bind(builtin->address, builtin->type, nullptr);
    }

    // A binding without an address, or with a code callers do not use, is
    // refused rather than dereferenced later.
    void Bind(const void* address, int type, void* context) {
        if (address == nullptr) return;
        if (type == ExprType::Variable) {
            token_ = Token::Variable;
            variable_ = static_cast<const double*>(address);
        } else if (IsFunction(type)) {
            token_ = Token::Function;
            function_ = address;
            functionType_ = type;
            context_ = context;
        }
    }

    bool AtOperator(double (*function)(double, double)) const {
        return token_ == Token::Operator && function_ == Address(function);
    }

    void Fail() { token_ = Token::Error; }

    static Node Leaf(int type) {
        auto node = std::make_unique<ExprNode>();
        node->type = type;
        return node;
    }

    // A call node over its arguments; refused past the nesting limit.
    Node MakeCall(int type, const void* function, void* context, std::vector<Node> arguments) {
        Node node = Leaf(type);
        node->function = function;
        node->context = context;
        for (Node& argument : arguments) {
            // One more than the tallest argument, so the height of the whole tree is known without
            // walking it.
            node->height = std::max(node->height, argument->height + 1);
            node->children.push_back(std::move(argument));
        }
        // The parser's own depth count misses chains such as 1+1+1 and so on: they are read in a
        // loop, yet each operator makes the tree one level taller. The node is still returned,
        // because callers expect one; Compile discards it.
        if (node->height > kMaxNesting) Fail();
        return node;
    }

    Node Binary(double (*function)(double, double), Node left, Node right) {
        std::vector<Node> arguments;
        arguments.push_back(std::move(left));
        arguments.push_back(std::move(right));
        // Operators are entered as pure functions of two arguments, which allows Fold to compute
        // them in advance.
        return MakeCall(ExprType::Function0 + 2 + ExprType::Pure, Address(function), nullptr,
                    std::move(arguments));
    }

    // list = expr { "," expr }
    Node ParseList() {
        Node node = ParseExpr();
        while (token_ == Token::Separator) {
            Advance();
            node = Binary(Comma, std::move(node), ParseExpr());
        }
        return node;
    }

    // expr = term { ("+" | "-") term }
    Node ParseExpr() {
        Node node = ParseTerm();
        while (AtOperator(Add) || AtOperator(Subtract)) {
            // Which operator it was must be settled before Advance overwrites function_.
            const auto function = AtOperator(Add) ? Add : Subtract;
            Advance();
            // The tree so far becomes the left argument, so 8-3-2 is read as (8-3)-2 and gives 3.
            node = Binary(function, std::move(node), ParseTerm());
        }
        return node;
    }

    // term = factor { ("*" | "/" | "%") factor }
    Node ParseTerm() {
        Node node = ParseFactor();
        while (AtOperator(Multiply) || AtOperator(Divide) || AtOperator(Remainder)) {
            const auto function = AtOperator(Multiply) ? Multiply : AtOperator(Divide) ? Divide : Remainder;
            Advance();
            node = Binary(function, std::move(node), ParseFactor());
        }
        return node;
    }

    // factor = power { "^" power }, left-associative
    Node ParseFactor() {
        Node node = ParsePower();
        while (AtOperator(Power)) {
            Advance();
            node = Binary(Power, std::move(node), ParsePower());
        }
        return node;
    }

    // power = { "+" | "-" } base
    Node ParsePower() {
        // A run of signs shrinks to one negation at most, and being read in a loop it adds no
        // nesting. Signs bind tighter than the power: -2^2 is (-2)^2, which is 4.
        bool negative = false;
        while (AtOperator(Add) || AtOperator(Subtract)) {
            if (AtOperator(Subtract)) negative = !negative;
            Advance();
        }
        Node node = ParseBase();
        if (!negative) return node;
        std::vector<Node> argument;
        argument.push_back(std::move(node));
        return MakeCall(ExprType::Function0 + 1 + ExprType::Pure, Address(Negate), nullptr,
                    std::move(argument));
    }

    Node ParseBase() {
        // Parentheses and function arguments nest through this method, so counting here limits the
        // parser's recursion. Past the limit the error token keeps the next line from descending
        // further.
        if (++depth_ > kMaxNesting) Fail();
        // A placeholder is returned on error, so callers can build on the node without testing for
        // null.
        Node node = token_ == Token::Error ? Constant(kNaN) : BaseOf(token_);
        --depth_;
        return node;
    }

    Node Constant(double value) {
        Node node = Leaf(ExprType::Constant);
        node->value = value;
        return node;
    }

    Node BaseOf(Token token) {
        switch (token) {
            case Token::Number: {
                Node node = Constant(number_);
                Advance();
                return node;
            }
            case Token::Variable: {
                Node node = Leaf(ExprType::Variable);
                node->variable = variable_;
                Advance();
                return node;
            }
            case Token::Function:
                return FunctionCall();
            case Token::Open: {
                Advance();
                // Inside plain parentheses a comma is an operator of the list, while FunctionCall
                // reads its arguments with ParseExpr, where it separates them.
                Node node = ParseList();
                if (token_ == Token::Close) {
                    Advance();
                } else {
                    Fail();
                }
                return node;
            }
            default:
                Fail();
                return Constant(kNaN);
        }
    }

    Node FunctionCall() {
        // Copied before Advance, because the tokens that follow overwrite these fields.
        const int type = functionType_;
        const void* function = function_;
        void* context = context_;
        const int arity = Arity(type);
        std::vector<Node> arguments;
        Advance();
        if (arity == 0) {  // "pi" or "pi()"
            if (token_ == Token::Open) {
                Advance();
                if (token_ == Token::Close) {
                    Advance();
                } else {
                    Fail();
                }
            }
        } else if (arity == 1) {  // takes the next power: sin x^2 is (sin x)^2
            arguments.push_back(ParsePower());
        } else if (token_ != Token::Open) {
            // Functions of two or more arguments require parentheses.
            Fail();
        } else {
            for (int i = 0; i < arity; ++i) {
                // Skips the opening parenthesis in the first round and a comma in later ones.
                Advance();
                arguments.push_back(ParseExpr());
                if (token_ != Token::Separator) break;
            }
            // Both conditions are needed. With an arity of two, f(1) reaches the closing
            // parenthesis with one argument, and f(1,2,3) leaves the loop at a comma.
            if (token_ == Token::Close && static_cast<int>(arguments.size()) == arity) {
                Advance();
            } else {
                Fail();
            }
        }
        if (token_ == Token::Error) return Constant(kNaN);  // the tree is discarded anyway
        return MakeCall(type, function, context, std::move(arguments));
    }

    const char* start_;
    // Stands just behind the current token, which is why it serves for the error position.
    const char* next_;
    const ExprVariable* variables_;
    int count_;
    int depth_ = 0;

    // The fields below describe the current token. Only those of its kind are set; the others keep
    // values from earlier tokens and must not be read.
    Token token_ = Token::End;
    double number_ = 0.0;
    const double* variable_ = nullptr;
    const void* function_ = nullptr;
    int functionType_ = 0;
    void* context_ = nullptr;
};

}  // namespace

// Returns a tree the caller owns and releases with ExprFree, or null on an error. A null text
// reports position 1, and errorPosition itself may be null. The variable array and its names are
// needed only during this call, but the addresses in it are kept in the tree.
ExprNode* ExprCompile(const char* text, const ExprVariable* variables, int count, int* errorPosition) {
    int position = 1;
    Node tree;
    if (text != nullptr) tree = Parser(text, variables, count).Compile(position);
    if (errorPosition != nullptr) *errorPosition = position;
    return tree.release();
}

// The null from a failed compilation may be passed straight in and gives NaN.
double ExprEvaluate(const ExprNode* tree) { return tree == nullptr ? kNaN : Evaluate(*tree); }

// The nodes own their children, so deleting the root releases the whole tree; null is allowed.
void ExprFree(ExprNode* tree) { delete tree; }
