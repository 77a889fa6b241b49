/*
 * Compiles arbitrary text as an expression over two bound variables and evaluates it when
 * compilation yields a tree.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at an embedded NUL
    double x = 1.5, y = -2.0;
    const ExprVariable bound[] = {{"x", &x, ExprType::Variable, nullptr},
                                  {"y", &y, ExprType::Variable, nullptr}};
    int errorPosition = 0;
    // Text that does not compile gives a null tree, with nothing to evaluate or free.
    if (ExprNode* tree = ExprCompile(text.c_str(), bound, 2, &errorPosition)) {
        ExprEvaluate(tree);
        ExprFree(tree);
    }
    return 0;
}
