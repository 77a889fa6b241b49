// The data set's shell, its colours by show mode and the refresh of the
// display switches.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "display/color_bar.h"
#include "display/color_map.h"
#include "drawing_fixture.h"
#include "foundation/kq_vector.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace drawing_test {
namespace {

// Adds to the fixture the means to compare face colours: one side reads them back from the drawn
// shell, the other works out what the colour map gives for a ratio.
class Drawing : public DrawingFixture {
protected:
    CColorBar& Bar() { return *document_.GetTirnContour().GetColorBar(); }

    // The colour of the map at a ratio as the shell's face colours hold it.
    scene::Rgb MapColour(double ratio) {
        // The map is asked in float, and each channel byte is then divided by 255.0f, so byte 51
        // becomes 0.2f. The tests compare colours for exact equality, so this arithmetic has to
        // match that of the drawing code to the last bit; dividing in double could break it.
        const COLORREF rgb = Bar().GetColorMap()->getColor(static_cast<float>(ratio));
        return {hueband::RedOf(rgb) / 255.0f, hueband::GreenOf(rgb) / 255.0f, hueband::BlueOf(rgb) / 255.0f};
    }
    // Asks for as many colours as the shell has faces, in face order. The result of the query is
    // not checked here; a caller has to assert the size of the returned list before indexing it.
    std::vector<scene::Rgb> FaceColours() {
        std::vector<scene::Rgb> colours;
        scene::MShow_Face_Colors_By_Value(file_->GetShellKey(), "faces", 0, ShellFaceCount(), colours);
        return colours;
    }
    // The order matters: the contour map is updated for the mode just set, and the data set is
    // then refreshed from that map. The mode comes as an int so that a table can also pass a
    // number without a named constant, such as 4.
    void Recolour(int mode) {
        document_.GetShowProp().SetShowMode(static_cast<MShowMode>(mode));
        document_.UpdateContourMap();
        file_->UpdateFile();
    }
};

TEST_F(Drawing, ShellHoldsEachNodeOnceAndOnlyTheVisibleFacesOfShownElements) {
    struct Case {
        const char* name;
        int nx;
        int hiddenElement;
        std::size_t points;
        int faces;
    };
    // Two hexahedra have 12 faces, but the shared one is inside and drops out from both, which
    // leaves 10. Hiding the second element does not bring the shared face back: the first keeps
    // its 5 outer faces, and these still touch all 8 of its nodes. A hiddenElement of 0 hides
    // nothing.
    const Case cases[] = {
        {"one hexahedron", 1, 0, 8, 6},
        {"two sharing a face", 2, 0, 12, 10},
        {"the second hidden", 2, 2, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        AddBrick(c.nx, 1, 1);
        if (c.hiddenElement) elements_->AddHideElementId(c.hiddenElement);
        Draw();
        EXPECT_EQ(ShellPoints().size(), c.points);
        EXPECT_EQ(ShellFaceCount(), c.faces);
        // A face takes five integers in the list, the corner count 4 and then four point indices,
        // so one hexahedron gives 30.
        EXPECT_EQ(ShellFaceList().size(), static_cast<std::size_t>(5 * c.faces));
    }
}

TEST_F(Drawing, ShellPointsAreNumberedInTheOrderOfFirstUse) {
    AddBrick(1, 1, 1);
    Draw();
    const std::vector<int> faces = ShellFaceList();
    ASSERT_EQ(faces.size(), 30u);
    // The lowest point number not met so far. A corner may repeat a lower number or take exactly
    // this one, so a first face with four different corners has to read 4, 0, 1, 2, 3. Ending at 8
    // shows that no point was skipped or left unused.
    int next = 0;
    for (std::size_t i = 0; i < faces.size(); i += 5) {
        EXPECT_EQ(faces[i], 4);
        for (std::size_t k = 1; k <= 4; ++k) {
            EXPECT_LE(faces[i + k], next);
            if (faces[i + k] == next) ++next;
        }
    }
    EXPECT_EQ(next, 8);
}

TEST_F(Drawing, AFaceNamingAMissingNodeIsLeftOut) {
    AddBrick(1, 1, 1);
    // Node 8 lies on three faces of the hexahedron.
    cells_->Clear();
    cells_->SetCellSize(kSlots);
    // The element already names its eight nodes, so emptying the node table afterwards leaves it
    // with a reference to a missing node 8. The new coordinates don't matter here. Of the 6 faces,
    // the 3 around node 8 go; the other 3 meet at the opposite corner and use the remaining 7
    // nodes.
    for (int id = 1; id <= 7; ++id) AddNode(id, id, 0, 0);
    Draw();
    EXPECT_EQ(ShellFaceCount(), 3);
    EXPECT_EQ(ShellPoints().size(), 7u);
}

TEST_F(Drawing, DeformationMovesEveryPointByItsDisplacement) {
    AddBrick(1, 1, 1);
    // Node n moves by 0.1 * n along all three axes, so nodes 1 to 8 move by 0.1 to 0.8. Staying
    // below 1 is what lets the checks below recover the displacement with floor: a coordinate of
    // 1.3 can only be 1 moved by 0.3.
    for (const char* name : {"U", "V", "W"}) AddNodeVariable(name, [](const CCell& c) { return 0.1 * c.GetCellId(); });
    document_.GetShowProp().m_nPlayback = 1;
    Draw();
    ASSERT_EQ(ShellPoints().size(), 8u);
    for (const scene::Point& p : ShellPoints()) {
        // Every coordinate of a brick node is 0 or 1; the rest is the displacement.
        const float moved = p.x - std::floor(p.x);
        EXPECT_FLOAT_EQ(p.y - std::floor(p.y), moved);
        EXPECT_FLOAT_EQ(p.z - std::floor(p.z), moved);
        // Without this, a shell drawn at its undeformed place would pass, since 0 equals 0 on all
        // three axes.
        EXPECT_GT(moved, 0.0f);
    }
}

TEST_F(Drawing, MeshAndContourSwitchesSetTheMeshSegmentsVisibility) {
    AddBrick(1, 1, 1);
    struct Case {
        int mesh;
        int contour;
        const char* visibility;
    };
    // The mesh switch governs the edges and the contour switch the faces. With both off the
    // segment holds no visibility setting of its own to turn something on, hence the empty string.
    for (const Case& c : {Case{1, 1, "edges=on,faces=on"}, Case{0, 1, "faces=on"}, Case{0, 0, ""}}) {
        document_.GetShowProp().m_nMesh = c.mesh;
        document_.GetShowProp().m_nContour = c.contour;
        Draw();
        // The attribute queries answer for the open segment. Between open and close stand EXPECTs,
        // because a failing ASSERT would leave the test with the segment still open.
        scene::Open_Segment_By_Key(file_->GetMeshKey());
        EXPECT_EQ(scene::Show_Visibility(), c.visibility) << c.mesh << c.contour;
        EXPECT_EQ(scene::Show_Color(), "edges=red");
        scene::Close_Segment();
    }
}

TEST_F(Drawing, NodeModeGivesEachPointTheColourBarRatioOfItsNodesValue) {
    AddBrick(2, 1, 1);
    // Each axis has its own weight, so mixing up axes changes the values: corner (2, 1, 1) gives 2
    // + 2 + 4 = 8. The values are not unique, though; (2, 0, 0) and (0, 1, 0) both give 2.
    const auto value = [](const CCell& c) { return c.GetData(0) + 2 * c.GetData(1) + 4 * c.GetData(2); };
    AddNodeVariable("T", value);
    // As the result reader leaves it.
    document_.GetShowProp().SetShowMode(NODE_MODE);
    Complete();
    // The ratios below come from the colour bar, which has to be scaled for T; with another
    // current variable the comparison would mean nothing.
    ASSERT_EQ(document_.GetTirnContour().GetContourDataCol()->GetCurrentContourDataName(), "T");
    const std::vector<scene::Point> points = ShellPoints();
    int width = 0;
    std::vector<float> parameters;
    ASSERT_TRUE(scene::MShow_Vertex_Parameters(file_->GetShellKey(), 0, static_cast<int>(points.size()), width,
                                               parameters));
    // Two numbers are kept per point, the ratio and a zero, so point 3 has its pair at indices 6
    // and 7.
    ASSERT_EQ(width, 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A throwaway node at the point's own position lets the same lambda give the expected
        // value, with no need to know which node became which shell point. This works because the
        // shell is drawn undeformed here.
        CCell at(0, points[i].x, points[i].y, points[i].z);
        EXPECT_FLOAT_EQ(parameters[2 * i], static_cast<float>(Bar().GetRadio(value(at)))) << i;
        EXPECT_EQ(parameters[2 * i + 1], 0.0f);
    }
    scene::Open_Segment_By_Key(file_->GetKey());
    EXPECT_EQ(scene::Show_One_Color("faces"), "colormap");
    scene::Close_Segment();
}

TEST_F(Drawing, ElementModesColourEveryFaceOfAnElementByTheMapsColourForItsRatio) {
    AddBrick(2, 1, 1);
    elements_->GetElementById(2)->SetMaterialId(2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    Complete();
    mesh_test::ScratchFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read below.
    std::ofstream(folder.path() / "strength.txt") << "strength\n1 0.25\n2 0.75\n";
    std::ofstream(folder.path() / "eqstn.txt") << "1 0.5\n2 0.01\nend\n";
    elements_->ReadElementStrength(folder.path() / "strength.txt");
    elements_->ReadElementEqstn(folder.path() / "eqstn.txt");
    // Element 1 has strain 0.5, above this threshold, and element 2 has 0.01, below it. In
    // strength mode element 1 therefore takes 0.9999999 and its own strength 0.25 plays no part,
    // while element 2 is coloured by its 0.75.
    elements_->SetEqstnThreshold(0.1);

    // Element 1's faces come first, then element 2's.
    struct Case {
        int mode;
        // Evaluated after the recolouring, not when the table is built, so that Bar() answers with
        // the range belonging to the mode under test.
        std::function<double(int element)> ratio;
    };
    const Case cases[] = {
        {MATERIAL_MODE, [&](int e) { return Bar().GetRadio(e); }},
        // Past the strain threshold the top of the map, whatever the strength.
        {STRENGTH_MODE, [&](int e) { return e == 1 ? 0.9999999 : Bar().GetRadio(0.75); }},
        // X is read at the element's first node: x = 0 and x = 1.
        {ELEMENT_MODE, [&](int e) { return Bar().GetRadio(e - 1); }},
        {4, [](int) { return 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The variable has to be chosen before the recolouring, which builds the map from it.
        if (c.mode == ELEMENT_MODE) document_.GetTirnContour().SetCurrentConName("X");
        Recolour(c.mode);
        const std::vector<scene::Rgb> colours = FaceColours();
        ASSERT_EQ(colours.size(), 10u);
        for (std::size_t face = 0; face < colours.size(); ++face) {
            // Two bricks sharing a face show 10 faces, 5 per element, so indices 0 to 4 belong to
            // element 1 and 5 to 9 to element 2.
            EXPECT_EQ(colours[face], MapColour(c.ratio(face < 5 ? 1 : 2))) << face;
        }
    }
}

TEST_F(Drawing, NodeModeAfterElementModeShowsTheColourMapAgain) {
    AddBrick(1, 1, 1);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    Complete();
    // Material mode leaves a colour on each face. These have to be gone after the switch back, or
    // they would cover the colour map; the query for them is then expected to fail.
    Recolour(MATERIAL_MODE);
    Recolour(NODE_MODE);
    std::vector<scene::Rgb> colours;
    EXPECT_FALSE(scene::MShow_Face_Colors_By_Value(file_->GetShellKey(), "faces", 0, 1, colours));
    // The failed query is intended, so anything it logged is dropped.
    log_.clear();
}

TEST_F(Drawing, OneScaleOverSeveralDataSetsRecoloursThem) {
    AddBrick(1, 1, 1);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    document_.GetShowProp().SetShowMode(NODE_MODE);
    Complete();
    // Reads the 8 points of the single brick. The zeros stored beside the ratios come along and do
    // no harm to the maximum taken below.
    const auto parameters = [&] {
        int width = 0;
        std::vector<float> values;
        scene::MShow_Vertex_Parameters(file_->GetShellKey(), 0, 8, width, values);
        return values;
    };
    const std::vector<float> before = parameters();
    // Another data set reaching T = 3 widens the scale.
    file_->GetContourDatas()->GetContourData("T")->SetMaxValue(3);
    document_.ShowMultiFile({file_});
    const std::vector<float> after = parameters();
    EXPECT_NE(after, before);
    // T runs from 0 to 1 in this data set. On a scale up to 3 its top value sits near 1/3, so even
    // the largest ratio falls below one half.
    EXPECT_LT(*std::max_element(after.begin(), after.end()), 0.5f);
}

TEST_F(Drawing, RebuildingForgetsTheKeysOfSegmentsThatWentWithTheDataSet) {
    AddBrick(1, 1, 1);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
    Complete();
    file_->ShowElementID(true);
    file_->ShowCellID(true);
    document_.GetVectorObject().SetUDirect("T");
    file_->GetVector()->DrawVector(file_);
    document_.GetShowProp().m_nTransparency = 1;
    file_->UpdateFile();
    // Makes sure the vectors were really drawn; otherwise finding no key after the rebuild would
    // prove nothing.
    ASSERT_NE(file_->GetVector()->GetKey(), scene::kNoKey);

    // The rebuild replaces the data set's segment and with it the label and vector segments
    // inside. Their stored keys must be reset, or the next show, hide or refresh would address
    // segments that no longer exist.
    file_->BuildHoops();
    EXPECT_EQ(file_->GetElementLabelKey(), scene::kNoKey);
    EXPECT_EQ(file_->GetCellLabelKey(), scene::kNoKey);
    EXPECT_EQ(file_->GetVector()->GetKey(), scene::kNoKey);
    // A second rebuild starts with those keys already empty. The mixture of showing and hiding
    // that follows has to cope both with segments made anew and with ones never made again.
    file_->BuildHoops();
    file_->ShowElementID(true);
    file_->ShowCellID(false);
    file_->ShowElementID(false);
    file_->GetVector()->DrawVector(file_);
    file_->GetVector()->Show(false);
    file_->UpdateFile();
    file_->ShowMesh(0, 1);
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Drawing, WithoutAViewNothingIsDrawnAndTheKeysStay) {
    AddBrick(1, 1, 1);
    // The view is taken away before the first drawing, so no segment of the data set ever exists
    // for the calls below to draw into.
    document_.setModelView(nullptr);
    Draw();
    EXPECT_EQ(file_->GetKey(), scene::kNoKey);
    EXPECT_EQ(file_->GetShellKey(), scene::kNoKey);
    // Nothing else draws either, and nothing lands outside a data set's segment.
    file_->UpdateFile();
    file_->ShowFile(1);
    file_->ShowElementID(true);
    file_->ShowCellID(true);
    file_->ShowMesh(0, 1);
    CElement* element = elements_->GetElementById(1);
    const std::map<int, std::string> faces{{1, "111"}};
    file_->DrawSignFace(element, &faces);
    file_->Draw2DSignFace(cells_->GetCellById(1), cells_->GetCellById(2), "111");
    file_->DrawSign(cells_->GetCellById(1), "UX");
    file_->GetVector()->DrawVector(file_);
    EXPECT_TRUE(log_.empty()) << log_.front();
    // Looks for a sign segment such as SurfaceCondition created at the wrong place, which an empty
    // log would not reveal. The search has to be ended after the loop.
    scene::Begin_Segment_Search("/*");
    std::string segment;
    while (scene::Find_Segment(segment)) EXPECT_EQ(segment.find("Condition"), std::string::npos) << segment;
    scene::End_Segment_Search();
}

}  // namespace
}  // namespace drawing_test
