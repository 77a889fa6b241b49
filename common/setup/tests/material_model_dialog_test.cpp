// The material model dialog and its two trees on a data set with elements,
// run modally through the headless driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "frame/fea_compute_para.h"
#include "platform/ui/combo_box.h"
#include "setup/dlg_fea_compute_para.h"
#include "setup/dlg_materal_model.h"
#include "setup/dlg_thm_material_setting.h"
#include "setup/material.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"

namespace {

using namespace plat::ui;

// Holds a small data set for the material dialogs: materials 1, 2 and 5, and three elements that
// use only 1 and 5. Material 2 is therefore free to be deleted, while 1 and 5 are in use.
class MaterialModel : public setup_test::DialogFixture {
protected:
    MaterialModel() {
        SetLanguage("CHS");
        app->setActiveDocument(document.get());
        file = document->AppendFileObjToList(document->BuildFile("plate.dat"));
        table = file->GetMaterialTable();
        for (int id : {1, 2, 5}) table->AddMaterial(std::make_unique<CMaterial>(id));
        CMaterial* one = table->FindMaterialById(1);
        // The model record is added before the strength record, so a tree that lists strength
        // first is sorting by kind and not by the order of adding.
        one->AddTirnMatrialProp(std::make_unique<CTirnBGModelParamProp>());
        one->AddTirnMatrialProp(std::make_unique<CTirnQDParamProp>());
        one->GetTHMMatrialData()->AppendKWData(1, 2, 3, 4, 5, 6);
        // Four slots for three elements, so one slot stays empty and ElementMaterials has to pass
        // over it.
        file->GetElementTable()->SetElementSize(4);
        int id = 0;
        // Elements 1, 2 and 3 get the materials 1, 5 and 5.
        for (int material : {1, 5, 5}) {
            auto element = std::make_unique<CElement>(file);
            element->SetElementID(++id);
            element->SetMaterialId(material);
            file->GetElementTable()->AddElement(std::move(element));
        }
    }
    // The document goes before the application it was made active in, whatever order the members
    // have.
    ~MaterialModel() override {
        document.reset();
        app.reset();
    }

    // Runs the dialog with the script.
    void Run(std::function<void(CDlgMateralModel&)> script) {
        // The cast relies on the next modal dialog being the one below, so nothing else may open
        // in between. The scripts needn't end the dialog: its run is over when the script returns.
        // Dialogs it opens on the way need scripts of their own, queued from inside it.
        driver.QueueModal([script](Dialog& dialog) { script(static_cast<CDlgMateralModel&>(dialog)); });
        CDlgMateralModel dialog;
        dialog.DoModal();
    }
    // Collects the texts of one level of a tree: the children of the parent or, when it is null,
    // the top-level items.
    static std::vector<std::string> Texts(const TreeCtrl& tree, TreeItem parent) {
        std::vector<std::string> texts;
        for (TreeItem item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item;
             item = tree.GetNextSiblingItem(item)) {
            texts.push_back(tree.GetItemText(item));
        }
        return texts;
    }
    // Counts from 0 among the siblings; past the last one the result is null.
    static TreeItem Nth(const TreeCtrl& tree, TreeItem parent, int n) {
        TreeItem item = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
        while (item && n-- > 0) item = tree.GetNextSiblingItem(item);
        return item;
    }
    // Selects the item and sends the tree the command, as its menu does.
    static void Command(TreeCtrl& tree, TreeItem item, int command) {
        // A null item leaves the selection as it is, for callers that have selected already.
        if (item) tree.SelectItem(item);
        tree.SendMessage(WM_COMMAND, static_cast<WParam>(command), 0);
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& [id, material] : table->GetMaterialList()) ids.push_back(id);
        return ids;
    }
    std::vector<int> ElementMaterials() const {
        std::vector<int> ids;
        for (const CElement* element : file->GetElementTable()->GetElements()) {
            if (element != nullptr) ids.push_back(element->GetMaterialId());
        }
        return ids;
    }

    std::optional<CTqApplication> app{std::in_place};
    std::unique_ptr<CTqDocument> document = std::make_unique<CTqDocument>();
    CFileObject* file = nullptr;
    CMaterialTable* table = nullptr;
    setup_test::SavedStrengthDefaults strengthDefaults;
};

TEST_F(MaterialModel, OpensWithMaterialsTheirRecordsByKindAndThePrototypes) {
    Run([&](CDlgMateralModel& dialog) {
        const CMatrialTree& left = dialog.GetMaterialTree();
        EXPECT_EQ(Texts(left, nullptr), (std::vector<std::string>{"材料模型 1", "材料模型 2", "材料模型 5"}));
        // Material 1's records come out with strength first, the reverse of the order they were
        // added in.
        EXPECT_EQ(Texts(left, left.GetRootItem()), (std::vector<std::string>{"强度参数", "本构模型"}));
        EXPECT_EQ(dialog.GetCurrentMaterialNumber(), 1);
        const CMatrialPropTree& right = dialog.GetPropTree();
        EXPECT_EQ(right.GetItemText(right.GetRootItem()), "力学模块");
        // The right tree offers one prototype of each kind under a single root, whether or not a
        // material has such a record.
        EXPECT_EQ(Texts(right, right.GetRootItem()),
                  (std::vector<std::string>{"强度参数", "变形和物理参数", "非均质选项", "本构模型"}));
        EXPECT_EQ(dialog.GetMenu() != nullptr, true);
    });
}

TEST_F(MaterialModel, TreeActionsChangeTheTableAtOnce) {
    struct Step {
        const char* name;
        // The index counts the materials in the tree from 0, so 1 means the second one, whatever
        // its number is.
        int item;      // top-level item selected first, -1 none
        int command;   // sent to the left tree, or to the dialog for the menu bar's 32875
        // The ids, element materials and current number expected after the step.
        std::vector<int> ids;
        std::vector<int> elementMaterials;
        int current;
    };
    // Each step starts from the result of the one before. Adding takes the number after the
    // highest, 6, and the copy gets 7. Deleting material 2 turns 1, 5, 6, 7 into 1, 2, 3, 4, and
    // the elements that had 5 now have 2. Material 1 is in use, so the last step changes nothing.
    const Step steps[] = {
        {"add after 1, 2, 5", -1, 32875, {1, 2, 5, 6}, {1, 5, 5}, 6},
        {"copy material 1", 0, CMatrialTree::kCopyMaterial, {1, 2, 5, 6, 7}, {1, 5, 5}, 7},
        {"delete 2: the others close up", 1, CMatrialTree::kDeleteMaterial, {1, 2, 3, 4}, {1, 2, 2}, 4},
        {"delete 1: used by an element", 0, CMatrialTree::kDeleteMaterial, {1, 2, 3, 4}, {1, 2, 2}, 4},
    };
    Run([&](CDlgMateralModel& dialog) {
        CMatrialTree& left = dialog.GetMaterialTree();
        for (const Step& step : steps) {
            if (step.item >= 0) left.SelectItem(Nth(left, nullptr, step.item));
            // The add command belongs to the menu bar, so it goes to the dialog; the others go to
            // the tree.
            if (step.command == 32875) {
                dialog.SendMessage(WM_COMMAND, 32875, 0);
            } else {
                // The item was selected above, so null is passed to keep that selection.
                Command(left, nullptr, step.command);
            }
            EXPECT_EQ(Ids(), step.ids) << step.name;
            EXPECT_EQ(ElementMaterials(), step.elementMaterials) << step.name;
            EXPECT_EQ(dialog.GetCurrentMaterialNumber(), step.current) << step.name;
            EXPECT_EQ(Texts(left, nullptr).size(), step.ids.size()) << step.name;
            EXPECT_EQ(left.GetItemText(Nth(left, nullptr, static_cast<int>(step.ids.size()) - 1)),
                      MaterialItemText(step.ids.back()))
                << step.name;
        }
        // The copy of material 1 (now 4 after the renumbering) has its records and THM values.
        const CMaterial* copy = table->FindMaterialById(4);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetTirnMaterialPropList().size(), 2u);
        EXPECT_EQ(copy->GetTHMMatrialData()->m_dKxx, 1.0);
        EXPECT_EQ(Texts(left, Nth(left, nullptr, 3)), (std::vector<std::string>{"强度参数", "本构模型"}));
    });
    // Only the refused deletion shows a message; deleting the unused material 2 asks nothing.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "材料1正被单元使用，不能删除!");
}

TEST_F(MaterialModel, ApplyingAPrototypeAddsARecordOnceThenCopiesIntoIt) {
    Run([&](CDlgMateralModel& dialog) {
        CMatrialTree& left = dialog.GetMaterialTree();
        CMatrialPropTree& right = dialog.GetPropTree();
        left.SelectItem(Nth(left, nullptr, 2));
        // A prototype is applied to the current material, so the selected item, index 2 with
        // material 5, is made current first.
        left.SyncCurrentMaterial();
        const TreeItem strength = Nth(right, right.GetRootItem(), 0);
        // The first round adds a strength record with 3e6. The second finds that record and copies
        // 4e6 into it, so the material still has one record.
        for (const char* c0 : {"3e6", "4e6"}) {
            // Queued before the command, because the command opens the record's modal dialog,
            // which takes this script.
            driver.QueueModal([c0](Dialog& record) {
                record.SetDlgItemText(1064, c0);
                record.SendMessage(WM_COMMAND, IDOK, 0);
            });
            Command(right, strength, CMatrialPropTree::kApply);
        }
        // Cancelling the dialog of another prototype must leave the material without that record.
        driver.QueueModal([](Dialog& record) { record.SendMessage(WM_COMMAND, IDCANCEL, 0); });
        Command(right, Nth(right, right.GetRootItem(), 1), CMatrialPropTree::kApply);
        const CMaterial* five = table->FindMaterialById(5);
        ASSERT_EQ(five->GetTirnMaterialPropList().size(), 1u);
        // The cast holds because the single record left is the strength record.
        EXPECT_EQ(static_cast<const CTirnQDParamProp&>(*five->GetTirnMaterialPropList()[0]).m_dC0, 4e6);
        EXPECT_EQ(Texts(left, Nth(left, nullptr, 2)), (std::vector<std::string>{"强度参数"}));
    });
}

// On a data set without materials, the first record asked for (double click
// or the apply command) defines material 1 and gives it the record.
TEST_F(MaterialModel, ARecordAskedForWithoutMaterialsDefinesTheFirst) {
    // The fixture's own file and table are pointed at the new, empty data set, so Ids and the
    // checks below look at it. It must also be the current file, as the dialog works on that one.
    file = document->AppendFileObjToList(document->BuildFile("empty.dat"));
    document->SetCurrentFile(file->GetFileID());
    table = file->GetMaterialTable();
    Run([&](CDlgMateralModel& dialog) {
        CMatrialTree& left = dialog.GetMaterialTree();
        CMatrialPropTree& right = dialog.GetPropTree();
        // The left tree is empty, so there is no current material for the record to go to.
        ASSERT_EQ(left.GetRootItem(), nullptr);
        driver.QueueModal([](Dialog& record) {
            record.SetDlgItemText(1064, "2e6");
            record.SendMessage(WM_COMMAND, IDOK, 0);
        });
        // Applying the prototype creates material 1 and then gives it the record with the value
        // typed in.
        Command(right, Nth(right, right.GetRootItem(), 0), CMatrialPropTree::kApply);
        EXPECT_EQ(Ids(), std::vector<int>{1});
        EXPECT_EQ(Texts(left, nullptr), std::vector<std::string>{"材料模型 1"});
        const CMaterial* one = table->FindMaterialById(1);
        ASSERT_NE(one, nullptr);
        ASSERT_EQ(one->GetTirnMaterialPropList().size(), 1u);
        EXPECT_EQ(static_cast<const CTirnQDParamProp&>(*one->GetTirnMaterialPropList()[0]).m_dC0, 2e6);
    });
}

// A double click on a record runs its modal dialog once the click is over
// (inside it, the tree would still hold the pointer): on the available tree
// it gives the current material the record, on the defined tree it edits it.
TEST_F(MaterialModel, DoubleClicksOpenTheRecordOnceTheClickIsOver) {
    Run([&](CDlgMateralModel& dialog) {
        CMatrialPropTree& right = dialog.GetPropTree();
        const TreeItem strength = Nth(right, right.GetRootItem(), 0);
        Rect label;
        // The last argument asks for the rectangle of the label alone, so the click lands on the
        // text and not on the space beside it.
        ASSERT_TRUE(right.GetItemRect(strength, &label, true));
        // The count of modal runs already includes the outer dialog, so only the difference from
        // here on matters.
        const std::size_t before = driver.ModalRuns().size();
        user::DoubleClick(right, {label.left + 2, (label.top + label.bottom) / 2});
        EXPECT_EQ(driver.ModalRuns().size(), before) << "not inside the double click";
        // The script can still be queued after the double click, since the record's dialog opens
        // only when the messages are pumped.
        driver.QueueModal([](Dialog& record) {
            record.SetDlgItemText(1064, "7e6");
            record.SendMessage(WM_COMMAND, IDOK, 0);
        });
        // Delivers the message the double click left behind, which then opens the dialog.
        Desktop::Get().PumpMessages();
        EXPECT_EQ(driver.ModalRuns().size(), before + 1);
        // Material 1 had a strength record already, and it is that record which now holds 7e6.
        EXPECT_EQ(static_cast<const CTirnQDParamProp&>(*table->FindMaterialById(1)->FindByPropName("强度参数")).m_dC0, 7e6);
    });
}

TEST_F(MaterialModel, ContextMenusFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* materialMenu;  // first text of the material item's menu
        const char* recordMenu;
        const char* root;
    };
    // For Japanese the menus are in English while the root of the right tree keeps its Chinese
    // name.
    const Case cases[] = {
        {"CHS", "添加材料", "编辑属性", "力学模块"},
        {"ENG", "Add Material", "Edit properties", "Mechanical module"},
        {"JPN", "Add Material", "Edit properties", "力学模块"},
    };
    for (const Case& c : cases) {
        // The language is set before the dialog is built, as the trees and menus take their texts
        // from it.
        SetLanguage(c.language);
        Run([&](CDlgMateralModel& dialog) {
            CMatrialTree& left = dialog.GetMaterialTree();
            EXPECT_EQ(dialog.GetPropTree().GetItemText(dialog.GetPropTree().GetRootItem()), c.root) << c.language;
            Rect rect;
            left.GetItemRect(Nth(left, nullptr, 1), &rect, true);
            // The choice must be waiting when the menu opens. It serves the first right click; the
            // second has none queued and only shows its menu.
            driver.QueueMenuChoice(CMatrialTree::kAddMaterial);
            user::RightClick(left, {rect.left + 2, rect.top + 2});
            // Pumping lets the chosen command reach the tree, so the material is added before the
            // checks go on.
            Desktop::Get().PumpMessages();
            ASSERT_FALSE(driver.PopupMenus().empty());
            EXPECT_EQ(driver.PopupMenus().back().texts.front(), c.materialMenu) << c.language;
            // The rectangle is asked for again, now for the first record under material 1, whose
            // menu is a different one.
            left.GetItemRect(left.GetChildItem(left.GetRootItem()), &rect, true);
            user::RightClick(left, {rect.left + 2, rect.top + 2});
            EXPECT_EQ(driver.PopupMenus().back().texts.front(), c.recordMenu) << c.language;
        });
        EXPECT_EQ(Ids().back(), 6) << c.language << ": the menu's choice added a material";
        // The added material is removed again, so the next language starts from 1, 2, 5 and the
        // new one gets number 6 once more.
        table->DeleteMaterial(table->FindMaterialById(6));
    }
}

// ---- THM data of the materials ----

std::vector<std::string> THMTexts(const Dialog& dialog) {
    // The order is that of the fields in the THM record: the first control holds m_dKxx and the
    // last m_dExpansion.
    std::vector<std::string> texts;
    for (int id : {1224, 1209, 1213, 1133, 1215, 1218}) texts.push_back(dialog.GetDlgItemText(id));
    return texts;
}

TEST_F(MaterialModel, THMListsIdsInOrderAndSavesWhileStayingOpen) {
    // Number 10 shows that the list is ordered by value; sorted as text it would stand before 2.
    table->AddMaterial(std::make_unique<CMaterial>(10));
    // What the dialog shows for a material that was never given THM values, as written in its
    // fields.
    const std::vector<std::string> defaults{"3.1", "3.1", "3.1", "7.75e2", "2.1", "7e-6"};
    driver.QueueModal([&](Dialog& dialog) {
        auto* list = dialog.GetDlgItemAs<ComboBox>(CDlgTHMMaterialSetting::kMaterialListId);
        std::vector<std::string> ids;
        for (int i = 0; i < list->GetCount(); ++i) ids.push_back(list->GetLBText(i));
        EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "5", "10"}));
        // The dialog opens on the last entry, material 10, which has only default values.
        EXPECT_EQ(list->GetCurSel(), 3);
        EXPECT_EQ(THMTexts(dialog), defaults);
        // Entry 1 is material 2; what is typed next belongs to it.
        list->UserSelect(1);
        dialog.SetDlgItemText(1224, "4.5");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // OK saves the material shown and keeps the dialog open for the next one.
        EXPECT_FALSE(dialog.IsEnded());
        dialog.SetDlgItemText(1209, "9");  // switching away drops it
        // Going to another material and back reloads the fields from what was saved: 4.5 stays,
        // and the 9 typed without OK is gone.
        list->UserSelect(0);
        list->UserSelect(1);
        EXPECT_EQ(THMTexts(dialog)[0], "4.5");
        EXPECT_EQ(THMTexts(dialog)[1], "3.1");
        // The last field gets a text that isn't a number, so this OK shows the number message and
        // m_dExpansion keeps 7e-6.
        dialog.SetDlgItemText(1218, "none");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CDlgTHMMaterialSetting().DoModal();
    EXPECT_EQ(table->FindMaterialById(2)->GetTHMMatrialData()->m_dKxx, 4.5);
    EXPECT_EQ(table->FindMaterialById(2)->GetTHMMatrialData()->m_dExpansion, 7e-6) << "a non-number saves nothing";
    // One message for the save that worked and one for the entry that was refused.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Matrial Id 2 : THM数据保存成功!");
    EXPECT_EQ(driver.MessageBoxes()[1].text, NumberEntryMessage());
}

TEST_F(MaterialModel, THMWithoutMaterialsSaysSoAndCloses) {
    // Deleting through the table leaves the other numbers alone, unlike the tree's command, so 2
    // and 5 are still found under their old ids.
    for (int id : {1, 2, 5}) table->DeleteMaterial(table->FindMaterialById(id));
    // No script is queued, because the dialog closes by itself after the message.
    EXPECT_EQ(CDlgTHMMaterialSetting().DoModal(), IDCANCEL);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "系统中未定义任何材料，请定义材料后，再使用该功能!");
}

// ---- Serial or parallel run ----

TEST_F(MaterialModel, ComputeParametersFirstOpeningUncheckedAndReopened) {
    // The parameters belong to the application and outlast each dialog, so every case opens with
    // what the case before left.
    CFEAComputePara& para = *app->getFEAComputePara();
    // The cases keep pointers into this string, so it has to live as long as they do.
    const std::string processors = std::to_string(ProcessorCount());
    struct Case {
        std::function<void(Dialog&)> script;
        // The mode and count are what the parameters hold after the dialog; the two fields below
        // are what it showed on opening.
        int runMode;
        int count;
        const char* shownCount;
        bool serialShown;
    };
    // The first opening shows the processor count with serial checked, and OK stores mode 1. The
    // second clears serial and stores mode 0 with 4 processes. The third therefore opens with "4"
    // and serial unchecked, and Cancel leaves both values as they are.
    const Case cases[] = {
        {[](Dialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }, 1, ProcessorCount(), processors.c_str(), true},
        {[](Dialog& d) {
             // Serial is checked when the dialog opens, so this click clears it.
             d.GetDlgItemAs<Button>(CDlgFEAComputePara::kSerial)->UserClick();
             d.SetDlgItemText(CDlgFEAComputePara::kProcessCount, "4");
             d.SendMessage(WM_COMMAND, IDOK, 0);
         },
         0, 4, processors.c_str(), true},
        {[](Dialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }, 0, 4, "4", false},
    };
    for (const Case& c : cases) {
        std::string shown;
        bool serial = false;
        driver.QueueModal([&](Dialog& dialog) {
            // Both are read before the case's script changes anything, so they tell how the dialog
            // opened.
            shown = dialog.GetDlgItemText(CDlgFEAComputePara::kProcessCount);
            serial = dialog.IsDlgButtonChecked(CDlgFEAComputePara::kSerial) == BST_CHECKED;
            c.script(dialog);
        });
        CDlgFEAComputePara().DoModal();
        EXPECT_EQ(shown, c.shownCount);
        EXPECT_EQ(serial, c.serialShown);
        EXPECT_EQ(para.m_nRunMode, c.runMode);
        EXPECT_EQ(para.m_nProcessCount, c.count);
    }
}

}  // namespace
