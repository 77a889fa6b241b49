#pragma once
// The lines of a large text file a window at a time: a window of the file
// is held in memory (never the whole file), and lines are handed out one by
// one or many at once, without copying. While the lines of one window are
// handed out, the next is read on a thread of its own. A text already in
// memory is one window. Lines keep the meaning of CTextScan: without their line feed and
// one carriage return before it; a last line without a line feed counts.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <vector>

class CLineBlocks {
public:
    static constexpr std::size_t kDefaultWindow = 16u << 20;

    static constexpr std::size_t kMostHeadroom = 64u << 10;

    explicit CLineBlocks(std::size_t window = kDefaultWindow)
        : m_window(window), m_headroom(window < kMostHeadroom ? window : kMostHeadroom) {}
    CLineBlocks(const CLineBlocks&) = delete;
    CLineBlocks& operator=(const CLineBlocks&) = delete;

    // Opens the file; false (and no lines) when it cannot be read.
    bool Open(const std::filesystem::path& path);
    // Takes the text as is.
    void Assign(std::string text);

    // The next line; false at the end. The view stays valid until the next
    // call of NextLine or NextLines.
    bool NextLine(std::string_view& line);
    // Replaces `lines` by up to `count` next lines (fewer when the window
    // ends first, none only at the end); the views stay valid until the next
    // call of NextLine or NextLines.
    void NextLines(std::size_t count, std::vector<std::string_view>& lines);
    // Bytes of the text not yet handed out as lines.
    std::size_t RemainingBytes() const { return m_unread + (m_text.size() - m_position); }

private:
    // Moves what was not handed out to the front and reads on; false when
    // nothing is left to read.
    bool Refill();
    // The line at the position when its line feed is in the window (or the
    // file is read to its end); false when the window must be refilled.
    bool CutLine(std::string_view& line);

    // Starts reading the next window of the file into m_ahead.
    void ReadAhead();
    // Waits for a reading in progress and forgets it.
    void StopReading();

    std::size_t m_window;
    std::size_t m_headroom;  // bytes before the next window for the rest of this one
    std::ifstream m_file;
    std::string m_text;
    std::size_t m_position = 0;
    std::size_t m_unread = 0;  // bytes of the file not read into the window
    std::string m_ahead;       // the next window, after m_headroom bytes
    std::size_t m_aheadWanted = 0;
    // Bytes read into m_ahead. Last, so that it is destroyed (and waited
    // for) before what its thread writes.
    std::future<std::size_t> m_reading;
};
