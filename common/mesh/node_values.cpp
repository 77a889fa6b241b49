/*
 * Scans a list of node ids for the largest or smallest value of one variable in the current data
 * set. Both public extremes run through CurrentNodesExtreme, differing only in the start value and
 * the comparison. The data set is looked up on each call, so nothing is kept between calls.
 */
#include "mesh/node_values.h"

#include <algorithm>
#include <cfloat>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/current_file.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"

namespace {

// The search starts beyond any value; a list without nodes keeps that start,
// which is brought into the range of float instead of overflowing it.
constexpr double kSearchStart = 2e63;

float NarrowToFloat(double value) { return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX))); }

template <class Better>
float CurrentNodesExtreme(const std::vector<int>& nodeIds, const std::string& name, double start, Better better) {
    CFileObject* file = GetCurrentFileObject();
    if (file == nullptr || file->GetCellTable() == nullptr) return 0.0f;
    const CCellTable& cells = *file->GetCellTable();
    const CContourData* variable = file->GetContourDatas() ? file->GetContourDatas()->GetContourData(name) : nullptr;
    // An unknown variable gets index -1 and the loop still runs, so its nodes are read through
    // GetData like the others.
    const int index = variable ? variable->GetIndex() : -1;
    double extreme = start;
    for (int id : nodeIds) {
        const CCell* cell = cells.GetCellById(id);
        if (cell == nullptr) continue;
        const double value = cell->GetData(index);
        // The comparison is strict and false for NaN, so a NaN value never replaces the extreme.
        if (better(value, extreme)) extreme = value;
    }
    // If no id resolves, the start of 2e63 is left and comes out as FLT_MAX for the minimum and
    // -FLT_MAX for the maximum.
    return NarrowToFloat(extreme);
}

}  // namespace

CContourData* FindCurrentVariable(const std::string& name) {
    CFileObject* file = GetCurrentFileObject();
    if (file == nullptr || file->GetContourDatas() == nullptr) return nullptr;
    return file->GetContourDatas()->GetContourData(name);
}

float CurrentNodesMaxValue(const std::vector<int>& nodeIds, const std::string& name) {
    return CurrentNodesExtreme(nodeIds, name, -kSearchStart, [](double v, double best) { return v > best; });
}

float CurrentNodesMinValue(const std::vector<int>& nodeIds, const std::string& name) {
    return CurrentNodesExtreme(nodeIds, name, kSearchStart, [](double v, double best) { return v < best; });
}
