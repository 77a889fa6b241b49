/*
 * Carries the marks of a data set to a side file and back. Writing walks the GUIDs the data set
 * lists, finds each mark in the active document's collection and stores the record the mark gives
 * of itself, with byte counts in front. Reading goes block by block: a mark the document already
 * holds is reused, another is made in the symbol segment, handed to the document and added to the
 * tree pane. Both directions look the document up themselves instead of taking it as a parameter.
 */
#include "files/project_marks.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark2d_object.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "platform/scene/kit.h"
#include "platform/system/safe_write.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "Morvane marks 1";

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

// One mark's block.
struct Block {
    int type = 0;
    std::string guid, name, typeText, record;
};

// Reads by byte count and not by line, so a piece may hold line feeds itself. The byte after it
// has to be a line feed, which exposes a wrong count; size 0 reads just that line feed.
bool ReadPiece(std::istream& in, std::size_t size, std::string& piece) {
    piece.assign(size, '\0');
    if (size > 0 && !in.read(piece.data(), static_cast<std::streamsize>(size))) return false;
    return in.get() == '\n';
}

enum class Read { Block, End, Damaged };

Read ReadBlock(std::istream& in, Block& block) {
    std::string line;
    // ReadPiece consumes the line feed after each record, so behind the last block getline finds
    // nothing and the file ends cleanly.
    if (!std::getline(in, line)) return Read::End;
    std::istringstream fields(line);
    std::string keyword;
    // No piece is longer than the file it is read from.
    constexpr std::size_t kLongest = std::size_t{1} << 30;
    std::size_t sizes[3] = {};
    // A head "mark 3 G1 4 0 12" announces a name of 4 bytes, an empty type text and a record of
    // 12. The limit is tested before ReadPiece allocates; it also stops a size of -1, which wraps
    // to a huge unsigned value.
    if (!(fields >> keyword >> block.type >> block.guid >> sizes[0] >> sizes[1] >> sizes[2]) || keyword != "mark" ||
        sizes[0] > kLongest || sizes[1] > kLongest || sizes[2] > kLongest) {
        return Read::Damaged;
    }
    const bool whole = ReadPiece(in, sizes[0], block.name) && ReadPiece(in, sizes[1], block.typeText) &&
                       ReadPiece(in, sizes[2], block.record);
    return whole ? Read::Block : Read::Damaged;
}

// The mark of the block drawn in the sheet's symbol segment; null when its
// kind is unknown or its record makes nothing.
std::unique_ptr<CKqMark2DObject> MakeMark(const Block& block, CTqModelView& modelView) {
    std::unique_ptr<CKqMarkObject> made = CKqMarkObject::FromType(block.type);
    if (dynamic_cast<CKqMark2DObject*>(made.get()) == nullptr || modelView.GetPaper() == nullptr) return nullptr;
    std::unique_ptr<CKqMark2DObject> owned(static_cast<CKqMark2DObject*>(made.release()));
    owned->SetHBaseView(modelView.getTqBaseView());
    owned->SetGuid(block.guid);
    owned->setName(block.name);
    owned->SetType(block.typeText);
    if (!plat::scene::Open_Segment_By_Key(modelView.GetPaper()->GetSymbolKey())) return nullptr;
    // What the mark draws goes into the open segment. The result is tested only after the close,
    // so that the segment is closed on failure too.
    const int created = owned->CreateFromRecord(block.record);
    plat::scene::Close_Segment();
    if (created == 0) {
        owned->ClearMySelf();
        return nullptr;
    }
    return owned;
}

}  // namespace

fs::path ProjectMarksPath(const fs::path& model) {
    fs::path marks = model;
    marks += ".marks";
    return marks;
}

bool WriteProjectMarks(const CFileObject& file, const fs::path& model) {
    const CTqDocument* document = ActiveDocument();
    const CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    std::string text = std::string(kHeader) + "\n";
    int kept = 0;
    for (const std::string& guid : file.GetMarkUps()) {
        // dynamic_cast of null gives null, so a missing collection, an unknown GUID and a mark of
        // another kind all end in an empty record and are skipped.
        auto* mark = dynamic_cast<CKqMark2DObject*>(marks != nullptr ? marks->FindByGuid(guid) : nullptr);
        const std::string record = mark != nullptr ? mark->ProjectRecord() : std::string();
        if (record.empty()) continue;
        const std::string name = mark->getName(), type = mark->GetType();
        text += "mark " + std::to_string(mark->GetTypeId()) + " " + guid + " " + std::to_string(name.size()) + " " +
                std::to_string(type.size()) + " " + std::to_string(record.size()) + "\n" + name + "\n" + type +
                "\n" + record + "\n";
        ++kept;
    }
    const fs::path path = ProjectMarksPath(model);
    std::error_code error;
    // With an error code, remove returns false instead of throwing, and that becomes the result.
    if (kept == 0) return !fs::exists(path, error) || fs::remove(path, error);
    plat::sys::FileReplacement replacement(path);
    replacement.Write(text);
    return static_cast<bool>(replacement.Commit());
}

bool ReadProjectMarks(CFileObject& file, const fs::path& model) {
    std::ifstream in(ProjectMarksPath(model), std::ios::binary);
    // A marks file that does not open counts as none, since a data set without marks leaves none.
    if (!in) return true;
    std::string header;
    if (!std::getline(in, header) || header != kHeader) return false;
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document != nullptr ? document->getModelView() : nullptr;
    if (modelView == nullptr) return false;
    CTqUIManager* ui = CTqApplication::getApp()->getUIManager();
    Read read = Read::End;
    // read outlives the loop to tell why it stopped: at the end of the file or at damage.
    for (Block block; (read = ReadBlock(in, block)) == Read::Block;) {
        if (document->GetMarkCol()->FindByGuid(block.guid) == nullptr) {
            std::unique_ptr<CKqMark2DObject> mark = MakeMark(block, *modelView);
            // A mark that cannot be made or that the document refuses is skipped without failing
            // the read. The pointer still owns it here and deletes it; release may come only after
            // the document has taken it.
            if (!mark || document->AppendMarkObjToCol(mark.get()) == 0) continue;
            CKqMark2DObject* added = mark.release();
            if (ui != nullptr && ui->GetTechDiagramDockPane() != nullptr) ui->GetTechDiagramDockPane()->AddTreeGlobe(added);
        }
        file.AppendMarkUpToFile(block.guid);
    }
    return read == Read::End;
}
