/*
 * Parses an element-contour text file in one pass and fills the data set's variable, element, node
 * and material tables. ReadFile counts the non-blank lines: the first goes to ParseBLName, the
 * second to ParseNum, and the counts found there decide how many of the following rows are
 * elements and how many are nodes. Elements arrive before the nodes they name, so the bounding
 * box, the node check and the model build wait until the last line is read. A failure returns 0
 * and leaves whatever was already stored in the data set.
 */
#include "files/econ_file_io.h"

#include <memory>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/material_ids.h"
#include "files/read_progress.h"
#include "files/text_scan.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_node_check.h"
#include "mesh/element_table.h"
#include "platform/system/encoding.h"
#include "platform/ui/common_dialogs.h"

namespace {

// The count of a zone piece such as "N=8,": the text after the '='.
int CountOfPiece(std::string_view piece) {
    // A piece without '=' counts as 0, which ParseNum then rejects.
    const std::size_t equals = piece.find('=');
    return equals == std::string_view::npos ? 0 : ScanTruncatedCount(piece.substr(equals + 1));
}

}  // namespace

int CEconFileIO::ReadFile(CFileObject* file) { return file ? ReadFile(file, file->GetFileName()) : 0; }

int CEconFileIO::ReadFile(CFileObject* file, const std::filesystem::path& path) {
    if (file == nullptr) return 0;
    CTextScan scan;
    if (!scan.Load(path)) return 0;
    m_file = file;
    // Ids are handed out from these counters, so they restart with each file for numbering to
    // begin at 1.
    m_nodeCount = m_elementCount = m_nodesRead = m_elementsRead = 0;
    m_columns.clear();

    int lines = 0, elementRows = 0, nodeRows = 0;
    // An element row short of pieces, held until the next line tells
    // whether it goes on there.
    std::vector<std::string_view> shortRow;
    std::string_view line;
    while (scan.NextLine(line)) {
        // Blank lines are not counted, so they may stand anywhere, even between the two halves of
        // a split row.
        if (line.empty()) continue;
        if (lines == 0) {
            if (!ParseBLName(line)) return 0;
        } else if (lines == 1) {
            if (!ParseNum(line, scan.RemainingBytes())) return 0;
        } else if (!shortRow.empty() && IsRestOfRow(shortRow, line)) {
            // With 8 node ids and 2 columns a full row has 11 pieces, so a row of 9 followed by a
            // line of 2 is joined here. The row was counted when its first half was read, so
            // elementRows stays as it is.
            const std::vector<std::string_view> rest = ParseRowData(line);
            shortRow.insert(shortRow.end(), rest.begin(), rest.end());
            ParseElemData(shortRow);
            shortRow.clear();
        } else {
            // The line does not complete the held row, which becomes an element with the pieces it
            // has; the line is then handled as a row of its own.
            if (!shortRow.empty()) ParseElemData(shortRow);
            shortRow.clear();
            if (elementRows < m_elementCount) {
                std::vector<std::string_view> pieces = ParseRowData(line);
                // Counts rows, including those too short to make an element, so that the node rows
                // begin at the right line. Element ids come from m_elementsRead instead and have
                // no gaps.
                ++elementRows;
                if (pieces.size() > 2 && pieces.size() < FullRowSize()) {
                    shortRow = std::move(pieces);
                } else {
                    ParseElemData(pieces);
                }
            } else if (nodeRows < m_nodeCount) {
                ParseCellData(line);
                ++nodeRows;
            }
        }
        ++lines;
    }
    // The last line may itself be a short row with nothing after it.
    if (!shortRow.empty()) ParseElemData(shortRow);
    if (lines < 2) {
        ReportMalformedFile();
        return 0;
    }
    m_file->GetElementTable()->UpdateBoundingBox();
    // Has to pass before BuildModel, which works on the elements and their nodes.
    if (!CheckElementNodes(*m_file)) return 0;
    m_file->BuildModel();
    m_file->SetFileType(TIRN_FILE_ECON);
    SetDocumentShowMode(ELEMENT_MODE);
    return 1;
}

int CEconFileIO::ParseBLName(std::string_view line) {
    const std::size_t at = line.find("variable");
    if (at == std::string_view::npos) {
        plat::ui::MessageBox("请加载正确的强度变量文件!");
        return 0;
    }
    CContourDatas* variables = m_file->GetContourDatas();
    if (variables == nullptr) return 0;
    // Skips the keyword and the one character after it: "variable=a,b" leaves "a,b". The min keeps
    // substr from throwing when the line ends with the keyword.
    std::string_view rest = line.substr(std::min(line.size(), at + std::string_view("variable").size() + 1));
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        // An empty name between commas still gets a column, so later names keep their places; an
        // empty tail after the last comma gets none.
        m_columns.push_back(variables->CreateContourData(DecodeName(TrimWhiteSpace(rest.substr(0, comma)))));
        rest = rest.substr(comma + 1);
    }
    if (!TrimWhiteSpace(rest).empty()) m_columns.push_back(variables->CreateContourData(DecodeName(TrimWhiteSpace(rest))));
    return 1;
}

int CEconFileIO::ParseNum(std::string_view line, std::size_t remainingBytes) {
    std::vector<std::string_view> pieces;
    std::string_view token;
    while (NextToken(line, token)) pieces.push_back(token);
    if (pieces.size() < 5) {
        ReportMalformedFile();
        return 0;
    }
    m_nodeCount = CountOfPiece(pieces[1]);
    m_elementCount = CountOfPiece(pieces[2]);
    // The solver's short files hold a value row per element and no zone.
    if (m_nodeCount <= 0 || m_elementCount <= 0) {
        plat::ui::MessageBox(kEconWithoutMeshMessage);
        return 0;
    }
    // Widened before adding, since two large int counts could overflow. The row check comes first
    // so that a false count does not size the tables.
    if (!RowsFit(static_cast<long long>(m_nodeCount) + m_elementCount, remainingBytes) ||
        !m_file->GetElementTable()->SetElementSize(m_elementCount) || !m_file->GetCellTable()->SetCellSize(m_nodeCount)) {
        ReportMalformedFile();
        return 0;
    }
    // Without '=' find gives npos, and npos + 1 wraps to 0, so the whole piece is taken as the
    // kind.
    const std::string_view kind = pieces[4].substr(std::min(pieces[4].size(), pieces[4].find('=') + 1));
    // Triangles are plane elements too (three node ids a row).
    const bool quadrilateral = plat::sys::EqualsNoCase(kind, "QUADRILATERAL");
    const bool triangle = plat::sys::EqualsNoCase(kind, "TRIANGLE");
    m_file->SetModeType(quadrilateral || triangle ? TIRN_MODE_2D : TIRN_MODE_3D);
    // Any other kind is read as a 3D element with eight node ids.
    m_nodeIdsPerRow = quadrilateral ? 4 : triangle ? 3 : 8;
    return 1;
}

std::vector<std::string_view> CEconFileIO::ParseRowData(std::string_view row) {
    // A single tab anywhere switches the whole row to cutting at tabs.
    const bool tabs = row.find('\t') != std::string_view::npos;
    std::vector<std::string_view> pieces;
    std::string_view token;
    while (tabs ? NextToken(row, token, true) : NextToken(row, token)) pieces.push_back(token);
    return pieces;
}

std::size_t CEconFileIO::FullRowSize() const {
    return 1 + static_cast<std::size_t>(m_nodeIdsPerRow) + m_columns.size();
}

bool CEconFileIO::IsRestOfRow(const std::vector<std::string_view>& shortRow, std::string_view line) const {
    // Only an exact fit counts. A held row has at least three pieces, so a complete row after it
    // always exceeds the sum and is never swallowed.
    return shortRow.size() + ParseRowData(line).size() == FullRowSize();
}

void CEconFileIO::ParseElemData(const std::vector<std::string_view>& pieces) {
    if (pieces.size() <= 2) return;

    // Taken after the size test, so a row that makes no element uses up no id.
    const int id = ++m_elementsRead;
    const int material = UsableMaterialId(ScanInt(pieces[0]));
    EnsureDefaultMaterial(*m_file->GetMaterialTable(), material);

    auto element = std::make_unique<CElement>(m_file);
    const std::size_t firstValue = static_cast<std::size_t>(m_nodeIdsPerRow) + 1;
    for (std::size_t p = 1; p < std::min(firstValue, pieces.size()); ++p) element->AppendCellID(ScanInt(pieces[p]));
    // Values past the named columns are ignored.
    for (std::size_t p = firstValue; p < pieces.size() && p - firstValue < m_columns.size(); ++p) {
        const double value = ScanDouble(pieces[p]);
        m_columns[p - firstValue]->UpdateMinMaxValue(value);
        element->AppendData(value);
    }
    element->SetElementID(id);
    element->SetMaterialId(material);
    // Kept because the unique_ptr is empty after the move; it is used only once the table has
    // accepted the element.
    CElement* stored = element.get();
    if (m_file->GetElementTable()->AddElement(std::move(element))) stored->BuildTopo();
}

void CEconFileIO::ParseCellData(std::string_view row) {
    m_numbers.clear();
    std::string_view token;
    while (NextToken(row, token)) m_numbers.push_back(ScanDouble(token));
    // Nodes are numbered by row order from 1, and these are the ids the element rows refer to.
    const int id = ++m_nodesRead;
    // Missing coordinates become 0: the row "1.5 2.0" gives (1.5, 2.0, 0).
    const double x = m_numbers.size() > 0 ? m_numbers[0] : 0.0;
    const double y = m_numbers.size() > 1 ? m_numbers[1] : 0.0;
    // A fourth number (the solver writes "%e " after each) keeps z too.
    const double z = m_numbers.size() >= 3 ? m_numbers[2] : 0.0;
    m_file->GetCellTable()->BuildCell(id, x, y, z);
}
