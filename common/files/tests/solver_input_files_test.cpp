// The solver input files of a data set: loadparameter.txt, DN/FN/HN.txt and
// SFELI.lis, with node and element ids in the solver's numbering.
#include <gtest/gtest.h>

#include <sstream>

#include "display/ui_setting.h"
#include "mesh/solver_files.h"
#include "mesh/tests/mesh_fixture.h"
#include "platform/system/safe_write.h"

namespace {

using mesh_test::ReadFile;
using mesh_test::WriteFile;

// Splits at any white space, so padding and line ends are lost. Tests that depend on column widths
// compare the raw text as well.
std::vector<std::string> Blanked(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

class SolverInputFiles : public mesh_test::MeshFixture {
protected:
    // The settings path is global. Pointing it into the scratch folder keeps the user's own
    // settings out of the expected defaults, and the destructor takes the override back before the
    // folder goes.
    SolverInputFiles() { OverrideUISettingPath(scratch_.path() / "UISetting.ini"); }
    ~SolverInputFiles() override { OverrideUISettingPath(std::nullopt); }

    std::filesystem::path Input() const { return scratch_.path() / "input"; }
    std::string Written(const char* name) const { return ReadFile(Input() / name); }

    mesh_test::ScratchFolder scratch_;
};

// A write that fails halfway, as on a full disk, keeps the old file whole
// and leaves nothing else behind.
TEST_F(SolverInputFiles, AFailedWriteKeepsTheOldFile) {
    // The text is passed with plain line feeds and stored with carriage returns added, as the
    // comparison below shows.
    ASSERT_TRUE(WriteSolverInputFile(Input(), "Nodes.txt", "2\n1 0 0\n"));
    plat::sys::FailNthWrite(1);
    EXPECT_FALSE(WriteSolverInputFile(Input(), "Nodes.txt", "3\n1 0 0\n2 1 0\n"));
    // Zero turns the simulated failure off again, so that it cannot reach writes in later tests.
    plat::sys::FailNthWrite(0);
    EXPECT_EQ(Written("Nodes.txt"), "2\r\n1 0 0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Input()), {}), 1) << "a file left behind";
}

// ---- loadparameter.txt ----

TEST_F(SolverInputFiles, LoadParameterDefaultsAreOneLineOf36Fields) {
    ASSERT_TRUE(file_->WriteLoadParameterFile(Input()));
    const std::string text = Written("loadparameter.txt");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Each of the 36 fields is 11 characters wide, 396 in total, with no line end after the last
    // one.
    EXPECT_EQ(text.size(), 36u * 11u);
    const std::vector<std::string> expected{
        "-1.000e-06", "-1.000e-04", "1.000000",  "0.000000",  "1.000000",  "500",       "320",       "1000.000",
        "3",          "10",         "0.023000",  "0.138300",  "0.800000",  "0.000e+00", "0.000e+00", "0.000e+00",
        "0.000e+00",  "0.000e+00",  "0.000e+00", "0.002000",  "0.004000",  "0",         "0",         "1",
        "0",          "0",          "1",         "1",         "1",         "0.000000",  "0.000e+00", "0.000e+00",
        "0.000e+00",  "0.000e+00",  "0.000e+00", "0.000e+00"};
    EXPECT_EQ(Blanked(text), expected);
    // Fields are right-aligned: "-1.000e-06" has ten characters and gets one blank in front, "500"
    // gets eight.
    EXPECT_EQ(text.substr(0, 11), " -1.000e-06");
    EXPECT_EQ(text.substr(5 * 11, 11), std::string(8, ' ') + "500");
}

TEST_F(SolverInputFiles, LoadParameterFieldsFollowTheLists) {
    // The eleven values are scattered over the line. The first six go to f[13] to f[18], the
    // seventh to f[0], the eighth to f[7], the ninth to f[6], the tenth to f[1] and the last to
    // f[9].
    file_->SetLoadControlData({1, 2, 3, 4, 5, 6, -2e-6, 250, 40, -3e-4, 5});
    file_->SetComputeControlDataList({1, 0, 0.5, 80.9});
    file_->SetOutPutControlDataList({1, 0, 1, 2.0, 1e7});
    // Both the common load and a stress mode are set, to show which one decides f[23].
    file_->SetCommonLoadControl(1);
    file_->GetLoadCtrolData2()->m_nStressMode = 3;
    ASSERT_TRUE(file_->WriteLoadParameterFile(Input()));
    const std::vector<std::string> f = Blanked(Written("loadparameter.txt"));
    ASSERT_EQ(f.size(), 36u);
    EXPECT_EQ(f[0], "-2.000e-06");
    EXPECT_EQ(f[1], "-3.000e-04");
    EXPECT_EQ(f[4], "0.500000");
    // The fraction is cut off, not rounded: 80.9 becomes 80.
    EXPECT_EQ(f[5], "80");
    EXPECT_EQ(f[6], "40");
    EXPECT_EQ(f[7], "250.000");
    EXPECT_EQ(f[9], "5");
    EXPECT_EQ(f[13], "1.000e+00");
    EXPECT_EQ(f[18], "6.000e+00");
    EXPECT_EQ(f[23], "0") << "common load wins over the excavation's load kind";
    // The five output values fill f[25] to f[29] in order. The first four are printed as integers,
    // the fifth with six decimals.
    EXPECT_EQ((std::vector<std::string>(f.begin() + 25, f.begin() + 30)),
              (std::vector<std::string>{"1", "0", "1", "2", "10000000.000000"}));

    file_->SetLoadControlData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // ten values: defaults
    ASSERT_TRUE(file_->WriteLoadParameterFile(Input()));
    const std::vector<std::string> g = Blanked(Written("loadparameter.txt"));
    // A list shorter than eleven is ignored as a whole; the seventh value, 7, would otherwise
    // appear here. f[13] falls back to zero for the same reason.
    EXPECT_EQ(g[0], "-1.000e-06");
    EXPECT_EQ(g[13], "0.000e+00");
    EXPECT_EQ(g[4], "0.500000") << "the other lists are still used";
}

// Every value returns to its place, fractions and the last two stresses included.
TEST_F(SolverInputFiles, LoadParameterReadBackRestoresTheDataSet) {
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD);
        CFileObject written(1, "a.3dtirn");
        written.SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        written.SetLoadControlData({1, 2, 3, 4, 5, 6, -2e-6, 250, 40, -3e-4, 5});
        // The first two values have to be zero for the comparison below, because the reader always
        // puts zeros there: the file has no field for them.
        written.SetComputeControlDataList({0, 0, 0.5, 80});
        written.SetOutPutControlDataList({1, 0, 1, 2, 0.5});
        CTirnLoadCtrolData& scheme = *written.GetLoadCtrolData2();
        scheme.m_nStressMode = 2;
        scheme.m_dTotalSteps = 4;
        // Six different stresses, so that two swapped or dropped components show up in the
        // comparison.
        scheme.m_dSxx = -1e6, scheme.m_dSyy = -2e6, scheme.m_dSzz = -3e6;
        scheme.m_dSxy = -4e6, scheme.m_dSyz = -5e6, scheme.m_dSzx = -6e6;
        ASSERT_TRUE(written.WriteLoadParameterFile(Input()));
        const std::string first = Written("loadparameter.txt");

        CFileObject read(2, "b.3dtirn");
        read.SetModeType(threeD ? TIRN_MODE_3D : TIRN_MODE_2D);
        read.SetOutPutControlDataList({9, 9});  // replaced, not appended to
        read.ReadLoadParameterFile(Input());
        EXPECT_EQ(read.GetLoadControlData(), written.GetLoadControlData());
        EXPECT_EQ(read.GetComputeControlDataList(), written.GetComputeControlDataList());
        EXPECT_EQ(read.GetOutPutControlDataList(), written.GetOutPutControlDataList());
        const CTirnLoadCtrolData& back = *read.GetLoadCtrolData2();
        EXPECT_EQ(back.m_nStressMode, 2);
        // The common load is written as 0 in the stress-mode field, so the 2 found there means it
        // is off.
        EXPECT_EQ(read.IsCommonLoadControl(), 0);
        EXPECT_EQ(back.m_dTotalSteps, 4);
        EXPECT_EQ((std::vector<double>{back.m_dSxx, back.m_dSyy, back.m_dSzz, back.m_dSxy, back.m_dSyz, back.m_dSzx}),
                  (std::vector<double>{-1e6, -2e6, -3e6, -4e6, -5e6, -6e6}));
        EXPECT_EQ(read.GetChoiceDataList(), (std::vector<double>{0, 1, 0, 0}));

        // Writing the read data set again must give the same bytes, which also covers fields that
        // the getters above do not reach.
        ASSERT_TRUE(read.WriteLoadParameterFile(Input()));
        EXPECT_EQ(Written("loadparameter.txt"), first);
    }
}

TEST_F(SolverInputFiles, LoadParameterReaderTakesTabsAndLastLineOnly) {
    std::string line;
    // Each field holds its own position counted from 1, so the lists below show directly which
    // field a value came from. Odd fields follow a tab, even ones two blanks.
    for (int i = 1; i <= 36; ++i) line += (i % 2 ? "\t" : "  ") + std::to_string(i);
    // A short line comes first, then the full line twice with a blank line between them. Values
    // taken from more than the last line would show as wrong numbers or longer lists.
    WriteFile(Input().parent_path() / "loadparameter.txt", "1 2 3\r\n" + line + "\r\n\r\n" + line);
    file_->ReadLoadParameterFile(Input().parent_path());
    // Fields 14 to 19 come first, then 1, 8, 7, 2 and 10: the reverse of the scattering done by
    // the writer.
    EXPECT_EQ(file_->GetLoadControlData(), (std::vector<double>{14, 15, 16, 17, 18, 19, 1, 8, 7, 2, 10}));
    EXPECT_EQ(file_->GetComputeControlDataList(), (std::vector<double>{0, 0, 5, 6}));
    EXPECT_EQ(file_->GetOutPutControlDataList(), (std::vector<double>{26, 27, 28, 29, 30}));
    EXPECT_EQ(file_->GetLoadCtrolData2()->m_nStressMode, 24);
    EXPECT_EQ(file_->GetChoiceDataList(), (std::vector<double>{0, 1, 0, 0}));

    CFileObject untouched(3, "c.3dtirn");
    // A missing file leaves the data set as it was; no defaults are filled in.
    untouched.ReadLoadParameterFile(scratch_.path() / "missing");
    EXPECT_TRUE(untouched.GetLoadControlData().empty());
}

// ---- DN.txt, FN.txt, HN.txt ----

class BoundaryFiles : public SolverInputFiles {
protected:
    BoundaryFiles() {
        // Node ids with gaps: the solver numbers them 1, 2, 3.
        AddNode(10, 0, 0, 0);
        AddNode(20, 1, 0, 0);
        AddNode(30, 1, 1, 0);
    }
};

TEST_F(BoundaryFiles, SelectedNodesWrittenBySolverNumber) {
    (*file_->GetSelectCellsUyDatas())[30] = -0.001f;
    (*file_->GetSelectCellsUyDatas())[10] = 0.0f;
    (*file_->GetSelectCellsUxDatas())[30] = 0.5f;
    (*file_->GetSelectCellsUzDatas())[30] = 2.0f;
    // Once nodes are selected, their values make up DN.txt and this D line does not appear in it.
    // The F line after it is still written, because the selection holds displacements only.
    file_->AppendUData("D,20,UX,1");
    file_->AppendUData("F,20,FX,7");
    ASSERT_TRUE(file_->WriteUData(Input()));
    // Rows are sorted by node, then UX, UY, UZ. Node 10 becomes 1 and node 30 becomes 3. The zero
    // on node 10 is a prescribed value and gets a row like the others, which is why the count is
    // 4.
    EXPECT_EQ(Written("DN.txt"),
              "4\r\n\r\n"
              "1     UY     0.000000e+000\r\n"
              "3     UX     5.000000e-001\r\n"
              "3     UY     -1.000000e-003\r\n"
              "3     UZ     2.000000e+000\r\n");
    EXPECT_EQ(Written("FN.txt"), "       1\r\n\r\n      2     FX          7\r\n");
    EXPECT_EQ(Written("HN.txt"), "       0\r\n\r\n");
}

TEST_F(BoundaryFiles, BoundaryLinesKeepTheirFields) {
    // The blank after each comma stays part of the field, which is why UX stands one column
    // further right than UY in the expected rows. The fifth field is not written.
    file_->AppendUData("D, 30, UX, 1.5e-3, 1.5e-3");
    // The carriage return has to be dropped from the value, or it would split the row in the file.
    file_->AppendUData("D,20,UY,0.001\r");  // four fields: the value ends the line
    // The command letter may be in lower case, and a missing value becomes a column of 11 blanks.
    file_->AppendUData("d,10,UZ");          // no value field
    file_->AppendUData("F 10 FX 3");        // no comma: skipped
    file_->AppendUData("X,10,UX,1");        // unknown command
    file_->AppendUData("H,20,H,12.5");
    ASSERT_TRUE(file_->WriteUData(Input()));
    // With no selection the rows keep the order in which the lines were appended, and the value
    // text is copied without reformatting. The count covers written rows only, so the skipped
    // lines do not add to it.
    EXPECT_EQ(Written("DN.txt"),
              "       3\r\n\r\n"
              "      3      UX     1.5e-3\r\n"
              "      2     UY      0.001\r\n"
              "      1     UZ           \r\n");
    EXPECT_EQ(Written("FN.txt"), "       0\r\n\r\n");
    EXPECT_EQ(Written("HN.txt"), "       1\r\n\r\n      2     H       12.5\r\n");
}

TEST_F(BoundaryFiles, EmptySetsGiveFilesTheSolverReads) {
    ASSERT_TRUE(file_->WriteUData(Input()));
    // Even an empty set gets its count line and the blank line after it.
    for (const char* name : {"DN.txt", "FN.txt", "HN.txt"}) EXPECT_EQ(Written(name), "       0\r\n\r\n") << name;

    // A stored text is written as it stands apart from the line ends; its leading 1 is the row
    // count that the text itself brings along.
    file_->SetInputFNDatas("1\n\n 2 FX 5\n");  // only a force text: no empty DN.txt
    ASSERT_TRUE(file_->WriteUData(Input()));
    EXPECT_EQ(Written("DN.txt"), "       0\r\n\r\n");
    EXPECT_EQ(Written("FN.txt"), "1\r\n\r\n 2 FX 5\r\n");
}

TEST_F(BoundaryFiles, DisplacementTextReadBackIncludingItsLastRow) {
    // Only rows of exactly three fields with a known direction are taken. "ux" passes in lower
    // case, UQ is unknown, and the row for node 8 has a fourth field. The last row has no line end
    // and must still be read.
    file_->SetInputDNDatas("3\n\n 7 ux 0.25\r\n 2 UQ 1\n 8 UY 1 1\n 9 UZ -0.5");
    EXPECT_EQ(file_->GetInputDNDatas(), "3\n\n 7 ux 0.25\r\n 2 UQ 1\n 8 UY 1 1\n 9 UZ -0.5");
    // The keys are the node numbers as they stand in the text; nodes 7 and 9 do not have to exist
    // in the mesh.
    EXPECT_EQ(*file_->GetSelectCellsUxDatas(), (std::map<int, float>{{7, 0.25f}}));
    EXPECT_TRUE(file_->GetSelectCellsUyDatas()->empty());
    EXPECT_EQ(*file_->GetSelectCellsUzDatas(), (std::map<int, float>{{9, -0.5f}}));
}

TEST(ParseRowData, BlankSeparatedTokens) {
    // Runs of blanks count as one separator and outer blanks give no tokens. An empty row still
    // yields one empty token, so callers cannot take a non-empty list as proof of content. A tab
    // does not separate.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"  12   UX  0.5  ", {"12", "UX", "0.5"}},
        {"", {""}},
        {"a\tb c", {"a\tb", "c"}},
    };
    for (const auto& [row, expected] : cases) {
        std::vector<std::string> tokens;
        EXPECT_EQ(CFileObject::ParseRowData(tokens, row), 1);
        EXPECT_EQ(tokens, expected) << row;
    }
}

// ---- SFELI.lis ----

const std::string kHeader1 = "1\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n\r\n";

// Node ids are even and without gaps in their sequence, so half an id is its solver number.
// Elements are numbered by ascending id, which makes element 4 number 1 and element 30 number 2
// although 30 is added first.
class SurfaceLoads : public SolverInputFiles {
protected:
    // A hexahedron (element 30) and a second one (element 4) sharing a face,
    // node ids 2, 4, 6 ... (solver numbers 1, 2, 3 ...).
    void AddTwoBricks() {
        // Three layers of four nodes give ids 2 to 24. The middle layer belongs to both bricks.
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) AddNode(Node(i, j, k), i, j, k);
        AddElement(30, {Node(0, 0, 0), Node(1, 0, 0), Node(1, 1, 0), Node(0, 1, 0), Node(0, 0, 1), Node(1, 0, 1),
                        Node(1, 1, 1), Node(0, 1, 1)});
        AddElement(4, {Node(0, 0, 1), Node(1, 0, 1), Node(1, 1, 1), Node(0, 1, 1), Node(0, 0, 2), Node(1, 0, 2),
                       Node(1, 1, 2), Node(0, 1, 2)});
    }
    // For example, Node(1, 1, 2) is 2 * (1 + 1 + 2 + 8) = 24, solver number 12.
    static int Node(int i, int j, int k) { return 2 * (1 + i + 2 * j + 4 * k); }

    void Load(int element, int face, const std::string& value) {
        auto& faces = (*file_->GetFacesData())[elements_->GetElementById(element)];
        // The map entry starts out as a null pointer, so the first load on an element has to
        // create its face map. A second load on the same face replaces the first.
        if (!faces) faces = std::make_unique<std::map<int, std::string>>();
        (*faces)[face] = value;
    }

    // The expected rows of one face: element and nodes by their solver numbers.
    std::string Rows(int elementNumber, int elementId, int face, const std::string& value) const {
        std::vector<int> nodes;
        elements_->GetElementById(elementId)->GetFaceIds(face, nodes);
        std::string text = SolverColumn(" " + std::to_string(elementNumber), 8) + SolverColumn(" " + std::to_string(face), 8);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (i > 0) text += std::string(16, ' ');
            text += SolverColumn(" " + std::to_string(nodes[i] / 2), 8) + SolverColumn(value, 13) + "     0.000000\r\n";
        }
        return text;
    }
};

TEST_F(SurfaceLoads, FaceLoadsInElementOrderWithSolverNumbers) {
    AddTwoBricks();
    file_->SetModeType(TIRN_MODE_3D);
    // The loads are given out of order, so the listing has to sort them by element number and then
    // by face.
    Load(30, 5, "111");
    Load(30, 2, "111");
    Load(4, 1, "1e7");
    ASSERT_TRUE(file_->WriteLisData(Input()));
    std::string expected = kHeader1 + Rows(1, 4, 1, " 10000000.000000") + Rows(2, 30, 2, "   111.000000") +
                           Rows(2, 30, 5, "   111.000000");
    // Rows ends every row with a line end of two characters; the last one has to go.
    expected.erase(expected.size() - 2);  // the file ends right after the last row
    EXPECT_EQ(Written("SFELI.lis"), expected);
}

TEST_F(SurfaceLoads, ListingReadBackKeepsEveryFace) {
    AddTwoBricks();
    file_->SetModeType(TIRN_MODE_3D);
    Load(4, 2, "111");
    Load(4, 5, "222");
    ASSERT_TRUE(file_->WriteLisData(Input()));
    const std::string listing = Written("SFELI.lis");

    // Ids of the solver's numbering read back into the same mesh numbered 1, 2 ...:
    // a data set whose ids are the numbers.
    CTqDocument other;
    CFileObject* back = other.AppendFileObjToList(other.BuildFile("back.3dtirn"));
    back->GetCellTable()->SetCellSize(kSlots);
    back->GetElementTable()->SetElementSize(kSlots);
    // All twelve nodes are built although the element uses only 5 to 12. Without nodes 1 to 4 the
    // writer would number node 5 as 1 and the second listing would differ from the first.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) back->GetCellTable()->BuildCell(Node(i, j, k) / 2, i, j, k);
    auto element = std::make_unique<CElement>(back);
    element->SetElementID(1);
    for (int id : elements_->GetElementById(4)->GetOrigCellIds()) element->AppendCellID(id / 2);
    // The table takes ownership in the next step, so the plain pointer is kept first for
    // BuildTopo, which runs once the element is in the table.
    CElement* built = element.get();
    back->GetElementTable()->AddElement(std::move(element));
    built->BuildTopo();
    back->SetModeType(TIRN_MODE_3D);

    // The listing names element 1 and nodes 5 to 12, so mesh and mode must be in place before it
    // is read.
    back->SetInputlist(listing + "\n");  // a final line feed does not lose the last face
    CElement* readElement = back->GetElementTable()->GetElementById(1);
    ASSERT_EQ(back->GetFacesData()->count(readElement), 1u);
    // The padding is removed but the six decimals stay in the stored text: "111" went out and
    // "111.000000" comes back. The rewritten listing is still the same.
    EXPECT_EQ(*back->GetFacesData()->at(readElement), (std::map<int, std::string>{{2, "111.000000"}, {5, "222.000000"}}));

    ASSERT_TRUE(back->WriteLisData(Input()));
    EXPECT_EQ(Written("SFELI.lis"), listing);

    back->SetInputlist("garbage");  // loads present: stored, nothing added
    EXPECT_EQ(back->GetInputlist(), "garbage");
    EXPECT_EQ(back->GetFacesData()->at(readElement)->size(), 2u);
}

TEST_F(SurfaceLoads, TwoDimensionalEdgesAndEmptyListing) {
    // Without any load the header starts with 0 instead of the 1 in kHeader1, and no rows follow.
    ASSERT_TRUE(file_->WriteLisData(Input()));
    EXPECT_EQ(Written("SFELI.lis"), "0\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n\r\n");

    AddNode(5, 0, 0, 0);
    AddNode(7, 1, 0, 0);
    AddNode(9, 1, 1, 0);
    AddNode(11, 0, 1, 0);
    CElement* nine = AddElement(9, {5, 7, 9});
    CElement* two = AddElement(2, {5, 9, 11});
    // The four lists run in parallel: the same index in each gives the element, start node, end
    // node and value of one edge, so they must grow together.
    for (auto [element, start, end] : {std::tuple{nine, 7, 9}, std::tuple{two, 9, 11}}) {
        file_->Get2DElementFaceDatas()->push_back(element);
        file_->Get2DStartCellFaceDatas()->push_back(cells_->GetCellById(start));
        file_->Get2DEndCellFaceDatas()->push_back(cells_->GetCellById(end));
        file_->Get2DFacesDataValues()->push_back("222");
    }
    ASSERT_TRUE(file_->WriteLisData(Input()));
    // Element 2 is number 1 and comes first although its edge was added last. Nodes 5, 7, 9, 11
    // are 1 to 4. Both edges run from the second to the third node of their triangle, which is key
    // 2.
    EXPECT_EQ(Written("SFELI.lis"), kHeader1 +
                                        "       1       2       3   222.000000     0.000000\r\n"
                                        "                       4   222.000000     0.000000\r\n"
                                        "       2       2       2   222.000000     0.000000\r\n"
                                        "                       3   222.000000     0.000000");
}

// Surface-load lines of an ANSYS model, four lines per face: command,
// first values, command, second values.
TEST_F(SurfaceLoads, SurfaceLoadLinesOfAThreeDimensionalModel) {
    AddTwoBricks();
    file_->SetModeType(TIRN_MODE_3D);
    // The faces are signed after all elements are added and before the first SFE line is appended.
    elements_->SignElementFace();
    // Only the first group reaches the file. The next two are complete but dropped, and dropping
    // them must not shift the grouping of the lines that follow. The last group is still waiting
    // for its second half when the file is written.
    for (const char* line : {"SFE,30,1,PRES,0", "  1.5e6", "SFE,30,1,PRES,1", "  0",    // written
                             "SFE,30,1,PRES,0", "  1", "SFE,30,2,PRES,1", "  0",        // keys differ
                             "SFE,99,1,PRES,0", "  1", "SFE,99,1,PRES,1", "  0",        // no such element
                             "SFE,4,6,PRES,0", "  7"})                                   // incomplete group
        file_->AppendLisData(line);
    ASSERT_TRUE(file_->WriteLisData(Input()));
    std::vector<int> nodes;
    elements_->GetElementById(30)->GetFaceIds(1, nodes);
    std::string expected = kHeader1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        expected += i == 0 ? "       2       1" : std::string(16, ' ');
        // The two value columns hold the first and second values as the text given, so 1.5e6 is
        // not turned into a plain decimal number.
        expected += SolverColumn(" " + std::to_string(nodes[i] / 2), 8) + "        1.5e6            0\r\n";
    }
    expected.erase(expected.size() - 2);
    EXPECT_EQ(Written("SFELI.lis"), expected);
}

// A three-node face has no key past 4 of its own: such a key is its element's
// fourth face, while a brick's four-node face keeps the key it is given.
TEST_F(SurfaceLoads, KeysPastFourOfATriangularFaceMeanTheFourthFace) {
    AddTwoBricks();
    AddNode(26, 0, 0, 3);
    // A tetrahedron standing on three nodes of the top layer, with node 26 as its tip. Its id is
    // the highest, so its solver number is 3; node 26 becomes 13.
    AddElement(50, {Node(0, 0, 2), Node(1, 0, 2), Node(0, 1, 2), 26});
    file_->SetModeType(TIRN_MODE_3D);
    elements_->SignElementFace();
    // The listing shows the key as given, while the nodes are those of the face it stands for: key
    // 6 on element 50 prints 6 beside the three nodes of face 4.
    struct Case {
        int element, number, key, face;
    };
    const Case cases[] = {{50, 3, 4, 4}, {50, 3, 5, 4}, {50, 3, 6, 4}, {4, 1, 5, 5}, {4, 1, 6, 6}};
    std::string expected = kHeader1;
    for (const Case& c : cases) {
        const std::string element = std::to_string(c.element), key = std::to_string(c.key);
        // The first and third items are strings already; the literals are wrapped because a braced
        // list in a range loop needs one common type.
        for (const std::string& line : {"SFE," + element + "," + key + ",PRES,0", std::string("  1.5e6"),
                                        "SFE," + element + "," + key + ",PRES,1", std::string("  0")})
            file_->AppendLisData(line);
        std::vector<int> nodes;
        elements_->GetElementById(c.element)->GetFaceIds(c.face, nodes);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            expected += i == 0 ? SolverColumn(" " + std::to_string(c.number), 8) + SolverColumn(" " + key, 8) : std::string(16, ' ');
            expected += SolverColumn(" " + std::to_string(nodes[i] / 2), 8) + "        1.5e6            0\r\n";
        }
    }
    // The cases are listed by key within each element, but the expected text follows the order in
    // which they were appended, element 50 before element 4.
    expected.erase(expected.size() - 2);
    ASSERT_TRUE(file_->WriteLisData(Input()));
    EXPECT_EQ(Written("SFELI.lis"), expected);
}

TEST_F(SurfaceLoads, SurfaceLoadLinesAndListingOfATwoDimensionalModel) {
    AddNode(5, 0, 0, 0);
    AddNode(7, 1, 0, 0);
    AddNode(9, 1, 1, 0);
    AddElement(9, {5, 7, 9});
    elements_->SignElementFace();
    // Key 3 of a triangle is the edge from its first node to its second.
    for (const char* line : {"SFE,9,3,PRES,0", " 2 3", "SFE,9,3,PRES,1", " 4 5"}) file_->AppendLisData(line);
    ASSERT_TRUE(file_->WriteLisData(Input()));
    const std::string listing = Written("SFELI.lis");
    // Each value line holds one number per node of the edge, while each row of the listing belongs
    // to one node. So "2 3" and "4 5" turn into 2 and 4 for node 1, and 3 and 5 for node 2.
    EXPECT_EQ(listing, kHeader1 +
                           "       1       3       1            2            4\r\n"
                           "                       2            3            5");

    // Read back into a data set whose ids are the solver's numbers.
    CTqDocument other;
    CFileObject* back = other.AppendFileObjToList(other.BuildFile("back.3dtirn"));
    back->GetCellTable()->SetCellSize(10);
    back->GetElementTable()->SetElementSize(10);
    back->GetCellTable()->BuildCell(1, 0, 0, 0);
    back->GetCellTable()->BuildCell(2, 1, 0, 0);
    back->GetCellTable()->BuildCell(3, 1, 1, 0);
    auto element = std::make_unique<CElement>(back);
    element->SetElementID(1);
    for (int id : {1, 2, 3}) element->AppendCellID(id);
    CElement* stored = element.get();
    back->GetElementTable()->AddElement(std::move(element));
    stored->BuildTopo();
    back->SetInputlist(listing);
    // The two rows of the listing describe one edge and must give a single entry. Its direction is
    // kept, from node 1 to node 2, and the stored value is the first one of the first row.
    ASSERT_EQ(back->Get2DElementFaceDatas()->size(), 1u);
    EXPECT_EQ(back->Get2DElementFaceDatas()->at(0), stored);
    EXPECT_EQ(back->Get2DStartCellFaceDatas()->at(0)->GetCellId(), 1);
    EXPECT_EQ(back->Get2DEndCellFaceDatas()->at(0)->GetCellId(), 2);
    EXPECT_EQ(back->Get2DFacesDataValues()->at(0), "2");
}

}  // namespace
