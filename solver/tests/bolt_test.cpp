// Rock bolts: their pieces in the elements they cross, and the stiffness of
// the installed pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "kernel/bolt_installation.h"
#include "kernel/bolt_intersection.h"
#include "procedures/bolt_output.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;
using testing::RebuildAllStiffness;

std::vector<CrossedElementRecord> Intersect(const CCAKernal& k, const Point3& a, const Point3& b)
{
    return IntersectBoltWithMesh(k.m_nodes, k.m_elements, k.m_nodeCount, k.m_elementCount, k.m_nodesPerElement, a, b,
                                 k.m_dofPerNode == 2);
}

void ExpectPoint(const Point3& actual, const Point3& expected, const std::string& what)
{
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(actual[d], expected[d], 1e-12) << what << ", coordinate " << d;
}

// A row of unit squares [0, 1], [1, 2], [2, 3], y from 0 to 1.
TEST(IntersectBoltWithMesh, RowOfSquares)
{
    CCAKernal k;
    BuildStructuredMesh(k, 3, 1, 0, {.problemType = 2});
    const auto records = Intersect(k, {0.5, 0.5, 0}, {2.5, 0.5, 0});
    ASSERT_EQ(records.size(), 3u);
    const double ends[3][2] = {{0, 1}, {1, 2}, {2, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].m_elementNumber, i + 1);
        ExpectPoint(records[i].m_first, {ends[i][0], 0.5, 0}, "first point");
        ExpectPoint(records[i].m_second, {ends[i][1], 0.5, 0}, "second point");
        EXPECT_NEAR(records[i].m_length, 1.0, 1e-12);
        EXPECT_EQ(records[i].m_slope, 0.0);
    }
    // Neighbours agree bit for bit on their common edge.
    EXPECT_EQ(records[0].m_second, records[1].m_first);
    EXPECT_EQ(records[1].m_second, records[2].m_first);

    // Ending exactly on the edge x = 2: the third square is only touched.
    EXPECT_EQ(Intersect(k, {0.5, 0.5, 0}, {2.0, 0.5, 0}).size(), 2u);
    // Inside one element, or of no length: nothing.
    EXPECT_TRUE(Intersect(k, {0.2, 0.5, 0}, {0.8, 0.6, 0}).empty());
    EXPECT_TRUE(Intersect(k, {1.5, 0.5, 0}, {1.5, 0.5, 0}).empty());
    // Walking the other way, the first point is still the earlier one.
    const auto back = Intersect(k, {2.5, 0.5, 0}, {0.5, 0.5, 0});
    ASSERT_EQ(back.size(), 3u);
    ExpectPoint(back[1].m_first, {2, 0.5, 0}, "reversed bolt");
}

TEST(IntersectBoltWithMesh, VerticalBoltsAndBoltsThroughNodes)
{
    CCAKernal k;
    BuildStructuredMesh(k, 3, 3, 0, {.problemType = 2});
    const double halfPi = std::acos(-1.0) / 2.0;
    for (const auto& [a, b] : {std::pair{Point3{1.5, -1, 0}, Point3{1.5, 4, 0}},
                               std::pair{Point3{1.5, 4, 0}, Point3{1.5, -1, 0}}}) {
        const auto records = Intersect(k, a, b);
        ASSERT_EQ(records.size(), 3u);
        for (const auto& record : records)
            EXPECT_DOUBLE_EQ(record.m_slope, halfPi);
    }
    // Along the diagonal through the nodes (1, 1) and (2, 2): the three
    // diagonal squares, not the squares touched at a node only.
    const auto records = Intersect(k, {0.5, 0.5, 0}, {2.5, 2.5, 0});
    ASSERT_EQ(records.size(), 3u);
    const int diagonal[3] = {1, 5, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].m_elementNumber, diagonal[i]);
        EXPECT_NEAR(records[i].m_length, std::sqrt(2.0), 1e-12);
    }
}

// Keys of node indices must not run together: the edges {1, 123} and {11, 23}
// are different edges.
TEST(IntersectBoltWithMesh, EdgeKeysOfDifferentNodesDiffer)
{
    CCAKernal k;
    k.m_dofPerNode = 2;
    k.m_nodesPerElement = 4;
    k.m_nodes.resize(124);
    auto place = [&](int index, double x, double y) { k.m_nodes[index].m_coord = {x, y, 0}; };
    place(0, 0, 0), place(1, 1, 0), place(123, 1, 1), place(2, 0, 1);  // square [0, 1]
    place(11, 2, 0), place(3, 3, 0), place(4, 3, 1), place(23, 2, 1);   // square [2, 3]
    k.m_elements.resize(2);
    k.m_elements[0].m_nodeIds = {0, 1, 123, 2};
    k.m_elements[1].m_nodeIds = {11, 3, 4, 23};
    k.m_nodeCount = 124;
    k.m_elementCount = 2;
    const auto records = Intersect(k, {-0.5, 0.9, 0}, {3.5, 0.1, 0});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[0].m_second[0], 1.0, 1e-12);
    EXPECT_NEAR(records[1].m_first[0], 2.0, 1e-12);
    EXPECT_NEAR(records[1].m_first[1], 0.9 - 0.8 * 2.5 / 4.0, 1e-12);
}

// A straight bolt through a 3 x 3 x 3 brick mesh: one piece per crossed
// brick, consecutive pieces meet on their common face, and the pieces add
// up to the bolt's length inside the mesh.
TEST(IntersectBoltWithMesh, ThroughABrickMesh)
{
    CCAKernal k;
    BuildStructuredMesh(k, 3, 3, 3, {.problemType = 4});
    const Point3 a{-1.0, 0.2, 0.3};
    const Point3 b{4.0, 2.9, 2.6};
    auto records = Intersect(k, a, b);

    // The bricks that the line passes through, by sampling.
    std::set<int> expected;
    for (int i = 0; i <= 100000; ++i) {
        const double t = i / 100000.0;
        const double p[3] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
        if (std::all_of(p, p + 3, [](double v) { return v > 0.0 && v < 3.0; }))
            expected.insert(1 + static_cast<int>(p[0]) + 3 * static_cast<int>(p[1]) + 9 * static_cast<int>(p[2]));
    }
    std::set<int> found;
    for (const auto& record : records)
        found.insert(record.m_elementNumber);
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(std::is_sorted(records.begin(), records.end(),
                               [](const auto& x, const auto& y) { return x.m_elementNumber < y.m_elementNumber; }));

    const Point3 direction{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    auto along = [&](const Point3& p) {
        return (p[0] - a[0]) * direction[0] + (p[1] - a[1]) * direction[1] + (p[2] - a[2]) * direction[2];
    };
    std::sort(records.begin(), records.end(),
              [&](const auto& x, const auto& y) { return along(x.m_first) < along(y.m_first); });
    double total = 0.0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_LT(along(records[i].m_first), along(records[i].m_second));
        if (i > 0) {
            EXPECT_EQ(records[i - 1].m_second, records[i].m_first) << "pieces " << i - 1 << " and " << i;
        }
        total += records[i].m_length;
    }
    // The line enters at x = 0 (t = 0.2) and leaves at x = 3 (t = 0.8).
    const double enter = 0.2;
    const double leave = 0.8;
    const double length = std::sqrt(25.0 + 2.7 * 2.7 + 2.3 * 2.3);
    EXPECT_NEAR(total, (leave - enter) * length, 1e-9);

    // Ends inside the mesh: the end bricks take their whole chords.
    const auto inner = Intersect(k, {0.5, 1.5, 1.5}, {2.5, 1.5, 1.5});
    ASSERT_EQ(inner.size(), 3u);
    ExpectPoint(inner[0].m_first, {0, 1.5, 1.5}, "chord of the first end");
    ExpectPoint(inner[2].m_second, {3, 1.5, 1.5}, "chord of the second end");
}

// Bolt materials: 0 stiff, 1 stiffer.
void AddBolts(CCAKernal& k, const std::vector<std::pair<int, std::array<double, 6>>>& bolts)
{
    k.m_boltMaterials.resize(2);
    k.m_boltMaterials[0].m_values = {2e11, 0.01};
    k.m_boltMaterials[1].m_values = {5e11, 0.02};
    k.m_boltMaterialCount = 2;
    for (const auto& [group, ends] : bolts) {
        CRock_Bolt bolt;
        bolt.m_materialIndex = group;
        bolt.m_ends = ends;
        k.m_bolts.push_back(bolt);
    }
    k.m_boltCount = static_cast<int>(k.m_bolts.size());
}

// The first element's stiffness rebuilt, then with the bolts of `steps` installed.
SquareMatrix StiffnessAfter(CCAKernal& k, std::initializer_list<int> steps)
{
    RebuildAllStiffness(k);
    for (int step : steps) {
        RebuildAllStiffness(k);
        InstallBolts(k, step);
    }
    return k.m_elements[0].m_stiffness;
}

// A piece of length 0.5 along x: the bar stiffness k = A E / L between the
// interpolated ends, nothing across the bar.
TEST(InstallBolts, BarStiffnessOfAPiece)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 0, {.problemType = 2});
    for (Node& node : k.m_nodes)
        node.m_coord[0] *= 0.5;
    AddBolts(k, {{0, {-1, 0.5, 0, 2, 0.5, 0}}});
    const SquareMatrix plain = StiffnessAfter(k, {});
    const SquareMatrix bolted = StiffnessAfter(k, {0});
    const double bar = 3.1415926535898e-4 * 2e11 / 0.5;
    EXPECT_NEAR(bar, 125663706.143592, 1e-6);
    // Ends at mid-height of the left and right edges: half of each node.
    const double h[4] = {0.5, -0.5, -0.5, 0.5};  // u of element nodes 0, 1, 2, 3
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const double expected = (i % 2 == 0 && j % 2 == 0) ? bar * h[i / 2] * h[j / 2] : 0.0;
            EXPECT_NEAR(bolted[i][j] - plain[i][j], expected, 1e-6) << i << ", " << j;
        }
    }
    ASSERT_EQ(k.m_elements[0].m_boltPieces.size(), 1u);
    EXPECT_NEAR(k.m_elements[0].m_boltPieces[0].m_length, 0.5, 1e-12);
}

// A bolt that ends inside an element is not clipped at its end: the element's
// piece runs over the whole chord of the bolt line, from the edge where the
// bolt enters to the edge on the far side, and stiffens the element as a bolt
// passing right through would.
TEST(InstallBolts, APieceEndingInsideTheElementSpansItsWholeChord)
{
    auto bolted = [](const std::array<double, 6>& ends) {
        auto k = std::make_unique<CCAKernal>();
        BuildStructuredMesh(*k, 1, 1, 0, {.problemType = 2});
        AddBolts(*k, {{0, ends}});
        StiffnessAfter(*k, {0});
        return k;
    };
    const auto ending = bolted({-1, 0.5, 0, 0.25, 0.5, 0});
    const auto through = bolted({-1, 0.5, 0, 2, 0.5, 0});
    const auto& pieces = ending->m_elements[0].m_boltPieces;
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].m_start, {0, 0.5, 0}, "where the bolt enters");
    ExpectPoint(pieces[0].m_end, {1, 0.5, 0}, "the far edge, not the bolt's end at x = 0.25");
    EXPECT_NEAR(pieces[0].m_length, 1.0, 1e-12);
    const SquareMatrix& K = ending->m_elements[0].m_stiffness;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_NEAR(K[i][j], through->m_elements[0].m_stiffness[i][j], 1e-6) << i << ", " << j;
}

// Each piece keeps its own material, an element keeps the pieces of every
// bolt crossing it, and a later group leaves the earlier bolts as they were.
TEST(InstallBolts, GroupsKeepTheirOwnMaterialsAndPieces)
{
    const std::array<double, 6> horizontal = {-1, 0.5, 0.5, 2, 0.5, 0.5};
    const std::array<double, 6> vertical = {0.5, -1, 0.3, 0.5, 2, 0.6};
    auto brick = [](const std::vector<std::pair<int, std::array<double, 6>>>& bolts) {
        auto k = std::make_unique<CCAKernal>();
        BuildStructuredMesh(*k, 1, 1, 1, {.problemType = 4});
        AddBolts(*k, bolts);
        return k;
    };
    auto both = brick({{0, horizontal}, {1, vertical}});
    const SquareMatrix plain = StiffnessAfter(*both, {});
    const SquareMatrix firstGroup = StiffnessAfter(*both, {0});
    const SquareMatrix untilSecond = StiffnessAfter(*both, {1});
    EXPECT_EQ(both->m_elements[0].m_boltPieces.size(), 2u);

    auto onlySecond = brick({{1, vertical}});
    const SquareMatrix second = StiffnessAfter(*onlySecond, {1});
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) {
            const double expected = (firstGroup[i][j] - plain[i][j]) + (second[i][j] - plain[i][j]);
            EXPECT_NEAR(untilSecond[i][j] - plain[i][j], expected, 1e-6 * (1.0 + std::fabs(expected)))
                << i << ", " << j;
        }
    }
    // A group without bolts of its own still adds the earlier bolts.
    const SquareMatrix later = StiffnessAfter(*both, {2});
    EXPECT_EQ(later[0][0], untilSecond[0][0]);

    // Storing a bolt's piece again (as the result writer does) replaces it.
    const auto records = Intersect(*both, {horizontal[0], horizontal[1], horizontal[2]},
                                   {horizontal[3], horizontal[4], horizontal[5]});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(StoreBoltPiece(*both, records[0], 0));
    EXPECT_EQ(both->m_elements[0].m_boltPieces.size(), 2u);
}

TEST(InstallBolts, NotBeforeTheirGroup)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 0, {.problemType = 2});
    AddBolts(k, {{1, {-1, 0.5, 0, 2, 0.5, 0}}});
    const SquareMatrix plain = StiffnessAfter(k, {});
    const SquareMatrix early = StiffnessAfter(k, {0});
    EXPECT_EQ(early[0][0], plain[0][0]);
    EXPECT_TRUE(k.m_elements[0].m_boltPieces.empty());
    const SquareMatrix installed = StiffnessAfter(k, {1});
    EXPECT_GT(installed[0][0], plain[0][0]);
}

// The result's header row of a bolt: both ends, the count of pieces, the
// bolt's kind as the bolt file numbers it (from 1) and the kind's radius;
// bolts of a later group are left out until their group is installed.
TEST(WriteBoltSection, HeaderRowsCarryTheKindAndItsRadius)
{
    CCAKernal k;
    BuildStructuredMesh(k, 2, 1, 0, {.problemType = 2});
    AddBolts(k, {{0, {-1, 0.5, 0, 3, 0.5, 0}}, {1, {0.5, -1, 0, 0.5, 2, 0}}});
    auto headers = [&k](int step) {
        k.m_currentBoltStep = step;
        std::string text;
        WriteBoltSection(k, text);
        std::vector<std::vector<double>> rows;
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "bolt");
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream row(line);
            std::vector<double> numbers;
            for (double number; row >> number;)
                numbers.push_back(number);
            EXPECT_EQ(numbers.size(), 9u) << line;
            if (numbers.size() != 9u)
                break;
            rows.push_back(numbers);
            for (int piece = 0; piece < static_cast<int>(numbers[6]); ++piece)
                std::getline(lines, line);
        }
        return rows;
    };
    const auto first = headers(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0][6], 2.0) << "the horizontal bolt crosses both squares";
    EXPECT_EQ(first[0][7], 1.0);
    EXPECT_DOUBLE_EQ(first[0][8], 0.01);
    const auto both = headers(1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1][7], 2.0);
    EXPECT_DOUBLE_EQ(both[1][8], 0.02);
}

}  // namespace
}  // namespace tirn
