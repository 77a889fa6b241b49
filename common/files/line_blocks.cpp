#include "files/line_blocks.h"

#include <algorithm>
#include <cstring>
#include <system_error>

bool CLineBlocks::Open(const std::filesystem::path& path) {
    m_text.clear();
    m_position = 0;
    m_unread = 0;
    m_file = std::ifstream(path, std::ios::binary);
    if (!m_file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    m_unread = static_cast<std::size_t>(size);
    return true;
}

void CLineBlocks::Assign(std::string text) {
    m_file = std::ifstream();
    m_text = std::move(text);
    m_position = 0;
    m_unread = 0;
}

bool CLineBlocks::Refill() {
    if (m_unread == 0 || !m_file) return false;
    m_text.erase(0, m_position);
    m_position = 0;
    const std::size_t kept = m_text.size();
    // A line longer than the window still fits: the window grows for it.
    const std::size_t room = std::max(m_window, 2 * kept) - kept;
    const std::size_t wanted = std::min(room, m_unread);
    m_text.resize(kept + wanted);
    m_file.read(m_text.data() + kept, static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(m_file.gcount());
    m_text.resize(kept + got);
    // A file that shrank while it was read ends where the reading ended.
    m_unread = got < wanted ? 0 : m_unread - got;
    return got > 0;
}

bool CLineBlocks::CutLine(std::string_view& line) {
    if (m_position >= m_text.size()) return false;
    const char* begin = m_text.data() + m_position;
    const std::size_t left = m_text.size() - m_position;
    const void* feed = std::memchr(begin, '\n', left);
    if (feed == nullptr && m_unread > 0) return false;
    std::size_t length = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : left;
    m_position += feed ? length + 1 : length;
    if (length > 0 && begin[length - 1] == '\r') --length;
    line = std::string_view(begin, length);
    return true;
}

bool CLineBlocks::NextLine(std::string_view& line) {
    while (!CutLine(line)) {
        if (!Refill()) return CutLine(line);
    }
    return true;
}

void CLineBlocks::NextLines(std::size_t count, std::vector<std::string_view>& lines) {
    lines.clear();
    std::string_view line;
    if (count == 0 || !NextLine(line)) return;
    lines.push_back(line);
    while (lines.size() < count && CutLine(line)) lines.push_back(line);
}
