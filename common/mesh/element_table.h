#pragma once
// The elements of one data set in a vector indexed by id (ten spare slots
// beyond the announced count), the face-key map of the topology build, the
// box of the mesh, the per-element results of the solver (strength,
// equivalent strain, removed elements), the solver's element file
// elements.txt, and the bounding-volume hierarchy, built on a worker thread.
#include <atomic>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/box3.h"
#include "foundation/pointer_view.h"
#include "mesh/bvh.h"
#include "mesh/element.h"
#include "mesh/face_key.h"
#include "mesh/face_key_map.h"
#include "mesh/solver_numbering.h"

class CFileObject;

class CElementTable {
public:
    // The largest count a file header may announce.
    static constexpr int kMaxElementCount = 20'000'000;
    static constexpr int kSpareSlots = 10;

    explicit CElementTable(CFileObject* owner);
    // Waits for a hierarchy build before anything is freed.
    ~CElementTable();
    CElementTable(const CElementTable&) = delete;
    CElementTable& operator=(const CElementTable&) = delete;

    // Count = n and n + 10 slots. False, with nothing changed, for n below 0
    // or above kMaxElementCount.
    bool SetElementSize(int n);
    int GetElementSize() const { return m_count; }
    // Files the element under its id and widens the box by its nodes; 1 when
    // stored. 0 (the element destroyed, nothing reported: the reader reports)
    // for null, a table without owner, an id outside the slots, or an id
    // that an element already has (the first element stays).
    int AddElement(std::unique_ptr<CElement> element);
    // The same for an element whose nodes the caller widens the box by
    // (WidenBox), as a reader that makes many elements at once does.
    int AddElementWithoutBox(std::unique_ptr<CElement> element);
    void WidenBox(const Box3& nodes) { m_box.expand(nodes); }
    // Null for an id outside the slots or without an element.
    CElement* GetElementById(int id) const;
    // Hands over the element filed under its id, leaving its slot empty;
    // null when that slot does not hold this very element.
    std::unique_ptr<CElement> TakeElement(const CElement* element);
    // The slots as element pointers, null for an empty slot; the table keeps
    // ownership.
    PointerView<CElement> GetElements() const { return PointerView<CElement>(m_elements); }
    // Deletes every element and empties the slots (until SetElementSize) and
    // the face-key map. Counts, box and results stay.
    void RemoveAllElement();
    // Widens the box by the nodes of every element (without resetting it).
    void UpdateBoundingBox();
    Box3 GetBox() const { return m_box; }

    // The face-key map of the topology build: key -> (local face, element id).
    void AddFaceString(const CFaceKey& key, int face, int elementId);
    void RemoveFaceString(const CFaceKey& key);
    int FindByFaceString(const CFaceKey& key) const;
    // Removes the key when present, else adds it (one look-up instead of two;
    // applied a few toggles later, while its slot is fetched from memory).
    void ToggleFaceString(const CFaceKey& key, int face, int elementId) { m_faceKeys.ToggleLater(key, face, elementId); }
    // Toggles the face of every used entry in their order, as many
    // ToggleFaceString calls would, on the worker threads.
    void ToggleFaceStrings(std::span<const CFaceKeyMap::Entry> toggles) { m_faceKeys.ToggleAll(toggles); }
    // Room for that many faces in the map, for a build whose count is known.
    void ReserveFaceStrings(std::size_t faces) { m_faceKeys.Reserve(faces); }
    // Every face left in the map becomes a visible face of its element, in
    // key order; then the map is emptied.
    void SignElementFace();

    // The solver's numbering of the elements (ids from 1 on, in ascending
    // order), brought up to date on demand.
    const CSolverNumbering& GetSolverNumbering() const;
    // Writes elements.txt into the input folder (created, one level, when
    // missing): "\t <count>" and an empty line, then per element its solver
    // number (width 10), material id (width 3) and node fields (width 10,
    // nodes by their solver numbers). A 2D row has 4 node fields, a 3D row 8;
    // an element with fewer node ids is padded in the solver's convention
    // (triangle I J K K, tetrahedron I J K K L L L L, pyramid I J K L M M M M,
    // prism I J K K L M N N). False, writing nothing, when an element names
    // a node that does not exist or cannot be written in that convention, or
    // when the folder or file cannot be made.
    bool WriteComputeTxt(const std::filesystem::path& inputFolder) const;

    // Strength file: a heading, then line k for the element the solver
    // numbers k, its second field the strength. A missing file keeps the
    // previous values.
    void ReadElementStrength(const std::filesystem::path& path);
    double GetElementStrength(int id) const;  // 0.0 when none
    void GetStrengthMaxMinValue(double& maximum, double& minimum) const;
    // Equivalent-strain file: per line the element's solver number and its
    // values (stored as their mean; the first row of an element wins), or
    // the number and "NULL" for an element the solver removed; "end" ends it.
    void ReadElementEqstn(const std::filesystem::path& path);
    double GetElementEqstn(int id) const;  // 0.0 when none
    void SetEqstnThreshold(double threshold) { m_eqstnThreshold = threshold; }
    double GetEqtsnThreshold() const { return m_eqstnThreshold; }
    void AddHideElementId(int id) { m_hidden[id] = true; }
    // A step's strengths by the solver's element numbers (number k + 1 at
    // index k), none for an element the solver removed: they replace the
    // strengths, their range and the removed elements.
    void SetStepStrengths(const std::vector<std::optional<double>>& byNumber);
    int IsHide(int id) const;

    // Advanced by every change of the slots (filing, removal, resizing), so
    // whoever keeps element ids or pointers can tell they may be stale.
    unsigned long long GetChangeCount() const { return m_changeCount; }

    // Estimated bytes: the elements and the face-key map.
    double getMemory() const;
    // Empties the strength values and drops the hierarchy.
    void Clear();

    // ---- Bounding-volume hierarchy ----
    // In a data set (2D or 3D), starts building the hierarchy on a worker thread,
    // once per fill: the boxes of elements 1 to the count are taken now and
    // the worker uses nothing else. Until it is complete, queries scan.
    // Boxes for every id 0 to the count (the boxes of the elements' nodes, as
    // a reader that made the elements has them) are used as they are;
    // otherwise they are taken from the elements.
    void BuildBVHTree(std::vector<Box3> boxes = {});
    // Appends the ids of the elements whose box spans the coordinate on the
    // axis (0 x, 1 y, anything else z); the same set whether the hierarchy
    // is complete or not.
    void GetIntersectElements(float coordinate, int axis, std::list<int>& out) const;
    // The ids, ascending, of the elements whose box meets the segment a-b
    // (boxes widened by a small tolerance, so that every element the segment
    // touches is listed); the same set whether the hierarchy is complete or not.
    void GetElementsAlongSegment(const MPoint3& a, const MPoint3& b, std::vector<int>& out) const;
    bool IsBVHBuilt() const { return m_bvhBuilt.load(std::memory_order_acquire); }
    // Waits until a build in progress has finished.
    void WaitForBVHBuild();
    const BVHNode* GetBVHRoot() const { return IsBVHBuilt() ? m_bvhRoot.get() : nullptr; }

protected:
    void GetBVHNodeElements(float coordinate, int axis, const BVHNode* node, std::list<int>& out) const;
    void GetBVHNodeElementsAlong(const MPoint3& a, const MPoint3& b, const BVHNode* node, std::vector<int>& out) const;

private:
    // Any change of the slots ends the hierarchy: a build in progress is
    // stopped and joined, a built one dropped, and a new build may start.
    void DropBVH();
    void SetBVHRoot(std::unique_ptr<BVHNode> root) { m_bvhRoot = std::move(root); }
    void buildCompleted() { m_bvhBuilt.store(true, std::memory_order_release); }
    void WidenBox(const CElement& element);
    bool ElementSpans(int id, double x, int axis) const;
    void Changed() {
        m_numberingStale = true;
        ++m_changeCount;
    }

    std::map<int, double> m_strength;
    std::map<int, double> m_eqstn;
    std::map<int, bool> m_hidden;
    std::vector<std::unique_ptr<CElement>> m_elements;
    CFaceKeyMap m_faceKeys;
    double m_eqstnThreshold = 0.0;
    double m_strengthMax = -2e32;
    double m_strengthMin = 2e32;
    int m_count = 0;
    Box3 m_box;
    CFileObject* m_owner;

    mutable CSolverNumbering m_numbering;
    mutable bool m_numberingStale = true;
    unsigned long long m_changeCount = 0;

    std::unique_ptr<BVHNode> m_bvhRoot;
    std::atomic<bool> m_bvhBuilt{false};
    std::atomic<bool> m_bvhStop{false};
    bool m_bvhStarted = false;
    std::thread m_bvhWorker;
};
