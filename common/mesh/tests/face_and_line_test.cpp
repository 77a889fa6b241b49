// Faces, the face table and the node values of faces and lines, which come
// from the active document's current data set.
#include <gtest/gtest.h>

#include "display/contour_data.h"
#include "foundation/line.h"
#include "mesh/face.h"
#include "mesh_fixture.h"
#include "testsupport/as_vector.h"

namespace {

using mesh_test::MeshFixture;

TEST(Face, IdsKeyAndMemory) {
    CFace face;
    // The ids are given out of order because the text form sorts them: 4, 9, 2 reads 2,4,9.
    face.SetCellIds({4, 9, 2});
    EXPECT_TRUE(face.IsTriangle());
    EXPECT_TRUE(face.IsOwerCell(9));
    EXPECT_FALSE(face.IsOwerCell(5));
    EXPECT_EQ(face.ToString(), "2,4,9");
    EXPECT_EQ(face.getMemory(), 25);

    face.SetElementID(7);
    face.SetFaceIndex(3);
    face.SetShowFace(false);
    const auto copy = face.Clone();
    EXPECT_EQ(copy->GetElementID(), 7);
    EXPECT_EQ(copy->GetFaceIndex(), 3);
    EXPECT_FALSE(copy->IsShowFace());
    EXPECT_EQ(copy->GetCellIds(), face.GetCellIds());
}

TEST(FaceTable, MemoryIsFacesPlusKeys) {
    CFaceTable table;
    EXPECT_EQ(table.getMemory(), 0);
    auto face = std::make_unique<CFace>();
    face->SetCellIds({1, 2, 3});
    // The key 1,2,3 has five characters. They are the 5 counted on top of the face's own 25.
    const std::string key = face->ToString();
    table.GetFaces()[key] = std::move(face);
    EXPECT_EQ(table.getMemory(), 25 + 5);
}

// Three nodes on the x axis, two of them with an Sx value and the third without, so that tests can
// see what a gap in the values does.
class NodeValues : public MeshFixture {
protected:
    void SetUp() override {
        // X, Y and Z take positions 0 to 2, so the first variable created must be at 3. The values
        // added below land there only because of this.
        CContourData* sx = file_->GetContourDatas()->CreateContourData("Sx");
        ASSERT_EQ(sx->GetIndex(), 3);
        AddNode(1, 0, 0, 0);
        AddNode(2, 1, 0, 0);
        AddNode(3, 2, 0, 0);
        cells_->GetCellById(1)->AddCellData(-4.5);
        cells_->GetCellById(2)->AddCellData(7.25);
        // Node 3 carries no Sx value.
    }
};

TEST_F(NodeValues, LineTakesTheExtremesOfItsEnds) {
    CLine line;
    // The first argument is the end of the line, 0 or 1, and the second the node id.
    line.AddCell(0, 1);
    line.AddCell(1, 2);
    EXPECT_FLOAT_EQ(line.GetMaxValue("sx"), 7.25f);  // name without regard to case
    EXPECT_FLOAT_EQ(line.GetMinValue("Sx"), -4.5f);
    EXPECT_FLOAT_EQ(line.GetMaxValue("X"), 1.0f);

    CLine toBare;
    toBare.AddCell(0, 2);
    toBare.AddCell(1, 3);
    // The ends hold 7.25 and nothing. The missing value takes part as 0 and becomes the minimum.
    EXPECT_FLOAT_EQ(toBare.GetMinValue("Sx"), 0.0f) << "a node without the value counts as 0";
    EXPECT_FLOAT_EQ(line.GetMaxValue("Sy"), 0.0f) << "an unknown variable reads 0 at both ends";
    EXPECT_FLOAT_EQ(line.GetMinValue("Sy"), 0.0f);
}

TEST_F(NodeValues, FaceTakesTheExtremesOfItsNodes) {
    CFace face;
    // Node 3 again counts as 0, which lies between -4.5 and 7.25 and so leaves both extremes
    // alone.
    face.SetCellIds({1, 2, 3});
    EXPECT_FLOAT_EQ(face.GetMaxValue("Sx"), 7.25f);
    EXPECT_FLOAT_EQ(face.GetMinValue("Sx"), -4.5f);
    EXPECT_FLOAT_EQ(face.GetMaxValue("Sy"), 0.0f);
}

TEST_F(NodeValues, NothingWithoutACurrentDataSet) {
    CLine line;
    line.AddCell(0, 1);
    line.AddCell(1, 2);
    // Names are looked up through the active document, so without one even nodes that still hold
    // their values report 0.
    app_.setActiveDocument(nullptr);
    EXPECT_FLOAT_EQ(line.GetMaxValue("Sx"), 0.0f);
    EXPECT_FLOAT_EQ(line.GetMinValue("Sx"), 0.0f);
    // Starting at 1 shows that a failed lookup writes 0 to the caller's variable and does not
    // leave it untouched.
    double value = 1;
    EXPECT_EQ(cells_->GetCellById(1)->GetDataValueByName("Sx", value), 0);
    EXPECT_EQ(value, 0.0);
}

TEST_F(NodeValues, NodeValuesByName) {
    CCell& node = *cells_->GetCellById(1);
    double value = 0;
    EXPECT_EQ(node.GetDataValueByName("SX", value), 1);
    EXPECT_EQ(value, -4.5);
    EXPECT_EQ(cells_->GetCellById(3)->GetDataValueByName("Sx", value), 0) << "no value at the position";
    EXPECT_EQ(value, 0.0);

    // The value at position 3 is replaced, not appended, and the variable's own maximum follows to
    // 12.
    node.SetCellData("Sx", 12.0, true);
    EXPECT_EQ(node.GetData(3), 12.0);
    EXPECT_EQ(file_->GetContourDatas()->GetContourData("Sx")->GetMaxValue(), 12.0);

    file_->GetContourDatas()->CreateContourData("Sy");
    // Sy is the second variable, so its value lands at 4. A name that was not created adds
    // nothing, and the list ends with five values, which makes position 5 read as 0.
    node.AddCellData("Sy", 3.0, false);
    node.AddCellData("Unknown", 5.0, true);
    EXPECT_EQ(testsupport::AsVector(node.GetCellDatas()), (std::vector<double>{0, 0, 0, 12.0, 3.0}));
    EXPECT_EQ(node.GetData(-1), 0.0);
    EXPECT_EQ(node.GetData(5), 0.0);
}

}  // namespace
