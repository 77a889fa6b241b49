/*
 * Checks formulas that make a new contour variable out of existing ones, from splitting the text
 * into names to the values, range and colours of the result. The tests fill a small plate with
 * variables, call Complete once these are in place, and then hand a text to Apply. A formula is
 * worked out for the data sets of the document, so results are read back from a set's own list as
 * well as from the document's list. Refusals are judged by the return value, the message box and
 * the absence of a leftover variable.
 */
#include "display/contour_equation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"
#include "mesh/element.h"

namespace display_test {
namespace {

using Names = std::vector<std::string>;

// Blanks do not separate, so "s1 + s3" yields names that keep their blanks, and neither does ^, so
// s1^2 stays one name. Numbers and the function name sqrt are dropped, while an unknown word such
// as foo is passed on for a later step to refuse.
TEST(FormulaScanner, FindsNamesBetweenTheSixSeparatorsOnly) {
    const struct {
        const char* formula;
        Names names;
    } cases[] = {
        {"(S1-S3)/2", {"S1", "S3"}},
        {"s1 + s3", {"s1 ", " s3"}},
        {"s1^2", {"s1^2"}},
        {"sqrt(s1)", {"s1"}},
        {"s1+foo", {"s1", "foo"}},
        {"2.5*3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Names names;
        CContourEquation::PraseTheVariables(c.formula, names);
        EXPECT_EQ(names, c.names);
    }
}

class FormulaTest : public DisplayFixture {
protected:
    // A plate whose nodes carry s1 = id and s3 = 2 id + 1, in the given order.
    void Build(bool s1First) {
        Renew();
        AddPlate(2);
        const auto s1 = [](const CCell& c) { return static_cast<double>(c.GetCellId()); };
        const auto s3 = [](const CCell& c) { return 2.0 * c.GetCellId() + 1; };
        // The order of adding is the order of the variables in the data set, on which the result
        // of a formula must not depend.
        if (s1First) {
            AddNodeVariable("S1", s1);
            AddNodeVariable("S3", s3);
        } else {
            AddNodeVariable("S3", s3);
            AddNodeVariable("S1", s1);
        }
    }
    // The index is looked up in the given file because one variable can stand at different places
    // in two data sets. The name and the node must both exist there.
    double ValueOf(CFileObject* file, const std::string& name, int node) {
        return file->GetCellTable()->GetCellById(node)->GetData(file->GetContourDatas()->GetContourData(name)->GetIndex());
    }
};

TEST_F(FormulaTest, AFormulaBecomesTheCurrentVariableOfEveryDataSet) {
    Build(true);
    Complete();
    CFileObject* first = file_;
    // A second data set whose variables come in the other order.
    file_ = document_.AppendFileObjToList(document_.BuildFile("second.3dtirn"));
    cells_ = file_->GetCellTable();
    elements_ = file_->GetElementTable();
    cells_->SetCellSize(kSlots);
    elements_->SetElementSize(kSlots);
    AddPlate(2);
    AddNodeVariable("S3", [](const CCell& c) { return 2.0 * c.GetCellId() + 1; });
    AddNodeVariable("S1", [](const CCell& c) { return static_cast<double>(c.GetCellId()); });
    Seal();
    file_->BuildHoops();
    file_->ShowFile(1);
    // With the first set current, a result in the second one shows that a formula reaches beyond
    // the current data set.
    document_.SetCurrentFile(first->GetFileID());

    ASSERT_TRUE(CContourEquation::Apply("(S1-S3)/2"));
    EXPECT_TRUE(MessageBoxTexts().empty());
    for (CFileObject* file : {first, file_}) {
        const CContourData* made = file->GetContourDatas()->GetContourData("(S1-S3)/2");
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsEquation());
        // At node 4 this is (4 - 9) / 2 = -2.5. If the first set's indices were used in the
        // second, S1 and S3 would change places and give +2.5.
        for (int node : {1, 4}) EXPECT_DOUBLE_EQ(ValueOf(file, "(S1-S3)/2", node), (node - (2.0 * node + 1)) / 2);
        EXPECT_DOUBLE_EQ(made->GetMinValue(), -3.5);  // node 6
        EXPECT_DOUBLE_EQ(made->GetMaxValue(), -1.0);  // node 1
        EXPECT_FALSE(made->GetValueList().empty());  // the default levels of its range
    }
    const CContourDatas& documentList = *document_.GetTirnContour().GetContourDataCol();
    EXPECT_EQ(documentList.GetCurrentContourDataName(), "(S1-S3)/2");
    ASSERT_NE(documentList.GetContourData("(S1-S3)/2"), nullptr);
    EXPECT_DOUBLE_EQ(documentList.GetContourData("(S1-S3)/2")->GetMinValue(), -3.5);

    // This text differs from the first formula in letter case alone, which is enough to count as
    // already present.
    EXPECT_FALSE(CContourEquation::Apply("(s1-s3)/2"));
    EXPECT_EQ(MessageBoxTexts().back(), "已经存在该公式！请双击公式列表里的变量以显示云图");
}

// The first two texts yield no name that matches a variable, because of the blanks and the ^, and
// get the message for that. In s1+foo the name s1 does match, so the text passes that check and
// fails on foo with the other message.
TEST_F(FormulaTest, RefusedFormulasLeaveNoVariableBehind) {
    Build(true);
    Complete();
    const struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"s1 + s3", "该公式中未含有其他变量对象！"},
        {"s1^2", "该公式中未含有其他变量对象！"},
        {"s1+foo", "公式解析失败！"},
    };
    // Counting the variables also catches a leftover under an unexpected name, which a lookup by
    // the formula's text would miss.
    const int before = file_->GetContourDatas()->GetContourDataSize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_FALSE(CContourEquation::Apply(c.formula));
        EXPECT_EQ(MessageBoxTexts().back(), c.message);
        EXPECT_EQ(file_->GetContourDatas()->GetContourDataSize(), before);
    }
    EXPECT_TRUE(CContourEquation::Apply("sqrt(s1)"));
}

TEST_F(FormulaTest, AFailureOnALaterDataSetTakesTheVariableOffTheEarlierOnes) {
    Build(true);
    Complete();
    CFileObject* first = file_;
    CFileObject* second = document_.AppendFileObjToList(document_.BuildFile("bare.3dtirn"));  // no S1 or S3
    // The first set can compute s1*2 but the second has no S1, so the whole formula fails and the
    // first set must lose what it had gained.
    EXPECT_FALSE(CContourEquation::Apply("s1*2"));
    EXPECT_EQ(first->GetContourDatas()->GetContourData("s1*2"), nullptr);
    EXPECT_EQ(second->GetContourDatas()->GetContourData("s1*2"), nullptr);
    document_.RemoveFile(second);
    // A variable left over from the failed attempt would make this second attempt fail as a
    // duplicate.
    ASSERT_TRUE(CContourEquation::Apply("s1*2"));
    int made = 0;
    // A lookup by name would not tell one entry from two, so the list is walked and the matches
    // are added up as 0 or 1.
    for (const auto& variable : first->GetContourDatas()->GetContourDatas()) made += variable->GetName() == "s1*2";
    EXPECT_EQ(made, 1);
}

// S1 is the last variable before the formula's, so a wrong index after the deletion could write
// over it. The sum at node 5 is 5 + 11 = 16, and S1 must still read 5 there.
TEST_F(FormulaTest, AVariableMadeAfterADeletionWritesAtItsOwnPlace) {
    Build(false);
    Complete();
    ASSERT_TRUE(CContourEquation::Apply("s1*10"));
    CContourEquation::DeleteEquations({"s1*10"});
    EXPECT_EQ(file_->GetContourDatas()->GetContourData("s1*10"), nullptr);
    ASSERT_TRUE(CContourEquation::Apply("s1+s3"));
    for (int node : {1, 5}) EXPECT_DOUBLE_EQ(ValueOf(file_, "s1+s3", node), 3.0 * node + 1);
    EXPECT_DOUBLE_EQ(ValueOf(file_, "S1", 5), 5.0);
}

TEST_F(FormulaTest, NonFiniteValuesStayOutOfTheRangeAndTheColours) {
    Build(true);
    // Z0 is 0 at node 1 and 1 elsewhere, so s1/z0 is infinite at node 1 and equals the node id at
    // nodes 2 to 6.
    AddNodeVariable("Z0", [](const CCell& c) { return c.GetCellId() == 1 ? 0.0 : 1.0; });
    Complete();
    ASSERT_TRUE(CContourEquation::Apply("s1/z0"));
    const CContourData* made = file_->GetContourDatas()->GetContourData("s1/z0");
    EXPECT_TRUE(std::isinf(ValueOf(file_, "s1/z0", 1)));
    // The range is that of the finite values, 2 to 6; counting node 1 would make the maximum
    // infinite and leave no usable colour scale.
    EXPECT_DOUBLE_EQ(made->GetMaxValue(), 6.0);
    EXPECT_DOUBLE_EQ(made->GetMinValue(), 2.0);
    const CColorBar* bar = document_.GetTirnContour().GetColorBar();
    ASSERT_NE(bar, nullptr);
    // Infinity and NaN have no place on the scale, so the bar answers exactly 0 for both.
    EXPECT_EQ(bar->GetRadio(ValueOf(file_, "s1/z0", 1)), 0.0);
    EXPECT_EQ(bar->GetRadio(std::nan("")), 0.0);
}

TEST_F(FormulaTest, ElementContoursAreComputedPerElement) {
    Renew();
    AddPlate(3);
    file_->SetFileType(TIRN_FILE_ECON);
    CContourData* e = file_->GetContourDatas()->CreateContourData("E");
    for (int id = 1; id <= 3; ++id) {
        if (id == 2) continue;  // an id without an element
        elements_->GetElementById(id)->SetData(e->GetIndex(), id * 1.5);
        e->UpdateMinMaxValue(id * 1.5);
    }
    elements_->GetElementById(2)->SetData(e->GetIndex(), 3.0);
    Complete();
    // In this file type the values sit on the elements, so the result is read from the element
    // table: 1.5 * 2 = 3 for element 1 and 4.5 * 2 = 9 for element 3.
    ASSERT_TRUE(CContourEquation::Apply("e*2"));
    const int index = file_->GetContourDatas()->GetContourData("e*2")->GetIndex();
    EXPECT_DOUBLE_EQ(elements_->GetElementById(1)->GetData(index), 3.0);
    EXPECT_DOUBLE_EQ(elements_->GetElementById(3)->GetData(index), 9.0);
}

// Unlike a refused formula, a missing data set makes Apply return false without a message.
TEST_F(FormulaTest, WithoutACurrentDataSetNothingIsMade) {
    document_.ClearFile();
    EXPECT_FALSE(CContourEquation::Apply("s1*2"));
    EXPECT_TRUE(MessageBoxTexts().empty());
}

}  // namespace
}  // namespace display_test
