#include "kernel/run_log.h"

#include <cstdio>

namespace tirn {

bool RunLog::Open(const std::filesystem::path& file)
{
    auto writer = std::make_unique<plat::sys::CrLfWriter>(file);
    if (!writer->IsOpen())
        return false;
    m_file = std::move(writer);
    return true;
}

void RunLog::Close()
{
    if (m_file)
        m_file->Close();
    m_file.reset();
}

void RunLog::Write(std::string_view text)
{
    if (m_file)
        m_file->Write(text);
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
