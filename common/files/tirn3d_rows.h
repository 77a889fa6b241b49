#pragma once
// The node and element rows of a ".3dtirn" text converted on the worker
// threads a batch at a time, into nodes and elements ready to be filed, and
// the value ranges of each run of rows. What depends on the order of the
// file (filing, the topology, the problems reported) stays with the reader,
// which takes the results in row order: the data set is the same as when
// every row is converted in turn.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class CCell;
class CContourData;
class CElement;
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

class CNodeRowBatch {
public:
    // Converts rows[i] into the node of id firstId + i; a row that is not
    // what the format says gives no node.
    void Convert(const std::vector<std::string_view>& rows, int firstId, const NodeRowLayout& layout);
    // The node of rows[i], null for a refused row; taken by the caller.
    std::unique_ptr<CCell>& Node(std::size_t i) { return m_nodes[i]; }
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

    std::vector<std::unique_ptr<CCell>> m_nodes;
    std::vector<RunRanges> m_runs;
};

// Converts rows[i] into the element of id firstId + i (material 1); a row
// of fewer than 3 or more than 8 node numbers, or one that is not a
// positive whole number, gives none.
void ConvertElementRows(const std::vector<std::string_view>& rows, int firstId, CFileObject* owner,
                        std::vector<std::unique_ptr<CElement>>& elements);
