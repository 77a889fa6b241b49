#pragma once
// Rebuilds a data set from a solver input folder: Nodes.txt, elements.txt,
// Materials.txt, SFELI.lis and the boundary files DN.txt and FN.txt, in the
// layouts their writers use.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CFileObject;

class CInputFolderIO {
public:
    explicit CInputFolderIO(CFileObject* file) : m_file(file) {}

    // Reads the folder into the (new, empty) data set and completes its
    // model. False, with a message, when Nodes.txt or elements.txt is
    // missing, a header count cannot be right for its file, or an element
    // names a node that is not there.
    bool Read(const std::filesystem::path& folder);

    bool ReadNode(const std::filesystem::path& path);
    bool ReadElement(const std::filesystem::path& path);
    void ReadMaterial(const std::filesystem::path& path);
    void ReadList(const std::filesystem::path& path);
    void ReadDN(const std::filesystem::path& path);
    void ReadHN(const std::filesystem::path& path);
    void ReadFN(const std::filesystem::path& path);

    // A row cut at blanks and tabs into numbers (atof / atoi) or texts.
    static void ParseRowData(std::vector<double>& out, std::string_view row);
    static void ParseRowData(std::vector<int>& out, std::string_view row);
    static void ParseRowData(std::vector<std::string>& out, std::string_view row);

    int GetNodeCount() const { return m_nodeCount; }
    int GetElementCount() const { return m_elementCount; }

private:
    void ReadBoundaryRows(const std::filesystem::path& path, const char* command);

    CFileObject* m_file;
    std::filesystem::path m_folder;
    int m_nodeCount = 0;
    int m_elementCount = 0;
};
