#pragma once
// Message boxes and the platform's common dialogs (file open and save,
// folder browser, colour, font), asked of the driver: the screen layer shows
// them, the headless driver of tests records them and answers as told.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/types.h"

namespace plat::ui {

class Window;

// Answers the button pressed (IDOK, IDCANCEL, IDYES, IDNO, ...). An empty
// caption is the application title.
int ShowMessageBox(std::string_view text, std::string_view caption = {}, unsigned type = 0, Window* owner = nullptr);
// The library's short form: text and style, application title as caption.
int MessageBox(std::string_view text, unsigned type = 0);

// "TXT File (*.txt)|*.txt|All (*.*)|*.*||" into its entries.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

class FileDialog {
 public:
  FileDialog(bool open, std::string_view defaultExtension = {}, std::string_view fileName = {}, unsigned flags = 0,
             std::string_view filter = {}, Window* owner = nullptr);

  // Shown through the desktop's translation; without one the dialog is
  // titled "打开" ("Open") or "另存为" ("Save As") in the desktop's language.
  void SetTitle(std::string_view title) { request_.title = std::string(title); }
  void SetInitialFolder(const std::filesystem::path& folder) { request_.initialFolder = folder; }
  void SetFilterIndex(int index) { request_.filterIndex = index; }
  const FileDialogRequest& Request() const { return request_; }

  // IDOK or IDCANCEL.
  int DoModal();

  // The first chosen path, "" before OK.
  std::filesystem::path GetPathName() const;
  std::string GetFileName() const;   // with extension
  std::string GetFileExt() const;    // without the dot
  std::string GetFileTitle() const;  // without extension
  std::filesystem::path GetFolderPath() const;
  const std::vector<std::filesystem::path>& GetPaths() const { return paths_; }  // several with multi-selection
  int GetFilterIndex() const { return filterIndex_; }

 private:
  FileDialogRequest request_;
  std::vector<std::filesystem::path> paths_;
  int filterIndex_ = 1;
};

// A folder chosen by the user, nothing when cancelled.
std::optional<std::filesystem::path> BrowseForFolder(std::string_view title, unsigned flags = 0,
                                                     const std::filesystem::path& initialFolder = {},
                                                     Window* owner = nullptr);

// Prints a picture through the driver (PrintRequest); false when nothing
// was printed or shown, a picture whose buffer does not match its size
// included.
bool PrintPicture(const PrintRequest& request);

class ColorDialog {
 public:
  explicit ColorDialog(ColorRef initial = 0, unsigned flags = 0, Window* owner = nullptr);
  int DoModal();
  ColorRef GetColor() const { return color_; }

 private:
  ColorRequest request_;
  ColorRef color_;
};

class FontDialog {
 public:
  explicit FontDialog(const LogFont& font = {}, unsigned flags = 0, ColorRef color = 0, Window* owner = nullptr);
  int DoModal();
  const LogFont& GetLogFont() const { return choice_.font; }
  ColorRef GetColor() const { return choice_.color; }

 private:
  FontRequest request_;
  FontChoice choice_;
};

}  // namespace plat::ui
