/*
 * Checks the text of Materials.txt and THM_Material.txt that a material table produces for the
 * solver. Some tests write both files into a scratch folder and compare them byte for byte with
 * golden files. Others build the text in memory, split a line into fields and look at single
 * values after changing a record. The tests also cover what is written for missing records, an
 * empty table and a folder that can't be made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "setup_test_support.h"

namespace {

using setup_test::ReadBytes;
using setup_test::ScratchFolder;

// The analysis type code passed to the writer for the golden files.
constexpr int kThreeDimensional = 4;

std::string Golden(const std::string& name) { return ReadBytes(std::filesystem::path(TEST_DATA_DIR) / name); }

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// The line of the material with that id in Materials.txt, as fields.
std::vector<std::string> MaterialFields(const CMaterialTable& table, int id, int analysisTypeCode = 4) {
    // The text is built anew on each call, so a change made to a record in between shows up in the
    // next result.
    std::istringstream text(table.BuildMaterialsText(analysisTypeCode));
    std::string line;
    while (std::getline(text, line)) {
        const auto fields = Fields(line);
        // A line needs more than two fields to count as a material, which keeps the line with the
        // number of materials from being taken for the one with that id. An id that isn't found
        // gives an empty list.
        if (fields.size() > 2 && fields[0] == std::to_string(id)) return fields;
    }
    return {};
}

class MaterialFiles : public ::testing::Test {
protected:
    // The folder must be declared first, because the initializers of the table and of the input
    // path use it.
    ScratchFolder folder_;
    // The catalogue path names a file that isn't there, so the materials come from the tests
    // alone.
    CMaterialTable table_{nullptr, folder_ / "no-catalogue.xml"};
    std::filesystem::path input_ = folder_ / "input";
};

TEST_F(MaterialFiles, DefaultMaterialMatchesTheGoldenFiles) {
    table_.BuildDefualtMaterial(1);
    ASSERT_TRUE(table_.WriteComputeTxt(input_, kThreeDimensional));
    EXPECT_EQ(ReadBytes(input_ / "Materials.txt"), Golden("Materials_default.txt"));
    EXPECT_EQ(ReadBytes(input_ / "THM_Material.txt"), Golden("THM_Material_default.txt"));
}

TEST_F(MaterialFiles, RecordsAreFoundUnderTheirEnglishNamesToo) {
    // Held for the whole test, so the material is built and written under English captions. The
    // files must still equal those of the Chinese run.
    setup_test::EnglishCaptions english;
    table_.BuildDefualtMaterial(1);
    ASSERT_TRUE(table_.WriteComputeTxt(input_, kThreeDimensional));
    EXPECT_EQ(ReadBytes(input_ / "Materials.txt"), Golden("Materials_default.txt"));
    EXPECT_EQ(ReadBytes(input_ / "THM_Material.txt"), Golden("THM_Material_default.txt"));
}

// The files the solver's reader is tested against: a heterogeneous default
// material and a homogeneous one with its own THM values and missing records.
TEST_F(MaterialFiles, TwoMaterialsMatchTheGoldenFiles) {
    table_.BuildDefualtMaterial(1);
    // This material gets no strength or model record, so those columns come from the fallbacks.
    auto second = std::make_unique<CMaterial>(2);
    auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
    heterogeneity->m_bHomogeneous = true;
    second->AddTirnMatrialProp(std::move(heterogeneity));
    auto deformation = std::make_unique<CTirnBXAndWLProp>();
    deformation->m_dE = 3.0e9;
    deformation->m_dPoisson = 0.25;
    deformation->m_dDensity = 2700;
    second->AddTirnMatrialProp(std::move(deformation));
    second->GetTHMMatrialData()->AppendKWData(1.5, 2.5, 3.5, 900, 2.4, 1.2e-5);
    table_.AddMaterial(std::move(second));

    ASSERT_TRUE(table_.WriteComputeTxt(input_, kThreeDimensional));
    EXPECT_EQ(ReadBytes(input_ / "Materials.txt"), Golden("Materials_two.txt"));
    EXPECT_EQ(ReadBytes(input_ / "THM_Material.txt"), Golden("THM_Material_two.txt"));
}

TEST_F(MaterialFiles, EmptyTableKeepsAnEarlierThmFile) {
    // The folder is made here because an older file has to lie in it before the writer runs.
    std::filesystem::create_directory(input_);
    setup_test::WriteBytes(input_ / "THM_Material.txt", "earlier run");
    ASSERT_TRUE(table_.WriteComputeTxt(input_, 1));
    // With no materials the count 0 is written, the THM file isn't touched and the call still
    // succeeds.
    EXPECT_EQ(ReadBytes(input_ / "Materials.txt"), "        0\r\n\r\n");
    EXPECT_EQ(ReadBytes(input_ / "THM_Material.txt"), "earlier run");
}

TEST_F(MaterialFiles, NoFileWithoutTheInputFolder) {
    table_.BuildDefualtMaterial(1);
    // Two levels are missing here, and the writer creates at most one.
    const auto deep = folder_ / "missing" / "input";
    EXPECT_FALSE(table_.WriteComputeTxt(deep, 1)) << "only the last level is created";
    EXPECT_FALSE(std::filesystem::exists(deep));
    // A file where the folder should be.
    setup_test::WriteBytes(input_, "not a folder");
    EXPECT_FALSE(table_.WriteComputeTxt(input_, 1));
}

TEST_F(MaterialFiles, MissingRecordsWriteTheFixedFallbacks) {
    // The material has no records at all, so every value after the id is a fallback.
    table_.AddMaterial(std::make_unique<CMaterial>(3));
    EXPECT_EQ(MaterialFields(table_, 3, 2),
              (std::vector<std::string>{"3",         "1",         "1.000e+10", "0.300000",  "1.000e+00", "2.260e+03",
                                        "1.000e+07", "0.000e+00", "1.500e+01", "1.000e+06", "5.000e+06", "1.000e+05",
                                        "4.800e+01", "4.800e+01", "2.0",       "3.0",       "10.0",      "3.0",
                                        "2.0",       "0",         "0.002000",  "0.004000"}));
}

TEST_F(MaterialFiles, FlagsAndNumbersFromTheRecords) {
    table_.BuildDefualtMaterial(1);
    CMaterial& material = *table_.FindMaterialById(1);
    auto* heterogeneity = dynamic_cast<CTirnFJZXXParamProp*>(material.FindByPropName("非均质选项"));
    auto* strength = dynamic_cast<CTirnQDParamProp*>(material.FindByPropName("强度参数"));
    auto* model = dynamic_cast<CTirnBGModelParamProp*>(material.FindByPropName("本构模型"));
    ASSERT_TRUE(heterogeneity && strength && model);

    heterogeneity->m_bHomogeneous = true;
    strength->m_bQFZZ1 = false;
    strength->m_bQFZZ2 = true;
    model->m_bIdealPlastic = false;
    model->m_dCohesionLimitStrain = 0.003;
    // Field 0 is the id and field 1 the homogeneous flag, so the indexes below are written as 2
    // plus the place among the values.
    auto fields = MaterialFields(table_, 1);
    EXPECT_EQ(fields[1], "1");
    // This column follows the strength flags: m_bQFZZ2 gives 4.0, and m_bQFZZ4 gives 3.0 further
    // down.
    EXPECT_EQ(fields[2 + 15], "4.0");
    // With none of the model flags set the column is 0; softening gives 1 and hardening 3.
    EXPECT_EQ(fields[2 + 17], "0");
    EXPECT_EQ(fields[2 + 18], "0.003000");
    // The THM line carries the same homogeneous flag, also right after the id.
    EXPECT_EQ(Fields(table_.BuildTHMMaterialText())[1], "1");

    strength->m_bQFZZ2 = false;
    strength->m_bQFZZ4 = true;
    model->m_bSoftening = true;
    fields = MaterialFields(table_, 1);
    EXPECT_EQ(fields[2 + 15], "3.0");
    EXPECT_EQ(fields[2 + 17], "1");
    model->m_bSoftening = false;
    model->m_bHardening = true;
    EXPECT_EQ(MaterialFields(table_, 1)[2 + 17], "3");
    // Hardening is still set here, so brittle takes precedence and the column falls back to 0.
    model->m_bBrittle = true;
    EXPECT_EQ(MaterialFields(table_, 1)[2 + 17], "0");
}

TEST_F(MaterialFiles, FieldsThatFillOrOverflowTheirWidth) {
    table_.BuildDefualtMaterial(1);
    auto* strength = dynamic_cast<CTirnQDParamProp*>(table_.FindMaterialById(1)->FindByPropName("强度参数"));
    strength->m_dH = -1.0e6;
    auto* model = dynamic_cast<CTirnBGModelParamProp*>(table_.FindMaterialById(1)->FindByPropName("本构模型"));
    model->m_dFrictionLimitStrain = -12345678.5;
    const std::string text = table_.BuildMaterialsText(4);
    // A value with a minus sign fills its ten characters, and the space before it still keeps it
    // apart from its neighbour.
    EXPECT_NE(text.find("  2.500e+07 -1.000e+06  4.800e+01"), std::string::npos);
    // The number is 16 characters long, more than its column. It is written in full, and the space
    // in front keeps the fields separable.
    EXPECT_NE(text.find("   0.002000 -12345678.500000\n"), std::string::npos);
}

TEST_F(MaterialFiles, EveryThmLineHoldsNineFieldsAndAnEmptyLine) {
    // Added out of order; the text lists them by rising id as 1, 2, 7.
    for (int id : {2, 1, 7}) table_.BuildDefualtMaterial(id);
    std::istringstream text(table_.BuildTHMMaterialText());
    std::vector<std::string> ids;
    std::string line;
    while (std::getline(text, line)) {
        const auto fields = Fields(line);
        ASSERT_EQ(fields.size(), 9u) << line;
        ids.push_back(fields[0]);
        // Each material's line is followed by an empty one, so the loop reads two lines a round.
        ASSERT_TRUE(std::getline(text, line));
        EXPECT_TRUE(line.empty());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "7"}));
}

}  // namespace
