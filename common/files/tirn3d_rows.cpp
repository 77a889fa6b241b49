#include "files/tirn3d_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "display/contour_data.h"
#include "files/text_scan.h"
#include "foundation/parallel_runs.h"
#include "mesh/cell.h"
#include "mesh/element.h"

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

}  // namespace

void CNodeRowBatch::Convert(const std::vector<std::string_view>& rows, int firstId, const NodeRowLayout& layout) {
    m_nodes.clear();
    m_nodes.resize(rows.size());
    m_runs.clear();
    std::mutex runsGuard;
    const std::size_t columns = layout.columns.size();
    const std::size_t stored = static_cast<std::size_t>(std::count_if(
        layout.columns.begin(), layout.columns.end(), [](const CContourData* variable) { return variable != nullptr; }));
    ForEachRun(rows.size(), kMinRowsPerRun, [&](std::size_t begin, std::size_t end) {
        RunRanges run;
        run.begin = begin;
        run.ranges.resize(4 + columns);
        std::vector<double> row;
        for (std::size_t i = begin; i < end; ++i) {
            row.clear();
            std::string_view rest = rows[i], token;
            bool numbers = true;
            while (numbers && NextToken(rest, token)) {
                double value = 0.0;
                numbers = TryScanDouble(token, value);
                row.push_back(value);
            }
            // Values beyond the named columns are ignored.
            if (!numbers || row.size() < layout.required) continue;
            const int id = firstId + static_cast<int>(i);
            const double z = layout.coordinateColumns == 3 ? row[2] : 0.0;
            std::vector<double> values;
            values.reserve(3 + (layout.nodeNumber ? 1 : 0) + stored);
            values.insert(values.end(), {row[0], row[1], z});
            for (std::size_t axis = 0; axis < 3; ++axis) {
                Range& range = run.ranges[axis];
                Widen(values[axis], range.low, range.high, range.any);
            }
            if (layout.nodeNumber) {
                values.push_back(id);
                Widen(id, run.ranges[3].low, run.ranges[3].high, run.ranges[3].any);
            }
            const auto first = static_cast<std::size_t>(layout.coordinateColumns);
            for (std::size_t c = 0; c < columns; ++c) {
                if (layout.columns[c] == nullptr) continue;
                const double value = row[first + c];
                Range& range = run.ranges[4 + c];
                Widen(value, range.low, range.high, range.any);
                values.push_back(value);
            }
            m_nodes[i] = std::make_unique<CCell>(id, std::move(values));
        }
        const std::lock_guard<std::mutex> lock(runsGuard);
        m_runs.push_back(std::move(run));
    });
    std::sort(m_runs.begin(), m_runs.end(), [](const RunRanges& a, const RunRanges& b) { return a.begin < b.begin; });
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

void ConvertElementRows(const std::vector<std::string_view>& rows, int firstId, CFileObject* owner,
                        std::vector<std::unique_ptr<CElement>>& elements) {
    elements.clear();
    elements.resize(rows.size());
    ForEachRun(rows.size(), kMinRowsPerRun, [&](std::size_t begin, std::size_t end) {
        constexpr int kMinNodes = 3;
        for (std::size_t i = begin; i < end; ++i) {
            std::array<int, CElement::kMaxNodeIds> nodes{};
            int count = 0;
            bool valid = true;
            std::string_view rest = rows[i], token;
            while (valid && NextToken(rest, token)) {
                int node = 0;
                valid = count < CElement::kMaxNodeIds && TryScanInt(token, node) && node > 0;
                if (valid) nodes[static_cast<std::size_t>(count++)] = node;
            }
            if (!valid || count < kMinNodes) continue;
            auto element = std::make_unique<CElement>(owner);
            element->SetMaterialId(1);
            element->ReserveCellIds(count);
            for (int k = 0; k < count; ++k) element->AppendCellID(nodes[static_cast<std::size_t>(k)]);
            element->SetElementID(firstId + static_cast<int>(i));
            elements[i] = std::move(element);
        }
    });
}
