// The element table's solver files: elements.txt, and the strength and
// equivalent-strain files of the result playback.
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "mesh/cell_table.h"
#include "mesh/element_shape.h"
#include "mesh/element_table.h"
#include "mesh/solver_files.h"
#include "platform/system/encoding.h"

namespace {

// The node ids of a solver row: as stored when the element has exactly the
// row's number of ids; otherwise padded from the distinct nodes the way the
// solver tells degenerate shapes apart. nullopt when neither fits.
std::optional<std::vector<int>> SolverRowNodes(const CElement& element, bool threeD) {
    // Returned ids are still the data set's own ids; WriteComputeTxt turns them into solver node
    // numbers afterwards.
    const std::vector<int>& stored = element.GetOrigCellIds();
    const std::size_t width = threeD ? 8 : 4;
    // A full-width list passes through unchanged, repeated ids included, so a row that was stored
    // already padded keeps its order.
    if (stored.size() == width) return stored;
    if (stored.size() > width) return std::nullopt;
    const DistinctNodeIds d(stored);
    const auto N = [&](int i) { return d.ids[static_cast<std::size_t>(i)]; };
    // The kind comes from the count of distinct ids, not from the stored length. In 3D, a prism
    // with distinct ids 11 to 16 becomes 11 12 13 13 14 15 16 16.
    switch (KindOfElement(threeD, d.count)) {
        case ElementKind::Triangle: return std::vector<int>{N(0), N(1), N(2), N(2)};
        case ElementKind::Tetrahedron: return std::vector<int>{N(0), N(1), N(2), N(2), N(3), N(3), N(3), N(3)};
        case ElementKind::Pyramid: return std::vector<int>{N(0), N(1), N(2), N(3), N(4), N(4), N(4), N(4)};
        case ElementKind::Prism: return std::vector<int>{N(0), N(1), N(2), N(2), N(3), N(4), N(5), N(5)};
        default: return std::nullopt;
    }
}

std::string Field(long value, int width) { return SolverColumn(" " + std::to_string(value), width); }

// The integer part of a number read from a result file; nullopt beyond int.
std::optional<int> TruncatedId(double value) {
    // The bounds are one wider than int because the cast drops the fraction: 2147483647.5 still
    // becomes 2147483647. The test is written as a negation so that NaN, which fails both
    // comparisons, also gives nullopt; casting such values would be undefined.
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0)) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

// The whole text is built in memory and handed over in one call at the end, so an early return on
// a bad element leaves no half-written file.
bool CElementTable::WriteComputeTxt(const std::filesystem::path& inputFolder) const {
    const CCellTable* cells = m_owner ? m_owner->GetCellTable() : nullptr;
    if (cells == nullptr) return false;
    const bool threeD = m_owner->Is3DMode() != 0;
    const CSolverNumbering& nodeNumbers = cells->GetSolverNumbering();
    const CSolverNumbering& numbering = GetSolverNumbering();
    std::string text = "\t " + std::to_string(numbering.Count()) + "\n\n";
    for (int number = 1; number <= numbering.Count(); ++number) {
        // The pointer is dereferenced without a test, which relies on the numbering listing only
        // ids that have an element. GetSolverNumbering has just brought it up to date.
        const CElement& element = *GetElementById(numbering.IdOf(number));
        const std::optional<std::vector<int>> nodes = SolverRowNodes(element, threeD);
        if (!nodes) return false;
        text += Field(number, 10) + Field(element.GetMaterialId(), 3);
        for (int id : *nodes) {
            // Number 0 means that the id has no node in the numbering, so the row cannot be
            // written.
            const int nodeNumber = nodeNumbers.NumberOf(id);
            if (nodeNumber == 0) return false;
            text += Field(nodeNumber, 10);
        }
        text += '\n';
    }
    return WriteSolverInputFile(inputFolder, "elements.txt", text);
}

void CElementTable::ReadElementStrength(const std::filesystem::path& path) {
    const std::optional<std::vector<std::string>> lines = ReadResultLines(path);
    // This return has to come before the resets below, or a missing file would wipe the previous
    // strengths.
    if (!lines) return;
    // The range starts inverted, so the first ordinary strength replaces both ends. If no line
    // yields a strength, the maximum stays below the minimum.
    m_strengthMax = -2e32;
    m_strengthMin = 2e32;
    m_strength.clear();
    const CSolverNumbering& numbering = GetSolverNumbering();
    for (std::size_t number = 1; number < lines->size(); ++number) {
        const std::string& line = (*lines)[number];
        if (line.empty()) continue;
        std::vector<std::string> fields;
        CComFunction::SplitString(line, " ", fields);
        const int id = numbering.IdOf(static_cast<int>(number));
        // The first field is not compared with the line index; a line with fewer than two fields
        // or without a matching element is passed over.
        if (fields.size() < 2 || id < 0) continue;
        const double strength = CComFunction::atod_Tool(fields[1]);
        m_strength[id] = strength;
        if (strength > m_strengthMax) m_strengthMax = strength;
        if (strength <= m_strengthMin) m_strengthMin = strength;
    }
}

void CElementTable::SetStepStrengths(const std::vector<std::optional<double>>& byNumber) {
    m_strengthMax = -2e32;
    m_strengthMin = 2e32;
    m_strength.clear();
    // Removed elements belong to one step, so those of the previous step are forgotten. The
    // equivalent strains are left alone.
    m_hidden.clear();
    const CSolverNumbering& numbering = GetSolverNumbering();
    for (std::size_t k = 0; k < byNumber.size(); ++k) {
        // Index 0 holds solver number 1. Values beyond the last numbered element find no id and
        // are ignored.
        const int id = numbering.IdOf(static_cast<int>(k) + 1);
        if (id < 0) continue;
        // A removed element gets no strength entry and does not enter the range.
        if (!byNumber[k]) {
            m_hidden[id] = true;
            continue;
        }
        const double strength = *byNumber[k];
        m_strength[id] = strength;
        m_strengthMax = std::max(m_strengthMax, strength);
        m_strengthMin = std::min(m_strengthMin, strength);
    }
}

void CElementTable::ReadElementEqstn(const std::filesystem::path& path) {
    const std::optional<std::vector<std::string>> lines = ReadResultLines(path);
    if (!lines) return;
    // Strengths and their range are kept; only the strains and the removed elements are replaced
    // by this file.
    m_eqstn.clear();
    m_hidden.clear();
    const CSolverNumbering& numbering = GetSolverNumbering();
    for (std::string line : *lines) {
        // The carriage return must go before the comparisons, or "end" and "NULL" at the end of a
        // line would not match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (plat::sys::EqualsNoCase(line, "end")) break;
        if (line.empty()) continue;
        std::vector<std::string> fields;
        CComFunction::SplitString(line, " ", fields);
        if (fields.size() < 2) continue;
        // Exactly two fields are required here, so a longer row that contains NULL is averaged as
        // numbers below.
        if (fields.size() == 2 && plat::sys::EqualsNoCase(fields[1], "NULL")) {
            const std::optional<int> number = TruncatedId(CComFunction::atod_Tool(fields[0]));
            const int id = number ? numbering.IdOf(*number) : -1;
            if (id >= 0) m_hidden[id] = true;
            continue;
        }
        double sum = 0;
        for (std::size_t i = 1; i < fields.size(); ++i) sum += CComFunction::atod_Tool(fields[i]);
        const int id = numbering.IdOf(CComFunction::atoi_Tool(fields[0]));
        // The divisor leaves out the element number and is at least 1, since shorter rows were
        // skipped. Fields 7, 0.1 and 0.3 store 0.2 for element number 7. emplace does not
        // overwrite, which is what lets the first row win.
        if (id >= 0) m_eqstn.emplace(id, sum / static_cast<double>(fields.size() - 1));
    }
}
