/*
 * Gives each callback an inert body that ignores its arguments and returns false, and defines the
 * destructor out of line. None of the callbacks is pure virtual, so a plain CTqCommonListener can
 * be created and used as it is.
 */
#include "frame/tq_common_listener.h"

CTqCommonListener::~CTqCommonListener() = default;

bool CTqCommonListener::new3DBodyDocument(bool) { return false; }
bool CTqCommonListener::setStatusTips(std::string) { return false; }
bool CTqCommonListener::OnInitSetting() { return false; }
bool CTqCommonListener::SetYTComboxEnable(bool) { return false; }
bool CTqCommonListener::SetStatusBarTipAndProgress(std::string, int) { return false; }
bool CTqCommonListener::OpenFile(TIRNFileType) { return false; }
bool CTqCommonListener::OpenFilePath(TIRNFileType, const std::filesystem::path&) { return false; }
bool CTqCommonListener::OnitialTabFile() { return false; }
bool CTqCommonListener::SetNextFileToCurrentFile() { return false; }
