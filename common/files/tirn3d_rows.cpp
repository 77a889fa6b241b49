#include "files/tirn3d_rows.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "display/contour_data.h"
#include "files/text_scan.h"
#include "files/file_object.h"
#include "foundation/parallel_runs.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace {

// Rows below this are not worth a thread of their own.
constexpr std::size_t kMinRowsPerRun = 2048;

void Widen(double value, double& low, double& high, bool& any) {
    // As CContourData::UpdateMinMaxValue sees it: NaN never widens, and of
    // equal values the first stays.
    if (std::isnan(value)) return;
    if (!any) {
        low = high = value;
        any = true;
        return;
    }
    if (value < low) low = value;
    if (value > high) high = value;
}

enum class TokenRead { None, Number, NotANumber };

// The next token of an element row as NextToken and TryScanInt read it. The
// rows of a large file hold millions of such numbers: a token of a few
// digits, the solver's own form, is converted as it is cut off.
TokenRead NextNodeNumber(std::string_view& rest, int& node) {
    constexpr std::ptrdiff_t kAlwaysFitting = 9;
    const char* at = rest.data();
    const char* const end = at + rest.size();
    while (at != end && *at == ' ') ++at;
    if (at == end) {
        rest = {};
        return TokenRead::None;
    }
    const char* const start = at;
    int value = 0;
    while (at != end && *at >= '0' && *at <= '9' && at - start < kAlwaysFitting) value = value * 10 + (*at++ - '0');
    if (at != start && (at == end || *at == ' ')) {
        node = value;
        rest = std::string_view(at, static_cast<std::size_t>(end - at));
        return TokenRead::Number;
    }
    std::string_view token;
    rest = std::string_view(start, static_cast<std::size_t>(end - start));
    NextToken(rest, token);
    return TryScanInt(token, node) ? TokenRead::Number : TokenRead::NotANumber;
}

}  // namespace

void CNodeRowBatch::Convert(const std::vector<std::string_view>& rows, int firstId, const NodeRowLayout& layout,
                            NodePoints& points) {
    m_firstId = firstId;
    const std::size_t columns = layout.columns.size();
    m_stride = 3 + (layout.nodeNumber ? 1 : 0) +
               static_cast<std::size_t>(std::count_if(layout.columns.begin(), layout.columns.end(),
                                                      [](const CContourData* variable) { return variable != nullptr; }));
    // Not zeroed: the workers write every value of a row they keep, and the
    // values of a refused row are never read.
    m_values.reset(new double[rows.size() * m_stride]);
    m_valid.assign(rows.size(), 0);
    m_runs.clear();
    std::mutex runsGuard;
    ForEachRun(rows.size(), kMinRowsPerRun, [&](std::size_t begin, std::size_t end) {
        RunRanges run;
        run.begin = begin;
        run.ranges.resize(4 + columns);
        std::vector<double> row;
        for (std::size_t i = begin; i < end; ++i) {
            row.clear();
            // Values beyond the named columns are ignored.
            if (!ScanNumberRow(rows[i], row) || row.size() < layout.required) continue;
            double* values = m_values.get() + i * m_stride;
            std::size_t stored = 0;
            const auto keep = [&](double value, Range& range) {
                Widen(value, range.low, range.high, range.any);
                values[stored++] = value;
            };
            keep(row[0], run.ranges[0]);
            keep(row[1], run.ranges[1]);
            keep(layout.coordinateColumns == 3 ? row[2] : 0.0, run.ranges[2]);
            if (layout.nodeNumber) keep(firstId + static_cast<int>(i), run.ranges[3]);
            const auto first = static_cast<std::size_t>(layout.coordinateColumns);
            for (std::size_t c = 0; c < columns; ++c) {
                if (layout.columns[c] != nullptr) keep(row[first + c], run.ranges[4 + c]);
            }
            m_valid[i] = 1;
            const std::size_t id = static_cast<std::size_t>(firstId) + i;
            std::copy(values, values + 3, points.xyz.begin() + static_cast<std::ptrdiff_t>(3 * id));
        }
        const std::lock_guard<std::mutex> lock(runsGuard);
        m_runs.push_back(std::move(run));
    });
    std::sort(m_runs.begin(), m_runs.end(), [](const RunRanges& a, const RunRanges& b) { return a.begin < b.begin; });
}

std::unique_ptr<CCell> CNodeRowBatch::TakeNode(std::size_t i) {
    if (!m_valid[i]) return nullptr;
    return std::make_unique<CCell>(m_firstId + static_cast<int>(i), m_values.get() + i * m_stride, m_stride);
}

void CNodeRowBatch::WidenRanges(const NodeRowLayout& layout) const {
    for (const RunRanges& run : m_runs) {
        for (std::size_t r = 0; r < run.ranges.size(); ++r) {
            CContourData* variable = r == 0   ? layout.x
                                     : r == 1 ? layout.y
                                     : r == 2 ? layout.z
                                     : r == 3 ? layout.nodeNumber
                                              : layout.columns[r - 4];
            const Range& range = run.ranges[r];
            if (variable == nullptr || !range.any) continue;
            variable->UpdateMinMaxValue(range.low);
            variable->UpdateMinMaxValue(range.high);
        }
    }
}

void CElementRowBatch::Convert(const std::vector<std::string_view>& rows, int firstId) {
    m_firstId = firstId;
    m_nodes.resize(rows.size() * CElement::kMaxNodeIds);
    m_counts.assign(rows.size(), 0);
    ForEachRun(rows.size(), kMinRowsPerRun, [&](std::size_t begin, std::size_t end) {
        constexpr int kMinNodes = 3;
        for (std::size_t i = begin; i < end; ++i) {
            int* nodes = m_nodes.data() + i * CElement::kMaxNodeIds;
            int count = 0;
            bool valid = true;
            std::string_view rest = rows[i];
            while (valid) {
                int node = 0;
                const TokenRead read = NextNodeNumber(rest, node);
                if (read == TokenRead::None) break;
                valid = count < CElement::kMaxNodeIds && read == TokenRead::Number && node > 0;
                if (valid) nodes[count++] = node;
            }
            if (valid && count >= kMinNodes) m_counts[i] = count;
        }
    });
}

void CElementRowBatch::Make(CFileObject* owner, std::span<Box3> boxes, const NodePoints& points) {
    const std::size_t rows = m_counts.size();
    m_made.clear();
    m_made.resize(rows);
    // Every row's toggles are written by the workers: a batch's table is
    // reused as it stands, not zeroed here.
    m_toggles.resize(rows * CElement::kMaxFaces);
    // Each element in turn, once allocated: its ids, then the keys of the
    // faces it toggles and the box of its nodes.
    const auto make = [&](std::size_t i) {
        CFaceKeyMap::Entry* const toggles = m_toggles.data() + i * CElement::kMaxFaces;
        std::fill(toggles, toggles + CElement::kMaxFaces, CFaceKeyMap::Entry());
        boxes[i] = Box3();
        CElement* const element = m_made[i].get();
        if (element == nullptr) return;
        element->SetMaterialId(1);
        const int* nodes = m_nodes.data() + i * CElement::kMaxNodeIds;
        for (int k = 0; k < m_counts[i]; ++k) element->AppendCellID(nodes[k]);
        const int id = m_firstId + static_cast<int>(i);
        element->SetElementID(id);
        std::array<CFaceKey, CElement::kMaxFaces> keys;
        const std::size_t count = element->TopologyFaces(keys);
        for (std::size_t f = 0; f < count; ++f) toggles[f] = {keys[f], static_cast<int>(f) + 1, id, true};
        if (owner == nullptr || owner->GetCellTable() == nullptr) return;
        for (int node : element->GetOrigCellIds()) {
            const auto at = static_cast<std::size_t>(node);
            if (at >= points.size()) continue;
            const double* xyz = points.xyz.data() + 3 * at;
            boxes[i].expand(xyz[0], xyz[1], xyz[2]);
        }
    };
    // Allocated on this thread: the elements a data set keeps lie together
    // in its heap, which gives them back when it closes (those of the
    // workers would stay spread over their own heaps).
    for (std::size_t i = 0; i < rows; ++i) {
        if (m_counts[i] != 0) m_made[i] = std::make_unique<CElement>(owner);
    }
    std::size_t first = 0;
    if (owner != nullptr && !owner->IsOnitialModeType()) {
        while (first < rows && !m_made[first]) make(first++);
        if (first < rows) {
            make(first);
            m_made[first]->BuildTopo();
            const auto toggles = m_toggles.begin() + static_cast<std::ptrdiff_t>(first * CElement::kMaxFaces);
            std::fill(toggles, toggles + CElement::kMaxFaces, CFaceKeyMap::Entry());
            ++first;
        }
    }
    ForEachRun(rows - std::min(first, rows), kMinRowsPerRun, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = first + begin; i < first + end; ++i) make(i);
    });
}

void CElementRowBatch::ToggleFaces(CElementTable& table) const { table.ToggleFaceStrings(m_toggles); }
