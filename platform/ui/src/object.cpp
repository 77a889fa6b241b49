/*
 * Describes classes at run time by records that link to the record of their base, and keeps a
 * registry that finds records and creates objects from them. Records are compared by address. The
 * registry holds bare pointers, so a record has to live until it is unregistered, which
 * ClassRegistration ties to its own lifetime. Lookups run under a mutex from the newest
 * registration to the oldest, so a later record hides an earlier one with the same name or schema.
 */
#include "platform/ui/object.h"

#include <algorithm>
#include <string_view>

namespace plat::ui {

bool RuntimeClass::IsDerivedFrom(const RuntimeClass* base) const {
  // A class counts as derived from itself. The walk ends at a record without a base, such as
  // Object's, and a null base gives false.
  for (const RuntimeClass* cls = this; cls != nullptr; cls = cls->baseClass) {
    if (cls == base) return true;
  }
  return false;
}

std::unique_ptr<Object> RuntimeClass::CreateObject() const {
  return creator != nullptr ? creator() : nullptr;
}

const RuntimeClass& Object::ClassInfo() {
  static const RuntimeClass record{"Object", kNoSchema, nullptr, nullptr};
  return record;
}

const RuntimeClass* Object::GetRuntimeClass() const { return &Object::ClassInfo(); }

bool Object::IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

ClassRegistry& ClassRegistry::Global() {
  // Never destroyed: a shared library's registrations end when that library
  // is unloaded, which can come after the library that first asked for the
  // registry (and would have destroyed it with its own statics).
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

void ClassRegistry::Register(const RuntimeClass& cls) {
  std::lock_guard lock(mutex_);
  // Registering a record again moves it to the newest place instead of listing it twice.
  std::erase(classes_, &cls);
  classes_.push_back(&cls);
}

void ClassRegistry::Unregister(const RuntimeClass& cls) {
  std::lock_guard lock(mutex_);
  std::erase(classes_, &cls);
}

void ClassRegistry::Clear() {
  std::lock_guard lock(mutex_);
  classes_.clear();
}

const RuntimeClass* ClassRegistry::FindBySchema(int schema) const {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(classes_.rbegin(), classes_.rend(),
                            [schema](const RuntimeClass* cls) { return cls->schema == schema; });
  return found != classes_.rend() ? *found : nullptr;
}

const RuntimeClass* ClassRegistry::FindByName(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(classes_.rbegin(), classes_.rend(),
                            [name](const RuntimeClass* cls) { return cls->className == name; });
  return found != classes_.rend() ? *found : nullptr;
}

std::vector<const RuntimeClass*> ClassRegistry::Classes() const {
  std::lock_guard lock(mutex_);
  // The reverse iterators give newest first, the order the lookups use.
  return {classes_.rbegin(), classes_.rend()};
}

std::unique_ptr<Object> ClassRegistry::Create(int schema) const {
  const RuntimeClass* cls = FindBySchema(schema);  // the lock is released before creating
  return cls != nullptr ? cls->CreateObject() : nullptr;
}

ClassRegistration::ClassRegistration(const RuntimeClass& cls, ClassRegistry& registry)
    : cls_(cls), registry_(registry) {
  // The destructor uses both the record and the registry again, so they must outlive this object.
  registry_.Register(cls_);
}

ClassRegistration::~ClassRegistration() { registry_.Unregister(cls_); }

}  // namespace plat::ui
