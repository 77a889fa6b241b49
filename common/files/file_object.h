#pragma once
// One loaded data set: a model or a result read from one file (or one
// solver input folder) with every table that describes it, the texts and
// value lists that become the solver's input files, and the keys of the
// scene segments it is drawn in. The document owns its data sets.
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/file_types.h"
#include "foundation/box3.h"
#include "foundation/geometry_hpoint.h"
#include "foundation/mpoint3.h"
#include "mesh/variable_ref.h"
#include "setup/anchor_bar.h"
#include "setup/tirn_load_ctrol_data.h"
#include "platform/scene/types.h"

class CAnchorTable;
class CBlankTable;
class CBoundaryEdges;
class CCell;
class CCellTable;
class CColorRatio;
class CContourDatas;
class CElement;
class CElementTable;
class CFaceTable;
class CKqVector;
class CMaterialTable;
class ContourLineTable;
class CSliceTable;
class CSphere;
class PlaneParam;

// What each face and point of a data set's shell stands for, in shell order.
struct CShellOrder {
    std::vector<int> faceElements;  // element id of each face
    std::vector<int> faceIndexes;   // the element's local face (GetFaceIds numbering) of each face
    std::vector<int> pointNodes;    // node id of each point
    bool displaced = false;         // points moved by the nodes' displacements
};

class CFileObject {
public:
    // An empty data set with its tables (InitFile): mode 2D, file type 2, no segments.
    CFileObject(const int& id, const std::filesystem::path& path);
    // Waits for a hierarchy build of its element table before anything goes.
    ~CFileObject();
    CFileObject(const CFileObject&) = delete;
    CFileObject& operator=(const CFileObject&) = delete;

    int GetFileID() const { return m_id; }
    const std::filesystem::path& GetFileName() const { return m_path; }

    // Keys of the data set's segment "FileObj_<id>", its "mesh" segment and
    // its slice segment; -1 while a segment does not exist.
    plat::scene::Key GetKey() const { return m_key; }
    // Set by whoever draws the data set into its segment.
    void SetKey(plat::scene::Key key) { m_key = key; }
    plat::scene::Key GetMeshKey() const { return m_meshKey; }
    plat::scene::Key GetSliceKey() const { return m_sliceKey; }
    void SetSliceKey(plat::scene::Key key) { m_sliceKey = key; }

    int IsShow() const { return m_shown; }
    int IsCommonLoadControl() const { return m_commonLoad; }
    void SetCommonLoadControl(int commonLoad) { m_commonLoad = commonLoad; }

    CCellTable* GetCellTable() const { return m_cells.get(); }
    CElementTable* GetElementTable() const { return m_elements.get(); }
    CMaterialTable* GetMaterialTable() const { return m_materials.get(); }
    CFaceTable* GetFaceTable() const { return m_faces.get(); }
    CContourDatas* GetContourDatas() const { return m_variables.get(); }
    CBlankTable* GetBlankTable() const { return m_blank.get(); }
    CKqVector* GetVector() const { return m_vector.get(); }
    CSliceTable* GetSliceTable() const { return m_sliceTable.get(); }
    CSphere* GetSphere() const { return m_sphere.get(); }
    // The input bolts read from the user's bolt file, and the solved bolts
    // of a result file's bolt zone.
    CAnchorBarCollect* GetAnchorBarCol() { return &m_anchorBars; }
    const CAnchorBarCollect* GetAnchorBarCol() const { return &m_anchorBars; }
    CAnchorTable* GetAnchorTable() const { return m_anchorTable.get(); }
    // The structural-element planes: loaded or typed, owned here, written to no file.
    std::vector<std::unique_ptr<PlaneParam>>* GetJGElementPlaneParam() { return &m_planes; }

    TIRNModeType GetModeType() const { return m_modeType; }
    // Stores the mode and marks it as set.
    void SetModeType(TIRNModeType mode);
    void SetModeTypeByCellNum(bool twoD) { SetModeType(twoD ? TIRN_MODE_2D : TIRN_MODE_3D); }
    int Is3DMode() const { return m_modeType != TIRN_MODE_2D ? 1 : 0; }
    bool IsOnitialModeType() const { return m_modeTypeSet; }
    TIRNFileType GetFileType() const { return m_fileType; }
    void SetFileType(TIRNFileType type) { m_fileType = type; }

    // Reads the file into this data set with the reader its extension and
    // first line choose (ChooseReader). 1 when it was read; 0 when the file
    // cannot be opened or the reader fails, in which case the caller drops
    // the data set (CTqDocument::OpenFile). The type plays no part.
    int ReadFile(const std::filesystem::path& path, TIRNFileType type);
    // After reading or changing the mesh: reports progress 60, marks the
    // boundary faces and starts the hierarchy build of a 3D data set. A
    // reader that has the boxes of the elements' nodes by id hands them on.
    void BuildModel(std::vector<Box3> elementBoxes = {});
    // Default colour levels for every variable.
    void OnitialColorBarValue();
    // Default levels, then the current variable: that of the data set before
    // the last one in the active document when this one has it; else, when
    // this one has no variable of its own current name, its first variable.
    void OnitialContourCol();

    // Analysis-type code 1 to 4: the position of the 1 in the analysis-type
    // list; with fewer than four values 4 (3D) or 1 (2D); 1 when none is 1.
    int GetAnsisTypeValue() const;
    // Rewrites the list from a code; another code leaves it empty.
    void SetAnsisTypeValue(int code);

    // Boundary-condition lines in ANSYS command form and surface-load lines,
    // kept in order for the solver input writers.
    void AppendUData(const std::string& line) { m_boundaryLines.push_back(line); }
    void AppendLisData(const std::string& line) { m_surfaceLoadLines.push_back(line); }
    const std::list<std::string>& GetUDatas() const { return m_boundaryLines; }
    const std::vector<std::string>& GetLisDatas() const { return m_surfaceLoadLines; }

    // Solver input texts read back from an input folder or a bolt file.
    std::string GetInputlist() const { return m_inputList; }
    std::string GetInputDNDatas() const { return m_inputDN; }
    std::string GetInputFNDatas() const { return m_inputFN; }
    std::string GetInputHNDatas() const { return m_inputHN; }
    std::string GetAnchorFileInfo() const { return m_anchorFile; }
    void SetInputFNDatas(std::string text) { m_inputFN = std::move(text); }
    void SetInputHNDatas(std::string text) { m_inputHN = std::move(text); }
    void SetAnchorFileInfo(std::string text) { m_anchorFile = std::move(text); }

    // Settings of the set-up dialogs, meaning fixed by position.
    const std::vector<double>& GetLoadControlData() const { return m_loadControl; }
    const std::vector<double>& GetComputeControlDataList() const { return m_computeControl; }
    const std::vector<double>& GetOutPutControlDataList() const { return m_outputControl; }
    const std::vector<double>& GetAnalysisTypeDataList() const { return m_analysisType; }
    void SetLoadControlData(const std::vector<double>& values) { m_loadControl = values; }
    void SetComputeControlDataList(const std::vector<double>& values) { m_computeControl = values; }
    void SetOutPutControlDataList(const std::vector<double>& values) { m_outputControl = values; }
    void SetAnalysisTypeDataList(const std::vector<double>& values) { m_analysisType = values; }

    // The boundary conditions being edited: displacements of selected nodes
    // by node id, face loads per element (face number -> value text), and
    // the 2D face loads as parallel lists.
    using FaceLoads = std::map<CElement*, std::unique_ptr<std::map<int, std::string>>>;
    std::map<int, float>* GetSelectCellsUxDatas() { return &m_selectedUx; }
    std::map<int, float>* GetSelectCellsUyDatas() { return &m_selectedUy; }
    std::map<int, float>* GetSelectCellsUzDatas() { return &m_selectedUz; }
    FaceLoads* GetFacesData() { return &m_faceLoads; }
    std::vector<CCell*>* Get2DStartCellFaceDatas() { return &m_startNodes2D; }
    std::vector<CCell*>* Get2DEndCellFaceDatas() { return &m_endNodes2D; }
    std::vector<CElement*>* Get2DElementFaceDatas() { return &m_faceElements2D; }
    std::vector<std::string>* Get2DFacesDataValues() { return &m_faceValues2D; }

    bool IsShowDisplacementBoundary() const { return m_showDisplacementBoundary; }
    void SetShowDisplacementBoundary(bool shown) { m_showDisplacementBoundary = shown; }
    bool IsShowSurfaceCondition() const { return m_showSurfaceCondition; }
    void SetShowSurfaceCondition(bool shown) { m_showSurfaceCondition = shown; }

    // ---- Solver input files (written into the configured input folder) ----
    // The data set's excavation scheme.
    CTirnLoadCtrolData* GetLoadCtrolData2() { return &m_loadCtrol; }
    const CTirnLoadCtrolData* GetLoadCtrolData2() const { return &m_loadCtrol; }
    // loadparameter.txt: one line of 36 fields from the set-up lists and the
    // scheme. False when the folder or file cannot be made.
    bool WriteLoadParameterFile() const;
    bool WriteLoadParameterFile(const std::filesystem::path& inputFolder) const;
    // Reads folder/loadparameter.txt back into the lists, the scheme and the
    // common-load flag; a missing file or no line of 36 numbers changes nothing.
    void ReadLoadParameterFile(const std::filesystem::path& folder);
    // Appends the numbers of the text, separated by any run of blanks or tabs.
    static void ParseData(const std::string& text, std::vector<double>& values);
    // The choice list of a folder read back (empty otherwise).
    const std::vector<double>& GetChoiceDataList() const { return m_choice; }

    // DN.txt, FN.txt and HN.txt with node ids in the solver's numbering.
    // False when the folder or a file cannot be written.
    bool WriteUData();
    bool WriteUData(const std::filesystem::path& inputFolder);
    bool WriteUDataByAsync(bool dnWritten, const std::filesystem::path& inputFolder);
    // DN.txt alone: the edited displacements, else the stored text, else the
    // displacements of the boundary lines; an empty set is written as such.
    bool WriteDNData(const std::filesystem::path& inputFolder);
    // Stores a DN text and adds its rows (node, label, value) to the maps.
    void SetInputDNDatas(std::string text);
    // Appends the blank-separated tokens of the row; returns 1.
    static int ParseRowData(std::vector<std::string>& tokens, std::string row);

    // SFELI.lis with element and node ids in the solver's numbering. False
    // when the folder or file cannot be written.
    bool WriteLisData();
    bool WriteLisData(const std::filesystem::path& inputFolder);
    // Stores a listing text and, while the data set has no face loads, turns
    // its faces into face loads.
    void SetInputlist(std::string text);

    // ---- Drawing (segment "FileObj_<id>" in the document's root segment) ----
    // Deletes and rebuilds the data set's segment tree, its shell and colours;
    // nothing without an active document whose model view has a view.
    void BuildHoops();
    // One shell of the visible faces of the shown elements in "mesh".
    void BuildShell();
    plat::scene::Key GetShellKey() const { return m_shellKey; }
    const CShellOrder& GetShellOrder() const { return m_shellOrder; }
    // Re-applies the document's display switches: mesh form, contour,
    // transparency, then the colours.
    void UpdateFile();
    // Redraws the solved bolts.
    void UpdateAnchorBar();

    // ---- Display switches, labels, markups ----
    void ShowContour(int show);
    // Shows the data set, or hides it so that nothing below can show itself.
    void ShowFile(int show);
    // Transmission of the faces by the document's percentage; with the
    // switch off the data set's faces are opaque again.
    void UpdateTransparency();
    // While a slice is shown the model's faces let it through, with the
    // document's transparency, so that the model never hides the slice.
    void ShowSliceThroughModel(bool through);
    // Redraws the sphere probe while it is shown.
    void UpdataShpere();
    // Replaces the segment "SliceObj" by one shell of the slice table's
    // faces, coloured through the colour map like the data set's shell.
    void BuildSlice();
    // Element ids at the middle of each visible face ("elementId"), node ids
    // once per node of a visible face ("cellId"); false removes them.
    void ShowElementID(bool show);
    void ShowCellID(bool show);
    plat::scene::Key GetElementLabelKey() const { return m_elementLabelKey; }
    plat::scene::Key GetCellLabelKey() const { return m_cellLabelKey; }
    // False, changing nothing, when the GUID is listed already.
    bool AppendMarkUpToFile(const std::string& guid);
    void RemoveMarkUp(const std::string& guid);
    const std::vector<std::string>& GetMarkUps() const { return m_markups; }

    // ---- Boundary mesh and iso-value lines ----
    // Shows "BoundaryMesh", building its lines when it holds none.
    void DrawBoundaryMesh();
    void HideBoundaryMesh();
    // The document's mesh and boundary-mesh switches on this data set.
    void ShowMesh(int showMeshEdges, int showBoundaryMesh);
    void BuildFor2DBoundarymesh();
    void BuildFor3DBoundarymesh();
    // Appends the piece of the iso-value line at `value` of the current
    // variable across the polygon of the node ids, when it crosses the
    // polygon's sides at exactly two points.
    void LoadLine(std::vector<int> nodeIds, std::vector<HPoint>& points, double value);
    void AppendPoint(MPoint3 point, std::vector<MPoint3>& points);
    // Into the segment: the iso-value lines of the current variable's levels
    // on the shown faces of the slice, and the lines of its minimum and
    // maximum on the shown faces of the face table where they lie outside
    // the levels; every tenth line is labelled. Nothing for the key 0.
    void ShowSameValueLineOnSlicesFace(plat::scene::Key segment);
    // The contour lines of the current variable on or off; nothing while the
    // data set has no segment.
    void ShowSameValueLine(int show);

    // ---- Boundary-condition signs ----
    void OnBnClickedButtonFaceWyysAdd();
    void DrawSignFace(CElement* element, const std::map<int, std::string>* faces);
    void Draw2DSignFace(CCell* start, CCell* end, std::string code);
    void OnBnClickedButtonWyysAdd();
    void DrawSign(CCell* node, std::string direction);
    // The nominal face normal at the node of the first element of the
    // current data set that has visible faces and holds the node.
    HPoint OnitialNormal(CCell* node);

protected:
    void InitFile();
    void UpdateColor();
    void UpdateColorOnElementMode();
    void UpdateColorOnCellMode();
    // The contour lines by the document's same-value-line switch.
    void UpdateSameValueLine();
    // Red, green and blue (0 to 1) of the element by the show mode.
    void GetElementColor(const CColorRatio& ratio, const CElement& element, HPoint& colour) const;
    // u = the node's place on the colour bar, v = 0.
    void GetCellUVCoord(const CColorRatio& ratio, const CCell& node, float& u, float& v) const;

private:
    // Opens the segment of the key; false, quietly, for -1.
    static bool OpenSegment(plat::scene::Key key);
    // Every key of a segment inside the data set's segment, after it was deleted.
    void ForgetSegments();
    // Draws a line for every edge met in one element only.
    void DrawOpenEdges(const CBoundaryEdges& edges);
    // World length of a sign of `sheetLength` on the drawing sheet at the
    // view's camera now; 0 without a view.
    float SignLength(float sheetLength) const;
    // The signs at a world length computed once for a whole redraw.
    void DrawSignFace(CElement* element, const std::map<int, std::string>& faces, float length);
    void Draw2DSignFace(CCell* start, CCell* end, const std::string& code, float length);
    // LoadLine with the nodes looked up by the function.
    void LoadLineOf(const std::vector<int>& nodeIds, std::vector<HPoint>& points, double value,
                    const std::function<const CCell*(int)>& nodeOf);
    // Lines between the point pairs in the segment, every tenth labelled.
    void DrawLevelLines(plat::scene::Key segment, const std::vector<HPoint>& points, const std::string& label) const;
    // Deletes the label segment of the key (when there is one).
    void DeleteLabels(plat::scene::Key& key);

private:
    int m_id;
    std::filesystem::path m_path;
    plat::scene::Key m_key = plat::scene::kNoKey;
    plat::scene::Key m_meshKey = plat::scene::kNoKey;
    plat::scene::Key m_sliceKey = plat::scene::kNoKey;
    plat::scene::Key m_shellKey = plat::scene::kNoKey;
    plat::scene::Key m_elementLabelKey = plat::scene::kNoKey;
    plat::scene::Key m_cellLabelKey = plat::scene::kNoKey;
    // Which element and node each face and point of the shell stands for.
    CShellOrder m_shellOrder;
    bool m_shellFaceColoured = false;
    int m_shown = 0;
    int m_commonLoad = 0;
    std::unique_ptr<CCellTable> m_cells;
    std::unique_ptr<CElementTable> m_elements;
    std::unique_ptr<CMaterialTable> m_materials;
    std::unique_ptr<CFaceTable> m_faces;
    std::unique_ptr<CContourDatas> m_variables;
    std::unique_ptr<CSliceTable> m_sliceTable;
    std::unique_ptr<CBlankTable> m_blank;
    std::unique_ptr<CSphere> m_sphere;
    std::unique_ptr<CKqVector> m_vector;
    std::unique_ptr<ContourLineTable> m_contourLines;
    std::unique_ptr<CAnchorTable> m_anchorTable;
    CAnchorBarCollect m_anchorBars;
    std::vector<std::unique_ptr<PlaneParam>> m_planes;
    std::vector<std::string> m_markups;
    // The variable of the iso-value lines, looked up again only when the
    // current variable or the list changes.
    std::string m_isoVariableName;
    CVariableRef m_isoVariable{""};
    TIRNModeType m_modeType = TIRN_MODE_2D;
    TIRNFileType m_fileType = TIRN_FILE_RESULT;
    std::list<std::string> m_boundaryLines;
    std::vector<std::string> m_surfaceLoadLines;
    std::string m_inputList;
    std::string m_inputDN;
    std::string m_inputFN;
    std::string m_inputHN;
    std::string m_anchorFile;
    std::vector<double> m_loadControl;
    std::vector<double> m_computeControl;
    std::vector<double> m_outputControl;
    std::vector<double> m_analysisType;
    bool m_modeTypeSet = false;
    std::map<int, float> m_selectedUx;
    std::map<int, float> m_selectedUy;
    std::map<int, float> m_selectedUz;
    FaceLoads m_faceLoads;
    std::vector<CCell*> m_startNodes2D;
    std::vector<CCell*> m_endNodes2D;
    std::vector<CElement*> m_faceElements2D;
    std::vector<std::string> m_faceValues2D;
    bool m_showDisplacementBoundary = false;
    bool m_showSurfaceCondition = false;
    CTirnLoadCtrolData m_loadCtrol;
    std::vector<double> m_choice;
};
