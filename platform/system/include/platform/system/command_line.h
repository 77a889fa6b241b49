#pragma once
// The options every program answers (--help, --version) and the parsing of
// its own: an argument starting with "-" is an option, never a file or a
// folder; "--" ends the options, so a file named "-x" is given as "-- -x".
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::sys {

// The project's version (CMake's project version), as --version and the
// About box show it.
const char* ProjectVersion();

struct ProgramSyntax {
    std::string name;   // as the user types it: "Provis"
    std::string usage;  // the whole --help text, ending with a line break
    // The program's own options that take a value ("--variable" NAME).
    std::vector<std::string> valueOptions;
    // The program's own options without a value ("--user").
    std::vector<std::string> flagOptions;
};

struct ParsedCommandLine {
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;  // by option, for valueOptions
    std::vector<std::string> flags;             // the flagOptions given
    bool Has(const std::string& flag) const;
};

// Parses argv. --help prints the usage on stdout and --version the name and
// version, both answering 0; an unknown option or a value option without
// its value prints what is wrong and the usage on stderr and answers 2. The
// answer is the exit status when the program is to stop, nullopt when it
// goes on with `parsed`.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, const ProgramSyntax& syntax,
                                    ParsedCommandLine& parsed);

// The usage on stderr after a line naming the problem; answers 2, the status
// of a command line the program cannot run.
int RefuseCommandLine(const ProgramSyntax& syntax, const std::string& problem);

}  // namespace plat::sys
