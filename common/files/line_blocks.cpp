/*
 * Hands out views into the current window while a second buffer is filled in the background.
 * CutLine takes lines from the window, Refill joins its unfinished rest to the next window and
 * swaps the buffers, and ReadAhead starts the following read. The reading thread owns m_file and
 * m_ahead until its future is collected, so nothing else may touch them in between.
 */
#include "files/line_blocks.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>

bool CLineBlocks::Open(const std::filesystem::path& path) {
    // The old read must end before the file and buffers it uses are replaced.
    StopReading();
    m_text.clear();
    m_position = 0;
    m_unread = 0;
    m_file = std::ifstream(path, std::ios::binary);
    if (!m_file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    m_unread = static_cast<std::size_t>(size);
    ReadAhead();
    return true;
}

void CLineBlocks::Assign(std::string text) {
    StopReading();
    m_file = std::ifstream();
    m_text = std::move(text);
    m_position = 0;
    m_unread = 0;
}

void CLineBlocks::StopReading() {
    if (m_reading.valid()) m_reading.wait();
    m_reading = std::future<std::size_t>();
}

void CLineBlocks::ReadAhead() {
    m_aheadWanted = std::min(m_window, m_unread);
    if (m_aheadWanted == 0 || !m_file) return;
    m_ahead.resize(m_headroom + m_aheadWanted);
    const auto read = [this] {
        m_file.read(m_ahead.data() + m_headroom, static_cast<std::streamsize>(m_aheadWanted));
        return static_cast<std::size_t>(m_file.gcount());
    };
    try {
        m_reading = std::async(std::launch::async, read);
    } catch (const std::system_error&) {
        // No thread for it: read now.
        std::promise<std::size_t> done;
        // A future that is already filled lets Refill collect the result in the same way in both
        // cases.
        done.set_value(read());
        m_reading = done.get_future();
    }
}

bool CLineBlocks::Refill() {
    if (m_unread == 0 || !m_reading.valid()) return false;
    const std::size_t wanted = m_aheadWanted;
    const std::size_t got = m_reading.get();
    const std::size_t kept = m_text.size() - m_position;
    m_ahead.resize(m_headroom + got);
    if (kept <= m_headroom) {
        // What was not handed out goes just before the next window, in the
        // room left for it there: the window itself is not copied.
        std::memcpy(m_ahead.data() + m_headroom - kept, m_text.data() + m_position, kept);
        m_text.swap(m_ahead);
        // With a headroom of 65536 and 20 bytes kept, these lie at 65516 to 65535 and reading goes
        // on at 65516.
        m_position = m_headroom - kept;
    } else {
        // A line longer than the room: the window grows for it.
        m_text.erase(0, m_position);
        m_text.append(m_ahead, m_headroom, got);
        m_position = 0;
    }
    // A file that shrank while it was read ends where the reading ended.
    m_unread = got < wanted ? 0 : m_unread - got;
    ReadAhead();
    return got > 0;
}

bool CLineBlocks::CutLine(std::string_view& line) {
    if (m_position >= m_text.size()) return false;
    const char* begin = m_text.data() + m_position;
    const std::size_t left = m_text.size() - m_position;
    const void* feed = std::memchr(begin, '\n', left);
    // The line may continue in the next window, so it is not cut yet.
    if (feed == nullptr && m_unread > 0) return false;
    std::size_t length = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : left;
    m_position += feed ? length + 1 : length;
    if (length > 0 && begin[length - 1] == '\r') --length;
    line = std::string_view(begin, length);
    return true;
}

bool CLineBlocks::NextLine(std::string_view& line) {
    while (!CutLine(line)) {
        // Refill has set m_unread to 0 by now or found it so, which lets CutLine give out a last
        // line without a feed.
        if (!Refill()) return CutLine(line);
    }
    return true;
}

void CLineBlocks::NextLines(std::size_t count, std::vector<std::string_view>& lines) {
    lines.clear();
    std::string_view line;
    // Only the first line may refill. A later refill would move the text under the views already
    // collected.
    if (count == 0 || !NextLine(line)) return;
    lines.push_back(line);
    while (lines.size() < count && CutLine(line)) lines.push_back(line);
}
