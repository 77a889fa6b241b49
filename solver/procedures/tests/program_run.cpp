/*
 * Starts the solver as a child process, waits for it and returns its exit status and console text.
 * The other functions cut result files into lines, words and numbers, each building on the one
 * before.
 */
#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

// POSIX leaves this declaration to the program; it passes the test's own environment to the child.
extern char** environ;

namespace tirn::testing {

ProgramRun RunSolver(const TestWorkspace& workspace)
{
    const std::string program = std::string(MORVANE_BIN_DIR) + "/ParallelTIRN_64bit";
    const std::string console = (workspace.Folder() / "console.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // File actions run in the order they are added, so stream 1 must be open before it is copied
    // to stream 2.
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams, as the desktop program's console shows them.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string prefix = workspace.Prefix();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(prefix.c_str()), nullptr};
    pid_t child = 0;
    // exitStatus stays -1 if the spawn fails or a signal ends the child.
    ProgramRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        // The console file is complete only once the child has ended, so this wait must precede
        // ReadText.
        waitpid(child, &status, 0);
        if (WIFEXITED(status))
            run.exitStatus = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = ReadText(console);
    return run;
}

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    const std::string text = ReadText(file);
    std::istringstream in(text);
    std::size_t consumed = 0;
    for (std::string line; std::getline(in, line);) {
        consumed += line.size() + 1;
        // False only for a last line without LF: in "a\r\nend", 6 characters, the count reaches 3
        // and then 7.
        const bool ended = consumed <= text.size();
        EXPECT_TRUE(!ended || (!line.empty() && line.back() == '\r')) << file << ": every line ends in CR LF";
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> numbers;
    // std::stod throws on a word that does not start with a number, so header lines must not be
    // passed here.
    for (const std::string& token : Tokens(line))
        numbers.push_back(std::stod(token));
    return numbers;
}

}  // namespace tirn::testing
