/*
 * Builds the statistics text from two sources: the sizes the cell, element and face tables report,
 * and an estimate from a walk over the shown faces. The dialog counts once when it opens and again
 * at each press of its button, storing the text in m_text and sending it to the control.
 */
#include "frame/dlg_memory.h"

#include <set>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "mesh/face.h"
#include "platform/system/numbers.h"
#include "platform/ui/message_map.h"

namespace {
constexpr double kMegabyte = 1048576.0;
}  // namespace

std::string MemoryStatisticsText(CFileObject& file) {
    using plat::sys::FormatC;
    const double cells = file.GetCellTable()->getMemory();
    const double elements = file.GetElementTable()->getMemory();
    const double faces = file.GetFaceTable()->getMemory();
    std::string text = FormatC("cells:%lfM\r\nelements:%lfM\r\nfaces:%lfM\r\n", cells / kMegabyte,
                               elements / kMegabyte, faces / kMegabyte);
    text += FormatC("total data:%lfM\r\n\r\n", (cells + elements + faces) / kMegabyte);

    // A set, because neighbouring faces share nodes and each node is to count once.
    std::set<int> points;
    long long faceListLength = 0;
    for (const auto& [key, face] : file.GetFaceTable()->GetFaces()) {
        if (!face->IsShowFace()) continue;
        // Each face takes one entry more than its node count: two four-node faces sharing an edge
        // give 10 entries and 6 points, so 40 bytes of list, 72 of points and 48 of uvs.
        faceListLength += static_cast<long long>(face->GetCellIds().size()) + 1;
        points.insert(face->GetCellIds().begin(), face->GetCellIds().end());
    }
    const double pointBytes = static_cast<double>(points.size()) * 12;
    const double faceIndexBytes = static_cast<double>(faceListLength) * 4;
    const double uvBytes = static_cast<double>(points.size()) * 8;
    text += FormatC("point number:%d\r\n", static_cast<int>(points.size()));
    text += FormatC("points:%lfM\r\nfaceIndexs:%lfM\r\nuvs:%lfM\r\n", pointBytes / kMegabyte,
                    faceIndexBytes / kMegabyte, uvBytes / kMegabyte);
    text += FormatC("gpu total data:%lfM\r\n", (pointBytes + faceIndexBytes + uvBytes) / kMegabyte);
    return text;
}

CDlgMemory::CDlgMemory(plat::ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kCountButtonId, [this] { CountMemory(); });
}

void CDlgMemory::DoDataExchange(plat::ui::DataExchange& dx) { dx.Text(kTextId, m_text); }

bool CDlgMemory::OnInitDialog() {
    Dialog::OnInitDialog();
    CountMemory();
    return true;
}

void CDlgMemory::CountMemory() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    if (file == nullptr) return;
    m_text = MemoryStatisticsText(*file);
    // False sends m_text to the control through DoDataExchange.
    UpdateData(false);
}
