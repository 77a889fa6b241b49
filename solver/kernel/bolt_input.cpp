/*
 * Fills the kernel's bolt materials and bolts from one sequential file: both counts, then the
 * materials, then the bolts. m_boltMaterialValueCount must be set beforehand, because it sizes
 * each material.
 */
#include "kernel/kernel.h"
#include "kernel/model_input_steps.h"

namespace tirn {

void ReadBolts(CCAKernal& k)
{
    auto in = InputFile::Open(k.m_boltPath);
    k.m_boltMaterialCount = in.ReadCount("the bolt material count", 1 + k.m_boltMaterialValueCount);
    k.m_boltCount = in.ReadCount("the bolt count", 8);
    k.m_boltMaterials.resize(k.m_boltMaterialCount);
    k.m_bolts.resize(k.m_boltCount);
    for (CBolt_Mat& material : k.m_boltMaterials) {
        material.m_values.assign(k.m_boltMaterialValueCount, 0.0);
        // Read only to move past it: a material is known by its position in the file.
        in.ReadInt("a bolt material id");
        for (double& value : material.m_values)
            value = in.ReadReal("a bolt material value");
    }
    for (CRock_Bolt& bolt : k.m_bolts) {
        in.ReadInt("a bolt id");
        // Stored 0-based, so id 1 selects m_boltMaterials[0].
        bolt.m_materialIndex = in.ReadIntInRange("a bolt material id", 1, k.m_boltMaterialCount) - 1;
        for (double& coordinate : bolt.m_ends)
            coordinate = in.ReadReal("a bolt end coordinate");
    }
}

}  // namespace tirn
