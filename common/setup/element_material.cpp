/*
 * Gives elements another material and shows the result. A dialog fills its combo with
 * FillMaterialCombo, reads the number back with ChosenMaterial and passes it to
 * AssignElementMaterial, which ends in ShowMaterialDisplay. Missing documents, data sets or tables
 * end each step quietly.
 */
#include "setup/element_material.h"

#include <string>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/show_prop.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/numbers.h"
#include "platform/ui/combo_box.h"
#include "setup/active_data_set.h"
#include "setup/material_table.h"

void FillMaterialCombo(plat::ui::ComboBox& combo) {
    combo.ResetContent();
    const CFileObject* file = ActiveDataSet();
    const CMaterialTable* table = file ? file->GetMaterialTable() : nullptr;
    if (table == nullptr) return;
    int position = 0;
    for (const auto& [id, material] : table->GetMaterialList()) combo.InsertString(position++, std::to_string(id));
}

bool ChosenMaterial(const plat::ui::ComboBox& combo, int& materialId) {
    const int selected = combo.GetCurSel();
    // No selection is a negative index. On every false return materialId keeps the caller's value.
    if (selected < 0) return false;
    const std::string text = combo.GetLBText(selected);
    if (text.empty()) return false;
    materialId = plat::sys::AtoI(text);
    return true;
}

void AssignElementMaterial(const std::vector<int>& elementIds, int materialId) {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    CElementTable* elements = file ? file->GetElementTable() : nullptr;
    if (elements == nullptr) return;
    bool changed = false;
    for (int id : elementIds) {
        CElement* element = elements->GetElementById(id);
        // Unknown ids and elements that already have the material are skipped, so the document is
        // marked modified only by a real change. The display switches in either case.
        if (element == nullptr || element->GetMaterialId() == materialId) continue;
        element->SetMaterialId(materialId);
        changed = true;
    }
    if (changed) document->SetModifiedFlag();
    ShowMaterialDisplay();
}

void ShowMaterialDisplay() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    // The mode is set first, so that the contour map and the data sets are updated under it.
    document->GetShowProp().SetShowMode(MATERIAL_MODE);
    document->UpdateContourMap();
    std::vector<CFileObject*> shown;
    document->GetActiveFiles(shown);
    for (CFileObject* each : shown) each->UpdateFile();
    CComFunction::Update();
}
