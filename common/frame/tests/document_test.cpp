/*
 * Exercises a document without a window: its list of data sets and which of them is current, its
 * segments in the scene, and the contour variables it takes over from the data sets. Data sets are
 * mostly built and appended directly, without reading a file, and get ids in the order of
 * appending. Tests that need a root segment first attach a model view and then build the scene,
 * because no root exists before that. A listener records what the document reports, and a sandbox
 * holds the log file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "services_sandbox.h"
#include "frame/current_file.h"
#include "frame/document.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"

namespace {

// Keeps both kinds of report in one list, so that their order relative to each other can be
// checked as well.
struct RecordingListener : CTqCommonListener {
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        // Text and progress are joined with a blank, as in "打开完成! 100".
        events.push_back(text + " " + std::to_string(progress));
        return true;
    }
    bool OnInitSetting() override {
        events.push_back("variables replaced");
        return true;
    }
    std::vector<std::string> events;
};

// Fixture with one document registered as the active one. The scene database is declared ahead of
// the view and the document, so it is there when they are built and outlives them.
class Document : public ::testing::Test {
protected:
    Document() {
        app_.setActiveDocument(&document_);
        app_.setListener(&listener_);
    }

    // A data set with X, Y, Z and the named variables, appended.
    CFileObject* Add(std::initializer_list<const char*> extraVariables, TIRNFileType type = TIRN_FILE_RESULT) {
        // BuildFile only creates the data set and gives it the next id; it counts as part of the
        // document once it is appended.
        CFileObject* file = document_.AppendFileObjToList(document_.BuildFile("f"));
        file->SetFileType(type);
        for (const char* name : extraVariables) file->GetContourDatas()->CreateContourData(name);
        return file;
    }

    // The variable selected in the document's own collection, which is separate from the selection
    // each data set keeps.
    const std::string& CurrentVariable() { return document_.GetTirnContour().GetContourDataCol()->GetCurrentContourDataName(); }

    // Gives the document a model view on a view; the path of the view's overwrite segment.
    std::string AttachView() {
        auto modelView = std::make_unique<CTqModelView>(&document_);
        modelView->setTqBaseView(&view_);
        // The view is set and the pointer handed over before BuildHoops runs, because the root
        // segment is made below that view's segment. After release() the test no longer owns the
        // model view.
        document_.setModelView(modelView.release());
        document_.BuildHoops();
        return plat::scene::Show_Segment(view_.GetOverwriteKey());
    }

    services_test::Sandbox sandbox_;
    RecordingListener listener_;
    plat::scene::Database scene_;
    // Makes scene_ the database that the free scene functions work on for as long as this object
    // lives.
    plat::scene::UseDatabase useScene_{scene_};
    CTqApplication app_;
    HTqBaseModel model_;
    // Refers to model_, so it has to come after it.
    HTqBaseView view_{&model_};
    CTqDocument document_;
};

TEST_F(Document, ANewDocumentEmptiesTheLog) {
    const std::filesystem::path log = sandbox_.Bin() / "TIRN3D.log";
    EXPECT_TRUE(std::filesystem::exists(log));
    // Building a data set writes a line to the log, which gives the second document something to
    // erase.
    document_.BuildFile("a");
    EXPECT_NE(services_test::ReadFile(log).find("Build File Success!"), std::string::npos);
    CTqDocument another;
    EXPECT_EQ(services_test::ReadFile(log), "");
}

// Pins the state that the other tests start from, including the root key of -1 while nothing has
// been built in the scene.
TEST_F(Document, ANewDocumentHasNoDataSet) {
    EXPECT_EQ(document_.GetFileCount(), 0);
    EXPECT_EQ(document_.GetCurrentFile(), nullptr);
    EXPECT_EQ(document_.GetBackSecondFile(), nullptr);
    EXPECT_EQ(GetCurrentFileObject(), nullptr);
    EXPECT_NE(document_.getCmdManager(), nullptr);
    EXPECT_EQ(document_.GetRootKey(), -1);
    EXPECT_EQ(document_.GetShowProp().m_showMode, MATERIAL_MODE);
    EXPECT_EQ(document_.GetColorBarFormat(), "Best float");
    EXPECT_EQ(document_.GetColorBarPrecision(), "4");
}

TEST_F(Document, IdsAndTheCurrentDataSet) {
    EXPECT_EQ(document_.BuildFile("a")->GetFileID(), 1);
    EXPECT_EQ(document_.BuildFile("a")->GetFileID(), 1) << "not appended: the next id is the same";
    CFileObject* first = Add({});
    EXPECT_EQ(document_.GetCurrentFile(), first) << "the first data set becomes current";
    EXPECT_EQ(GetCurrentFileObject(), first);
    CFileObject* second = Add({});
    EXPECT_EQ(second->GetFileID(), 2);
    EXPECT_EQ(document_.GetCurrentFile(), first);
    // With two data sets in the list this is the first one.
    EXPECT_EQ(document_.GetBackSecondFile(), first);
    EXPECT_EQ(document_.GetFileByID(2), second);
    EXPECT_EQ(document_.GetFileByID(3), nullptr);
    document_.SetCurrentFile(2);
    EXPECT_EQ(document_.GetCurrentFile(), second);
    // Choosing the data set that is already current changes nothing; it is not a toggle.
    document_.SetCurrentFile(2);
    EXPECT_EQ(document_.GetCurrentFile(), second);
    // A null pointer is handed back and not added to the list.
    EXPECT_EQ(document_.AppendFileObjToList(nullptr), nullptr);
    EXPECT_EQ(document_.GetFileCount(), 2);

    // Starts with one entry, to tell adding to the list from replacing it.
    std::vector<CFileObject*> shown{first};
    document_.GetActiveFiles(shown);
    EXPECT_EQ(shown.size(), 1u) << "nothing is shown before it is drawn; the list is not emptied";
}

TEST_F(Document, RemovingADataSetKeepsTheCurrentOne) {
    CFileObject* first = Add({});
    Add({});
    CFileObject* third = Add({});
    document_.SetCurrentFile(3);
    // Removing an earlier entry moves the third data set to second place, so the current one must
    // be followed as an object and not by its position.
    document_.RemoveFile(first);
    EXPECT_EQ(document_.GetFileCount(), 2);
    EXPECT_EQ(document_.GetCurrentFile(), third);
    // A null pointer is ignored.
    document_.RemoveFile(nullptr);
    EXPECT_EQ(document_.GetFileCount(), 2);
}

TEST_F(Document, ClearingMakesANewRootSegment) {
    // Without a model view there is no place for a root, so building leaves the key empty.
    document_.BuildHoops();
    EXPECT_EQ(document_.GetRootKey(), plat::scene::kNoKey) << "no model view yet";
    const std::string overwrite = AttachView();
    const plat::scene::Key root = document_.GetRootKey();
    EXPECT_EQ(plat::scene::Show_Segment(root), overwrite + "/selectionconditionincluder/root");
    // The open segment is state shared by the scene functions, so each open needs its close before
    // the next step.
    plat::scene::Open_Segment_By_Key(root);
    EXPECT_FALSE(plat::scene::Show_Color().empty());
    plat::scene::Close_Segment();

    Add({});
    Add({});
    document_.SetCurrentFile(2);
    document_.ClearFile();
    EXPECT_EQ(document_.GetFileCount(), 0);
    EXPECT_EQ(document_.GetCurrentFile(), nullptr);
    // Clearing does not reuse the segment: the old key is dead, and a new one stands at the same
    // path. A key kept from before must not be used afterwards.
    EXPECT_NE(document_.GetRootKey(), root);
    EXPECT_EQ(plat::scene::Show_Key_Type(root), "");
    EXPECT_EQ(plat::scene::Show_Segment(document_.GetRootKey()), overwrite + "/selectionconditionincluder/root");
    CFileObject* next = Add({});
    // Numbering begins again at 1 once the list is empty.
    EXPECT_EQ(next->GetFileID(), 1);
    EXPECT_EQ(document_.GetCurrentFile(), next);
}

TEST_F(Document, OpenKinds) {
    Add({});
    // A value other than the default, so that a reset of the switches can be seen. Kind 5 leaves
    // the list alone, kind 1 clears it, and kind 0 clears it and resets the switches too.
    document_.GetShowProp().m_nMesh = 0;
    document_.AdjustBeforeOpenFile(5);
    EXPECT_EQ(document_.GetFileCount(), 1) << "append: nothing is cleared";
    document_.AdjustBeforeOpenFile(1);
    EXPECT_EQ(document_.GetFileCount(), 0);
    EXPECT_EQ(document_.GetShowProp().m_nMesh, 0) << "the switches are kept";
    Add({});
    document_.AdjustBeforeOpenFile(0);
    EXPECT_EQ(document_.GetFileCount(), 0);
    EXPECT_EQ(document_.GetShowProp().m_nMesh, 1) << "the switches are reset";
}

TEST_F(Document, AFileThatCannotBeReadLeavesTheDataSetsAsTheyWere) {
    CFileObject* first = Add({"Sx"});
    Add({});
    document_.SetCurrentFile(2);
    EXPECT_EQ(document_.OpenFile("/no/such/folder/model.txt", TIRN_FILE_RESULT), nullptr);
    EXPECT_EQ(document_.GetFileCount(), 2);
    EXPECT_EQ(document_.GetCurrentFile()->GetFileID(), 2);
    // The failed attempt used up no id: after 1 and 2 the next is still 3.
    EXPECT_EQ(document_.BuildFile("x")->GetFileID(), 3);
    EXPECT_NE(first->GetContourDatas()->GetContourData("Sx"), nullptr);

    // The same on a document with no data sets, where a failure must not leave a half-made one
    // behind as current.
    CTqDocument empty;
    EXPECT_EQ(empty.OpenFile("/no/such/folder/model.3dtirn", TIRN_FILE_RESULT), nullptr);
    EXPECT_EQ(empty.GetFileCount(), 0);
    EXPECT_EQ(empty.GetCurrentFile(), nullptr);
}

TEST_F(Document, TheFirstResultFileShowsItsFirstResult) {
    CFileObject* file = Add({"Sx"});
    document_.OpenFileCompleted(file);
    // The variables are replaced before completion is reported, so a listener that reacts to the
    // final message finds the new ones.
    EXPECT_EQ(listener_.events, (std::vector<std::string>{"variables replaced", "打开完成! 100"}));
    // X, Y and Z come first in every data set; the variable after them is taken as the first
    // result.
    EXPECT_EQ(CurrentVariable(), "Sx");
    EXPECT_EQ(document_.GetTirnContour().GetPeferenceFileID(), 1);
    EXPECT_EQ(file->GetContourDatas()->GetCurrentContourDataName(), "Sx");
    // Only has to return without harm; no expectation follows.
    document_.OpenFileCompleted(nullptr);
}

TEST_F(Document, ACoordinatesOnlyFileShowsX) {
    CFileObject* file = Add({});
    document_.OpenFileCompleted(file);
    // With no variable after the coordinates, the choice falls back to the first of them.
    EXPECT_EQ(CurrentVariable(), "X");
}

TEST_F(Document, TheDocumentTakesOverAVariableTheDataSetHas) {
    // Sy is made current in the document, while the data set below has only X, Y, Z and Sx.
    document_.GetTirnContour().GetContourDataCol()->CreateContourData("Sy");
    document_.GetTirnContour().GetContourDataCol()->SetContourDataName("Sy");
    CFileObject* file = Add({"Sx"}, TIRN_FILE_ECON);
    document_.GetTirnContour().SetPeferenceFile(file);
    EXPECT_EQ(CurrentVariable(), "X") << "no Sy in the data set: its first variable";
    // The document's collection has gained the data set's variable.
    EXPECT_NE(document_.GetTirnContour().GetContourDataCol()->GetContourData("Sx"), nullptr);
}

TEST_F(Document, VariablesOfDataSetsAreCompatibleWhenOneSideHoldsTheOther) {
    CTIRN3DContourObject& contour = document_.GetTirnContour();
    CFileObject* more = Add({"Sx"});
    EXPECT_EQ(contour.IsVarialFile(more), 1);  // {X, Y, Z} against {X, Y, Z, Sx}
    // Now the document has X, Y, Z, Sx and Node Num against a data set with X, Y and Z, so this
    // time the document is the larger side.
    contour.GetContourDataCol()->CreateContourData("Sx");
    contour.GetContourDataCol()->CreateContourData("Node Num");
    EXPECT_EQ(contour.IsVarialFile(Add({})), 1) << "swapped; Node Num does not count";
    contour.GetContourDataCol()->RemoveContourData("Sx");
    contour.GetContourDataCol()->CreateContourData("Sy");
    // One side has Sy and the other Sx, so neither holds the other.
    EXPECT_EQ(contour.IsVarialFile(more), 0);
}

// The document's range for a variable spans the ranges of all data sets shown: 0 to 2 and -1 to 1
// give -1 to 2. "Only" is not among the document's variables and plays no part.
TEST_F(Document, ShowingSeveralDataSetsMergesTheirRanges) {
    CFileObject* a = Add({"Sx"});
    CFileObject* b = Add({"Sx", "Only"});
    a->GetContourDatas()->GetContourData("Sx")->SetMinValue(0);
    a->GetContourDatas()->GetContourData("Sx")->SetMaxValue(2);
    b->GetContourDatas()->GetContourData("Sx")->SetMinValue(-1);
    b->GetContourDatas()->GetContourData("Sx")->SetMaxValue(1);
    CContourDatas& variables = *document_.GetTirnContour().GetContourDataCol();
    variables.CreateContourData("Sx");
    variables.CreateContourData("Absent");
    document_.ShowMultiFile({a, b});
    EXPECT_EQ(variables.GetContourData("Sx")->GetMinValue(), -1);
    EXPECT_EQ(variables.GetContourData("Sx")->GetMaxValue(), 2);
    // No data set has this variable, so the starting values remain. A minimum above the maximum
    // shows that nothing was merged.
    EXPECT_EQ(variables.GetContourData("Absent")->GetMinValue(), 2e30);
    EXPECT_EQ(variables.GetContourData("Absent")->GetMaxValue(), -2e30);
    EXPECT_FALSE(variables.GetContourData("Sx")->GetValueList().empty());
}

TEST_F(Document, TheColourMapImageFollowsTheColourBar) {
    AttachView();
    CColorBar bar;
    ASSERT_EQ(bar.Create(1), 1);
    document_.GetTirnContour().setColorBar(&bar);
    document_.UpdateContourMap();
    // The colour bar is set and the root exists, but an image needs a current data set too.
    EXPECT_EQ(scene_.Tree().FindNamedImage("colormap"), plat::scene::kNoKey) << "no current data set";

    Add({});
    document_.UpdateContourMap();
    const plat::scene::Key image = scene_.Tree().FindNamedImage("colormap");
    ASSERT_NE(image, plat::scene::kNoKey);
    EXPECT_EQ(plat::scene::Show_Owner_By_Key(image), document_.GetRootKey());
    plat::scene::Point position;
    std::string format;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::scene::Show_Image_Size(image, position, format, width, height));
    // The image is a single row with one pixel for each colour of the bar.
    EXPECT_EQ(width, bar.GetColorMap()->getColorCount());
    EXPECT_EQ(height, 1);
    plat::scene::Open_Segment_By_Key(document_.GetRootKey());
    // The image is kept in the root segment but is not itself drawn.
    EXPECT_EQ(plat::scene::Show_One_Visibility("images"), "off");
    plat::scene::Close_Segment();

    // Updating again must not pile up images: the first key is dead, and the name leads to its
    // successor.
    document_.UpdateContourMap();
    EXPECT_EQ(plat::scene::Show_Key_Type(image), "") << "the old image is replaced";
    EXPECT_NE(scene_.Tree().FindNamedImage("colormap"), plat::scene::kNoKey);
    // The bar is local to this test and goes before the document does, so the document must let go
    // of the pointer first.
    document_.GetTirnContour().setColorBar(nullptr);
}

}  // namespace
