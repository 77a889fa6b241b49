/*
 * Reads files and streams as text with either LF or CR LF line ends, and writes text so that a
 * bare LF comes out as CR LF. ReadLines cuts up what ReadWholeFile returns, so an unreadable file
 * gives nullopt and an empty one an empty list. The writer keeps one flag between calls, whether
 * its last byte was a CR.
 */
#include "platform/system/text_file.h"

namespace plat::sys {
namespace {

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    // On Linux a folder can be opened like a file and only fails when read, so it is ruled out
    // first.
    if (std::filesystem::is_directory(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) data.append(buffer, in.gcount());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    const auto data = ReadWholeFile(file);
    if (!data) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": the final LF leaves start at the size, so no empty line
    // follows.
    while (start < data->size()) {
        std::size_t end = data->find('\n', start);
        if (end == std::string::npos) end = data->size();
        lines.emplace_back(*data, start, end - start);
        DropCarriageReturn(lines.back());
        start = end + 1;
    }
    return lines;
}

bool GetLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    DropCarriageReturn(line);
    return true;
}

CrLfWriter::CrLfWriter(const std::filesystem::path& file, Mode mode)
    : out_(file, std::ios::binary | (mode == Mode::Append ? std::ios::app : std::ios::trunc)) {}

bool CrLfWriter::IsOpen() const { return out_.is_open(); }

CrLfWriter& CrLfWriter::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view run = text.substr(0, newline);
        out_.write(run.data(), static_cast<std::streamsize>(run.size()));
        // An empty run leaves the flag alone, so "a\r" followed by "\n" gives one CR, not two.
        if (!run.empty()) lastWasCr_ = run.back() == '\r';
        if (newline == std::string_view::npos) break;
        // The CR may have ended the previous call's text.
        out_.write(lastWasCr_ ? "\n" : "\r\n", lastWasCr_ ? 1 : 2);
        lastWasCr_ = false;
        text.remove_prefix(newline + 1);
    }
    return *this;
}

CrLfWriter& CrLfWriter::WriteLine(std::string_view text) { return Write(text).Write("\n"); }

bool CrLfWriter::Good() const { return !out_.fail(); }

bool CrLfWriter::Close() {
    // Closing flushes the buffer, so a full disk may show only now.
    if (out_.is_open()) out_.close();
    return Good();
}

}  // namespace plat::sys
