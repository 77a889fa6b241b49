#pragma once
// The picture-output dialog: the 3D view written as a JPEG, BMP or PNG
// picture of a typed pixel size, once for the current data set or once for
// every loaded data set.
#include <filesystem>
#include <string>

#include "platform/scene/view/io_manager.h"
#include "platform/ui/dialog.h"

class CDlgImageOutPut : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2013;

    explicit CDlgImageOutPut(plat::ui::Window* parent = nullptr);

    // The active document's view as a picture at `path` (format by
    // extension); the writer's result.
    static plat::scene::HFileIOResult WriteImage(const std::filesystem::path& path, float width, float height);
    // WriteImage that also finds the file written: empty, or why there is no picture.
    static std::string WriteImageFile(const std::filesystem::path& path, float width, float height);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void InitEngEdition();
    void FillHeightFromWidth();
    void OnKeepRatio();
    // Every data set in turn into `folder`, named after it, in the chosen type.
    void WriteAllFrames(const std::filesystem::path& folder, const std::string& extension, float width, float height);

    int m_nKeepRatio = 1;
    int m_nAllFrames = 0;
};
