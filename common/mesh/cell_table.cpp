/*
 * Files nodes in slots whose index is the node id, so a lookup by id is a bounds check and an
 * array read. A reader announces the count with SetCellSize first, since addCells refuses ids
 * beyond the slots, then files nodes through BuildCell, which also widens the owner's variable
 * ranges. Changes to the slots mark the solver numbering stale, and it is rebuilt when next asked
 * for.
 */
#include "mesh/cell_table.h"

#include <cstddef>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "platform/ui/common_dialogs.h"

namespace {

constexpr const char* kBadNodeMessage = "读取文件错误，请仔细检查文件的数据格式!";

// The characters [start, start + length) of the row; empty beyond its end.
std::string Field(const std::string& row, long long start, long long length) {
    // substr throws when the start lies beyond the text, so short rows are caught here. A length
    // that runs past the end is simply clipped.
    if (start < 0 || length <= 0 || start >= static_cast<long long>(row.size())) return {};
    return row.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// The number written between the first `after` and the first `before` (or
// the end of the text when `before` is 0); 0 when the markers are missing.
int WidthBetween(const std::string& text, char after, char before) {
    // In "6e21.13)" with 'e' and '.', the text between the markers is "21".
    const std::size_t start = text.find(after);
    if (start == std::string::npos) return 0;
    std::size_t end = text.size();
    if (before != 0) {
        end = text.find(before);
        if (end == std::string::npos || end < start) return 0;
    }
    return CComFunction::atoi_Tool(text.substr(start + 1, end - start - 1));
}

}  // namespace

CCellTable::CCellTable(CFileObject* owner) : m_owner(owner) {}

CCellTable::~CCellTable() = default;

// The nodes go before the value tables they may point into. No slots remain, so addCells refuses
// every id until SetCellSize is called again.
void CCellTable::Clear() {
    m_cells.clear();
    m_valueTables.clear();
    m_displacements.clear();
    Changed();
}

bool CCellTable::SetCellSize(int n) {
    if (n < 0 || n > kMaxCellCount) return false;
    m_count = n;
    // Ids start at 1, so n nodes need slot n as well; for n = 100 the slots run from 0 to 109.
    m_cells.resize(static_cast<std::size_t>(n) + kSpareSlots);
    Changed();
    return true;
}

void CCellTable::KeepValues(std::unique_ptr<double[]> values) {
    if (values) m_valueTables.push_back(std::move(values));
}

int CCellTable::addCells(std::unique_ptr<CCell> node) {
    if (!node) return 0;
    const int id = node->GetCellId();
    if (id < 0 || id >= GetCellCount() || m_cells[static_cast<std::size_t>(id)]) {
        plat::ui::MessageBox(kBadNodeMessage);
        return 0;
    }
    m_cells[static_cast<std::size_t>(id)] = std::move(node);
    Changed();
    return 1;
}

void CCellTable::WidenRanges(CCell& cell) {
    CContourDatas* variables = m_owner ? m_owner->GetContourDatas() : nullptr;
    if (variables == nullptr) return;
    CVariableRef* coordinates[] = {&m_x, &m_y, &m_z};
    for (int axis = 0; axis < 3; ++axis) {
        if (CContourData* variable = coordinates[axis]->Get(*variables)) variable->UpdateMinMaxValue(cell.GetData(axis));
    }
    // The id is appended behind the values the node already holds, which is position 3 for a node
    // that BuildCell has just made from x, y and z.
    if (CContourData* nodeNumber = m_nodeNumber.Get(*variables)) {
        const double id = cell.GetCellId();
        nodeNumber->UpdateMinMaxValue(id);
        cell.AddCellData(id);
    }
}

int CCellTable::BuildCell(int id, const double& x, const double& y, const double& z) {
    auto node = std::make_unique<CCell>(id, x, y, z);
    // The pointer is taken before ownership moves and is valid only when addCells returns 1,
    // because a refused node is destroyed. Widening comes after filing so that a refused node
    // leaves the ranges alone.
    CCell* stored = node.get();
    if (addCells(std::move(node)) == 0) return 0;
    WidenRanges(*stored);
    return 1;
}

int CCellTable::BuildCell(const std::string& row) {
    const long long w = m_integerWidth, r = m_realWidth;
    const int id = CComFunction::atoi_Tool(Field(row, 0, w));
    // With widths 8 and 20 the id takes columns 0 to 7, x starts at 24, y at 44 and z at 64.
    const double x = CComFunction::atod_Tool(Field(row, 3 * w, r));
    const double y = CComFunction::atod_Tool(Field(row, 3 * w + r, r));
    const double z = CComFunction::atod_Tool(Field(row, 3 * w + 2 * r, static_cast<long long>(row.size())));
    return BuildCell(id, x, y, z);
}

void CCellTable::SetDataFormat(const std::string& format) {
    const std::size_t comma = format.find(',');
    if (comma == std::string::npos) return;
    const int integerWidth = WidthBetween(format.substr(0, comma), 'i', 0);
    const int realWidth = WidthBetween(format.substr(comma + 1), 'e', '.');
    if (integerWidth > 0) m_integerWidth = integerWidth;
    if (realWidth > 0) m_realWidth = realWidth;
}

CCell* CCellTable::GetCellById(const int& id) const {
    if (id < 0 || id >= GetCellCount()) return nullptr;
    return m_cells[static_cast<std::size_t>(id)].get();
}

int CCellTable::GetLastCellId() const {
    // The test reads id before the decrement, so the unsigned counter still visits slot 0 and then
    // stops.
    for (std::size_t id = m_cells.size(); id-- > 0;) {
        if (m_cells[id]) return static_cast<int>(id);
    }
    return 0;
}

const CSolverNumbering& CCellTable::GetSolverNumbering() const {
    // The cache is written inside a const call, so threads that share the table need the numbering
    // built before they start.
    if (m_numberingStale) {
        m_numbering.Build(m_cells, 0);
        m_numberingStale = false;
    }
    return m_numbering;
}

MPoint3 CCellTable::GetCellDisplacement(int id) const {
    // Once displacements are loaded they decide alone: a node without an entry gets zero and does
    // not fall back to its own values.
    if (!m_displacements.empty()) {
        const auto found = m_displacements.find(id);
        if (found == m_displacements.end()) return {0, 0, 0};
        const MPoint3& d = found->second;
        return {d.x * m_dispScale, d.y * m_dispScale, d.z * m_dispScale};
    }
    const CCell* cell = GetCellById(id);
    if (cell == nullptr || m_owner == nullptr) return {0, 0, 0};
    const std::size_t count = cell->GetCellDatas().size();
    if (m_owner->Is3DMode() && count >= 6) {
        return {cell->GetData(3) * m_dispScale, cell->GetData(4) * m_dispScale, cell->GetData(5) * m_dispScale};
    }
    if (!m_owner->Is3DMode() && count >= 5) return {cell->GetData(3) * m_dispScale, cell->GetData(4) * m_dispScale, 0};
    return {0, 0, 0};
}

double CCellTable::getMemory() const {
    double bytes = 0;
    for (const auto& cell : m_cells) {
        if (cell) bytes += cell->getMemory();
    }
    return bytes;
}
