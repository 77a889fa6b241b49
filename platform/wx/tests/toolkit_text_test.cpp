// What the toolkit is given for the model's labels and file filters.
#include <gtest/gtest.h>

#include "file_filters.h"
#include "platform/ui/messages.h"
#include "wx_text.h"

namespace plat::wx::detail {
namespace {

// A single & marks the mnemonic and is dropped, while && stands for one literal &. In "&&&File"
// the first two give "&" and the third, which marks the F, disappears.
TEST(ToolkitText, LabelsShowNoMnemonicMarker) {
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"New(&N)", "New(N)"},      {"打开(&O)...", "打开(O)..."}, {"Save && Quit", "Save & Quit"},
        {"&&&File", "&File"},       {"Trailing&", "Trailing"},     {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutMnemonics(c.label), c.shown) << c.label;
}

// The expected captions show that the choice follows the button set: adding an icon flag to
// MB_YESNOCANCEL changes nothing. Retry stands where OK does in a retry/cancel box, and Abort and
// Retry where Yes and No do in an abort box. Captions that a box has no use for keep their
// ordinary words.
TEST(ToolkitText, MessageBoxButtonsSpeakTheProgramsLanguage) {
    const struct {
        unsigned buttons;
        bool chinese;
        MessageBoxCaptions captions;
    } cases[] = {
        {ui::MB_YESNO, true, {"是", "否", "确定", "取消"}},
        {ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION, true, {"是", "否", "确定", "取消"}},
        {ui::MB_OK, false, {"Yes", "No", "OK", "Cancel"}},
        {ui::MB_RETRYCANCEL, true, {"是", "否", "重试", "取消"}},
        {ui::MB_ABORTRETRYIGNORE, false, {"Abort", "Retry", "OK", "Ignore"}},
    };
    for (const auto& c : cases) {
        const MessageBoxCaptions shown = MessageBoxButtonCaptions(c.buttons, c.chinese);
        EXPECT_EQ(shown.yes, c.captions.yes) << c.buttons;
        EXPECT_EQ(shown.no, c.captions.no) << c.buttons;
        EXPECT_EQ(shown.ok, c.captions.ok) << c.buttons;
        EXPECT_EQ(shown.cancel, c.captions.cancel) << c.buttons;
    }
}

TEST(ToolkitText, OpenFiltersMatchAnyCaseAndEndWithAllFiles) {
    // Each letter becomes a bracket pair, lower case first, while digits, wildcards and
    // punctuation stay: "3dT" turns into "3[dD][tT]".
    EXPECT_EQ(AnyCasePattern("*.3dTIRN"), "*.3[dD][tT][iI][rR][nN]");
    EXPECT_EQ(AnyCasePattern("Disp_?.txt"), "[dD][iI][sS][pP]_?.[tT][xX][tT]");
    const std::vector<ui::FileFilter> filters{{"Morvane File (*.3dTIRN)", {"*.3dTIRN"}},
                                              {"Pictures", {"*.png", "*.BMP"}}};
    // Only the patterns are rewritten; the name shown to the user keeps its own spelling.
    EXPECT_EQ(ToolkitWildcard(filters, true),
              "Morvane File (*.3dTIRN)|*.3[dD][tT][iI][rR][nN]|Pictures|*.[pP][nN][gG];*.[bB][mM][pP]|"
              "All files (*)|*");
    // A save dialog keeps the patterns, from which the toolkit takes the extension.
    EXPECT_EQ(ToolkitWildcard(filters, false), "Morvane File (*.3dTIRN)|*.3dTIRN|Pictures|*.png;*.BMP|All files (*)|*");
}

TEST(ToolkitText, AFilterOfEveryFileIsNotRepeated) {
    // A filter that already has the pattern "*.*" suppresses the closing entry, whereas an empty
    // list still gets it.
    EXPECT_EQ(ToolkitWildcard({{"所有文件 (*.*)", {"*.*"}}}, true), "所有文件 (*.*)|*.*");
    EXPECT_EQ(ToolkitWildcard({}, true), "All files (*)|*");
}

}  // namespace
}  // namespace plat::wx::detail
