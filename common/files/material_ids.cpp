/*
 * Creates missing materials on demand, so calling twice adds nothing new.
 */
#include "files/material_ids.h"

#include "setup/material_table.h"

void EnsureDefaultMaterial(CMaterialTable& materials, int id) {
    if (materials.FindMaterialById(id) == nullptr) materials.BuildDefualtMaterial(id);
}
