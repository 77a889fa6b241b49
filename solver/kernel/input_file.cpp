/*
 * Splits a text held whole in memory into tokens and converts each to the type the caller asks
 * for. The read methods all go through NextToken, which only moves forward and records the span
 * and line of the token; the error messages rely on that record. Callers must therefore ask for
 * values in the order in which the file holds them. Bad content ends in a FatalError with path and
 * line, while TryOpen reports an unreadable file by an empty result.
 */
#include "kernel/input_file.h"

#include <climits>
#include <cmath>

#include "kernel/fatal_error.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

namespace tirn {

namespace {

// Only these six characters part tokens; a comma, for instance, stays inside its token.
bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Quoted(std::string_view token)
{
    return "\"" + std::string(token) + "\"";
}

}  // namespace

std::optional<InputFile> InputFile::TryOpen(const std::filesystem::path& path)
{
    std::error_code error;
    // The error code keeps this test from throwing: a missing path or a folder simply gives false.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    auto text = plat::sys::ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    return InputFile(path, std::move(*text));
}

InputFile InputFile::Open(const std::filesystem::path& path)
{
    auto file = TryOpen(path);
    if (!file)
        FailToOpen(path);
    return std::move(*file);
}

InputFile InputFile::FromText(std::filesystem::path path, std::string text)
{
    return InputFile(std::move(path), std::move(text));
}

InputFile::InputFile(std::filesystem::path path, std::string text)
    : m_path(std::move(path)), m_text(std::move(text))
{
}

// Skips separators while counting line ends, then takes everything up to the next separator. The
// returned view points into m_text, so it must not outlive this object or a move of it.
std::string_view InputFile::NextToken(std::string_view what)
{
    while (m_position < m_text.size() && IsSeparator(m_text[m_position])) {
        if (m_text[m_position] == '\n')
            ++m_line;
        ++m_position;
    }
    // Set before the end test, so that a missing value is reported at the line where the text
    // ends.
    m_tokenLine = m_line;
    if (m_position == m_text.size())
        Fail("the file ends where " + std::string(what) + " was expected");
    const std::size_t start = m_position;
    while (m_position < m_text.size() && !IsSeparator(m_text[m_position]))
        ++m_position;
    m_tokenStart = start;
    m_tokenLength = m_position - start;
    return LastToken();
}

std::string_view InputFile::LastToken() const
{
    return std::string_view(m_text).substr(m_tokenStart, m_tokenLength);
}

int InputFile::ReadInt(std::string_view what)
{
    const std::string_view token = NextToken(what);
    const auto value = plat::sys::ParseInt(token);
    if (!value)
        Fail("expected " + std::string(what) + " (an integer), found " + Quoted(token));
    // Must come before the cast, which would not keep a value that int cannot hold.
    if (*value < INT_MIN || *value > INT_MAX)
        Fail(std::string(what) + " " + Quoted(token) + " is out of range");
    return static_cast<int>(*value);
}

double InputFile::ReadReal(std::string_view what)
{
    const double value = ReadAnyReal(what);
    // Infinity and nan get through ReadAnyReal and are turned away here. LastToken still returns
    // their text, as nothing has been read since.
    if (!std::isfinite(value))
        Fail("expected " + std::string(what) + " (a finite number), found " + Quoted(LastToken()));
    return value;
}

double InputFile::ReadAnyReal(std::string_view what)
{
    const std::string_view token = NextToken(what);
    const auto value = plat::sys::ParseDouble(token);
    if (!value)
        Fail("expected " + std::string(what) + " (a number), found " + Quoted(token));
    return *value;
}

std::string InputFile::ReadWord(std::string_view what)
{
    return std::string(NextToken(what));
}

int InputFile::ReadIntInRange(std::string_view what, int low, int high)
{
    const int value = ReadInt(what);
    if (value < low || value > high) {
        Fail(std::string(what) + " " + std::to_string(value) + " is out of range " + std::to_string(low) +
             " to " + std::to_string(high));
    }
    return value;
}

int InputFile::ReadCount(std::string_view what, int tokensPerEntry, Entries entries)
{
    const int count = ReadInt(what);
    CheckCount(what, count, tokensPerEntry, entries);
    return count;
}

void InputFile::CheckCount(std::string_view what, int count, int tokensPerEntry, Entries entries) const
{
    // Tested first, because the cast to size_t below would turn a negative count into a huge one
    // and give the wrong message.
    if (count < 0)
        Fail(std::string(what) + " " + std::to_string(count) + " is negative");
    // Every value takes at least one character and one separator.
    const std::size_t rest = m_text.size() - m_position;
    // The last value may lack a separator, hence the + 1: with 11 characters left and 2 tokens per
    // entry, (11 + 1) / 4 = 3 entries fit at most. tokensPerEntry must not be zero.
    const std::size_t atMost = (rest + 1) / (2 * static_cast<std::size_t>(tokensPerEntry));
    if (static_cast<std::size_t>(count) > atMost) {
        // A value that is not a number is the likelier fault than a wrong
        // count: name it, where it stands.
        if (entries == Entries::Numbers)
            ReportFirstNonNumberAfter(what);
        // Also reached after the search for a word, which returns when everything left is a
        // number.
        Fail(std::string(what) + " " + std::to_string(count) + " announces more entries than the file holds");
    }
}

// Starts at the beginning of the current line to get the field numbers right, but tests only
// tokens from the read position on. If 9 was just read from the line "9 1.0 x", the fault is named
// as field 3.
void InputFile::ReportFirstNonNumberAfter(std::string_view what) const
{
    int line = m_line;
    // Fields are counted from the start of the line.
    const std::size_t lineStart = m_text.rfind('\n', m_position == 0 ? 0 : m_position - 1);
    std::size_t p = lineStart == std::string::npos ? 0 : lineStart + 1;
    int field = 0;
    bool beforePosition = true;
    while (p < m_text.size()) {
        if (beforePosition && p >= m_position)
            beforePosition = false;
        if (IsSeparator(m_text[p])) {
            if (m_text[p] == '\n') {
                ++line;
                field = 0;
            }
            ++p;
            continue;
        }
        const std::size_t start = p;
        while (p < m_text.size() && !IsSeparator(m_text[p]))
            ++p;
        ++field;
        const std::string_view token = std::string_view(m_text).substr(start, p - start);
        if (!beforePosition && !plat::sys::ParseDouble(token)) {
            FailAtLine(line, "field " + std::to_string(field) + ": expected a number of the entries that " +
                                 std::string(what) + " announces, found " + Quoted(token));
        }
    }
}

bool InputFile::AtEnd() const
{
    // Looks ahead with an index of its own, so the read position and line count stay as they are.
    for (std::size_t p = m_position; p < m_text.size(); ++p)
        if (!IsSeparator(m_text[p]))
            return false;
    return true;
}

void InputFile::Fail(const std::string& problem) const
{
    // Names the line of the last token asked for, so a check made later than the read still points
    // to the latest read.
    FailAtLine(m_tokenLine, problem);
}

void InputFile::FailAtLine(int line, const std::string& problem) const
{
    FailInFile(m_path, line, problem);
}

void FailInFile(const std::filesystem::path& path, int line, const std::string& problem)
{
    throw FatalError(path.string() + ", line " + std::to_string(line) + ": " + problem + "\n");
}

void FailToOpen(const std::filesystem::path& path)
{
    throw FatalError("Cannot open the input file " + path.string() + "\n");
}

}  // namespace tirn
