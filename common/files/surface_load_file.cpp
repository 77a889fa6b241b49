// SFELI.lis: pressures on element faces as an element surface-load listing,
// elements and nodes named by the solver's consecutive numbers.
#include <algorithm>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/solver_files.h"
#include "platform/system/numbers.h"

namespace {

constexpr int kIdWidth = 8;
constexpr int kValueWidth = 13;
// As wide as the element and face columns together, 2 * 8, which the later rows of a face leave
// blank. Change it along with kIdWidth.
const std::string kContinuation(16, ' ');

std::string Header(bool hasLoads) {
    return std::string(hasLoads ? "1" : "0") + "\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\n\n\n\n";
}

std::string Id(long id) { return SolverColumn(plat::sys::FormatC(" %ld", id), kIdWidth); }

// A face-load value text as the listing prints it.
std::string LoadValue(const std::string& text) {
    // The step through float cuts the value to single precision before it is printed: 16777217
    // becomes 16777216.000000.
    return plat::sys::FormatC(" %.6f", static_cast<double>(static_cast<float>(plat::sys::AtoF(text))));
}

// Rows of one face: node, first value, second value; the first row joins the head.
std::string FaceRows(long element, long face, const std::vector<long>& nodes, const std::vector<std::string>& first,
                     const std::vector<std::string>& second) {
    std::string text = Id(element) + Id(face);
    const auto at = [](const std::vector<std::string>& list, std::size_t i) {
        return list.empty() ? std::string() : list[std::min(i, list.size() - 1)];
    };
    // The longest list sets the number of rows, and a shorter one repeats its last entry: four
    // nodes with one value give four rows with that value. nodes must not be empty, because
    // nodes.size() - 1 would wrap; the callers see to that.
    const std::size_t rows = std::max({nodes.size(), first.size(), second.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        if (i > 0) text += kContinuation;
        text += Id(nodes[std::min(i, nodes.size() - 1)]) + SolverColumn(at(first, i), kValueWidth) +
                SolverColumn(at(second, i), kValueWidth) + "\n";
    }
    return text;
}

// The file ends right after its last row; without rows, after the header.
std::string WithoutLastLineFeed(std::string text) {
    // Header(true) serves for both flags, as the two forms differ in one digit and not in length.
    // The header's own line feeds stay.
    if (text.size() > Header(true).size() && text.back() == '\n') text.pop_back();
    return text;
}

// The text between the n-th and (n+1)-th comma, or nullopt when either is missing.
std::optional<std::string> CommaField(const std::string& line, int n) {
    // For "SFE,12,3,1" n = 1 gives "12" and n = 2 gives "3"; n = 3 gives nullopt, since no comma
    // closes the last field.
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.find(',', start);
        if (start == std::string::npos) return std::nullopt;
        ++start;
    }
    const std::size_t end = line.find(',', start);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(start, end - start);
}

// A run of blanks separates once; a tab does not separate. A piece made only of line-end
// characters is dropped.
std::vector<std::string> BlankSeparated(const std::string& line) {
    std::vector<std::string> values;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        std::size_t end = line.find(' ', start);
        std::string value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        if (!value.empty()) values.push_back(value);
        start = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return values;
}

}  // namespace

bool CFileObject::WriteLisData() { return WriteLisData(CSystemConfig::GetInstance()->GetInputPath()); }

// The sources are not merged; one is chosen in this order: the face loads by element, the 2D edge
// loads, m_inputList when it has text, else the surface-load lines. SetInputlist may have filled
// one of the first two from its text, which then goes out through them. With all four empty the
// file is a header with the flag 0.
bool CFileObject::WriteLisData(const std::filesystem::path& inputFolder) {
    const CSolverNumbering& nodes = m_cells->GetSolverNumbering();
    const CSolverNumbering& elements = m_elements->GetSolverNumbering();
    std::string text;
    if (!m_faceLoads.empty()) {
        std::vector<std::pair<int, const FaceLoads::value_type*>> ordered;
        // The loads are keyed by element pointer, so their own order is not relied on. Pointers to
        // the entries are sorted by element id instead; they stay valid because the loads do not
        // change here.
        for (const auto& entry : m_faceLoads)
            if (entry.first && entry.second) ordered.emplace_back(entry.first->GetElementID(), &entry);
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        text = Header(true);
        for (const auto& [id, entry] : ordered) {
            // 0 is taken as "no solver number", for nodes as well: such an element is left out.
            const long element = elements.NumberOf(id);
            if (element == 0) continue;
            for (const auto& [face, value] : *entry->second) {
                std::vector<int> ids;
                entry->first->GetFaceIds(face, ids);
                std::vector<long> numbers;
                for (int node : ids) numbers.push_back(nodes.NumberOf(node));
                // One node without a number drops the whole face. The empty test keeps FaceRows'
                // precondition.
                if (numbers.empty() || std::count(numbers.begin(), numbers.end(), 0L) > 0) continue;
                // The single value is repeated for each node: 2.5 on a face of four nodes gives
                // four rows with 2.500000 and 0.000000.
                text += FaceRows(element, face, numbers, {LoadValue(value)}, {LoadValue("0")});
            }
        }
    } else if (!m_faceElements2D.empty()) {
        // The 2D loads lie in parallel lists sharing one index, so a list of indices is sorted and
        // the lists stay as they are. A null element sorts as -1 and is skipped below.
        std::vector<std::size_t> order(m_faceElements2D.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const auto idOf = [this](std::size_t i) { return m_faceElements2D[i] ? m_faceElements2D[i]->GetElementID() : -1; };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return idOf(a) < idOf(b); });
        text = Header(true);
        for (std::size_t i : order) {
            CElement* element = m_faceElements2D[i];
            if (!element || i >= m_startNodes2D.size() || i >= m_endNodes2D.size() || i >= m_faceValues2D.size() ||
                !m_startNodes2D[i] || !m_endNodes2D[i])
                continue;
            const int start = m_startNodes2D[i]->GetCellId();
            const int end = m_endNodes2D[i]->GetCellId();
            const long number = elements.NumberOf(element->GetElementID());
            const long startNumber = nodes.NumberOf(start);
            const long endNumber = nodes.NumberOf(end);
            if (number == 0 || startNumber == 0 || endNumber == 0) continue;
            // Unlike in the branch above, GetFaceIds is given the node ids here and returns the
            // face number.
            text += FaceRows(number, element->GetFaceIds(std::vector<int>{start, end}), {startNumber, endNumber},
                             {LoadValue(m_faceValues2D[i])}, {LoadValue("0")});
        }
    } else if (m_inputList.empty()) {
        text = Header(!m_surfaceLoadLines.empty());
        // Lines come in fours: a head and its values, then a second head and its values. An
        // incomplete last group is not read: 10 lines give groups at 0 and 4.
        for (std::size_t g = 0; g + 3 < m_surfaceLoadLines.size(); g += 4) {
            const std::string& a = m_surfaceLoadLines[g];
            const std::string& b = m_surfaceLoadLines[g + 2];
            const auto elementA = CommaField(a, 1), faceA = CommaField(a, 2);
            const auto elementB = CommaField(b, 1), faceB = CommaField(b, 2);
            if (!elementA || !faceA || !elementB || !faceB) continue;
            const int id = CComFunction::atoi_Tool(*elementA);
            const int key = CComFunction::atoi_Tool(*faceA);
            // Both heads must name the same element and face, because their value lines become the
            // two value columns of the same rows.
            if (id != CComFunction::atoi_Tool(*elementB) || key != CComFunction::atoi_Tool(*faceB)) continue;
            const CElement* element = m_elements->GetElementById(id);
            if (!element) continue;
            const std::vector<std::string> first = BlankSeparated(m_surfaceLoadLines[g + 1]);
            const std::vector<std::string> second = BlankSeparated(m_surfaceLoadLines[g + 3]);
            if (first.empty() || second.empty()) continue;  // a value line without a value
            std::vector<int> faceNodes;
            const std::vector<int>& list = element->GetOrigCellIds();
            // In 3D a key that matches no visible face leaves faceNodes empty, and the group is
            // dropped below.
            for (int visible : element->GetVisibleFaceIndexs()) {
                if (Is3DMode()) {
                    std::vector<int> ids;
                    element->GetFaceIds(visible, ids);
                    // On a face of at most three nodes keys above 4 count as 4, so key 5 matches
                    // visible face 4 there.
                    const int compared = ids.size() <= 3 && key > 4 ? 4 : key;
                    if (visible == compared) faceNodes.insert(faceNodes.end(), ids.begin(), ids.end());
                } else if (list.size() == 3 || list.size() == 4) {
                    const std::size_t n = list.size();
                    // Keys count the edges backwards from the last one.
                    const std::size_t edge = key >= 2 && key <= static_cast<int>(n) ? n - static_cast<std::size_t>(key) : n - 1;
                    // With four nodes, keys 2, 3 and 4 give edges 2, 1 and 0. Key 1 and keys out
                    // of range give edge 3, which the modulo closes from list[3] to list[0].
                    faceNodes.push_back(list[edge]);
                    faceNodes.push_back(list[(edge + 1) % n]);
                }
            }
            std::vector<long> numbers;
            for (int node : faceNodes) numbers.push_back(nodes.NumberOf(node));
            if (numbers.empty() || std::count(numbers.begin(), numbers.end(), 0L) > 0) continue;
            if (Is3DMode()) {
                // The value texts go out as the lines hold them, without LoadValue's rounding.
                text += FaceRows(elements.NumberOf(id), key, numbers, first, second);
            } else {
                const auto two = [](const std::vector<std::string>& v) {
                    return std::vector<std::string>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(v.size(), 2)));
                };
                // Each visible index appended the same edge again, so the first two numbers are
                // enough. Values are cut to two as well, since a third would make FaceRows print a
                // third row.
                text += FaceRows(elements.NumberOf(id), key, {numbers[0], numbers[1]}, two(first), two(second));
            }
        }
    } else {
        return WriteSolverInputFile(inputFolder, "SFELI.lis", m_inputList);
    }
    return WriteSolverInputFile(inputFolder, "SFELI.lis", WithoutLastLineFeed(text));
}

// Keeps the text and also reads its rows into the face loads of the current mode, unless that mode
// already has some. Ids are resolved at once, so the mesh must be loaded before; with no elements
// the text is merely kept.
void CFileObject::SetInputlist(std::string text) {
    m_inputList = std::move(text);
    if (m_inputList.empty() || m_elements->GetElementSize() == 0) return;
    const bool threeD = Is3DMode() != 0;
    if (threeD ? !m_faceLoads.empty() : !m_faceElements2D.empty()) return;

    // The face being read: its element, node ids and value text.
    CElement* element = nullptr;
    std::vector<int> ids;
    std::string value;
    // Stores the face gathered so far and resets the state. It has to run before each new head
    // row, or the nodes of two faces would mix.
    const auto close = [&]() {
        if (element && !value.empty()) {
            const int face = element->GetFaceIds(ids);
            if (threeD && face != -1) {
                auto& faces = m_faceLoads[element];
                if (!faces) faces = std::make_unique<std::map<int, std::string>>();
                // emplace keeps the first value when a face is listed twice; the 2D lists below
                // take both entries.
                faces->emplace(face, value);
            } else if (!threeD && ids.size() == 2 && face != -1) {
                CCell* start = m_cells->GetCellById(ids[0]);
                CCell* end = m_cells->GetCellById(ids[1]);
                if (start && end) {
                    // The four lists grow together and only after all checks, so that one index
                    // keeps naming one load.
                    m_startNodes2D.push_back(start);
                    m_endNodes2D.push_back(end);
                    m_faceElements2D.push_back(element);
                    m_faceValues2D.push_back(value);
                }
            }
        }
        element = nullptr;
        ids.clear();
        value.clear();
    };
    // Every line is read, the last one also without a line feed; the last
    // face is closed at the end of the text.
    std::size_t start = 0;
    while (start < m_inputList.size()) {
        std::size_t end = m_inputList.find('\n', start);
        if (end == std::string::npos) end = m_inputList.size();
        std::string line = m_inputList.substr(start, end - start);
        // Without a last line feed end is the size, so start passes it and the loop ends.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens;
        ParseRowData(tokens, line);
        // The token count tells the rows apart: five open a face, three add a node, others are
        // passed over. "7 2 15 2.5 0" starts element 7 with node 15 and value 2.5, and "16 2.5 0"
        // adds node 16. The face number in the second token is not used; close finds the face from
        // its nodes.
        if (tokens.size() == 5) {
            close();
            element = m_elements->GetElementById(plat::sys::AtoI(tokens[0]));
            // An unknown element leaves the pointer null, so its further rows are ignored up to
            // the next head.
            if (element) {
                ids.push_back(plat::sys::AtoI(tokens[2]));
                value = tokens[3];
            }
        } else if (tokens.size() == 3 && element) {
            ids.push_back(plat::sys::AtoI(tokens[0]));
        }
    }
    close();
}
