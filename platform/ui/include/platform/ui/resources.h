#pragma once
// Resources: dialog templates, menus, string tables, bitmaps, icons,
// cursors, toolbars and ribbons, by number, grouped in modules (the
// library's own, the program's) as resource files on disk describe them.
// Look-ups search the current module first (the one a resource guard
// selects), then every module in the order they were added.
//
// Resource files are UTF-8 text; the format is described in the README of
// platform/ui. A file that does not parse adds nothing and says where.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/dialog_template.h"
#include "platform/ui/menu.h"
#include "platform/ui/ribbon_template.h"
#include "platform/ui/types.h"

namespace plat::ui {

struct BitmapResource {
  std::filesystem::path file;
  Size size;  // pixels; 0 when the file does not say
};

struct ToolbarResource {
  Size buttonSize{16, 16};
  int bitmapId = 0;
  std::vector<int> commands;  // 0 for a separator
};

class ResourceModule {
 public:
  explicit ResourceModule(std::string name) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

  // Adds the resources of a file (a resource of a number already held is
  // replaced). On failure nothing is added and `error` says where and why.
  bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  // The same for text; relative file names are taken from `folder`.
  bool LoadText(std::string_view text, const std::filesystem::path& folder, std::string* error = nullptr,
                std::string_view sourceName = "text");

  void AddDialog(DialogTemplate dialogTemplate);
  void AddMenu(int id, Menu menu);
  void AddString(int id, std::string text);
  void AddBitmap(int id, BitmapResource bitmap);
  void AddIcon(int id, std::filesystem::path file);
  void AddCursor(int id, std::filesystem::path file);
  void AddToolbar(int id, ToolbarResource toolbar);
  void AddRibbon(RibbonTemplate ribbon);

  const DialogTemplate* FindDialog(int id) const;
  const Menu* FindMenu(int id) const;
  const std::string* FindString(int id) const;
  const BitmapResource* FindBitmap(int id) const;
  const std::filesystem::path* FindIcon(int id) const;
  const std::filesystem::path* FindCursor(int id) const;
  const ToolbarResource* FindToolbar(int id) const;
  const RibbonTemplate* FindRibbon(int id) const;

  // Everything of a kind, by number (checks that go over every text).
  const std::map<int, DialogTemplate>& Dialogs() const { return dialogs_; }
  const std::map<int, Menu>& Menus() const { return menus_; }
  const std::map<int, std::string>& Strings() const { return strings_; }
  const std::map<int, RibbonTemplate>& Ribbons() const { return ribbons_; }

 private:
  friend class ResourceParser;
  std::string name_;
  std::map<int, DialogTemplate> dialogs_;
  std::map<int, Menu> menus_;
  std::map<int, std::string> strings_;
  std::map<int, BitmapResource> bitmaps_;
  std::map<int, std::filesystem::path> icons_;
  std::map<int, std::filesystem::path> cursors_;
  std::map<int, ToolbarResource> toolbars_;
  std::map<int, RibbonTemplate> ribbons_;
};

class ResourceSet {
 public:
  // The module of that name, made when it is new.
  ResourceModule& AddModule(std::string_view name);
  ResourceModule* FindModule(std::string_view name) const;
  ResourceModule* GetCurrent() const { return current_; }
  void SetCurrent(ResourceModule* module) { current_ = module; }
  void Clear();

  const DialogTemplate* FindDialog(int id) const;
  const Menu* FindMenu(int id) const;
  const std::string* FindString(int id) const;
  const BitmapResource* FindBitmap(int id) const;
  const std::filesystem::path* FindIcon(int id) const;
  const std::filesystem::path* FindCursor(int id) const;
  const ToolbarResource* FindToolbar(int id) const;
  const RibbonTemplate* FindRibbon(int id) const;

 private:
  template <class Find>
  auto Search(Find find) const -> decltype(find(std::declval<const ResourceModule&>()));
  std::deque<std::unique_ptr<ResourceModule>> modules_;
  ResourceModule* current_ = nullptr;
};

// Makes a module current for its lifetime, as the library's resource guard does.
class ScopedResourceModule {
 public:
  explicit ScopedResourceModule(ResourceModule* module);
  ~ScopedResourceModule();
  ScopedResourceModule(const ScopedResourceModule&) = delete;
  ScopedResourceModule& operator=(const ScopedResourceModule&) = delete;

 private:
  ResourceModule* previous_;
};

// A string of the string tables, "" when there is none.
std::string LoadString(int id);

}  // namespace plat::ui
