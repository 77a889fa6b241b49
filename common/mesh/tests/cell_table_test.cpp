/*
 * Tests the node table and its nodes: which ids the table accepts, how it parses fixed-width rows,
 * and where a node's values are stored. A table is sized first and then filled through BuildCell,
 * which returns 1 for a node taken and 0 for one refused. Each accepted node also widens the value
 * ranges of the data set's coordinate variables, so the tests check those ranges along with the
 * node. The last test needs no table: it builds nodes directly over an array and follows when they
 * stop writing to it.
 */
#include <gtest/gtest.h>

#include "display/contour_data.h"
#include "mesh_fixture.h"
#include "testsupport/as_vector.h"

namespace {

using mesh_test::MeshFixture;

// The text of the message box that each refused node raises.
constexpr const char* kBadNode = "读取文件错误，请仔细检查文件的数据格式!";

class CellTable : public MeshFixture {};

TEST_F(CellTable, TenSpareSlotsBeyondTheCount) {
    ASSERT_TRUE(cells_->SetCellSize(100));
    EXPECT_EQ(cells_->GetCellNum(), 100);
    EXPECT_EQ(cells_->GetCellCount(), 110);
    // 100 nodes plus 10 spare slots make 0 to 109 the valid ids, so 109 is the last one taken and
    // 110 the first refused.
    EXPECT_EQ(cells_->BuildCell(109, 1, 2, 3), 1);
    EXPECT_TRUE(MessageBoxTexts().empty());
    EXPECT_EQ(cells_->BuildCell(110, 1, 2, 3), 0);
    EXPECT_EQ(cells_->BuildCell(-1, 1, 2, 3), 0);
    EXPECT_EQ(MessageBoxTexts(), (std::vector<std::string>{kBadNode, kBadNode}));
    EXPECT_EQ(cells_->GetCellById(110), nullptr);
    // The refused ids do not move the last id.
    EXPECT_EQ(cells_->GetLastCellId(), 109);
}

TEST_F(CellTable, ADuplicateIdIsRefusedAndTheFirstNodeKept) {
    AddNode(5, 1, 2, 3);
    EXPECT_EQ(cells_->BuildCell(5, 7, 8, 9), 0);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{kBadNode});
    // The second node's x of 7 would show here, or in the range below, if it had been stored
    // before the id was checked.
    EXPECT_EQ(cells_->GetCellById(5)->GetCellPoint().x, 1);
    // The refused node widened no range.
    EXPECT_EQ(file_->GetContourDatas()->GetContourData("X")->GetMaxValue(), 1);
}

TEST_F(CellTable, CountsFromAHeaderAreBounded) {
    AddNode(3, 0, 0, 0);
    // The size is checked before anything is cleared, so node 3 survives both refusals. Zero is a
    // valid size and does empty the table.
    EXPECT_FALSE(cells_->SetCellSize(-1));
    EXPECT_FALSE(cells_->SetCellSize(CCellTable::kMaxCellCount + 1));
    EXPECT_EQ(cells_->GetCellNum(), kSlots) << "a refused size changes nothing";
    EXPECT_NE(cells_->GetCellById(3), nullptr);
    EXPECT_TRUE(cells_->SetCellSize(0)) << "a header of no nodes";
    EXPECT_EQ(cells_->GetCellNum(), 0);
}

TEST_F(CellTable, BuildingNodesWidensTheCoordinateRanges) {
    AddNode(1, -1, 2, 30);
    // Each coordinate of the second node passes the first on one side only, so a minimum and a
    // maximum mixed up would show.
    AddNode(2, 4, -5, 6);
    const CContourDatas& variables = *file_->GetContourDatas();
    EXPECT_EQ(variables.GetContourData("X")->GetMinValue(), -1);
    EXPECT_EQ(variables.GetContourData("X")->GetMaxValue(), 4);
    EXPECT_EQ(variables.GetContourData("Y")->GetMinValue(), -5);
    EXPECT_EQ(variables.GetContourData("Z")->GetMaxValue(), 30);
    EXPECT_EQ(testsupport::AsVector(cells_->GetCellById(2)->GetCellDatas()), (std::vector<double>{4, -5, 6}));
}

TEST_F(CellTable, NodesOfAnAnsysDataSetCarryTheirNumber) {
    // Must come before the nodes are added: it is the presence of this variable that gives each
    // node its id as a fourth value.
    file_->GetContourDatas()->CreateContourData("Node Num");
    AddNode(7, 0, 0, 0);
    AddNode(12, 0, 0, 0);
    EXPECT_EQ(testsupport::AsVector(cells_->GetCellById(12)->GetCellDatas()), (std::vector<double>{0, 0, 0, 12}));
    EXPECT_EQ(file_->GetContourDatas()->GetContourData("Node Num")->GetMinValue(), 7);
}

// The text right-aligned in a field of the width.
std::string Pad(const std::string& text, std::size_t width) {
    // The width is compared first because the unsigned difference would wrap round for a text
    // longer than the field.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST_F(CellTable, FixedWidthRows) {
    struct Case {
        const char* format;  // nullptr: the default widths 8 and 20
        std::string row;
        int id;
        double x, y, z;
    };
    // A row starts with three integer fields, of which the first is the id, followed by the
    // coordinates.
    const std::string i8 = Pad("3", 8) + Pad("0", 8) + Pad("0", 8);
    const std::string i9 = Pad("4", 9) + Pad("0", 9) + Pad("0", 9);
    // In the second case the z field is cut short by the end of the row and holds "  3.0E+000
    // 9.9"; the number ends at the blank after it, so z is 3.
    const Case cases[] = {
        {nullptr, i8 + Pad("5.0000000000000E-01", 20) + Pad("-2.0000000000000E+00", 20) + Pad("1.2345000000000E+03", 20),
         3, 0.5, -2, 1234.5},
        {"(3i9,6e21.13e3)", i9 + Pad("1.0000000000000E+000", 21) + Pad("2.0000000000000E+000", 21) + "  3.0E+000  9.9",
         4, 1, 2, 3},
        {"(3i8 6e20.13)", i8 + Pad("1.5", 20) + Pad("2.5", 20), 3, 1.5, 2.5, 0},  // no comma: widths unchanged
        {nullptr, i8 + Pad("1.5", 20), 3, 1.5, 0, 0},                             // fields beyond the row read 0
        {nullptr, Pad("6", 8), 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new table for each case, because id 3 comes up several times and a duplicate would be
        // refused.
        CCellTable table(file_);
        table.SetCellSize(10);
        if (c.format) table.SetDataFormat(c.format);
        ASSERT_EQ(table.BuildCell(c.row), 1) << c.row;
        const MPoint3 p = table.GetCellById(c.id)->GetCellPoint();
        EXPECT_EQ(p.x, c.x) << c.row;
        EXPECT_EQ(p.y, c.y) << c.row;
        EXPECT_EQ(p.z, c.z) << c.row;
    }
}

TEST_F(CellTable, NodesAreValues) {
    CCell node(4, 1, 2, 3);
    // Growing from 3 to 5 values fills the new ones with 0, so index 3 reads 0 until it is set.
    node.resizeCellData(5);
    node.SetData(4, 9);
    node.SetData(7, 1);  // outside: ignored
    const auto copy = node.Clone();
    EXPECT_EQ(copy->GetCellId(), 4);
    EXPECT_EQ(testsupport::AsVector(copy->GetCellDatas()), (std::vector<double>{1, 2, 3, 0, 9}));
    // The expected sizes fit 8 bytes a value plus 4: 5 values give 44, and the nodes of 3 and 4
    // values below give 28 and 36.
    EXPECT_EQ(copy->getMemory(), 44);

    AddNode(1, 0, 0, 0);
    AddNode(2, 0, 0, 0);
    cells_->GetCellById(2)->AddCellData(5.0);
    EXPECT_EQ(cells_->getMemory(), 28 + 36);
    cells_->Clear();
    EXPECT_EQ(cells_->GetCellById(1), nullptr);
    EXPECT_EQ(cells_->GetLastCellId(), 0);
}

// A node whose values lie in a reader's table writes them there; a value
// appended, a copy or a longer list moves them into storage of the node's own,
// and the table is no longer written.
TEST(Cell, ValuesInATableMoveIntoTheNodeWhenItGrows) {
    std::vector<double> table{1, 2, 3, 4, 5, 6};
    // An index just past a node's values is not the next node's first value.
    CCell before(6, table.data(), 3);
    // Index 3 is valid in the array but not in this node, so the write is dropped and the read
    // gives 0.
    before.SetData(3, 99);
    EXPECT_EQ(before.GetData(3), 0);
    EXPECT_EQ(table[3], 4);
    CCell node(7, table.data() + 3, 3);
    node.SetData(0, 40);
    EXPECT_EQ(table[3], 40) << "in place while it keeps its count";
    // Copied while the node still writes to the table. The copy has values of its own, so the 60
    // written next reaches the table but not the copy.
    const CCell copy(node);
    node.SetData(2, 60);
    node.AddCellData(9);
    // Comes after the append, so it goes to the node's own storage and table[4] keeps its 5.
    node.SetData(1, -5);
    EXPECT_EQ(testsupport::AsVector(node.GetCellDatas()), (std::vector<double>{40, -5, 60, 9}));
    EXPECT_EQ(table, (std::vector<double>{1, 2, 3, 40, 5, 60}));
    EXPECT_EQ(testsupport::AsVector(copy.GetCellDatas()), (std::vector<double>{40, 5, 6}));
    // Repeated appends must keep the earlier values: 4 + 20 makes 24, with the 9 still at index 3
    // and the last k, 19, at index 23.
    for (int k = 0; k < 20; ++k) node.AddCellData(k);
    EXPECT_EQ(node.GetCellDatas().size(), 24u);
    EXPECT_EQ(node.GetData(3), 9);
    EXPECT_EQ(node.GetData(23), 19);

    CCell grown(8, table.data(), 2);
    // Lengthening moves the values out just as appending does, so the 11 written next leaves
    // table[0] at 1.
    grown.resizeCellData(4);
    grown.SetData(0, 11);
    EXPECT_EQ(testsupport::AsVector(grown.GetCellDatas()), (std::vector<double>{11, 2, 0, 0}));
    EXPECT_EQ(table[0], 1);
    // Assignment replaces the id and the number of values too, here 4 values by 3.
    grown = copy;
    EXPECT_EQ(grown.GetCellId(), 7);
    EXPECT_EQ(testsupport::AsVector(grown.GetCellDatas()), (std::vector<double>{40, 5, 6}));
}

}  // namespace
