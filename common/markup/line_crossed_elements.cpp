#include "markup/line_crossed_elements.h"

#include <map>
#include <string>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

void AppendElementsCrossedByLine(const MPoint3& first, const MPoint3& second, std::vector<int>& ids) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    CFileObject* file = document != nullptr ? document->GetCurrentFile() : nullptr;
    if (file == nullptr || file->GetElementTable() == nullptr) return;
    // A 2D mesh lies in z = 0, whatever height the line was drawn at.
    MPoint3 a = first;
    MPoint3 b = second;
    if (file->Is3DMode() == 0) a.z = b.z = 0;
    // Edges already met are shared by the neighbours: the map answers them at once.
    std::vector<MPoint3> points;
    std::map<std::string, int> crossings;
    for (const CElement* element : file->GetElementTable()->GetElements()) {
        if (element != nullptr && element->IsCrossElementByLine(a, b, points, crossings) != 0) {
            ids.push_back(element->GetElementID());
        }
    }
}
