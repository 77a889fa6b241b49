#include "display/label_spacing.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

// Cells are counted within this many of either sign, far beyond any window.
constexpr double kCellLimit = 1e6;

long long CellOf(float coordinate, float cell) {
    return static_cast<long long>(std::clamp(std::floor(static_cast<double>(coordinate) / cell), -kCellLimit, kCellLimit));
}

}  // namespace

CLabelSpacing::CLabelSpacing(scene::Key viewScene, scene::Key labelSegment) : m_labelSegment(labelSegment) {
    if (viewScene == scene::kNoKey) return;
    m_measured = scene::Compute_Transform(scene::Show_Segment(viewScene), "world", "local window", m_toWindow);
}

bool CLabelSpacing::Extent(const std::string& text, std::pair<float, float>& extent) {
    const auto found = m_extents.find(text);
    if (found != m_extents.end()) {
        extent = found->second;
        return true;
    }
    if (!scene::Compute_Text_Extent_By_Key(m_labelSegment, text, extent.first, extent.second)) return false;
    m_extents.emplace(text, extent);
    return true;
}

CLabelSpacing::CellRange CLabelSpacing::Cells(const Box& box) const {
    return {CellOf(box.left, m_cellWidth), CellOf(box.bottom, m_cellHeight), CellOf(box.right, m_cellWidth),
            CellOf(box.top, m_cellHeight)};
}

bool CLabelSpacing::Take(const scene::Point& at, const std::string& text) {
    std::pair<float, float> extent;
    if (!m_measured || !Extent(text, extent)) return true;
    const scene::Point window = scene::TransformPoint(at, m_toWindow);
    // The extent is a fraction of the window, which spans 2 in window units;
    // the text is centred on its point.
    const auto [width, height] = extent;
    const Box box{window.x - width, window.y - height, window.x + width, window.y + height};
    // A box with a coordinate that is not finite overlaps no box, nor does
    // any box overlap it: it is taken and need not be kept.
    if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.bottom) || !std::isfinite(box.top)) {
        return true;
    }
    if (m_cellWidth == 0) {
        m_cellWidth = std::max(box.right - box.left, 1e-6f);
        m_cellHeight = std::max(box.top - box.bottom, 1e-6f);
    }
    const auto overlapsTaken = [&](const std::vector<int>& indexes) {
        return std::any_of(indexes.begin(), indexes.end(),
                           [&](int i) { return box.Overlaps(m_taken[static_cast<std::size_t>(i)]); });
    };
    const CellRange cells = Cells(box);
    for (long long column = cells.left; column <= cells.right; ++column) {
        for (long long row = cells.bottom; row <= cells.top; ++row) {
            const auto found = m_grid.find(CellKey(column, row));
            if (found != m_grid.end() && overlapsTaken(found->second)) return false;
        }
    }
    const int index = static_cast<int>(m_taken.size());
    m_taken.push_back(box);
    for (long long column = cells.left; column <= cells.right; ++column) {
        for (long long row = cells.bottom; row <= cells.top; ++row) m_grid[CellKey(column, row)].push_back(index);
    }
    return true;
}
