/*
 * Creates and destroys the tables of one data set, hands a file to the matching reader and carries
 * out the steps that follow reading. ReadFile picks the reader, which fills the tables through
 * this object; BuildModel then prepares the mesh, and OnitialContourCol sets the colour levels and
 * the current variable. The analysis type is kept as a list of four numbers with a single 1, which
 * the last two methods translate to and from a code.
 */
#include "files/file_object.h"

#include "display/contour_data.h"
#include "display/contour_line_table.h"
#include "display/slice_table.h"
#include "display/sphere.h"
#include "files/ansys_file_io.h"
#include "files/econ_file_io.h"
#include "files/read_progress.h"
#include "files/reader_choice.h"
#include "files/tirn3d_file_io.h"
#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"
#include "frame/document.h"
#include "foundation/kq_vector.h"
#include "mesh/blank_table.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "mesh/face.h"
#include "setup/anchor_table.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "setup/material_table.h"
#include "shapes/plane_param.h"

CFileObject::CFileObject(const int& id, const std::filesystem::path& path) : m_id(id), m_path(path) { InitFile(); }

CFileObject::~CFileObject() {
    // While their segments are still there to delete.
    m_planes.clear();
    // In the order the tables were made; the element table first waits for
    // its hierarchy worker.
    m_cells.reset();
    m_elements.reset();
    m_materials.reset();
    m_faces.reset();
    m_variables.reset();
    m_sliceTable.reset();
    m_blank.reset();
    m_sphere.reset();
    m_vector.reset();
    m_contourLines.reset();
}

void CFileObject::InitFile() {
    // Most tables receive this while later ones are still null, so a table's constructor must not
    // reach for one made further down.
    m_cells = std::make_unique<CCellTable>(this);
    m_elements = std::make_unique<CElementTable>(this);
    m_materials = std::make_unique<CMaterialTable>(this);
    m_faces = std::make_unique<CFaceTable>();
    m_variables = std::make_unique<CContourDatas>();
    m_sliceTable = std::make_unique<CSliceTable>(this);
    m_blank = std::make_unique<CBlankTable>(this);
    m_sphere = std::make_unique<CSphere>(m_id);
    m_vector = std::make_unique<CKqVector>(m_id);
    m_contourLines = std::make_unique<ContourLineTable>(this);
    m_anchorTable = std::make_unique<CAnchorTable>(this);
}

void CFileObject::SetModeType(TIRNModeType mode) {
    m_modeType = mode;
    // Tells a mode that was chosen from the 2D default, which looks the same in m_modeType.
    m_modeTypeSet = true;
}

int CFileObject::ReadFile(const std::filesystem::path& path, TIRNFileType /*type*/) {
    const std::optional<ReaderKind> reader = ChooseReader(path);
    // No message is shown here; the caller learns of it only through the 0.
    if (!reader) return 0;
    // Tested before any reader starts, so a binary file leaves the tables untouched.
    if (LooksBinary(path)) {
        plat::ui::MessageBox(ReadingText(kNotATextModelMessage, path));
        return 0;
    }
    switch (*reader) {
        case ReaderKind::AnsysCdb:
            return CAnsysFileIO().readFile(this, path);
        case ReaderKind::TextResult:
            return CTirn3DFileIO().readPath(this, path);
        case ReaderKind::ElementContour:
            return CEconFileIO().ReadFile(this, path);
    }
    return 0;
}

void CFileObject::BuildModel(std::vector<Box3> elementBoxes) {
    // Only the progress display needs the application; the model is built without one too.
    if (CTqApplication* app = CTqApplication::getApp()) {
        const std::string building =
            m_path.empty() ? plat::ui::ShownText("正在建立三维模型...") : ReadingText("读取%s,正在建立三维模型...", m_path);
        app->getStatusManager()->SetStatusBarTipAndProgress(building, 60);
    }
    // The faces are marked before the hierarchy build starts. The boxes are moved on, not copied.
    m_elements->SignElementFace();
    m_elements->BuildBVHTree(std::move(elementBoxes));
}

void CFileObject::OnitialColorBarValue() {
    for (const auto& variable : m_variables->GetContourDatas()) variable->InitColorMapValue();
}

void CFileObject::OnitialContourCol() {
    OnitialColorBarValue();
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CColorBar* colorBar = document ? document->GetTirnContour().GetColorBar() : nullptr;
    // With a single data set there is no earlier one whose variable could be carried over.
    if (document != nullptr && document->GetFileCount() > 1) {
        const CFileObject* previous = document->GetBackSecondFile();
        const std::string name = previous->GetContourDatas()->GetCurrentContourDataName();
        if (m_variables->GetContourData(name) != nullptr) {
            // The colour bar may be null here, when the document has none.
            m_variables->SetContourDataName(name, colorBar);
            return;
        }
    }
    // A current name this data set does have is kept. Without any variables nothing is selected.
    if (m_variables->GetContourData(m_variables->GetCurrentContourDataName()) == nullptr) {
        if (const CContourData* first = m_variables->GetFirstContourData()) {
            m_variables->SetContourDataName(first->GetName(), colorBar);
        }
    }
}

int CFileObject::GetAnsisTypeValue() const {
    if (m_analysisType.size() < 4) return Is3DMode() ? 4 : 1;
    for (int i = 0; i < 4; ++i) {
        // Whose integer part is 1.
        const double value = m_analysisType[static_cast<std::size_t>(i)];
        // The first match wins: {0, 0, 1, 0} gives 3, and 1.5 counts as a 1 while 2.0 does not.
        if (value >= 1.0 && value < 2.0) return i + 1;
    }
    return 1;
}

void CFileObject::SetAnsisTypeValue(int code) {
    // Cleared before the range check, so an invalid code also discards the old list, and
    // GetAnsisTypeValue then falls back to 4 or 1 by the mode.
    m_analysisType.clear();
    if (code < 1 || code > 4) return;
    m_analysisType.assign(4, 0.0);
    // Code 3 becomes {0, 0, 1, 0}, which GetAnsisTypeValue reads back as 3.
    m_analysisType[static_cast<std::size_t>(code - 1)] = 1.0;
}
