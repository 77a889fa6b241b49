#pragma once
// The nodes of one data set in a vector indexed by id, with ten spare slots
// beyond the count a reader announces; the solver's node file Nodes.txt;
// the per-step displacement files of the solver.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/mpoint3.h"
#include "foundation/pointer_view.h"
#include "mesh/cell.h"
#include "mesh/solver_numbering.h"
#include "mesh/variable_ref.h"

class CFileObject;

class CCellTable {
public:
    // The largest count a file header may announce: a corrupt header must
    // not size billions of slots.
    static constexpr int kMaxCellCount = 20'000'000;
    static constexpr int kSpareSlots = 10;

    explicit CCellTable(CFileObject* owner);
    ~CCellTable();
    CCellTable(const CCellTable&) = delete;
    CCellTable& operator=(const CCellTable&) = delete;

    // Deletes every node and forgets the displacements.
    void Clear();
    // Count = n and n + 10 slots (slots beyond them are dropped with their
    // nodes). False, with nothing changed, for n below 0 or above
    // kMaxCellCount.
    bool SetCellSize(int n);
    // Files the node under its id; 1 when stored. 0 for null; 0 with the
    // message "读取文件错误，请仔细检查文件的数据格式!" for an id outside the
    // slots or one that a node already has (the first node stays). A node
    // that is not stored is destroyed.
    int addCells(std::unique_ptr<CCell> node);
    // A new node filed by addCells; when stored, the data set's X, Y and Z
    // ranges are widened by it and, in a data set with the variable
    // "Node Num", the id is appended as that value. 1 when stored, else 0.
    int BuildCell(int id, const double& x, const double& y, const double& z);
    // The same from a fixed-width row of an ANSYS node block: id in the first
    // integer field, two integer fields skipped, then x and y in real fields
    // and z the first number of the rest; a field beyond the row reads 0.
    int BuildCell(const std::string& row);
    // Field widths from the block's format, "(3i8,6e20.13)" giving 8 and 20;
    // a format without a comma (or a width that is no positive number)
    // changes nothing.
    void SetDataFormat(const std::string& format);

    // Keeps a table of values that nodes filed here point into, until the
    // table is cleared (CCell's table constructor).
    void KeepValues(std::unique_ptr<double[]> values);

    // Null for an id outside the slots or without a node.
    CCell* GetCellById(const int& id) const;
    // Id of the highest slot with a node; 0 when there is none.
    int GetLastCellId() const;
    // The slots as node pointers, null for an empty slot; the table keeps
    // ownership.
    PointerView<CCell> GetCellList() const { return PointerView<CCell>(m_cells); }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }  // slots, spares included
    int GetCellNum() const { return m_count; }
    double GetDispScale() const { return m_dispScale; }
    void SetDispScale(double scale) { m_dispScale = scale; }

    // The solver's numbering of the present nodes (every node id, slot 0
    // included, in ascending order), brought up to date on demand.
    const CSolverNumbering& GetSolverNumbering() const;

    // Writes Nodes.txt into the input folder (created, one level, when
    // missing): "\t<count>" and an empty line, then per node its solver
    // number right-aligned in 7 and x, y, z as "%.8e" right-aligned in 20.
    // False when the folder cannot be made or the file not written.
    bool WriteComputeTxt(const std::filesystem::path& inputFolder) const;

    // Replaces the displacements by those of a solver displacement file:
    // line k belongs to the node the solver numbers k (its own leading
    // number is not read), x and y in fields 2 and 3, z in field 4 when the
    // line has exactly four fields. A missing file leaves none.
    void ReadCellDisplacement(const std::filesystem::path& path, double scale);
    // The same from displacements by the solver's node numbers (number
    // k + 1 at index k).
    void SetCellDisplacements(const std::vector<MPoint3>& byNumber, double scale);
    // The scaled displacement of the file when one was read (zero for a node
    // without a line); else the node's values 3 to 5 (3D, six values) or 3
    // and 4 (2D, five values); else zero.
    MPoint3 GetCellDisplacement(int id) const;

    // Estimated bytes of the nodes.
    double getMemory() const;

private:
    void Changed() { m_numberingStale = true; }
    void WidenRanges(CCell& cell);

    // Before the nodes, so that it goes after them.
    std::vector<std::unique_ptr<double[]>> m_valueTables;
    std::vector<std::unique_ptr<CCell>> m_cells;
    std::map<int, MPoint3> m_displacements;
    int m_integerWidth = 8;
    int m_realWidth = 20;
    double m_dispScale = 1.0;
    int m_count = 0;
    CFileObject* m_owner;

    mutable CSolverNumbering m_numbering;
    mutable bool m_numberingStale = true;

    // What BuildCell widens, resolved once per fill.
    CVariableRef m_x{"X"};
    CVariableRef m_y{"Y"};
    CVariableRef m_z{"Z"};
    CVariableRef m_nodeNumber{"Node Num"};
};
