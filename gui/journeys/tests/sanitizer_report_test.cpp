// The sweep fails on a sanitizer's report in the program's output: the
// reports as the sanitizers of this compiler write them, among the lines
// the toolkit writes.
#include "sanitizer_report.h"

#include <gtest/gtest.h>

namespace journey {
namespace {

TEST(SanitizerReport, FindsEachSanitizersReportAndNothingElse) {
    const std::string toolkit = "(Morvane:4242): Gtk-WARNING **: 16:02:29.123: Negative content width -2 (allocation 1)\n"
                                "Opening finished!\nerror open force file! Cannot open the input file /tmp/w/input/FN.txt\n";
    struct Case {
        std::string output, report;
    };
    for (const Case& c : {
             Case{toolkit, ""},
             Case{"", ""},
             Case{toolkit + "=================================================================\n"
                            "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x55 bp 0x7ff sp 0x7fe\n"
                            "READ of size 4 at 0x602000000010 thread T0\n",
                  "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x55 bp 0x7ff sp 0x7fe"},
             Case{"AddressSanitizer:DEADLYSIGNAL\n==7==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000\n",
                  "==7==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000000"},
             Case{"==7==ERROR: LeakSanitizer: detected memory leaks\n", "==7==ERROR: LeakSanitizer: detected memory leaks"},
             Case{toolkit + "/work/common/setup/anchor_table.cpp:166:21: runtime error: 1e+10 is outside the range of representable values of type 'int'\n",
                  "/work/common/setup/anchor_table.cpp:166:21: runtime error: 1e+10 is outside the range of representable values of type 'int'"},
             // Words of a report in a line that is not one.
             Case{"the runtime error: dialog\nAddressSanitizer build\n==ERROR: nothing\n", ""},
         }) {
        EXPECT_EQ(SanitizerReport(c.output), c.report) << c.output;
    }
}

}  // namespace
}  // namespace journey
