// The console's last line: what a rank of a distributed run whose console
// goes nowhere names when it fails.
#include <gtest/gtest.h>

#include "kernel/run_log.h"

namespace tirn {
namespace {

TEST(ConsoleLastLine, IsTheLastLineThatIsNotEmptyOfWhatWasPrinted)
{
    // In order: each print after the ones before it.
    const struct {
        const char* printed;
        const char* last;
    } cases[] = {
        {"first\nsecond line\n", "second line"},
        {"\n\n", "second line"},
        {"third", "third"},
        {"a\r\nb\r\n\r\n", "b"},
        {"x\ny", "y"},
        {"only\n", "only"},
    };
    ::testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        PrintToConsole(c.printed);
        EXPECT_EQ(LastConsoleLine(), c.last) << c.printed;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "first\nsecond line\n\n\nthirda\r\nb\r\n\r\nx\nyonly\n");
}

}  // namespace
}  // namespace tirn
