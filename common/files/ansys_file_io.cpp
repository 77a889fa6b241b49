/*
 * Loads an ANSYS text deck into a data set in two stages. The first goes through the lines once
 * with m_block as its state: ReadOutsideLine looks for commands and block starts, ReadBlockLine
 * takes the lines of an open block and collects node and element rows. The second, after the last
 * line, chooses the elements to keep, checks them against the nodes and stores both. Problems are
 * gathered in m_report rather than ending the reading, and a single one keeps the nodes and
 * elements from being stored.
 */
#include "files/ansys_file_io.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "display/contour_data.h"
#include "files/ansys_element_types.h"
#include "files/file_object.h"
#include "files/material_ids.h"
#include "files/read_progress.h"
#include "files/text_scan.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/encoding.h"
#include "setup/material_table.h"

namespace {

constexpr std::string_view kCellIdentify = "NBLOCK";
constexpr std::string_view kElementIdentify = "EBLOCK";
constexpr std::string_view kMaterialSectionField1 = "EN";
constexpr std::string_view kMaterialSectionField3 = "ATTR";
constexpr std::string_view kMaterialSectionEnd = "BFUNIF,TEMP,_TINY";
constexpr std::string_view kElementTypeCommand = "ET";
// The line that closes a node block in place of a "-1" row.
constexpr std::string_view kNodeBlockEndCommand = "N";

// Fields of an element row.
constexpr int kMaterialField = 0;
constexpr int kTypeField = 1;
constexpr int kNodeCountField = 8;
constexpr int kElementNumberField = 10;
constexpr int kFirstNodeField = 11;
// Fields are counted from 0: eleven leading fields, then the nodes. Fifteen fields leave room for
// at least four nodes on the line.
constexpr int kMinimumFieldCount = 15;

// The field after commaNumber commas, empty when the line has fewer. For "ET,1,186" the numbers 0,
// 1 and 2 give "ET", "1" and "186". The last field has no comma behind it; the count computed from
// npos is then huge and substr cuts it at the end of the line.
std::string_view FieldBefore(std::string_view line, std::size_t commaNumber) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < commaNumber; ++i) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    return line.substr(start, line.find(',', start) - start);
}

bool IsField(std::string_view field, std::string_view name) {
    return plat::sys::EqualsNoCase(TrimWhiteSpace(field), name);
}

bool IsCommand(std::string_view line, std::string_view name) {
    // FieldBefore(line, 0) returns the whole line when there is no comma, so the comma is asked
    // for first; a line with the bare word is no command.
    return line.find(',') != std::string_view::npos && IsField(FieldBefore(line, 0), name);
}

// Characters [start, start + width) of the row, empty beyond its end.
std::string_view FixedField(std::string_view row, long long start, long long width) {
    // substr throws for a start beyond the end, so short rows are caught here; a field that is
    // only partly there is returned as far as it goes.
    if (start < 0 || static_cast<std::size_t>(start) >= row.size()) return {};
    return row.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(width));
}

// A row of numbers, as opposed to a command, a comment or an empty line.
bool IsRowLine(std::string_view line) {
    const std::string_view text = TrimWhiteSpace(line);
    if (text.empty()) return false;
    const char c = text.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

bool IsMinusOneRow(std::string_view line) { return TrimWhiteSpace(line) == "-1"; }

// A fixed-width real field: empty, or a number.
bool IsRealField(std::string_view field) {
    double value = 0.0;
    return TrimWhiteSpace(field).empty() || TryScanDouble(field, value);
}

// The number written between the first `after` and the first `before` (or
// the end of the text when `before` is 0); 0 when the markers are missing.
int WidthBetween(std::string_view text, char after, char before) {
    // Lowering ASCII letters keeps the length, so positions found in the copy are good for the
    // text itself. In "6e20.13)" the 'e' is at 1 and the '.' at 4, which leaves "20"; in "(3i8"
    // everything after the 'i' is "8".
    const std::string lower = plat::sys::ToLowerAscii(text);
    const std::size_t start = lower.find(after);
    if (start == std::string::npos) return 0;
    const std::size_t end = before != 0 ? lower.find(before, start) : lower.size();
    if (end == std::string::npos) return 0;
    return ScanInt(text.substr(start + 1, end - start - 1));
}

// Corner nodes of an element of a deck without element types, by the count
// of nodes its row lists: the solver knows linear shapes only, and ANSYS
// lists the corners first.
int CornerCountByListedNodes(int nodes) {
    switch (nodes) {
        case 20: return 8;   // quadratic brick (and its degenerate forms)
        case 15: return 6;   // quadratic prism
        case 13: return 5;   // quadratic pyramid
        case 10:             // quadratic tetrahedron
        case 9: return 4;    // the same with a midside node left out
        case 6: return 3;    // quadratic triangle
        default: return nodes;
    }
}

std::string ElementTypeList(const std::map<int, int>& countByNumber, const std::map<int, int>& countByUndeclaredType) {
    // Only the keys of the maps are written, each type once and in ascending order, for example
    // "154, 7 (no ET line)".
    std::string list;
    auto add = [&list](const std::string& name) { list += (list.empty() ? "" : ", ") + name; };
    for (const auto& [number, count] : countByNumber) add(std::to_string(number));
    for (const auto& [type, count] : countByUndeclaredType) add(std::to_string(type) + " (no ET line)");
    return list;
}

}  // namespace

int CAnsysFileIO::readFile_New(CFileObject* file) { return file ? readFile(file, file->GetFileName()) : 0; }

void CAnsysFileIO::Reset(const std::filesystem::path& path) {
    m_report = CReadReport(path);
    m_lineNumber = 0;
    // Also clears the head, format and row state. The widths of the row formats may stay, because
    // a block parses its own format line before a row of it is used.
    CloseBlock();
    m_previous.clear();
    m_elementTypes.clear();
    m_nodeRows.clear();
    m_elementRows.clear();
    m_nodeUsed.clear();
}

int CAnsysFileIO::readFile(CFileObject* file, const std::filesystem::path& path) {
    if (file == nullptr || file->GetContourDatas() == nullptr) return 0;
    CTextScan scan;
    if (!scan.Load(path)) return 0;
    scan.DropUnterminatedLastLine();
    Reset(path);
    file->GetContourDatas()->CreateContourData("Node Num");

    std::string_view line;
    while (scan.NextLine(line)) {
        ++m_lineNumber;
        // A line that opens a block falls through to ReadBlockLine, which reads the same line as
        // the block's head.
        if (m_block == Block::None && !ReadOutsideLine(*file, line)) continue;
        // A line that ended its block without belonging to it is read again
        // as an outside line.
        if (!ReadBlockLine(line, path) && ReadOutsideLine(*file, line)) ReadBlockLine(line, path);
    }
    ReportUnfinishedBlock(true);

    // Must run before the check below, as it adds problems of its own: missing nodes, ids given
    // twice, mixed shapes. The kept elements point into m_elementRows, which must not change until
    // Store is done.
    const std::vector<KeptElement> kept = ChooseElements();
    if (m_report.HasProblems()) {
        m_report.Show();
        return 0;
    }
    Store(*file, kept);
    file->BuildModel();
    file->SetFileType(TIRN_FILE_ANSYS);
    // Shown on success too, for notes such as the element types that were left out.
    m_report.Show();
    return 1;
}

// True only when the line opens a block. Boundary and surface load lines are appended to the data
// set at once, not held back until the checks at the end.
bool CAnsysFileIO::ReadOutsideLine(CFileObject& file, std::string_view line) {
    if (IsValidUData(line)) {
        file.AppendUData(std::string(line));
        return false;
    }
    const std::string_view trimmed = TrimWhiteSpace(line);
    if (IsValidLisData(line, m_previous)) {
        file.AppendLisData(std::string(trimmed));
        m_previous = trimmed;
        return false;
    }
    m_previous = trimmed;
    if (!IsValidData(line)) return false;
    if (IsCommand(line, kElementTypeCommand)) {
        ReadElementType(line);
        return false;
    }
    int kind = 0;
    // A line can pass as a start mark and still have kind 0, namely an "EN" line whose third field
    // is not "ATTR"; it opens nothing. The cast needs Block to number nodes 1, elements 2 and
    // materials 3, as IsValidStartMark does.
    if (!IsValidStartMark(line, kind) || kind == 0) return false;
    m_block = static_cast<Block>(kind);
    return true;
}

void CAnsysFileIO::ReadElementType(std::string_view line) {
    // "ET,1,186", or with the element's name: "ET,1,SOLID186".
    int type = 0, number = 0;
    const std::string_view name = TrimWhiteSpace(FieldBefore(line, 2));
    // The number starts at the first digit: position 5 in "SOLID186", position 0 in "186".
    const std::size_t digits = name.find_first_of("0123456789");
    if (!ScanFieldInt(FieldBefore(line, 1), type) || digits == std::string_view::npos ||
        !ScanFieldInt(name.substr(digits), number)) {
        m_report.AddProblem(m_lineNumber, "expected an element type such as ET,1,185");
        return;
    }
    // A type number declared again takes the later element. The map is looked up only after the
    // whole deck is read, so ET lines may also follow the element block.
    m_elementTypes[type] = number;
}

// Returns whether the line belonged to the block. False means that it ended the block and still
// has to be read as an outside line. A block passes through head line, format line and rows, in
// that order.
bool CAnsysFileIO::ReadBlockLine(std::string_view line, const std::filesystem::path& path) {
    if (m_block == Block::Materials) {
        if (m_materialLines++ == 0) ReportReadProgress("正在加载Material材质数据...", 55);
        // The end line of the material section is consumed with the section; the lines between are
        // not stored.
        if (!ReadMaterialContent(line)) CloseBlock();
        return true;
    }
    const bool nodes = m_block == Block::Nodes;
    if (!m_headSeen) {
        ReportReadProgress(nodes ? ReadingText("读取%s,正在加载Cell节点数据...", path) : ReadingText("读取%s,正在加载Elment对象数据...", path),
                           nodes ? 20 : 25);
        m_headSeen = true;
        if (!(nodes ? ParseCellHead(line, m_rowCount) : ParseEllementHead(line, m_rowCount))) {
            m_report.AddProblem(m_lineNumber, "the block head gives no positive count of rows");
            SkipRowsToBlockEnd();
        }
        return true;
    }
    if (!m_formatSeen) {
        m_formatSeen = true;
        if (!(nodes ? ParseCellDataFormat(line) : ParseEllementDataFormat(line))) {
            m_report.AddProblem(m_lineNumber, nodes ? "expected a node format such as (3i8,6e20.13)"
                                                    : "expected an element format of at least 15 fields such as (19i8)");
            SkipRowsToBlockEnd();
        }
        return true;
    }
    // The end row is tested before IsRowLine, because "-1" begins like a row of numbers and would
    // pass as one. An "N," command ends node blocks only.
    const bool endRow = IsMinusOneRow(line) || (nodes && IsCommand(line, kNodeBlockEndCommand));
    if (endRow || !IsRowLine(line)) {
        // A block with a count ends after its last row, one without at its
        // end row.
        if (!m_skipRows && (m_rowCount != kNoCount || m_continuation > 0 || !endRow)) ReportUnfinishedBlock(false);
        CloseBlock();
        return endRow;
    }
    if (m_continuation > 0) {
        // Midside nodes of the element before.
        --m_continuation;
    } else {
        // A row that fails to parse still counts towards the block's total, and reading goes on so
        // that later bad rows are reported as well.
        ++m_rowsRead;
        if (!m_skipRows && !(nodes ? ParseCellDataContent(line) : ParseEllementDataContent(line, m_continuation))) {
            m_report.AddProblem(m_lineNumber, nodes ? "expected a node row of the block's format"
                                                    : "expected an element row of the block's format");
        }
    }
    // Waits for the continuation lines of the last element. A "-1" row after a counted block then
    // arrives as an outside line and is passed over.
    if (m_rowCount != kNoCount && m_rowsRead == m_rowCount && m_continuation == 0) CloseBlock();
    return true;
}

// After a bad head or format the rows cannot be parsed. Dropping the count leaves the end row, or
// a line that is no row, as what closes the block, and m_skipRows keeps the one fault from being
// reported again for each row.
void CAnsysFileIO::SkipRowsToBlockEnd() {
    m_skipRows = true;
    m_rowCount = kNoCount;
}

void CAnsysFileIO::ReportUnfinishedBlock(bool atEnd) {
    // Material sections are not reported: only node and element blocks have rows to miss.
    if ((m_block != Block::Nodes && m_block != Block::Elements) || m_skipRows) return;
    const std::string rows = m_block == Block::Nodes ? " nodes" : " elements";
    const std::string where = atEnd ? "file ends" : (m_block == Block::Nodes ? "node block ends" : "element block ends");
    // The order of the cases matters: before the format line no row has been read, and without a
    // count there is no total to name. atEnd changes only the wording.
    if (!m_formatSeen) {
        m_report.AddProblem(m_lineNumber, where + " before the block's format line");
    } else if (m_rowCount == kNoCount) {
        m_report.AddProblem(m_lineNumber, where + " after " + std::to_string(m_rowsRead) + rows + ", before the block's -1 row");
    } else if (m_continuation > 0) {
        m_report.AddProblem(m_lineNumber, where + " inside the nodes of element row " + std::to_string(m_rowsRead));
    } else {
        m_report.AddProblem(m_lineNumber, where + " after " + std::to_string(m_rowsRead) + " of " +
                                              std::to_string(m_rowCount) + rows);
    }
}

void CAnsysFileIO::CloseBlock() {
    m_block = Block::None;
    m_headSeen = m_formatSeen = m_skipRows = false;
    m_rowCount = m_rowsRead = m_continuation = 0;
    m_materialLines = 0;
}

int CAnsysFileIO::IsValidUData(std::string_view line) const {
    // Only D and F commands: a label found anywhere would also take material
    // lines such as "MPDATA,R5.0,1,NUXY,..." for boundary conditions.
    const std::string_view command = FieldBefore(line, 0);
    if (!IsField(command, "D") && !IsField(command, "F")) return 0;
    // In "D,12,UX,0" the label is field 2. The command matches in either case, the label only in
    // capitals; D and F lines with other labels are not taken.
    const std::string_view label = TrimWhiteSpace(FieldBefore(line, 2));
    for (std::string_view known : {"UX", "UY", "UZ", "FX", "FY", "FZ"}) {
        if (label == known) return 1;
    }
    return 0;
}

// A surface load takes two lines, the SFE command and the values after it. The second is known
// only by the line before it, which is why ReadOutsideLine keeps m_previous.
int CAnsysFileIO::IsValidLisData(std::string_view line, std::string_view previous) const {
    if (line.find(',') != std::string_view::npos && IsField(FieldBefore(line, 0), "SFE")) return 1;
    return previous.find(',') != std::string_view::npos && IsField(FieldBefore(previous, 0), "SFE") ? 1 : 0;
}

int CAnsysFileIO::IsValidData(std::string_view line) const {
    // Tested first because front() must not be called on an empty line.
    if (TrimWhiteSpace(line).empty()) return 0;
    return line.front() == '/' || line.front() == '*' || line.front() == '_' ? 0 : 1;
}

int CAnsysFileIO::IsValidStartMark(std::string_view line, int& kind) const {
    kind = 0;
    if (line.find(',') == std::string_view::npos) return 0;
    const std::string_view first = FieldBefore(line, 0);
    if (IsField(first, kCellIdentify)) kind = 1;
    if (IsField(first, kElementIdentify)) kind = 2;
    if (kind != 0) return 1;
    // Three commas make sure that the third field is closed by one. The result is 1 even when that
    // field is not "ATTR"; kind then stays 0.
    if (!IsField(first, kMaterialSectionField1) || std::count(line.begin(), line.end(), ',') < 3) return 0;
    if (IsField(FieldBefore(line, 2), kMaterialSectionField3)) kind = 3;
    return 1;
}

int CAnsysFileIO::ParseCellHead(std::string_view line, int& count) {
    // Older releases write "NBLOCK,6,SOLID" without counts.
    count = kNoCount;
    // The count is the last field: "NBLOCK,6,SOLID,1200,1200" gives 1200. When that field is no
    // number, as in "NBLOCK,6,SOLID", the block is accepted with kNoCount and runs to its end row.
    // A written count of 0 or less is refused.
    const std::size_t last = line.rfind(',');
    int value = 0;
    if (last == std::string_view::npos || !TryScanInt(line.substr(last + 1), value)) return 1;
    count = value;
    return count > 0 ? 1 : 0;
}

int CAnsysFileIO::ParseEllementHead(std::string_view line, int& count) { return ParseCellHead(line, count); }

int CAnsysFileIO::ParseCellDataFormat(std::string_view line) {
    // "(3i8,6e20.13)": the integer width after the "i" before the first
    // comma, the real width between the "e" after it and the ".".
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return 0;
    m_nodeIntegerWidth = WidthBetween(line.substr(0, comma), 'i', 0);
    m_nodeRealWidth = WidthBetween(line.substr(comma + 1), 'e', '.');
    return m_nodeIntegerWidth > 0 && m_nodeRealWidth > 0 ? 1 : 0;
}

int CAnsysFileIO::ParseCellDataContent(std::string_view line) {
    const long long w = m_nodeIntegerWidth, r = m_nodeRealWidth;
    NodeRow row{0, 0.0, 0.0, 0.0, m_lineNumber};
    // Three integer fields come before the coordinates, and only the first, the node id, is used.
    // With (3i8,6e20.13) x starts at character 24, y at 44 and z at 64.
    const std::string_view x = FixedField(line, 3 * w, r), y = FixedField(line, 3 * w + r, r);
    const std::string_view z = FixedField(line, 3 * w + 2 * r, static_cast<long long>(line.size()));
    if (!ScanFieldInt(FixedField(line, 0, w), row.id) || row.id <= 0 || row.id > CCellTable::kMaxCellCount ||
        !IsRealField(x) || !IsRealField(y) || !IsRealField(z)) {
        return 0;
    }
    // Trailing zero coordinates are left out of the row.
    row.x = ScanDouble(x);
    row.y = ScanDouble(y);
    row.z = ScanDouble(z);
    m_nodeRows.push_back(row);
    return 1;
}

int CAnsysFileIO::ParseEllementDataFormat(std::string_view line) {
    const std::size_t i = plat::sys::ToLowerAscii(line).find('i');
    if (i == std::string_view::npos || line.empty()) {
        m_nElementFieldCount = 0;
        return 0;
    }
    // In "(19i8)" the 'i' is at 3: the two characters after the parenthesis give 19 fields, the
    // text after the 'i' a width of 8.
    m_nElementFieldCount = ScanInt(line.substr(1, i - 1));
    m_nElementFieldWidth = ScanInt(line.substr(i + 1));
    return m_nElementFieldCount >= kMinimumFieldCount && m_nElementFieldWidth > 0 ? 1 : 0;
}

int CAnsysFileIO::ParseEllementDataContent(std::string_view line, int& continuation) {
    continuation = 0;
    const long long width = m_nElementFieldWidth;
    auto field = [&](int k) { return FixedField(line, k * width, width); };

    ElementRow row{};
    row.line = m_lineNumber;
    int ignored = 0;
    // All eleven leading fields must be integers, also those whose value is not used; a row
    // shifted against its format is likely to fail here.
    for (int k = 0; k < kFirstNodeField; ++k) {
        int& value = k == kMaterialField      ? row.material
                     : k == kTypeField        ? row.type
                     : k == kNodeCountField   ? row.listedNodes
                     : k == kElementNumberField ? row.id
                                              : ignored;
        if (!ScanFieldInt(field(k), value)) return 0;
    }
    if (row.id <= 0 || row.id > CElementTable::kMaxElementCount || row.listedNodes < 0) return 0;
    // With 19 fields a line has 19 - 11 = 8 places for nodes. Nodes beyond these stand on
    // continuation lines and are not stored, which suffices because the corners come first.
    const int nodeFieldsOnLine = std::min(m_nElementFieldCount - kFirstNodeField, ElementRow::kMaxNodeFields);
    for (int k = kFirstNodeField; k < kFirstNodeField + nodeFieldsOnLine; ++k) {
        const std::string_view text = field(k);
        if (text.empty()) break;
        int node = 0;
        if (!ScanFieldInt(text, node) || node < 0) return 0;
        row.nodes[static_cast<std::size_t>(row.nodeFields++)] = node;
    }
    // A row cut short lists fewer nodes than it says.
    if (row.nodeFields < (row.listedNodes > 0 ? std::min(row.listedNodes, nodeFieldsOnLine) : 1)) return 0;
    const int fieldsOnLine = m_nElementFieldCount - kFirstNodeField;
    if (row.listedNodes > fieldsOnLine) {
        // Rounded up to whole lines, each with the full number of fields: 20 nodes with 8 on the
        // first line leave 12, and (12 + 19 - 1) / 19 = 1 line follows.
        continuation = (row.listedNodes - fieldsOnLine + m_nElementFieldCount - 1) / m_nElementFieldCount;
    }
    m_elementRows.push_back(row);
    return 1;
}

int CAnsysFileIO::ReadMaterialContent(std::string_view line) const {
    return line.find(kMaterialSectionEnd) == std::string_view::npos ? 1 : 0;
}

void CAnsysFileIO::SortNodes() {
    // The stable sort leaves rows of the same id in file order, so a repeated node is reported at
    // its later line. FindNode needs this order for its binary search and Store for the largest
    // id.
    std::stable_sort(m_nodeRows.begin(), m_nodeRows.end(), [](const NodeRow& a, const NodeRow& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < m_nodeRows.size(); ++i) {
        if (m_nodeRows[i].id == m_nodeRows[i - 1].id) {
            m_report.AddProblem(m_nodeRows[i].line, "node " + std::to_string(m_nodeRows[i].id) + " is given twice");
        }
    }
    // One flag per row at the same index, so it may only be set up after the sort.
    m_nodeUsed.assign(m_nodeRows.size(), false);
}

const CAnsysFileIO::NodeRow* CAnsysFileIO::FindNode(int id) const {
    const auto found =
        std::lower_bound(m_nodeRows.begin(), m_nodeRows.end(), id, [](const NodeRow& row, int value) { return row.id < value; });
    // Points into m_nodeRows, so that the caller can work out the row's index from it; null when
    // the id is not defined.
    return found != m_nodeRows.end() && found->id == id ? &*found : nullptr;
}

std::vector<CAnsysFileIO::KeptElement> CAnsysFileIO::ChooseElements() {
    if (m_nodeRows.empty()) m_report.AddProblem("no nodes were read");
    if (m_elementRows.empty()) m_report.AddProblem("no elements were read");
    SortNodes();

    // Without "ET" lines every element is kept and its node count tells its
    // corners; with them the element types do.
    const bool typed = !m_elementTypes.empty();
    std::vector<KeptElement> kept;
    std::map<int, int> leftOutByNumber, leftOutByUndeclaredType;
    int leftOut = 0;
    const ElementRow* firstPlane = nullptr;
    const ElementRow* firstSolid = nullptr;
    for (const ElementRow& row : m_elementRows) {
        if (!typed) {
            // A row that gives no node count is taken with the nodes it holds. The minimum on the
            // next line keeps the corners within the fields really stored.
            const int corners = row.listedNodes > 0 ? CornerCountByListedNodes(row.listedNodes) : row.nodeFields;
            kept.push_back({&row, std::min(corners, row.nodeFields)});
            continue;
        }
        const auto type = m_elementTypes.find(row.type);
        const std::optional<AnsysElementShape> shape =
            type == m_elementTypes.end() ? std::nullopt : ShapeOfElementNumber(type->second);
        // Left-out types are counted by element number, or by type number when no ET line declares
        // them, so that the message can name both kinds.
        if (!shape) {
            ++leftOut;
            ++(type == m_elementTypes.end() ? leftOutByUndeclaredType[row.type] : leftOutByNumber[type->second]);
            continue;
        }
        // A reference to the pointer, so the assignment below fills whichever of the two fits and
        // keeps the first element of each sort.
        const ElementRow*& first = IsPlaneShape(*shape) ? firstPlane : firstSolid;
        if (first == nullptr) first = &row;
        kept.push_back({&row, std::min(CornerNodeCount(*shape, row.listedNodes), row.nodeFields)});
    }
    const std::string leftOutText = std::to_string(leftOut) + " elements of types " +
                                    ElementTypeList(leftOutByNumber, leftOutByUndeclaredType) +
                                    " were not read (not solid or plane elements)";
    // Left-out elements are a problem only when nothing else remains; otherwise the model is
    // loaded and the note tells what is missing.
    if (leftOut > 0 && kept.empty()) {
        m_report.AddProblem(leftOutText);
    } else if (leftOut > 0) {
        m_report.AddNote(leftOutText);
    }
    if (firstPlane != nullptr && firstSolid != nullptr) {
        // The message goes to the later of the two lines, where the second sort of element first
        // appears.
        const ElementRow* later = firstPlane->line > firstSolid->line ? firstPlane : firstSolid;
        m_report.AddProblem(later->line, "plane and solid elements are mixed: element " + std::to_string(firstPlane->id) +
                                             " is plane, element " + std::to_string(firstSolid->id) + " solid");
    }

    std::vector<int> elementIds;
    elementIds.reserve(kept.size());
    for (const KeptElement& element : kept) {
        elementIds.push_back(element.row->id);
        for (int k = 0; k < element.corners; ++k) {
            const int node = element.row->nodes[static_cast<std::size_t>(k)];
            if (node == 0) continue;  // a field left empty
            const NodeRow* row = FindNode(node);
            if (row == nullptr) {
                m_report.AddProblem(element.row->line, "element " + std::to_string(element.row->id) + " names node " +
                                                           std::to_string(node) + ", which the file does not define");
                continue;
            }
            // The pointer's distance from the start of the sorted rows is the index of the node's
            // flag. Only corners are marked, so midside nodes that no element has as a corner are
            // not stored.
            m_nodeUsed[static_cast<std::size_t>(row - m_nodeRows.data())] = true;
        }
    }
    // Sorting a copy of the ids brings equal ones together without touching the order of the kept
    // elements. Only the smallest repeated id is reported, and left-out elements do not take part.
    std::sort(elementIds.begin(), elementIds.end());
    const auto twice = std::adjacent_find(elementIds.begin(), elementIds.end());
    if (twice != elementIds.end()) m_report.AddProblem("element " + std::to_string(*twice) + " is given twice");
    return kept;
}

void CAnsysFileIO::Store(CFileObject& file, const std::vector<KeptElement>& kept) {
    // Only nodes of kept elements: the solver refuses a node in no element.
    CCellTable& cells = *file.GetCellTable();
    int largestNode = 0;
    for (std::size_t i = 0; i < m_nodeRows.size(); ++i) {
        // The rows are sorted by id, so the last used one has the largest.
        if (m_nodeUsed[i]) largestNode = m_nodeRows[i].id;
    }
    cells.SetCellSize(largestNode);
    for (std::size_t i = 0; i < m_nodeRows.size(); ++i) {
        if (m_nodeUsed[i]) cells.BuildCell(m_nodeRows[i].id, m_nodeRows[i].x, m_nodeRows[i].y, m_nodeRows[i].z);
    }

    CElementTable& elements = *file.GetElementTable();
    int largestElement = 0;
    for (const KeptElement& element : kept) largestElement = std::max(largestElement, element.row->id);
    elements.SetElementSize(largestElement);
    if (!m_elementTypes.empty() && !kept.empty()) {
        const auto type = m_elementTypes.find(kept.front().row->type);
        // The first element speaks for all, since ChooseElements refuses a mix of plane and solid.
        // The optional holds a value because typed elements are kept only when their shape is
        // known. Without ET lines the mode is left as it is.
        file.SetModeType(IsPlaneShape(*ShapeOfElementNumber(type->second)) ? TIRN_MODE_2D : TIRN_MODE_3D);
    }
    CMaterialTable& materials = *file.GetMaterialTable();
    for (const KeptElement& keptElement : kept) {
        const ElementRow& row = *keptElement.row;
        const int material = UsableMaterialId(row.material);
        EnsureDefaultMaterial(materials, material);
        auto element = std::make_unique<CElement>(&file);
        for (int k = 0; k < keptElement.corners; ++k) {
            // Zero stands for an empty node field and is passed over, so such an element has fewer
            // nodes than its shape has corners.
            if (row.nodes[static_cast<std::size_t>(k)] > 0) element->AppendCellID(row.nodes[static_cast<std::size_t>(k)]);
        }
        element->SetElementID(row.id);
        element->SetMaterialId(material);
        // Taken before the move, which leaves element null. The topology is built only when the
        // table has accepted the element.
        CElement* stored = element.get();
        if (elements.AddElement(std::move(element))) stored->BuildTopo();
    }
}
