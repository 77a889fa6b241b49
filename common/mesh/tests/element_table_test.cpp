// The element table: slots, box, elements.txt and the per-element result files.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "mesh/element_node_check.h"
#include "mesh_fixture.h"

namespace {

using mesh_test::MeshFixture;
using mesh_test::ReadFile;
using mesh_test::ScratchFolder;
using mesh_test::WriteFile;

// Adds to the mesh fixture a maker of elements, a reader of the written rows and a scratch folder
// that holds the files a test writes or reads.
class ElementTable : public MeshFixture {
protected:
    // The element belongs to the caller until it is moved into the table. It starts with material
    // 1, which is why that column of a row reads 1 unless a test sets another.
    std::unique_ptr<CElement> Element(int id, std::initializer_list<int> nodes = {}) {
        auto element = std::make_unique<CElement>(file_);
        element->SetElementID(id);
        element->SetMaterialId(1);
        for (int node : nodes) element->AppendCellID(node);
        return element;
    }

    // The rows of elements.txt after its two heading lines.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const std::string text = ReadFile(folder_ / "elements.txt");
        // The heading ends at its first empty line. With a heading of tab, blank and 3, the double
        // line break is found at 3 and the rows start at 7.
        std::size_t start = text.find("\r\n\r\n") + 4;
        // Only text closed by a line break counts as a row, so an unfinished last line would be
        // left out.
        for (std::size_t end = text.find("\r\n", start); end != std::string::npos; end = text.find("\r\n", start)) {
            rows.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return rows;
    }

    ScratchFolder folder_;
};

TEST_F(ElementTable, TenSpareSlotsAndOneElementPerId) {
    // Five elements and ten spare slots make slots 0 to 14, so id 14 is the last that fits and 15
    // the first refused.
    ASSERT_TRUE(elements_->SetElementSize(5));
    EXPECT_EQ(elements_->GetElementSize(), 5);
    EXPECT_EQ(elements_->AddElement(Element(14)), 1);
    EXPECT_EQ(elements_->AddElement(Element(15)), 0);
    EXPECT_EQ(elements_->AddElement(Element(-1)), 0);
    EXPECT_EQ(elements_->AddElement(nullptr), 0);
    EXPECT_EQ(elements_->AddElement(Element(0)), 1) << "slot 0 exists";

    auto first = Element(3, {1, 2, 3});
    // The address is taken before the move, so that the lookup below can tell the first element
    // from the refused duplicate.
    const CElement* kept = first.get();
    EXPECT_EQ(elements_->AddElement(std::move(first)), 1);
    EXPECT_EQ(elements_->AddElement(Element(3, {7, 8, 9})), 0) << "a duplicate id is refused";
    EXPECT_EQ(elements_->GetElementById(3), kept);
    EXPECT_EQ(elements_->GetElementById(15), nullptr);
    EXPECT_EQ(elements_->GetElementById(-2), nullptr);
    EXPECT_TRUE(MessageBoxTexts().empty()) << "the table shows no message; the reader reports";

    // A refused size changes nothing: the table still reports the 5 set at the start.
    EXPECT_FALSE(elements_->SetElementSize(-1));
    EXPECT_FALSE(elements_->SetElementSize(CElementTable::kMaxElementCount + 1));
    EXPECT_EQ(elements_->GetElementSize(), 5);
}

TEST_F(ElementTable, TheBoxCoversTheNodesOfAddedElements) {
    AddNode(1, -1, 0, 2);
    AddNode(2, 3, 4, 5);
    // Node 77 does not exist and is passed over, so the box comes from nodes 1 and 2 alone: x from
    // -1 to 3, y from 0 to 4, z from 2 to 5.
    elements_->AddElement(Element(1, {1, 2, 77}));
    const Box3 box = elements_->GetBox();
    EXPECT_EQ(box.m_min.x, -1);
    EXPECT_EQ(box.m_max.y, 4);
    EXPECT_EQ(box.m_max.z, 5);
    // Working the box out afresh from the stored elements must agree with the box grown as they
    // were added.
    elements_->UpdateBoundingBox();
    EXPECT_EQ(elements_->GetBox().m_min.x, -1);

    // This drops the slots along with the elements, so even id 1 is refused afterwards, while the
    // reported size stays as it was. SetElementSize has to come before the next AddElement.
    elements_->RemoveAllElement();
    EXPECT_EQ(elements_->GetElements().size(), 0u);
    EXPECT_EQ(elements_->AddElement(Element(1)), 0) << "nothing is stored until the table is sized again";
    EXPECT_EQ(elements_->GetElementSize(), kSlots);
}

TEST_F(ElementTable, MemoryEstimate) {
    file_->SetModeType(TIRN_MODE_3D);
    elements_->AddElement(Element(1, {1, 2, 3, 4, 5, 6, 7, 8}));
    // An element counts 8, plus 8 for each of its three starting values, plus 4 for each node: 8 +
    // 24 + 32 = 64.
    EXPECT_EQ(elements_->GetElementById(1)->getMemory(), 64);
    EXPECT_EQ(elements_->getMemory(), 64);
    // The face's key reads 1,2,3, which is 5 characters, and the entry adds 8 more to the 64 of
    // the element.
    elements_->AddFaceString(CFaceKey(std::vector<int>{1, 2, 3}), 1, 1);
    EXPECT_EQ(elements_->getMemory(), 64 + 5 + 8);
}

TEST_F(ElementTable, TwoDimensionalRows) {
    file_->SetModeType(TIRN_MODE_2D);
    for (int id = 1; id <= 9; ++id) AddNode(id, id, 0, 0);
    elements_->SetElementSize(3);
    elements_->AddElement(Element(1, {1, 2, 3, 4}));
    // The same nodes as element 1 under another id are accepted and get a row of their own: only
    // the id makes a duplicate.
    elements_->AddElement(Element(2, {1, 2, 3, 4}));
    auto third = Element(3, {5, 6, 9});
    third->SetMaterialId(2);
    elements_->AddElement(std::move(third));
    ASSERT_TRUE(elements_->WriteComputeTxt(folder_.path()));
    // The heading gives the number of elements written, followed by an empty line.
    EXPECT_EQ(ReadFile(folder_ / "elements.txt").substr(0, 7), "\t 3\r\n\r\n");
    // A row holds the id in ten columns, the material in three and each node in ten, all set to
    // the right.
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The triangle in the solver's form I J K K.
    EXPECT_EQ(rows[2], "         3  2         5         6         9         9");
}

TEST_F(ElementTable, ThreeDimensionalRowsPadDegenerateShapes) {
    file_->SetModeType(TIRN_MODE_3D);
    // All the nodes named below have to exist, since one missing node stops the whole file from
    // being written.
    for (int id = 1; id <= 8; ++id) AddNode(id, id, 0, 0);
    elements_->SetElementSize(5);
    elements_->AddElement(Element(1, {1, 2, 3, 4, 5, 6, 7, 8}));
    elements_->AddElement(Element(2, {1, 2, 3, 4}));
    elements_->AddElement(Element(3, {1, 2, 3, 4, 5}));
    elements_->AddElement(Element(4, {1, 2, 3, 4, 5, 6}));
    elements_->AddElement(Element(5, {1, 2, 3, 3, 4, 4, 4, 4}));  // already in the solver's form
    ASSERT_TRUE(elements_->WriteComputeTxt(folder_.path()));
    // The first 13 characters are the id (10) and the material (3). The rest is read as node ids
    // until the row ends.
    const auto nodes = [](const std::string& row) {
        std::vector<int> ids;
        std::istringstream in(row.substr(13));
        for (int id; in >> id;) ids.push_back(id);
        return ids;
    };
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // Shapes with fewer than eight nodes fill the eight columns by repeating some. A triangle
    // repeats its third node, so the prism 1 to 6 becomes 1 2 3 3 over 4 5 6 6, and an apex takes
    // all four places of the upper half.
    EXPECT_EQ(nodes(rows[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(nodes(rows[1]), (std::vector<int>{1, 2, 3, 3, 4, 4, 4, 4})) << "tetrahedron";
    EXPECT_EQ(nodes(rows[2]), (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5})) << "pyramid";
    EXPECT_EQ(nodes(rows[3]), (std::vector<int>{1, 2, 3, 3, 4, 5, 6, 6})) << "prism";
    // Four distinct nodes already spread over eight columns come out as they went in and are not
    // padded a second time.
    EXPECT_EQ(nodes(rows[4]), (std::vector<int>{1, 2, 3, 3, 4, 4, 4, 4}));
}

TEST_F(ElementTable, GapsInTheIdsAreNumberedAway) {
    file_->SetModeType(TIRN_MODE_2D);
    // Four node slots with node 3 left out: the highest id is 4, but only three nodes exist.
    cells_->SetCellSize(4);
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(4, 1, 1, 0);
    // Two elements and ten spare slots reach up to id 11, so id 5 fits although only one element
    // is added.
    elements_->SetElementSize(2);
    elements_->AddElement(Element(5, {1, 2, 4}));  // an id in a spare slot
    ASSERT_TRUE(elements_->WriteComputeTxt(folder_.path()));
    ASSERT_TRUE(cells_->WriteComputeTxt(folder_.path()));
    EXPECT_EQ(ReadFile(folder_ / "elements.txt").substr(0, 7), "\t 1\r\n\r\n");
    // Rows use the solver's running numbers, not the table's ids. Element 5 is the only one and
    // becomes 1, and node 4 is the third existing node and becomes 3, repeated because the shape
    // is a triangle.
    EXPECT_EQ(Rows(), std::vector<std::string>{"         1  1         1         2         3         3"});
    // The numbering also leads back, from solver number 1 to table id 5, as the result files need.
    EXPECT_EQ(elements_->GetSolverNumbering().IdOf(1), 5);
}

TEST_F(ElementTable, RowsThatCannotBeWrittenWriteNothing) {
    struct Case {
        const char* what;
        bool threeD;
        std::initializer_list<int> nodes;
    };
    const Case cases[] = {
        {"a node that does not exist", false, {1, 2, 99}},
        {"eight nodes in a 2D row of four", false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"two distinct nodes", false, {1, 2}},
        {"seven distinct nodes in 3D", true, {1, 2, 3, 4, 5, 6, 7}},
    };
    // Nodes 1 to 8 exist, so only the first case fails for a missing node. The other three fail
    // for their number of nodes.
    for (int id = 1; id <= 8; ++id) AddNode(id, id, 0, 0);
    for (const Case& c : cases) {
        file_->SetModeType(c.threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        // Removing the elements frees id 1 for the next case, but the slots go too, so the table
        // must be sized again before the add.
        elements_->RemoveAllElement();
        elements_->SetElementSize(1);
        elements_->AddElement(Element(1, c.nodes));
        EXPECT_FALSE(elements_->WriteComputeTxt(folder_.path())) << c.what;
        // The cases share one folder, so the check also shows that no earlier case left a file
        // behind.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "elements.txt")) << c.what;
    }
}

TEST_F(ElementTable, MaterialAndNumberColumnsGrowWhole) {
    file_->SetModeType(TIRN_MODE_2D);
    for (int id = 1; id <= 3; ++id) AddNode(id, id, 0, 0);
    auto element = Element(1, {1, 2, 3});
    // Three digits fill the material's three columns, so the field grows to four to keep a blank
    // after the id. Cut or unseparated, id 1 and material 123 could not be told apart.
    element->SetMaterialId(123);
    elements_->AddElement(std::move(element));
    ASSERT_TRUE(elements_->WriteComputeTxt(folder_.path()));
    EXPECT_EQ(Rows(), std::vector<std::string>{"         1 123         1         2         3         3"});
}

TEST_F(ElementTable, StrengthFile) {
    elements_->SetElementSize(4);
    for (int id = 1; id <= 4; ++id) elements_->AddElement(Element(id));
    double maximum = 0, minimum = 0;
    // Before strengths are read the maximum lies far below the minimum, so a range without values
    // can be told from a real one.
    elements_->GetStrengthMaxMinValue(maximum, minimum);
    EXPECT_EQ(maximum, -2e32);
    EXPECT_EQ(minimum, 2e32);

    // The first line is a heading. Each later line belongs to the element at that position,
    // whatever its first field says: the empty line to element 1, 7.5 to 2, -1 to 3 and 2.5 to 4.
    // The line holding only 5 has no element left to go to. Both kinds of line end, outer blanks
    // and extra fields are accepted.
    WriteFile(folder_ / "strength.txt", "heading\n\n3 7.5\r\n4 -1\n  9 2.5 x  \n5");
    elements_->ReadElementStrength(folder_ / "strength.txt");
    EXPECT_EQ(elements_->GetElementStrength(1), 0.0) << "an empty line";
    EXPECT_EQ(elements_->GetElementStrength(2), 7.5);
    EXPECT_EQ(elements_->GetElementStrength(3), -1);
    EXPECT_EQ(elements_->GetElementStrength(4), 2.5);
    elements_->GetStrengthMaxMinValue(maximum, minimum);
    EXPECT_EQ(maximum, 7.5);
    EXPECT_EQ(minimum, -1);

    elements_->ReadElementStrength(folder_ / "missing.txt");
    EXPECT_EQ(elements_->GetElementStrength(2), 7.5) << "a missing file keeps the values";
    // A file that can be read but has no rows does clear the old values: 7.5 becomes 0 and the
    // range is empty again.
    WriteFile(folder_ / "one.txt", "heading only\n");
    elements_->ReadElementStrength(folder_ / "one.txt");
    EXPECT_EQ(elements_->GetElementStrength(2), 0.0);
    elements_->GetStrengthMaxMinValue(maximum, minimum);
    EXPECT_EQ(maximum, -2e32);
}

TEST_F(ElementTable, EquivalentStrainFile) {
    elements_->SetElementSize(6);
    for (int id = 1; id <= 6; ++id) elements_->AddElement(Element(id));
    // Here the first field does choose the element. The value is the mean of the fields after it,
    // with NULL counted as 0: element 4 gets (0.001 + 0.003) / 2 = 0.002 and element 5 gets (0 +
    // 1) / 2 = 0.5. A row with nothing but null hides its element, and the end mark is recognised
    // in either letter case.
    WriteFile(folder_ / "eqstn1.txt",
              "4 1.0e-03 3.0e-03 \r\n"
              "\n"
              "5 NULL 1\n"
              "5 7\n"
              "6 null\n"
              "3\n"
              "END\n"
              "1 9\n");
    elements_->ReadElementEqstn(folder_ / "eqstn1.txt");
    EXPECT_DOUBLE_EQ(elements_->GetElementEqstn(4), 2.0e-03);
    EXPECT_DOUBLE_EQ(elements_->GetElementEqstn(5), 0.5) << "the first row of an element wins";
    EXPECT_EQ(elements_->IsHide(6), 1);
    EXPECT_EQ(elements_->IsHide(5), 0);
    EXPECT_EQ(elements_->GetElementEqstn(3), 0.0) << "a row of one field stores nothing";
    EXPECT_EQ(elements_->GetElementEqstn(1), 0.0) << "nothing after end";
    elements_->AddHideElementId(2);
    EXPECT_EQ(elements_->IsHide(2), 1);
    elements_->SetEqstnThreshold(0.25);
    EXPECT_EQ(elements_->GetEqtsnThreshold(), 0.25);
}

TEST_F(ElementTable, ResultRowsFollowTheSolverNumbering) {
    elements_->SetElementSize(3);
    elements_->AddElement(Element(1));
    elements_->AddElement(Element(3));  // the second row of the solver's files
    // Row number 2 means the second existing element, which has id 3, and row 1 is element 1. A
    // single value is its own mean, hence 4.0.
    WriteFile(folder_ / "eqstn2.txt", "2 4.0\n1 NULL\nend\n");
    elements_->ReadElementEqstn(folder_ / "eqstn2.txt");
    EXPECT_EQ(elements_->GetElementEqstn(3), 4.0);
    EXPECT_EQ(elements_->IsHide(1), 1);
    // Lines of the strength file are counted the same way: the second after the heading goes to
    // element 3, and the third finds no element.
    WriteFile(folder_ / "strength.txt", "h\n1 1\n2 2\n3 3\n");
    elements_->ReadElementStrength(folder_ / "strength.txt");
    EXPECT_EQ(elements_->GetElementStrength(3), 2.0);
}

// Elements naming nodes the file does not define, in several of the runs
// the search is split into: the first in table order is told, with its
// first missing node.
TEST_F(ElementTable, TheFirstElementNamingAMissingNodeIsFound) {
    constexpr int kElements = 100000;
    cells_->SetCellSize(4);
    for (int id = 1; id <= 4; ++id) AddNode(id, id, 0, 0);
    elements_->SetElementSize(kElements);
    // Two neighbouring ids and two far from them, so that both the order within a stretch of the
    // table and the order between stretches count.
    const auto missingAt = [](int id) { return id == 30001 || id == 30002 || id == 70000 || id == 99999; };
    for (int id = 1; id <= kElements; ++id) {
        auto element = std::make_unique<CElement>(file_);
        element->SetElementID(id);
        // A chosen element lacks both its last nodes: 30001 names 30005 and 30006, and the first
        // of them is expected. The other elements use nodes 1 to 4, which exist.
        for (int node : {1, 2, missingAt(id) ? 4 + id : 3, missingAt(id) ? 5 + id : 4}) element->AppendCellID(node);
        ASSERT_EQ(elements_->AddElementWithoutBox(std::move(element)), 1);
    }
    const std::optional<MissingElementNode> missing = FindMissingElementNode(*file_);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->elementId, 30001);
    EXPECT_EQ(missing->nodeId, 30005);
    // With the three earlier elements taken out, 99999 is the only one left to find. Their empty
    // slots must not stop the search.
    elements_->TakeElement(elements_->GetElementById(30001));
    elements_->TakeElement(elements_->GetElementById(30002));
    elements_->TakeElement(elements_->GetElementById(70000));
    EXPECT_EQ(FindMissingElementNode(*file_)->elementId, 99999);
    elements_->TakeElement(elements_->GetElementById(99999));
    EXPECT_FALSE(FindMissingElementNode(*file_).has_value());
}

}  // namespace
