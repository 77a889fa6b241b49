#include "kernel/result_file.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "kernel/fatal_error.h"
#include "kernel/worker_pool.h"

namespace tirn {

namespace {

// Text goes to the disk in pieces of about this size.
constexpr std::size_t kPieceBytes = 1 << 20;

bool writesDataFolder = true;

}  // namespace

void SetWritesDataFolder(bool writes)
{
    writesDataFolder = writes;
}

bool WritesDataFolder()
{
    return writesDataFolder;
}

void WriteResultFile(const std::filesystem::path& file, std::string_view text, FileMode mode)
{
    if (!writesDataFolder)
        return;
    if (mode == FileMode::Truncate) {
        ResultFileWriter(file).Finish(text);
        return;
    }
    if (const plat::sys::WriteResult result = plat::sys::AppendLinesToFile(file, text); !result)
        FailToWrite("the result file", file, result);
}

ResultFileWriter::ResultFileWriter(const std::filesystem::path& file) : m_path(file)
{
    if (writesDataFolder)
        m_file.emplace(file, plat::sys::Links::Replace);
}

void ResultFileWriter::Finish(std::string_view rest)
{
    if (!m_file)
        return;
    Write(rest);
    if (const plat::sys::WriteResult result = m_file->Commit(); !result)
        FailToWrite("the result file", m_path, result);
}

// Converted a piece at a time, each ending after a "\n", so that a "\r\n"
// of the text is never split and no converted copy of the whole is made.
void ResultFileWriter::Write(std::string_view text)
{
    if (!m_file)
        return;
    while (!text.empty()) {
        std::size_t end = text.size();
        if (end > kPieceBytes) {
            const std::size_t lineEnd = text.find('\n', kPieceBytes);
            end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        }
        if (const plat::sys::WriteResult result = m_file->Write(plat::sys::ToCrLf(text.substr(0, end))); !result)
            FailToWrite("the result file", m_path, result);
        text.remove_prefix(end);
    }
}

void ResultFileWriter::WriteConverted(std::string_view text)
{
    if (!m_file)
        return;
    if (const plat::sys::WriteResult result = m_file->Write(text); !result)
        FailToWrite("the result file", m_path, result);
}

// The blocks of a wave are formatted (and converted) at once, then written in
// order, so that only a wave's text is ever held.
void AppendRows(ResultFileWriter* file, std::string& text, std::size_t count, const RowFormatter& appendRow)
{
    constexpr std::size_t kRowsPerBlock = 1024;
    if (file != nullptr) {
        file->Write(text);
        text.clear();
    }
    const std::size_t blocks = (count + kRowsPerBlock - 1) / kRowsPerBlock;
    const std::size_t perWave = 2 * static_cast<std::size_t>(Workers().Size());
    std::vector<std::string> formatted(std::min(blocks, perWave));
    for (std::size_t first = 0; first < blocks; first += perWave) {
        const std::size_t wave = std::min(perWave, blocks - first);
        // A block at a time to each worker (the element loops' chunks would
        // give a whole wave to one).
        std::atomic<std::size_t> next{0};
        Workers().Run([&](int, int) {
            for (std::size_t b = next++; b < wave; b = next++) {
                std::string& out = formatted[b];
                out.clear();
                const std::size_t begin = (first + b) * kRowsPerBlock, end = std::min(count, begin + kRowsPerBlock);
                for (std::size_t row = begin; row < end; ++row)
                    appendRow(row, out);
                if (file != nullptr)
                    out = plat::sys::ToCrLf(out);
            }
        });
        for (std::size_t b = 0; b < wave; ++b) {
            if (file != nullptr)
                file->WriteConverted(formatted[b]);
            else
                text += formatted[b];
        }
    }
}

void FailToWrite(const char* what, const std::filesystem::path& file, const plat::sys::WriteResult& result)
{
    throw FatalError(std::string("Cannot write ") + what + " " + file.string() + ": " + result.Reason() + "\n");
}

plat::sys::WriteResult GrowingFile::Open(const std::filesystem::path& file)
{
    m_path = file;
    if (!writesDataFolder)
        return {};
    return m_file.Open(file, plat::sys::LineAppender::Start::Empty);
}

void GrowingFile::Append(std::string_view text)
{
    if (!writesDataFolder)
        return;
    if (const plat::sys::WriteResult result = m_file.Append(text); !result)
        Fail(result);
}

void GrowingFile::Close()
{
    if (!writesDataFolder)
        return;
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
