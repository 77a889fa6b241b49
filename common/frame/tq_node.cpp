/*
 * Links scene segments to the node objects that own them. buildHoopsSegment enters the node in a
 * map under its address and writes that address on the new segment; findNodeByKey reads it back
 * and accepts it only if the map knows it and the key lies within that node's segment. clear
 * undoes both, so a mark that outlives its node finds nothing.
 */
#include "frame/tq_node.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>

#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

// The nodes whose segment exists, by the address their mark names. A mark
// is only ever looked up here, never turned into a pointer by itself.
std::unordered_map<long long, CTqNode*>& LiveNodes() {
    static std::unordered_map<long long, CTqNode*> nodes;
    return nodes;
}

long long AddressOf(const CTqNode* node) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(node)); }

// Whether `segment` is `ancestor` or lies below it.
bool IsWithin(scene::Key segment, scene::Key ancestor) {
    // Climbs from owner to owner until there is none. For C inside B inside A, a search for A
    // compares C, B and then A.
    for (scene::Key key = segment; key != scene::kNoKey; key = scene::Show_Owner_By_Key(key)) {
        if (key == ancestor) return true;
    }
    return false;
}

}  // namespace

CTqNode::~CTqNode() {
    if (m_key != scene::kNoKey) clear();
}

void CTqNode::buildHoopsSegment() {
    m_key = scene::Open_Segment("");
    LiveNodes()[AddressOf(this)] = this;
    // Must come before Close_Segment, since the options go to whichever segment is open.
    recordUserOptions();
    if (m_includeKey != scene::kNoKey) m_refIncludeKey = scene::Include_Segment_By_Key(m_includeKey);
    scene::Close_Segment();
}

void CTqNode::recordUserOptions() {
    // A node at address 4096 with type 3 writes "node pointer=4096,type =3". findNodeByKey asks
    // for "node pointer", so the two spellings must stay the same.
    scene::Set_User_Options(plat::sys::FormatC("node pointer=%lld,type =%d", AddressOf(this), m_nType));
}

CTqNode* CTqNode::findNodeByKey(Key key) {
    if (key == scene::kNoKey || key == 0) return nullptr;
    if (scene::Show_Key_Type(key) != "segment" || !scene::Open_Segment_By_Key(key)) return nullptr;
    // The net value includes what a segment inherits, so a key deep below the node's segment still
    // yields the node's mark.
    const std::string text = scene::PShow_One_Net_User_Option("node pointer");
    scene::Close_Segment();
    long long address = 0;
    // Missing or unreadable text leaves the address at 0, which no node has, so the lookup then
    // fails.
    std::from_chars(text.data(), text.data() + text.size(), address);
    const auto found = LiveNodes().find(address);
    if (found == LiveNodes().end() || !IsWithin(key, found->second->m_key)) return nullptr;
    return found->second;
}

CTqNode::Key CTqNode::insertShell(int pointCount, const Point* points, const Point* normals, int faceListLength,
                                  const int* faceList, const double* colour) {
    const Key shell = scene::Insert_Shell(pointCount, points, faceListLength, faceList);
    if (shell == scene::kNoKey) return shell;
    if (normals) scene::MSet_Vertex_Normals(shell, 0, pointCount, normals);
    if (colour && scene::Open_Geometry(shell)) {
        scene::Set_Color(plat::sys::FormatC("(r=%f g=%f b=%f)", colour[0], colour[1], colour[2]));
        scene::Close_Geometry();
    }
    return shell;
}

CTqNode::Key CTqNode::insertPolyLine(int count, const Point* points) { return scene::Insert_Polyline(count, points); }

CTqNode::Key CTqNode::insertPoint(double x, double y, double z) { return scene::Insert_Marker(x, y, z); }

void CTqNode::clear() {
    if (m_key == scene::kNoKey) return;
    LiveNodes().erase(AddressOf(this));
    scene::Delete_By_Key(m_key);
    // Resetting the key lets clear be called again, as the destructor may do, without deleting
    // twice.
    m_key = scene::kNoKey;
}
