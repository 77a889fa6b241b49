#pragma once
// Files written so that a failure or a crash never leaves a cut-short file:
// a replacement is whole or not there, a growing file gains whole lines only.
// Every write reports the errno of its first failure.
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace plat::sys {

// Outcome of a write: 0 or the errno of the first failure.
struct WriteResult {
    int error = 0;

    explicit operator bool() const { return error == 0; }
    // The system's text for the error ("No space left on device").
    std::string Reason() const;
};

// What a replacement does when the path it writes is a symbolic link. A file
// the user keeps (an input file, a setting) may be a link into another
// folder on purpose: the file it points at is replaced and the link stays.
// A file the program makes (a result, a log) replaces the link itself with a
// file of its own, so it never writes over a file elsewhere.
enum class Links { Follow, Replace };

// Replaces `file` by `bytes`, whole or not at all: the bytes go to a new file
// in the same folder, which is flushed to the disk and renamed over the old
// one. On any failure the old file stays as it was and the new one is
// removed. A replaced file keeps its permissions (and its owner, where we may
// give it); a symbolic link is dealt with as `links` says.
WriteResult ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                                Links links = Links::Follow);

// The same written in pieces, for a file too large to build in memory: the
// pieces go to the new file, and only Commit puts it in place. A replacement
// dropped without Commit, or whose Commit fails, leaves the old file alone.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& file, Links links = Links::Follow);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // After a failure further pieces are ignored and the failure is kept.
    WriteResult Write(std::string_view bytes);
    // Syncs the new file and renames it over the old one; once only.
    WriteResult Commit();

private:
    void Drop();

    std::filesystem::path target_;
    Links links_;
    std::filesystem::path temp_;
    int fd_ = -1;
    int error_ = 0;
};

// `text` with every "\n" that is not already preceded by "\r" as "\r\n".
std::string ToCrLf(std::string_view text);

// A file that grows a line at a time (a log, a result history). Text is held
// until its line is complete, and each complete run of lines goes to the
// file in one write at its end, so a crash leaves whole lines only; lines
// whose write fails are taken back (the file cut to its size before them)
// and dropped. A file cut within a line by someone else gets a line end
// before the next lines. A symbolic link in its place is replaced by a new
// file (Links::Replace), never written through. Closed by the destructor.
class LineAppender {
public:
    enum class Start { Empty, Keep };
    enum class LineEnd { AsGiven, CrLf };

    explicit LineAppender(LineEnd lineEnd = LineEnd::CrLf) : lineEnd_(lineEnd) {}
    ~LineAppender();
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    // Opens `file`, created when missing (and when a link); Start::Empty
    // empties it first.
    WriteResult Open(const std::filesystem::path& file, Start start);
    bool IsOpen() const { return fd_ >= 0; }
    // Adds `text`; the lines it completes are written at once.
    WriteResult Append(std::string_view text);
    // Writes a last line without end, if one is held, syncs and closes.
    // ENOENT when the file was removed meanwhile: its lines are lost.
    WriteResult Close();

private:
    WriteResult WriteHeld(std::size_t length);

    LineEnd lineEnd_;
    int fd_ = -1;
    std::string held_;
};

// Appends `text` to `file` (created when missing) as LineAppender does.
WriteResult AppendLinesToFile(const std::filesystem::path& file, std::string_view text,
                              LineAppender::LineEnd lineEnd = LineAppender::LineEnd::CrLf);

// For tests: the n-th write from now through these helpers (1 = the next one)
// stops after half of its bytes and fails with `error`, as a full disk does;
// n = 0 turns the fault off.
void FailNthWrite(int n, int error = ENOSPC);

}  // namespace plat::sys
