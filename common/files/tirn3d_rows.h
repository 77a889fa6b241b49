#pragma once
// The node and element rows of a ".3dtirn" text converted on the worker
// threads a batch at a time into tables of numbers, with the value ranges of
// each run of rows, and the faces and node boxes of the elements. The nodes
// and elements themselves are allocated by the reader's thread, so that the
// objects a data set keeps lie together in one heap, which gives them back
// when it closes; what depends on the order of the file (filing, the face
// toggles, the problems reported) keeps the order of the rows: the data set
// is the same as when every row is converted in turn. The node values lie
// in one table per batch, which the node table keeps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/box3.h"
#include "mesh/element.h"
#include "mesh/face_key.h"
#include "mesh/face_key_map.h"

class CCell;
class CContourData;
class CElementTable;
class CFileObject;

// How a node row becomes a node: the coordinates, then the node's id when
// the data set has the variable "Node Num", then the named value columns.
struct NodeRowLayout {
    int coordinateColumns = 3;   // 2: z is 0
    std::size_t required = 3;    // numbers a row must hold
    CContourData* x = nullptr;   // ranges widened by the coordinates and the id
    CContourData* y = nullptr;
    CContourData* z = nullptr;
    CContourData* nodeNumber = nullptr;
    // Per value column after the coordinates, the variable it fills; null
    // for a column without a variable (not stored).
    std::vector<CContourData*> columns;
};

// The coordinates of the nodes by id, three a node: the elements' boxes are
// widened from this dense table, where the node objects would cost a few
// trips to memory for each node of each element. An id no row gave reads 0;
// an element that names it fails the read anyway.
struct NodePoints {
    std::vector<double> xyz;

    void Resize(std::size_t ids) { xyz.resize(3 * ids); }
    std::size_t size() const { return xyz.size() / 3; }
};

class CNodeRowBatch {
public:
    // Converts rows[i] into the values of the node of id firstId + i, and
    // its coordinates into `points` (sized for those ids).
    void Convert(const std::vector<std::string_view>& rows, int firstId, const NodeRowLayout& layout, NodePoints& points);
    // The node of rows[i]; null for a row that is not what the format says.
    // Its values stay in the batch's table until TakeValues.
    std::unique_ptr<CCell> TakeNode(std::size_t i);
    // The table the taken nodes point into, for their node table to keep;
    // the next Convert begins a new one.
    std::unique_ptr<double[]> TakeValues() { return std::move(m_values); }
    // Widens the ranges of the layout's variables by the converted rows.
    void WidenRanges(const NodeRowLayout& layout) const;

private:
    struct Range {
        double low = 0, high = 0;
        bool any = false;
    };
    struct RunRanges {
        std::size_t begin = 0;
        std::vector<Range> ranges;  // x, y, z, node number, then per column
    };

    int m_firstId = 1;
    std::size_t m_stride = 0;      // values a node keeps
    std::unique_ptr<double[]> m_values;  // m_stride per row
    std::vector<char> m_valid;     // per row
    std::vector<RunRanges> m_runs;
};

class CElementRowBatch {
public:
    // Converts rows[i] into the node numbers of the element of id firstId + i.
    void Convert(const std::vector<std::string_view>& rows, int firstId);
    // Makes the elements of the converted rows (allocated on this thread,
    // filled on the workers), each with the keys of the faces it toggles,
    // and writes the box of the nodes of rows[i] into boxes[i]. While
    // the data set's mode is not fixed, the first element fixes it here and
    // toggles its faces at once (CElement::BuildTopo): the faces of the
    // others depend on the mode. The boxes take the nodes of `points`.
    void Make(CFileObject* owner, std::span<Box3> boxes, const NodePoints& points);
    // The element of rows[i] (material 1); null for a row of fewer than 3 or
    // more than 8 node numbers, or one that is not a positive whole number.
    std::unique_ptr<CElement> TakeElement(std::size_t i) { return std::move(m_made[i]); }
    // Toggles the faces of the rows in the table's face-key map, as
    // CElement::BuildTopo does for each row in turn.
    void ToggleFaces(CElementTable& table) const;

private:
    int m_firstId = 1;
    std::vector<int> m_nodes;   // kMaxNodeIds per row
    std::vector<int> m_counts;  // node numbers per row, 0 for a refused row
    std::vector<std::unique_ptr<CElement>> m_made;
    // kMaxFaces per row; unused beyond a row's faces, and for a row whose
    // faces are toggled already.
    std::vector<CFaceKeyMap::Entry> m_toggles;
};
