// A result file large enough to be read in many batches and runs of rows on
// the worker threads: every value, range, element and reported line is what
// reading the rows one after the other in file order gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/line_blocks.h"
#include "files/text_scan.h"
#include "files/tirn3d_file_io.h"
#include "frame/document.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "mesh/bvh.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/escape_driver.h"
#include "testsupport/scratch_folder.h"

namespace {

// Number forms the reader takes as atof does, ties of zeros of both signs,
// NaN (never widens a range), overflow and underflow.
const char* const kOddNumbers[] = {"+1.5", "1.", ".5", "-0", "0", "1E3", "2e-3", "1e999", "-1e-999", "nan",
                                   "5e9x", "-7", "+0.0", "123456789012345678901234567890", "3.0000000000000004"};

constexpr int kSide = 30;  // 900 nodes and 841 elements: one batch of rows, a dozen runs

std::string OddNumber(int i) { return kOddNumbers[static_cast<std::size_t>(i) % std::size(kOddNumbers)]; }

// Nodes with X, Y, Z, "Node Num" (which also takes the id), "A" and "B",
// and an unnamed column after them; elements of eight node numbers; blank
// lines and carriage returns between the rows.
std::string ResultText(int side = kSide) {
    const int n = side, cells = (side - 1) * (side - 1);
    std::string text = "TITLE = \"big\"\nVARIABLES = X, Y, Z, \"Node Num\", A, B\nZONE N=" + std::to_string(n * n) +
                       ", E=" + std::to_string(cells) + ", F=FEPOINT, ET=BRICK\nSTRANDID=1\n";
    for (int id = 1; id <= n * n; ++id) {
        // Node 2 (the first of a batch) holds NaN and node 3 the lowest
        // values: a range must not start from NaN.
        const auto value = [id](int k) { return id == 2 ? "nan" : id == 3 ? "-5e300" : OddNumber(id * k + k - 1); };
        text += std::to_string(id % n) + " " + std::to_string(id / n) + ".25 " + value(1) + " 7 " + value(7) + "  " +
                value(11) + " 99\n";
        if (id % 1000 == 0) text += "\r\n\n";
    }
    const auto node = [n](int i, int j) { return 1 + i + n * j; };
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            for (int v : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) text += std::to_string(v) + " ";
            for (int v : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) text += std::to_string(v) + " ";
            text += "\r\n";
        }
    return text + "bolt\n";
}

struct Expected {
    std::vector<std::vector<double>> nodeValues;  // by id - 1
    std::vector<double> low, high;                // X, Y, Z, Node Num, A, B
    std::vector<std::vector<int>> elementNodes;   // by id - 1
};

void Widen(std::size_t variable, double value, Expected& expected, bool first) {
    if (first) {
        expected.low[variable] = expected.high[variable] = value;
        return;
    }
    if (value < expected.low[variable]) expected.low[variable] = value;
    if (value > expected.high[variable]) expected.high[variable] = value;
}

// The rows read one after another in file order, as atof would read them.
Expected ReadInOrder(const std::string& text, int side = kSide) {
    Expected expected;
    expected.low.assign(6, 0.0);
    expected.high.assign(6, 0.0);
    std::vector<bool> seen(6, false);
    CTextScan scan;
    scan.Assign(text);
    std::string_view line, token;
    for (int skip = 0; skip < 4; ++skip) scan.NextLine(line);
    while (scan.NextLine(line)) {
        if (line.empty()) continue;
        if (line == "bolt") break;
        std::vector<double> row;
        while (NextToken(line, token)) row.push_back(ScanDouble(token));
        if (expected.nodeValues.size() < static_cast<std::size_t>(side * side)) {
            const double id = static_cast<double>(expected.nodeValues.size() + 1);
            // "Node Num" takes the id after the coordinates and its own
            // column's value after that.
            const std::vector<double> values{row[0], row[1], row[2], id, row[3], row[4], row[5]};
            const std::size_t variableOf[] = {0, 1, 2, 3, 3, 4, 5};
            for (std::size_t v = 0; v < values.size(); ++v) {
                if (std::isnan(values[v])) continue;
                Widen(variableOf[v], values[v], expected, !seen[variableOf[v]]);
                seen[variableOf[v]] = true;
            }
            expected.nodeValues.push_back(values);
        } else {
            expected.elementNodes.emplace_back(row.begin(), row.end());
        }
    }
    return expected;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameBox(const Box3& got, const Box3& want) {
    for (const auto& [a, b] : {std::pair{got.m_min, want.m_min}, std::pair{got.m_max, want.m_max}}) {
        EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z))
            << a.x << " " << a.y << " " << a.z << " for " << b.x << " " << b.y << " " << b.z;
    }
}

// Node by node: the reader hands the boxes it widened while making the
// elements to the hierarchy build, which otherwise takes them from the
// elements.
void ExpectSameHierarchy(const BVHNode* got, const BVHNode* want) {
    ASSERT_EQ(got == nullptr, want == nullptr);
    if (got == nullptr) return;
    EXPECT_EQ(got->depth, want->depth);
    ExpectSameBox(got->box, want->box);
    EXPECT_EQ(got->ids, want->ids) << "at depth " << want->depth;
    ExpectSameHierarchy(got->left.get(), want->left.get());
    ExpectSameHierarchy(got->right.get(), want->right.get());
}

// The mode, the box, the hierarchy and the visible faces of the read data set are those of
// the same nodes and elements made one after another, each element
// toggling its faces (BuildTopo) as it is filed.
void ExpectTopologyOfElementsMadeInTurn(const CFileObject& read, const Expected& expected) {
    CFileObject inTurn(2, "in-turn.3dtirn");
    CCellTable& cells = *inTurn.GetCellTable();
    ASSERT_TRUE(cells.SetCellSize(static_cast<int>(expected.nodeValues.size())));
    for (std::size_t id = 1; id <= expected.nodeValues.size(); ++id) {
        ASSERT_EQ(cells.addCells(std::make_unique<CCell>(static_cast<int>(id), expected.nodeValues[id - 1])), 1);
    }
    CElementTable& elements = *inTurn.GetElementTable();
    ASSERT_TRUE(elements.SetElementSize(static_cast<int>(expected.elementNodes.size())));
    for (std::size_t id = 1; id <= expected.elementNodes.size(); ++id) {
        auto element = std::make_unique<CElement>(&inTurn);
        element->SetMaterialId(1);
        for (int node : expected.elementNodes[id - 1]) element->AppendCellID(node);
        element->SetElementID(static_cast<int>(id));
        element->BuildTopo();
        ASSERT_EQ(elements.AddElement(std::move(element)), 1);
    }
    inTurn.BuildModel();
    EXPECT_EQ(read.Is3DMode(), inTurn.Is3DMode());
    ExpectSameBox(read.GetElementTable()->GetBox(), elements.GetBox());
    read.GetElementTable()->WaitForBVHBuild();
    elements.WaitForBVHBuild();
    ASSERT_NE(elements.GetBVHRoot(), nullptr);
    ASSERT_NE(elements.GetBVHRoot()->left, nullptr);
    ExpectSameHierarchy(read.GetElementTable()->GetBVHRoot(), elements.GetBVHRoot());
    int visible = 0;
    for (std::size_t id = 1; id <= expected.elementNodes.size(); ++id) {
        const std::vector<int>& faces = read.GetElementTable()->GetElementById(static_cast<int>(id))->GetVisibleFaceIndexs();
        EXPECT_EQ(faces, elements.GetElementById(static_cast<int>(id))->GetVisibleFaceIndexs()) << id;
        visible += static_cast<int>(faces.size());
    }
    EXPECT_GT(visible, 0);
}

class Tirn3DLargeRead : public ::testing::Test {
protected:
    Tirn3DLargeRead() {
        plat::ui::Desktop::Get().SetDriver(&driver_);
        app_.setActiveDocument(&document_);
    }
    ~Tirn3DLargeRead() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    CTqApplication app_;
    CTqDocument document_;
};

TEST_F(Tirn3DLargeRead, EveryValueRangeAndElementIsThatOfRowsReadInOrder) {
    const std::string text = ResultText();
    const Expected expected = ReadInOrder(text);
    ASSERT_EQ(expected.elementNodes.size(), static_cast<std::size_t>((kSide - 1) * (kSide - 1)));
    testsupport::ScratchFolder folder;
    const std::filesystem::path path = folder.Write("stress_strain1.3dtirn", text);
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "from the file" : "from the text");
        CFileObject file(1, path);
        CTirn3DFileIO reader;
        ASSERT_EQ(fromFile ? reader.readFile(&file) : reader.readText(&file, text), 1)
            << (driver_.MessageBoxes().empty() ? "" : driver_.MessageBoxes().front().text);
        EXPECT_TRUE(driver_.MessageBoxes().empty());
        const CCellTable& cells = *file.GetCellTable();
        for (std::size_t id = 1; id <= expected.nodeValues.size(); ++id) {
            const CCell* cell = cells.GetCellById(static_cast<int>(id));
            ASSERT_NE(cell, nullptr) << id;
            const std::vector<double>& want = expected.nodeValues[id - 1];
            ASSERT_EQ(cell->GetCellDatas().size(), want.size()) << id;
            for (std::size_t v = 0; v < want.size(); ++v) {
                ASSERT_TRUE(SameBits(cell->GetCellDatas()[v], want[v]))
                    << "node " << id << " value " << v << ": " << cell->GetCellDatas()[v] << " for " << want[v];
            }
        }
        const char* const names[] = {"X", "Y", "Z", "Node Num", "A", "B"};
        for (std::size_t v = 0; v < std::size(names); ++v) {
            const CContourData* variable = file.GetContourDatas()->GetContourData(names[v]);
            ASSERT_NE(variable, nullptr) << names[v];
            EXPECT_TRUE(SameBits(variable->GetMinValue(), expected.low[v])) << names[v] << " " << variable->GetMinValue();
            EXPECT_TRUE(SameBits(variable->GetMaxValue(), expected.high[v])) << names[v] << " " << variable->GetMaxValue();
        }
        const CElementTable& elements = *file.GetElementTable();
        for (std::size_t id = 1; id <= expected.elementNodes.size(); ++id) {
            const CElement* element = elements.GetElementById(static_cast<int>(id));
            ASSERT_NE(element, nullptr) << id;
            EXPECT_EQ(element->GetOrigCellIds(), expected.elementNodes[id - 1]) << id;
        }
        EXPECT_EQ(elements.GetElementById(static_cast<int>(expected.elementNodes.size()) + 1), nullptr);
        ExpectTopologyOfElementsMadeInTurn(file, expected);
    }
}

// A result of 79,601 rows is read in three batches, its elements in the
// last two: each batch's boxes go to their own elements' places for the
// hierarchy.
TEST_F(Tirn3DLargeRead, TheHierarchyOfElementsReadInSeveralBatchesIsThatOfElementsMadeInTurn) {
    constexpr int kWideSide = 200;
    const std::string text = ResultText(kWideSide);
    const Expected expected = ReadInOrder(text, kWideSide);
    ASSERT_EQ(expected.elementNodes.size(), static_cast<std::size_t>((kWideSide - 1) * (kWideSide - 1)));
    CFileObject file(1, "wide.3dtirn");
    CTirn3DFileIO reader;
    ASSERT_EQ(reader.readText(&file, text), 1) << (driver_.MessageBoxes().empty() ? "" : driver_.MessageBoxes().front().text);
    ExpectTopologyOfElementsMadeInTurn(file, expected);
}

// Bad rows far into the file (in later batches and runs) are told with the
// line they stand on, in file order, and the file is refused.
TEST_F(Tirn3DLargeRead, BadRowsDeepInTheFileAreToldByTheirLines) {
    std::string text = "VARIABLES = X, Y, Z, A\nZONE N=20000, E=2\n";
    for (int id = 1; id <= 20000; ++id) {
        text += id == 15000 ? "1 2\n" : id == 19999 ? "1 2 x 4\n" : std::to_string(id) + " 0 0 1\n";
    }
    text += "1 2 3\n1 2 -3\n";
    CFileObject file(1, "bad.3dtirn");
    EXPECT_EQ(CTirn3DFileIO().readText(&file, text), 0);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    const std::string message = driver_.MessageBoxes().front().text;
    const std::size_t short_row = message.find("line 15002: expected a node row of 4 numbers");
    const std::size_t letter = message.find("line 20001: expected a node row of 4 numbers");
    const std::size_t element = message.find("line 20004: expected an element row");
    ASSERT_NE(short_row, std::string::npos) << message;
    ASSERT_NE(letter, std::string::npos) << message;
    ASSERT_NE(element, std::string::npos) << message;
    EXPECT_LT(short_row, letter);
    EXPECT_LT(letter, element);
    EXPECT_NE(message.find("3 problems"), std::string::npos) << message;
}

TEST_F(Tirn3DLargeRead, AFileEndingInTheRowsIsToldWhere) {
    struct Case {
        int nodes, elements;
        const char* told;
    } const cases[] = {
        {5000, 0, "line 5002: file ends after 5000 of 6000 nodes"},
        {6000, 1, "line 6003: file ends after 1 of 2 elements"},
    };
    for (const Case& c : cases) {
        std::string text = "VARIABLES = X, Y, Z\nZONE N=6000, E=2\n";
        for (int id = 1; id <= c.nodes; ++id) text += "0 0 0\n";
        for (int e = 0; e < c.elements; ++e) text += "1 2 3 4\n";
        driver_.ClearMessageBoxes();
        CFileObject file(1, "short.3dtirn");
        EXPECT_EQ(CTirn3DFileIO().readText(&file, text), 0) << c.told;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << c.told;
        EXPECT_NE(driver_.MessageBoxes().front().text.find(c.told), std::string::npos)
            << driver_.MessageBoxes().front().text;
    }
}

// Escape while the rows are read drops the new data set without a message;
// the one open before stays current and whole, and the next open reads.
TEST(Tirn3DReadCancel, EscapeKeepsTheDataSetOpenBefore) {
    services_test::Sandbox sandbox;
    testsupport::EscapeDriver driver;
    plat::ui::Desktop::Get().SetDriver(&driver);
    CTqApplication app;
    CTqDocument document;
    app.setActiveDocument(&document);
    CFileObject* held = document.OpenFile(std::filesystem::path(TEST_DATA_DIR) / "tirn3d" / "brick_with_bolt.3dtirn",
                                          TIRN_FILE_RESULT);
    ASSERT_NE(held, nullptr);
    testsupport::ScratchFolder folder;
    const std::filesystem::path large = folder.Write("stress_strain1.3dtirn", ResultText());

    driver.pressEscapeAt = driver.inputCalls + 1;  // at the first look between batches of rows
    EXPECT_EQ(document.OpenFile(large, TIRN_FILE_RESULT), nullptr);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(document.GetFileCount(), 1);
    EXPECT_EQ(document.GetCurrentFile(), held);
    EXPECT_EQ(held->GetCellTable()->GetCellNum(), 8);
    EXPECT_NE(held->GetElementTable()->GetElementById(1), nullptr);

    // Escape is still down: a new open is not stopped by an earlier press.
    CFileObject* opened = document.OpenFile(large, TIRN_FILE_RESULT);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetCellTable()->GetCellNum(), kSide * kSide);
    EXPECT_EQ(document.GetFileCount(), 2);
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
    plat::ui::Desktop::Get().SetDriver(nullptr);
}

// A window of many rows is read in batches, with a look at the input
// between two of them, so that the window answers and Escape stops the
// reading deep in a window too.
TEST(Tirn3DReadCancel, AWindowOfManyRowsIsReadInBatchesThatLookAtTheInput) {
    services_test::Sandbox sandbox;
    testsupport::EscapeDriver driver;
    plat::ui::Desktop::Get().SetDriver(&driver);
    CTqApplication app;
    constexpr int kNodes = 200000;
    std::string text = "VARIABLES = X, Y, Z\nZONE N=" + std::to_string(kNodes) + ", E=1\n";
    for (int id = 0; id < kNodes; ++id) text += "0 0 0\n";
    text += "1 2 3 4\n";
    {
        CFileObject file(1, "many.3dtirn");
        EXPECT_EQ(CTirn3DFileIO().readText(&file, text), 1);
        EXPECT_GE(driver.inputCalls, 6) << "about one look for 32,768 rows";
    }
    CFileObject file(1, "many.3dtirn");
    driver.pressEscapeAt = driver.inputCalls + 4;
    EXPECT_EQ(CTirn3DFileIO().readText(&file, text), 0);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
    plat::ui::Desktop::Get().SetDriver(nullptr);
}

// Lines handed out by a window of a few bytes are those of the whole text,
// one by one and in batches, whatever the window cuts.
TEST(LineBlocks, AnyWindowGivesTheLinesOfTheWholeText) {
    const std::string texts[] = {"a\nbb\r\n\nccc", "one line longer than the window\n", "\n\n", "x", "",
                                 "1 2\r\n3 4\r\n5 6\r\n"};
    for (const std::string& text : texts) {
        std::vector<std::string> whole;
        CTextScan scan;
        scan.Assign(text);
        for (std::string_view line; scan.NextLine(line);) whole.emplace_back(line);
        testsupport::ScratchFolder folder;
        const std::filesystem::path path = folder.Write("lines.txt", text);
        for (const std::size_t window : {1u, 2u, 3u, 7u, 1u << 20}) {
            for (const std::size_t batch : {1u, 2u, 5u}) {
                CLineBlocks lines(window);
                ASSERT_TRUE(lines.Open(path));
                EXPECT_EQ(lines.RemainingBytes(), text.size());
                std::vector<std::string> got;
                std::vector<std::string_view> views;
                for (lines.NextLines(batch, views); !views.empty(); lines.NextLines(batch, views)) {
                    EXPECT_LE(views.size(), batch);
                    got.insert(got.end(), views.begin(), views.end());
                }
                EXPECT_EQ(got, whole) << "window " << window << ", batch " << batch << ": " << text;
                EXPECT_EQ(lines.RemainingBytes(), 0u);
            }
        }
    }
    CLineBlocks missing;
    EXPECT_FALSE(missing.Open("/nonexistent/folder/file.3dtirn"));
}

}  // namespace
