#pragma once
// The help picture of the rock-bolt input file: a modal dialog whose
// picture area shows config/help/AnchorHelp.bmp of the installation,
// stretched over the area and read again at every paint.
#include <filesystem>

#include "platform/ui/dialog.h"

// The picture area: draws the picture file it is given, nothing when the
// file is missing or unreadable.
class CHelpPicture : public plat::ui::Window {
public:
    void SetPath(std::filesystem::path path) { m_path = std::move(path); }
    const std::filesystem::path& GetPath() const { return m_path; }

protected:
    void OnPaint(plat::ui::Painter& painter) override;

private:
    std::filesystem::path m_path;
};

class CDialogHelper : public plat::ui::Dialog {
public:
    static constexpr int kTemplate = 2025;

    explicit CDialogHelper(plat::ui::Window* parent = nullptr);

    CHelpPicture& GetPicture() { return m_picture; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    CHelpPicture m_picture;
};
