/*
 * Wraps the driver's modal dialogs: message box, file, folder, colour, font and printing. The
 * dialog classes collect a request in their constructor, pass it to the driver in `DoModal`, and
 * keep the result for the getters when it answers IDOK. Message boxes, folder titles, file dialog
 * titles and filter descriptions pass through the desktop's `TranslateText` first.
 */
#include "platform/ui/common_dialogs.h"

#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace plat::ui {

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type, Window* owner) {
  Desktop& desktop = Desktop::Get();
  // An empty caption falls back to the application title, and a missing owner to the active
  // window.
  MessageBoxRequest request{desktop.TranslateText(std::string(text)),
                            caption.empty() ? desktop.GetAppTitle() : desktop.TranslateText(std::string(caption)), type,
                            owner != nullptr ? owner : desktop.GetActiveWindow()};
  return desktop.GetDriver().ShowMessageBox(request);
}

int MessageBox(std::string_view text, unsigned type) { return ShowMessageBox(text, {}, type, nullptr); }

// Splits at each bar, then reads the parts in pairs of description and patterns.
// "Images|*.png;*.jpg||" gives the parts "Images", "*.png;*.jpg" and "", hence one filter with two
// patterns; the last part has no partner and is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find('|', start);
    parts.emplace_back(filter.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilter> filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    FileFilter entry{parts[i], {}};
    std::size_t p = 0;
    const std::string& patterns = parts[i + 1];
    while (p < patterns.size()) {
      const std::size_t semicolon = patterns.find(';', p);
      std::string pattern = patterns.substr(p, semicolon == std::string::npos ? std::string::npos : semicolon - p);
      // Empty patterns, as from a doubled semicolon, are left out.
      if (!pattern.empty()) entry.patterns.push_back(pattern);
      if (semicolon == std::string::npos) break;
      p = semicolon + 1;
    }
    filters.push_back(std::move(entry));
  }
  return filters;
}

FileDialog::FileDialog(bool open, std::string_view defaultExtension, std::string_view fileName, unsigned flags,
                       std::string_view filter, Window* owner) {
  request_.open = open;
  request_.defaultExtension = std::string(defaultExtension);
  // ".txt" is stored as "txt", because `DoModal` puts the dot in itself.
  if (!request_.defaultExtension.empty() && request_.defaultExtension.front() == '.') request_.defaultExtension.erase(0, 1);
  request_.fileName = std::string(fileName);
  request_.flags = flags;
  request_.filters = ParseFileFilter(filter);
  request_.owner = owner;
}

int FileDialog::DoModal() {
  // Cleared first, so that after a cancel the path getters answer empty instead of the previous
  // choice.
  paths_.clear();
  // Titles and descriptions are translated in a copy; `request_` keeps the source texts, so a
  // second `DoModal` does not translate a translation.
  FileDialogRequest shown = request_;
  // Without a title of its own the dialog says what it does, as the
  // desktop's dialog does, in the desktop's language.
  const bool english = Desktop::Get().GetLanguage() == Language::English;
  shown.title = !shown.title.empty() ? Desktop::Get().TranslateText(shown.title)
                : request_.open       ? (english ? "Open" : "打开")
                                      : (english ? "Save As" : "另存为");
  for (FileFilter& filter : shown.filters) filter.description = Desktop::Get().TranslateText(filter.description);
  auto result = Desktop::Get().GetDriver().ShowFileDialog(shown);
  if (!result || result->paths.empty()) return IDCANCEL;
  paths_ = result->paths;
  // At least one path is present here, so the resize can only shorten the list.
  if ((request_.flags & OFN_ALLOWMULTISELECT) == 0) paths_.resize(1);
  // A name typed without extension gets the default one.
  for (auto& path : paths_) {
    // `+=` on a path joins without a separator: "report" with "txt" becomes "report.txt", while
    // "report.md" stays as it is.
    if (!path.has_extension() && !request_.defaultExtension.empty()) path += "." + request_.defaultExtension;
  }
  filterIndex_ = result->filterIndex;
  return IDOK;
}

std::filesystem::path FileDialog::GetPathName() const { return paths_.empty() ? std::filesystem::path() : paths_.front(); }

std::string FileDialog::GetFileName() const { return GetPathName().filename().string(); }

std::string FileDialog::GetFileExt() const {
  std::string extension = GetPathName().extension().string();
  // Drops the leading dot; the check for empty keeps `substr(1)` from throwing.
  return extension.empty() ? extension : extension.substr(1);
}

std::string FileDialog::GetFileTitle() const { return GetPathName().stem().string(); }

std::filesystem::path FileDialog::GetFolderPath() const { return GetPathName().parent_path(); }

std::optional<std::filesystem::path> BrowseForFolder(std::string_view title, unsigned flags,
                                                     const std::filesystem::path& initialFolder, Window* owner) {
  FolderRequest request{Desktop::Get().TranslateText(std::string(title)), initialFolder, flags, owner};
  return Desktop::Get().GetDriver().BrowseForFolder(request);
}

ColorDialog::ColorDialog(ColorRef initial, unsigned flags, Window* owner) : color_(initial) {
  request_.initial = initial;
  request_.flags = flags;
  request_.owner = owner;
}

int ColorDialog::DoModal() {
  auto chosen = Desktop::Get().GetDriver().ChooseColor(request_);
  // A cancel leaves `color_` at its earlier value.
  if (!chosen) return IDCANCEL;
  color_ = *chosen;
  return IDOK;
}

bool PrintPicture(const PrintRequest& request) {
  // The pixels must be exactly four bytes each: a 10 by 5 picture needs 200. The sides are known
  // to be positive before they are cast, and the product is formed in `size_t`, not in `int`.
  if (request.width <= 0 || request.height <= 0 ||
      request.rgba.size() != static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height) * 4) {
    return false;
  }
  return Desktop::Get().GetDriver().PrintPicture(request);
}

FontDialog::FontDialog(const LogFont& font, unsigned flags, ColorRef color, Window* owner) {
  request_.font = font;
  request_.flags = flags;
  request_.color = color;
  request_.owner = owner;
  // The choice starts as the font and colour passed in, so the result is usable even if the dialog
  // is cancelled or never shown.
  choice_ = {font, color};
}

int FontDialog::DoModal() {
  auto chosen = Desktop::Get().GetDriver().ChooseFont(request_);
  if (!chosen) return IDCANCEL;
  choice_ = *chosen;
  return IDOK;
}

}  // namespace plat::ui
