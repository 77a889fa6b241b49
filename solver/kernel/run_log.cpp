/*
 * Sends progress text to the log while that is open and to standard output, keeping the last
 * non-empty console line in one process-wide string.
 */
#include "kernel/run_log.h"

#include <cstdio>
#include <string>

namespace tirn {

void RunLog::Close()
{
    if (m_file.IsOpen())
        m_file.Close();
}

void RunLog::Write(std::string_view text)
{
    if (m_file.IsOpen())
        m_file.Append(text);
}

void RunLog::WriteAndPrint(std::string_view text)
{
    Write(text);
    PrintToConsole(text);
}

namespace {

std::string& LastLine()
{
    static std::string line;
    return line;
}

}  // namespace

void PrintToConsole(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    // Trailing line ends are skipped first: "a\nb\r\n" leaves "b", and a text of line ends alone
    // keeps the earlier line.
    const std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string_view::npos)
        return;
    const std::size_t lineEnd = text.find_last_of('\n', end);
    const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    LastLine() = text.substr(start, end + 1 - start);
}

std::string LastConsoleLine()
{
    return LastLine();
}

}  // namespace tirn
