#include "kernel/result_file.h"

#include "kernel/fatal_error.h"

namespace tirn {

void WriteResultFile(const std::filesystem::path& file, std::string_view text, FileMode mode)
{
    const plat::sys::WriteResult result = mode == FileMode::Append
                                              ? plat::sys::AppendLinesToFile(file, text)
                                              : plat::sys::ReplaceFileContents(file, plat::sys::ToCrLf(text));
    if (!result)
        FailToWrite("the result file", file, result);
}

void FailToWrite(const char* what, const std::filesystem::path& file, const plat::sys::WriteResult& result)
{
    throw FatalError(std::string("Cannot write ") + what + " " + file.string() + ": " + result.Reason() + "\n");
}

plat::sys::WriteResult GrowingFile::Open(const std::filesystem::path& file)
{
    m_path = file;
    return m_file.Open(file, plat::sys::LineAppender::Start::Empty);
}

void GrowingFile::Append(std::string_view text)
{
    if (const plat::sys::WriteResult result = m_file.Append(text); !result)
        Fail(result);
}

void GrowingFile::Close()
{
    if (const plat::sys::WriteResult result = m_file.Close(); !result)
        FailToWrite(m_what, m_path, result);
}

void GrowingFile::AppendLastWords(std::string_view text)
{
    if (!m_file.IsOpen())
        return;
    m_file.Append(text);
    m_file.Close();
}

// The file is given up, so the message of its failure is not written to it.
void GrowingFile::Fail(const plat::sys::WriteResult& result)
{
    m_file.Close();
    FailToWrite(m_what, m_path, result);
}

}  // namespace tirn
