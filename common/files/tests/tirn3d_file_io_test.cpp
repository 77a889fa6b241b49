/*
 * Feeds Tecplot-style node and element listings to CTirn3DFileIO and checks the data set that
 * comes out: cells for nodes, elements, contour variables, bolt lines and the messages shown. The
 * fixture supplies a headless desktop driver and an active document. Inline texts go through Read,
 * while sample files go through readFile or the file object's own ReadFile; 1 means read and 0
 * refused. Message boxes pile up in the fixture's driver, so a test that counts them for several
 * reads clears them before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/tirn3d_file_io.h"
#include "frame/document.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/anchor_table.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/as_vector.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(TEST_DATA_DIR) / "tirn3d";

// Keeps the order of the contour list, so a comparison with the result checks the order of the
// variables as well as their names.
std::vector<std::string> VariableNames(const CFileObject& file) {
    std::vector<std::string> names;
    for (const auto& variable : file.GetContourDatas()->GetContourDatas()) names.push_back(variable->GetName());
    return names;
}

// The variable's index is also the position of its value in the cell. Both the node and the name
// must exist, since neither lookup is checked here.
double Value(const CFileObject& file, int node, const std::string& name) {
    return file.GetCellTable()->GetCellById(node)->GetData(file.GetContourDatas()->GetContourData(name)->GetIndex());
}

class Tirn3DReader : public ::testing::Test {
protected:
    Tirn3DReader() {
        plat::ui::Desktop::Get().SetDriver(&driver_);
        app_.setActiveDocument(&document_);
    }
    // This body runs before the members are destroyed, so the desktop lets go of driver_ while it
    // still exists.
    ~Tirn3DReader() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    // Each call makes a new reader, so nothing kept from one text can affect the next. No file on
    // disk is needed.
    int Read(CFileObject& file, const std::string& text) { return CTirn3DFileIO().readText(&file, text); }

    // Members are built in this order and destroyed in reverse, so the sandbox is there before the
    // application and the document and outlives both.
    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    CTqApplication app_;
    CTqDocument document_;
};

TEST_F(Tirn3DReader, ABrickWithABoltSection) {
    CFileObject file(1, kData / "brick_with_bolt.3dtirn");
    // Starts from another mode, so that finding NODE_MODE at the end proves that reading changed
    // it.
    document_.GetShowProp().SetShowMode(MATERIAL_MODE);
    // The reader is kept in a variable because its counts and column names are asked for after the
    // read.
    CTirn3DFileIO reader;
    ASSERT_EQ(reader.readFile(&file), 1);
    EXPECT_EQ(reader.GetNodeCount(), 8);
    EXPECT_EQ(reader.GetElementCount(), 1);
    EXPECT_EQ(reader.GetColumnNames(), (std::vector<std::string>{"X", "Y", "Z", "Disp-x", "Disp-y"}));
    EXPECT_EQ(VariableNames(file), (std::vector<std::string>{"X", "Y", "Z", "Disp-x", "Disp-y"}));
    EXPECT_EQ(file.GetCellTable()->GetCellNum(), 8);
    const CCell* sixth = file.GetCellTable()->GetCellById(6);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(testsupport::AsVector(sixth->GetCellDatas()), (std::vector<double>{1, 0, 1, 0.5, 1.5})) << "unnamed values are dropped";
    EXPECT_EQ(Value(file, 3, "Disp-x"), 0.2) << "the empty line is no row";
    const CElement* brick = file.GetElementTable()->GetElementById(1);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetMaterialId(), 1);
    EXPECT_EQ(brick->GetOrigCellIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_3D);
    // A lone brick has no neighbour to cover a face, so all six stay visible.
    EXPECT_EQ(brick->GetVisibleFaceSize(), 6);
    EXPECT_EQ(file.GetFileType(), TIRN_FILE_RESULT);
    EXPECT_EQ(document_.GetShowProp().m_showMode, NODE_MODE);
    EXPECT_EQ(file.GetContourDatas()->GetContourData("Disp-y")->GetMaxValue(), 1.7);
}

TEST_F(Tirn3DReader, AHeadFileWithQuotedNamesTwoColumnsAndCrLf) {
    CFileObject file(1, kData / "head1.txt");
    ASSERT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_RESULT), 1);
    EXPECT_EQ(VariableNames(file), (std::vector<std::string>{"X", "Y", "Z", "thermal"}));
    EXPECT_EQ(testsupport::AsVector(file.GetCellTable()->GetCellById(3)->GetCellDatas()), (std::vector<double>{1, 1, 0, 30}));
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_2D);
}

TEST_F(Tirn3DReader, GbkNamesAndQuotedNamesWithCommas) {
    CFileObject file(1, kData / "quoted_gbk.3dtirn");
    ASSERT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_RESULT), 1);
    // The comma in S,xx and the equals sign in a=b belong to the names. Splitting there would give
    // extra variables and shift the values after them.
    EXPECT_EQ(VariableNames(file), (std::vector<std::string>{"X", "Y", "Z", "水头", "S,xx", "a=b"}));
    EXPECT_EQ(Value(file, 2, "a=b"), 7.0);
}

TEST_F(Tirn3DReader, LayoutsAndZoneLines) {
    struct Case {
        const char* header;
        int nodes;
        double z;
    };
    // The headers vary one body of rows. N=3.9 counts as 3, the title's own commas and equals sign
    // must not be taken for settings, keywords and names come in either case, and an empty line or
    // a STRANDID line may stand before the rows.
    const Case cases[] = {
        {"VARIABLES = X, Y, z, v\nZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n", 3, 0.3},
        {"VARIABLES = X, Y, v\nZONE N=3.9, E=1, F=FEPOINT, ET=TRIANGLE\n", 3, 0.0},
        {"TITLE = \"Weights=1/6,6,1\"\nVariables = \"x\",\"y\",\"z\",\"v\"\nZone N = 3, E = 1, DATAPACKING = POINT\n\n", 3, 0.3},
        {"VARIABLES = \"X\",\"Y\",\"Z\", \"v\"\nZONE T=\"0.0s\", N=3, E=1, F=FEPOINT\nSTRANDID=1, SOLUTIONTIME=0\n", 3, 0.3},
    };
    for (const Case& c : cases) {
        CFileObject file(1, "");
        // The first row's 0.3 is z only where the header names z. Under "X, Y, v" it falls to v, z
        // is filled with 0, and the 4 lies beyond the named columns. The last row is the element.
        const std::string text = std::string(c.header) + "0.1 0.2 0.3 4\n1 0 0.3 5\n0 1 0.3 6\n1 2 3\n";
        ASSERT_EQ(Read(file, text), 1) << c.header;
        EXPECT_EQ(file.GetCellTable()->GetCellNum(), c.nodes) << c.header;
        const CCell* first = file.GetCellTable()->GetCellById(1);
        EXPECT_EQ(first->GetData(0), 0.1);
        EXPECT_EQ(first->GetData(1), 0.2);
        // Index 2 holds z even when the header has no such column.
        EXPECT_EQ(first->GetData(2), c.z) << c.header;
        EXPECT_NE(file.GetElementTable()->GetElementById(1), nullptr) << c.header;
    }
}

// Element rows in the forms a hand or another program may write them: each
// read into the node numbers its tokens give, the others refused.
TEST_F(Tirn3DReader, ElementRowsOfEveryForm) {
    struct Case {
        const char* row;
        std::vector<int> nodes;  // empty: the row is refused
    };
    // Tokens are split at blanks only. "1\t2 3 4" therefore has three tokens, the first of which
    // reads as 1, and node 2 never appears.
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"  3  1   2  ", {3, 1, 2}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"+1 2 3", {1, 2, 3}},
        {"001 2 03", {1, 2, 3}},
        {"0000000001 2 3", {1, 2, 3}},  // more digits than always fit
        {"1 2 3abc", {1, 2, 3}},        // the number a token begins with
        {"1\t2 3 4", {1, 3, 4}},        // a tab is no separator
        {"1 2 -3", {}},
        {"1 2 x", {}},
        {"1 2 0", {}},
        {"1 2", {}},
        {"1 2 3 4 1 2 3 4 1", {}},  // more than eight
    };
    for (const Case& c : cases) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, "");
        // Nodes 1 to 4 all exist, so no row here is refused for naming a node above the range. The
        // row of nine numbers uses valid nodes throughout and fails by its length alone.
        const std::string text =
            std::string("VARIABLES = X, Y, Z\nZONE N=4, E=1\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n") + c.row + "\n";
        ASSERT_EQ(Read(file, text), c.nodes.empty() ? 0 : 1) << c.row;
        // A refused row leaves no element to compare.
        if (c.nodes.empty()) continue;
        // Element rows carry no number of their own; the first row becomes element 1.
        const CElement* element = file.GetElementTable()->GetElementById(1);
        ASSERT_NE(element, nullptr) << c.row;
        const auto ids = element->GetOrigCellIds();
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.nodes) << c.row;
    }
}

TEST_F(Tirn3DReader, MalformedFilesAreRefusedWithAMessage) {
    // Each text breaks one rule. The BLOCK text would pass as point data, with three nodes and an
    // element joining them, so only its packing can refuse it.
    const char* const texts[] = {
        "",                                                                          // no lines
        "VARIABLES = X, Y, Z\n",                                                     // no zone
        "VARIABLES = X, Y, Z\nZONE N=2000000000, E=1\n0 0 0\n",                      // count beyond the file
        "VARIABLES = X, Y, Z\nZONE N=3, E=-5\n0 0 0\n1 0 0\n0 1 0\n",                // negative count
        "VARIABLES = X, Y, Z\nZONE N=3, E=1, DATAPACKING=BLOCK\n0 1 0\n0 0 1\n0 0 0\n1 2 3\n",
        "VARIABLES = X, Y, Z\nZONE N=3, E=1\n0 0 0\n1 0 0\n0 1 0\n1 2 9\n",          // missing node
        "VARIABLES = X, Y, Z\nZONE N=0, E=0\n1 2 3\n1 2 3\n",                        // no nodes
        "VARIABLES = X, Y, Z, v\nZONE N=3, E=1\n0 0 0 1\n1 0 0\n0 1 0 1\n1 2 3\n",  // a value missing
        "VARIABLES = X, Y, Z\nZONE N=3, E=1\n0 0 0\n1 x 0\n0 1 0\n1 2 3\n",        // no number
        "VARIABLES = X, Y, Z\nZONE N=3, E=1\n0 0 0\n1 0 0\n0 1 0\n1 2 -3\n",       // a negative node
        "VARIABLES = X, Y, Z\nZONE N=3, E=1\n0 0 0\n1 0 0\n0 1 0\n1 2\n",          // too few nodes
    };
    for (const char* text : texts) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, "");
        EXPECT_EQ(Read(file, text), 0) << text;
        // One box for each refused file, so the user is not met by a series of them.
        EXPECT_EQ(driver_.MessageBoxes().size(), 1u) << text;
        // The file type is set even when the read fails.
        EXPECT_EQ(file.GetFileType(), TIRN_FILE_RESULT);
    }
}

TEST_F(Tirn3DReader, TecplotFilesOfOtherPrograms) {
    const std::filesystem::path folder = std::filesystem::path(SHARED_TESTDATA_DIR) / "real" / "tecplot";
    // These samples may be absent from a checkout, in which case the test is skipped and not
    // failed.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "the Tecplot files of other programs are not here: " << folder.lexically_normal();
    struct Case {
        const char* path;
        int nodes;
        int elements;
        const char* variable;
        std::size_t messages;  // the note on the zones after the first
    };
    const Case cases[] = {
        {"pyNastran/point_febrick_3d_02.dat", 125, 64, "psi", 0},
        {"ogs5-benchmarks_ref/m_e_transiso_3D_domain_hex.tec", 363, 200, "STRAIN_PLS", 1},
        {"ogs5-benchmarks_ref/uc_quad_domain_quad.tec", 202, 100, "HEAD", 1},
    };
    for (const Case& c : cases) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder / c.path);
        ASSERT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_RESULT), 1) << c.path;
        EXPECT_EQ(file.GetCellTable()->GetCellNum(), c.nodes) << c.path;
        // Nodes are numbered from 1 in file order, so finding the id equal to the count shows that
        // the last row arrived. The element check below works the same way.
        EXPECT_NE(file.GetCellTable()->GetCellById(c.nodes), nullptr) << c.path;
        EXPECT_NE(file.GetElementTable()->GetElementById(c.elements), nullptr) << c.path;
        EXPECT_NE(file.GetContourDatas()->GetContourData(c.variable), nullptr) << c.path;
        EXPECT_EQ(driver_.MessageBoxes().size(), c.messages) << c.path;
    }
    driver_.ClearMessageBoxes();
    CFileObject block(1, folder / "pyNastran/block_febrick_3d.dat");
    EXPECT_EQ(block.ReadFile(block.GetFileName(), TIRN_FILE_RESULT), 0) << "values by variable are not read";
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    // A file that cannot be opened would also give 0, so the wording is checked to show that the
    // packing was the reason.
    EXPECT_NE(driver_.MessageBoxes().front().text.find("block packing is not read"), std::string::npos);
}

TEST_F(Tirn3DReader, AMissingFileIsNotRead) {
    CFileObject file(1, "/no/such/folder/model.3dtirn");
    EXPECT_EQ(CTirn3DFileIO().readFile(&file), 0);
}

}  // namespace

TEST_F(Tirn3DReader, TheBoltZoneFeedsTheBoltTable) {
    const std::string model = services_test::ReadFile(kData / "brick_with_bolt.3dtirn");
    // Keeps the header, nodes and elements up to the sample's own bolt section, so each zone below
    // can take its place.
    const std::string elements = model.substr(0, model.find("bolt\n"));
    // A bolt row has nine numbers, the eighth being its group, and segment rows of ten numbers
    // follow it. The first bolt gets two segments, from x = 0 to 0.5 and from 0.5 to 1.
    const std::string zone =
        "BOLT\n"
        "VARIABLES = intPt1X, intPt1Y, intPt1Z, intPt2X, intPt2Y, intPt2Z, boltDispX1, boltDispY1, boltDispX2, boltDispY2\n"
        "0 0 0 1 0 0 2 0 0.05\n"
        "0 0 0 0.5 0 0 0.1 0.2 0.3 0.4\n"
        "0.5 0 0 1 0 0 0.3 0.4 0.5 0.6\n"
        "0 1 0 1 1 0 1 1 0.05\n"
        "0 1 0\t1 1 0 0.1 0.2 0.3 0.4\n";  // a tab is no separator: too few numbers, ignored
    CFileObject file(1, "bolts.3dtirn");
    ASSERT_EQ(Read(file, elements + zone), 1);
    const auto& lines = file.GetAnchorTable()->GetLines();
    // The tab fuses two numbers into one token, which leaves the last row with nine, as many as a
    // bolt row has. It must still not count as a third bolt.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->segments.size(), 2u);
    EXPECT_EQ(lines[1]->group, 1);
    EXPECT_TRUE(lines[1]->segments.empty());
    EXPECT_EQ(file.GetAnchorTable()->GetGroupNumbers(), (std::vector<int>{0, 1})) << "groups as the file gives them";

    // A group number beyond int is a read error at its line.
    driver_.ClearMessageBoxes();
    // 3e9 stands in the group's place and exceeds the largest int, 2147483647.
    const std::string refused = "BOLT\nVARIABLES = x\n0 0 0 1 0 0 0 3e9 0.05\n";
    CFileObject bad(1, "bad_bolts.3dtirn");
    EXPECT_EQ(Read(bad, elements + refused), 0);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    const std::size_t line = std::count(elements.begin(), elements.end(), '\n') + 3;
    // The message quotes the number as read, 3e+09, and not a value clamped to the int range.
    EXPECT_NE(driver_.MessageBoxes()[0].text.find("line " + std::to_string(line) +
                                                  ": the bolt's group number 3e+09 is out of range"),
              std::string::npos)
        << driver_.MessageBoxes()[0].text;
}
