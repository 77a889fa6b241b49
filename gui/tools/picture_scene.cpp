/*
 * Loads one file or solver folder into a document, chooses how to colour it and writes the
 * resulting view as an image. The constructor joins the application, document, view and model
 * view, Open fills the document and sets mode, variable and camera, and Write renders what Open
 * left. Write does not check that a file was opened, so callers test Open first. A failed Open
 * leaves its reason in m_error.
 */
#include "picture_scene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "display/contour_data.h"
#include "files/input_folder_io.h"
#include "frame/tq_model_view.h"
#include "frame/tq_selection_set.h"
#include "mesh/element_table.h"
#include "platform/system/folders.h"
#include "platform/scene/view/view_modes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"

namespace scene = plat::scene;

namespace {

// The first three entries of a file's variables are taken as X, Y and Z; the functions below start
// counting after them.
constexpr std::size_t kCoordinates = 3;

// Needs more than three variables, since the fallback reads the fourth unchecked. With spreads of
// 1.1e-30, 3 and 3 the limit is 3e-9, so the first is passed over and the second chosen. When all
// are constant the limit is 0 and no spread exceeds it, so the first variable after the
// coordinates is returned.
std::string DrawnVariable(const std::vector<std::unique_ptr<CContourData>>& variables) {
    double widest = 0;
    for (std::size_t i = kCoordinates; i < variables.size(); ++i) {
        widest = std::max(widest, variables[i]->GetMaxValue() - variables[i]->GetMinValue());
    }
    for (std::size_t i = kCoordinates; i < variables.size(); ++i) {
        if (variables[i]->GetMaxValue() - variables[i]->GetMinValue() > 1e-9 * widest) return variables[i]->GetName();
    }
    return variables[kCoordinates]->GetName();
}

std::string VariableNames(const std::vector<std::unique_ptr<CContourData>>& variables) {
    std::string names;
    for (std::size_t i = kCoordinates; i < variables.size(); ++i) names += (names.empty() ? "" : ", ") + variables[i]->GetName();
    return names;
}

}  // namespace

CPictureScene::CPictureScene(int width, int height) : m_width(width), m_height(height) {
    m_app.setActiveDocument(&m_document);
    m_view.Init();
    // The view receives a bare pointer to the selection set; this class keeps none and does not
    // delete it.
    m_view.SetSelection(new HTqSelectionSet(&m_view, false));
    m_view.SetWindowSize(width, height);
    auto* modelView = new CTqModelView(&m_document);
    m_document.setModelView(modelView);
    // The model view needs the program's view before init(), and the document needs its model view
    // before BuildHoops.
    modelView->setTqBaseView(&m_view);
    modelView->init();
    m_document.BuildHoops();
    m_document.GetShowProp().m_nMesh = 0;
}

// The model view's sheet lives in the view's segments, so it goes first.
CPictureScene::~CPictureScene() { m_document.setModelView(nullptr); }

// A workspace or its input/ folder, as the program's "load input" reads it:
// the model the solver computes, also of a run (the dynamic modes) that
// writes no result file to draw.
CFileObject* CPictureScene::OpenInputFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error-code form of is_directory does not throw; when the check fails, the folder itself
    // is taken as the input folder.
    const std::filesystem::path input = std::filesystem::is_directory(folder / "input", error) ? folder / "input" : folder;
    // Both files are looked for, without regard to case, before anything is added to the document,
    // so this refusal leaves it unchanged.
    for (const char* name : {"Nodes.txt", "elements.txt"}) {
        if (!plat::sys::FindFileNoCase(input, name)) {
            m_error = input.string() + " is a folder without " + name + ": not a solver input folder";
            return nullptr;
        }
    }
    CFileObject* file = m_document.AppendFileObjToList(m_document.BuildFile("input_folder_file"));
    if (!CInputFolderIO(file).Read(input)) {
        // The file object joined the document's list before reading, so a failed read has to take
        // it out again.
        m_document.RemoveFile(file);
        m_error = "cannot read the model of " + input.string();
        return nullptr;
    }
    m_document.OpenFileCompleted(file);
    return file;
}

bool CPictureScene::Open(const std::filesystem::path& file, const std::string& variable) {
    // What a reader would show in a message box is the reason of a refusal.
    plat::ui::HeadlessDriver messages;
    // Message boxes go to the local driver until this function returns, so a reader's message
    // cannot wait for a user who is not there.
    const plat::ui::ScopedDriver shownHere(messages);
    std::error_code folderError;
    if (std::filesystem::is_directory(file, folderError)) {
        m_file = OpenInputFolder(file);
        if (m_file == nullptr) return false;
    } else {
        m_file = m_document.OpenFile(file, TIRN_FILE_RESULT);
    }
    // Only the single-file path gets here with null; a refused folder returned above with its own
    // reason. Each collected message is appended after a colon, and the list of readable kinds is
    // added only when there was none.
    if (m_file == nullptr) {
        m_error = "cannot read " + file.string();
        for (const auto& message : messages.MessageBoxes()) m_error += ": " + message.text;
        if (messages.MessageBoxes().empty()) {
            m_error += " (pictures are drawn of result files, .3dtirn or Tecplot, element-contour files, .econ, "
                       "models, .cdb, and solver workspaces or their input folders)";
        }
        return false;
    }
    if (m_file->GetElementTable()->GetElementSize() == 0) {
        m_error = file.string() + " holds no elements to draw";
        return false;
    }
    const auto& variables = m_file->GetContourDatas()->GetContourDatas();
    const bool values = variables.size() > kCoordinates;
    const bool result = m_file->GetFileType() == TIRN_FILE_RESULT && values;
    const bool elementValues = m_file->GetFileType() == TIRN_FILE_ECON && values;
    // Null means either that no variable was asked for or that the name was not found; the next
    // test tells them apart by whether the name is empty.
    const CContourData* asked = values && !variable.empty() ? m_file->GetContourDatas()->GetContourData(variable) : nullptr;
    if (!variable.empty() && asked == nullptr) {
        m_error = file.string() + " has no variable \"" + variable + "\"" +
                  (values ? "; its variables: " + VariableNames(variables) : std::string(" (it holds no values)"));
        return false;
    }
    // A result or element-contour file that holds only coordinates falls through to material mode,
    // as a model does.
    m_document.GetShowProp().SetShowMode(result ? NODE_MODE : elementValues ? ELEMENT_MODE : MATERIAL_MODE);
    // The name comes from the variable found, not from the request, so asking for "held" selects
    // "Held".
    if (values) m_document.GetTirnContour().SetCurrentConName(asked ? asked->GetName() : DrawnVariable(variables));
    // The contour map and the file's display are refreshed after mode and variable are set, as
    // both depend on that choice. The fit comes last because the extent on screen depends on the
    // view direction.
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
    // The casts make this a floating-point division: 900 pixels at 400 dots per inch would give
    // 2.25 inches.
    options.windowHeight = static_cast<float>(m_height) / static_cast<float>(options.imageDpi);
    return m_model.WriteWithOptions(picture, &m_view, &options, 1, nullptr);
}
