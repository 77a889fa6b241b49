#pragma once
// Free-format reading of a solver input file: values are separated by any
// blanks, tabs or line ends. Every failure (missing value, not a number, a
// value out of range) ends the run with a message that names the file and
// the line.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tirn {

class InputFile {
public:
    // The file, or nullopt when it cannot be read.
    static std::optional<InputFile> TryOpen(const std::filesystem::path& path);
    // The file; a FatalError naming it when it cannot be read.
    static InputFile Open(const std::filesystem::path& path);
    // `text` read as if it were the file `path` (the name its messages give).
    static InputFile FromText(std::filesystem::path path, std::string text);

    int ReadInt(std::string_view what);
    // A finite number.
    double ReadReal(std::string_view what);
    // A number, infinite or not a number ("nan") included.
    double ReadAnyReal(std::string_view what);
    std::string ReadWord(std::string_view what);
    // An integer in [low, high].
    int ReadIntInRange(std::string_view what, int low, int high);
    // Whether every value of the entries a count announces is a number, so
    // that a word among them is the fault to name.
    enum class Entries { Any, Numbers };
    // A count of entries that each take at least tokensPerEntry values: not
    // negative, and not more entries than the rest of the file can hold.
    int ReadCount(std::string_view what, int tokensPerEntry, Entries entries = Entries::Any);
    // The test of ReadCount on a count read already.
    void CheckCount(std::string_view what, int count, int tokensPerEntry, Entries entries = Entries::Any) const;
    // True when nothing but separators is left to read.
    bool AtEnd() const;

    // Line of the value read last (1-based).
    int Line() const { return m_tokenLine; }
    const std::filesystem::path& Path() const { return m_path; }

    // Ends the run: "<file>, line <n>: <problem>".
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailAtLine(int line, const std::string& problem) const;

private:
    InputFile(std::filesystem::path path, std::string text);
    std::string_view NextToken(std::string_view what);
    std::string_view LastToken() const;
    // Ends the run at the first value after the read position that is not a
    // number, if there is one.
    void ReportFirstNonNumberAfter(std::string_view what) const;

    std::filesystem::path m_path;
    std::string m_text;
    std::size_t m_position = 0;
    std::size_t m_tokenStart = 0;  // the value read last, in m_text
    std::size_t m_tokenLength = 0;
    int m_line = 1;
    int m_tokenLine = 1;
};

// Ends the run because `path` cannot be read.
[[noreturn]] void FailToOpen(const std::filesystem::path& path);
// Ends the run: "<file>, line <n>: <problem>".
[[noreturn]] void FailInFile(const std::filesystem::path& path, int line, const std::string& problem);

}  // namespace tirn
