#pragma once
// Run-time classes: a record per class with its name, its number (schema),
// its base class and, for creatable classes, a creator. Records are entered
// into a registry at start-up so that an object can be made from a number
// alone (commands 201 to 255, mark types 1 to 179).
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace plat::ui {

class Object;

// Schema of a class that has a record but no number of its own.
inline constexpr int kNoSchema = 0xFFFF;

struct RuntimeClass {
  const char* className = "";
  int schema = kNoSchema;
  const RuntimeClass* baseClass = nullptr;
  std::unique_ptr<Object> (*creator)() = nullptr;  // null: not creatable

  bool IsDerivedFrom(const RuntimeClass* base) const;
  bool IsCreatable() const { return creator != nullptr; }
  // A new object of the class, or null when the class is not creatable.
  std::unique_ptr<Object> CreateObject() const;
};

class Object {
 public:
  virtual ~Object() = default;
  static const RuntimeClass& ClassInfo();
  virtual const RuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const RuntimeClass* cls) const;
};

template <class T>
const RuntimeClass* RuntimeClassOf() {
  return &T::ClassInfo();
}

// The list of registered classes. The most recently registered class is
// met first, so of two classes with one number the later one wins.
class ClassRegistry {
 public:
  // The registry the library's classes enter at start-up.
  static ClassRegistry& Global();

  void Register(const RuntimeClass& cls);    // at the head; again: moves it there
  void Unregister(const RuntimeClass& cls);  // nothing when absent
  void Clear();

  const RuntimeClass* FindBySchema(int schema) const;
  const RuntimeClass* FindByName(std::string_view name) const;
  std::vector<const RuntimeClass*> Classes() const;  // head first

  // A new object of the class registered under `schema`; null when none is
  // registered or it is not creatable.
  std::unique_ptr<Object> Create(int schema) const;

  // The same, but only when that class is a T: the registry checks the
  // class record before creating, so no object of another kind is ever made.
  template <class T>
  std::unique_ptr<T> CreateAs(int schema) const {
    const RuntimeClass* cls = FindBySchema(schema);
    if (cls == nullptr || !cls->IsCreatable() || !cls->IsDerivedFrom(&T::ClassInfo())) return nullptr;
    std::unique_ptr<Object> object = cls->CreateObject();
    if (dynamic_cast<T*>(object.get()) == nullptr) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
  }

 private:
  mutable std::mutex mutex_;
  std::vector<const RuntimeClass*> classes_;  // oldest first; walked from the back
};

// Registers a class for the life of this object (a static one registers at
// start-up and leaves at unload).
class ClassRegistration {
 public:
  explicit ClassRegistration(const RuntimeClass& cls, ClassRegistry& registry = ClassRegistry::Global());
  ~ClassRegistration();
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

 private:
  const RuntimeClass& cls_;
  ClassRegistry& registry_;
};

}  // namespace plat::ui

// In the class body: the record accessors.
#define PLAT_UI_DECLARE_DYNAMIC(Class)                 \
 public:                                               \
  static const ::plat::ui::RuntimeClass& ClassInfo();  \
  const ::plat::ui::RuntimeClass* GetRuntimeClass() const override;

#define PLAT_UI_IMPLEMENT_RECORD_(Class, Base, schema, creator)                                    \
  const ::plat::ui::RuntimeClass& Class::ClassInfo() {                                            \
    static const ::plat::ui::RuntimeClass record{#Class, schema, &Base::ClassInfo(), creator};     \
    return record;                                                                                 \
  }                                                                                                \
  const ::plat::ui::RuntimeClass* Class::GetRuntimeClass() const { return &Class::ClassInfo(); }

#define PLAT_UI_CREATOR_(Class) \
  []() -> std::unique_ptr<::plat::ui::Object> { return std::make_unique<Class>(); }

// Record without number and without creator.
#define PLAT_UI_IMPLEMENT_DYNAMIC(Class, Base) \
  PLAT_UI_IMPLEMENT_RECORD_(Class, Base, ::plat::ui::kNoSchema, nullptr)
// Record without number, creatable with the default constructor.
#define PLAT_UI_IMPLEMENT_DYNCREATE(Class, Base) \
  PLAT_UI_IMPLEMENT_RECORD_(Class, Base, ::plat::ui::kNoSchema, PLAT_UI_CREATOR_(Class))
// Record with a number, creatable with the default constructor.
#define PLAT_UI_IMPLEMENT_SERIAL(Class, Base, schema) \
  PLAT_UI_IMPLEMENT_RECORD_(Class, Base, schema, PLAT_UI_CREATOR_(Class))

// Enters the class into the global registry among the static initialisers
// of its file. Where the order of classes with one number matters, register
// them in code, one after another, instead.
#define PLAT_UI_REGISTER_CLASS(Class) \
  static const ::plat::ui::ClassRegistration plat_ui_registration_##Class{Class::ClassInfo()}
