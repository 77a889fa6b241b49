// Model files written by other programs, opened as the user opens them
// (through the document, with a data set already open): what is read, what
// is refused, and the one message the user sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/scratch_folder.h"

namespace {

const std::filesystem::path kData = TEST_DATA_DIR;
// One hexahedron with eight nodes, the state ExpectHeldDataSetUntouched compares with.
const std::filesystem::path kHeldFile = kData / "tirn3d" / "brick_with_bolt.3dtirn";

using Kind = ElementKind;

int NodeCount(const CFileObject& file) {
    int count = 0;
    // The cell list can hold null slots for unused ids, so its size is not the number of nodes.
    for (const CCell* cell : file.GetCellTable()->GetCellList()) count += cell != nullptr ? 1 : 0;
    return count;
}

std::vector<Kind> Shapes(const CFileObject& file) {
    std::vector<Kind> shapes;
    for (const CElement* element : file.GetElementTable()->GetElements()) {
        // Null slots are skipped here too; the kinds stay in table order, which the expected lists
        // rely on.
        if (element != nullptr) shapes.push_back(element->GetKind());
    }
    return shapes;
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as stored, so an offset found in the text is also a byte
    // offset in the file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReaderFaults : public ::testing::Test {
protected:
    ReaderFaults() {
        // The driver goes in before the first open, so that a message raised there is recorded
        // instead of shown. Clearing the boxes afterwards makes each test start with none.
        plat::ui::Desktop::Get().SetDriver(&driver_);
        app_.setActiveDocument(&document_);
        held_ = document_.OpenFile(kHeldFile, TIRN_FILE_RESULT);
        driver_.ClearMessageBoxes();
    }
    // This body runs before driver_ is destroyed, so the desktop is not left with a pointer to a
    // dead driver.
    ~ReaderFaults() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    // A failed open leaves the data set held before current and as it was.
    void ExpectHeldDataSetUntouched(const std::string& what) {
        EXPECT_EQ(document_.GetFileCount(), 1) << what;
        EXPECT_EQ(document_.GetCurrentFile(), held_) << what;
        EXPECT_EQ(NodeCount(*held_), 8) << what;
        EXPECT_EQ(Shapes(*held_), std::vector<Kind>{Kind::Hexahedron}) << what;
    }

    // The one message shown, empty when none was.
    std::string OnlyMessage(const std::string& what) {
        // An EXPECT is used because a fatal ASSERT returns without a value and does not compile in
        // a function that returns a string.
        EXPECT_LE(driver_.MessageBoxes().size(), 1u) << what;
        return driver_.MessageBoxes().empty() ? std::string() : driver_.MessageBoxes().front().text;
    }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    CTqApplication app_;
    CTqDocument document_;
    CFileObject* held_ = nullptr;
};

TEST_F(ReaderFaults, HandWrittenFiles) {
    ASSERT_NE(held_, nullptr);
    // For a refused file only the message and the held data set are checked; nodes, shapes and
    // mode are then placeholders.
    struct Case {
        const char* file;
        bool read;
        int nodes;
        std::vector<Kind> shapes;
        TIRNModeType mode;
        const char* message;  // a part of the one message; "" for none
    };
    const Case cases[] = {
        // Plane quadrilaterals with midside nodes: their corners, and no
        // midside node stays behind.
        {"cdb/plane183_two_quads.cdb", true, 6, {Kind::Quadrilateral, Kind::Quadrilateral}, TIRN_MODE_2D, ""},
        // Only the brick is kept; the beam's orientation node goes with it.
        {"cdb/brick_surface_beam.cdb", true, 8, {Kind::Hexahedron}, TIRN_MODE_3D,
         "2 elements of types 152, 188 were not read (not solid or plane elements)"},
        {"cdb/beams_only.cdb", false, 0, {}, TIRN_MODE_2D,
         "1 elements of types 188 were not read (not solid or plane elements)"},
        {"cdb/plane_and_solid.cdb", false, 0, {}, TIRN_MODE_2D, "line 20: plane and solid elements are mixed"},
        {"cdb/blocks_without_counts.cdb", true, 5, {Kind::Tetrahedron, Kind::Tetrahedron}, TIRN_MODE_3D, ""},
        {"cdb/short_node_block.cdb", false, 0, {}, TIRN_MODE_2D, "line 13: node block ends after 8 of 12 nodes"},
        {"cdb/not_a_deck.txt", false, 0, {}, TIRN_MODE_2D, "2 problems, the file was not read\nno nodes were read\nno elements were read"},
        {"tirn3d/two_zones.dat", true, 4, {Kind::Tetrahedron}, TIRN_MODE_3D, "the file has 2 zones; only the first was read"},
        {"tirn3d/block_packed.dat", false, 0, {}, TIRN_MODE_2D, "block packing is not read"},
    };
    for (const Case& c : cases) {
        // Messages pile up in the driver, so without this the second case with a message would
        // fail the limit of one in OnlyMessage.
        driver_.ClearMessageBoxes();
        const CFileObject* file = document_.OpenFile(kData / c.file, TIRN_FILE_RESULT);
        EXPECT_EQ(file != nullptr, c.read) << c.file;
        const std::string message = OnlyMessage(c.file);
        // Searching for an empty string succeeds in any text, so "no message" needs an exact
        // comparison.
        if (*c.message == '\0') {
            EXPECT_EQ(message, "") << c.file;
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << c.file << "\n" << message;
        }
        if (file == nullptr) {
            ExpectHeldDataSetUntouched(c.file);
            continue;
        }
        EXPECT_EQ(NodeCount(*file), c.nodes) << c.file;
        EXPECT_EQ(Shapes(*file), c.shapes) << c.file;
        EXPECT_EQ(file->GetModeType(), c.mode) << c.file;
        // Ids start at 1; slot 0 must stay empty after a read.
        EXPECT_EQ(file->GetCellTable()->GetCellById(0), nullptr) << c.file;
        EXPECT_EQ(file->GetElementTable()->GetElementById(0), nullptr) << c.file;
        // A successful open adds the file to the list but leaves the data set opened first as the
        // current one.
        EXPECT_EQ(document_.GetCurrentFile(), held_) << c.file;
        // The held file is at index 0 and the new one at 1. Removing it brings the count back to
        // one, which ExpectHeldDataSetUntouched demands when a later case is refused.
        document_.RemoveFile(document_.GetFileList()[1]);
    }
}

TEST_F(ReaderFaults, TheSurfaceElementTakesNoFaceOffTheBrick) {
    const CFileObject* file = document_.OpenFile(kData / "cdb/brick_surface_beam.cdb", TIRN_FILE_RESULT);
    ASSERT_NE(file, nullptr);
    // A brick has six faces, and a face shared with another element would not count as visible.
    // All six remain because the surface element in the file is not read.
    EXPECT_EQ(file->GetElementTable()->GetElementById(1)->GetVisibleFaceSize(), 6);
}

TEST_F(ReaderFaults, TruncatedFilesAreRefused) {
    struct Cut {
        const char* file;
        const char* before;  // the file is cut just before this text...
        int into;            // ...and this many characters into it
        const char* message;
    };
    // Cuts at the start of a row and inside it must report the same count. Cutting the seventh
    // node row at 0 or at 40 characters gives "6 of 13" both times, since a partial row is not
    // counted.
    const Cut cuts[] = {
        {"cdb/plane183_two_quads.cdb", "(3i9", 0, "line 4: file ends before the block's format line"},
        {"cdb/plane183_two_quads.cdb", "        7        0", 0, "line 11: file ends after 6 of 13 nodes"},
        {"cdb/plane183_two_quads.cdb", "        7        0", 40, "line 11: file ends after 6 of 13 nodes"},
        {"cdb/plane183_two_quads.cdb", "        1        1        1        1        0        0        0        0"
                                       "        8        0        2",
         0, "file ends after 1 of 2 elements"},
        {"cdb/plane183_two_quads.cdb", "        1        1        1        1        0        0        0        0"
                                       "        8        0        2",
         130, "file ends after 1 of 2 elements"},  // the row cut short is no row
        {"cdb/brick_surface_beam.cdb", "N,R5.3", 0, "no elements were read"},
        {"cdb/blocks_without_counts.cdb", "N,R5.3", 0, "file ends after 5 nodes, before the block's -1 row"},
        {"cdb/blocks_without_counts.cdb", "      -1", 0, "file ends after 2 elements, before the block's -1 row"},
        {"tirn3d/two_zones.dat", "0 0 1 0", 0, "line 6: file ends after 3 of 4 nodes"},
        {"tirn3d/two_zones.dat", "1 2 3 4", 0, "file ends after 0 of 1 elements"},
    };
    testsupport::ScratchFolder folder;
    for (const Cut& cut : cuts) {
        const std::filesystem::path whole = kData / cut.file;
        const std::string text = ReadText(whole);
        const std::size_t at = text.find(cut.before);
        // Without a match the position would be npos and substr would copy the whole file, so the
        // case would no longer test a cut.
        ASSERT_NE(at, std::string::npos) << cut.before;
        const std::string what = std::string(cut.file) + " cut at " + std::to_string(at + cut.into);
        driver_.ClearMessageBoxes();
        // The copy keeps its original file name because the message is expected to contain it.
        const std::filesystem::path path = folder.Write(whole.filename().string(), text.substr(0, at + cut.into));
        EXPECT_EQ(document_.OpenFile(path, TIRN_FILE_RESULT), nullptr) << what;
        const std::string message = OnlyMessage(what);
        EXPECT_NE(message.find(cut.message), std::string::npos) << what << "\n" << message;
        EXPECT_NE(message.find(whole.filename().string()), std::string::npos) << what << "\n" << message;
        ExpectHeldDataSetUntouched(what);
    }
}

TEST_F(ReaderFaults, OneMessageForManyBadRows) {
    std::string text = "VARIABLES = X, Y, Z\nZONE N=3, E=110\n0 0 0\n1 0 0\n0 1 0\n";
    for (int i = 0; i < 110; ++i) text += "1 2 3 4 5 6 7 8 9\n";
    testsupport::ScratchFolder folder;
    EXPECT_EQ(document_.OpenFile(folder.Write("many.3dtirn", text), TIRN_FILE_RESULT), nullptr);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    const std::string message = driver_.MessageBoxes().front().text;
    EXPECT_NE(message.find("110 problems"), std::string::npos) << message;
    EXPECT_NE(message.find("line 6: expected an element row"), std::string::npos) << message;
    // Seven line breaks make eight lines: the general message, the line with the count, five
    // problems and one closing line. With all problems listed there would be over a hundred.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1 + 5 + 1) << "the first five only:\n" << message;
}

}  // namespace
