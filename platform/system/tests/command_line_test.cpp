/*
 * Feeds argument lists to ParseCommandLine and checks the status, the parsed words and what was
 * printed. An empty status means the program should go on, 0 that help or version was answered, 2
 * that the command line was refused. Parse captures both output streams, so each test can also
 * check that the other one stayed silent.
 */
#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::sys {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// --variable takes the next word as its value; --user is a plain flag.
const ProgramSyntax kSyntax{"tool", "usage: tool [--variable NAME] [--user] <file>\n", {"--variable"}, {"--user"}};

struct Outcome {
    std::optional<int> status;
    ParsedCommandLine parsed;
    std::string out;
    std::string err;
};

Outcome Parse(std::vector<const char*> arguments) {
    // The first argument is the program's own name, as in main.
    arguments.insert(arguments.begin(), "tool");
    Outcome run;
    CaptureStdout();
    CaptureStderr();
    run.status = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), kSyntax, run.parsed);
    // Text still in the stdio buffer has to reach the capture before it is read.
    std::fflush(stdout);
    run.out = GetCapturedStdout();
    run.err = GetCapturedStderr();
    return run;
}

TEST(CommandLine, HelpAndVersionAnswerOnStdoutWhereverTheyStand) {
    // Help wins after an operand as well as after a valid flag.
    for (const auto& arguments : {std::vector<const char*>{"--help"}, {"a.3dtirn", "-h"}, {"--user", "--help", "x"}}) {
        const Outcome run = Parse(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, kSyntax.usage);
        EXPECT_EQ(run.err, "");
    }
    const Outcome version = Parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tool ") + ProjectVersion() + "\n");
    EXPECT_NE(std::string(ProjectVersion()), "");
}

TEST(CommandLine, UnknownOptionsAndMissingValuesAreRefusedWithTheUsageOnStderr) {
    for (const auto& arguments :
         {std::vector<const char*>{"--bogus"}, {"file", "-x"}, {"--variable"}, {"--help=yes"}, {"-user"}}) {
        const Outcome run = Parse(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(kSyntax.usage), std::string::npos);
        // The faulty word stands last in each case, so the message must name it.
        EXPECT_NE(run.err.find(arguments.back()), std::string::npos);
    }
}

TEST(CommandLine, OperandsOptionsAndTheEndOfOptions) {
    // A lone "-" is an operand. "--" itself is dropped, and after it even "--help" is an operand,
    // so no usage is printed.
    const Outcome run = Parse({"in.econ", "--variable", "Stress X", "--user", "-", "--", "-odd name", "--help"});
    ASSERT_EQ(run.status, std::nullopt);
    EXPECT_EQ(run.parsed.operands, (std::vector<std::string>{"in.econ", "-", "-odd name", "--help"}));
    EXPECT_EQ(run.parsed.values.at("--variable"), "Stress X");
    EXPECT_TRUE(run.parsed.Has("--user"));
    EXPECT_FALSE(Parse({"a"}).parsed.Has("--user"));
    EXPECT_EQ(run.out + run.err, "");
    // A value that is the last word is still the option's.
    const Outcome last = Parse({"in.econ", "--variable", "Disp"});
    ASSERT_EQ(last.status, std::nullopt) << last.err;
    EXPECT_EQ(last.parsed.values.at("--variable"), "Disp");
}

}  // namespace
}  // namespace plat::sys
