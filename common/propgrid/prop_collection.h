#pragma once
// The ordered, owning list of one mark's properties and named groups, the
// group itself, and the factory that copies a property from its type code.
// Lookups compare texts ignoring case and answer the first match.
#include <list>
#include <string>

#include "propgrid/prop_object.h"

class CKqPropGroup : public CKqPropObject {
public:
    CKqPropGroup();
    // The caption is both the group's name and its display name.
    explicit CKqPropGroup(const std::string& caption);
    // A group with copies of the children the factory copies; its own texts
    // and switches start from the defaults.
    explicit CKqPropGroup(CKqPropGroup* src);
    ~CKqPropGroup() override;
    CKqPropGroup(const CKqPropGroup&) = delete;
    CKqPropGroup& operator=(const CKqPropGroup&) = delete;

    // Null is ignored; the group owns what it is given.
    void AddProp(CKqPropObject* prop);
    CKqPropGroup* AddGroup(const std::string& caption);
    void Clear();
    // The first direct child with that display name.
    CKqPropObject* FindProp(const std::string& text) const;
    std::list<CKqPropObject*>* GetGroup() { return &m_children; }

private:
    std::list<CKqPropObject*> m_children;
};

class CKqPropCollection : public CTqObject {
public:
    CKqPropCollection() = default;
    ~CKqPropCollection() override;
    CKqPropCollection(const CKqPropCollection&) = delete;
    CKqPropCollection& operator=(const CKqPropCollection&) = delete;

    // Null is ignored; the collection owns what it is given.
    void AddProp(CKqPropObject* prop);
    CKqPropGroup* AddGroup(const std::string& caption);
    void Clear();
    // Replaces the entries by copies of those of `src` the factory copies.
    void Copy(CKqPropCollection* src);
    // A top-level property, or a direct child of a top-level group (a
    // group's own caption is not compared).
    CKqPropObject* FindPropByDisplayName(const std::string& text) const;
    CKqPropGroup* FindGroupByDisplayName(const std::string& text) const;
    CKqPropGroup* FindGroupByName(const std::string& text) const;
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    std::list<CKqPropObject*>* GetList() { return &m_entries; }

private:
    std::list<CKqPropObject*> m_entries;
};

class CKqPropFactory {
public:
    // A copy made with the kind's constructor from a pointer, for groups,
    // booleans, colours, doubles, plain enumerations, floats, ints and
    // strings; null for every other kind and for null. The caller owns it.
    static CKqPropObject* CreateProp(CKqPropObject* src);
};
