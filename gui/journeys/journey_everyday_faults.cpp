// Ordinary edits a new user makes that once crashed the program or lost
// work: the text of a text box typed in the property pane, and the main
// window's close box with unsaved work.
#include <algorithm>

#include "journey.h"

namespace journey {

namespace {

// The ribbon's commands (gui/res/ribbons.uires): the text box of the
// object page, the property pane's switch of the home page.
constexpr int kTextBoxButton = 32773, kPropertyPaneCheck = 32840;

// How many pixels of dark text there are inside the box (in the window's
// pixels), its frame left out.
long TextPixelsIn(const plat::img::Image& picture, const Place& box) {
    constexpr int kFrame = 4;
    long dark = 0;
    for (int y = std::max(0, box.y + kFrame); y < std::min<int>(box.y + box.height - kFrame, picture.height); ++y) {
        for (int x = std::max(0, box.x + kFrame); x < std::min<int>(box.x + box.width - kFrame, picture.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            dark += picture.rgba[i] < 100 && picture.rgba[i + 1] < 100 && picture.rgba[i + 2] < 100;
        }
    }
    return dark;
}

// The box of a text box's yellow fill within `area` of the picture; empty
// when none shows.
Place YellowBox(const plat::img::Image& picture, const Place& area) {
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = std::max(0, area.y); y < std::min<int>(area.y + area.height, picture.height); ++y) {
        for (int x = std::max(0, area.x); x < std::min<int>(area.x + area.width, picture.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            if (picture.rgba[i] > 240 && picture.rgba[i + 1] > 240 && picture.rgba[i + 2] < 30) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? Place{} : Place{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

class EverydayFaults : public Journey {
protected:
    // A text box dragged in the view and its text typed in the property
    // pane: the program lives on and the box shows the text.
    void TypeTextBox();

    // The text box's fill, in the main window's pixels.
    Place box_;
};

void EverydayFaults::TypeTextBox() {
    plat::img::Image before = X().Capture(MainWindow());
    Click(MainWindow(), Label("对象", "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    // A split button: its picture starts the tool, its label drops the menu down.
    const ListedControl textBox = WaitForControl(MainWindow(), Id(kTextBoxButton, "ribbon button"));
    X().Click(textBox.CentreX(), textBox.place.y + textBox.place.height / 4);
    const Place window = X().Where(MainWindow()), view = ViewPlace(MainWindow());
    X().Drag(view.x + view.width / 4, view.y + view.height / 4, view.x + view.width / 2, view.y + view.height / 2);
    before = WaitForPicture(MainWindow(), before);
    Shot("text_box_dragged", MainWindow());

    Click(MainWindow(), Label("主页", "ribbon tab"));
    before = WaitForPicture(MainWindow(), before);
    Click(MainWindow(), Id(kPropertyPaneCheck, "ribbon check"));
    before = WaitForPicture(MainWindow(), before);
    Shot("property_pane", MainWindow());
    // The sheet was fitted anew beside the pane: the box is looked for.
    const Place fitted = ViewPlace(MainWindow());
    box_ = YellowBox(before, {fitted.x - window.x, fitted.y - window.y, fitted.width, fitted.height});
    ASSERT_GT(box_.width, 100) << "the box is drawn";
    X().Click(window.x + box_.x + box_.width / 2, window.y + box_.y + box_.height / 2);
    WaitForControl(MainWindow(), Label("文字", "property"));
    WaitForPicture(MainWindow(), before);
    Shot("text_box_chosen", MainWindow());
    Click(MainWindow(), Label("文字", "property"));
    Click(MainWindow(), Label("文字", "property"));
    X().Type("Portal A");
    Shot("text_typed", MainWindow());
    const plat::img::Image typed = X().Capture(MainWindow());
    X().Key("Return");
    WaitForPicture(MainWindow(), typed);
    Shot("text_taken", MainWindow());
    ASSERT_TRUE(IsShown(MainWindow())) << "the program lives on after Return";
    EXPECT_TRUE(WaitUntil([&] { return WaitForControl(MainWindow(), Label("文字", "property")).value == "Portal A"; }))
        << "the property pane holds the typed text";
    EXPECT_EQ(TextPixelsIn(before, box_), 0) << "a new box is empty";
    EXPECT_TRUE(WaitUntil([&] { return TextPixelsIn(X().Capture(MainWindow()), box_) > 30; })) << "the box shows its text";
}

TEST_F(EverydayFaults, everyday_faults_text_box) {
    StartMorvane();
    Shot("started");
    TypeTextBox();
}

}  // namespace journey
