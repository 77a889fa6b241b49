/*
 * Loads a text result file into a CFileObject: a line of variable names, a zone line with the
 * counts, node rows, element rows and an optional bolt section. The entry points set m_file and
 * pass their lines to Read, which steps through these parts in a fixed order. ParseVariables and
 * ParseZone leave the columns and counts in members, which ReadRows needs before it can tell node
 * rows from element rows and convert them in batches from the same line source. Problems gather in
 * one report, and Finish builds the model only when there are none.
 */
#include "files/tirn3d_file_io.h"

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/read_progress.h"
#include "files/read_report.h"
#include "files/line_blocks.h"
#include "files/text_scan.h"
#include "files/tirn3d_rows.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_node_check.h"
#include "mesh/element_table.h"
#include "mesh/variable_ref.h"
#include "output/export_progress.h"
#include "setup/anchor_table.h"
#include "platform/system/encoding.h"

namespace {

// Without c in the text, find gives npos and substr returns the whole text, so the last piece of a
// line needs no special case.
std::string_view Before(std::string_view text, char c) { return text.substr(0, text.find(c)); }

// Empty when c is missing, unlike Before, so a loop or a second Before on the result simply finds
// nothing.
std::string_view After(std::string_view text, char c) {
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// Strips whole runs of quotes at both ends; a quote inside the text stays.
std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

// The position of the first ',' outside double quotes, npos when none: a
// name written in quotes may hold a comma.
std::size_t FindSeparator(std::string_view text) {
    // Each quote flips the state: in "a,b",c with its quotes the comma at 2 is passed over and 5
    // is returned. After a quote that is never closed no comma counts, and the rest is one piece.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        else if (text[i] == ',' && !quoted) return i;
    }
    return std::string_view::npos;
}

// The number after the first '=' of the piece, truncated.
int CountAfterEquals(std::string_view piece) {
    // The number may be in floating-point form, 1.5e3 giving 1500. A piece without '=' or without
    // a number after it gives 0, which ReadZone later refuses as a count.
    const std::size_t equals = piece.find('=');
    return equals == std::string_view::npos ? 0 : ScanTruncatedCount(piece.substr(equals + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && plat::sys::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Files of other programs put a title line before the variables; the
// system's own zone line may begin with a title and still be the zone line.
bool IsTitleLine(std::string_view line) {
    // Despite its name the copy is in lower case, so the words searched for must be written in
    // lower case too.
    const std::string upper = plat::sys::ToLowerAscii(line);
    // A title that shares its line with the variables or the zone must not be skipped, or the
    // names or counts on that line would be lost.
    return StartsWithNoCase(TrimBlanks(line), "TITLE") && upper.find("variables") == std::string::npos &&
           upper.find("zone") == std::string::npos;
}

bool IsZoneLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    // Only used to count zones after the first one's rows.
    return StartsWithNoCase(text, "ZONE") ||
           (StartsWithNoCase(text, "TITLE") && plat::sys::ToLowerAscii(text).find("zone") != std::string::npos);
}

// The key of a "key = value" piece of a zone line, without a leading "ZONE".
std::string ZoneKey(std::string_view piece) {
    // "ZONE N=202" is cut to "ZONE N", then to "N", and gives "n", so the first setting compares
    // like the later ones.
    std::string_view key = TrimBlanks(Before(piece, '='));
    if (StartsWithNoCase(key, "ZONE")) key = TrimBlanks(key.substr(4));
    return plat::sys::ToLowerAscii(key);
}

}  // namespace

int CTirn3DFileIO::readFile(CFileObject* file) { return file ? readPath(file, file->GetFileName()) : 0; }

// The text comes from path, but progress and report show the file object's own name. A path that
// cannot be opened gives 0 before m_file is changed.
int CTirn3DFileIO::readPath(CFileObject* file, const std::filesystem::path& path) {
    if (file == nullptr) return 0;
    CLineBlocks lines;
    if (!lines.Open(path)) return 0;
    m_file = file;
    return Read(lines);
}

int CTirn3DFileIO::readFile_New(CFileObject* file) { return readFile(file); }

// Same reading as readPath for text already in memory; the text is moved into the line source, not
// copied.
int CTirn3DFileIO::readText(CFileObject* file, std::string text) {
    if (file == nullptr) return 0;
    CLineBlocks lines;
    lines.Assign(std::move(text));
    m_file = file;
    return Read(lines);
}

// Returns 1 when the model was built, else 0. Variables, nodes and elements go into the data set
// while reading and are not taken out again here, so after 0 it may be partly filled. The members
// are reset first so that one reader can read several files.
int CTirn3DFileIO::Read(CLineBlocks& lines) {
    m_nodeCount = 0;
    m_elementCount = 0;
    m_columnNames.clear();
    m_columnVariables.clear();
    m_elementBoxes.clear();
    CReadReport report(m_file->GetFileName());
    CExportProgress progress;
    ReportReadProgress(ReadingText("读取%s,正在加载Elment对象数据...", m_file->GetFileName()), 25);

    enum class Expect { Variables, Zone, Nodes, Rest, Bolts };
    // The state only moves forward. Where it stands when the lines run out tells which part of the
    // file is missing.
    Expect expect = Expect::Variables;
    int nodesRead = 0, elementsRead = 0, zones = 0;
    CBoltSectionReader bolts(*m_file->GetAnchorTable());
    std::size_t lineNumber = 0;
    std::string_view line;
    while (lines.NextLine(line)) {
        ++lineNumber;
        if (line.empty()) continue;
        switch (expect) {
            case Expect::Variables:
                if (IsTitleLine(line)) break;
                ParseVariables(line);
                expect = Expect::Zone;
                break;
            case Expect::Zone:
                zones = 1;
                if (!ReadZone(line, lineNumber, lines.RemainingBytes(), report)) {
                    report.Show();
                    return 0;
                }
                expect = Expect::Nodes;
                break;
            case Expect::Nodes:
                // Further settings of the zone ("STRANDID=1, SOLUTIONTIME=0")
                // before the first row; a row of numbers holds no '='.
                if (nodesRead == 0 && line.find('=') != std::string_view::npos) break;
                // Escape leaves the file unread, without a message: the
                // data set is dropped and the one open before stays.
                if (!ReadRows(lines, line, lineNumber, nodesRead, elementsRead, report, progress)) return 0;
                // Elements are counted only after all nodes, so this equality means that every row
                // was taken. Otherwise the text ran out, and the state stays at Nodes for the
                // message after the loop.
                if (elementsRead == m_elementCount) expect = Expect::Rest;
                break;
            case Expect::Rest:
                // The bolt section and anything else after the elements; of
                // further zones only their number is told.
                if (IsZoneLine(line)) ++zones;
                // From here on each non-empty line goes to the bolt reader, and zones are no
                // longer counted.
                if (plat::sys::EqualsNoCase(TrimBlanks(line), "bolt")) expect = Expect::Bolts;
                break;
            case Expect::Bolts:
                // Reading goes on so that later problems are reported as well, but a single one is
                // enough to have the file refused below.
                if (const auto problem = bolts.ReadLine(line)) report.AddProblem(lineNumber, *problem);
                break;
        }
    }
    if (expect == Expect::Variables || expect == Expect::Zone) {
        report.AddProblem(lineNumber, "file ends before the zone line");
    } else if (expect == Expect::Nodes && nodesRead < m_nodeCount) {
        report.AddProblem(lineNumber, "file ends after " + std::to_string(nodesRead) + " of " + std::to_string(m_nodeCount) + " nodes");
    } else if (expect == Expect::Nodes) {  // among the elements
        report.AddProblem(lineNumber, "file ends after " + std::to_string(elementsRead) + " of " +
                                          std::to_string(m_elementCount) + " elements");
    }
    // Asked only when all rows were accepted; a refused node row could otherwise be reported a
    // second time through the elements that name it.
    if (!report.HasProblems()) {
        if (const std::optional<MissingElementNode> missing = FindMissingElementNode(*m_file)) {
            report.AddProblem("element " + std::to_string(missing->elementId) + " names node " +
                              std::to_string(missing->nodeId) + ", which the file does not define");
        }
    }
    if (report.HasProblems()) {
        report.Show();
        return 0;
    }
    // Added after the check for problems, since a further zone is worth telling but does not
    // refuse the file.
    if (zones > 1) report.AddNote("the file has " + std::to_string(zones) + " zones; only the first was read");
    Finish();
    // What the reading needed only for a while (rows, windows, the faces of
    // the topology) goes back to the system.
    malloc_trim(0);
    report.Show();
    return 1;
}

// Adds the reason to the report whenever it returns false; showing it is left to Read.
bool CTirn3DFileIO::ReadZone(std::string_view line, std::size_t lineNumber, std::size_t remainingBytes, CReadReport& report) {
    if (!ParseZone(line)) {
        report.AddProblem(lineNumber, "the zone's values are packed variable by variable (DATAPACKING=BLOCK); block "
                                      "packing is not read, only point packing (one node a row)");
        return false;
    }
    const std::string counts = "N=" + std::to_string(m_nodeCount) + ", E=" + std::to_string(m_elementCount);
    // Also catches a zone line on which no count was found, since such a count is 0.
    if (m_nodeCount <= 0 || m_elementCount <= 0) {
        report.AddProblem(lineNumber, "the zone " + counts + " has no nodes or no elements");
        return false;
    }
    // The sum is made in long long because two counts near INT_MAX would overflow an int. RowsFit
    // stands first so that the tables are not sized for a count the remaining bytes cannot hold.
    if (!RowsFit(static_cast<long long>(m_nodeCount) + m_elementCount, remainingBytes) ||
        !m_file->GetCellTable()->SetCellSize(m_nodeCount) || !m_file->GetElementTable()->SetElementSize(m_elementCount)) {
        report.AddProblem(lineNumber, "the zone " + counts + " announces more rows than the file holds");
        return false;
    }
    return true;
}

// The names alone are not enough: with only X and Y named, ParseVariables still assumes three
// coordinate columns, so a row needs 3 numbers, not 2.
int CTirn3DFileIO::RequiredNodeValues() const {
    return std::max(m_coordinateColumns, static_cast<int>(m_columnNames.size()));
}

void CTirn3DFileIO::ParseVariables(std::string_view line) {
    const std::size_t equals = line.find('=');
    // A line without '=' is taken as a bare list of names.
    std::string_view rest = TrimBlanks(equals == std::string_view::npos ? line : line.substr(equals + 1));
    for (std::size_t comma = FindSeparator(rest); comma != std::string_view::npos && comma > 0;
         comma = FindSeparator(rest)) {
        m_columnNames.push_back(DecodeName(TrimQuotes(TrimBlanks(rest.substr(0, comma)))));
        rest = rest.substr(comma + 1);
    }
    m_columnNames.push_back(DecodeName(TrimQuotes(TrimBlanks(rest))));

    // The third name decides between 3D and 2D: X, Y, Z, P gives three coordinate columns and the
    // variable P, while X, Y, P gives two. With fewer than three names "Z" is assumed, and neither
    // loop below runs.
    const std::string third = m_columnNames.size() >= 3 ? m_columnNames[2] : "Z";
    m_coordinateColumns = plat::sys::EqualsNoCase(third, "Z") ? 3 : 2;
    CContourDatas* variables = m_file->GetContourDatas();
    for (std::size_t p = static_cast<std::size_t>(m_coordinateColumns); p < m_columnNames.size(); ++p) {
        variables->CreateContourData(m_columnNames[p]);
    }
    // A second pass, so that pointers are fetched only once no more variables will be created.
    // Entry 0 belongs to the column right after the coordinates.
    for (std::size_t p = static_cast<std::size_t>(m_coordinateColumns); p < m_columnNames.size(); ++p) {
        m_columnVariables.push_back(variables->GetContourData(m_columnNames[p]));
    }
}

// False only for block packing. Counts that were not found are left at 0 for ReadZone to refuse.
bool CTirn3DFileIO::ParseZone(std::string_view line) {
    std::string_view piece = Before(line, ',');
    std::string_view rest = After(line, ',');
    // A leading title takes up the first piece, so the counts are looked for one piece further on.
    if (piece.find("TITLE") != std::string_view::npos) {
        piece = Before(rest, ',');
        rest = After(rest, ',');
    }
    // First guess by position. For ZONE T="0s", N=202, E=100 it gives 0 nodes and 202 elements,
    // and the loop below corrects this to 202 and 100.
    m_nodeCount = CountAfterEquals(piece);
    m_elementCount = CountAfterEquals(Before(rest, ','));

    // Zone lines of other programs name their settings in another order
    // ("ZONE T=\"0s\", N=202, E=100"); named counts win over positions.
    for (std::string_view pieces = line; !pieces.empty();) {
        // Unlike the split above, this one respects quotes, so a comma in a zone title does not
        // break a setting in two.
        const std::size_t comma = FindSeparator(pieces);
        const std::string_view setting = pieces.substr(0, comma);
        pieces = comma == std::string_view::npos ? std::string_view() : pieces.substr(comma + 1);
        const std::string key = ZoneKey(setting);
        if (key == "n" || key == "nodes") m_nodeCount = CountAfterEquals(setting);
        if (key == "e" || key == "elements") m_elementCount = CountAfterEquals(setting);
        // Values one variable after another are no rows of nodes.
        if ((key == "f" || key == "datapacking") &&
            plat::sys::ToLowerAscii(TrimQuotes(TrimBlanks(After(setting, '=')))).find("block") != std::string::npos) {
            // Searching for the word inside the value covers both F=FEBLOCK and DATAPACKING=BLOCK.
            return false;
        }
    }
    return true;
}

// Needs the columns and variables that ParseVariables made. The coordinate variables and the node
// number are looked up by name, not by position.
NodeRowLayout CTirn3DFileIO::NodeLayout() const {
    NodeRowLayout layout;
    layout.coordinateColumns = m_coordinateColumns;
    layout.required = static_cast<std::size_t>(RequiredNodeValues());
    CContourDatas& variables = *m_file->GetContourDatas();
    layout.x = CVariableRef("X").Get(variables);
    layout.y = CVariableRef("Y").Get(variables);
    layout.z = CVariableRef("Z").Get(variables);
    layout.nodeNumber = CVariableRef("Node Num").Get(variables);
    layout.columns = m_columnVariables;
    return layout;
}

// Takes over the lines from Read, beginning with the row already cut. False means only that a stop
// was requested; text that ends early gives true, and Read finds the shortfall from the counts. A
// refused row still counts as read, so later rows keep their numbers.
bool CTirn3DFileIO::ReadRows(CLineBlocks& lines, std::string_view firstRow, std::size_t& lineNumber, int& nodesRead,
                             int& elementsRead, CReadReport& report, CExportProgress& progress) {
    constexpr int kFirstPercent = 25, kLastPercent = 60;  // the model is built from 60 on
    // Between two batches the window answers: a batch is made in a few
    // hundredths of a second, and still keeps the worker threads busy.
    constexpr int kRowsABatch = 32768;
    const std::string reading = ReadingText("读取%s,正在加载Elment对象数据...", m_file->GetFileName());
    // The added 1 keeps the division below valid when the first row was also the last line.
    const double bytes = static_cast<double>(lines.RemainingBytes()) + 1;
    const NodeRowLayout layout = NodeLayout();
    CCellTable& cells = *m_file->GetCellTable();
    CElementTable& elementTable = *m_file->GetElementTable();
    CNodeRowBatch nodes;
    CElementRowBatch elements;
    // Freed with the rows: the data set keeps the coordinates in its nodes.
    NodePoints points;
    // Rows are numbered from 1, hence one slot more than there are nodes.
    points.Resize(static_cast<std::size_t>(m_nodeCount) + 1);
    std::vector<std::string_view> batch{firstRow}, nodeRows, elementRows;
    // The line of each non-empty row, nodes first and then elements, which is why element row i is
    // found at nodeRows.size() + i.
    std::vector<std::size_t> rowLines;
    std::size_t batchLine = lineNumber;  // the line number of batch[0]
    while (!batch.empty()) {
        nodeRows.clear();
        elementRows.clear();
        rowLines.clear();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (batch[i].empty()) continue;
            // One batch may hold the end of the nodes and the start of the elements: with 10
            // nodes, 8 of them read, a batch of 5 rows gives 2 node rows and 3 element rows.
            const bool node = nodesRead + static_cast<int>(nodeRows.size()) < m_nodeCount;
            (node ? nodeRows : elementRows).push_back(batch[i]);
            rowLines.push_back(batchLine + i);
        }
        lineNumber = batchLine + batch.size() - 1;

        // Must come before the elements are made: they take their coordinates from points, and
        // their nodes may stand in this same batch.
        nodes.Convert(nodeRows, nodesRead + 1, layout, points);
        for (std::size_t i = 0; i < nodeRows.size(); ++i) {
            std::unique_ptr<CCell> node = nodes.TakeNode(i);
            if (!node || cells.addCells(std::move(node)) == 0) {
                report.AddProblem(rowLines[i], "expected a node row of " + std::to_string(layout.required) + " numbers");
            }
        }
        nodes.WidenRanges(layout);
        cells.KeepValues(nodes.TakeValues());
        nodesRead += static_cast<int>(nodeRows.size());

        elements.Convert(elementRows, elementsRead + 1);
        const std::size_t boxesEnd = static_cast<std::size_t>(elementsRead) + 1 + elementRows.size();
        // The first pass already makes room for all elements, 101 boxes for 100 of them, with the
        // box of element n at index n. The resize has to come before the span, which would
        // otherwise point into freed storage.
        if (m_elementBoxes.size() < boxesEnd) {
            m_elementBoxes.resize(std::max(boxesEnd, static_cast<std::size_t>(m_elementCount) + 1));
        }
        const std::span<Box3> boxes(m_elementBoxes.data() + elementsRead + 1, elementRows.size());
        elements.Make(m_file, boxes, points);
        elements.ToggleFaces(elementTable);
        for (std::size_t i = 0; i < elementRows.size(); ++i) {
            std::unique_ptr<CElement> element = elements.TakeElement(i);
            if (!element || elementTable.AddElementWithoutBox(std::move(element)) == 0) {
                report.AddProblem(rowLines[nodeRows.size() + i], "expected an element row of 3 to 8 node numbers");
            } else {
                // Only accepted elements widen the total box; a refused row leaves it as it was.
                elementTable.WidenBox(boxes[i]);
            }
        }
        elementsRead += static_cast<int>(elementRows.size());

        const int rowsLeft = (m_nodeCount - nodesRead) + (m_elementCount - elementsRead);
        // Returns before more lines are fetched, so what follows the elements is left for Read.
        if (rowsLeft == 0) return true;
        const double done = 1 - static_cast<double>(lines.RemainingBytes()) / bytes;
        // With half of the bytes left this reports 25 + 17 = 42 percent.
        progress.Report(reading, kFirstPercent + static_cast<int>((kLastPercent - kFirstPercent) * done));
        if (progress.StopRequested()) return false;
        batchLine = lineNumber + 1;
        // Asking for no more than the missing rows keeps the bolt section out of the batch. Blank
        // lines take up places in it, so a batch may bring fewer rows than asked for, and the loop
        // then fetches again.
        lines.NextLines(static_cast<std::size_t>(std::min(rowsLeft, kRowsABatch)), batch);
    }
    return true;
}

// Gives the boxes away, so it can run only once per reading; the next Read starts by clearing
// them.
void CTirn3DFileIO::Finish() {
    m_file->BuildModel(std::move(m_elementBoxes));
    m_file->SetFileType(TIRN_FILE_RESULT);
    SetDocumentShowMode(NODE_MODE);
}
