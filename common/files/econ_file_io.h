#pragma once
// The reader of element-contour files (".econ"): results whose values
// belong to the elements. A variable line, a zone line, the element rows
// (material, node ids, values) and then the node rows. An element row may be
// written over two lines: a row short of pieces (more than two, fewer than
// the material, the node ids and one value per column) whose next line holds
// exactly the missing pieces is one row.
#include <filesystem>
#include <string_view>
#include <vector>

class CContourData;
class CFileObject;

class CEconFileIO {
public:
    // 1 when the file was read to its end; 0 when it cannot be read, its
    // first line is no variable line, its zone line is incomplete or claims
    // more rows than the file holds, or an element names a missing node.
    int ReadFile(CFileObject* file);
    int ReadFile(CFileObject* file, const std::filesystem::path& path);

protected:
    int ParseBLName(std::string_view line);
    int ParseNum(std::string_view line, std::size_t remainingBytes);
    // The element of a row's pieces; a row of two pieces or fewer makes none.
    void ParseElemData(const std::vector<std::string_view>& pieces);
    void ParseCellData(std::string_view row);
    // An element row cut at blanks, or at tabs when it holds one.
    static std::vector<std::string_view> ParseRowData(std::string_view row);

private:
    // Material, node ids and one value per column.
    std::size_t FullRowSize() const;
    // Whether the line holds exactly what the short row lacks.
    bool IsRestOfRow(const std::vector<std::string_view>& shortRow, std::string_view line) const;

    int m_nodeCount = 0;
    int m_elementCount = 0;
    int m_nodesRead = 0;
    int m_elementsRead = 0;
    int m_nodeIdsPerRow = 8;
    CFileObject* m_file = nullptr;
    std::vector<CContourData*> m_columns;  // the variables of the value columns
    std::vector<double> m_numbers;
};
