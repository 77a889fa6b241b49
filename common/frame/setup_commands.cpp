/*
 * Turns each set-up command into one dialog. Most Run methods first ask CurrentDataSet for the
 * active document's data set, then go one of two ways: RunModal opens a dialog that is handed
 * nothing here, and RunOnList hands it a copy of one list of the data set. The parallel-run dialog
 * skips the check, and the settings window is shown by the UI manager. The bool result tells
 * whether the dialog was opened, not whether the user confirmed it.
 */
#include "frame/setup_commands.h"

#include <vector>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/ui_manager.h"
#include "setup/dlg_analysis_type.h"
#include "setup/dlg_compute_control.h"
#include "setup/dlg_fea_compute_para.h"
#include "setup/dlg_load_control.h"
#include "setup/dlg_load_ctrol2.h"
#include "setup/dlg_materal_model.h"
#include "setup/dlg_output_control.h"
#include "setup/dlg_thm_material_setting.h"

// The number repeats the class's kType from the header, here and in the pairs below; keep the two
// in step.
PLAT_UI_IMPLEMENT_SERIAL(CMatrialSettingCommand, CPlainCommand, 201)
PLAT_UI_REGISTER_CLASS(CMatrialSettingCommand);
PLAT_UI_IMPLEMENT_SERIAL(CHTHMatrialSettingCommand, CPlainCommand, 202)
PLAT_UI_REGISTER_CLASS(CHTHMatrialSettingCommand);
PLAT_UI_IMPLEMENT_SERIAL(CAnsysTypeCommand, CPlainCommand, 205)
PLAT_UI_REGISTER_CLASS(CAnsysTypeCommand);
PLAT_UI_IMPLEMENT_SERIAL(CLoadControlCommand, CPlainCommand, 207)
PLAT_UI_REGISTER_CLASS(CLoadControlCommand);
PLAT_UI_IMPLEMENT_SERIAL(CKWLoadControlCommand, CPlainCommand, 208)
PLAT_UI_REGISTER_CLASS(CKWLoadControlCommand);
PLAT_UI_IMPLEMENT_SERIAL(CSystemSettingCommand, CPlainCommand, 228)
PLAT_UI_REGISTER_CLASS(CSystemSettingCommand);
PLAT_UI_IMPLEMENT_SERIAL(CComputeControlCommand, CPlainCommand, 209)
PLAT_UI_REGISTER_CLASS(CComputeControlCommand);
PLAT_UI_IMPLEMENT_SERIAL(COutPutControlCommand, CPlainCommand, 210)
PLAT_UI_REGISTER_CLASS(COutPutControlCommand);
PLAT_UI_IMPLEMENT_SERIAL(CComputeModeCommandSetting, CPlainCommand, 231)
PLAT_UI_REGISTER_CLASS(CComputeModeCommandSetting);

namespace {

// Null when the application, its active document or the document's current file is missing, so
// callers need only one test.
CFileObject* CurrentDataSet() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    return document ? document->GetCurrentFile() : nullptr;
}

// Runs the dialog with the library's resources current.
template <class Dlg>
bool RunModal() {
    // Declared before the dialog, so it is destroyed after it: the resources stay current while
    // the dialog is built, run and torn down.
    const CTqResourceGuard resources;
    Dlg dialog;
    dialog.DoModal();
    return true;
}

// Runs a control dialog on a copy of the data set's list; the dialog stores
// the list itself on OK.
template <class Dlg>
bool RunOnList(const std::vector<double>& (CFileObject::*list)() const) {
    // The member pointer picks which list of the data set the dialog gets.
    CFileObject* file = CurrentDataSet();
    if (file == nullptr) return false;
    // A value rather than the getter's reference, so storing a new list on OK cannot change the
    // data handed to the dialog.
    const std::vector<double> copy = (file->*list)();
    const CTqResourceGuard resources;
    Dlg dialog;
    // The data has to be in place before DoModal, which returns only once the dialog is closed.
    dialog.SetInitData(copy);
    dialog.DoModal();
    return true;
}

}  // namespace

bool CMatrialSettingCommand::Run(std::int64_t, std::uint64_t) {
    // The test stands first in the &&, so without a data set no dialog is even constructed.
    return CurrentDataSet() != nullptr && RunModal<CDlgMateralModel>();
}

bool CHTHMatrialSettingCommand::Run(std::int64_t, std::uint64_t) {
    return CurrentDataSet() != nullptr && RunModal<CDlgTHMMaterialSetting>();
}

bool CAnsysTypeCommand::Run(std::int64_t, std::uint64_t) {
    return RunOnList<CDlgAnalysisType>(&CFileObject::GetAnalysisTypeDataList);
}

bool CLoadControlCommand::Run(std::int64_t, std::uint64_t) {
    return RunOnList<CDlgLoadControl>(&CFileObject::GetLoadControlData);
}

bool CComputeControlCommand::Run(std::int64_t, std::uint64_t) {
    return RunOnList<CDlgComputeControl>(&CFileObject::GetComputeControlDataList);
}

bool COutPutControlCommand::Run(std::int64_t, std::uint64_t) {
    return RunOnList<CDlgOutPutControl>(&CFileObject::GetOutPutControlDataList);
}

// No data set is asked for, so this one opens without a document too.
bool CComputeModeCommandSetting::Run(std::int64_t, std::uint64_t) { return RunModal<CDlgFEAComputePara>(); }

bool CKWLoadControlCommand::Run(std::int64_t, std::uint64_t) {
    return CurrentDataSet() != nullptr && RunModal<CDlgLoadCtrol2>();
}

bool CSystemSettingCommand::Run(std::int64_t, std::uint64_t) {
    CTqApplication* app = CTqApplication::getApp();
    CTqUIManager* manager = app ? app->getUIManager() : nullptr;
    if (manager == nullptr) return false;
    manager->ShowSystemSettingDlg();
    return true;
}
