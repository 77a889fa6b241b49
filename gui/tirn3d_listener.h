#pragma once
// The program's side of the library's listener: status texts and progress,
// the ribbon's contour-variable box, the file-open command and the refresh
// of the data-set controls, each turned into an operation of the frame, the
// view or the application.
#include "frame/tq_common_listener.h"

class CMainFrame;

class CTirn3DListener : public CTqCommonListener {
public:
    explicit CTirn3DListener(CMainFrame* frame) : m_pFrame(frame) {}

    bool setStatusTips(std::string text) override;
    bool OnInitSetting() override;
    bool SetYTComboxEnable(bool enable) override;
    bool SetStatusBarTipAndProgress(std::string text, int progress) override;
    // Needs no frame: the application's open dialog in that open mode.
    bool OpenFile(TIRNFileType type) override;
    // Through the document template, as a file chosen in that dialog.
    bool OpenFilePath(TIRNFileType type, const std::filesystem::path& path) override;
    bool OnitialTabFile() override;

private:
    CMainFrame* m_pFrame;
};
