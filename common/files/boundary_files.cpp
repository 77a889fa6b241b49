// DN.txt, FN.txt and HN.txt: prescribed displacements, nodal forces and
// heads, every node named by the solver's consecutive number.
#include <algorithm>
#include <array>
#include <cctype>
#include <list>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "mesh/cell_table.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"

namespace {

// A count line as the solver expects it: the number ending in column 8, an empty line.
std::string CountHeader(long count) {
    // The width of 10 counts the two line feeds as well, which leaves 8 columns for the number.
    return SolverColumn(plat::sys::FormatC(" %ld\n\n", count), 10);
}

bool SameNoCase(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The next comma-ended field of a boundary line; the last field ends at the
// end of the line.
std::string NextField(const std::string& line, std::size_t& pos) {
    // After the last field pos is one past the line's size, so each further call gives an empty
    // field. For "D,5,UX" read from 2, the fields are "5" and "UX", pos ends at 7 and the value
    // comes out empty. A pos equal to the size is still valid: it is the empty field after a
    // trailing comma.
    if (pos > line.size()) return {};
    const std::size_t comma = line.find(',', pos);
    const std::size_t end = comma == std::string::npos ? line.size() : comma;
    std::string field = line.substr(pos, end - pos);
    pos = comma == std::string::npos ? line.size() + 1 : comma + 1;
    return field;
}

// Rows are gathered before their number is known; File puts the count in front once all are in.
struct RowText {
    std::string rows;
    long count = 0;
    std::string File() const { return CountHeader(count) + rows; }
};

// A stored text is written as read; an empty one as an empty set the solver can read.
std::string StoredOrEmpty(const std::string& text) { return text.empty() ? CountHeader(0) : text; }

// The D, F and H rows of the boundary lines, in this order.
std::array<RowText, 3> BoundaryLineRows(const std::list<std::string>& lines, const CSolverNumbering& numbering) {
    std::array<RowText, 3> rows;
    for (std::string line : lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        const std::size_t comma = line.find(',');
        // Without a comma there is no command field to tell the sets apart, so the line adds
        // nothing.
        if (comma == std::string::npos) continue;
        std::string command = line.substr(0, comma);
        // For a command of blanks only, the search gives npos and this erases everything; the next
        // line then works on an empty string, and no command matches.
        command.erase(0, command.find_first_not_of(' '));
        command.erase(command.find_last_not_of(' ') + 1);
        RowText* target = SameNoCase(command, "D")   ? &rows[0]
                          : SameNoCase(command, "F") ? &rows[1]
                          : SameNoCase(command, "H") ? &rows[2]
                                                     : nullptr;
        if (!target) continue;
        std::size_t pos = comma + 1;
        const std::string node = NextField(line, pos);
        const std::string label = NextField(line, pos);
        const std::string value = NextField(line, pos);
        // The line names the node by its mesh id, while the row needs the solver's number; 0
        // stands for an id the numbering does not know.
        const int number = numbering.NumberOf(CComFunction::atoi_Tool(node));
        if (number == 0) continue;  // no such node
        target->rows += SolverColumn(plat::sys::FormatC(" %d", number), 7) + "     " + label + SolverColumn(value, 11) + "\n";
        // Counted only where a row was added, so the header agrees with the rows even when lines
        // are skipped.
        ++target->count;
    }
    return rows;
}

}  // namespace

// Splits a row at its blanks, taking a run of blanks as one separator; tabs do not separate.
// Tokens are appended to what the caller's vector already holds. An empty or blank row still adds
// one empty token, so callers must not take a non-empty result for a row with data.
int CFileObject::ParseRowData(std::vector<std::string>& tokens, std::string row) {
    const std::size_t first = row.find_first_not_of(' ');
    row = first == std::string::npos ? std::string() : row.substr(first);
    // With no trailing blanks left, the last token is always what remains after the loop.
    row.erase(row.find_last_not_of(' ') + 1);
    for (std::size_t blank = row.find(' '); blank != std::string::npos; blank = row.find(' ')) {
        tokens.push_back(row.substr(0, blank));
        const std::size_t next = row.find_first_not_of(' ', blank);
        row = next == std::string::npos ? std::string() : row.substr(next);
    }
    tokens.push_back(row);
    return 1;
}

bool CFileObject::WriteUData() { return WriteUData(CSystemConfig::GetInstance()->GetInputPath()); }

// Writes DN.txt first, since edited displacements take precedence there whatever the source of the
// other two. FN.txt and HN.txt come from the boundary lines only if none of the three texts is
// stored; one stored text is enough to make a missing one an empty set, so the two sources are not
// mixed.
bool CFileObject::WriteUData(const std::filesystem::path& inputFolder) {
    if (!WriteDNData(inputFolder)) return false;
    // True keeps the DN.txt just written, which may hold edited displacements, from being replaced
    // by the D rows.
    if (m_inputDN.empty() && m_inputFN.empty() && m_inputHN.empty()) return WriteUDataByAsync(true, inputFolder);
    return WriteSolverInputFile(inputFolder, "FN.txt", StoredOrEmpty(m_inputFN)) &&
           WriteSolverInputFile(inputFolder, "HN.txt", StoredOrEmpty(m_inputHN));
}

// Derives the files from the boundary lines alone; DN.txt is included only when the caller has not
// written it. The first file that fails ends the sequence.
bool CFileObject::WriteUDataByAsync(bool dnWritten, const std::filesystem::path& inputFolder) {
    const std::array<RowText, 3> rows = BoundaryLineRows(m_boundaryLines, m_cells->GetSolverNumbering());
    if (!dnWritten && !WriteSolverInputFile(inputFolder, "DN.txt", rows[0].File())) return false;
    return WriteSolverInputFile(inputFolder, "FN.txt", rows[1].File()) &&
           WriteSolverInputFile(inputFolder, "HN.txt", rows[2].File());
}

bool CFileObject::WriteDNData(const std::filesystem::path& inputFolder) {
    // One edited value in any direction is enough to leave this branch; the file then holds the
    // edited values only, without the stored text or the D rows.
    if (m_selectedUx.empty() && m_selectedUy.empty() && m_selectedUz.empty()) {
        // No displacements edited: the stored text, else those of the boundary lines.
        const bool stored = !m_inputDN.empty() || !m_inputFN.empty() || !m_inputHN.empty();
        if (stored) return WriteSolverInputFile(inputFolder, "DN.txt", StoredOrEmpty(m_inputDN));
        return WriteSolverInputFile(inputFolder, "DN.txt",
                                    BoundaryLineRows(m_boundaryLines, m_cells->GetSolverNumbering())[0].File());
    }
    const CSolverNumbering& numbering = m_cells->GetSolverNumbering();
    // Rows by node id, x before y before z for one node.
    std::map<int, std::array<const float*, 3>> byNode;
    const std::array<const std::map<int, float>*, 3> maps{&m_selectedUx, &m_selectedUy, &m_selectedUz};
    // Indexing a new node creates three null pointers, so a direction without a value stays null
    // and is told apart from a prescribed 0. The pointers refer into the member maps, which must
    // not change until the rows are written.
    for (std::size_t axis = 0; axis < maps.size(); ++axis)
        for (const auto& [node, value] : *maps[axis]) byNode[node][axis] = &value;
    static constexpr std::array<const char*, 3> kLabels{"UX", "UY", "UZ"};
    std::string rows;
    int count = 0;
    for (const auto& [node, values] : byNode) {
        const int number = numbering.NumberOf(node);
        if (number == 0) continue;  // no such node: the solver could not place it
        for (std::size_t axis = 0; axis < values.size(); ++axis) {
            if (!values[axis]) continue;
            rows += plat::sys::Format("%d     %s     %e\n", number, kLabels[axis], static_cast<double>(*values[axis]));
            ++count;
        }
    }
    // The count goes in last because unknown nodes drop out in the loop: a node with UX and UY
    // adds 2, an unknown one 0.
    return WriteSolverInputFile(inputFolder, "DN.txt", plat::sys::FormatC("%d\n\n", count) + rows);
}

// Keeps the text and also enters its rows in the displacement maps, so once one row is taken
// WriteDNData builds DN.txt from the maps instead of copying the text. The maps are not cleared
// first: earlier entries stay unless a row names the same node and direction, and of two such rows
// the later wins.
void CFileObject::SetInputDNDatas(std::string text) {
    m_inputDN = std::move(text);
    std::size_t start = 0;
    while (start < m_inputDN.size()) {
        std::size_t end = m_inputDN.find('\n', start);
        // A last line without a line feed ends at the end of the text; start then moves past the
        // size and the loop stops.
        if (end == std::string::npos) end = m_inputDN.size();
        std::string line = m_inputDN.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens;
        ParseRowData(tokens, line);
        // Passes over the count line and the empty line of the header, which give one token each.
        // A row "5 UX 0.01" gives three and sets m_selectedUx[5] to 0.01.
        if (tokens.size() != 3) continue;
        const int node = plat::sys::AtoI(tokens[0]);
        const float value = static_cast<float>(plat::sys::AtoF(tokens[2]));
        if (SameNoCase(tokens[1], "UX")) m_selectedUx[node] = value;
        else if (SameNoCase(tokens[1], "UY")) m_selectedUy[node] = value;
        else if (SameNoCase(tokens[1], "UZ")) m_selectedUz[node] = value;
    }
}
