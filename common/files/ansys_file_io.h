#pragma once
// The reader of ANSYS CDB text in its blocked form: nodes from NBLOCK,
// elements from EBLOCK with a default material for every material number,
// and the constraint, force and surface-load command lines kept as text for
// the solver input writers. The unblocked material section is skipped.
#include <filesystem>
#include <string>
#include <string_view>

class CFileObject;

class CAnsysFileIO {
public:
    CAnsysFileIO() = default;
    virtual ~CAnsysFileIO() = default;

    // Reads the file at the given path into the data set (the older form
    // reads the data set's own file name: readFile_New).
    virtual int readFile(CFileObject* file, const std::filesystem::path& path);
    // 1 when read; 0 when the file cannot be read, the data set has no
    // variables, or an element names a node the file does not define.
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
    int ParseCellHead(std::string_view line, int& count, CFileObject* file);
    int ParseCellDataFormat(std::string_view line, CFileObject* file);
    int ParseCellDataContent(std::string_view line, CFileObject* file);
    int ParseEllementHead(std::string_view line, int& count, CFileObject* file);
    int ParseEllementDataFormat(std::string_view line, CFileObject* file);
    // 1 when the row was taken; `continuation` becomes the number of the
    // element's further lines (nodes beyond the first line).
    int ParseEllementDataContent(std::string_view line, CFileObject* file, int& continuation);
    int ReadMaterialContent(std::string_view line, CFileObject* file) const;

private:
    int m_nElementFieldWidth = 8;
    int m_nElementFieldCount = 19;
    // Bytes of the file being read: head counts are bounded by it.
    std::size_t m_fileBytes = 0;
};
