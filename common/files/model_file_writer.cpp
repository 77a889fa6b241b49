/*
 * Turns a data set in memory into model text in two passes: the first numbers the present nodes
 * and checks each element against those numbers, the second prints the rows. Both passes have to
 * accept the same nodes and elements, because the header carries the counts of the first and the
 * element rows refer to the row numbers it gave out. The text collects in one string that goes to
 * the replacement file in pieces.
 */
#include "files/model_file_writer.h"

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/system/encoding.h"
#include "platform/system/safe_write.h"

namespace {

// Buffered rows go to the file in pieces of about this size.
constexpr std::size_t kFlushBytes = 1 << 20;

// The shortest text that reads back as the same double.
void AppendNumber(std::string& out, double value) {
    // to_chars ignores the locale, so the decimal separator stays a point. The longest shortest
    // form, such as -2.2250738585072014e-308, takes 24 characters and fits.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

void AppendNumber(std::string& out, int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

// Names holding the reader's separators are quoted so that they read back.
std::string VariableName(const std::string& name) {
    const std::string gbk = plat::sys::Utf8ToGbk(name);
    if (name.find_first_of(",=") == std::string::npos) return gbk;
    return "\"" + gbk + "\"";
}

// Two variables X and Y with 8 nodes and 1 element give "VARIABLES = X, Y" and then "ZONE N=8,
// E=1, F=FEPOINT, ET=BRICK".
std::string Header(const CContourDatas& variables, int nodes, int elements) {
    std::string text = "VARIABLES = ";
    bool first = true;
    for (const auto& variable : variables.GetContourDatas()) {
        if (!first) text += ", ";
        text += VariableName(variable->GetName());
        first = false;
    }
    text += "\nZONE N=" + std::to_string(nodes) + ", E=" + std::to_string(elements) + ", F=FEPOINT, ET=BRICK \n";
    return text;
}

}  // namespace

bool WriteModelFile(const CFileObject& file, const std::filesystem::path& path) {
    const CCellTable& cells = *file.GetCellTable();
    const CElementTable& elements = *file.GetElementTable();
    const CContourDatas& variables = *file.GetContourDatas();

    // Row number of every present node.
    std::vector<int> rowOfNode(static_cast<std::size_t>(cells.GetCellCount()), 0);
    // Rows count from 1, so that 0 in rowOfNode can stand for an absent node. Ids 2, 5 and 9, met
    // in this order, get rows 1, 2 and 3.
    int nodeRows = 0;
    for (const CCell* cell : cells.GetCellList()) {
        if (cell != nullptr && cell->GetCellId() > 0 && cell->GetCellId() < cells.GetCellCount()) {
            rowOfNode[static_cast<std::size_t>(cell->GetCellId())] = ++nodeRows;
        }
    }
    // An element without nodes would be an empty row, which the reader skips.
    auto written = [](const CElement* element) { return element != nullptr && !element->GetOrigCellIds().empty(); };
    int elementRows = 0;
    for (const CElement* element : elements.GetElements()) {
        if (!written(element)) continue;
        for (int id : element->GetOrigCellIds()) {
            // Runs before the replacement is made, so a bad reference leaves the path untouched.
            // The range test has to come before the lookup.
            if (id <= 0 || id >= cells.GetCellCount() || rowOfNode[static_cast<std::size_t>(id)] == 0) return false;
        }
        ++elementRows;
    }

    // Taken in the order of the header's names, so that each value stands in its variable's
    // column.
    std::vector<int> indices;
    for (const auto& variable : variables.GetContourDatas()) indices.push_back(variable->GetIndex());

    // The old file is replaced only by a complete new one.
    plat::sys::FileReplacement replacement(path);
    // Pieces are cut only after a finished row, so ToCrLf never sees a line end split between two.
    const auto flush = [&replacement](std::string& text) {
        replacement.Write(plat::sys::ToCrLf(text));
        text.clear();
    };
    std::string text = Header(variables, nodeRows, elementRows);
    for (const CCell* cell : cells.GetCellList()) {
        // Must skip exactly the nodes the numbering skipped, or the row numbers in the elements
        // would point at wrong rows.
        if (cell == nullptr || cell->GetCellId() <= 0 || cell->GetCellId() >= cells.GetCellCount()) continue;
        for (int index : indices) {
            AppendNumber(text, cell->GetData(index));
            text += ' ';
        }
        text += '\n';
        if (text.size() > kFlushBytes) flush(text);
    }
    for (const CElement* element : elements.GetElements()) {
        if (!written(element)) continue;
        for (int id : element->GetOrigCellIds()) {
            AppendNumber(text, rowOfNode[static_cast<std::size_t>(id)]);
            text += ' ';
        }
        text += '\n';
        if (text.size() > kFlushBytes) flush(text);
    }
    flush(text);
    return static_cast<bool>(replacement.Commit());
}

bool WriteModelFile(const std::filesystem::path& path) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    return file != nullptr && WriteModelFile(*file, path);
}
