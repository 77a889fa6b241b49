#pragma once
// Material ids as the readers store them.
class CMaterialTable;

// Ids of 0 or below name no material the solver knows: they become 1.
inline int UsableMaterialId(int id) { return id > 0 ? id : 1; }
// Gives the table a default material of the id unless it has one.
void EnsureDefaultMaterial(CMaterialTable& materials, int id);
