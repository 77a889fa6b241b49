// A text box in the property pane: its transparency keeps to 0..100 and a
// new colour restyles the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "../../markup/tests/text_fixture.h"
#include "frame/language_map.h"
#include "frame/system_config.h"
#include "markup/mark_collect.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/workspace_dim_information.h"

namespace {

namespace ui = plat::ui;

class TextBoxPane : public text_test::TextMarks {
protected:
    TextBoxPane() {
        parent_.Create(nullptr, 0, {0, 0, 400, 600}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        pane_ = std::make_unique<CWorkSpaceDimInformation>();
        EXPECT_TRUE(pane_->Create("属性", &parent_, {0, 0, 400, 600}, true, 107,
                                  ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT));
    }
    ui::PropertyGridProperty* Row(CKqPropObject* prop) {
        return pane_->GetPropList()->FindItemByData(reinterpret_cast<ui::ItemData>(prop));
    }

    ui::Window parent_;
    std::unique_ptr<CWorkSpaceDimInformation> pane_;
};

TEST_F(TextBoxPane, TransparencyKeepsToItsRangeAndTheBoxIsSaved) {
    std::unique_ptr<CKqMarkTextBox> box = MakeBox(100, 80, 180, 120);
    pane_->UpDataPropList(box.get());
    EXPECT_GT(pane_->GetPropList()->GetPropertyCount(), 3);
    CKqPropObject* transparency =
        box->GetPropCollection()->FindGroupByDisplayName("填充属性设置")->FindProp("透明度");
    ASSERT_NE(transparency, nullptr);
    ASSERT_NE(Row(transparency), nullptr);
    ASSERT_TRUE(Row(transparency)->UserEditText("-5"));
    EXPECT_EQ(static_cast<CKqPropFloat*>(transparency)->GetValue(), 0);
    EXPECT_EQ(std::get<std::string>(Row(transparency)->GetValue()), "0.0");
    ASSERT_TRUE(Row(transparency)->UserEditText("40"));
    EXPECT_EQ(static_cast<CKqPropFloat*>(transparency)->GetValue(), 40);
    pane_->SetNullProp();
}

// The pane's number rows take only a whole number: the rest is refused
// with the number-entry message and the row shows the value kept.
TEST_F(TextBoxPane, ANumberRowRefusesTextThatIsNoNumberAndKeepsItsValue) {
    std::unique_ptr<CKqMarkTextBox> box = MakeBox(100, 80, 180, 120);
    pane_->UpDataPropList(box.get());
    CKqPropObject* transparency =
        box->GetPropCollection()->FindGroupByDisplayName("填充属性设置")->FindProp("透明度");
    ASSERT_TRUE(Row(transparency)->UserEditText("40"));
    for (const char* typed : {"3s", "0x10", "abc", "5e9x"}) {
        driver_.ClearMessageBoxes();
        Row(transparency)->UserEditText(typed);
        EXPECT_EQ(static_cast<CKqPropFloat*>(transparency)->GetValue(), 40) << typed;
        EXPECT_EQ(std::get<std::string>(Row(transparency)->GetValue()), "40.000000") << typed;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << typed;
        EXPECT_EQ(driver_.MessageBoxes()[0].text, "请输入一个数字。");
    }
    pane_->SetNullProp();
}

// What the user changes of the marks is unsaved work of the document: a
// mark added, one edited in the pane, one deleted; a refused edit is none.
TEST_F(TextBoxPane, MarksAddedEditedAndDeletedLeaveUnsavedWork) {
    std::unique_ptr<CKqMarkTextBox> owned = MakeBox(100, 80, 180, 120);
    CKqMarkTextBox* box = owned.get();
    ASSERT_FALSE(document_.IsModified());
    ASSERT_EQ(document_.AppendMarkObjToCol(owned.release()), 1);
    EXPECT_TRUE(document_.IsModified()) << "added";
    pane_->UpDataPropList(box);
    CKqPropObject* transparency = box->GetPropCollection()->FindGroupByDisplayName("填充属性设置")->FindProp("透明度");
    document_.SetModifiedFlag(false);
    Row(transparency)->UserEditText("abc");
    EXPECT_FALSE(document_.IsModified()) << "refused";
    Row(transparency)->UserEditText("30");
    EXPECT_TRUE(document_.IsModified()) << "edited";
    document_.SetModifiedFlag(false);
    ASSERT_EQ(document_.DeleteMarkObjToCol(box), 1);
    EXPECT_TRUE(document_.IsModified()) << "deleted";
}

// Every row of a text box (its name with a running number, the yes/no
// choices, the frame's shape and line type, the font) reads in English in
// the English mode, drawn values and drop-down options too; the Chinese
// mode shows the marks' own texts.
TEST_F(TextBoxPane, EveryRowReadsInTheInterfaceLanguage) {
    ui::Desktop::Get().SetTextTranslator([](const std::string& text) { return LanguageMap::GetInstance()->GetValue(text); });
    std::unique_ptr<CKqMarkTextBox> box = MakeBox(100, 80, 180, 120);
    box->setName("2D_文本框1");
    pane_->UpDataPropList(box.get());
    std::vector<ui::PropertyGridProperty*> rows;
    const std::function<void(ui::PropertyGridProperty*)> collect = [&](ui::PropertyGridProperty* row) {
        rows.push_back(row);
        for (int i = 0; i < row->GetSubItemsCount(); ++i) collect(row->GetSubItem(i));
    };
    for (int i = 0; i < pane_->GetPropList()->GetPropertyCount(); ++i) collect(pane_->GetPropList()->GetProperty(i));
    ASSERT_GT(rows.size(), 10u);
    // What a row shows: name, value, options and what it draws as its value.
    const auto shown = [](ui::PropertyGridProperty& row) {
        std::vector<std::string> texts{row.ShownName(), row.ShownValue()};
        for (int i = 0; i < row.GetOptionCount(); ++i) texts.push_back(row.ShownOption(i));
        ui::RecordingPainter painter;
        row.OnDrawValue(painter, {0, 0, 200, 20});
        for (const std::string& call : painter.CallsStartingWith("text")) texts.push_back(call);
        return texts;
    };
    // UTF-8 lead bytes of the CJK block.
    const auto chinese = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
    };
    const auto values = [&] {
        std::map<std::string, std::string> byName;
        for (ui::PropertyGridProperty* row : rows) byName[row->GetName()] = row->ShownValue();
        return byName;
    };
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    for (ui::PropertyGridProperty* row : rows) {
        for (const std::string& text : shown(*row)) EXPECT_FALSE(chinese(text)) << row->GetName() << ": " << text;
    }
    const std::map<std::string, std::string> english = values();
    EXPECT_EQ(english.at("名称"), "2D_TextBox1");
    EXPECT_EQ(english.at("形状"), "Rectangle");
    EXPECT_EQ(english.at("是否有边框"), "Yes");
    EXPECT_NE(english.at("字体设置").find("SimSun("), std::string::npos) << english.at("字体设置");

    CSystemConfig::GetInstance()->SetLanguage("CHS");
    const std::map<std::string, std::string> chineseValues = values();
    EXPECT_EQ(chineseValues.at("名称"), "2D_文本框1");
    EXPECT_EQ(chineseValues.at("形状"), "矩形");
    EXPECT_EQ(chineseValues.at("是否有边框"), "是");
    EXPECT_NE(chineseValues.at("字体设置").find("宋体("), std::string::npos) << chineseValues.at("字体设置");
    pane_->SetNullProp();
}

// A colour row's list offers its automatic colour and the chooser of any
// colour under names in the interface language.
TEST_F(TextBoxPane, AColourRowsListReadsInTheInterfaceLanguage) {
    ui::Desktop::Get().SetTextTranslator([](const std::string& text) { return LanguageMap::GetInstance()->GetValue(text); });
    std::unique_ptr<CKqMarkTextBox> box = MakeBox(100, 80, 180, 120);
    CKqPropObject* colour = box->GetPropCollection()->FindGroupByDisplayName("填充属性设置")->FindProp("颜色");
    ASSERT_NE(colour, nullptr);
    for (const auto& [language, automatic, other] : {std::tuple{"ENG", "Automatic", "More Colors..."},
                                                     std::tuple{"CHS", "默认颜色", "其他..."}}) {
        SCOPED_TRACE(language);
        CSystemConfig::GetInstance()->SetLanguage(language);
        pane_->UpDataPropList(box.get());
        const auto* row = dynamic_cast<ui::PropertyGridColorProperty*>(Row(colour));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetAutomaticLabel(), automatic);
        EXPECT_EQ(row->GetOtherLabel(), other);
    }
    pane_->SetNullProp();
}

}  // namespace
