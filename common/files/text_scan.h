#pragma once
// Fast scanning of model and result text files: the whole file in memory,
// lines cut without copying, tokens cut at blanks (or tabs) and numbers
// converted with atof/atoi meaning in the "C" locale, without allocating.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CTextScan {
public:
    // Reads the whole file; false (and no text) when it cannot be read.
    bool Load(const std::filesystem::path& path);
    // Takes the text as is (a file already in memory).
    void Assign(std::string text);

    // The next line without its line feed and without one carriage return
    // before it; false at the end. A last line without a line feed counts.
    bool NextLine(std::string_view& line);
    // Forgets the text after the last line feed: in a format whose lines
    // all end in one, a last line without it is a line cut short.
    void DropUnterminatedLastLine();
    // Bytes not yet handed out as lines.
    std::size_t RemainingBytes() const { return m_text.size() - m_position; }
    std::size_t Size() const { return m_text.size(); }

private:
    std::string m_text;
    std::size_t m_position = 0;
};

// Cuts the first token off `rest`: leading separators are skipped and the
// token runs to the next separator. Blanks always separate; tabs only when
// asked. False when nothing but separators is left.
bool NextToken(std::string_view& rest, std::string_view& token, bool tabSeparates = false);

// atof: the leading number after white space, 0 when there is none.
double ScanDouble(std::string_view text);
// atoi: the leading integer after white space, 0 when there is none,
// clamped to the int range.
int ScanInt(std::string_view text);
// The same, false (with 0) when the text does not begin with a number: a
// row of a file may then be refused instead of read as zeros.
bool TryScanDouble(std::string_view text, double& value);
bool TryScanInt(std::string_view text, int& value);
// Appends the numbers of a row, its tokens (NextToken) each converted by
// TryScanDouble; false at the first token that is no number (whose 0 is
// appended too).
bool ScanNumberRow(std::string_view row, std::vector<double>& values);
// A fixed-width field that holds one integer between blanks and nothing
// else; false for an empty field or any other character.
bool ScanFieldInt(std::string_view field, int& value);
// A count written as a floating-point number, truncated; 0 for a value that
// is no number, and clamped to the int range.
int ScanTruncatedCount(std::string_view text);
// The value truncated towards zero, clamped to int; 0 for NaN.
int TruncateToInt(double value);

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimWhiteSpace(std::string_view text);
// A name taken from a file that may be GBK or UTF-8, as UTF-8.
std::string DecodeName(std::string_view text);
