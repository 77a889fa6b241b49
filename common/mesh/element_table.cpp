/*
 * Stores elements in slots numbered by element id and finds those whose boxes a coordinate plane
 * or a segment meets. BuildBVHTree hands boxes and ids to a worker thread; until its tree is
 * published the queries scan ids 1 to m_count, afterwards they descend the tree. Changes to the
 * slots drop a started tree first, because it keeps the ids and boxes of the time it was built.
 * Separately, faces gathered by key are handed to their elements by SignElementFace.
 */
#include "mesh/element_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "files/file_object.h"
#include "foundation/parallel_runs.h"
#include "frame/tq_application.h"
#include "frame/tq_log_manager.h"
#include "platform/system/worker_pool.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/node_box.h"

CElementTable::CElementTable(CFileObject* owner) : m_owner(owner) {}

CElementTable::~CElementTable() { DropBVH(); }

bool CElementTable::SetElementSize(int n) {
    if (n < 0 || n > kMaxElementCount) return false;
    if (m_bvhStarted) DropBVH();
    m_count = n;
    // Shrinking destroys the elements in the slots cut off. Lookups accept any slot, spare ones
    // included, while scans stop at m_count.
    m_elements.resize(static_cast<std::size_t>(n) + kSpareSlots);
    Changed();
    return true;
}

int CElementTable::AddElement(std::unique_ptr<CElement> element) {
    if (!element || m_owner == nullptr) return 0;
    // The reference outlives the move, since moving a unique_ptr leaves the element where it is.
    // After a refusal the element is destroyed, so the reference is used only on success.
    const CElement& added = *element;
    if (AddElementWithoutBox(std::move(element)) == 0) return 0;
    WidenBox(added);
    return 1;
}

int CElementTable::AddElementWithoutBox(std::unique_ptr<CElement> element) {
    if (!element || m_owner == nullptr) return 0;
    const int id = element->GetElementID();
    if (id < 0 || static_cast<std::size_t>(id) >= m_elements.size() || m_elements[static_cast<std::size_t>(id)]) return 0;
    if (m_bvhStarted) DropBVH();
    m_elements[static_cast<std::size_t>(id)] = std::move(element);
    Changed();
    return 1;
}

// Widens m_box and does not shrink it. The callers have checked m_owner, which is used here
// unchecked.
void CElementTable::WidenBox(const CElement& element) {
    const CCellTable* cells = m_owner->GetCellTable();
    if (cells == nullptr) return;
    for (int id : element.GetOrigCellIds()) {
        if (const CCell* cell = cells->GetCellById(id)) WidenByNode(m_box, *cell);
    }
}

CElement* CElementTable::GetElementById(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_elements.size()) return nullptr;
    return m_elements[static_cast<std::size_t>(id)].get();
}

// The pointer itself must match, not just the id, so an element of another table with the same id
// is refused. The slot stays behind empty.
std::unique_ptr<CElement> CElementTable::TakeElement(const CElement* element) {
    if (element == nullptr) return nullptr;
    const int id = element->GetElementID();
    if (id < 0 || static_cast<std::size_t>(id) >= m_elements.size() || m_elements[static_cast<std::size_t>(id)].get() != element)
        return nullptr;
    if (m_bvhStarted) DropBVH();
    Changed();
    return std::move(m_elements[static_cast<std::size_t>(id)]);
}

void CElementTable::RemoveAllElement() {
    DropBVH();
    m_elements.clear();
    m_faceKeys.clear();
    Changed();
}

void CElementTable::UpdateBoundingBox() {
    if (m_owner == nullptr) return;
    for (const auto& element : m_elements) {
        if (element) WidenBox(*element);
    }
}

void CElementTable::AddFaceString(const CFaceKey& key, int face, int elementId) {
    m_faceKeys.InsertOrAssign(key, face, elementId);
}

void CElementTable::RemoveFaceString(const CFaceKey& key) { m_faceKeys.Erase(key); }

int CElementTable::FindByFaceString(const CFaceKey& key) const { return m_faceKeys.Contains(key) ? 1 : 0; }

namespace {

struct FaceOfElement {
    std::uint32_t element;
    int face;
    std::uint32_t entry;
};

// A stable sort by element id, eleven bits at a time: every pass reads in
// order and writes to 2048 runs, where a sort or a scatter by the whole id
// would wait on memory for each of a million faces.
void SortByElement(std::vector<FaceOfElement>& faces, std::uint32_t largest) {
    constexpr int kBits = 11;
    constexpr std::size_t kRuns = std::size_t{1} << kBits;
    std::vector<FaceOfElement> other(faces.size());
    // Passes stop once the remaining bits of the largest id are zero: 3000 >> 11 is 1, so it takes
    // two passes, while an id below 2048 takes one.
    for (int shift = 0; shift < 32 && (largest >> shift) != 0; shift += kBits) {
        // Counts go in one place up, so that adding them along gives where each run starts: counts
        // 2, 0, 3 become starts 0, 2, 2.
        std::vector<std::size_t> start(kRuns + 1, 0);
        for (const FaceOfElement& face : faces) ++start[((face.element >> shift) & (kRuns - 1)) + 1];
        for (std::size_t run = 0; run < kRuns; ++run) start[run + 1] += start[run];
        // Reading in order keeps equal digits in the order of the pass before, on which the result
        // of several passes depends.
        for (const FaceOfElement& face : faces) other[start[(face.element >> shift) & (kRuns - 1)]++] = face;
        faces.swap(other);
    }
}

}  // namespace

void CElementTable::SignElementFace() {
    // Each element takes its surviving faces in the order of their keys. The
    // faces are sorted by element, so that only an element's own few faces
    // are sorted by key, and the elements are visited in table order.
    std::vector<CFaceKeyMap::Entry> entries;
    entries.reserve(m_faceKeys.size());
    m_faceKeys.ForEach([&](const CFaceKeyMap::Entry& entry) { entries.push_back(entry); });
    // The keys are used up here: a second call adds no face again unless new ones were entered.
    m_faceKeys.clear();
    std::vector<FaceOfElement> faces;
    faces.reserve(entries.size());
    std::uint32_t largest = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int id = entries[i].elementId;
        if (id < 0 || static_cast<std::size_t>(id) >= m_elements.size()) continue;
        faces.push_back({static_cast<std::uint32_t>(id), entries[i].face, static_cast<std::uint32_t>(i)});
        largest = std::max(largest, static_cast<std::uint32_t>(id));
    }
    SortByElement(faces, largest);
    for (auto begin = faces.begin(); begin != faces.end();) {
        auto end = begin + 1;
        while (end != faces.end() && end->element == begin->element) ++end;
        if (CElement* element = m_elements[begin->element].get()) {
            if (end - begin > 1) {
                std::sort(begin, end, [&](const auto& a, const auto& b) { return entries[a.entry].key < entries[b.entry].key; });
            }
            for (auto it = begin; it != end; ++it) element->AddVisibleFaceIndex(it->face);
        }
        begin = end;
    }
}

// Builds on demand, so this const method can write to the table; the first call after a change
// must not be made from two threads at once.
const CSolverNumbering& CElementTable::GetSolverNumbering() const {
    if (m_numberingStale) {
        m_numbering.Build(m_elements, 1);
        m_numberingStale = false;
    }
    return m_numbering;
}

// An element without a value gives 0.0, which cannot be told from a stored 0.
double CElementTable::GetElementStrength(int id) const {
    const auto found = m_strength.find(id);
    return found == m_strength.end() ? 0.0 : found->second;
}

void CElementTable::GetStrengthMaxMinValue(double& maximum, double& minimum) const {
    maximum = m_strengthMax;
    minimum = m_strengthMin;
}

double CElementTable::GetElementEqstn(int id) const {
    const auto found = m_eqstn.find(id);
    return found == m_eqstn.end() ? 0.0 : found->second;
}

int CElementTable::IsHide(int id) const {
    const auto found = m_hidden.find(id);
    return found != m_hidden.end() && found->second ? 1 : 0;
}

double CElementTable::getMemory() const {
    double bytes = 0;
    for (const auto& element : m_elements) {
        if (element) bytes += element->getMemory();
    }
    m_faceKeys.ForEach(
        [&](const CFaceKeyMap::Entry& entry) { bytes += static_cast<double>(entry.key.ToString().size()) + 8.0; });
    return bytes;
}

void CElementTable::Clear() {
    m_strength.clear();
    DropBVH();
}

void CElementTable::BuildBVHTree(std::vector<Box3> boxes) {
    // Assigning over a std::thread that is still joinable ends the program, so a started build
    // must go through DropBVH before another.
    if (m_owner == nullptr || m_bvhStarted) return;
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(m_count));
    // Boxes are indexed by id, with place 0 unused, hence m_count + 1. A list of another size is
    // discarded and computed afresh.
    if (boxes.size() != static_cast<std::size_t>(m_count) + 1) {
        boxes.assign(static_cast<std::size_t>(m_count) + 1, Box3());
        // Every element's nodes are read here, on all cores: nothing changes
        // the table while it is built.
        ForEachRun(static_cast<std::size_t>(m_count), 1 << 14, [&](std::size_t begin, std::size_t end) {
            // Runs count from 0 and ids from 1: a run from 0 to 16384 fills ids 1 to 16384. Each
            // run writes its own places, so no lock is needed.
            for (std::size_t id = begin + 1; id <= end; ++id) {
                if (const CElement* element = GetElementById(static_cast<int>(id))) boxes[id] = element->GetBox();
            }
        });
    }
    for (int id = 1; id <= m_count; ++id) {
        if (GetElementById(id)) ids.push_back(id);
    }
    // DropBVH leaves the flag set, and a new build would see it at once.
    m_bvhStop.store(false);
    m_bvhStarted = true;
    CTqLogManager* log = CTqApplication::getApp() ? CTqApplication::getApp()->getLogManager() : nullptr;
    try {
        m_bvhWorker = std::thread([this, log, builder = CBVHBuilder(std::move(boxes), std::move(ids))]() mutable {
            // Queries scan until it is done, and one that waits lets it
            // run: on a single core the data set's first picture goes first.
            plat::sys::GiveWayToOtherThreads();
            try {
                if (log) log->write("start build BVH tree");
                std::unique_ptr<BVHNode> root = builder.Build(m_bvhStop);
                if (log) log->write("end build BVH tree");
                if (root) {
                    // The root is put in place before completion is signalled, since queries use
                    // m_bvhRoot once IsBVHBuilt answers true. A null root is not published, and
                    // they go on scanning.
                    SetBVHRoot(std::move(root));
                    buildCompleted();
                }
            } catch (const std::bad_alloc&) {
                // Without a hierarchy the queries scan; nothing is lost.
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the queries scan.
    }
}

void CElementTable::WaitForBVHBuild() {
    if (m_bvhWorker.joinable()) m_bvhWorker.join();
}

// The order matters: the worker is told to stop and joined before the root is reset, or it could
// still store a new one afterwards. No query may be walking the tree meanwhile, as its nodes are
// freed here.
void CElementTable::DropBVH() {
    m_bvhStop.store(true);
    WaitForBVHBuild();
    m_bvhRoot.reset();
    m_bvhBuilt.store(false, std::memory_order_release);
    m_bvhStarted = false;
}

bool CElementTable::ElementSpans(int id, double x, int axis) const {
    const CElement* element = GetElementById(id);
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    if (element == nullptr || cells == nullptr) return false;
    // The element box's extent along the axis, read straight from the nodes:
    // a slice asks this of every element of the leaves it crosses.
    const int coordinate = axis == 0 || axis == 1 ? axis : 2;
    // With no node found the interval stays inverted, minimum above maximum.
    double min = HUGE_VAL;
    double max = -HUGE_VAL;
    for (int node : element->GetOrigCellIds()) {
        const CCell* cell = cells->GetCellById(node);
        if (cell == nullptr) continue;
        min = std::min(min, cell->GetData(coordinate));
        max = std::max(max, cell->GetData(coordinate));
    }
    return IntervalSpans(min, max, x);
}

// Appends to out. A scan gives ascending ids, the tree gives them in leaf order, so callers cannot
// count on sorted results.
void CElementTable::GetIntersectElements(float coordinate, int axis, std::list<int>& out) const {
    if (IsBVHBuilt()) {
        GetBVHNodeElements(coordinate, axis, m_bvhRoot.get(), out);
        return;
    }
    for (int id = 1; id <= m_count; ++id) {
        if (ElementSpans(id, coordinate, axis)) out.push_back(id);
    }
}

void CElementTable::GetBVHNodeElements(float coordinate, int axis, const BVHNode* node, std::list<int>& out) const {
    const double x = coordinate;
    if (node->IsLeaf()) {
        for (int id : node->ids) {
            // A leaf's box covers several elements, so each is still tested by its own nodes.
            if (ElementSpans(id, x, axis)) out.push_back(id);
        }
        return;
    }
    for (const BVHNode* child : {node->left.get(), node->right.get()}) {
        if (child == nullptr) continue;
        double min = 0, max = 0;
        child->box.GetBoxValue(min, max, axis);
        if (IntervalSpans(min, max, x)) GetBVHNodeElements(coordinate, axis, child, out);
    }
}

namespace {

// Whether the segment a-b meets the box widened by a tolerance relative to
// the box's size (slab test; a segment along a face still counts).
bool SegmentMeetsBox(const MPoint3& a, const MPoint3& b, const Box3& box) {
    // The 1.0 keeps a margin even for a box without size.
    const double tolerance = 1e-9 * (1.0 + box.getBoxLength());
    const double from[3] = {a.x, a.y, a.z};
    const double to[3] = {b.x, b.y, b.z};
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        double min = 0.0, max = 0.0;
        box.GetBoxValue(min, max, axis);
        min -= tolerance;
        max += tolerance;
        const double d = to[axis] - from[axis];
        // A segment parallel to this pair of planes would divide by zero; its position alone
        // decides.
        if (d == 0.0) {
            if (from[axis] < min || from[axis] > max) return false;
            continue;
        }
        double t0 = (min - from[axis]) / d;
        double t1 = (max - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The segment runs from t = 0 to 1, and what is left must lie between all three pairs of
        // planes. Against a box from 0 to 1, x from -1 to 3 gives 0.25 to 0.5 and goes on; x from
        // -3 to -1 enters at 1.5, after leave = 1, and misses.
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

// The ids are candidates whose boxes the segment meets, not proven crossings. Only the newly added
// part is sorted, so tree and scan give the same order and earlier contents of out stay untouched.
void CElementTable::GetElementsAlongSegment(const MPoint3& a, const MPoint3& b, std::vector<int>& out) const {
    const std::size_t first = out.size();
    if (IsBVHBuilt()) {
        GetBVHNodeElementsAlong(a, b, m_bvhRoot.get(), out);
    } else {
        for (int id = 1; id <= m_count; ++id) {
            const CElement* element = GetElementById(id);
            if (element != nullptr && SegmentMeetsBox(a, b, element->GetBox())) out.push_back(id);
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void CElementTable::GetBVHNodeElementsAlong(const MPoint3& a, const MPoint3& b, const BVHNode* node,
                                            std::vector<int>& out) const {
    if (node->IsLeaf()) {
        for (int id : node->ids) {
            const CElement* element = GetElementById(id);
            if (element != nullptr && SegmentMeetsBox(a, b, element->GetBox())) out.push_back(id);
        }
        return;
    }
    for (const BVHNode* child : {node->left.get(), node->right.get()}) {
        // A child whose box the segment misses is skipped with all below it.
        if (child != nullptr && SegmentMeetsBox(a, b, child->box)) GetBVHNodeElementsAlong(a, b, child, out);
    }
}
