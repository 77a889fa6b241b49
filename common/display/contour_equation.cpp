/*
 * Turns a formula over existing variables into a new variable with its own stored values. Apply
 * creates that variable in each of the document's files and has it computed there: names are
 * picked out of the formula, bound to number slots, compiled once and evaluated for each node or
 * element. Only when all files have succeeded does the document's list become a copy of the
 * current file's list, after which the display is refreshed. The formula text is itself the
 * variable's name, by which it is later found, shown and deleted.
 */
#include "display/contour_equation.h"

#include <cmath>
#include <map>
#include <memory>

#include "display/contour_data.h"
#include "display/slices_object.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/expression.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/encoding.h"
#include "platform/ui/common_dialogs.h"

namespace {

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsFunctionName(const std::string& piece) {
    for (const char* name : {"tan", "sqrt", "cos", "abs", "sin", "log", "exp"}) {
        if (plat::sys::EqualsNoCase(piece, name)) return true;
    }
    return false;
}

// False for an empty piece as well as for a plain number, which drops the gaps between
// neighbouring operators. A number such as 1e5 passes as a name, but is bound only if a variable
// is called that.
bool HasNonNumberCharacter(const std::string& piece) {
    for (char c : piece) {
        if (!(c >= '0' && c <= '9') && c != '.') return true;
    }
    return false;
}

// The new variable's value at its own place of a node's or element's values.
void StoreAt(CCell& node, int index, double value) {
    // The new index may lie past the end of the node's values, so they grow before the write.
    if (static_cast<int>(node.GetCellDatas().size()) <= index) node.resizeCellData(index + 1);
    node.SetData(index, value);
}

}  // namespace

// Splits at brackets and the four operators only; any other character stays in the piece. From
// "sqrt(x*x)+2.5" come sqrt, x, x, an empty piece and 2.5, of which x is kept twice. Duplicates do
// no harm, as the names are only searched.
void CContourEquation::PraseTheVariables(const std::string& text, std::vector<std::string>& names) {
    std::string piece;
    const auto keep = [&names](const std::string& candidate) {
        if (!IsFunctionName(candidate) && HasNonNumberCharacter(candidate)) names.push_back(candidate);
    };
    for (char c : text) {
        if (c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/') {
            keep(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no operator after it and would otherwise be lost.
    keep(piece);
}

bool CContourEquation::HaveThisVariable(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names) {
        if (plat::sys::EqualsNoCase(known, name)) return true;
    }
    return false;
}

// Expects the variable to be in the file's list already, with the formula as its name. On false
// the variable remains in the list, and removing it is left to the caller.
bool CContourEquation::ComputeEquationValue(CContourData* variable, CFileObject* file) {
    if (variable == nullptr || file == nullptr || file->GetContourDatas() == nullptr) return false;
    const std::string formula = Lower(variable->GetName());
    std::vector<std::string> candidates;
    PraseTheVariables(formula, candidates);
    // Bound in name order, each lower-cased name once, at the data set's own
    // place of that variable's values.
    std::map<std::string, int> bound;
    for (const auto& known : file->GetContourDatas()->GetContourDatas()) {
        // The variable itself is in this list and not yet flagged as an equation, so it needs its
        // own test. Other equations are skipped too, so a formula cannot build on another one.
        if (known.get() == variable || known->IsEquation()) continue;
        const std::string name = Lower(known->GetName());
        // For names that differ only in case, emplace keeps the index of the first.
        if (HaveThisVariable(candidates, name)) bound.emplace(name, known->GetIndex());
    }
    if (bound.empty()) {
        plat::ui::MessageBox("该公式中未含有其他变量对象！");
        return false;
    }
    // Sized once, because the compiled expression reads its inputs through pointers into this
    // vector; resizing it later would leave them dangling.
    std::vector<double> slots(bound.size(), 0.0);
    std::vector<int> places;
    std::vector<ExprVariable> variables;
    for (const auto& [name, index] : bound) {
        // The number of variables so far is the slot of the next one, so slot, variable and place
        // share one order. The name pointers refer to the map's keys, which must outlive the
        // compiling.
        variables.push_back({name.c_str(), &slots[variables.size()], ExprType::Variable, nullptr});
        places.push_back(index);
    }
    // Compiled once and evaluated many times; the owner frees the tree on each way out.
    const std::unique_ptr<ExprNode, ExprDeleter> tree(
        ExprCompile(formula.c_str(), variables.data(), static_cast<int>(variables.size()), nullptr));
    if (!tree) {
        plat::ui::MessageBox("公式解析失败！");
        return false;
    }
    const int target = variable->GetIndex();
    const auto result = [&]() {
        const double value = ExprEvaluate(tree.get());
        // A non-finite result keeps its place but stays out of the range.
        if (std::isfinite(value)) variable->UpdateMinMaxValue(value);
        return value;
    };
    // This file type keeps its results on elements, with ids counted from 1. Ids without an
    // element are skipped.
    if (file->GetFileType() == TIRN_FILE_ECON) {
        const CElementTable* elements = file->GetElementTable();
        for (int id = 1; elements != nullptr && id <= elements->GetElementSize(); ++id) {
            CElement* element = elements->GetElementById(id);
            if (element == nullptr) continue;
            for (std::size_t i = 0; i < places.size(); ++i) slots[i] = element->GetData(places[i]);
            element->SetData(target, result());
        }
    } else if (const CCellTable* cells = file->GetCellTable()) {
        for (CCell* node : cells->GetCellList()) {
            if (node == nullptr) continue;
            // The inputs must be in the slots before result() runs, since the expression reads
            // them from there.
            for (std::size_t i = 0; i < places.size(); ++i) slots[i] = node->GetData(places[i]);
            StoreAt(*node, target, result());
        }
    }
    return true;
}

bool CContourEquation::Apply(const std::string& formula) {
    CTqDocument* document = ActiveDocument();
    if (formula.empty() || document == nullptr) return false;
    CContourDatas* documentList = document->GetTirnContour().GetContourDataCol();
    // The name lookup ignores case, so "X+Y" is refused when "x+y" exists.
    if (documentList != nullptr && documentList->GetContourData(formula) != nullptr) {
        plat::ui::MessageBox("已经存在该公式！请双击公式列表里的变量以显示云图");
        return false;
    }
    CFileObject* current = document->GetCurrentFile();
    if (current == nullptr || documentList == nullptr) return false;
    std::vector<CFileObject*> done;
    for (CFileObject* file : document->GetFileList()) {
        CContourData* variable = file->GetContourDatas()->CreateContourData(formula);
        if (!ComputeEquationValue(variable, file)) {
            // All or nothing, so that a second try makes no second variable.
            file->GetContourDatas()->RemoveContourData(formula);
            for (CFileObject* earlier : done) earlier->GetContourDatas()->RemoveContourData(formula);
            return false;
        }
        variable->SetEquation(true);
        // Must follow the computation, which has set the range that the default levels are cut
        // from.
        variable->InitColorMapValue();
        done.push_back(file);
    }
    // Has to precede the update, which looks the formula up in the document's list.
    documentList->Copy(current->GetContourDatas());
    UpdateCurrentContour(formula);
    return true;
}

void CContourEquation::UpdateCurrentContour(const std::string& name) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    CContourDatas* documentList = document->GetTirnContour().GetContourDataCol();
    if (files.empty() || documentList == nullptr) return;
    document->GetTirnContour().SetCurrentConName(name);
    // An unknown name skips the recolouring only; a visible slice and the view are still updated
    // below.
    if (documentList->SetContourDataName(name, document->GetTirnContour().GetColorBar())) {
        document->UpdateContourMap();
        for (CFileObject* file : files) file->UpdateFile();
    }
    // The plane nodes carry the values of the variables they were cut with,
    // so a new variable needs a new cut.
    if (document->GetSlicesObj()->IsShow()) document->GetSlicesObj()->UpdateSlices(true);
    CComFunction::Update();
}

// Removes the names from the active files and then from the document's own copy, ignoring those
// not found. Stored node values stay, and nothing is redrawn here.
void CContourEquation::DeleteEquations(const std::vector<std::string>& names) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    std::vector<CFileObject*> files;
    document->GetActiveFiles(files);
    for (const std::string& name : names) {
        for (CFileObject* file : files) file->GetContourDatas()->RemoveContourData(name);
    }
    if (CContourDatas* documentList = document->GetTirnContour().GetContourDataCol()) {
        for (const std::string& name : names) documentList->RemoveContourData(name);
    }
}
