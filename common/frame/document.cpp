#include "frame/document.h"

#include <malloc.h>

#include <algorithm>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/command_manager.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_log_manager.h"
#include "frame/tq_model_view.h"
#include "frame/tq_status_manager.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_object.h"
#include "markup/mark_collect.h"
#include "operators/camera_manipulate.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "propgrid/workspace_dim_information.h"
#include "platform/scene/kit.h"
#include "setup/material_table.h"

CTqDocument::CTqDocument()
    : m_commands(std::make_unique<CCommandObjManager>()), m_markCol(std::make_unique<CKqMarkCollect>()) {
    if (CTqApplication* app = CTqApplication::getApp()) app->enableLogFile(true);
}

CTqDocument::~CTqDocument() {
    // The property pane outlives the document: it lets go of a mark shown.
    CTqApplication* app = CTqApplication::getApp();
    CWorkSpaceDimInformation* properties = app != nullptr ? app->getUIManager()->GetMarkupPropPane() : nullptr;
    if (properties != nullptr && m_markCol != nullptr && m_markCol->FindByGuid(properties->GetShownGuid()) != nullptr) {
        properties->ClearAll();
    }
    // Commands may hold state about data sets, so they go first.
    m_commands.reset();
    m_files.clear();
    // Dialogs kept for the process look the document up when they go.
    if (app != nullptr && app->getActiveDocument() == this) app->setActiveDocument(nullptr);
}

int CTqDocument::AppendMarkObjToCol(CKqMarkObject* mark) {
    if (m_markCol == nullptr || !m_markCol->Add(mark)) return 0;
    m_modified = true;
    return 1;
}

int CTqDocument::DeleteMarkObjToCol(CKqMarkObject* mark) {
    // Marks owned elsewhere (the colour legend) are not the document's to delete.
    if (m_markCol == nullptr || !m_markCol->Holds(mark)) return 0;
    // No pick list may keep a freed mark to highlight or move it later.
    if (HTqOpSelectAperture* aperture = m_modelView ? m_modelView->getSelectApertureOp() : nullptr) {
        aperture->GetSelectDataObjOp()->Forget(mark);
    }
    const std::string guid = mark->getGuid();
    // The property pane's rows point into the mark's properties: it lets go
    // of the mark before the mark goes, whoever deletes it.
    if (CTqApplication* app = CTqApplication::getApp()) {
        if (CWorkSpaceDimInformation* properties = app->getUIManager()->GetMarkupPropPane()) {
            properties->UpdataByDelete(guid);
        }
    }
    m_markCol->DeleteByDataObj(mark);
    if (CFileObject* file = GetCurrentFile()) file->RemoveMarkUp(guid);
    m_modified = true;
    return 1;
}

std::unique_ptr<CFileObject> CTqDocument::BuildFile(const std::filesystem::path& path) const {
    auto file = std::make_unique<CFileObject>(GetFileCount() + 1, path);
    if (CTqLogManager* log = CTqLogManager::instance()) log->write("Build File Success!");
    return file;
}

CFileObject* CTqDocument::AppendFileObjToList(std::unique_ptr<CFileObject> file) {
    if (!file) return nullptr;
    const CFileObject* current = GetCurrentFile();
    m_files.push_back(std::move(file));
    if (m_files.size() == 1) m_currentFile = m_files.front()->GetFileID();
    if (GetCurrentFile() != current) ++m_fileListVersion;
    return m_files.back().get();
}

CFileObject* CTqDocument::GetCurrentFile() const {
    if (m_currentFile < 1 || m_currentFile > GetFileCount()) return nullptr;
    return m_files[static_cast<std::size_t>(m_currentFile - 1)].get();
}

void CTqDocument::SetCurrentFile(const int id) {
    CFileObject* current = GetCurrentFile();
    if (current == nullptr) {
        m_currentFile = id;
        ++m_fileListVersion;
        return;
    }
    if (id == m_currentFile) return;
    current->ShowFile(0);
    m_currentFile = id;
    ++m_fileListVersion;
    if (CFileObject* next = GetCurrentFile()) next->ShowFile(1);
}

CFileObject* CTqDocument::GetFileByID(const int id) const {
    for (const auto& file : m_files) {
        if (file->GetFileID() == id) return file.get();
    }
    return nullptr;
}

CFileObject* CTqDocument::GetBackSecondFile() const {
    return m_files.size() < 2 ? nullptr : m_files[m_files.size() - 2].get();
}

void CTqDocument::GetActiveFiles(std::vector<CFileObject*>& out) const {
    for (const auto& file : m_files) {
        if (file->IsShow()) out.push_back(file.get());
    }
}

void CTqDocument::RemoveFile(CFileObject* file) {
    const auto found = std::find_if(m_files.begin(), m_files.end(), [file](const auto& f) { return f.get() == file; });
    if (file == nullptr || found == m_files.end()) return;
    const int position = static_cast<int>(found - m_files.begin()) + 1;
    m_files.erase(found);
    GiveBackFreedMemory();
    if (position < m_currentFile) --m_currentFile;
    ++m_fileListVersion;
}

// The heap keeps what a closed data set freed; given back to the system once
// the data set and its segments are gone, a large file opened again does not
// grow the process by its size.
void CTqDocument::GiveBackFreedMemory() { malloc_trim(0); }

void CTqDocument::ClearFile() {
    m_coordinate.Clear();
    m_files.clear();
    ++m_fileListVersion;
    if (m_rootKey != plat::scene::kNoKey) plat::scene::Delete_By_Key(m_rootKey);
    m_rootKey = plat::scene::kNoKey;
    m_colorMapKey = plat::scene::kNoKey;
    GiveBackFreedMemory();
    BuildHoops();
}

void CTqDocument::AdjustBeforeOpenFile(const int mode) {
    if (mode == 0 || mode == 1) {
        DropFilesForReplace(mode);
    } else if (HIOpCameraManipulate* camera =
                   HIOpCameraManipulate::FromView(m_modelView ? m_modelView->getTqBaseView() : nullptr)) {
        // The camera the user had before a data set is added, to come back to.
        camera->RecordCarema();
    }
}

void CTqDocument::DropFilesForReplace(const int mode) {
    if (mode == 0) {
        // A program operator may hold one of the dialogs ClearUI deletes, so
        // it ends first.
        if (m_modelView) m_modelView->localSetTqOperator(nullptr);
        if (CTqApplication* app = CTqApplication::getApp()) app->getUIManager()->ClearUI();
        m_showProp.InitialParam();
        m_blank.onitialParam();
        m_spheres.Reset();
        ClearFile();
    } else {
        ClearFile();
        m_vectors.OnitialParam();
        m_spheres.Reset();
    }
}

CFileObject* CTqDocument::ReplaceByFile(const std::filesystem::path& path, TIRNFileType openMode, const int mode) {
    // A reader sets the colouring of its data set, so the switches are reset
    // before it reads; they come back when the file is not read.
    const CTIRN3DShowProp switches = m_showProp;
    if (mode == 0) m_showProp.InitialParam();
    // Read on its own: the loaded data sets stay current and drawn meanwhile.
    auto file = std::make_unique<CFileObject>(1, path);
    if (file->ReadFile(path, openMode) == 0) {
        m_showProp = switches;
        file.reset();
        GiveBackFreedMemory();
        return nullptr;
    }
    // The earlier data sets go before the new one's segments are made: the
    // memory they held serves those.
    const MShowMode colouring = m_showProp.m_showMode;
    DropFilesForReplace(mode);
    m_showProp.SetShowMode(colouring);
    CFileObject* opened = AppendFileObjToList(std::move(file));
    OpenFileCompleted(opened);
    return opened;
}

CFileObject* CTqDocument::OpenFile(const std::filesystem::path& path, TIRNFileType openMode, const int replaceMode) {
    if (replaceMode == 0 || replaceMode == 1) return ReplaceByFile(path, openMode, replaceMode);
    CFileObject* file = AppendFileObjToList(BuildFile(path));
    CFileObject* previous = GetCurrentFile();
    const int previousId = previous ? previous->GetFileID() : 0;
    const int previousShown = previous ? previous->IsShow() : 0;
    SetCurrentFile(file->GetFileID());
    if (file->ReadFile(path, openMode) == 0) {
        RemoveFile(file);
        if (previous != file) {
            // Making the new data set current hid the previous one.
            SetCurrentFile(previousId);
            previous->ShowFile(previousShown);
        }
        return nullptr;
    }
    OpenFileCompleted(file);
    if (previousId != 0) SetCurrentFile(previousId);
    return file;
}

void CTqDocument::OpenFileCompleted(CFileObject* file) {
    if (file == nullptr) return;
    file->OnitialContourCol();
    if (GetFileCount() == 1) {
        m_contour.SetPeferenceFile(file);
        const CContourDatas& variables = *m_contour.GetContourDataCol();
        if (file->GetFileType() == TIRN_FILE_RESULT && variables.GetContourDataSize() > 0) {
            // The first variable after X, Y and Z.
            const int index = variables.GetContourDataSize() > 3 ? 3 : 0;
            m_contour.SetCurrentConName(variables.GetContourData(index)->GetName());
        }
    }
    UpdateContourMap();
    file->BuildHoops();
    // What the reading held meanwhile (its window of the file, its batches
    // of rows) goes back to the system once the data set is drawn.
    GiveBackFreedMemory();
    AdjustAfterOpenFile();
    // The ruler stays on across a new model: its axes are drawn for it.
    if (m_showProp.m_nCoordinate != 0) ShowCoordinate(true);
    // Probes outlive the data sets they were placed over.
    if (CTqApplication* app = CTqApplication::getApp(); app != nullptr && app->getUIManager() != nullptr) {
        app->getUIManager()->RedrawOutPutBL();
    }
    if (CTqApplication* app = CTqApplication::getApp()) app->getStatusManager()->SetStatusBarTipAndProgress("打开完成!", 100);
}

void CTqDocument::AdjustAfterOpenFile() {
    if (m_files.size() == 1) m_files.front()->ShowFile(1);
    m_spheres.InitDefaultScale();
}

void CTqDocument::ShowMultiFile(const std::vector<CFileObject*>& files) {
    const CContourDatas& variables = *m_contour.GetContourDataCol();
    for (const auto& variable : variables.GetContourDatas()) {
        variable->SetMinValue(2e30);
        variable->SetMaxValue(-2e30);
    }
    for (const CFileObject* file : files) {
        for (const auto& own : file->GetContourDatas()->GetContourDatas()) {
            CContourData* merged = variables.GetContourData(own->GetName());
            if (merged == nullptr) continue;
            merged->SetMinValue(std::min(merged->GetMinValue(), own->GetMinValue()));
            merged->SetMaxValue(std::max(merged->GetMaxValue(), own->GetMaxValue()));
        }
    }
    for (const auto& variable : variables.GetContourDatas()) variable->InitColorMapValue();
    UpdateContourMap();
    for (CFileObject* file : files) file->UpdateFile();
    CComFunction::Update();
}

void CTqDocument::setModelView(CTqModelView* modelView) {
    if (modelView == m_modelView.get()) return;
    // The axes are drawn on the sheet of the view that goes.
    m_coordinate.Clear();
    m_modelView.reset(modelView);
}

void CTqDocument::BuildHoops() {
    HTqBaseView* view = m_modelView ? m_modelView->getTqBaseView() : nullptr;
    if (!view || !plat::scene::Open_Segment_By_Key(view->GetOverwriteKey())) return;
    plat::scene::Open_Segment("selectionconditionincluder");
    m_rootKey = plat::scene::Open_Segment("root");
    plat::scene::Set_Color("faces = (specular=black),edges = (specular=black)");
    plat::scene::Close_Segment();
    plat::scene::Close_Segment();
    plat::scene::Close_Segment();
}

void CTqDocument::UpdateContourMap() {
    CComFunction::UpdateColorBar(false);
    CColorBar* colorBar = m_contour.GetColorBar();
    CColorMap* colorMap = colorBar ? colorBar->GetColorMap() : nullptr;
    if (colorMap == nullptr) return;
    if (m_colorMapKey != plat::scene::kNoKey) plat::scene::Delete_By_Key(m_colorMapKey);
    m_colorMapKey = plat::scene::kNoKey;
    const CFileObject* file = GetCurrentFile();
    if (file == nullptr || m_rootKey == plat::scene::kNoKey) return;
    // The table's bands follow the bar's levels, which the map otherwise
    // receives only when the legend is drawn.
    colorMap->SetList(colorBar->GetList());
    colorMap->SetReserve(colorBar->IsReserve());
    const int materials = static_cast<int>(file->GetMaterialTable()->GetMaterialList().size());
    const unsigned char* texels =
        colorMap->BuildColorMap(m_showProp.m_showMode, materials, CSystemConfig::GetInstance()->GetPHColor());
    if (texels == nullptr || !plat::scene::Open_Segment_By_Key(m_rootKey)) return;
    m_colorMapKey = plat::scene::Insert_Image(0, 0, 0, "RGB, name = colormap", colorMap->getColorCount(), 1, texels);
    plat::scene::Set_Visibility("image = off");
    plat::scene::Edit_Image_Options(m_colorMapKey, "texture options = (interpolation filter = off)");
    plat::scene::Close_Segment();
}

namespace {

bool CurrentIs2D(const CTqDocument& document) {
    const CFileObject* file = document.GetCurrentFile();
    return file != nullptr && file->Is3DMode() == 0;
}

}  // namespace

void CTqDocument::ShowCoordinate(bool show) {
    if (CurrentIs2D(*this)) m_coordinate.ShowCoordinate(show);
}

void CTqDocument::UpdateCoordinate() {
    if (CurrentIs2D(*this)) m_coordinate.UpdateCoordinate();
}
