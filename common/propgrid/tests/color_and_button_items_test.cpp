// The colour item with its list of swatches, the picture-path item and the
// buttons that do nothing, in a grid without a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/view/io_manager.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "propgrid/prop_button_item.h"
#include "propgrid/prop_color_combo.h"
#include "propgrid/prop_color_item.h"
#include "propgrid/prop_image_item.h"

namespace {

namespace ui = plat::ui;
using Calls = std::vector<std::string>;

// A row 200 pixels wide and 18 high; the pixel numbers expected of swatches and labels below are
// worked out from it.
const ui::Rect kRow{100, 40, 300, 58};

// A grid that counts the changes its items tell it of.
class CountingGrid : public ui::PropertyGridCtrl {
public:
    // Records the item and then passes the call on, so the grid still behaves as it would without
    // the counting.
    void OnPropertyChanged(ui::PropertyGridProperty* property) const override {
        changed.push_back(property);
        PropertyGridCtrl::OnPropertyChanged(property);
    }
    // Mutable because the overridden method is const.
    mutable std::vector<ui::PropertyGridProperty*> changed;
};

// The order of the members matters: the driver exists first, then it is put in use, then the grid
// is built on it. Destruction runs backwards, so the grid goes while its driver is still in place.
class GridItems : public testing::Test {
protected:
    GridItems() : useDriver_(driver_) {
        grid_.Create(nullptr, 0, {0, 0, 300, 200}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
    }
    // The reader registry is shared beyond one test, and a test below changes it. Resetting it
    // here gives the next test the default readers again.
    ~GridItems() override { plat::scene::HDB::ResetIOManager(); }

    template <class Item, class... Args>
    Item* Add(Args&&... args) {
        // The grid owns the new item, so the returned pointer is valid only while the grid keeps
        // it. The cast restores the concrete type that was just created.
        return static_cast<Item*>(grid_.AddProperty(std::make_unique<Item>(std::forward<Args>(args)...)));
    }
    // Calls DrawItem directly with a made-up row and returns the recorded calls, so a single entry
    // can be checked without opening the list or painting a window.
    static ui::RecordingPainter DrawEntry(ui::ComboBox& box, int index, unsigned state = 0) {
        ui::RecordingPainter painter;
        ui::DrawItemInfo info;
        info.itemID = index;
        info.itemState = state;
        info.rcItem = kRow;
        info.control = &box;
        box.DrawItem(painter, info);
        return painter;
    }

    ui::HeadlessDriver driver_;
    ui::ScopedDriver useDriver_;
    CountingGrid grid_;
};

// The swatch stands 5 pixels in from the row's left, top and bottom and
// ends 115 before its right; the label takes the last 110 pixels.
TEST_F(GridItems, TheColourItemDrawsARedSwatchWhateverItsIndex) {
    auto* item = Add<CPropColorType>("颜色", "", nullptr, "", 0);
    // No options were added, so index 3 names no entry; the swatch is expected to be drawn all the
    // same and the index to be kept.
    item->SetIndex(3);
    ui::RecordingPainter painter;
    EXPECT_TRUE(item->OnDrawValue(painter, kRow)) << "no value text of the grid";
    // The swatch follows from kRow: 100 + 5, 40 + 5, 300 - 115 and 58 - 5.
    EXPECT_EQ(painter.CallsStartingWith("fill"), Calls({"fill 105,45 185,53 0000ff"}));
    ASSERT_EQ(painter.CallsStartingWith("text").size(), 1u);
    // Searching with rfind from position 0 tests for a prefix, so whatever follows the flags in
    // the record is left open. The flags 36 are DT_SINGLELINE (32) plus DT_VCENTER (4), and the
    // label runs from 300 - 110 to 300 - 1.
    EXPECT_EQ(painter.CallsStartingWith("text")[0].rfind("text 190,40 299,58 36", 0), 0u)
        << painter.CallsStartingWith("text")[0];
    EXPECT_EQ(item->GetIndex(), 3);
}

TEST_F(GridItems, TheColourListOffersTheItemsOptionsAsSwatchesAndOnlyRemembersAPick) {
    // A made-up address that the test just compares with what the box hands back. No code run by
    // this test may look behind it.
    auto* view = reinterpret_cast<plat::scene::HBaseView*>(0x1000);
    auto* item = Add<CPropColorType>("颜色", "红", view, "", 0);
    item->AddOption("红");
    item->AddOption("绿");
    item->AddOption("蓝");
    EXPECT_FALSE(item->IsAllowEdit()) << "a colour is picked, not typed";
    // Editing the item is what brings its list into being, so the box is fetched after this call.
    ASSERT_TRUE(grid_.EditItem(item));
    CComboxCorlorType* box = item->GetCombox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, item->GetComboBox());
    EXPECT_EQ(box->GetOwner(), item);
    EXPECT_EQ(box->GetView(), view);
    EXPECT_STREQ(box->GetRuntimeClass()->className, "CComboxCorlorType");
    EXPECT_TRUE(box->IsKindOf(&ui::ComboBox::ClassInfo()));
    EXPECT_EQ(box->GetCount(), 3);
    EXPECT_EQ(box->GetCurSel(), -1) << "the value is not preselected";
    EXPECT_EQ(box->GetDlgCtrlID(), 105);
    // The mask checks that these style bits are set and lets others be set as well.
    EXPECT_EQ(box->GetStyle() & 0x40200413u, 0x40200413u);
    EXPECT_EQ(box->GetRect().left, grid_.GetPropertyColumnWidth());
    EXPECT_EQ(box->GetRect().top, item->GetRect().top - 8);
    EXPECT_EQ(box->GetRect().Height(), 400);
    ui::MeasureItemInfo measure;
    box->MeasureItem(measure);
    EXPECT_EQ(measure.itemHeight, 18);

    // The three options have different names, but the expected swatch is the same for each of
    // them.
    for (int entry = 0; entry < 3; ++entry)
        EXPECT_EQ(DrawEntry(*box, entry).CallsStartingWith("fill"), Calls({"fill 105,45 185,53 0000ff"})) << entry;
    EXPECT_TRUE(DrawEntry(*box, -1).Calls().empty()) << "an empty box draws nothing";
    EXPECT_NE(DrawEntry(*box, 1, ui::ODS_SELECTED).CurrentBkColor(), DrawEntry(*box, 1).CurrentBkColor())
        << "the selected row is highlighted";

    // Here the pick stays in the box: index, value and the grid's record are unchanged. This
    // differs from CSampleComboBox, whose OnSelchange hands the pick to its item and tells the
    // grid.
    box->UserSelect(2);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(item->GetIndex(), 0) << "the item is not told of the pick";
    EXPECT_EQ(std::get<std::string>(item->GetValue()), "红");
    EXPECT_TRUE(grid_.changed.empty());
}

TEST_F(GridItems, AddItemKeepsTheDataOfTheNewEntry) {
    auto* item = Add<CPropColorType>("颜色", "", nullptr, "", 0);
    ASSERT_TRUE(grid_.EditItem(item));
    CComboxCorlorType* box = item->GetCombox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AddItem(7, "a"), 0);
    // The second entry shows that the data is attached to the entry just added: 9 must be found at
    // index 1, not at the first entry. The item has no options, so the box starts empty and the
    // indices start at 0.
    EXPECT_EQ(box->AddItem(9, "b"), 1);
    EXPECT_EQ(box->GetItemData(1), 9u);
}

TEST_F(GridItems, TheImageDialogOffersTheKindsThatCanBeRead) {
    // Readers of png, jpeg, jpg and bmp come with the kit; none of gif.
    EXPECT_EQ(ReadableImageFilter(), "Jpeg Files (*.jpeg;*.jpg;)|*.jpeg;*.jpg;|BMP Files (*.bmp)|*.bmp|PNG Files (*.png)|*.png|");

    struct GifReader : plat::scene::HInputHandler {
        const char* GetInputName() const override { return "GIF"; }
        const char* GetInputTypesString() const override { return "gif"; }
        int GetInputStyle() const override { return Image; }
    };
    plat::scene::HIOManager& manager = *plat::scene::HDB::GetHIOManager();
    // The manager takes ownership of the reader and keeps it until the fixture's destructor resets
    // the registry.
    manager.RegisterInputHandler(std::make_unique<GifReader>());
    // Unregistering "jpg" is expected to remove the whole Jpeg entry, *.jpeg included, while the
    // new reader adds one for GIF.
    manager.UnRegisterInputHandler("jpg");
    EXPECT_EQ(ReadableImageFilter(), "BMP Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|PNG Files (*.png)|*.png|");
}

TEST_F(GridItems, TheImageButtonPutsTheChosenPathIntoTheRow) {
    auto* item = Add<CPropImageStringType>("图片", "old.png", "", 0);
    EXPECT_EQ(item->GetFlags() & ui::AFX_PROP_HAS_BUTTON, ui::AFX_PROP_HAS_BUTTON);

    // The answer is queued before the click because the dialog takes it while the click is being
    // handled; nullopt plays a cancelled dialog.
    driver_.QueueFileDialog(std::nullopt);
    item->UserClickButton();
    EXPECT_EQ(std::get<std::string>(item->GetValue()), "old.png") << "cancelled";
    EXPECT_TRUE(grid_.changed.empty());
    ASSERT_EQ(driver_.FileDialogs().size(), 1u);
    const ui::FileDialogRequest& request = driver_.FileDialogs().back();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, "jpg");
    EXPECT_TRUE(request.fileName.empty());
    EXPECT_EQ(request.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(request.initialFolder, std::filesystem::current_path());
    // Three kinds are the result of the default readers, with PNG last, so this relies on no other
    // test's changes to the registry being left over.
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[2].patterns, std::vector<std::string>({"*.png"}));

    driver_.QueueFiles({"/pictures/上海.jpg"});
    item->UserClickButton();
    EXPECT_EQ(std::get<std::string>(item->GetValue()), "/pictures/上海.jpg");
    // The list holds one entry after two clicks: the cancelled dialog told the grid nothing, and
    // the chosen file told it once.
    EXPECT_EQ(grid_.changed, std::vector<ui::PropertyGridProperty*>({item}));
}

TEST_F(GridItems, TheOtherButtonsDoNothing) {
    auto* all = Add<CPropAllMarkType>("全部", "x", "", 0);
    auto* event = Add<CKqEventGridPropoperty>("事件", "y", "", 0);
    // Going through the common base class lets one loop check both item types.
    for (CPropButtonItem* item : std::vector<CPropButtonItem*>{all, event}) {
        EXPECT_EQ(item->GetFlags() & ui::AFX_PROP_HAS_BUTTON, ui::AFX_PROP_HAS_BUTTON);
        EXPECT_EQ(item->GetPropList(), nullptr);
        item->UserClickButton();
    }
    EXPECT_EQ(std::get<std::string>(all->GetValue()), "x");
    EXPECT_EQ(std::get<std::string>(event->GetValue()), "y");
    // Besides the unchanged values, no dialog may have been opened and no change reported to the
    // grid.
    EXPECT_TRUE(driver_.FileDialogs().empty());
    EXPECT_TRUE(grid_.changed.empty());
}

}  // namespace
