/*
 * Sorts a program's arguments into flags, values and operands by the lists in its ProgramSyntax.
 * ParseCommandLine returns nullopt when the program should go on, and otherwise the status to exit
 * with: 0 after printing help or the version, 2 when RefuseCommandLine has reported a problem.
 */
#include "platform/system/command_line.h"

#include <algorithm>
#include <cstdio>

namespace plat::sys {

namespace {

bool Lists(const std::vector<std::string>& options, const std::string& option) {
    return std::find(options.begin(), options.end(), option) != options.end();
}

}  // namespace

const char* ProjectVersion() { return MORVANE_VERSION; }

bool ParsedCommandLine::Has(const std::string& flag) const { return Lists(flags, flag); }

int RefuseCommandLine(const ProgramSyntax& syntax, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n%s", syntax.name.c_str(), problem.c_str(), syntax.usage.c_str());
    return 2;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, const ProgramSyntax& syntax,
                                    ParsedCommandLine& parsed) {
    parsed = {};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A lone "-" is an operand, and so is everything after "--". Operands may stand between
        // options.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            parsed.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(syntax.usage.c_str(), stdout);
            return 0;
        } else if (argument == "--version") {
            std::printf("%s %s\n", syntax.name.c_str(), ProjectVersion());
            return 0;
        } else if (Lists(syntax.flagOptions, argument)) {
            parsed.flags.push_back(argument);
        } else if (Lists(syntax.valueOptions, argument)) {
            // The next argument is taken as it is, even when it starts with '-'. An option given
            // twice keeps its last value.
            if (i + 1 >= argc) return RefuseCommandLine(syntax, "option " + argument + " needs a value");
            parsed.values[argument] = argv[++i];
        } else {
            return RefuseCommandLine(syntax, "unknown option " + argument);
        }
    }
    return std::nullopt;
}

}  // namespace plat::sys
