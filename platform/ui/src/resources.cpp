/*
 * Keeps resources by number, one map for each kind, and answers lookups in one module or across a
 * set of them. Text goes through ResourceParser into a temporary module and reaches the real one
 * only when the whole of it parsed. A set searches its current module first and then its modules
 * in the order they were added. ScopedResourceModule changes the current module for the length of
 * a scope, and LoadString looks a text up in the desktop's set and translates it.
 */
#include "platform/ui/resources.h"

#include <fstream>
#include <sstream>

#include "platform/ui/desktop.h"
#include "resource_parser.h"

namespace plat::ui {

namespace {

// The pointer leads into the map's own entry, so it is good only while that entry exists; an
// absent number gives null.
template <class Map>
auto FindIn(const Map& map, int id) -> const typename Map::mapped_type* {
  auto found = map.find(id);
  return found != map.end() ? &found->second : nullptr;
}

}  // namespace

bool ResourceModule::LoadFile(const std::filesystem::path& file, std::string* error) {
  // Binary mode hands the bytes on unchanged, so LoadText sees the byte-order mark and the line
  // ends as they are in the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = file.string() + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The parser gets the file's own folder along with the text, and the file's path as the name to
  // put in front of its messages.
  return LoadText(text.str(), file.parent_path(), error, file.string());
}

bool ResourceModule::LoadText(std::string_view text, const std::filesystem::path& folder, std::string* error,
                              std::string_view sourceName) {
  // A byte-order mark some editors write is not part of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The parser fills its target as it reads and may stop halfway. With a temporary target, a fault
  // leaves this module as it was before the call.
  ResourceModule parsed(name_);
  std::string message;
  if (!ResourceParser::Parse(text, folder, sourceName, parsed, message)) {
    if (error != nullptr) *error = message;
    return false;
  }
  // Loads add up: a number that is already here is replaced, the others stay.
  ResourceParser::Merge(parsed, *this);
  return true;
}

void ResourceModule::AddDialog(DialogTemplate dialogTemplate) {
  // The number is copied out first, so that the key does not depend on an object that is being
  // moved from.
  const int id = dialogTemplate.id;
  dialogs_.insert_or_assign(id, std::move(dialogTemplate));
}
void ResourceModule::AddMenu(int id, Menu menu) { menus_.insert_or_assign(id, std::move(menu)); }
void ResourceModule::AddString(int id, std::string text) { strings_.insert_or_assign(id, std::move(text)); }
void ResourceModule::AddBitmap(int id, BitmapResource bitmap) { bitmaps_.insert_or_assign(id, std::move(bitmap)); }
void ResourceModule::AddIcon(int id, std::filesystem::path file) { icons_.insert_or_assign(id, std::move(file)); }
void ResourceModule::AddCursor(int id, std::filesystem::path file) { cursors_.insert_or_assign(id, std::move(file)); }
void ResourceModule::AddToolbar(int id, ToolbarResource toolbar) { toolbars_.insert_or_assign(id, std::move(toolbar)); }
void ResourceModule::AddRibbon(RibbonTemplate ribbon) {
  const int id = ribbon.id;
  ribbons_.insert_or_assign(id, std::move(ribbon));
}

const DialogTemplate* ResourceModule::FindDialog(int id) const { return FindIn(dialogs_, id); }
const Menu* ResourceModule::FindMenu(int id) const { return FindIn(menus_, id); }
const std::string* ResourceModule::FindString(int id) const { return FindIn(strings_, id); }
const BitmapResource* ResourceModule::FindBitmap(int id) const { return FindIn(bitmaps_, id); }
const std::filesystem::path* ResourceModule::FindIcon(int id) const { return FindIn(icons_, id); }
const std::filesystem::path* ResourceModule::FindCursor(int id) const { return FindIn(cursors_, id); }
const ToolbarResource* ResourceModule::FindToolbar(int id) const { return FindIn(toolbars_, id); }
const RibbonTemplate* ResourceModule::FindRibbon(int id) const { return FindIn(ribbons_, id); }

// Names are unique in the set: a known name gives back the module already there, with its content.
// The reference outlives later additions, because the vector holds pointers and not the modules
// themselves.
ResourceModule& ResourceSet::AddModule(std::string_view name) {
  if (ResourceModule* existing = FindModule(name)) return *existing;
  modules_.push_back(std::make_unique<ResourceModule>(std::string(name)));
  return *modules_.back();
}

ResourceModule* ResourceSet::FindModule(std::string_view name) const {
  for (const auto& module : modules_) {
    if (module->GetName() == name) return module.get();
  }
  return nullptr;
}

void ResourceSet::Clear() {
  // current_ does not own its module and may point to one destroyed here, so a later search must
  // not find it set.
  current_ = nullptr;
  modules_.clear();
}

// Takes the first hit that is not null, so the current module hides equal numbers in the others,
// and among those the one added first wins. The current module may be asked a second time in the
// loop, which changes nothing as it has already missed.
template <class Find>
auto ResourceSet::Search(Find find) const -> decltype(find(std::declval<const ResourceModule&>())) {
  if (current_ != nullptr) {
    if (auto found = find(*current_)) return found;
  }
  for (const auto& module : modules_) {
    if (auto found = find(*module)) return found;
  }
  return nullptr;
}

const DialogTemplate* ResourceSet::FindDialog(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindDialog(id); });
}
const Menu* ResourceSet::FindMenu(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindMenu(id); });
}
const std::string* ResourceSet::FindString(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindString(id); });
}
const BitmapResource* ResourceSet::FindBitmap(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindBitmap(id); });
}
const std::filesystem::path* ResourceSet::FindIcon(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindIcon(id); });
}
const std::filesystem::path* ResourceSet::FindCursor(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindCursor(id); });
}
const ToolbarResource* ResourceSet::FindToolbar(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindToolbar(id); });
}
const RibbonTemplate* ResourceSet::FindRibbon(int id) const {
  return Search([id](const ResourceModule& m) { return m.FindRibbon(id); });
}

// The old module is saved before the new one is set, so nested scopes unwind in the right order.
// The module is not owned and must outlive the scope.
ScopedResourceModule::ScopedResourceModule(ResourceModule* module)
    : previous_(Desktop::Get().GetResources().GetCurrent()) {
  Desktop::Get().GetResources().SetCurrent(module);
}

ScopedResourceModule::~ScopedResourceModule() { Desktop::Get().GetResources().SetCurrent(previous_); }

// An unknown number gives an empty text, which a caller cannot tell from a stored empty one.
// Translation happens at each call; the stored text stays as loaded.
std::string LoadString(int id) {
  const std::string* found = Desktop::Get().GetResources().FindString(id);
  return found != nullptr ? Desktop::Get().TranslateText(*found) : std::string();
}

}  // namespace plat::ui
