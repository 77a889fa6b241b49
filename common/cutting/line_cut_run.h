#pragma once
// The line cut over a 2D data set and the rebuild of its tables: every
// element is cut along the segment in table order, the new nodes are added
// in key order, the elements renumbered, and the new ids of the crack
// elements (the joint elements) handed back.
#include <vector>

#include "cutting/mesh_rebuild.h"
#include "foundation/mpoint3.h"

class CFileObject;
class CTqDocument;

// On the current data set of the active document; nothing without one.
void CutCurrentDataSetAlongLine(const MPoint3& p1, const MPoint3& p2, std::vector<int>& ids,
                                const CutProgress& progress = {});
// A segment that runs through a triangle is refused with "切割线穿过三角形单
// 元，无法生成节理单元!" before anything changes (false). A 3D data set, one
// without tables or elements, a segment of no length and a cut that makes
// no node leave the data set as it is. A pass the progress stops leaves it
// as it is too (false).
bool CutDataSetAlongLine(CTqDocument& document, CFileObject& file, const MPoint3& p1, const MPoint3& p2,
                         std::vector<int>& ids, const CutProgress& progress = {});
