// Every button of both ribbons and every image of the workflow tree has a
// drawing of its own: a bitmap resource (for a button, the one of its
// command number) whose file is an SVG drawing that is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/resources.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

ui::ResourceModule Load(const fs::path& file) {
    ui::ResourceModule module("pictures");
    std::string error;
    EXPECT_TRUE(module.LoadFile(file, &error)) << error;
    return module;
}

// What is wrong with the drawing of bitmap `id`; "" when it is a drawing.
std::string DrawingFault(const ui::ResourceModule& module, int id) {
    const ui::BitmapResource* bitmap = module.FindBitmap(id);
    if (bitmap == nullptr) return "no bitmap " + std::to_string(id);
    if (bitmap->file.extension() != ".svg") return bitmap->file.string() + " is not a drawing";
    std::ifstream in(bitmap->file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("<svg") == std::string::npos || text.find("viewBox") == std::string::npos) {
        return bitmap->file.string() + " is missing or no SVG drawing";
    }
    return "";
}

void AddButtons(const std::vector<ui::RibbonElementTemplate>& elements, std::vector<int>& into) {
    for (const auto& element : elements) {
        if (element.kind == ui::RibbonElementKind::Button && element.id > 0) into.push_back(element.id);
    }
}

TEST(RibbonPictures, EveryButtonOfBothRibbonsHasADrawing) {
    const ui::ResourceModule module = Load(fs::path(GUI_RES_DIR) / "ribbons.uires");
    for (int id : {307, 308}) {
        const ui::RibbonTemplate* ribbon = module.FindRibbon(id);
        ASSERT_NE(ribbon, nullptr);
        std::vector<int> buttons;
        AddButtons(ribbon->mainItems, buttons);
        AddButtons(ribbon->mainBottomItems, buttons);
        for (const auto& category : ribbon->categories) {
            for (const auto& panel : category.panels) AddButtons(panel.elements, buttons);
        }
        EXPECT_GT(buttons.size(), 60u);
        for (int button : buttons) EXPECT_EQ(DrawingFault(module, button), "") << "ribbon " << id << " button " << button;
    }
}

TEST(RibbonPictures, EveryImageOfTheWorkflowTreeIsADrawing) {
    const ui::ResourceModule module = Load(fs::path(COMMON_RES_DIR) / "frame.uires");
    for (int id : {370, 371, 372, 373, 379, 380, 386, 387, 390, 395, 396, 397, 4176}) {
        EXPECT_EQ(DrawingFault(module, id), "") << id;
        EXPECT_EQ(module.FindBitmap(id)->size, (ui::Size{16, 16})) << id;
    }
}

}  // namespace
