/*
 * Connects picking in the model view with the boundary conditions kept in the current data set. A
 * pick button installs a picker that points back to the dialog. The picker hands its result to one
 * of the setters, which replaces the matching pick and notes which document and file list version
 * it came from. Add and Delete first check that note through DataSetOfPick, then change the data
 * set's displacement maps or load lists, call its update method and reset the dialog for the next
 * pick. OK writes the stored conditions to two files and takes the operator out of the view.
 */
#include "setup/dlg_boundary_settings.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "operators/select_cell_node_by_boudary.h"
#include "operators/select_cell_node_by_boudary_2d_face.h"
#include "operators/select_cell_node_by_boudary_face.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/active_data_set.h"
#include "setup/english_captions.h"
#include "platform/ui/desktop.h"

using namespace plat::ui;

namespace {

// The list shows these in this order, and the chosen text itself, not its position, is stored with
// each loaded face or edge.
constexpr const char* kLabels[] = {"111", "222", "333"};
constexpr const char* kSuccessMessage = "节点边界条件成功写入!";
constexpr const char* kWriteFailedMessage = "边界条件文件写入失败: ";

// Null when there is no active document or no model view, so callers can ask at any time and have
// to test the result.
HTqBaseView* ActiveBaseView() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    return modelView ? modelView->getTqBaseView() : nullptr;
}

// Clears whatever operator the view holds, not just a picker of this dialog.
void RemoveViewOperator() {
    if (HTqBaseView* view = ActiveBaseView()) view->SetTqOperator(nullptr);
}

// The picker of this dialog installed in the view, if any.
CBoundaryPicker* InstalledPicker() {
    HTqBaseView* view = ActiveBaseView();
    return view ? CBoundaryPicker::FromOperator(view->GetTqOperator()) : nullptr;
}

// The operator number the dialog's pickers are made with.
constexpr int kPickerId = 1000;

}  // namespace

// The two select buttons pass mode 1 or 2 to SetSelectFunction, while both node boxes share one
// handler because a click on either flips the pair. The add, delete and pick buttons go straight
// to their own methods.
CDlgBoundarySettings::CDlgBoundarySettings(Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kAddSelectId, [this] { SetSelectFunction(1); });
    Map().OnCommand(kRemoveSelectId, [this] { SetSelectFunction(2); });
    Map().OnCommand(kBoundaryNodesId, [this] { OnNodeChoice(); });
    Map().OnCommand(kAllNodesId, [this] { OnNodeChoice(); });
    Map().OnControl(CBN_SELCHANGE, kPickStyleId, [this] { OnPickStyleChange(); });
    Map().OnCommand(kAddDisplacementId, [this] { AddDisplacements(); });
    Map().OnCommand(kDeleteDisplacementId, [this] { DeleteDisplacements(); });
    Map().OnCommand(kAddSurfaceLoadId, [this] { AddSurfaceLoads(); });
    Map().OnCommand(kDeleteSurfaceLoadId, [this] { DeleteSurfaceLoads(); });
    Map().OnCommand(kSelectNodesId, [this] { StartNodePicking(); });
    Map().OnCommand(kSelectFacesId, [this] { StartFacePicking(); });
}

void CDlgBoundarySettings::DoDataExchange(DataExchange& dx) {
    dx.Control(kLabelId, m_labelCombo);
    dx.Control(kPickStyleId, m_pickStyleCombo);
}

bool CDlgBoundarySettings::OnInitDialog() {
    Dialog::OnInitDialog();
    SetEnglishCaptions(*this, {{0, "Boundary Setting"},
                               {kAddSelectId, "Add Select"},
                               {kRemoveSelectId, "Remove Select"},
                               {2276, "Displacement Constraint"},
                               {kBoundaryNodesId, "Boundary Cell"},
                               {kAllNodesId, "All Cell"},
                               {kSelectNodesId, "Select Cell"},
                               {2282, "Value"},
                               {kAddDisplacementId, "Add"},
                               {IDOK, "OK"},
                               {IDCANCEL, "Cancel"}});
    // The boxes are set from the members, so a choice made before the window was created again
    // shows up unchanged.
    CheckDlgButton(kAllNodesId, m_allNodes);
    CheckDlgButton(kBoundaryNodesId, m_boundaryNodes);
    m_selectMode = m_boundaryNodes == 1 ? 1 : 2;
    ShowSelectFunction();
    for (int i = 0; i < 3; ++i) m_labelCombo.InsertString(i, kLabels[i]);
    m_labelCombo.SetCurSel(0);
    // Has to come after the labels are inserted, because it selects entry 0 of that list. It also
    // puts the select function back to 1, whatever was shown before.
    ResetSelection();
    m_pickStyleCombo.SetCurSel(0);
    return true;
}

// The map keys are the node ids under which AddDisplacements stores its values. The pointers
// belong to the data set, not to the dialog, which is why the owner is noted with each pick.
void CDlgBoundarySettings::SetSelectNodeData(const std::map<int, CCell*>& nodes,
                                             const std::map<int, CElement*>& nodeElements) {
    m_pickedNodes = nodes;
    m_pickedNodeElements = nodeElements;
    RememberPickOwner();
}

// The face numbers are copied, so the dialog does not depend on the picker's lists after the call.
// Since elements with no faces never get in, a non-empty m_pickedFaces means that there is at
// least one face to load.
void CDlgBoundarySettings::SetSelectFaceData(const std::map<CElement*, std::vector<int>*>& faces) {
    m_pickedFaces.clear();
    for (const auto& [element, list] : faces) {
        if (list != nullptr && !list->empty()) m_pickedFaces[element] = *list;
    }
    RememberPickOwner();
}

// The three lists run in parallel: index i of each describes the same edge. Their lengths are not
// compared here; the methods that add and delete edge loads treat a missing end or element as
// null.
void CDlgBoundarySettings::Set2DFaceData(const std::vector<CCell*>& starts, const std::vector<CCell*>& ends,
                                         const std::vector<CElement*>& elements) {
    m_pickedEdgeStarts = starts;
    m_pickedEdgeEnds = ends;
    m_pickedEdgeElements = elements;
    RememberPickOwner();
}

// The member is set first because it also serves pickers installed later: StartPicking passes it
// to them. A picker already in the view is told at once.
void CDlgBoundarySettings::SetSelectFunction(int mode) {
    m_selectFunction = mode;
    ShowSelectFunction();
    if (CBoundaryPicker* picker = InstalledPicker()) picker->UpdateSelectFunction(mode);
}

void CDlgBoundarySettings::StartPicking(CTqModelView& modelView,
                                        const std::function<std::unique_ptr<CBoundaryPicker>()>& make) {
    // The new picker is made before anything is changed, because its dynamic type is needed for
    // the comparison below. If it turns out not to be needed, the unique_ptr destroys it on
    // return.
    std::unique_ptr<CBoundaryPicker> picker = make();
    // Pressing the same pick button again goes on with the picks made so far.
    CBoundaryPicker* installed = InstalledPicker();
    // Compares the actual classes behind the base pointers. Going from node picking to face
    // picking, or from 3D faces to 2D edges, gives different types and so replaces the installed
    // picker.
    if (installed != nullptr && typeid(*installed) == typeid(*picker)) {
        installed->UpdateSelectFunction(m_selectFunction);
        return;
    }
    // The old picker goes first: its end restores the arrow cursor, the new
    // one shows its own.
    modelView.localSetTqOperator(nullptr);
    // The picker needs the dialog before it is installed, since it delivers its picks there. The
    // dialog must therefore outlive the picker or the picker must be taken out of the view first.
    picker->setCellNodeDlg(this);
    // The picker starts with the function the dialog shows.
    picker->UpdateSelectFunction(m_selectFunction);
    // The dialog stays open while the user picks: its values and its Add
    // button are what the picks are for.
    modelView.localSetTqOperator(picker.release());
}

void CDlgBoundarySettings::StartNodePicking() {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    if (modelView == nullptr) return;
    StartPicking(*modelView, [modelView] { return std::make_unique<HIOpSelectCellNodeByBoudary>(modelView, kPickerId); });
}

// Needs a data set as well as a view, unlike node picking, because the mode of the data set
// decides which picker is made: element faces in 3D, boundary edges in 2D.
void CDlgBoundarySettings::StartFacePicking() {
    CFileObject* file = ActiveDataSet();
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    if (file == nullptr || modelView == nullptr) return;
    if (file->Is3DMode()) {
        StartPicking(*modelView,
                     [modelView] { return std::make_unique<HIOpSelectCellNodeByBoudaryFace>(modelView, kPickerId); });
    } else {
        StartPicking(*modelView,
                     [modelView] { return std::make_unique<HIOpSelectCellNodeByBoudary2DFace>(modelView, kPickerId); });
    }
}

void CDlgBoundarySettings::ShowSelectFunction() {
    // SetSelectFunction is public and may be called before the window exists; the mode is then
    // only remembered, and OnInitDialog shows the boxes.
    if (!IsCreated()) return;
    CheckDlgButton(kAddSelectId, m_selectFunction == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRemoveSelectId, m_selectFunction == 1 ? BST_UNCHECKED : BST_CHECKED);
}

void CDlgBoundarySettings::OnNodeChoice() {
    // The pair always switches to the other choice, whichever box was clicked.
    m_boundaryNodes = m_boundaryNodes == 1 ? 0 : 1;
    // The two flags stay opposite, and the mode follows them. From the initial 1 and 0, one click
    // gives 0 and 1 with mode 2, and the next click gives 1 and 0 with mode 1.
    m_allNodes = m_boundaryNodes == 1 ? 0 : 1;
    CheckDlgButton(kBoundaryNodesId, m_boundaryNodes);
    CheckDlgButton(kAllNodesId, m_allNodes);
    m_selectMode = m_boundaryNodes == 1 ? 1 : 2;
}

void CDlgBoundarySettings::OnPickStyleChange() { m_pickStyle = m_pickStyleCombo.GetCurSel() != 0 ? 1 : 0; }

// Every setter calls this after storing its pick. Without a document the version is 0 and the
// owner null, which DataSetOfPick compares in the same way.
void CDlgBoundarySettings::RememberPickOwner() {
    m_pickDocument = ActiveDocument();
    m_pickVersion = m_pickDocument ? m_pickDocument->GetFileListVersion() : 0;
}

// Returns the document's current file even when the pick has just been dropped, so a non-null
// result does not prove that a pick is left. Callers must test their pick container after this
// call, not before it, or they would work with stale node and element pointers.
CFileObject* CDlgBoundarySettings::DataSetOfPick() {
    CTqDocument* document = ActiveDocument();
    if (document != m_pickDocument || (document && document->GetFileListVersion() != m_pickVersion)) ClearPicks();
    return document ? document->GetCurrentFile() : nullptr;
}

// Empties all pick containers together, since a change of document or file list can make the
// pointers in each of them stale.
void CDlgBoundarySettings::ClearPicks() {
    m_pickedNodes.clear();
    m_pickedNodeElements.clear();
    m_pickedFaces.clear();
    m_pickedEdgeStarts.clear();
    m_pickedEdgeEnds.clear();
    m_pickedEdgeElements.clear();
}

// Works on the controls, so the window must exist. The picker in the view is told to deselect as
// well, so that its selection does not outlive the dialog's copy.
void CDlgBoundarySettings::ResetSelection() {
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(kValueIds[i], "0");
        CheckDlgButton(kDirectionIds[i], BST_UNCHECKED);
    }
    ClearPicks();
    m_labelCombo.SetCurSel(0);
    if (CBoundaryPicker* picker = InstalledPicker()) picker->DeSelectAll();
    SetSelectFunction(1);
}

void CDlgBoundarySettings::FinishEdit() {
    // The picker stays: the next side is picked without pressing the pick
    // button again.
    ResetSelection();
    CComFunction::Update();
}

// Works in two passes: all ticked values are read first, then written to the nodes. A box that
// cannot be read therefore ends the call before any map has changed. The tick decides, not the
// value: with X ticked at 0 and Y unticked, each picked node gets an X entry of 0 and its Y entry
// stays as it was.
void CDlgBoundarySettings::AddDisplacements() {
    CFileObject* file = DataSetOfPick();
    if (m_pickedNodes.empty() || file == nullptr || file->GetCellTable() == nullptr) return;
    std::map<int, float>* maps[3] = {file->GetSelectCellsUxDatas(), file->GetSelectCellsUyDatas(),
                                     file->GetSelectCellsUzDatas()};
    float values[3] = {0, 0, 0};
    bool ticked[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        ticked[i] = IsDlgButtonChecked(kDirectionIds[i]) == BST_CHECKED;
        if (!ticked[i]) continue;
        // The limits are those of float, because the value is narrowed to float below and a double
        // beyond that range has no defined conversion.
        const std::optional<double> value = ReadNumberField(*this, kValueIds[i], {-FLT_MAX, FLT_MAX});
        if (!value) return;
        values[i] = static_cast<float>(*value);
    }
    for (const auto& [id, node] : m_pickedNodes) {
        for (int i = 0; i < 3; ++i) {
            // Assigning through the index replaces an earlier value of the same node, so a node
            // has at most one value per direction.
            if (ticked[i]) (*maps[i])[id] = values[i];
        }
    }
    file->OnBnClickedButtonWyysAdd();
    FinishEdit();
}

// Uses the ticks only and ignores the value boxes. Unticked directions keep their entries, and
// erasing a node that has none does nothing.
void CDlgBoundarySettings::DeleteDisplacements() {
    CFileObject* file = DataSetOfPick();
    if (m_pickedNodes.empty() || file == nullptr || file->GetCellTable() == nullptr) return;
    std::map<int, float>* maps[3] = {file->GetSelectCellsUxDatas(), file->GetSelectCellsUyDatas(),
                                     file->GetSelectCellsUzDatas()};
    for (int i = 0; i < 3; ++i) {
        if (IsDlgButtonChecked(kDirectionIds[i]) != BST_CHECKED) continue;
        for (const auto& [id, node] : m_pickedNodes) maps[i]->erase(id);
    }
    file->OnBnClickedButtonWyysAdd();
    FinishEdit();
}

void CDlgBoundarySettings::AddSurfaceLoads() {
    CFileObject* file = DataSetOfPick();
    if (file == nullptr) return;
    const int selected = m_labelCombo.GetCurSel();
    // With nothing selected in the list the position is negative, and the load gets an empty label
    // instead of a lookup at an invalid position.
    const std::string label = selected >= 0 ? m_labelCombo.GetLBText(selected) : std::string();
    if (file->Is3DMode()) {
        if (m_pickedFaces.empty()) return;
        Add3DFaceLoads(*file, label);
    } else {
        if (m_pickedEdgeStarts.empty()) return;
        Add2DEdgeLoads(*file, label);
    }
    file->OnBnClickedButtonFaceWyysAdd();
    FinishEdit();
}

// Merges the pick into the loads the element already has. If an element holds face 2 with "111"
// and faces 2 and 4 are picked with "222", it ends with "222" on both; its faces outside the pick
// keep their labels.
void CDlgBoundarySettings::Add3DFaceLoads(CFileObject& file, const std::string& label) {
    CFileObject::FaceLoads& loads = *file.GetFacesData();
    for (const auto& [element, faces] : m_pickedFaces) {
        auto& entry = loads[element];
        // A new element starts with a null pointer in the map, so its face map has to be created
        // before the first label is written.
        if (!entry) entry = std::make_unique<std::map<int, std::string>>();
        for (int face : faces) (*entry)[face] = label;
    }
}

void CDlgBoundarySettings::Add2DEdgeLoads(CFileObject& file, const std::string& label) {
    std::vector<CCell*>& starts = *file.Get2DStartCellFaceDatas();
    std::vector<CCell*>& ends = *file.Get2DEndCellFaceDatas();
    std::vector<CElement*>& elements = *file.Get2DElementFaceDatas();
    std::vector<std::string>& labels = *file.Get2DFacesDataValues();
    // Earlier loads on the picked edges go first, so picking a loaded edge again changes its label
    // instead of listing the edge twice.
    Delete2DEdgeLoads(file);
    for (std::size_t i = 0; i < m_pickedEdgeStarts.size(); ++i) {
        CCell* end = i < m_pickedEdgeEnds.size() ? m_pickedEdgeEnds[i] : nullptr;
        CElement* element = i < m_pickedEdgeElements.size() ? m_pickedEdgeElements[i] : nullptr;
        // An edge without all three parts is skipped whole. Pushing only some of them would shift
        // the four parallel lists against each other and give later edges the wrong label.
        if (m_pickedEdgeStarts[i] == nullptr || end == nullptr || element == nullptr) continue;
        starts.push_back(m_pickedEdgeStarts[i]);
        ends.push_back(end);
        elements.push_back(element);
        labels.push_back(label);
    }
}

// Takes the picked edges out of the data set's edge loads (an edge is the
// same start node, end node and element).
void CDlgBoundarySettings::Delete2DEdgeLoads(CFileObject& file) {
    std::vector<CCell*>& starts = *file.Get2DStartCellFaceDatas();
    std::vector<CCell*>& ends = *file.Get2DEndCellFaceDatas();
    std::vector<CElement*>& elements = *file.Get2DElementFaceDatas();
    std::vector<std::string>& labels = *file.Get2DFacesDataValues();
    const std::size_t count = std::min({starts.size(), ends.size(), elements.size(), labels.size()});
    for (std::size_t p = 0; p < m_pickedEdgeStarts.size(); ++p) {
        CCell* end = p < m_pickedEdgeEnds.size() ? m_pickedEdgeEnds[p] : nullptr;
        CElement* element = p < m_pickedEdgeElements.size() ? m_pickedEdgeElements[p] : nullptr;
        for (std::size_t i = 0; i < std::min(count, starts.size()); ++i) {
            // All three pointers must agree in the stored order, so an edge stored with start and
            // end swapped counts as a different one.
            if (starts[i] != m_pickedEdgeStarts[p] || ends[i] != end || elements[i] != element) continue;
            const auto at = static_cast<std::ptrdiff_t>(i);
            // The same index leaves all four lists, which keeps them in step. At most one stored
            // edge goes per picked edge, and the next pick searches from 0 again, so the entries
            // that moved down are still found.
            starts.erase(starts.begin() + at);
            ends.erase(ends.begin() + at);
            elements.erase(elements.begin() + at);
            labels.erase(labels.begin() + at);
            break;
        }
    }
}

void CDlgBoundarySettings::DeleteSurfaceLoads() {
    CFileObject* file = DataSetOfPick();
    if (file == nullptr) return;
    if (file->Is3DMode()) {
        if (m_pickedFaces.empty()) return;
        CFileObject::FaceLoads& loads = *file->GetFacesData();
        for (const auto& [element, faces] : m_pickedFaces) {
            const auto found = loads.find(element);
            // An element may have no entry or an entry with a null face map; in both cases there
            // is nothing to remove.
            if (found == loads.end() || !found->second) continue;
            // The element keeps its entry even when no face is left.
            for (int face : faces) found->second->erase(face);
        }
    } else {
        if (m_pickedEdgeStarts.empty()) return;
        Delete2DEdgeLoads(*file);
    }
    file->OnBnClickedButtonFaceWyysAdd();
    FinishEdit();
}

// Saves what is in the data set; a pick that was not added is not written. If either file fails,
// the dialog stays open with its state kept, so the user can try again. DN.txt is written first,
// so it is already on disk when SFELI.lis fails.
void CDlgBoundarySettings::OnOK() {
    CFileObject* file = ActiveDataSet();
    if (file == nullptr) return;
    const std::filesystem::path folder = CSystemConfig::GetInstance()->GetInputPath();
    if (!file->WriteDNData(folder)) {
        MessageBox(plat::ui::ShownText(kWriteFailedMessage) + (folder / "DN.txt").string(), {}, MB_ICONEXCLAMATION);
        return;
    }
    if (!file->WriteLisData(folder)) {
        MessageBox(plat::ui::ShownText(kWriteFailedMessage) + (folder / "SFELI.lis").string(), {}, MB_ICONEXCLAMATION);
        return;
    }
    Dialog::OnOK();
    plat::ui::MessageBox(kSuccessMessage, MB_OK);
    // The picker holds a pointer to this dialog, so it is removed once the dialog has finished.
    RemoveViewOperator();
}

// Drops only the pick. Conditions already added or deleted stay that way, because those buttons
// change the data set at once. The reset comes before the base call because it still writes to the
// controls.
void CDlgBoundarySettings::OnCancel() {
    ResetSelection();
    Dialog::OnCancel();
}
