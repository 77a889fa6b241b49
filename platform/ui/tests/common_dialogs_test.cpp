// Message boxes and the common dialogs as the headless driver answers them.
#include <gtest/gtest.h>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::UiTest;

// Checks message boxes and the file, folder, colour, font and print requests against a driver that
// answers from queues instead of a screen. A test queues an answer, makes the call, then compares
// the result and the request the driver recorded. The answer has to be queued first: with nothing
// queued a dialog comes back cancelled, and a message box returns its default button. Owner,
// language and translation come from the Desktop, so the tests that set a main window or a
// language put it back at their end.
class CommonDialogsTest : public UiTest {};

TEST_F(CommonDialogsTest, MessageBoxesAnswerWithTheirDefaultButtonUnlessTold) {
  // MB_DEFBUTTON2 and MB_DEFBUTTON3 count buttons by position, so the third button of abort,
  // retry, ignore gives IDIGNORE, and the second of yes, no gives IDNO.
  const std::pair<unsigned, int> cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
  };
  for (const auto& [type, answer] : cases) EXPECT_EQ(MessageBox("?", type), answer) << type;
  // MB_YESNO alone would answer IDYES, as the table shows, so IDNO here can come only from the
  // queue.
  driver.QueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ShowMessageBox("覆盖?", "保存", MB_YESNO), IDNO);
  const auto& last = driver.MessageBoxes().back();
  EXPECT_EQ(last.caption, "保存");
  EXPECT_EQ(driver.MessageBoxes().front().caption, "Morvane");  // the application title
}

// A question or dialog opened without an owner belongs to the window the
// user is in (a console over the main window), so it stands over that one.
TEST_F(CommonDialogsTest, WithoutAnOwnerTheWindowWithTheFocusOwnsQuestionsAndDialogs) {
  LoadSample();
  Window main;
  main.Create(nullptr, 0, {0, 0, 800, 600}, WS_OVERLAPPED | WS_VISIBLE);
  Desktop::Get().SetMainWindow(&main);
  Window console;
  console.Create(nullptr, 0, {100, 100, 500, 400}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  Window button;
  // The button is a child of the console, so the owner search has to climb from the focused
  // control to the window that holds it: the second box expects &console, not &button.
  button.Create(&console, 7, {10, 10, 80, 30}, WS_CHILD | WS_VISIBLE);

  // Nothing has been given the focus yet, so this box falls back to the main window.
  MessageBox("nowhere");
  button.SetFocus();
  MessageBox("from the console");
  // The focus is still in the console here, so this shows that an owner passed in wins over it.
  EXPECT_EQ(ShowMessageBox("told", {}, MB_OK, &main), IDOK);
  console.ShowWindow(SW_HIDE);
  MessageBox("from a hidden window");
  ASSERT_EQ(driver.MessageBoxes().size(), 4u);
  EXPECT_EQ(driver.MessageBoxes()[0].owner, &main);
  EXPECT_EQ(driver.MessageBoxes()[1].owner, &console);
  EXPECT_EQ(driver.MessageBoxes()[2].owner, &main);
  EXPECT_EQ(driver.MessageBoxes()[3].owner, &main);

  console.ShowWindow(SW_SHOW);
  // Without the focus back in the console the dialog would be owned by the main window.
  button.SetFocus();
  Dialog dialog(100);
  // The script runs inside DoModal, which is the one time the owner's disabled state can be seen.
  driver.QueueModal([&](Dialog& shown) {
    EXPECT_EQ(shown.GetParent(), &console);
    EXPECT_FALSE(console.IsWindowEnabled()) << "the window it stands over waits for it";
    EXPECT_TRUE(main.IsWindowEnabled());
    shown.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(console.IsWindowEnabled());
  // The Desktop holds the address of a local window, so it is cleared before that window goes out
  // of scope.
  Desktop::Get().SetMainWindow(nullptr);
}

TEST_F(CommonDialogsTest, FiltersAreReadAsTheLibraryWritesThem) {
  // The list "*.jpeg;*.jpg;" ends in a semicolon; the empty piece after it is dropped, leaving two
  // patterns, while the description keeps its text unchanged.
  const auto filters = ParseFileFilter("Jpeg Files (*.jpeg;*.jpg;)|*.jpeg;*.jpg;|BMP Files (*.bmp)|*.bmp|");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Jpeg Files (*.jpeg;*.jpg;)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.jpeg", "*.jpg"}));
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.bmp"}));
  // The closing double bar ends the list and does not count as a second, empty filter.
  EXPECT_EQ(ParseFileFilter("TXT File (*.txt)|*.txt||").size(), 1u);
  EXPECT_TRUE(ParseFileFilter("").empty());
  EXPECT_TRUE(ParseFileFilter("dangling").empty());
}

TEST_F(CommonDialogsTest, FileDialogsReturnTheGivenPaths) {
  FileDialog open(true, ".txt", "", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT,
                  "TXT File (*.txt)|*.txt|");
  open.SetInitialFolder("/work/space");
  open.SetTitle("曲线");
  driver.QueueFiles({"/data/a.txt", "/data/b.txt"});
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPaths().size(), 2u);
  // The single-file getters answer for the first of the two paths: "/data/a.txt" splits into
  // folder "/data", title "a" and extension "txt".
  EXPECT_EQ(open.GetFileName(), "a.txt");
  EXPECT_EQ(open.GetFileTitle(), "a");
  EXPECT_EQ(open.GetFileExt(), "txt");
  EXPECT_EQ(open.GetFolderPath(), "/data");
  const FileDialogRequest& request = driver.FileDialogs().back();
  EXPECT_TRUE(request.open);
  // The extension was given as ".txt"; the request carries it without the dot.
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.initialFolder, "/work/space");
  EXPECT_EQ(request.title, "曲线");

  FileDialog save(false, ".avi", "movie", OFN_OVERWRITEPROMPT, "视频 file (*.avi)|*.avi|");
  driver.QueueFiles({"/out/clip", "/out/other.avi"}, 1);
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), "/out/clip.avi");  // the default extension is added
  EXPECT_EQ(save.GetPaths().size(), 1u);          // one file without multi-selection
  EXPECT_EQ(driver.FileDialogs().back().fileName, "movie");

  FileDialog cancelled(true);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);  // nothing queued: the user cancels
  EXPECT_EQ(cancelled.GetPathName(), "");
}

TEST_F(CommonDialogsTest, AFileDialogWithoutATitleSaysWhatItDoesInTheDesktopsLanguage) {
  const struct {
    Language language;
    bool open;
    const char* title;
  } cases[] = {{Language::Chinese, true, "打开"},
               {Language::Chinese, false, "另存为"},
               {Language::English, true, "Open"},
               {Language::English, false, "Save As"}};
  for (const auto& c : cases) {
    Desktop::Get().SetLanguage(c.language);
    // Nothing is queued, so this is cancelled, but the request and its title are recorded all the
    // same.
    FileDialog(c.open).DoModal();
    EXPECT_EQ(driver.FileDialogs().back().title, c.title);
    FileDialog titled(c.open);
    titled.SetTitle("曲线");
    titled.DoModal();
    EXPECT_EQ(driver.FileDialogs().back().title, "曲线") << "a title of its own is kept";
  }
  Desktop::Get().SetLanguage(Language::Chinese);
}

TEST_F(CommonDialogsTest, FolderColourAndFontChoices) {
  driver.QueueFolder(std::filesystem::path("/work/ws"));
  auto folder = BrowseForFolder("文件浏览对话框", BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, "/work/ws");
  // 0x51 is 0x01 for BIF_RETURNONLYFSDIRS, 0x10 for BIF_EDITBOX and 0x40 for BIF_NEWDIALOGSTYLE.
  EXPECT_EQ(driver.FolderDialogs()[0].flags, 0x51u);
  // The one queued folder has been used up, so this call is cancelled and returns an empty
  // optional.
  EXPECT_FALSE(BrowseForFolder("again"));

  ColorDialog colour(0, CC_FULLOPEN);
  driver.QueueColor(Rgb(10, 20, 30));
  EXPECT_EQ(colour.DoModal(), IDOK);
  EXPECT_EQ(colour.GetColor(), Rgb(10, 20, 30));
  EXPECT_EQ(ColorDialog(Rgb(1, 1, 1)).DoModal(), IDCANCEL);

  LogFont font{};
  font.lfHeight = -16;
  FontDialog fonts(font, CF_SCREENFONTS);
  EXPECT_EQ(fonts.DoModal(), IDCANCEL);
  // A cancelled font dialog still gives back the font it was opened with.
  EXPECT_EQ(fonts.GetLogFont().lfHeight, -16);
}

TEST_F(CommonDialogsTest, MessagesAndDialogTitlesAndFiltersAreShownThroughTheTranslator) {
  // The brackets mark text that went through the translator; empty text stays empty, so a missing
  // title does not turn into "<>".
  Desktop::Get().SetTextTranslator([](const std::string& text) { return text.empty() ? text : "<" + text + ">"; });
  ShowMessageBox("输出完成!", "保存", MB_OK);
  MessageBox("读取文件失败!");
  EXPECT_EQ(driver.MessageBoxes()[0].text, "<输出完成!>");
  EXPECT_EQ(driver.MessageBoxes()[0].caption, "<保存>");
  EXPECT_EQ(driver.MessageBoxes()[1].caption, "Morvane") << "the application title is a name";
  FileDialog save(false, ".txt", "名称", OFN_OVERWRITEPROMPT, "文本 file (*.txt)|*.txt|");
  save.SetTitle("保存图片文件");
  driver.QueueFiles({"/out/a.txt"});
  ASSERT_EQ(save.DoModal(), IDOK);
  const FileDialogRequest& request = driver.FileDialogs().back();
  EXPECT_EQ(request.title, "<保存图片文件>");
  EXPECT_EQ(request.filters.at(0).description, "<文本 file (*.txt)>");
  EXPECT_EQ(request.filters.at(0).patterns, (std::vector<std::string>{"*.txt"}));
  EXPECT_EQ(request.fileName, "名称") << "a file name is the user's";
  BrowseForFolder("选择Input文件夹");
  EXPECT_EQ(driver.FolderDialogs().back().title, "<选择Input文件夹>");
}

TEST_F(CommonDialogsTest, PicturesToPrintReachTheDriverWhole) {
  PrintRequest request;
  request.kind = PrintKind::Preview;
  request.title = "视图";
  request.width = 2;
  request.height = 1;
  // Two pixels of four bytes, an opaque red and an opaque blue: 2 x 1 x 4 = 8 bytes.
  request.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  EXPECT_TRUE(PrintPicture(request));
  ASSERT_EQ(driver.Prints().size(), 1u);
  EXPECT_EQ(driver.Prints()[0].kind, PrintKind::Preview);
  EXPECT_EQ(driver.Prints()[0].title, "视图");
  EXPECT_EQ(driver.Prints()[0].rgba, request.rgba);

  // A buffer that does not match its size, or no picture at all, is refused.
  request.height = 2;
  // Two rows would need 2 x 2 x 4 = 16 bytes, and the buffer still holds 8.
  EXPECT_FALSE(PrintPicture(request));
  EXPECT_FALSE(PrintPicture(PrintRequest{}));
  EXPECT_EQ(driver.Prints().size(), 1u);
}

}  // namespace
}  // namespace plat::ui
