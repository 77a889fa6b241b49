#pragma once
// Another material for a set of elements of the current data set, wherever
// the set comes from (a pick, a cutting plane, a region mark).
#include <vector>

namespace plat::ui {
class ComboBox;
}

// The material numbers of the current data set's table, ascending, put into
// the combo by position; empty without a data set or materials.
void FillMaterialCombo(plat::ui::ComboBox& combo);

// Gives every element of the ids that exists the material number, then
// switches the active document to the material display and redraws every
// shown data set. Nothing without a current data set.
void AssignElementMaterial(const std::vector<int>& elementIds, int materialId);

// Switches the active document to the material display and redraws every
// shown data set.
void ShowMaterialDisplay();

// The number chosen in the combo; false when nothing (or an empty text) is chosen.
bool ChosenMaterial(const plat::ui::ComboBox& combo, int& materialId);
