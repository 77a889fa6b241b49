#include "tirn3d_doc.h"

#include <fstream>

#include "files/file_object.h"
#include "files/model_file_writer.h"
#include "files/project_marks.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame_keys.h"
#include "main_frame.h"
#include "platform/ui/desktop.h"
#include "platform/system/numbers.h"
#include "platform/system/profile_store.h"
#include "platform/ui/window.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "recent_files.h"

namespace {
constexpr const char* kModelExtension = ".3dTIRN";

// Where the save dialog starts: beside the data set's own file, else in the
// folder of the last file opened, else in the work folder.
std::filesystem::path SaveFolder(const CFileObject& file) {
    std::error_code error;
    const std::filesystem::path own = file.GetFileName().parent_path();
    if (!own.empty() && std::filesystem::is_directory(own, error)) return own;
    const std::filesystem::path last = plat::sys::ProfileStore::Instance().GetString("SystemValue", "OpenFilePath");
    if (!last.empty() && std::filesystem::is_directory(last, error)) return last;
    return CSystemConfig::GetInstance()->GetWorkPath();
}
}  // namespace

CTIRN3DDoc::CTIRN3DDoc()
    : m_pModel(std::make_unique<HTqBaseModel>()), m_pTqDocument(std::make_unique<CTqDocument>()) {
    CTqApplication::getApp()->setActiveDocument(m_pTqDocument.get());
    m_pTqDocument->setBaseModel(m_pModel.get());
}

CTIRN3DDoc::~CTIRN3DDoc() {
    if (CTqApplication* app = CTqApplication::getApp(); app && app->getActiveDocument() == m_pTqDocument.get()) {
        app->setActiveDocument(nullptr);
    }
    m_pTqDocument.reset();
}

void CTIRN3DDoc::ShowPathInFrame() const {
    plat::ui::Window* frame = plat::ui::Desktop::Get().GetMainWindow();
    if (frame == nullptr) return;
    frame->SetWindowText(FrameTitle(m_pathName));
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(frame)) mainFrame->ShowRecentFiles();
}

bool CTIRN3DDoc::OnOpenDocument(const std::filesystem::path& path, TIRNFileType openMode, int replaceMode) {
    m_lastOpenedPath = path;
    if (path.empty()) return false;
    if (!std::ifstream(path, std::ios::binary)) {
        plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("无法打开文件 %s。").c_str(), path.string().c_str()),
                             plat::ui::MB_ICONEXCLAMATION);
        return false;
    }
    // A file the readers cannot use is dropped; the loaded data sets stay.
    CFileObject* file = m_pTqDocument->OpenFile(path, openMode, replaceMode);
    if (file == nullptr) return false;
    // The marks saved with the model come back with it; bringing them back
    // is no change of the model.
    const bool modified = m_pTqDocument->IsModified();
    if (!ReadProjectMarks(*file, path)) {
        plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("标记文件 %s 已损坏，其中的部分标记未能恢复。").c_str(),
                                                ProjectMarksPath(path).string().c_str()),
                             plat::ui::MB_ICONEXCLAMATION);
    }
    m_pTqDocument->SetModifiedFlag(modified);
    m_pathName = path;
    AddRecentFile(path);
    ShowPathInFrame();
    file->OnBnClickedButtonFaceWyysAdd();
    file->OnBnClickedButtonWyysAdd();
    CComFunction::Update();
    return true;
}

bool CTIRN3DDoc::DoSave(bool saveAs) {
    const CFileObject* current = m_pTqDocument->GetCurrentFile();
    if (current == nullptr) return false;
    // Only the model file this data set was read from is written back
    // unasked: any other file of the document belongs to another data set.
    std::filesystem::path name;
    if (!saveAs && current->GetFileName().extension() == kModelExtension) name = current->GetFileName();
    if (name.empty()) {
        plat::ui::FileDialog dialog(false, {}, current->GetFileName().filename().string(),
                                    plat::ui::OFN_HIDEREADONLY | plat::ui::OFN_OVERWRITEPROMPT |
                                        plat::ui::OFN_PATHMUSTEXIST | plat::ui::OFN_EXPLORER,
                                    "所有文件 (*.*)|*.*||");
        dialog.SetTitle(plat::ui::ShownText(saveAs ? "另存为" : "保存"));
        dialog.SetInitialFolder(SaveFolder(*current));
        if (dialog.DoModal() != plat::ui::IDOK) return false;
        name = dialog.GetPathName();
    }
    const plat::ui::WaitCursor wait;
    // The writers replace the old files only with complete new ones; the
    // marks on the sheet go beside the model, whose format has no place for them.
    const bool modelWritten = WriteModelFile(*current, name);
    if (!modelWritten || !WriteProjectMarks(*current, name)) {
        const std::filesystem::path failed = modelWritten ? ProjectMarksPath(name) : name;
        plat::ui::MessageBox(plat::sys::FormatC(plat::ui::ShownText("文件 %s 保存失败。").c_str(), failed.string().c_str()),
                             plat::ui::MB_ICONEXCLAMATION);
        return false;
    }
    m_pTqDocument->SetModifiedFlag(false);
    if (!saveAs) {
        m_pathName = name;
        AddRecentFile(name);
        ShowPathInFrame();
    }
    return true;
}

bool CTIRN3DDoc::SaveModified() {
    const CFileObject* current = m_pTqDocument->GetCurrentFile();
    // Without a data set there is nothing Save could write.
    if (!m_pTqDocument->IsModified() || current == nullptr) return true;
    const std::string name = current->GetFileName().empty() ? plat::ui::ShownText("无标题")
                                                            : current->GetFileName().filename().string();
    const int answer = plat::ui::MessageBox(
        plat::sys::FormatC(plat::ui::ShownText("是否保存对“%s”的更改？").c_str(), name.c_str()),
        plat::ui::MB_YESNOCANCEL | plat::ui::MB_ICONEXCLAMATION);
    if (answer == plat::ui::IDNO) return true;
    if (answer == plat::ui::IDYES) return DoSave(false);
    return false;
}

bool CTIRN3DDoc::OnNewDocument() {
    if (!SaveModified()) return false;
    m_pathName.clear();
    m_pTqDocument->SetModifiedFlag(false);
    ShowPathInFrame();
    return true;
}
