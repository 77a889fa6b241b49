/*
 * Drives the ANSYS deck reader through decks on disk, decks assembled as strings, and real decks
 * that may be absent, then inspects the CFileObject it filled. Nodes, elements, materials, kept
 * boundary lines and the 2D or 3D mode are read back from that object. Every test shares a fixture
 * that routes message boxes into a headless driver, so a test can count the boxes and search their
 * text. Tests that read several decks with expected messages clear the boxes before each read,
 * because the driver keeps collecting them.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/ansys_file_io.h"
#include "files/file_object.h"
#include "frame/tests/services_sandbox.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/material_table.h"
#include "testsupport/scratch_folder.h"

namespace {

const std::filesystem::path kSmallDeck = std::filesystem::path(TEST_DATA_DIR) / "cdb" / "plane_triangle_quad.txt";

// The driver is installed after the members are built and taken out in the destructor body, which
// runs before the members are destroyed. The desktop therefore does not keep a pointer to a dead
// driver_ between tests.
class AnsysReader : public ::testing::Test {
protected:
    AnsysReader() { plat::ui::Desktop::Get().SetDriver(&driver_); }
    ~AnsysReader() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
};

// Goes through CFileObject::ReadFile with a file type, whereas the other tests here call
// CAnsysFileIO directly. This is the test that also covers the choice of reader by type and the
// file type stored afterwards.
TEST_F(AnsysReader, ASmallDeckWithATriangleAndTheAttributeSection) {
    CFileObject file(1, kSmallDeck);
    ASSERT_EQ(file.ReadFile(kSmallDeck, TIRN_FILE_ANSYS), 1);
    EXPECT_EQ(file.GetFileType(), TIRN_FILE_ANSYS);
    const CCellTable& cells = *file.GetCellTable();
    EXPECT_EQ(cells.GetLastCellId(), 4);
    EXPECT_EQ(cells.GetCellById(2)->GetCellPoint().x, 1.0);
    EXPECT_EQ(cells.GetCellById(2)->GetCellPoint().y, 0.0) << "a row ending before y";
    // The node number is kept as an ordinary contour variable. Its position among a node's values
    // is looked up by name, so the check holds wherever the variable is placed.
    EXPECT_EQ(cells.GetCellById(3)->GetData(file.GetContourDatas()->GetContourData("Node Num")->GetIndex()), 3.0);

    const CElement* triangle = file.GetElementTable()->GetElementById(1);
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->GetOrigCellIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(triangle->GetMaterialId(), 1) << "material 0 becomes 1";
    EXPECT_EQ(file.GetElementTable()->GetElementById(2)->GetMaterialId(), 2);
    EXPECT_EQ(file.GetMaterialTable()->FindMaterialById(0), nullptr);
    EXPECT_NE(file.GetMaterialTable()->FindMaterialById(1), nullptr);
    EXPECT_NE(file.GetMaterialTable()->FindMaterialById(2), nullptr);
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_2D);

    // The lines are compared as whole strings, so the spacing and the commas of the deck must
    // survive the read unchanged.
    EXPECT_EQ(file.GetUDatas(), (std::list<std::string>{"D,       1,UX  ,  0.00000000    ,  0.00000000",
                                                        "D,       4,UY  ,  0.00000000    ,  0.00000000",
                                                        "F,       3,FX  ,  1000.00000    ,  0.00000000"}))
        << "the line inside the attribute section is not kept";
    // The surface load goes to a different list from the D and F lines, and its value line follows
    // as a separate entry: one SFE command gives two strings.
    EXPECT_EQ(file.GetLisDatas(), (std::vector<std::string>{"SFE,       2,   3,PRES,1,R5.0",
                                                            "1.00000000      0.00000000      0.00000000      0.00000000"}));
}

// A deck of one element of the given type whose row lists these nodes; the
// nodes 1 to 20 lie apart, in the plane z = 0 for a plane element.
std::string OneElementDeck(int elementNumber, const std::vector<int>& nodes, bool plane) {
    // Right-aligns a number in nine columns to match the i9 formats in the deck: 186 becomes six
    // blanks and "186". A number longer than nine digits would not be cut and would shift the
    // columns after it.
    auto field = [](long long value) {
        std::string text = std::to_string(value);
        return std::string(text.size() < 9 ? 9 - text.size() : 0, ' ') + text;
    };
    std::string deck = "ET,1," + std::to_string(elementNumber) + "\nNBLOCK,6,SOLID,20,20\n(3i9,6e21.13e3)\n";
    for (int k = 1; k <= 20; ++k) {
        deck += field(k) + field(0) + field(0);
        // The pair k % 5 and k / 5 differs for every k, so nodes stay apart even with z = 0; node
        // 7 lies at (2, 1, 1), or (2, 1, 0) in a plane deck. With k up to 20 each coordinate has
        // one digit, which keeps the field at the 21 columns of e21.13e3.
        for (int axis : {k % 5, k / 5, plane ? 0 : k % 3}) deck += "  " + std::to_string(axis) + ".0000000000000E+00";
        deck += "\n";
    }
    deck += "N,R5.3,LOC,       -1,\nEBLOCK,19,SOLID,1,1\n(19i9)\n";
    // Eleven fields come before the nodes. The ninth is the node count and the eleventh the
    // element id, which is why the tests look up element 1. The cast is needed because a size in
    // braces would be a narrowing conversion.
    const long long head[] = {1, 1, 1, 1, 0, 0, 0, 0, static_cast<long long>(nodes.size()), 0, 1};
    std::string row;
    for (long long value : head) row += field(value);
    // Eleven head fields and eight nodes fill the 19 fields of the format. A brick of 20 nodes so
    // puts 8 on the first line and 12 on the second.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i == 8) row += "\n";  // the nodes beyond the first line's eight
        row += field(nodes[i]);
    }
    return deck + row + "\n       -1\n";
}

// Checks that the kind follows from the distinct corner nodes and not from the element number
// alone: 186 gives four different solids here.
TEST_F(AnsysReader, CornerNodesGiveTheShape) {
    // Eight corners and these twelve make the 20 nodes of a SOLID186. As they all name node 20,
    // which is no corner, a reader that kept midside nodes would show one node too many.
    const std::vector<int> mids(12, 20);  // the midside nodes of a brick: never kept
    auto brick = [&mids](std::vector<int> corners) {
        corners.insert(corners.end(), mids.begin(), mids.end());
        return corners;
    };
    struct Case {
        const char* what;
        int elementNumber;
        std::vector<int> nodes;
        bool plane;
        ElementKind kind;
        int keptNodes;
    };
    // A repeated corner collapses the shape. The quadrilateral 1, 2, 3, 3 has three distinct
    // corners and is a triangle; 1, 2, 3, 3, 5, 6, 7, 7 has six and is a prism; 1, 2, 3, 3, 5, 5,
    // 5, 5 has four and is a tetrahedron. For rows without repeats the count of listed nodes
    // matters: PLANE183 with six nodes is a triangle whose first three nodes are the corners.
    const Case cases[] = {
        {"PLANE183 degenerate quadrilateral", 183, {1, 2, 3, 3, 5, 6, 3, 8}, true, ElementKind::Triangle, 3},
        {"PLANE183 six-node triangle", 183, {1, 2, 3, 4, 5, 6}, true, ElementKind::Triangle, 3},
        {"PLANE35 six-node triangle", 35, {1, 2, 3, 4, 5, 6}, true, ElementKind::Triangle, 3},
        {"PLANE182 quadrilateral", 182, {1, 2, 3, 4}, true, ElementKind::Quadrilateral, 4},
        {"SOLID186 brick", 186, brick({1, 2, 3, 4, 5, 6, 7, 8}), false, ElementKind::Hexahedron, 8},
        {"SOLID186 prism", 186, brick({1, 2, 3, 3, 5, 6, 7, 7}), false, ElementKind::Prism, 6},
        {"SOLID186 pyramid", 186, brick({1, 2, 3, 4, 5, 5, 5, 5}), false, ElementKind::Pyramid, 5},
        {"SOLID186 tetrahedron", 186, brick({1, 2, 3, 3, 5, 5, 5, 5}), false, ElementKind::Tetrahedron, 4},
        {"SOLID187 tetrahedron", 187, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, ElementKind::Tetrahedron, 4},
        {"SOLID185 brick", 185, {1, 2, 3, 4, 5, 6, 7, 8}, false, ElementKind::Hexahedron, 8},
    };
    testsupport::ScratchFolder folder;
    for (const Case& c : cases) {
        CFileObject file(1, folder.Write("deck.cdb", OneElementDeck(c.elementNumber, c.nodes, c.plane)));
        ASSERT_EQ(CAnsysFileIO().readFile_New(&file), 1) << c.what;
        const CElement* element = file.GetElementTable()->GetElementById(1);
        ASSERT_NE(element, nullptr) << c.what;
        EXPECT_EQ(element->GetKind(), c.kind) << c.what;
        EXPECT_EQ(file.GetModeType(), c.plane ? TIRN_MODE_2D : TIRN_MODE_3D) << c.what;
        int kept = 0;
        // The cell list can hold null slots for ids without a node, so its size is not the node
        // count. The deck defines 20 nodes, and the ones that are no corner of the element must be
        // gone.
        for (const CCell* cell : file.GetCellTable()->GetCellList()) kept += cell != nullptr ? 1 : 0;
        EXPECT_EQ(kept, c.keptNodes) << c.what;
    }
    EXPECT_TRUE(driver_.MessageBoxes().empty());
}

// The decks are not required for a test run: without their folder the test is skipped, not failed.
TEST_F(AnsysReader, RealDecks) {
    const std::filesystem::path folder = std::filesystem::path(SHARED_TESTDATA_DIR) / "real" / "cdb";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "the ANSYS decks of other programs are not here: " << folder.lexically_normal();
    struct Case {
        const char* path;
        int lastNode;
        int elementId;
        std::size_t distinctNodes;
        std::size_t boundaryLines;
        const char* note;  // the message after the read; "" for none
    };
    const Case cases[] = {
        {"pymapdl-reader/HexBeam.cdb", 302, 40, 8, 0, ""},  // node 321 is a midside node
        {"pymapdl-reader/TetBeam.cdb", 1041, 3913, 4, 0, ""},
        {"pymapdl-reader/mixed_missing_midside.cdb", 377259, 351417, 4, 0,
         "22 elements of types 154 were not read (not solid or plane elements)"},
        {"pymapdl/VM228-1.CDB", 768, 304, 3, 0, ""},
        {"pymapdl/vmr029-t4-190.cdb", 615, 320, 8, 46, ""},  // not its "MPDATA,...,NUXY" line
    };
    for (const Case& c : cases) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder / c.path);
        ASSERT_EQ(CAnsysFileIO().readFile_New(&file), 1) << c.path;
        EXPECT_EQ(file.GetCellTable()->GetLastCellId(), c.lastNode) << c.path;
        const CElement* element = file.GetElementTable()->GetElementById(c.elementId);
        ASSERT_NE(element, nullptr) << c.path;
        // The ids are gathered without repeats, so a collapsed element counts its real corners.
        std::vector<int> distinct;
        element->GetCellIds(distinct);
        EXPECT_EQ(distinct.size(), c.distinctNodes) << c.path;
        EXPECT_EQ(file.GetUDatas().size(), c.boundaryLines) << c.path;
        const std::string message = driver_.MessageBoxes().empty() ? "" : driver_.MessageBoxes().front().text;
        // Decides the rows with an empty note: no message may appear. The search below cannot do
        // that, since an empty string is found in any text.
        EXPECT_EQ(message.empty(), *c.note == '\0') << c.path << "\n" << message;
        EXPECT_NE(message.find(c.note), std::string::npos) << c.path << "\n" << message;
    }
    // Decks of shell elements only are no solid or plane model.
    for (const char* path : {"pymapdl-reader/hypermesh.cdb", "pymapdl/vmfebsta-le1-181.cdb"}) {
        // Skipped elements alone are no failure, as the mixed deck above shows by reading with a
        // note. Here nothing usable remains, so the read returns 0 and the one box names the
        // skipped type.
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder / path);
        EXPECT_EQ(CAnsysFileIO().readFile_New(&file), 0) << path;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << path;
        EXPECT_NE(driver_.MessageBoxes().front().text.find("elements of types 181 were not read"), std::string::npos)
            << driver_.MessageBoxes().front().text;
    }
}

TEST_F(AnsysReader, FaultyHeadsAndRowsFailTheRead) {
    testsupport::ScratchFolder folder;
    const std::string nodes = "NBLOCK,6,SOLID,3,3\n(3i8,6e20.13)\n       1       0       0 0.0\n"
                              "       2       0       0 1.0\n       3       0       0 0.0                 1.0\n";
    // Fourteen fields of eight columns, 112 characters in all. The cases below cut it by position:
    // 100 characters end inside the thirteenth field, and characters 80 to 87 are the eleventh
    // field, the element id.
    const std::string row = "       1       1       1       1       0       0       0       0       3       0       1"
                            "       1       2       3\n";
    struct Case {
        std::string text;
        const char* message;  // a part of the one message; "" when the read succeeds
    };
    const Case cases[] = {
        {nodes + "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row, ""},
        {nodes + "EBLOCK,19,SOLID,0,0\n(19i8)\n" + row, "line 6: the block head gives no positive count of rows"},
        {nodes + "EBLOCK,19,SOLID,99999999,99999999\n(19i8)\n" + row, "file ends after 1 of 99999999 elements"},
        {nodes + "EBLOCK,19,SOLID,1,1\n(14i8)\n" + row, "line 7: expected an element format of at least 15 fields"},
        {nodes + "EBLOCK,19,SOLID,1,1\n(19x8)\n" + row, "line 7: expected an element format"},
        {"NBLOCK,6,SOLID,3,3\n(3x8)\n" + nodes.substr(nodes.find(')') + 2), "line 2: expected a node format"},
        {nodes + "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row.substr(0, 100) + "\n", "line 8: expected an element row"},
        {nodes + "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row.substr(0, 80) + "       0" + row.substr(88),
         "line 8: expected an element row"},  // element id 0
        {"NBLOCK,6,SOLID,3,3\n(3i8,6e20.13)\n       0       0       0 0.0\n       2       0       0 1.0\n"
         "     abc       0       0 0.0\nEBLOCK,19,SOLID,1,1\n(19i8)\n" + row,
         "4 problems"},  // node id 0, a row of text ending the block, nodes 1 and 3 missing
        {"NBLOCK,6,SOLID,3,3\n(3i8,6e20.13)\n       1       0       0 0.0\n       2       0       0 1.0\n"
         "       2       0       0 0.0\nEBLOCK,19,SOLID,1,1\n(19i8)\n" + row,
         "line 5: node 2 is given twice"},
        {"NBLOCK,6,SOLID,2,2\n(3i8,6e20.13)\n       1       0       0 0.0\n       2       0       0 1.0\n"
         "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row, "line 7: element 1 names node 3, which the file does not define"},
    };
    for (const Case& c : cases) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder.Write("deck.txt", c.text));
        const bool read = *c.message == '\0';
        EXPECT_EQ(CAnsysFileIO().readFile_New(&file), read ? 1 : 0) << c.text;
        // A failed read must not leave the element behind, even when its own row was readable, as
        // with the count of 99999999.
        EXPECT_EQ(file.GetElementTable()->GetElementById(1) != nullptr, read) << c.text;
        // Several faults still give a single box, so a broken deck does not open one box after
        // another.
        ASSERT_EQ(driver_.MessageBoxes().size(), read ? 0u : 1u) << c.text;
        if (!read) {
            EXPECT_NE(driver_.MessageBoxes().front().text.find(c.message), std::string::npos)
                << c.text << "\n" << driver_.MessageBoxes().front().text;
        }
    }
    CFileObject missing(1, "/no/such/folder/deck.txt");
    EXPECT_EQ(CAnsysFileIO().readFile_New(&missing), 0);
}

}  // namespace
