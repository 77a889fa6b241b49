// Nodes.txt and the solver's displacement files.
#include <gtest/gtest.h>

#include "display/contour_data.h"
#include "mesh_fixture.h"

namespace {

using mesh_test::MeshFixture;
using mesh_test::ReadFile;
using mesh_test::ScratchFolder;
using mesh_test::WriteFile;

// Gives each test its own scratch folder next to the mesh, so the files one test writes are not
// seen by the next.
class NodeFiles : public MeshFixture {
protected:
    ScratchFolder folder_;
};

// The node count follows a tab and a blank line ends the header. A row is the number in 7 columns
// and three coordinates in 20 each: 7 + 3 * 20 = 67 characters before the line end.
TEST_F(NodeFiles, NodeRowLayout) {
    cells_->SetCellSize(3);
    AddNode(1, 0, 0, 0);
    AddNode(2, 0, 0, 0);
    AddNode(3, 0.5, -2.0, 1234.5);
    ASSERT_TRUE(cells_->WriteComputeTxt(folder_.path()));
    const std::string text = ReadFile(folder_ / "Nodes.txt");
    const std::string row3 = "      3      5.00000000e-01     -2.00000000e+00      1.23450000e+03";
    EXPECT_EQ(row3.size(), 67u);
    EXPECT_EQ(text, "\t3\r\n\r\n"
                    "      1      0.00000000e+00      0.00000000e+00      0.00000000e+00\r\n"
                    "      2      0.00000000e+00      0.00000000e+00      0.00000000e+00\r\n" +
                        row3 + "\r\n");
}

TEST_F(NodeFiles, GapsInTheIdsAreNumberedAway) {
    // The solver numbers nodes by position: ids 1, 2, 4 become rows 1 to 3.
    cells_->SetCellSize(4);
    // Each x equals the node's id, so a row shows which node it was written from.
    AddNode(1, 1, 0, 0);
    AddNode(2, 2, 0, 0);
    AddNode(4, 4, 0, 0);
    ASSERT_TRUE(cells_->WriteComputeTxt(folder_.path()));
    const std::string text = ReadFile(folder_ / "Nodes.txt");
    // The header counts the nodes present, 3, and not the 4 slots of the table.
    EXPECT_EQ(text.substr(0, 5), "\t3\r\n\r");
    EXPECT_NE(text.find("      3      4.00000000e+00"), std::string::npos) << text;
    EXPECT_EQ(text.find("      4  "), std::string::npos) << text;
    EXPECT_EQ(cells_->GetSolverNumbering().NumberOf(4), 3);
    // Number 0 means that no node has this id; IdOf goes the other way, from row 3 back to id 4.
    EXPECT_EQ(cells_->GetSolverNumbering().NumberOf(3), 0);
    EXPECT_EQ(cells_->GetSolverNumbering().IdOf(3), 4);

    // A node added later is numbered at once.
    AddNode(3, 3, 0, 0);
    // With id 3 filled in, node 4 moves from row 3 to row 4, so a numbering worked out earlier
    // must not be kept after BuildCell.
    EXPECT_EQ(cells_->GetSolverNumbering().NumberOf(4), 4);
}

TEST_F(NodeFiles, TheInputFolderIsMadeOneLevelDeep) {
    AddNode(1, 0, 0, 0);
    EXPECT_TRUE(cells_->WriteComputeTxt(folder_ / "input"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "input" / "Nodes.txt"));
    // Only the last folder of the path is created; a missing parent makes the call return false.
    EXPECT_FALSE(cells_->WriteComputeTxt(folder_ / "missing" / "input"));
}

TEST_F(NodeFiles, DisplacementLinesBelongToNodesInOrder) {
    cells_->SetCellSize(4);
    // Id 5 is the fourth node, so reading by id instead of by position would give a different
    // result.
    for (int id : {1, 2, 3, 5}) AddNode(id, 0, 0, 0);
    WriteFile(folder_ / "Disp_React1.txt",
              "0 1.0e-03 -2.0e-03\n"      // node 1: three fields, z = 0
              "\n"                        // an empty line skips node 2
              "7 1 2 3\r\n"               // node 3: four fields set z; the row number is not read
              "3 4 5 6 7\n"               // node 5 (the fourth node): five fields, z = 0
              "4 9 9 9\n");               // no fifth node
    cells_->ReadCellDisplacement(folder_ / "Disp_React1.txt", 2.0);
    EXPECT_EQ(cells_->GetDispScale(), 2.0);
    const auto expectDisp = [&](int id, double x, double y, double z) {
        const MPoint3 d = cells_->GetCellDisplacement(id);
        EXPECT_DOUBLE_EQ(d.x, x) << id;
        EXPECT_DOUBLE_EQ(d.y, y) << id;
        EXPECT_DOUBLE_EQ(d.z, z) << id;
    };
    // The scale 2.0 is already multiplied in: 1.0e-03 becomes 0.002.
    expectDisp(1, 0.002, -0.004, 0);
    expectDisp(2, 0, 0, 0);
    expectDisp(3, 2, 4, 6);
    expectDisp(5, 8, 10, 0);
}

TEST_F(NodeFiles, WithoutAFileDisplacementsComeFromTheNodeValues) {
    file_->SetModeType(TIRN_MODE_3D);
    AddNode(1, 0, 0, 0);
    CCell& node = *cells_->GetCellById(1);
    for (double v : {1.0, 2.0, 3.0}) node.AddCellData(v);
    // The file does not exist, so the node's values times the scale are used: 1 * 0.5 = 0.5 for x
    // and 3 * 0.5 = 1.5 for z.
    cells_->ReadCellDisplacement(folder_ / "missing.txt", 0.5);
    MPoint3 d = cells_->GetCellDisplacement(1);
    EXPECT_EQ(d.x, 0.5);
    EXPECT_EQ(d.z, 1.5);

    file_->SetModeType(TIRN_MODE_2D);
    // Nothing is read again after the change of mode, so the mode must be looked up when the
    // displacement is asked for; in 2D the third value is ignored.
    d = cells_->GetCellDisplacement(1);
    EXPECT_EQ(d.y, 1.0);
    EXPECT_EQ(d.z, 0);
    EXPECT_EQ(cells_->GetCellDisplacement(2).x, 0) << "no node";
}

}  // namespace
