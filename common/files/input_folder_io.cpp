/*
 * Turns the text files of one folder into the nodes, elements, materials and boundary commands of
 * a data set. Read sets the order: nodes and elements are required and come first, and the other
 * files are used when found. Materials must follow elements, because ReadElement puts a default
 * material in the table for the numbers it meets and ReadMaterial only fills in materials it finds
 * there. The model is built last, after the elements' nodes have been checked. The row files share
 * RowReader, which hands out the header first.
 */
#include "files/input_folder_io.h"

#include <memory>
#include <optional>

#include "files/file_object.h"
#include "files/material_ids.h"
#include "files/read_progress.h"
#include "files/text_scan.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_node_check.h"
#include "mesh/element_table.h"
#include "platform/system/folders.h"
#include "platform/ui/common_dialogs.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"

namespace {

// Token positions of a Materials.txt row.
enum MaterialColumn {
    // Starts at 1 because token 0 is the material's number. The values run on in column order, up
    // to 19 for kModel, so an entry added in the middle shifts all that follow.
    kHeterogeneityFlag = 1,
    kModulus,
    kPoisson,
    kThickness,
    kDensity,
    kC0,
    kH,
    kPhi0,
    kCr,
    kT0,
    kTr,
    kPhir,
    kDilatancy,
    kAnalysisType,
    kHomogeneityM,
    kSeed,
    kCriterion,
    kGaussOrder,
    kModel,
    kCohesionLimitStrain,
    kFrictionLimitStrain,
};

// The header line (the first non-empty one) and then the rows.
class RowReader {
public:
    explicit RowReader(const std::filesystem::path& path) { m_scan.Load(path); }
    // Skips empty lines only. A line of blanks is still a row, and the readers drop it by its
    // token count.
    bool NextRow(std::string_view& row) {
        while (m_scan.NextLine(row)) {
            if (!row.empty()) return true;
        }
        return false;
    }
    std::size_t RemainingBytes() const { return m_scan.RemainingBytes(); }

private:
    CTextScan m_scan;
};

// Appends to the vector, so the row loops clear it before each call to keep tokens of the last row
// out.
template <typename Value, typename Convert>
void ParseTokens(std::vector<Value>& out, std::string_view row, Convert convert) {
    std::string_view token;
    while (NextToken(row, token, true)) out.push_back(convert(token));
}

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, std::string_view name) {
    return plat::sys::FindFileNoCase(folder, name);
}

}  // namespace

void CInputFolderIO::ParseRowData(std::vector<double>& out, std::string_view row) { ParseTokens(out, row, ScanDouble); }

void CInputFolderIO::ParseRowData(std::vector<int>& out, std::string_view row) { ParseTokens(out, row, ScanInt); }

void CInputFolderIO::ParseRowData(std::vector<std::string>& out, std::string_view row) {
    ParseTokens(out, row, [](std::string_view token) { return std::string(token); });
}

// After a false return the data set may already hold nodes and elements, but BuildModel has not
// run on them.
bool CInputFolderIO::Read(const std::filesystem::path& folder) {
    if (m_file == nullptr) return false;
    m_folder = folder;
    const std::optional<std::filesystem::path> nodes = FindInFolder(folder, "Nodes.txt");
    if (!nodes) {
        plat::ui::MessageBox("Nodes.txt文件不存在");
        return false;
    }
    const std::optional<std::filesystem::path> elements = FindInFolder(folder, "elements.txt");
    if (!elements) {
        plat::ui::MessageBox("elements.txt文件不存在");
        return false;
    }
    ReportReadProgress("正在加载Node对象数据...", 25);
    if (!ReadNode(*nodes)) return false;
    ReportReadProgress("正在加载Element对象数据...", 50);
    if (!ReadElement(*elements)) return false;
    ReportReadProgress("正在加载Material对象数据...", 75);
    // Without this file the elements keep the default materials that ReadElement made sure of.
    if (const auto materials = FindInFolder(folder, "Materials.txt")) ReadMaterial(*materials);
    ReportReadProgress("正在加载list对象数据...", 100);
    if (const auto list = FindInFolder(folder, "SFELI.lis")) ReadList(*list);
    if (const auto dn = FindInFolder(folder, "DN.txt")) ReadDN(*dn);
    if (const auto hn = FindInFolder(folder, "HN.txt")) ReadHN(*hn);
    if (const auto fn = FindInFolder(folder, "FN.txt")) ReadFN(*fn);
    // Needs both tables filled, and has to pass before BuildModel works on elements that name
    // nodes by id.
    if (!CheckElementNodes(*m_file)) return false;
    m_file->BuildModel();
    return true;
}

bool CInputFolderIO::ReadNode(const std::filesystem::path& path) {
    RowReader reader(path);
    std::string_view row;
    if (!reader.NextRow(row)) return true;
    m_nodeCount = ScanInt(row);
    CCellTable& cells = *m_file->GetCellTable();
    // The count is compared with the bytes left before the table is sized, so an absurd header is
    // refused without an attempt to make room for it.
    if (!RowsFit(m_nodeCount, reader.RemainingBytes()) || !cells.SetCellSize(m_nodeCount)) {
        ReportMalformedFile();
        return false;
    }
    std::vector<double> numbers;
    int id = 0;
    while (reader.NextRow(row)) {
        numbers.clear();
        // A row "17 0.5 1 2" that comes first becomes node 1 at (0.5, 1, 2). A row with fewer than
        // four numbers uses up no id, because the increment stands inside the condition.
        ParseRowData(numbers, row);
        // The row's own first number is the solver's; ids run with the rows.
        if (numbers.size() > 3) cells.BuildCell(++id, numbers[1], numbers[2], numbers[3]);
    }
    return true;
}

bool CInputFolderIO::ReadElement(const std::filesystem::path& path) {
    RowReader reader(path);
    std::string_view row;
    if (!reader.NextRow(row)) return true;
    m_elementCount = ScanInt(row);
    CElementTable& elements = *m_file->GetElementTable();
    if (!RowsFit(m_elementCount, reader.RemainingBytes()) || !elements.SetElementSize(m_elementCount)) {
        ReportMalformedFile();
        return false;
    }
    CMaterialTable& materials = *m_file->GetMaterialTable();
    std::vector<int> numbers;
    while (reader.NextRow(row)) {
        numbers.clear();
        ParseRowData(numbers, row);
        // The number and the material are needed; a shorter row is no element.
        if (numbers.size() < 2) continue;
        auto element = std::make_unique<CElement>(m_file);
        const int material = UsableMaterialId(numbers[1]);
        element->SetMaterialId(material);
        // In a row "5 2 11 12 13" the element is 5, the material number is 2 and the nodes are 11,
        // 12 and 13; there may be any number of nodes.
        for (std::size_t i = 2; i < numbers.size(); ++i) element->AppendCellID(numbers[i]);
        element->SetElementID(numbers[0]);
        element->BuildTopo();
        elements.AddElement(std::move(element));
        // The element pointer is empty after the move, so the material number comes from the local
        // copy.
        EnsureDefaultMaterial(materials, material);
    }
    return true;
}

void CInputFolderIO::ReadMaterial(const std::filesystem::path& path) {
    RowReader reader(path);
    std::string_view row;
    if (!reader.NextRow(row)) return;
    std::vector<double> tokens;
    while (reader.NextRow(row)) {
        tokens.clear();
        ParseRowData(tokens, row);
        if (tokens.empty()) continue;
        // The number is read from the start of the row. A row whose material is not in the table
        // is skipped, not added.
        CMaterial* material = m_file->GetMaterialTable()->FindMaterialById(ScanInt(row));
        if (material == nullptr) continue;
        // The two lambdas below index without a test, so each use has to be guarded by this one. A
        // row of 5 tokens reaches column 4, the thickness; later columns keep their defaults.
        auto has = [&tokens](MaterialColumn column) { return tokens.size() > static_cast<std::size_t>(column); };
        auto value = [&tokens](MaterialColumn column) { return tokens[static_cast<std::size_t>(column)]; };
        auto integer = [&tokens](MaterialColumn column) { return TruncateToInt(tokens[static_cast<std::size_t>(column)]); };

        auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
        auto deformation = std::make_unique<CTirnBXAndWLProp>();
        auto strength = std::make_unique<CTirnQDParamProp>();
        auto model = std::make_unique<CTirnBGModelParamProp>();
        if (has(kHeterogeneityFlag)) heterogeneity->m_bHomogeneous = integer(kHeterogeneityFlag) == 1;
        if (has(kModulus)) deformation->m_dE = value(kModulus);
        if (has(kPoisson)) deformation->m_dPoisson = value(kPoisson);
        if (has(kThickness)) deformation->m_dThickness = value(kThickness);
        if (has(kDensity)) deformation->m_dDensity = value(kDensity);
        if (has(kC0)) strength->m_dC0 = value(kC0);
        if (has(kH)) strength->m_dH = value(kH);
        if (has(kPhi0)) strength->m_dPhi0 = value(kPhi0);
        if (has(kCr)) strength->m_dCr = value(kCr);
        if (has(kT0)) strength->m_dT0 = value(kT0);
        if (has(kTr)) strength->m_dTr = value(kTr);
        if (has(kPhir)) strength->m_dPhir = value(kPhir);
        if (has(kDilatancy)) strength->m_dJZAngle = value(kDilatancy);
        // This value belongs to the data set and not to the material, so the last row that has the
        // column decides.
        if (has(kAnalysisType)) m_file->SetAnsisTypeValue(integer(kAnalysisType));
        if (has(kHomogeneityM)) heterogeneity->m_dHomogeneityM = value(kHomogeneityM);
        if (has(kSeed)) heterogeneity->m_dRandomSeed = value(kSeed);
        if (has(kCriterion)) {
            const int criterion = integer(kCriterion);
            // Within 3 to 5 exactly one of the three flags ends up set, 4 giving m_bQFZZ2; another
            // number leaves the defaults alone.
            if (criterion >= 3 && criterion <= 5) {
                strength->m_bQFZZ1 = criterion == 3;
                strength->m_bQFZZ2 = criterion == 4;
                strength->m_bQFZZ3 = criterion == 5;
            }
        }
        // A row cut short before the model column keeps the default model:
        // clearing the flags without a number to set one left no model at all.
        if (has(kModel)) {
            // At most one flag is set, since the number can equal only one of the four values; -1
            // selects m_bIdealPlastic.
            const int number = integer(kModel);
            model->m_bBrittle = number == 0;
            model->m_bSoftening = number == 1;
            model->m_bIdealPlastic = number == -1;
            model->m_bHardening = number == 3;
        }
        if (has(kCohesionLimitStrain)) model->m_dCohesionLimitStrain = value(kCohesionLimitStrain);
        if (has(kFrictionLimitStrain)) model->m_dFrictionLimitStrain = value(kFrictionLimitStrain);
        material->AddTirnMatrialProp(std::move(heterogeneity));
        material->AddTirnMatrialProp(std::move(deformation));
        material->AddTirnMatrialProp(std::move(strength));
        material->AddTirnMatrialProp(std::move(model));
    }
}

void CInputFolderIO::ReadList(const std::filesystem::path& path) {
    // Uses the plain scan and not RowReader, because here the first line and the empty lines are
    // part of the text. Line ends all become a single line feed.
    CTextScan scan;
    if (!scan.Load(path)) return;
    std::string text;
    std::string_view line;
    while (scan.NextLine(line)) text.append(line).append("\n");
    m_file->SetInputlist(std::move(text));
}

void CInputFolderIO::ReadDN(const std::filesystem::path& path) { ReadBoundaryRows(path, "D, "); }

void CInputFolderIO::ReadHN(const std::filesystem::path& /*path*/) {}

void CInputFolderIO::ReadFN(const std::filesystem::path& path) { ReadBoundaryRows(path, "F, "); }

// Rebuilds command lines from rows of exactly three tokens: with "D, " the row "12 UX 0.5" becomes
// "D, 12, UX, 0.5, 0.5". Tokens stay text, so numbers keep the digits they were written with.
void CInputFolderIO::ReadBoundaryRows(const std::filesystem::path& path, const char* command) {
    RowReader reader(path);
    std::string_view row;
    if (!reader.NextRow(row)) return;
    std::vector<std::string> tokens;
    while (reader.NextRow(row)) {
        tokens.clear();
        ParseRowData(tokens, row);
        if (tokens.size() != 3) continue;
        m_file->AppendUData(command + tokens[0] + ", " + tokens[1] + ", " + tokens[2] + ", " + tokens[2]);
    }
}
