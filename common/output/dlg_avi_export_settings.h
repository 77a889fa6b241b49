#pragma once
#include <optional>
// The settings dialogs of a video export: video size, frame rate, time per
// step and the file, checked at OK; after OK the dialog prepares the
// capture and the AVI file for its caller's export loop and finishes them.
// The playback's dialog adds a range of steps, the animation's remembers
// the last file in the profile store.
#include <filesystem>
#include <string>

#include "output/frame_capture.h"
#include "platform/ui/dialog.h"

struct TAviUtil;

class CDlgAviExportSettings : public plat::ui::Dialog {
public:
    // The export dialogs' settings, as the callers keep them.
    struct Settings {
        int width = 2000;
        int height = 1414;
        int frameRate = 20;
        std::filesystem::path path;
        float timePerStep = 0.5f;
        int keepRatio = 1;
    };

    const Settings& GetSettings() const { return m_settings; }
    void SetSettings(const Settings& settings) { m_settings = settings; }

    // The capture and the file: the writer, or null after a message.
    TAviUtil* PrepareExport();
    // Closes the file and frees the capture; true when the file was finished.
    bool FinishExport() { return m_capture.Finish(); }
    CAviCapture& GetCapture() { return m_capture; }
    CFrameBitmap* GetFrameBitmap() { return m_capture.GetFrameBitmap(); }
    std::uint8_t* GetFrameBits() { return m_capture.GetFrameBits(); }

protected:
    struct ControlIds {
        int width, height, keepRatio, frameRate, timePerStep, ok;
    };
    CDlgAviExportSettings(int templateId, ControlIds ids, plat::ui::Window* parent);

    bool OnInitDialog() override;
    // Range checks of a derived dialog, before the video settings; false after its message.
    virtual bool CheckRange() { return true; }
    virtual std::string FallbackFileName() const = 0;
    virtual std::filesystem::path StartFolder() = 0;
    virtual void FileChosen(const std::filesystem::path&) {}

    void Refuse(const char* message, int control);
    // The whole number of `control` by the number rule, in 64 bits so that no
    // typed size wraps round into a small positive one; nullopt once refused.
    std::optional<long long> ReadWholeNumber(int control);

    Settings m_settings;

private:
    void OnOutput();
    void OnKeepRatio();
    void OnWidthChanged();
    void FillHeightFromWidth();
    std::string DefaultFileName() const;

    ControlIds m_ids;
    float m_fPaperAspect;
    CAviCapture m_capture;
};

// The playback's export settings (all steps or a range of them).
class CDlgApOutputAvi : public CDlgAviExportSettings {
public:
    static constexpr int IDD = 4204;

    CDlgApOutputAvi(plat::ui::Window* parent, int totalSteps);

    void SetExportSettings(int start, int end, const Settings& settings);
    int GetStartStep() const { return m_nStart; }
    int GetEndStep() const { return m_nEnd; }

protected:
    bool OnInitDialog() override;
    bool CheckRange() override;
    std::string FallbackFileName() const override { return "单元显示动画"; }
    std::filesystem::path StartFolder() override;

private:
    void SelectAllSteps(bool all);

    int m_nTotal;
    int m_nStart = 1;
    int m_nEnd;
};

// The animation's export settings.
class CDlgOutPutAnimateAVI : public CDlgAviExportSettings {
public:
    static constexpr int IDD = 4205;

    explicit CDlgOutPutAnimateAVI(plat::ui::Window* parent);

protected:
    bool OnInitDialog() override;
    std::string FallbackFileName() const override { return "TIRN3D视频动画"; }
    std::filesystem::path StartFolder() override;
    void FileChosen(const std::filesystem::path& file) override;

private:
    void InitEngEdition();
};
