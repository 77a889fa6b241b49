/*
 * The command turns a text file of polylines into line marks and material assignments. The chosen
 * file is read as GBK, converted to UTF-8 and split into segments by `ReadLineFile`;
 * `MakeSegmentMark` then makes one mark for each segment, and the mark itself finds the elements
 * it crosses. Work is applied segment by segment, so stopping early keeps what was already
 * imported.
 */
#include "frame/draw_line_from_file_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "output/export_progress.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/styles.h"
#include "setup/element_material.h"
#include "setup/material_table.h"
#include "shapes/kq_mark3d_line.h"
#include "shapes/line_file.h"

PLAT_UI_IMPLEMENT_SERIAL(CDrawLineFromFileCommand, CPlainCommand, 246)
PLAT_UI_REGISTER_CLASS(CDrawLineFromFileCommand);

namespace {

// The file's text in UTF-8; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path) {
    // Binary mode hands the converter the bytes exactly as stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string gbk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return plat::sys::GbkToUtf8(gbk);
}

// A line mark in the sheet's "3DSymbol", named and filed; null when the
// document refuses it (nothing of it stays then).
CKqMark3DLine* MakeSegmentMark(CTqModelView& view, const LineFileSegment& segment) {
    const CKqPaper* paper = view.GetPaper();
    // The segment must be open while `Create` runs, so that the line's geometry lands in it; the
    // matching close follows right after.
    if (paper == nullptr || !plat::scene::Open_Segment_By_Key(paper->Get3DSymbolKey())) return nullptr;
    auto mark = std::make_unique<CKqMark3DLine>(view.getTqBaseView());
    mark->Create(segment.start, segment.end);
    plat::scene::Close_Segment();
    std::string name;
    CComFunction::GetNewNodeName("3D直线", CKqMark3DLine::kTypeId, name);
    mark->setName(name);
    mark->SetType("结构单元");
    mark->Save();
    // Until the document accepts the mark, the `unique_ptr` owns it. On refusal `ClearMySelf` runs
    // first, then the return destroys the object.
    if (CComFunction::AppendMarkUp(mark.get()) == 0) {
        mark->ClearMySelf();
        return nullptr;
    }
    CComFunction::Update();
    // The accepted mark now belongs to the document's side; the caller only borrows the pointer.
    return mark.release();
}

}  // namespace

bool CDrawLineFromFileCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app != nullptr ? app->getActiveDocument() : nullptr;
    CTqModelView* view = document != nullptr ? document->getModelView() : nullptr;
    CFileObject* file = document != nullptr ? document->GetCurrentFile() : nullptr;
    // Checked before the dialog opens, so the user is not asked for a file that could not be
    // applied.
    if (view == nullptr || file == nullptr || file->GetElementTable() == nullptr) return false;

    plat::ui::FileDialog dialog(true, "txt", "", plat::ui::OFN_HIDEREADONLY | plat::ui::OFN_OVERWRITEPROMPT,
                                "定义多段直线的txt文件(*.txt)|*.txt|", nullptr);
    if (dialog.DoModal() == plat::ui::IDOK) {
        const std::vector<LineFileSegment> segments = ReadLineFile(ReadText(dialog.GetPathName()));
        // Each segment walks every element: on a large model the status bar
        // counts the segments and Escape stops before the next one.
        CExportProgress progress;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // Multiplying first keeps the integer division from giving 0 throughout: three
            // segments report 0, 33 and 66. An empty list never reaches the division.
            const int percent = static_cast<int>(i * 100 / segments.size());
            progress.Report(plat::sys::Format(plat::ui::ShownText("正在导入直线... %d%%").c_str(), percent), percent);
            if (progress.StopRequested()) break;
            CKqMark3DLine* mark = MakeSegmentMark(*view, segments[i]);
            // A material the data set does not have is given to no element.
            if (mark == nullptr || file->GetMaterialTable() == nullptr ||
                file->GetMaterialTable()->FindMaterialById(segments[i].material) == nullptr) {
                // The mark, if one was made, stays in the drawing; only the material step is
                // skipped.
                continue;
            }
            std::vector<int> crossed;
            mark->ComputeCrossElement(crossed);
            for (int id : crossed) {
                if (CElement* element = file->GetElementTable()->GetElementById(id)) {
                    // An element crossed by several segments ends with the material of the last
                    // one.
                    element->SetMaterialId(segments[i].material);
                }
            }
        }
    }
    ShowMaterialDisplay();
    return true;
}
