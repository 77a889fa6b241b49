// The line file: its rows read as polylines, and the import command that
// turns them into line marks giving their crossed elements a material.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/command_manager.h"
#include "frame/draw_line_from_file_command.h"
#include "frame/show_prop.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "shapes/line_file.h"
#include "shapes_fixture.h"

namespace {

using Fields = std::vector<std::string>;

// Drops the count that ParseRowData returns; the test below checks it once, for a blank row.
Fields Parse(const std::string& row) {
    Fields fields;
    ParseRowData(fields, row, "\t");
    return fields;
}

// A tab anywhere in the row makes tabs the only separators, so "1 2\t3" keeps its blank inside the
// first field. Leading separators and runs of them give no empty fields, but a tab at the end
// does: "1\t2\t" gives three.
TEST(LineFileRows, FieldsSplitAtTabsOrElseBlanks) {
    const std::vector<std::pair<std::string, Fields>> cases{
        {"", {}},
        {" \t  ", {}},
        {"\t\t0.5\t3.4", {"0.5", "3.4"}},
        {"1 2\t3", {"1 2", "3"}},
        {"1  2   3", {"1", "2", "3"}},
        {"1\t\t\t2", {"1", "2"}},
        {"1\t2\t", {"1", "2", ""}},
    };
    for (const auto& [row, fields] : cases) EXPECT_EQ(Parse(row), fields) << row;
    Fields none;
    EXPECT_EQ(ParseRowData(none, "  ", "\t"), 0);
}

// A flat copy of LineFileSegment, so that expected rows can be written as plain brace lists and
// compared with ==.
struct Segment {
    double x1, y1, z1, x2, y2, z2;
    int material;
};

std::vector<Segment> Read(const std::string& text) {
    std::vector<Segment> out;
    for (const LineFileSegment& s : ReadLineFile(text)) {
        out.push_back({s.start.x, s.start.y, s.start.z, s.end.x, s.end.y, s.end.z, s.material});
    }
    return out;
}

// Exact comparison is enough here: the cases use small whole numbers, which floating point holds
// without rounding.
bool operator==(const Segment& a, const Segment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.z1 == b.z1 && a.x2 == b.x2 && a.y2 == b.y2 && a.z2 == b.z2 &&
           a.material == b.material;
}

// googletest finds this by argument-dependent lookup and prints readable segments when a case
// fails, instead of raw bytes.
void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x1 << "," << s.y1 << "," << s.z1 << ")-(" << s.x2 << "," << s.y2 << "," << s.z2 << ") m"
        << s.material;
}

// Each point is joined to the one before it and then starts the next segment. In the first case
// the header puts the start at (0,0), so (1,0) and (1,1) give two segments of material 2; the
// second header starts afresh at (5,5), with no segment from (1,1).
TEST(LineFileRows, PolylinesAndWhatIsNotRead) {
    const std::vector<std::pair<std::string, std::vector<Segment>>> cases{
        // Two polylines, materials 2 and 3, a title row first, CR LF ends.
        {"序号\t材料号\tx坐标\ty坐标\r\n1\t2\t0\t0\r\n\t\t1\t0\r\n\t\t1\t1\r\n\r\n2\t3\t5\t5\r\n\t\t6\t5\r\n",
         {{0, 0, 0, 1, 0, 0, 2}, {1, 0, 0, 1, 1, 0, 2}, {5, 5, 0, 6, 5, 0, 3}}},
        // A point before any header draws nothing from the origin.
        {"\t\t3\t3\n1\t2\t0\t0\n\t\t1\t0\n", {{0, 0, 0, 1, 0, 0, 2}}},
        // A repeated point ends a run; the next point starts from it.
        {"1\t2\t0\t0\n\t\t1\t0\n\t\t1\t0\n\t\t2\t0\n", {{0, 0, 0, 1, 0, 0, 2}, {1, 0, 0, 2, 0, 0, 2}}},
        // A five-field header carries z; a three-field point too.
        {"1\t4\t0\t0\t7\n\t\t1\t0\t8", {{0, 0, 7, 1, 0, 8, 4}}},
        // A header whose material is no number: its points make nothing.
        {"1\tx\t0\t0\n\t\t1\t0\n2\t5\t3\t3\n\t\t4\t3", {{3, 3, 0, 4, 3, 0, 5}}},
        // A row of one field carries no point.
        {"1\t2\t0\t0\n7\n\t\t1\t0", {{0, 0, 0, 1, 0, 0, 2}}},
        // Fields that are no numbers read 0.
        {"1\t2\t0\t0\n\t\tq\t1", {{0, 0, 0, 0, 1, 0, 2}}},
        {"", {}},
    };
    for (const auto& [text, segments] : cases) EXPECT_EQ(Read(text), segments) << text;
}

using namespace shapes_test;

class LineFileCommand : public Shapes {
protected:
    // Materials 1 to 3 exist and 7 does not, which the polyline test relies on.
    LineFileCommand() {
        Grid(4, 4);
        for (int id : {1, 2, 3}) file_->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        Complete();
    }
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of its
    // statement, so the file is complete before the path is returned. A second call overwrites the
    // same file.
    std::filesystem::path Write(const std::string& text) {
        const auto path = sandbox_.Root() / "lines.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Keeps the table's order, which the expected list relies on: four elements to a grid row,
    // starting with the row at y 0 to 1.
    std::vector<int> Materials() const {
        std::vector<int> out;
        for (const CElement* e : file_->GetElementTable()->GetElements())
            if (e) out.push_back(e->GetMaterialId());
        return out;
    }
    void Run() { document_.getCmdManager()->SendRunCommand(CDrawLineFromFileCommand::kType, 0, 0); }
};

// The lines at y 0.5, 3.5 and 2.5 run from x -1 to 5 and so cross whole rows: the first, fourth
// and third. The third row keeps material 1, yet its line still becomes a mark, hence three names.
TEST_F(LineFileCommand, EachPolylineGivesItsCrossedElementsItsMaterial) {
    driver_.QueueFiles({Write("1\t2\t-1\t0.5\n\t\t5\t0.5\n\n2\t3\t-1\t3.5\n\t\t5\t3.5\n"
                              "3\t7\t-1\t2.5\n\t\t5\t2.5\n")});
    Run();
    ASSERT_EQ(driver_.FileDialogs().size(), 1u);
    EXPECT_EQ(driver_.FileDialogs()[0].filters.size(), 1u);
    EXPECT_EQ(Materials(), (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3}))
        << "material 7 names no material of the data set: its row stays";
    std::vector<std::string> names;
    for (const CKqMarkObject* mark : document_.GetMarkCol()->GetMarkuObjList()) names.push_back(mark->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"3D直线1", "3D直线2", "3D直线3"}));
    EXPECT_EQ(document_.GetShowProp().m_showMode, MATERIAL_MODE);
}

// No file is queued, so the dialog returns without one. The mode is set beforehand so that the
// check reads what the run did.
TEST_F(LineFileCommand, ACancelledDialogStillShowsMaterials) {
    document_.GetShowProp().SetShowMode(static_cast<MShowMode>(0));
    Run();
    EXPECT_TRUE(document_.GetMarkCol()->GetMarkuObjList().empty());
    EXPECT_EQ(document_.GetShowProp().m_showMode, MATERIAL_MODE);
    // Called directly because Run() of the fixture does not pass on the command's result. The
    // dialog count of 1 below is the one from the cancelled run.
    CDrawLineFromFileCommand command;
    document_.ClearFile();
    EXPECT_FALSE(command.Run(0, 0)) << "no data set, no dialog";
    EXPECT_EQ(driver_.FileDialogs().size(), 1u);
}

}  // namespace
