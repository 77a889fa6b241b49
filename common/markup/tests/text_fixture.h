#pragma once
// A model view with its drawing sheet, the default-style file and the font
// table pointed at a scratch folder, message boxes recorded, and the text
// box default record at its compiled-in values.
#include <gtest/gtest.h>

#include "../../frame/tests/view_stack_fixture.h"
#include "markdefaults/kq_defualt_propty.h"
#include "markup/kq_mark_text_box.h"
#include "markup/kq_paper.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "propgrid/truetype_font_table.h"
#include "testsupport/scratch_folder.h"

namespace text_test {

// A text box whose measured text size a test can set.
class SizedTextBox : public CKqMarkTextBox {
public:
    using CKqMarkTextBox::CKqMarkTextBox;
    void SetTextSize(float length, float height) { m_fTextLength = length, m_fTextHeight = height; }
};

class TextMarks : public view_test::ViewStack {
protected:
    TextMarks() {
        plat::ui::Desktop::Get().Reset();
        plat::ui::Desktop::Get().SetDriver(&driver_);
        std::filesystem::create_directories(folder_ / "config");
        CKqDefualtPropty::OverrideSettingFilePath(folder_ / "config" / "MarkDefualtpropty.xml");
        CKqTrueTypeFontTable::OverrideTableFilePath(folder_ / "truetypefonttable.xml");
        CKqDefualtPropty::m_pMarkTextBoxDefualPropty = CKqMarkTextBoxDefualtPropty::CompiledIn();
        CMarkStyle::MarkStytleInitial();
        Init();
    }
    ~TextMarks() override {
        CKqDefualtPropty::m_pMarkTextBoxDefualPropty = CKqMarkTextBoxDefualtPropty::CompiledIn();
        CKqDefualtPropty::OverrideSettingFilePath(std::nullopt);
        CKqTrueTypeFontTable::OverrideTableFilePath(std::nullopt);
        plat::ui::Desktop::Get().Reset();
    }

    plat::scene::Key SymbolKey() { return modelView_->GetPaper()->GetSymbolKey(); }

    // A box over the rectangle (x0, y0) - (x1, y1) of the sheet, created in
    // the symbol segment.
    template <class Box = CKqMarkTextBox>
    std::unique_ptr<Box> MakeBox(float x0, float y0, float x1, float y1) {
        auto box = std::make_unique<Box>(&view_);
        plat::scene::Point points[5] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}};
        plat::scene::Open_Segment_By_Key(SymbolKey());
        EXPECT_EQ(box->Create(5, points), 1);
        plat::scene::Close_Segment();
        return box;
    }

    testsupport::ScratchFolder folder_;
    plat::ui::HeadlessDriver driver_;
};

}  // namespace text_test
