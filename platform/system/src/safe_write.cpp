#include "platform/system/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <random>

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

// Writes left before the injected fault; 0 when none is set.
std::atomic<int> writesBeforeFault{0};
std::atomic<int> faultError{ENOSPC};

// 0 or the injected error of this write.
int InjectedFault() {
    int left = writesBeforeFault.load();
    while (left > 0 && !writesBeforeFault.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1 ? faultError.load() : 0;
}

// One logical write: all of `data` at the file's position, or an errno.
int WriteAll(int fd, std::string_view data) {
    const int injected = InjectedFault();
    // An injected fault cuts the write short, as a full disk does.
    if (injected) data = data.substr(0, data.size() / 2);
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return injected;
}

int CloseChecked(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : errno; }

// Gives the new file the mode and owner of the one it replaces; a link that
// is replaced itself gives nothing (its own mode means nothing).
int CopyModeAndOwner(int fd, const fs::path& target, Links links) {
    struct stat info{};
    const int status = links == Links::Follow ? stat(target.c_str(), &info) : lstat(target.c_str(), &info);
    if (status != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(info.st_mode)) return 0;
    if (fchmod(fd, info.st_mode & 07777) != 0) return errno;
    // Only root may give the file to another owner; a failure keeps ours.
    [[maybe_unused]] const int chowned = fchown(fd, info.st_uid, info.st_gid);
    return 0;
}

// The file a path names once symbolic links are followed, so a link keeps
// pointing at the replaced file; the path itself when links are replaced.
fs::path ReplacedFile(const fs::path& file, Links links, int& error) {
    std::error_code code;
    if (links == Links::Replace || !fs::is_symlink(fs::symlink_status(file, code))) return file;
    const fs::path target = fs::weakly_canonical(file, code);
    error = code ? code.value() : 0;
    return target;
}

}  // namespace

std::string WriteResult::Reason() const { return error == 0 ? std::string() : std::string(std::strerror(error)); }

FileReplacement::FileReplacement(const fs::path& file, Links links) : links_(links) {
    target_ = ReplacedFile(file, links, error_);
    if (error_) return;
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_ = target_.parent_path() /
                ("." + target_.filename().string() + "." + std::to_string(random() % 1000000) + ".tmp");
        fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) error_ = errno;
}

FileReplacement::~FileReplacement() { Drop(); }

WriteResult FileReplacement::Write(std::string_view bytes) {
    if (!error_) error_ = WriteAll(fd_, bytes);
    return {error_};
}

WriteResult FileReplacement::Commit() {
    if (!error_) error_ = CopyModeAndOwner(fd_, target_, links_);
    if (!error_ && fdatasync(fd_) != 0) error_ = errno;
    if (fd_ >= 0) {
        const int closed = CloseChecked(fd_);
        fd_ = -1;
        if (!error_) error_ = closed;
    }
    if (!error_ && rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    const WriteResult result{error_};
    if (error_) Drop();
    temp_.clear();
    return result;
}

void FileReplacement::Drop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
}

WriteResult ReplaceFileContents(const fs::path& file, std::string_view bytes, Links links) {
    FileReplacement replacement(file, links);
    replacement.Write(bytes);
    return replacement.Commit();
}

std::string ToCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) converted += '\r';
        converted += text[k];
    }
    return converted;
}

LineAppender::~LineAppender() {
    if (fd_ >= 0) close(fd_);
}

WriteResult LineAppender::Open(const fs::path& file, Start start) {
    if (fd_ >= 0) close(fd_);
    held_.clear();
    // A link goes and a file of ours takes its place; one put there after
    // that is refused (ELOOP), not followed.
    struct stat info{};
    if (lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && unlink(file.c_str()) != 0) return {errno};
    // Read too: a file cut meanwhile is looked at for its last byte.
    const int flags =
        O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | (start == Start::Empty ? O_TRUNC : 0);
    fd_ = open(file.c_str(), flags, 0666);
    return {fd_ < 0 ? errno : 0};
}

WriteResult LineAppender::Append(std::string_view text) {
    if (fd_ < 0) return {EBADF};
    held_ += text;
    const std::size_t lastEnd = held_.rfind('\n');
    if (lastEnd == std::string::npos) return {};
    return WriteHeld(lastEnd + 1);
}

WriteResult LineAppender::Close() {
    if (fd_ < 0) return {EBADF};
    WriteResult result = held_.empty() ? WriteResult{} : WriteHeld(held_.size());
    if (result && fdatasync(fd_) != 0) result.error = errno;
    // A file whose name went while it was written is lost with its lines.
    struct stat info{};
    if (result && fstat(fd_, &info) == 0 && info.st_nlink == 0) result.error = ENOENT;
    const int closed = CloseChecked(fd_);
    fd_ = -1;
    held_.clear();
    if (result) result.error = closed;
    return result;
}

namespace {

// Whether the file of `fd`, `size` bytes long, ends a line (or is empty).
bool EndsLine(int fd, off_t size) {
    char last = '\n';
    return size == 0 || pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

// Writes the first `length` held bytes in one write at the end of the file;
// a failure cuts the file back so no part of them stays, and drops them. A
// file cut in the middle of a line by someone else gets a line end first, so
// the lines written stay whole and apart.
WriteResult LineAppender::WriteHeld(std::size_t length) {
    const std::string_view lines(held_.data(), length);
    std::string converted = lineEnd_ == LineEnd::CrLf ? ToCrLf(lines) : std::string(lines);
    const off_t before = lseek(fd_, 0, SEEK_END);
    if (before < 0) return {errno};
    if (!EndsLine(fd_, before)) converted.insert(0, lineEnd_ == LineEnd::CrLf ? "\r\n" : "\n");
    const int error = WriteAll(fd_, converted);
    if (error) {
        // Best effort: a file that cannot even be cut keeps the part written.
        [[maybe_unused]] const int cut = ftruncate(fd_, before);
    }
    held_.erase(0, length);
    return {error};
}

WriteResult AppendLinesToFile(const fs::path& file, std::string_view text, LineAppender::LineEnd lineEnd) {
    LineAppender appender(lineEnd);
    WriteResult result = appender.Open(file, LineAppender::Start::Keep);
    if (result) result = appender.Append(text);
    const WriteResult closed = appender.IsOpen() ? appender.Close() : WriteResult{};
    return result ? closed : result;
}

void FailNthWrite(int n, int error) {
    faultError = error;
    writesBeforeFault = n > 0 ? n : 0;
}

}  // namespace plat::sys
