#pragma once
// Text files in the Windows text-mode convention, so that they read the same
// in Windows editors and tools: lines end in CR LF on writing; on reading LF
// or CR LF are both accepted.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::sys {

// Whole file as bytes; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// All lines without their line ends (LF, CR LF, or a final line without end).
// nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file);

// Reads one line from `in` into `line`, dropping LF or CR LF. False at end of file.
bool GetLine(std::istream& in, std::string& line);

// A text file written line by line with CR LF ends. Opening fails softly:
// check IsOpen(). The file is closed by the destructor.
class CrLfWriter {
public:
    enum class Mode { Truncate, Append };
    explicit CrLfWriter(const std::filesystem::path& file, Mode mode = Mode::Truncate);

    bool IsOpen() const;
    // Writes `text`; every "\n" in it that is not already preceded by "\r" becomes "\r\n".
    CrLfWriter& Write(std::string_view text);
    // Writes `text` and a line end.
    CrLfWriter& WriteLine(std::string_view text = {});
    // False once any write failed.
    bool Good() const;
    bool Close();

private:
    std::ofstream out_;
    bool lastWasCr_ = false;
};

}  // namespace plat::sys
