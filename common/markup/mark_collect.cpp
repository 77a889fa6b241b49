/*
 * Holds marks in a list, which owns them, beside an index by GUID, and refills both from the
 * scene's segment tree. ReBuildAllDataObject starts at the view's "drawings" segment and passes
 * the groups of its 3D and 2D branches to ReNewObj_FatherKey, which sends the children that belong
 * to marks on to ReBuildObj. That one creates the object and stores it through Add. Segments whose
 * mark is already held are skipped, so a repeated rebuild makes no second object for them.
 */
#include "markup/mark_collect.h"

#include <algorithm>
#include <vector>

#include "markup/kq_mark_object.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/ui/common_dialogs.h"

namespace scene = plat::scene;

namespace {

// The keys of the group segments below the open segment, in this order;
// missing groups are made.
std::vector<scene::Key> OpenGroups(std::initializer_list<const char*> paths) {
    // The paths are relative to the segment the caller has open. Keys are returned so that the
    // caller can close its segments before walking the groups.
    std::vector<scene::Key> keys;
    for (const char* path : paths) {
        keys.push_back(scene::Open_Segment(path));
        scene::Close_Segment();
    }
    return keys;
}

}  // namespace

CKqMarkCollect::~CKqMarkCollect() {
    // Add skips a pointer it already holds, so each mark stands in the list once and is freed
    // once.
    for (CKqMarkObject* mark : m_marks) delete mark;
    m_byGuid.clear();
    m_marks.clear();
}

bool CKqMarkCollect::Add(CKqMarkObject* mark) {
    if (mark == nullptr) return false;
    if (mark->getGuid().empty()) {
        plat::ui::MessageBox("添加的对象的Guid有误。");
        return false;
    }
    if (std::find(m_marks.begin(), m_marks.end(), mark) != m_marks.end()) return true;
    m_marks.push_back(mark);
    // emplace keeps an existing entry: when two marks share a GUID both are in the list, but
    // FindByGuid answers the first.
    m_byGuid.emplace(mark->getGuid(), mark);
    return true;
}

bool CKqMarkCollect::Holds(const CKqMarkObject* mark) const {
    return mark != nullptr && std::find(m_marks.begin(), m_marks.end(), mark) != m_marks.end();
}

void CKqMarkCollect::DeleteByDataObj(CKqMarkObject* mark) {
    if (mark == nullptr) return;
    const std::string guid = mark->getGuid();
    if (guid.empty()) {
        plat::ui::MessageBox("对象中的Guid有误。");
        return;
    }
    // Its owner deletes it; deleting it here would free it twice.
    if (!Holds(mark)) return;
    // The segment goes while the mark still exists to give its key; the object itself is deleted
    // last.
    if (mark->GetMarkKey() != scene::kNoKey) scene::Delete_By_Key(mark->GetMarkKey());
    m_marks.remove(mark);
    // Another mark may hold the index entry of the same GUID: keep it then.
    if (const auto entry = m_byGuid.find(guid); entry != m_byGuid.end() && entry->second == mark) {
        m_byGuid.erase(entry);
    }
    delete mark;
}

void CKqMarkCollect::DeleteByGuid(const std::string& guid) {
    const auto entry = m_byGuid.find(guid);
    if (entry == m_byGuid.end()) return;
    // The list comes first, because erasing the index entry invalidates the iterator that supplies
    // the pointer.
    m_marks.remove(entry->second);
    m_byGuid.erase(entry);
}

CKqMarkObject* CKqMarkCollect::FindMarkObjectByKey(Key key) const {
    // A mark that has no segment would match this key, so the search must not start with it.
    if (key == scene::kNoKey) return nullptr;
    for (CKqMarkObject* mark : m_marks) {
        if (mark->GetMarkKey() == key) return mark;
    }
    return nullptr;
}

CKqMarkObject* CKqMarkCollect::FindByGuid(const std::string& guid) const {
    const auto entry = m_byGuid.find(guid);
    return entry != m_byGuid.end() ? entry->second : nullptr;
}

void CKqMarkCollect::Save() {
    for (CKqMarkObject* mark : m_marks) mark->Save();
}

void CKqMarkCollect::ReBuildAllDataObject(scene::HBaseView* view) {
    if (view == nullptr) return;
    const Key overwrite = view->GetOverwriteKey();
    if (overwrite == scene::kNoKey || !scene::Open_Segment_By_Key(overwrite)) return;
    const Key drawings = scene::Open_Segment("drawings");
    scene::Close_Segment();
    scene::Close_Segment();
    if (drawings == scene::kNoKey) return;
    ReNewDrawing3D(drawings, view);
    ReNewDrawing2D(drawings, view);
}

int CKqMarkCollect::ReNewDrawing3D(Key drawings, scene::HBaseView* view) {
    scene::Open_Segment_By_Key(drawings);
    scene::Open_Segment("draw3DMark");
    const std::vector<Key> groups = OpenGroups({"SectionView", "PMI", "measure/twoPointdistance",
                                                "measure/PointToFacedistance", "3DSymbol"});
    scene::Close_Segment();
    scene::Close_Segment();
    for (Key group : groups) ReNewObj_FatherKey(group, view);
    return 1;
}

int CKqMarkCollect::ReNewDrawing2D(Key drawings, scene::HBaseView* view) {
    scene::Open_Segment_By_Key(drawings);
    scene::Open_Segment("Draw2DMark");
    const std::vector<Key> groups =
        OpenGroups({"Marked/Label", "Marked/TechnicalRequirements", "Symbol", "Number", "MagneticLine", "Environment",
                    "Path", "Panel", "CutFaces", "IntersectLines", "Illumination", "Camara", "Coordinate"});
    scene::Close_Segment();
    scene::Close_Segment();
    for (Key group : groups) ReNewObj_FatherKey(group, view);
    return 1;
}

int CKqMarkCollect::ReNewObj_FatherKey(Key group, scene::HBaseView* view) {
    if (!scene::Open_Segment_By_Key(group)) return 0;
    std::vector<Key> children;
    // The children's keys are gathered and the search ended before any mark is built, so that
    // building cannot disturb the walk.
    scene::Begin_Segment_Search("*");
    std::string path;
    while (scene::Find_Segment(path)) children.push_back(scene::Find_Segment_Key(path));
    scene::End_Segment_Search();
    scene::Close_Segment();
    if (children.empty()) return 0;
    for (Key child : children) {
        // When two children lead to the same root, the second finds that mark held and adds
        // nothing.
        if (CKqMarkObject::IsMarkObject(child) == 1) ReBuildObj(CKqMarkObject::FindRoot(child), view);
    }
    return 1;
}

int CKqMarkCollect::ReBuildObj(Key key, scene::HBaseView* view) {
    if (key == scene::kNoKey) return 0;
    // A segment whose mark is held already keeps that one object: a second
    // object would delete the first one's segment with its own.
    if (FindMarkObjectByKey(key) != nullptr) return 0;
    std::unique_ptr<CKqMarkObject> mark = CKqMarkObject::FromKey(key, view);
    if (mark == nullptr || !Add(mark.get())) return 0;
    // The list owns the mark from here on; had Add refused it, for an empty GUID, the unique_ptr
    // would have freed it.
    mark.release();
    return 1;
}
