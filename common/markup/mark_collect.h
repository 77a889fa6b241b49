#pragma once
// The marks of one document, owned, in the order of adding, found by
// segment key (picking) and by GUID (object pane, property pane, data sets).
// The collection can also rebuild the mark objects of a view from the
// "drawings" segment tree, after the segments were loaded without them.
#include <list>
#include <map>
#include <string>

#include "platform/scene/types.h"

class CKqMarkObject;
namespace plat::scene {
class HBaseView;
}

class CKqMarkCollect {
public:
    using Key = plat::scene::Key;

    CKqMarkCollect() = default;
    // Deletes the marks; their segments stay.
    ~CKqMarkCollect();
    CKqMarkCollect(const CKqMarkCollect&) = delete;
    CKqMarkCollect& operator=(const CKqMarkCollect&) = delete;

    // Takes ownership; true when the collection holds the mark afterwards
    // (a mark already listed is not added again). A mark without GUID is
    // refused with a message and stays with the caller.
    bool Add(CKqMarkObject* mark);
    // Deletes the mark's segment and the mark; `mark` is invalid afterwards.
    // A mark the collection does not hold (the colour legend) is left alone.
    void DeleteByDataObj(CKqMarkObject* mark);
    bool Holds(const CKqMarkObject* mark) const;
    // Takes the mark of that GUID out; the caller owns it then.
    void DeleteByGuid(const std::string& guid);
    // The first mark whose segment is `key`; null for -1.
    CKqMarkObject* FindMarkObjectByKey(Key key) const;
    // Exact GUID text.
    CKqMarkObject* FindByGuid(const std::string& guid) const;
    void Save();
    // Adds a mark for every mark segment in the 18 group segments below the
    // view's "drawings" that the collection does not hold yet.
    void ReBuildAllDataObject(plat::scene::HBaseView* view);

    const std::list<CKqMarkObject*>& GetMarkuObjList() const { return m_marks; }

protected:
    int ReNewDrawing3D(Key drawings, plat::scene::HBaseView* view);
    int ReNewDrawing2D(Key drawings, plat::scene::HBaseView* view);
    int ReNewObj_FatherKey(Key group, plat::scene::HBaseView* view);
    int ReBuildObj(Key mark, plat::scene::HBaseView* view);

private:
    std::list<CKqMarkObject*> m_marks;
    std::map<std::string, CKqMarkObject*> m_byGuid;
};

// What an object-pane item carries: the GUID of the mark it stands for.
class CollaTreeItemData {
public:
    explicit CollaTreeItemData(std::string guid) : m_guid(std::move(guid)) {}
    virtual ~CollaTreeItemData() = default;
    CollaTreeItemData(const CollaTreeItemData&) = default;
    CollaTreeItemData& operator=(const CollaTreeItemData&) = default;
    std::string GetGuid() const { return m_guid; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }

private:
    std::string m_guid;
};
