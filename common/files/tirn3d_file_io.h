#pragma once
// The reader of the system's own text format (".3dtirn" models and results,
// and the thermo-hydro-mechanical "head" files): a variable line, a zone
// line with the node and element counts, the node rows and the element rows,
// optionally followed by a bolt section.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/box3.h"

class CContourData;
class CExportProgress;
class CFileObject;
class CReadReport;
class CLineBlocks;
struct NodeRowLayout;

class CTirn3DFileIO {
public:
    CTirn3DFileIO() = default;
    CTirn3DFileIO(const CTirn3DFileIO&) = delete;
    CTirn3DFileIO& operator=(const CTirn3DFileIO&) = delete;
    virtual ~CTirn3DFileIO() = default;

    // Fills the data set from its file. 1 when read to the end; 0 when a row
    // or a count is refused (what was stored stays, the model is not
    // completed and the file type is not changed).
    virtual int readFile(CFileObject* file);
    // The same from a copy of the whole text (for a file already in memory).
    virtual int readFile_New(CFileObject* file);
    // The same from another path than the data set's file name, and from a text.
    int readPath(CFileObject* file, const std::filesystem::path& path);
    int readText(CFileObject* file, std::string text);

    int GetNodeCount() const { return m_nodeCount; }
    int GetElementCount() const { return m_elementCount; }
    const std::vector<std::string>& GetColumnNames() const { return m_columnNames; }

private:
    int Read(CLineBlocks& lines);
    void ParseVariables(std::string_view line);
    // False for a zone whose values are not given node by node.
    bool ParseZone(std::string_view line);
    // Parses the zone line and sizes the tables; false, with the problem
    // reported, for a zone that cannot be read.
    bool ReadZone(std::string_view line, std::size_t lineNumber, std::size_t remainingBytes, CReadReport& report);
    // Numbers a node row must hold: the coordinates and every named value.
    int RequiredNodeValues() const;
    NodeRowLayout NodeLayout() const;
    // Reads the node rows and then the element rows, from the first row on,
    // a batch of lines at a time; every row that is not what the format
    // says is reported with its line. Stops after the last element row or
    // at the end of the text; `lineNumber` is then that of the last line read.
    // Between batches the progress is shown and pending input handled; false
    // when Escape asked to stop.
    bool ReadRows(CLineBlocks& lines, std::string_view firstRow, std::size_t& lineNumber, int& nodesRead,
                  int& elementsRead, CReadReport& report, CExportProgress& progress);
    void Finish();

    int m_nodeCount = 0;
    int m_elementCount = 0;
    std::vector<std::string> m_columnNames;
    CFileObject* m_file = nullptr;

    // State of one reading.
    int m_coordinateColumns = 3;
    std::vector<CContourData*> m_columnVariables;  // per value column; null when unnamed
    // The boxes of the elements' nodes by id, for the hierarchy build.
    std::vector<Box3> m_elementBoxes;
};
