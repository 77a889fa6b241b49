// Surface loads of a face list: edges in two dimensions, quadrilateral and
// triangular faces in three; resultants equal pressure times area.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "kernel/face_list.h"
#include "kernel/fatal_error.h"
#include "kernel/surface_loads.h"
#include "support/structured_mesh.h"

namespace tirn {
namespace {

using testing::BuildStructuredMesh;

const std::string kHeader = "1\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n\r\n";

class SurfaceLoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("surface_loads_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Writes the list as SFELI.lis in lower case, as a case test.
    std::filesystem::path Write(const std::string& text) const
    {
        std::ofstream(m_folder / "sfeli.lis", std::ios::binary) << text;
        return m_folder / "SFELI.lis";
    }

    static DofVector Total(const CCAKernal& k)
    {
        DofVector total{};
        for (const Node& node : k.m_nodes)
            for (int c = 0; c < 3; ++c)
                total[c] += node.m_loadIncrement[c];
        return total;
    }

    std::filesystem::path m_folder;
};

// An edge of length 2 along +x listed from A (x = 2) to B (x = 0): the
// pressure acts along +y, each node takes half of pressure times length.
TEST_F(SurfaceLoads, EdgePressureAndTraction)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 0, {.problemType = 2}, 2.0);  // nodes 1 (0,0), 2 (2,0), 3 (0,2), 4 (2,2)
    struct Case {
        const char* rows;
        DofVector atNode1, atNode2;
    } const cases[] = {
        {"1 1 2 1.0 0.0\r\n 1 1.0 0.0\r\n", {0, 1, 0}, {0, 1, 0}},
        {"1 1 1 1.0 0.0\r\n 2 1.0 0.0\r\n", {0, -1, 0}, {0, -1, 0}},
        // Traction along the direction from B to A.
        {"1 1 2 0.0 3.0\r\n 1 0.0 3.0\r\n", {3, 0, 0}, {3, 0, 0}},
        // A linear pressure from 1 at B to 3 at A: L (pA + 2 pB) / 6 and L (2 pA + pB) / 6.
        {"1 1 2 3.0 0.0\r\n 1 1.0 0.0\r\n", {0, 5.0 / 3.0, 0}, {0, 7.0 / 3.0, 0}},
    };
    for (const auto& c : cases) {
        ReadSurfaceLoads(k, Write(kHeader + c.rows), {}, false);
        for (int d = 0; d < 2; ++d) {
            EXPECT_NEAR(k.m_nodes[0].m_loadIncrement[d], c.atNode1[d], 1e-12) << c.rows;
            EXPECT_NEAR(k.m_nodes[1].m_loadIncrement[d], c.atNode2[d], 1e-12) << c.rows;
        }
    }
}

// The plane thickness and the axisymmetric 2 pi r weigh the edge loads as they
// weigh the stiffness.
TEST_F(SurfaceLoads, EdgeLoadsCarryThePlaneWeight)
{
    for (const auto& [problemType, thickness, factor] :
         {std::tuple{1, 0.5, 0.5}, std::tuple{2, 0.0, 1.0}, std::tuple{3, 0.0, 2.0 * std::acos(-1.0) * 3.0}}) {
        CCAKernal k;
        BuildStructuredMesh(k, 1, 1, 0, {.problemType = problemType, .thickness = thickness});
        for (Node& node : k.m_nodes)
            node.m_coord[0] += 2.5;  // edge x from 2.5 to 3.5, mean radius 3
        ReadSurfaceLoads(k, Write(kHeader + "1 1 2 1.0 0.0\r\n 1 1.0 0.0\r\n"), {}, false);
        EXPECT_NEAR(Total(k)[1], factor, 1e-9) << "problem type " << problemType;
    }
}

TEST_F(SurfaceLoads, PatternsAndSkippedFaces)
{
    CCAKernal k;
    BuildStructuredMesh(k, 2, 1, 0, {.problemType = 2});
    const std::string rows = "1 1 2 222 0\r\n 1 222 0\r\n 2 1 3 333 0\r\n 2 333 0\r\n";
    ReadSurfaceLoads(k, Write(kHeader + rows), {10, 20, 30, 40}, true);
    EXPECT_NEAR(Total(k)[1], 20.0 + 40.0, 1e-12) << "222 -> second, 333 -> fourth in two dimensions";
    ReadSurfaceLoads(k, Write(kHeader + "1 1 2 444 0\r\n 1 444 0\r\n"), {10, 20, 30, 40}, true);
    EXPECT_NEAR(Total(k)[1], 444.0, 1e-9) << "444 is no pattern in two dimensions";
    ReadSurfaceLoads(k, Write(kHeader + rows), {10, 20, 30, 40}, false);
    EXPECT_NEAR(Total(k)[1], 222.0 + 333.0, 1e-9);
    k.m_elements[1].m_removed = 1;
    ReadSurfaceLoads(k, Write(kHeader + rows), {10, 20, 30, 40}, true);
    EXPECT_NEAR(Total(k)[1], 20.0, 1e-12) << "the face of the removed element is skipped";

    k.m_nodes[0].m_loadIncrement = {5, 5, 5};
    ReadSurfaceLoads(k, Write("0\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n"), {}, true);
    EXPECT_EQ(Total(k), (DofVector{0, 0, 0})) << "flag 0: no loads, the increments cleared";
}

// A unit-square face: every corner takes a quarter of the force along the
// inward normal, whatever the other corners' pressures; the resultant of a
// face of a distorted, large brick is pressure times area.
TEST_F(SurfaceLoads, QuadrilateralFaceResultant)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4});
    // Bottom face z = 0, listed in either turning sense.
    for (const char* rows : {"1 1 1 2.0 0\r\n 2 7.0 0\r\n 4 7.0 0\r\n 3 7.0 0\r\n",
                             "1 1 1 2.0 0\r\n 3 7.0 0\r\n 4 7.0 0\r\n 2 7.0 0\r\n"}) {
        ReadSurfaceLoads(k, Write(kHeader + rows), {}, false);
        for (int n = 0; n < 4; ++n)
            EXPECT_NEAR(k.m_nodes[n].m_loadIncrement[2], 0.5, 1e-12) << rows << " node " << n + 1;
        for (int n = 4; n < 8; ++n)
            EXPECT_EQ(k.m_nodes[n].m_loadIncrement[2], 0.0);
    }
    // In three dimensions 333 is the third increment and 444 the fourth.
    for (const auto& [pattern, value] : {std::pair{"333", 2.0}, std::pair{"444", 6.0}}) {
        const std::string rows = std::string("1 1 1 ") + pattern + " 0\r\n 2 7.0 0\r\n 4 7.0 0\r\n 3 7.0 0\r\n";
        ReadSurfaceLoads(k, Write(kHeader + rows), {1, 1, 2, 6}, true);
        EXPECT_NEAR(Total(k)[2], value, 1e-12) << pattern;
    }

    CCAKernal big;
    BuildStructuredMesh(big, 1, 1, 1, {.problemType = 4}, 1000.0);
    big.m_nodes[7].m_coord = {1300.0, 1200.0, 1100.0};
    big.m_nodes[5].m_coord[2] = 900.0;
    // Side face x = 1000 of nodes 2, 4, 8, 6 (1-based), not planar after the move.
    ReadSurfaceLoads(big, Write(kHeader + "1 4 2 1.5 0\r\n 4 1.5 0\r\n 8 1.5 0\r\n 6 1.5 0\r\n"), {}, false);
    const auto& c = big.m_nodes;
    auto sub = [](const Point3& a, const Point3& b) { return Point3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto cross = [](const Point3& a, const Point3& b) {
        return Point3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto norm = [](const Point3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); };
    const Point3 P0 = c[1].m_coord, P1 = c[3].m_coord, P2 = c[7].m_coord, P3 = c[5].m_coord;
    const Point3 n = cross(sub(P1, P0), sub(P2, P0));
    const double area = norm(n) / 2.0 + norm(cross(sub(P3, P0), sub(P2, P0))) / 2.0;
    const DofVector total = Total(big);
    EXPECT_NEAR(norm(total), 1.5 * area, 1e-9 * area);
    EXPECT_LT(total[0], 0.0) << "into the element";
    for (int d = 0; d < 3; ++d)
        EXPECT_NEAR(total[d], -1.5 * area * n[d] / norm(n), 1e-9 * area);
}

// A triangular face listed with three nodes or with its third node repeated.
TEST_F(SurfaceLoads, TriangularFaces)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4});
    auto& ids = k.m_elements[0].m_nodeIds;  // tetrahedron of the nodes 1, 2, 4, 5 (1-based)
    ids[3] = ids[2];
    ids[5] = ids[6] = ids[7] = ids[4];
    for (const char* rows : {"1 1 1 3.0 0\r\n 2 3.0 0\r\n 4 3.0 0\r\n",
                             "1 1 1 3.0 0\r\n 2 3.0 0\r\n 4 3.0 0\r\n 4 3.0 0\r\n",
                             "1 1 1 3.0 0 2 3.0 0 4 3.0 0\r\n"}) {
        ReadSurfaceLoads(k, Write(kHeader + rows), {}, false);
        for (int n : {0, 1, 3})
            EXPECT_NEAR(k.m_nodes[n].m_loadIncrement[2], 3.0 * 0.5 / 3.0, 1e-12) << rows << " node " << n + 1;
        EXPECT_NEAR(Total(k)[2], 1.5, 1e-12) << rows;
    }
}

// A face whose node is not in its element is skipped with a warning; the
// other faces still load.
TEST_F(SurfaceLoads, UnplacedCornerIsSkippedWithAWarning)
{
    CCAKernal k;
    BuildStructuredMesh(k, 2, 1, 1, {.problemType = 4});
    ASSERT_TRUE(k.m_sstFile.Open(m_folder / "SSt.txt"));
    // Nodes 1, 2, 5, 4 of element 1; then element 1 with node 3 of element 2 only.
    ReadSurfaceLoads(k, Write(kHeader + "1 1 1 1.0 0\r\n 2 1.0 0\r\n 5 1.0 0\r\n 4 1.0 0\r\n"
                                        "1 1 2 1.0 0\r\n 3 1.0 0\r\n 6 1.0 0\r\n 5 1.0 0\r\n"),
                     {}, false);
    k.m_sstFile.Close();
    EXPECT_NEAR(Total(k)[2], 1.0, 1e-12);
    std::ifstream log(m_folder / "SSt.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("element 1 is skipped: its node 3"), std::string::npos) << text;
}

TEST_F(SurfaceLoads, MalformedListsEndTheRun)
{
    CCAKernal k;
    BuildStructuredMesh(k, 1, 1, 1, {.problemType = 4});
    struct Case {
        std::string text;
        const char* message;
    } const cases[] = {
        {"", "load flag"},
        {"x\r\n", "load flag"},
        {kHeader + "1 1 1 1.0 0\r\n 2 1.0 0\r\n", "line 6: the face lists 2 nodes"},
        {kHeader + "1 1 1 1.0 0\r\n 2 1.0 0\r\n 3 1.0\r\n", "line 8: a row holds 2 values"},
        {kHeader + "9 1 1 1.0 0\r\n 2 1.0 0\r\n 3 1.0 0\r\n", "element id 9 is out of range"},
        {kHeader + "1 1 1 1.0 0\r\n 2 1.0 0\r\n 99 1.0 0\r\n", "node id 99 is out of range"},
        {kHeader + "1 1 1 nan 0\r\n 2 1.0 0\r\n 3 1.0 0\r\n", "a finite number"},
        {kHeader + " 2 1.0 0\r\n", "before the first row"},
    };
    for (const auto& c : cases) {
        try {
            ReadSurfaceLoads(k, Write(c.text), {}, false);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const FatalError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(ReadSurfaceLoads(k, m_folder / "none.lis", {}, false), FatalError);
    // A degenerate face (three corners in one line) ends the run.
    EXPECT_THROW(ReadSurfaceLoads(k, Write(kHeader + "1 1 1 1.0 0\r\n 2 1.0 0\r\n 1 1.0 0\r\n"), {}, false),
                 FatalError);
}

}  // namespace
}  // namespace tirn
