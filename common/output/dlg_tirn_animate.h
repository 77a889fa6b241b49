#pragma once
// The animation dialog: steps through the document's data sets between a
// first and a last one, previews the range in the view and exports it as
// AVI video.
#include "output/dlg_avi_export_settings.h"
#include "platform/ui/dialog.h"

class CExportProgress;

class CFileObject;

class CDlgTIRNAnimate : public plat::ui::Dialog {
public:
    static constexpr int IDD = 357;

    explicit CDlgTIRNAnimate(plat::ui::Window* parent = nullptr);

    // Shows or hides; SW_SHOW refills the lists from the document.
    int ShowDlg(int nCmdShow);
    // Makes the data set current and draws it.
    void ShowDataSet(CFileObject* file);

    // An animation is made of the loaded data sets, one after the other: with
    // fewer than two there is nothing to animate, which a message says (and
    // what to load); false then.
    static bool CheckSomethingToAnimate();

    // The preview's pause per data set, in milliseconds (tests shorten it).
    void SetPreviewPause(unsigned ms) { m_previewPauseMs = ms; }

protected:
    bool OnInitDialog() override;

private:
    void InitEngEdition();
    void FillFileLists();
    void ShowFileLabel(const CFileObject* file);
    void UpdateStepButtons();
    void KeepCurrentInRange();
    void OnBnClickedPreview();
    void OnBnClickedPlus();
    void OnBnClickedMinus();
    void OnBnClickedOutputAvi();
    // Writes the range; the data sets written, or -1 after a failed frame.
    int ExportFiles(CAviCapture& capture, int frameRate, bool& stopped, CExportProgress& progress);
    // Waits the preview's pause, handling input meanwhile.
    void PreviewPause();

    int FirstId() const;
    int LastId() const;
    int CurrentId() const;
    void ShowId(int id);
    void SetProgress(int percent);

    CDlgAviExportSettings::Settings m_exportSettings;
    unsigned m_previewPauseMs = 500;
};
