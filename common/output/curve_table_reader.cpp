/*
 * Turns text lines into columns of a curve table: the first non-empty line creates the columns,
 * and later ones add values to them. The axis settings follow after the last row, since they
 * derive from the finished value ranges. The header has to be read before the rows, which
 * otherwise go into whatever columns the table already holds.
 */
#include "output/curve_table_reader.h"

#include <fstream>

#include "foundation/com_function.h"
#include "output/curve_data.h"
#include "platform/system/encoding.h"

namespace {

void TrimLeftBlanks(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

}  // namespace

// Table and colours are held by reference and must outlive the reader.
CCurveTableReader::CCurveTableReader(CCurveObject& table, const ColorTable& colors)
    : m_table(table), m_colors(&colors) {}

CCurveTableReader::CCurveTableReader(CCurveObject& table) : m_table(table), m_bWholeRowsOnly(true) {}

void CCurveTableReader::SplitString(std::vector<std::string>& tokens, std::string text, const std::string& separator)
{
    TrimLeftBlanks(text);
    CComFunction::TrimRight(text);
    std::size_t at = text.find(separator);
    // With a comma as separator, "1,,2" gives "1" and ",2", because the rest then starts with the
    // separator.
    while (at != std::string::npos && at > 0) {
        tokens.push_back(text.substr(0, at));
        text.erase(0, at + separator.size());
        TrimLeftBlanks(text);
        at = text.find(separator);
    }
    tokens.push_back(text);
}

void CCurveTableReader::ReadTxtTable(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string line;
    bool headerRead = false;
    while (file && std::getline(file, line)) {
        // Binary mode leaves the carriage return in place, and a line holding nothing else has to
        // count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string text = plat::sys::GbkToUtf8(line);
        if (headerRead) {
            ReadTableRow(text);
        } else {
            ReadTableHeader(text);
            headerRead = true;
        }
    }
    for (CCurveData* column : m_table.GetDatas())
        if (column != nullptr) column->InitCoord();
}

void CCurveTableReader::ReadTableHeader(const std::string& line)
{
    std::vector<std::string> names;
    SplitString(names, line, " ");
    // Deletes the old columns, so pointers to them held elsewhere become invalid.
    m_table.Clear();
    for (std::size_t k = 0; k < names.size(); ++k) {
        auto* column = new CCurveData(static_cast<int>(k), names[k]);
        if (m_colors != nullptr) column->SetColor((*m_colors)[k % m_colors->size()]);
        m_table.Add(column);
    }
}

void CCurveTableReader::ReadTableRow(const std::string& line)
{
    std::vector<std::string> tokens;
    SplitString(tokens, line, " ");
    const std::vector<CCurveData*>& columns = m_table.GetDatas();
    if (m_bWholeRowsOnly && tokens.size() != columns.size()) return;
    for (std::size_t k = 0; k < tokens.size() && k < columns.size(); ++k)
        columns[k]->AddData(CComFunction::atod_Tool(tokens[k]));
}
