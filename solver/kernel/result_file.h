#pragma once
// Writing the files of the data folder. A file is whole or not there: a
// replaced file is written beside its old version and renamed over it, and a
// growing file gains whole lines only. A symbolic link in the data folder is
// replaced by the file, never written through. A write that fails ends the run
// (FatalError naming the file and the reason).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/safe_write.h"

namespace tirn {

enum class FileMode { Truncate, Append };

// Whether this process writes the data folder (by default it does). The ranks
// of a distributed run other than 0 compute what rank 0 writes and write
// nothing: every writer below then takes its text and leaves the disk alone.
void SetWritesDataFolder(bool writes);
bool WritesDataFolder();

// Writes `text`, every "\n" as CR LF, as `file` (Truncate) or at its end (Append).
void WriteResultFile(const std::filesystem::path& file, std::string_view text, FileMode mode = FileMode::Truncate);

class ResultFileWriter;

// Appends row `row` (whole lines) to the text; may change nothing but what
// belongs to that row alone.
using RowFormatter = std::function<void(std::size_t row, std::string& text)>;

// A result file written while its text is built, so that a large file never
// stands whole in memory: its many rows go out through AppendRows a wave of
// blocks at a time. The file takes its place at Finish only, whole; dropped
// before, the old file stays. Every "\n" is written as CR LF.
class ResultFileWriter {
public:
    explicit ResultFileWriter(const std::filesystem::path& file);

    // Writes `rest` and puts the file in place.
    void Finish(std::string_view rest);

private:
    friend void AppendRows(ResultFileWriter*, std::string&, std::size_t, const RowFormatter&);

    void Write(std::string_view text);
    // `text` already has CR LF line ends.
    void WriteConverted(std::string_view text);

    std::filesystem::path m_path;
    std::optional<plat::sys::FileReplacement> m_file;  // none where the data folder is not written
};

// Rows [0, count), as appended one after another, the workers formatting a
// block of rows each: into `file` after what `text` holds, or (null file)
// onto `text`.
void AppendRows(ResultFileWriter* file, std::string& text, std::size_t count, const RowFormatter& appendRow);

// Ends the run: "Cannot write <what> <file>: <reason>".
[[noreturn]] void FailToWrite(const char* what, const std::filesystem::path& file,
                              const plat::sys::WriteResult& result);

// A file of the data folder kept open while it grows line by line, every
// "\n" as CR LF. `what` names it in the message of a failure ("the run log").
class GrowingFile {
public:
    explicit GrowingFile(const char* what) : m_what(what) {}

    // Creates or empties the file; the only call that reports a failure
    // instead of ending the run.
    plat::sys::WriteResult Open(const std::filesystem::path& file);
    bool IsOpen() const { return m_file.IsOpen(); }
    void Append(std::string_view text);
    // Writes a last unended line, syncs and closes.
    void Close();
    // Appends and closes when the file can still be written, and never fails:
    // the last words of a run that is ending anyway.
    void AppendLastWords(std::string_view text);

private:
    [[noreturn]] void Fail(const plat::sys::WriteResult& result);

    const char* m_what;
    plat::sys::LineAppender m_file;
    std::filesystem::path m_path;
};

}  // namespace tirn
