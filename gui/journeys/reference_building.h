#pragma once
// The steps both reference models take through the library's own calls, as
// the program's dialogs take them: the square meshed, the mesh cut along a
// circle whose elements take material 2, a material's records, the input
// folder written as the compute command writes it.
#include <filesystem>
#include <functional>
#include <memory>

#include "setup/material.h"

class CFileObject;
class CTqDocument;

namespace journey {

// A document of its own with one empty data set, whose log goes beside
// `inputFolder`; `build` fills the data set and writes what it wants.
bool WithReferenceDataSet(const std::filesystem::path& inputFolder,
                          const std::function<bool(CTqDocument&, CFileObject&)>& build);

// The square 0..side by 0..side meshed at `edge`; false when it was refused.
bool MeshSquare(CFileObject& file, double side, double edge);

// The circle's elements take material 2, the mesh cut along it first; false
// when no element lies inside.
bool CutCircle(CTqDocument& document, CFileObject& file, double centreX, double centreY, double radius);

// The material of the table with this id; a material new to the table gets
// the strength and deformation records, as the material dialog gives them.
CMaterial& MaterialWithRecords(CFileObject& file, int id);

// The material's record of this kind, added when it has none.
template <class Record>
Record& RecordOf(CMaterial& material) {
    if (auto* record = dynamic_cast<Record*>(material.FindByPropName(Record::DisplayName()))) return *record;
    return static_cast<Record&>(*material.AddTirnMatrialProp(std::make_unique<Record>()));
}

// The solver input folder, created, with every file the compute command writes.
bool WriteInputFolder(CFileObject& file, const std::filesystem::path& inputFolder);

}  // namespace journey

