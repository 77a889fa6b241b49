#include "files/ansys_file_io.h"

#include <algorithm>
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
#include "setup/material_table.h"

namespace {

constexpr std::string_view kCellIdentify = "NBLOCK";
constexpr std::string_view kElementIdentify = "EBLOCK";
constexpr std::string_view kMaterialSectionField1 = "EN";
constexpr std::string_view kMaterialSectionField3 = "ATTR";
constexpr std::string_view kMaterialSectionEnd = "BFUNIF,TEMP,_TINY";

// Fields of an element row.
constexpr int kMaterialField = 0;
constexpr int kNodeCountField = 8;
constexpr int kElementNumberField = 10;
constexpr int kFirstNodeField = 11;
constexpr int kMinimumFieldCount = 15;
// Sparse ids may lie far beyond the row count; a table of ids is allowed
// this many slots per byte of the file, so a corrupt head cannot claim
// gigabytes.
constexpr long long kSlotsPerFileByte = 64;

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

// Characters [start, start + width) of the row, empty beyond its end.
std::string_view FixedField(std::string_view row, long long start, long long width) {
    if (start < 0 || static_cast<std::size_t>(start) >= row.size()) return {};
    return row.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(width));
}

// The corner nodes of an element with that many nodes: the solver knows
// linear shapes only, and ANSYS lists the corners first.
int CornerCount(int nodes) {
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

// Table slots for a block head: the row count (after the last comma) and
// the largest id (the field before it, when there is one).
struct BlockHead {
    int rows = 0;
    int slots = 0;
};

BlockHead ParseHead(std::string_view line, std::size_t fileBytes) {
    BlockHead head;
    const std::size_t last = line.rfind(',');
    if (last == std::string_view::npos) return head;
    head.rows = ScanInt(line.substr(last + 1));
    long long slots = head.rows;
    const std::size_t before = line.rfind(',', last == 0 ? 0 : last - 1);
    if (before != std::string_view::npos && before < last) {
        const long long largestId = ScanInt(line.substr(before + 1, last - before - 1));
        slots = std::max(slots, std::min(largestId, kSlotsPerFileByte * static_cast<long long>(fileBytes)));
    }
    head.slots = static_cast<int>(std::min<long long>(slots, 1LL << 30));
    if (!RowsFit(head.rows, fileBytes)) head.rows = 0;
    return head;
}

}  // namespace

int CAnsysFileIO::readFile_New(CFileObject* file) { return file ? readFile(file, file->GetFileName()) : 0; }

int CAnsysFileIO::readFile(CFileObject* file, const std::filesystem::path& path) {
    if (file == nullptr || file->GetContourDatas() == nullptr) return 0;
    CTextScan scan;
    if (!scan.Load(path)) return 0;
    m_fileBytes = scan.Size();
    file->GetContourDatas()->CreateContourData("Node Num");
    const std::string reading = "读取" + path.filename().string();

    enum class Block { None, Nodes, Elements, Materials };
    Block block = Block::None;
    bool headSeen = false;
    int rowsRead = 0, rowCount = 0, continuation = 0;
    std::string previous;
    auto close = [&] {
        block = Block::None;
        headSeen = false;
        rowsRead = rowCount = continuation = 0;
    };

    std::string_view line;
    while (scan.NextLine(line)) {
        if (block == Block::None) {
            if (IsValidUData(line)) {
                file->AppendUData(std::string(line));
                continue;
            }
            const std::string_view trimmed = TrimWhiteSpace(line);
            if (IsValidLisData(line, previous)) {
                file->AppendLisData(std::string(trimmed));
                previous = trimmed;
                continue;
            }
            previous = trimmed;
            if (!IsValidData(line)) continue;
            int kind = 0;
            if (!IsValidStartMark(line, kind) || kind == 0) continue;
            block = static_cast<Block>(kind);
        }
        switch (block) {
            case Block::Nodes:
                if (!headSeen) {
                    ReportReadProgress(reading + ",正在加载Cell节点数据...", 20);
                    headSeen = true;
                    if (!ParseCellHead(line, rowCount, file)) close();
                } else if (rowsRead == 0) {
                    ParseCellDataFormat(line, file);
                    rowsRead = 1;
                } else if (!ParseCellDataContent(line, file) || rowsRead++ == rowCount) {
                    close();
                }
                break;
            case Block::Elements:
                if (!headSeen) {
                    ReportReadProgress(reading + ",正在加载Elment对象数据...", 25);
                    headSeen = true;
                    if (!ParseEllementHead(line, rowCount, file)) close();
                } else if (rowsRead == 0) {
                    ParseEllementDataFormat(line, file);
                    rowsRead = 1;
                } else if (continuation > 0) {
                    // Midside nodes of the element before.
                    if (--continuation == 0 && rowsRead > rowCount) close();
                } else if (!ParseEllementDataContent(line, file, continuation)) {
                    close();
                } else if (rowsRead++ == rowCount && continuation == 0) {
                    close();
                }
                break;
            case Block::Materials:
                if (rowsRead++ == 0) ReportReadProgress("正在加载Material材质数据...", 55);
                if (!ReadMaterialContent(line, file)) close();
                break;
            case Block::None:
                break;
        }
    }
    if (!CheckElementNodes(*file)) return 0;
    file->BuildModel();
    file->SetFileType(TIRN_FILE_ANSYS);
    return 1;
}

int CAnsysFileIO::IsValidUData(std::string_view line) const {
    // Only D and F commands: a label found anywhere would also take material
    // lines such as "MPDATA,R5.0,1,NUXY,..." for boundary conditions.
    const std::string_view command = FieldBefore(line, 0);
    if (!IsField(command, "D") && !IsField(command, "F")) return 0;
    const std::string_view label = TrimWhiteSpace(FieldBefore(line, 2));
    for (std::string_view known : {"UX", "UY", "UZ", "FX", "FY", "FZ"}) {
        if (label == known) return 1;
    }
    return 0;
}

int CAnsysFileIO::IsValidLisData(std::string_view line, std::string_view previous) const {
    if (line.find(',') != std::string_view::npos && IsField(FieldBefore(line, 0), "SFE")) return 1;
    return previous.find(',') != std::string_view::npos && IsField(FieldBefore(previous, 0), "SFE") ? 1 : 0;
}

int CAnsysFileIO::IsValidData(std::string_view line) const {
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
    if (!IsField(first, kMaterialSectionField1) || std::count(line.begin(), line.end(), ',') < 3) return 0;
    if (IsField(FieldBefore(line, 2), kMaterialSectionField3)) kind = 3;
    return 1;
}

int CAnsysFileIO::ParseCellHead(std::string_view line, int& count, CFileObject* file) {
    const BlockHead head = ParseHead(line, m_fileBytes);
    count = head.rows;
    if (count <= 0 || file->GetCellTable() == nullptr) return 0;
    return file->GetCellTable()->SetCellSize(head.slots) ? 1 : 0;
}

int CAnsysFileIO::ParseCellDataFormat(std::string_view line, CFileObject* file) {
    if (file->GetCellTable() == nullptr) return 0;
    file->GetCellTable()->SetDataFormat(std::string(line));
    return 1;
}

int CAnsysFileIO::ParseCellDataContent(std::string_view line, CFileObject* file) {
    if (file->GetCellTable() == nullptr) return 0;
    file->GetCellTable()->BuildCell(std::string(line));
    return 1;
}

int CAnsysFileIO::ParseEllementHead(std::string_view line, int& count, CFileObject* file) {
    const BlockHead head = ParseHead(line, m_fileBytes);
    count = head.rows;
    if (count <= 0 || file->GetElementTable() == nullptr) return 0;
    return file->GetElementTable()->SetElementSize(head.slots) ? 1 : 0;
}

int CAnsysFileIO::ParseEllementDataFormat(std::string_view line, CFileObject* /*file*/) {
    const std::size_t i = plat::sys::ToLowerAscii(line).find('i');
    if (i == std::string_view::npos || line.empty()) {
        m_nElementFieldCount = 0;
        return 0;
    }
    m_nElementFieldCount = ScanInt(line.substr(1, i - 1));
    m_nElementFieldWidth = ScanInt(line.substr(i + 1));
    return 1;
}

int CAnsysFileIO::ParseEllementDataContent(std::string_view line, CFileObject* file, int& continuation) {
    continuation = 0;
    CMaterialTable* materials = file->GetMaterialTable();
    CElementTable* elements = file->GetElementTable();
    if (materials == nullptr || elements == nullptr || m_nElementFieldCount < kMinimumFieldCount ||
        m_nElementFieldWidth <= 0) {
        return 0;
    }
    const long long width = m_nElementFieldWidth;
    auto field = [&](int k) { return FixedField(line, k * width, width); };

    const int material = UsableMaterialId(ScanInt(field(kMaterialField)));
    EnsureDefaultMaterial(*materials, material);

    const int nodeCount = ScanInt(field(kNodeCountField));
    const int nodeFieldsOnLine = m_nElementFieldCount - kFirstNodeField;
    // Without a node count the nodes run to the first empty field.
    const int corners = nodeCount > 0 ? std::min(CornerCount(nodeCount), nodeFieldsOnLine) : nodeFieldsOnLine;
    if (nodeCount > nodeFieldsOnLine) {
        continuation = (nodeCount - nodeFieldsOnLine + m_nElementFieldCount - 1) / m_nElementFieldCount;
    }

    auto element = std::make_unique<CElement>(file);
    for (int k = kFirstNodeField; k < kFirstNodeField + corners; ++k) {
        const std::string_view text = field(k);
        if (text.empty()) break;
        const int node = ScanInt(text);
        if (node > 0) element->AppendCellID(node);
    }
    element->SetElementID(ScanInt(field(kElementNumberField)));
    element->SetMaterialId(material);
    CElement* stored = element.get();
    if (elements->AddElement(std::move(element))) stored->BuildTopo();
    return 1;
}

int CAnsysFileIO::ReadMaterialContent(std::string_view line, CFileObject* file) const {
    if (file->GetMaterialTable() == nullptr) return 0;
    return line.find(kMaterialSectionEnd) == std::string_view::npos ? 1 : 0;
}
