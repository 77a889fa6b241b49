#include "picture_scene.h"

#include "display/contour_data.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "mesh/element_table.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"

namespace scene = plat::scene;

CPictureScene::CPictureScene(int width, int height) : m_width(width), m_height(height) {
    m_app.setActiveDocument(&m_document);
    m_view.Init();
    m_view.SetSelection(new HTqSelectionSet(&m_view, false));
    m_view.SetWindowSize(width, height);
    auto* modelView = new CTqModelView(&m_document);
    m_document.setModelView(modelView);
    modelView->setTqBaseView(&m_view);
    modelView->init();
    m_document.BuildHoops();
    m_document.GetShowProp().m_nMesh = 0;
}

// The model view's sheet lives in the view's segments, so it goes first.
CPictureScene::~CPictureScene() { m_document.setModelView(nullptr); }

bool CPictureScene::Open(const std::filesystem::path& file) {
    // What a reader would show in a message box is the reason of a refusal.
    plat::ui::HeadlessDriver messages;
    const plat::ui::ScopedDriver shownHere(messages);
    m_file = m_document.OpenFile(file, TIRN_FILE_RESULT);
    if (m_file == nullptr) {
        m_error = "cannot read " + file.string();
        for (const auto& message : messages.MessageBoxes()) m_error += ": " + message.text;
        return false;
    }
    if (m_file->GetElementTable()->GetElementSize() == 0) {
        m_error = file.string() + " holds no elements to draw";
        return false;
    }
    const bool result = m_file->GetFileType() == TIRN_FILE_RESULT && m_file->GetContourDatas()->GetContourDataSize() > 3;
    const bool elementValues = m_file->GetFileType() == TIRN_FILE_ECON && m_file->GetContourDatas()->GetContourDataSize() > 0;
    m_document.GetShowProp().SetShowMode(result ? NODE_MODE : elementValues ? ELEMENT_MODE : MATERIAL_MODE);
    if (elementValues) {
        // The file's first value column after the coordinates.
        const auto& variables = m_file->GetContourDatas()->GetContourDatas();
        if (variables.size() > 3) m_document.GetTirnContour().SetCurrentConName(variables[3]->GetName());
    }
    m_document.UpdateContourMap();
    m_file->UpdateFile();
    m_view.SetViewMode(m_file->Is3DMode() ? scene::HViewIso : scene::HViewXY, false, false);
    m_document.getModelView()->OnViewZoomwindow();
    return true;
}

scene::HFileIOResult CPictureScene::Write(const std::filesystem::path& picture) {
    scene::HOutputHandlerOptions options;
    options.outputWidth = static_cast<float>(m_width);
    options.outputHeight = static_cast<float>(m_height);
    // Inches at the options' resolution, so the picture claims its pixel size.
    options.windowWidth = static_cast<float>(m_width) / static_cast<float>(options.imageDpi);
    options.windowHeight = static_cast<float>(m_height) / static_cast<float>(options.imageDpi);
    return m_model.WriteWithOptions(picture, &m_view, &options, 1, nullptr);
}
