/*
 * Exercises CMaterial, which holds property records, a map of named values and thermal data, and
 * CMaterialTable, which keeps materials under their ids. A value from an ANSYS line takes two
 * separate paths: the catalogue turns its label into a name for the value map, and a property
 * record may claim the label for one of its fields. Most tables get a catalogue path inside a
 * scratch folder, often to a missing file, so that the installed catalogue plays no part. Chinese
 * record names are expected unless a test switches captions first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "setup_test_support.h"

namespace {

using setup_test::ScratchFolder;

// Puts the entries unescaped between fixed root tags, so they must be well-formed XML themselves.
// The file name is fixed: a second call for the same folder writes to the same file.
std::filesystem::path Catalogue(const ScratchFolder& folder, const std::string& entries) {
    const auto file = folder / "MaterialProp.xml";
    setup_test::WriteBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MaterialProp>\n" + entries +
                                     "</MaterialProp>\n");
    return file;
}

// Keeps list order and repeated names, so comparing the result also checks the order and number of
// records.
std::vector<std::string> RecordNames(const CMaterial& material) {
    std::vector<std::string> names;
    for (const auto& prop : material.GetTirnMaterialPropList()) names.push_back(prop->GetName());
    return names;
}

// Returns the ids in the list's own order and checks on the way that each material is filed under
// the id it reports, which renumbering has to keep true.
std::vector<int> Ids(const CMaterialTable& table) {
    std::vector<int> ids;
    for (const auto& [key, material] : table.GetMaterialList()) {
        EXPECT_EQ(key, material->GetId());
        ids.push_back(material->GetId());
    }
    return ids;
}

TEST(Material, ANewMaterial) {
    const CMaterial material(7);
    EXPECT_EQ(material.GetId(), 7);
    EXPECT_TRUE(material.GetVisible());
    EXPECT_TRUE(material.GetTirnMaterialPropList().empty());
    // A name with no stored value reads as 0, so the result alone cannot tell a missing entry from
    // a stored zero.
    EXPECT_EQ(material.GetValueByName("弹性模量"), 0.0);
    const CTHMMatrialData& thm = *material.GetTHMMatrialData();
    EXPECT_EQ(thm.m_dKxx, 3.1);
    EXPECT_EQ(thm.m_dKyy, 3.1);
    EXPECT_EQ(thm.m_dKzz, 3.1);
    EXPECT_EQ(thm.m_dSpecificHeat, 775.0);
    EXPECT_EQ(thm.m_dHeatCapacity, 2.1);
    EXPECT_EQ(thm.m_dExpansion, 7.0e-6);
}

TEST(Material, OneRecordPerDisplayName) {
    CMaterial material(1);
    CTirnMaterialProp* first = material.AddTirnMatrialProp(std::make_unique<CTirnBXAndWLProp>());
    auto second = std::make_unique<CTirnBXAndWLProp>();
    second->m_dE = 5e9;
    // A record whose name is already present is not added. Its values go into the existing record,
    // whose pointer is returned, so first stays valid and its m_dE becomes 5e9.
    EXPECT_EQ(material.AddTirnMatrialProp(std::move(second)), first);
    ASSERT_EQ(material.GetTirnMaterialPropList().size(), 1u);
    EXPECT_EQ(dynamic_cast<CTirnBXAndWLProp*>(first)->m_dE, 5e9);
    EXPECT_EQ(material.AddTirnMatrialProp(nullptr), nullptr);
    EXPECT_EQ(material.FindByPropName("变形和物理参数"), first);

    // Deletion goes by object, not by name: this record has the same caption as the stored one and
    // is still refused.
    CTirnBXAndWLProp foreign;
    EXPECT_FALSE(material.DeleteMatrialProp(&foreign));
    EXPECT_FALSE(material.DeleteMatrialProp(nullptr));
    EXPECT_TRUE(material.DeleteMatrialProp(first));
    EXPECT_TRUE(material.GetTirnMaterialPropList().empty());
}

TEST(Material, FindingRecordsIgnoresAsciiCase) {
    setup_test::EnglishCaptions english;
    CMaterial material(1);
    CTirnMaterialProp* model = material.AddTirnMatrialProp(std::make_unique<CTirnBGModelParamProp>());
    EXPECT_EQ(material.FindByPropName("constitutive MODEL"), model);
    // Lookup compares with the name the record took at construction, so the Chinese caption finds
    // nothing here.
    EXPECT_EQ(material.FindByPropName("本构模型"), nullptr);
}

TEST(Material, CloneAppendsRecordsAndTakesTheThmData) {
    CMaterial source(1);
    source.AddTirnMatrialProp(std::make_unique<CTirnQDParamProp>());
    source.AppendMatrialProp_ByCName("密度", 2500);
    source.AppendMatrialProp_ByCName("泊松比", 0.2);
    source.GetTHMMatrialData()->AppendKWData(1, 2, 3, 4, 5, 6);

    CMaterial target(6);
    target.SetVisible(false);
    target.AddTirnMatrialProp(std::make_unique<CTirnQDParamProp>());
    target.AppendMatrialProp_ByCName("密度", 1800);
    target.Clone(&source);
    // Clone appends without the one-record-per-name rule of AddTirnMatrialProp, hence the same
    // name twice. Named values merge instead: the density already present stays at 1800, and the
    // missing Poisson's ratio arrives as 0.2.
    EXPECT_EQ(RecordNames(target), (std::vector<std::string>{"强度参数", "强度参数"}));
    EXPECT_EQ(target.GetValueByName("密度"), 1800) << "an entry keeps its first value";
    EXPECT_EQ(target.GetValueByName("泊松比"), 0.2);
    // The sixth argument of AppendKWData above is the expansion, and Clone overwrites the target's
    // thermal data with it. Id and visibility remain the target's own.
    EXPECT_EQ(target.GetTHMMatrialData()->m_dExpansion, 6);
    EXPECT_EQ(target.GetId(), 6);
    EXPECT_FALSE(target.GetVisible());
    target.Clone(nullptr);
    // Cloning from null or from itself must change nothing; appending its own records would have
    // raised the count from 2 to 4.
    target.Clone(&target);
    EXPECT_EQ(target.GetTirnMaterialPropList().size(), 2u);
}

TEST(MaterialTable, DefaultMaterialHasEveryKind) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, folder / "missing.xml");
    EXPECT_EQ(table.BuildDefualtMaterial(1), 1);
    ASSERT_EQ(Ids(table), std::vector<int>{1});
    // The order differs from that of BuildPrototypeProps, which starts with the strength record.
    // Code that picks records by position cannot treat the two lists alike.
    EXPECT_EQ(RecordNames(*table.FindMaterialById(1)),
              (std::vector<std::string>{"非均质选项", "变形和物理参数", "强度参数", "本构模型"}));
    EXPECT_EQ(table.FindMaterialById(0), nullptr);
    EXPECT_EQ(table.FindMaterialById(-1), nullptr);
    EXPECT_EQ(table.FindMaterialById(2), nullptr);
}

TEST(MaterialTable, AddingUnderAnIdReplaces) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, folder / "missing.xml");
    table.AddMaterial(std::make_unique<CMaterial>(3));
    // The second material with id 3 takes the place of the first, so the list still has one entry
    // and lookups return the new object.
    CMaterial* replacement = table.AddMaterial(std::make_unique<CMaterial>(3));
    EXPECT_EQ(table.FindMaterialById(3), replacement);
    EXPECT_EQ(table.GetMaterialList().size(), 1u);
    EXPECT_EQ(table.AddMaterial(nullptr), nullptr);

    // Has the same id as the stored material but is another object, so the table refuses to delete
    // it.
    CMaterial stranger(3);
    EXPECT_FALSE(table.DeleteMaterial(&stranger));
    EXPECT_TRUE(table.DeleteMaterial(replacement));
    EXPECT_TRUE(table.GetMaterialList().empty());
}

TEST(MaterialTable, AnsysMaterialLines) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, Catalogue(folder, "<Prop strName=\"弹性模量\" strEName=\"EX\"/>\n"));
    // The fields used are the keyword, the label in the fourth, the material id in the fifth and
    // the value in the seventh. Padding is dropped, so "EX   " and "  3" work. The line creates
    // material 3 with a deformation record and also stores 2.0E10 under the catalogue's name for
    // EX.
    EXPECT_EQ(table.BuildMaterial("MPDATA,R5.0, 1,EX   ,  3,  1, 2.0E10,"), 1);
    const CMaterial* material = table.FindMaterialById(3);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetTirnMaterialPropList().size(), 1u);
    const auto* deformation = dynamic_cast<const CTirnBXAndWLProp*>(material->GetTirnMaterialPropList()[0].get());
    ASSERT_NE(deformation, nullptr);
    EXPECT_EQ(deformation->m_dE, 2.0e10);
    EXPECT_EQ(deformation->m_dPoisson, 0.3);
    EXPECT_EQ(material->GetValueByName("弹性模量"), 2.0e10);

    // A second value updates the record, not the value map.
    EXPECT_EQ(table.BuildMaterial("mpdata,R5.0, 1,EX,3,1,3.0E10,"), 1);
    EXPECT_EQ(deformation->m_dE, 3.0e10);
    EXPECT_EQ(material->GetValueByName("弹性模量"), 2.0e10);
    // A label the catalogue does not know is stored under itself; no record claims DENS.
    EXPECT_EQ(table.BuildMaterial("MPDATA,R5.0, 1,DENS,3,1,2700,ignored,"), 1);
    EXPECT_EQ(material->GetValueByName("DENS"), 2700);
    EXPECT_EQ(material->GetTirnMaterialPropList().size(), 1u);
    // PRXY is not in this catalogue, yet the deformation record takes it: records match labels
    // without the catalogue's help.
    EXPECT_EQ(table.BuildMaterial("MPDATA,R5.0, 1,PRXY,3,1,0.22,"), 1);
    EXPECT_EQ(deformation->m_dPoisson, 0.22);

    // Refused are another keyword, a value without its closing comma, ids of zero or below, and
    // lines with too few fields. The id check after the loop proves that no material 4 was left
    // behind.
    for (const char* refused : {"MPTEMP,R5.0, 1,EX,4,1,2.0E10,", "MPDATA,R5.0, 1,EX,4,1,2.0E10",
                                "MPDATA,R5.0, 1,EX,0,1,2.0E10,", "MPDATA,R5.0, 1,EX,-2,1,2.0E10,", "", "MPDATA"}) {
        EXPECT_EQ(table.BuildMaterial(refused), 0) << refused;
    }
    EXPECT_EQ(Ids(table), std::vector<int>{3});
}

TEST(MaterialTable, CatalogueOfPropertyNames) {
    ScratchFolder folder;
    const CMaterialTable table(nullptr, Catalogue(folder,
                                                  "<Prop strName=\"泊松比\" strEName=\"PRXY\"/>\n"
                                                  "<Other strName=\"x\" strEName=\"EX\"/>\n"
                                                  "<PROP strName=\"弹性模量\" strEName=\"EX\"/>\n"
                                                  "<Prop strName=\"A-modulus\" strEName=\"ex\"/>\n"
                                                  "<Prop strName=\"泊松比\" strEName=\"NUXY\"/>\n"
                                                  "<Prop strName=\"密度\"/>\n"
                                                  "<!-- the walk ends here -->\n"
                                                  "<Prop strName=\"切变模量\" strEName=\"GXY\"/>\n"));
    // The four are 泊松比, 弹性模量, A-modulus and 密度. Element names match without case, so PROP counts
    // and Other does not. An entry without a label is kept with an empty one, and the comment node
    // ends the walk before 切变模量.
    EXPECT_EQ(table.GetPropMap().size(), 4u);
    EXPECT_EQ(table.GetPropMap().at("泊松比"), "PRXY") << "the first entry of a name stays";
    EXPECT_EQ(table.GetPropMap().at("密度"), "");
    EXPECT_FALSE(table.IsHasThisProp("切变模量"));
    EXPECT_TRUE(table.IsHasThisProp("弹性模量"));
    EXPECT_FALSE(table.IsHasThisProp("x"));
    // The first of the names in ascending order whose label matches without case.
    EXPECT_EQ(table.FindPropNameByEnglishName("Ex"), "A-modulus");
    EXPECT_EQ(table.FindPropNameByEnglishName("GXY"), "");
}

// A missing file, malformed XML and a comment ahead of the first entry all leave the map empty,
// and the table can still be constructed.
TEST(MaterialTable, CatalogueThatCannotBeRead) {
    ScratchFolder folder;
    EXPECT_TRUE(CMaterialTable(nullptr, folder / "missing.xml").GetPropMap().empty());
    setup_test::WriteBytes(folder / "broken.xml", "<MaterialProp><Prop strName=");
    EXPECT_TRUE(CMaterialTable(nullptr, folder / "broken.xml").GetPropMap().empty());
    EXPECT_TRUE(CMaterialTable(nullptr, Catalogue(folder, "<!-- first -->\n<Prop strName=\"a\" strEName=\"EX\"/>\n"))
                    .GetPropMap()
                    .empty());
}

TEST(MaterialTable, InstalledCatalogueNamesTheAnsysLabels) {
    // Without a path the table uses the installed catalogue, so this test needs that file to be
    // present where it runs.
    const CMaterialTable table(nullptr);
    EXPECT_EQ(table.FindPropNameByEnglishName("EX"), "弹性模量");
    EXPECT_EQ(table.FindPropNameByEnglishName("PRXY"), "泊松比");
}

// Stand-ins for the mesh's elements and element table.
struct FakeElement {
    int materialId = 0;
    // This flag and the next record only that a call was made; the fakes do no geometry.
    bool visibleFacesCleared = false;
    bool topologyBuilt = false;
    int GetMaterialId() const { return materialId; }
    void SetMaterialId(int id) { materialId = id; }
    void ResetVisibleFaceIndexs() { visibleFacesCleared = true; }
    void BuildTopo() { topologyBuilt = true; }
};

// Borrows its elements, which must outlive it, and may hold null entries. The fakes share no base
// class with the mesh's types, so the names and signatures of their methods are what the table
// depends on.
struct FakeElementTable {
    std::vector<FakeElement*> elements;
    // The trailing underscore is needed because signed is a C++ keyword.
    bool signed_ = false;
    std::vector<FakeElement*>& GetElements() { return elements; }
    void SignElementFace() { signed_ = true; }
};

TEST(MaterialTable, FilterShowsTheElementsOfVisibleMaterials) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, folder / "missing.xml");
    table.BuildDefualtMaterial(1);
    table.BuildDefualtMaterial(2);
    table.FindMaterialById(2)->SetVisible(false);
    FakeElement a{1}, b{2}, c{1};
    // Elements a and c use visible material 1 and b uses hidden material 2. The null entry checks
    // that the filter skips gaps.
    FakeElementTable elements{{nullptr, &a, &b, &c}};
    table.FilterMaterial(elements);
    // The old faces are cleared on each element, hidden or not, while topology is rebuilt only for
    // visible materials. Without the clearing, b would keep the faces it had before its material
    // was hidden.
    EXPECT_TRUE(a.visibleFacesCleared && b.visibleFacesCleared && c.visibleFacesCleared);
    EXPECT_TRUE(a.topologyBuilt);
    EXPECT_FALSE(b.topologyBuilt);
    EXPECT_TRUE(c.topologyBuilt);
    EXPECT_TRUE(elements.signed_);
}

TEST(MaterialTable, DeletingAMaterialRenumbersTheElementsToo) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, folder / "missing.xml");
    for (int id : {1, 2, 3, 5}) table.BuildDefualtMaterial(id);
    // Marks the two materials so that they can be recognised once their ids have changed.
    table.FindMaterialById(3)->GetTHMMatrialData()->m_dKxx = 33;
    table.FindMaterialById(5)->GetTHMMatrialData()->m_dKxx = 55;
    FakeElement one{1}, three{3}, five{5}, alsoFive{5};
    std::vector<FakeElement*> elements{&one, nullptr, &three, &five, &alsoFive};

    // Refused because an element still refers to material 3. The table must then stay as it was,
    // with the gap at 4 not closed up.
    EXPECT_FALSE(table.DeleteMaterialAndRenumber(table.FindMaterialById(3), elements)) << "material 3 is in use";
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 3, 5}));
    CMaterial stranger(2);
    EXPECT_FALSE(table.DeleteMaterialAndRenumber(&stranger, elements));

    // Removing unused material 2 leaves 1, 3 and 5, which become 1, 2 and 3, and the elements
    // follow: 3 turns into 2 and 5 into 3. Each element may be mapped only once; applying 5 to 3
    // and then 3 to 2 would put the last two on the wrong material.
    ASSERT_TRUE(table.DeleteMaterialAndRenumber(table.FindMaterialById(2), elements));
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.FindMaterialById(2)->GetTHMMatrialData()->m_dKxx, 33);
    EXPECT_EQ(table.FindMaterialById(3)->GetTHMMatrialData()->m_dKxx, 55);
    EXPECT_EQ(one.materialId, 1);
    EXPECT_EQ(three.materialId, 2);
    EXPECT_EQ(five.materialId, 3);
    EXPECT_EQ(alsoFive.materialId, 3);
}

TEST(MaterialTable, ClearListHandsTheMaterialsOver) {
    ScratchFolder folder;
    CMaterialTable table(nullptr, folder / "missing.xml");
    table.BuildDefualtMaterial(4);
    table.BuildDefualtMaterial(2);
    // Passes ownership to the caller in ascending id order, whatever the order of adding, and
    // leaves the table empty but usable.
    auto materials = table.ClearList();
    EXPECT_TRUE(table.GetMaterialList().empty());
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->GetId(), 2);
    EXPECT_EQ(materials[1]->GetId(), 4);
    // Moving leaves null pointers in the vector, so the materials are reached through the table
    // from here on.
    for (auto& material : materials) table.AddMaterial(std::move(material));
    // Returns old ids mapped to new ones: 2 becomes 1 and 4 becomes 2. No elements are passed in,
    // so a caller that has some must apply the map to them.
    EXPECT_EQ(table.RenumberMaterials(), (std::map<int, int>{{2, 1}, {4, 2}}));
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2}));
}

}  // namespace
