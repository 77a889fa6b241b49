#pragma once
// Reader of curve table files (the solver's Disp_Load.txt among them): a
// header line of column names, then rows of numbers, all in code page 936.
// Tokens are separated by blanks only: a tab is an ordinary character, so a
// tab-separated line is one token, and a line of blanks is one empty token
// (a row adding 0 to the first column).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

class CCurveObject;

class CCurveTableReader {
public:
    using ColorTable = std::array<unsigned long, 10>;

    // Column k of a header takes colour k mod 10 of the table; a row longer
    // than the header is cut to it.
    CCurveTableReader(CCurveObject& table, const ColorTable& colors);
    // The draw-curve reader: columns keep colour 0, and a row is used only
    // when it has exactly as many values as the header has names.
    explicit CCurveTableReader(CCurveObject& table);

    // Reads the file into the table, then gives every column its default
    // axis. A file that cannot be opened reads as a file without lines, so
    // the table keeps its columns.
    void ReadTxtTable(const std::filesystem::path& path);
    // The header replaces the table's columns by one empty column per name.
    void ReadTableHeader(const std::string& line);
    // Token k is the value of column k; tokens beyond the header's names
    // have no column and are ignored.
    void ReadTableRow(const std::string& line);

    // Appends the tokens of the trimmed text cut at the separator; a run of
    // blanks after a separator is skipped. A separator at the very start of
    // the rest ends the cutting: the rest, separator included, is the last
    // token. The last token is appended even when empty.
    static void SplitString(std::vector<std::string>& tokens, std::string text, const std::string& separator);

private:
    CCurveObject& m_table;
    const ColorTable* m_colors = nullptr;
    bool m_bWholeRowsOnly = false;
};
