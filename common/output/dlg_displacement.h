#pragma once
// The result playback: the solver's step results straight from the work
// folder's data folder, the mesh deformed by the scaled displacements and
// coloured by strength, elements above the strain threshold in the top
// colour, removed elements left out, the bolts the step holds drawn. Steps
// by hand or on a one-second timer; a range of steps exported as AVI video.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output/dlg_avi_export_settings.h"
#include "output/step_contours.h"
#include "platform/ui/dialog.h"

class CExportProgress;
class CFileObject;

class CDlgDisplacement : public plat::ui::Dialog {
public:
    static constexpr int IDD = 349;
    static constexpr unsigned kPlayTimer = 1;

    explicit CDlgDisplacement(plat::ui::Window* parent = nullptr);

    // 1 when the model, the step count and the current step were loaded.
    int LoadResults();
    void SetStepText(const std::string& step) { m_strCurrent = step; }
    // 1 when the step's displacement (strain) file or the scale changed.
    int ReadStepDisplacement(double previousScale);
    int ReadStepStrain(double previousScale);
    // Shows the current step.
    void ApplyStep();

protected:
    bool OnInitDialog() override;
    void OnTimer(unsigned id) override;

private:
    void InitEngEdition();
    // The typed texts taken by the number rule; false once a field is refused.
    bool TakeTexts();
    // One field; `speak`: a refusal shows the message.
    bool TakeField(int id, bool speak);
    void ShowTexts();
    std::filesystem::path DataFolder() const;
    // The data set the last load built while it is still the current one;
    // null when no load succeeded or another data set was opened or made
    // current since: the steps of the data folder belong to that one alone.
    CFileObject* PlaybackModel() const;
    // What a step, a tick or an export acts on: the playback's data set, or
    // else a load asked for now (with its question and messages); false
    // when there is still none.
    bool HasModelOrLoads();
    // The solver's increment of the current step, and its file of the stem.
    int StepIncrement() const;
    std::filesystem::path StepFile(const char* stem) const;
    // The current step's element contours, read once per step; null when
    // the run wrote none for it.
    const CStepContours* StepContours();
    // The bolts the current step's result holds replace those of the model,
    // read once per step.
    void ReadStepBolts(CFileObject& file);
    bool LoadModelInfo();
    void ReadStepCount();
    // The camera of a freshly loaded model: its start position when it is
    // the only data set, else the camera kept before it was loaded.
    void ResetViewCamera();
    void OnNext();
    void OnPrev();
    void OnCurrentStepDone();
    void OnPlay();
    void StopPlaying();
    void OnBnClickedOutputAvi();
    // The steps start, start + step length, ... up to end; the steps written, -1 after a failed frame.
    int ExportSteps(CAviCapture& capture, int start, int end, int frameRate, bool& stopped, CExportProgress& progress);

    std::string m_strTotal;
    std::string m_strCurrent = "1";
    std::string m_strScale = "1";
    std::string m_strThreshold = "0";
    std::string m_strStepLength = "1";
    std::string m_strFolder;
    int m_nPlayState = 1;  // 1 stopped, 0 playing
    // The document's data-set list version right after the load built its data set.
    std::optional<unsigned> m_modelVersion;
    std::string m_lastDisplacementFile;
    std::string m_lastStrainFile;
    // The result file whose bolts are shown (empty: none); nothing before the first step.
    std::optional<std::string> m_lastBoltFile;
    // Whether the run wrote element strains (eqstn*.txt) at all: a run whose
    // element output was off still plays, with its displacements (and the
    // element contours of the steps that have them) alone.
    bool m_hasStrains = true;
    // Without a strength file the strengths, removed elements and, without a
    // displacement file, the displacements of a step come from its contours.
    bool m_hasStrengthFile = false;
    std::string m_stepContoursFile;
    std::optional<CStepContours> m_stepContours;
    // The loaded model's elements' node ids: a full element-contour file's
    // rows are matched to them.
    std::vector<std::vector<int>> m_modelElements;
    int m_nExportTotal = 0;
    int m_nExportStart = 1;
    int m_nExportEnd = 0;
    CDlgAviExportSettings::Settings m_exportSettings;
};
