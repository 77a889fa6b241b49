/*
 * Owns a mark's properties as raw pointers in ordered lists, with groups that hold lists of their
 * own. Adding an entry sets its parent and hands over ownership, and clearing or destroying the
 * holder deletes it. Copying goes through the factory, which picks a constructor by type code and
 * calls back into the group's copying constructor for nested groups. Searches walk the lists in
 * insertion order.
 */
#include "propgrid/prop_collection.h"

#include "platform/system/encoding.h"
#include "propgrid/prop_enum.h"

namespace {

// Marks an entry as a group; the downcasts to CKqPropGroup rest on this code, so no other kind may
// use it.
constexpr int kGroup = 100;

bool IsGroup(const CKqPropObject* prop) { return prop->GetType() == kGroup; }

void DeleteAll(std::list<CKqPropObject*>& entries) {
    while (!entries.empty()) {
        CKqPropObject* entry = entries.front();
        // The entry leaves the list before it is deleted, so the list never holds a dangling
        // pointer while a destructor runs.
        entries.pop_front();
        delete entry;
    }
}

}  // namespace

CKqPropGroup::CKqPropGroup() { m_nPropType = kGroup; }

CKqPropGroup::CKqPropGroup(const std::string& caption) : CKqPropGroup() {
    m_name = caption;
    m_displayName = caption;
}

CKqPropGroup::CKqPropGroup(CKqPropGroup* src) : CKqPropGroup() {
    // Nested groups are copied in depth through the factory. A child of a kind it does not copy
    // comes back null and AddProp() drops it, so the copy can be shorter than the source.
    for (CKqPropObject* child : src->m_children) AddProp(CKqPropFactory::CreateProp(child));
}

CKqPropGroup::~CKqPropGroup() { Clear(); }

void CKqPropGroup::AddProp(CKqPropObject* prop) {
    if (prop == nullptr) return;
    // Only the parent is changed; an entry still held by another list would be deleted twice.
    prop->setParent(this);
    m_children.push_back(prop);
}

CKqPropGroup* CKqPropGroup::AddGroup(const std::string& caption) {
    auto* group = new CKqPropGroup(caption);
    AddProp(group);
    return group;
}

void CKqPropGroup::Clear() { DeleteAll(m_children); }

CKqPropObject* CKqPropGroup::FindProp(const std::string& text) const {
    for (CKqPropObject* child : m_children) {
        if (plat::sys::EqualsNoCase(child->GetPropDisplayName(), text)) return child;
    }
    return nullptr;
}

CKqPropCollection::~CKqPropCollection() { Clear(); }

void CKqPropCollection::AddProp(CKqPropObject* prop) {
    if (prop == nullptr) return;
    prop->setParent(this);
    m_entries.push_back(prop);
}

CKqPropGroup* CKqPropCollection::AddGroup(const std::string& caption) {
    auto* group = new CKqPropGroup(caption);
    AddProp(group);
    return group;
}

void CKqPropCollection::Clear() { DeleteAll(m_entries); }

void CKqPropCollection::Copy(CKqPropCollection* src) {
    // Copying from itself has to stop here, since Clear() would delete the very entries about to
    // be copied.
    if (src == nullptr || src == this) return;
    Clear();
    for (CKqPropObject* entry : src->m_entries) AddProp(CKqPropFactory::CreateProp(entry));
}

CKqPropObject* CKqPropCollection::FindPropByDisplayName(const std::string& text) const {
    for (CKqPropObject* entry : m_entries) {
        if (!IsGroup(entry)) {
            if (plat::sys::EqualsNoCase(entry->GetPropDisplayName(), text)) return entry;
        } else if (CKqPropObject* child = static_cast<CKqPropGroup*>(entry)->FindProp(text)) {
            return child;
        }
    }
    return nullptr;
}

CKqPropGroup* CKqPropCollection::FindGroupByDisplayName(const std::string& text) const {
    for (CKqPropObject* entry : m_entries) {
        if (IsGroup(entry) && plat::sys::EqualsNoCase(entry->GetPropDisplayName(), text)) {
            return static_cast<CKqPropGroup*>(entry);
        }
    }
    return nullptr;
}

CKqPropGroup* CKqPropCollection::FindGroupByName(const std::string& text) const {
    for (CKqPropObject* entry : m_entries) {
        if (IsGroup(entry) && plat::sys::EqualsNoCase(entry->GetPropName(), text)) {
            return static_cast<CKqPropGroup*>(entry);
        }
    }
    return nullptr;
}

CKqPropObject* CKqPropFactory::CreateProp(CKqPropObject* src) {
    if (src == nullptr) return nullptr;
    // Each cast trusts the type code, so a code must belong to exactly the class built for it.
    switch (src->GetType()) {
        case kGroup: return new CKqPropGroup(static_cast<CKqPropGroup*>(src));
        case 1: return new CKqPropBool(static_cast<CKqPropBool*>(src));
        case 5: return new CKqPropColor(static_cast<CKqPropColor*>(src));
        case 2: return new CKqPropDouble(static_cast<CKqPropDouble*>(src));
        case 20: return new CKqPropEnum(static_cast<CKqPropEnum*>(src));
        case 8: return new CKqPropFloat(static_cast<CKqPropFloat*>(src));
        case 3: return new CKqPropInt(static_cast<CKqPropInt*>(src));
        case 4: return new CKqPropString(static_cast<CKqPropString*>(src));
        // Codes such as 10, 21 and 22 end here, so those properties are left out of copied groups
        // and collections.
        default: return nullptr;
    }
}
