#pragma once
// The reader of ANSYS CDB text in its blocked form: nodes from NBLOCK,
// elements from EBLOCK with a default material for every material number,
// and the constraint, force and surface-load command lines kept as text for
// the solver input writers. The unblocked material section is skipped.
//
// A read takes the whole file first and stores nothing of the mesh until it
// has found no fault: the element types ("ET" lines may follow the blocks)
// decide which elements are kept and whether the model is plane or solid,
// and only the nodes of kept elements are stored.
#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/read_report.h"

class CFileObject;

class CAnsysFileIO {
public:
    CAnsysFileIO() = default;
    virtual ~CAnsysFileIO() = default;

    // Reads the file at the given path into the data set (the older form
    // reads the data set's own file name: readFile_New). 1 when read; 0 when
    // the file cannot be read, the data set has no variables, or the file is
    // at fault, which one message then says.
    virtual int readFile(CFileObject* file, const std::filesystem::path& path);
    virtual int readFile_New(CFileObject* file);

    int GetElementFieldWidth() const { return m_nElementFieldWidth; }
    int GetElementFieldCount() const { return m_nElementFieldCount; }

protected:
    int IsValidUData(std::string_view line) const;
    int IsValidLisData(std::string_view line, std::string_view previous) const;
    int IsValidData(std::string_view line) const;
    // 1 for a block head, a material-section opening, or an "EN" line with
    // three commas; kind 1 node block, 2 element block, 3 material section.
    int IsValidStartMark(std::string_view line, int& kind) const;
    // The row count of a block head: the number after its last comma, or
    // kNoCount when the head gives none (the block then ends at its "-1"
    // row). 0 for a count that is no positive number.
    int ParseCellHead(std::string_view line, int& count);
    int ParseCellDataFormat(std::string_view line);
    int ParseCellDataContent(std::string_view line);
    int ParseEllementHead(std::string_view line, int& count);
    int ParseEllementDataFormat(std::string_view line);
    // 1 when the row was taken; `continuation` becomes the number of the
    // element's further lines (nodes beyond the first line).
    int ParseEllementDataContent(std::string_view line, int& continuation);
    int ReadMaterialContent(std::string_view line) const;

    static constexpr int kNoCount = -1;

private:
    struct NodeRow {
        int id;
        double x, y, z;
        std::size_t line;
    };
    struct ElementRow {
        static constexpr int kMaxNodeFields = 8;  // node fields on an element's first line
        int id;
        int material;
        int type;
        int listedNodes;  // the row's node count, 0 when it gives none
        int nodeFields;   // node fields present on the first line
        std::array<int, kMaxNodeFields> nodes;
        std::size_t line;
    };
    // A kept element: its row and how many of its first nodes are corners.
    struct KeptElement {
        const ElementRow* row;
        int corners;
    };
    enum class Block { None, Nodes, Elements, Materials };

    void Reset(const std::filesystem::path& path);
    // Handles one line outside a block; true when it opens one.
    bool ReadOutsideLine(CFileObject& file, std::string_view line);
    void ReadElementType(std::string_view line);
    // False when the line ends its block without belonging to it.
    bool ReadBlockLine(std::string_view line, const std::filesystem::path& path);
    // The rest of a block whose head or format is at fault, up to its end.
    void SkipRowsToBlockEnd();
    void CloseBlock();
    void ReportUnfinishedBlock(bool atEnd);
    // Chooses the elements to keep and checks their nodes; empty on a fault.
    std::vector<KeptElement> ChooseElements();
    // The node rows sorted by id; a fault for every id given twice.
    void SortNodes();
    const NodeRow* FindNode(int id) const;
    void Store(CFileObject& file, const std::vector<KeptElement>& kept);

    int m_nElementFieldWidth = 8;
    int m_nElementFieldCount = 19;
    int m_nodeIntegerWidth = 8;
    int m_nodeRealWidth = 20;

    // State of one read.
    CReadReport m_report{std::filesystem::path()};
    std::size_t m_lineNumber = 0;
    Block m_block = Block::None;
    bool m_headSeen = false;
    bool m_formatSeen = false;
    bool m_skipRows = false;  // rows of a block whose head or format is at fault
    int m_rowCount = 0;       // from the head, or kNoCount
    int m_rowsRead = 0;
    int m_continuation = 0;
    std::size_t m_materialLines = 0;
    std::string m_previous;
    std::map<int, int> m_elementTypes;  // "ET" lines: type → element number
    std::vector<NodeRow> m_nodeRows;
    std::vector<ElementRow> m_elementRows;
    std::vector<bool> m_nodeUsed;  // by position in the sorted node rows
};
