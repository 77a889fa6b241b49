// The structured grid of a rectangle or box and its fill of an empty data
// set: cell counts, numbering, node orders, the refusals, and the two
// faults of the running sums and of unbounded counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "mesh/cell.h"
#include "mesh/element.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "shapes/structured_grid.h"
#include "shapes/structured_mesh.h"
#include "mesh_outline_fixture.h"

namespace shapes_test {
namespace {

// Checks how a rectangle or box is divided into cells, then how that division fills a data set.
// The first tests need no data set: an edge length goes into RectangleGrid or BoxGrid, which
// returns nothing when the shape cannot be divided. The later ones hand the grid to
// BuildStructuredMesh and read nodes and elements back by id, both numbered from 1 with x running
// fastest. Its result tells whether the mesh was built; the refused and stopped cases must leave
// the data set as it was. NodesOf gives an empty list for a missing element, so a comparison fails
// instead of crashing.
std::vector<int> NodesOf(const CElement* element) {
    std::vector<int> ids;
    if (element) element->GetCellIds(ids);
    return ids;
}

// Corners go counter-clockwise from the origin, with w along x and h along y.
std::array<HPoint, 4> Rectangle(float w, float h) { return {HPoint{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}; }

TEST(StructuredGrid, CellCountsOfARectangleAndABox) {
    const struct {
        const char* length;
        std::optional<std::array<std::int64_t, 2>> cells;  // nx, ny; nothing when refused
        std::int64_t nodes, elements;
    } cases[] = {
        {"4", std::array<std::int64_t, 2>{3, 2}, 12, 6},
        {"2", std::array<std::int64_t, 2>{5, 3}, 24, 15},
        {"5", std::array<std::int64_t, 2>{2, 2}, 9, 4},
        {"6", std::nullopt, 0, 0},
        {"0", std::nullopt, 0, 0},
        {"-1", std::nullopt, 0, 0},
        {"abc", std::nullopt, 0, 0},
        {"3s", std::nullopt, 0, 0},
        {"5e9x", std::nullopt, 0, 0},
        {"", std::nullopt, 0, 0},
    };
    // Cell counts are quotients rounded up. On the 10 x 6 rectangle edge 4 gives 2.5 and 1.5, so 3
    // x 2 cells and 4 x 3 = 12 nodes. Edge 6 leaves a single cell on y, which is refused. Text
    // must be a number to its end: "3s" is refused, not read as 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const auto grid = structured_grid::RectangleGrid(Rectangle(10, 6), structured_grid::ParseEdgeLength(c.length));
        // Fatal, because the lines below read both optionals once the grid is known to exist.
        ASSERT_EQ(grid.has_value(), c.cells.has_value());
        if (!grid) continue;
        EXPECT_EQ(grid->cells[0], (*c.cells)[0]);
        EXPECT_EQ(grid->cells[1], (*c.cells)[1]);
        EXPECT_EQ(grid->NodeCount(), c.nodes);
        EXPECT_EQ(grid->ElementCount(), c.elements);
        // The preview draws nx + 1 lines across x and ny + 1 across y.
        EXPECT_EQ(grid->PreviewLines().size(), static_cast<std::size_t>(c.cells->at(0) + c.cells->at(1) + 2));
    }
    const auto box = structured_grid::BoxGrid({0, 0, 0}, {4, 3, 2}, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->NodeCount(), 60);
    EXPECT_EQ(box->ElementCount(), 24);
    // A row holds 5 nodes and a layer 5 x 4 = 20. The bottom face is therefore 1, 2, then 7, 6 one
    // row further, and the top face is the same four plus 20.
    EXPECT_EQ(box->ElementNodes(0, 0, 0), (std::vector<std::int64_t>{1, 2, 7, 6, 21, 22, 27, 26}));
    // Each grid position along an axis accounts for four lines: (5 + 4 + 3) x 4 = 48.
    EXPECT_EQ(box->PreviewLines().size(), 4u * (4 + 3 + 2 + 3));
}

TEST(StructuredGrid, QuotientsWithinTheSlackOfAWholeNumber) {
    EXPECT_EQ(structured_grid::CellCount(3.0f, 1.0f), 3);
    // Rounding up alone would turn this tiny excess, which may be mere float error, into a fourth
    // cell. An excess of 0.01 is beyond the slack and does add one.
    EXPECT_EQ(structured_grid::CellCount(3.000001f, 1.0f), 3);
    EXPECT_EQ(structured_grid::CellCount(3.01f, 1.0f), 4);
    EXPECT_EQ(structured_grid::CellCount(1.2f, 1.0f), 2);
    // A box side barely longer than the edge gives one cell: no mesh on x,
    // a single layer on y or z.
    EXPECT_FALSE(structured_grid::BoxGrid({0, 0, 0}, {1.000001f, 4, 4}, 1));
    const auto layer = structured_grid::BoxGrid({0, 0, 0}, {4, 4, 1.000001f}, 1);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->cells[2], 1);
}

TEST(StructuredGrid, BoxCornersFromCornersInAnyOrder) {
    // The two points mix low and high values, so the minimum and maximum must be taken per axis.
    // The result goes counter-clockwise round the low z face, then round the high one in the same
    // order, as the nodes of a hexahedron do.
    const auto c = structured_grid::GetBoxCorners({5, 0, 5}, {0, 5, 0});
    const float expected[8][3] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0},
                                  {0, 0, 5}, {5, 0, 5}, {5, 5, 5}, {0, 5, 5}};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(c[n].x, expected[n][0]) << n;
        EXPECT_EQ(c[n].y, expected[n][1]) << n;
        EXPECT_EQ(c[n].z, expected[n][2]) << n;
    }
}

TEST(StructuredGrid, ATinyEdgeIsCountedIn64BitsAndDrawsNoPreview) {
    const auto grid = structured_grid::RectangleGrid(Rectangle(10, 6), 1e-6f);
    ASSERT_TRUE(grid);
    // About 10 000 000 x 6 000 000 = 6e13 cells, far beyond 32 bits. The bound is lower to leave
    // room for the rounding of the float edge.
    EXPECT_GT(grid->ElementCount(), 50'000'000'000'000LL);
    EXPECT_GT(grid->PreviewLineCount(), structured_grid::kMaxPreviewLines);
    // Past the limit no lines are made at all, rather than a shortened list; PreviewLineCount
    // still gives the full number.
    EXPECT_TRUE(grid->PreviewLines().empty());
    // Counts saturate instead of wrapping, whatever the edge.
    const auto absurd = structured_grid::BoxGrid({0, 0, 0}, {1e30f, 1e30f, 1e30f}, 1e-30f);
    ASSERT_TRUE(absurd);
    // Each axis would have 1e60 cells, more than 64 bits hold. A wrapped count could come out
    // small or negative and pass the table limits, so it must stay above them.
    EXPECT_GT(absurd->NodeCount(), CCellTable::kMaxCellCount);
    EXPECT_GT(absurd->ElementCount(), CElementTable::kMaxElementCount);
}

class StructuredMesh : public MeshOutlineFixture {};

TEST_F(StructuredMesh, ARectangleBecomesQuadrilateralsOfMaterialOne) {
    const auto grid = structured_grid::RectangleGrid(Rectangle(10, 6), 4);
    ASSERT_TRUE(grid);
    ASSERT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::Built);
    EXPECT_EQ(NodeCount(), 12);
    EXPECT_EQ(ElementCount(), 6);
    const CCell* first = cells_->GetCellById(1);
    const CCell* last = cells_->GetCellById(12);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->GetData(0), 0);
    EXPECT_EQ(first->GetData(1), 0);
    // The step on x is 10 / 3, which has no exact float value, hence the tolerance.
    EXPECT_NEAR(last->GetData(0), 10, 1e-5);
    EXPECT_NEAR(last->GetData(1), 6, 1e-5);
    // Element (i, j) between rows j - 1 and j is (j - 1) nx + i + 1, counter-clockwise.
    const CElement* element = elements_->GetElementById(5);
    ASSERT_NE(element, nullptr);
    // With nx = 3, element 5 is i = 1, j = 2. Rows hold 4 nodes, so the lower row starts at 5 and
    // gives 6, 7, and the upper one starts at 9 and gives 11, 10.
    EXPECT_EQ(NodesOf(element), (std::vector<int>{6, 7, 11, 10}));
    EXPECT_EQ(element->GetMaterialId(), 1);
    EXPECT_NE(file_->GetMaterialTable()->FindMaterialById(1), nullptr);
    EXPECT_EQ(file_->GetModeType(), TIRN_MODE_2D);
}

TEST_F(StructuredMesh, ABoxBecomesHexahedraNumberedAsTheLayersGo) {
    file_->SetModeType(TIRN_MODE_2D);  // hexahedra are solid elements whatever the data set was
    // The corners come in high to low, yet node 1 must still lie at the minimum and node 60 at (4,
    // 3, 2).
    const auto grid = structured_grid::BoxGrid({4, 3, 2}, {0, 0, 0}, 1);
    ASSERT_TRUE(grid);
    ASSERT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::Built);
    EXPECT_EQ(NodeCount(), 60);
    EXPECT_EQ(ElementCount(), 24);
    EXPECT_EQ(NodesOf(elements_->GetElementById(1)), (std::vector<int>{1, 2, 7, 6, 21, 22, 27, 26}));
    const CCell* top = cells_->GetCellById(60);
    EXPECT_EQ(top->GetData(0), 4);
    EXPECT_EQ(top->GetData(1), 3);
    EXPECT_EQ(top->GetData(2), 2);
    EXPECT_EQ(file_->GetModeType(), TIRN_MODE_3D);
}

TEST_F(StructuredMesh, ADataSetWithElementsIsLeftAsItWas) {
    cells_->SetCellSize(kSlots);
    elements_->SetElementSize(kSlots);
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(3, 1, 1, 0);
    AddElement(1, {1, 2, 3}, 7);
    const CMaterial* before = file_->GetMaterialTable()->FindMaterialById(1);
    const auto grid = structured_grid::RectangleGrid(Rectangle(10, 6), 2);
    // One existing element is enough for a refusal. The material table is compared too, as a
    // refused fill must not touch that either.
    EXPECT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::HasElements);
    EXPECT_EQ(NodeCount(), 3);
    EXPECT_EQ(ElementCount(), 1);
    EXPECT_EQ(file_->GetMaterialTable()->FindMaterialById(1), before);
}

TEST_F(StructuredMesh, MoreCellsThanTheTablesHoldBuildNothing) {
    const auto grid = structured_grid::RectangleGrid(Rectangle(10, 6), 1e-6f);
    // The grid itself is valid; it is the fill that refuses it, and as a whole, not after filling
    // the tables to their limit.
    EXPECT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::TooMany);
    EXPECT_EQ(NodeCount(), 0);
    EXPECT_EQ(ElementCount(), 0);
}

TEST_F(StructuredMesh, AStoppedFillLeavesTheDataSetEmpty) {
    const auto grid = structured_grid::BoxGrid({0, 0, 0}, {20, 20, 20}, 1);
    int calls = 0;
    const auto result = BuildStructuredMesh(*file_, *grid, [&calls](int percent) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
        // Returning false asks the fill to stop, which happens on the 60th call. The nodes already
        // made must then go as well as the elements.
        return ++calls < 60;  // past the nodes, into the elements
    });
    EXPECT_EQ(result, StructuredMeshResult::Stopped);
    EXPECT_EQ(NodeCount(), 0);
    EXPECT_EQ(ElementCount(), 0);
    // The same data set meshes afterwards.
    EXPECT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::Built);
    EXPECT_EQ(ElementCount(), 8000);
}

// Rows counted by running sums of the step lost nodes on long thin strips,
// so elements named nodes of other rows.
TEST_F(StructuredMesh, EveryElementNamesTheNodesAtItsCorners) {
    // The edge gives about 10 x 3000 = 30 000 cells on x and 3 on y. The check on nx allows one
    // cell less for float rounding.
    const auto grid = structured_grid::RectangleGrid(Rectangle(10, 0.001f), 1.0f / 3000);
    ASSERT_TRUE(grid);
    const std::int64_t nx = grid->cells[0], ny = grid->cells[1];
    EXPECT_GE(nx, 29'999);
    ASSERT_EQ(BuildStructuredMesh(*file_, *grid), StructuredMeshResult::Built);
    EXPECT_EQ(NodeCount(), (nx + 1) * (ny + 1));
    EXPECT_EQ(ElementCount(), nx * ny);
    const CCell* corner = cells_->GetCellById(static_cast<int>((nx + 1) * (ny + 1)));
    ASSERT_NE(corner, nullptr);
    EXPECT_NEAR(corner->GetData(0), 10, 1e-3);
    EXPECT_NEAR(corner->GetData(1), 0.001, 1e-7);
    // The first element, the last of the first row and the last of all: the places where a
    // miscounted row shows.
    for (const int id : {1, static_cast<int>(nx), static_cast<int>(nx * ny)}) {
        const CElement* element = elements_->GetElementById(id);
        ASSERT_NE(element, nullptr) << id;
        const std::vector<int> nodes = NodesOf(element);
        // Nodes 0 and 2 are opposite corners, so they must differ by exactly one step on both
        // axes. A node taken from another row would be off by a whole step, about 0.00033 on y,
        // far more than the tolerance.
        const CCell* a = cells_->GetCellById(nodes[0]);
        const CCell* c = cells_->GetCellById(nodes[2]);
        EXPECT_NEAR(c->GetData(0) - a->GetData(0), grid->step[0], 1e-6) << id;
        EXPECT_NEAR(c->GetData(1) - a->GetData(1), grid->step[1], 1e-7) << id;
    }
}

}  // namespace
}  // namespace shapes_test
