// The fast number forms of the result files print exactly what the
// platform's Format helper prints (three-digit exponents).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/system/numbers.h"
#include "procedures/result_text.h"

namespace tirn {
namespace {

TEST(ResultText, ExponentFormMatchesFormat)
{
    // 9.9999995 and 9.9999994 sit at the edge where rounding to six decimals can carry into a new
    // exponent; the second stays 9.999999e+000.
    const double values[] = {0.0, -0.0, 0.00125, -4000000.0, 1.0, 9.9999995, 9.9999994, 1e-300, 1e300, -1.5e-7,
                             123456789.0, std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        std::string text;
        AppendExp(text, value);
        EXPECT_EQ(text, plat::sys::Format("%e", value)) << value;
        text.clear();
        AppendExp(text, value, 15);
        EXPECT_EQ(text, plat::sys::Format("%15e", value)) << value;
    }
    std::string text;
    // A literal expectation, so that the three-digit exponent does not rest on Format alone.
    AppendExp(text, 0.00125);
    EXPECT_EQ(text, "1.250000e-003");
}

TEST(ResultText, IntegerForms)
{
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. At width
    // 10 its 11 characters must come out uncut, while 7 gets nine blanks.
    for (int value : {0, 7, -42, 2147483647, -2147483647 - 1}) {
        std::string text;
        AppendInt(text, value);
        EXPECT_EQ(text, plat::sys::Format("%d", value));
        text.clear();
        AppendInt(text, value, 10);
        EXPECT_EQ(text, plat::sys::Format("%10d", value));
    }
}

}  // namespace
}  // namespace tirn
