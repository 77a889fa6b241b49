/*
 * Passes the document's updated contour map on to its active files, so the map must be brought up
 * to date first.
 */
#include "display/recolour_model.h"

#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"

void RecolourShownFiles(CTqDocument& document) {
    document.UpdateContourMap();
    std::vector<CFileObject*> shown;
    document.GetActiveFiles(shown);
    for (CFileObject* file : shown) file->UpdateFile();
    CComFunction::Update();
}
