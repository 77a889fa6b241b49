#include "kernel/run_log.h"

#include <cstdio>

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

void PrintToConsole(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace tirn
