#pragma once
// The library's side of the open document: the ordered list of data sets
// and the current one, the scene segment every data set is drawn in and the
// "colormap" image of the contour colours, the document-wide contour state
// and display switches, and the command manager.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/file_types.h"
#include "foundation/pointer_view.h"
#include "foundation/vector_object.h"
#include "display/slices_object.h"
#include "display/sphere_object.h"
#include "frame/contour_object.h"
#include "frame/show_prop.h"
#include "markup/coordinate_object.h"
#include "mesh/blank_object.h"
#include "platform/scene/types.h"

class CCommandObjManager;
class CFileObject;
class CKqMarkCollect;
class CKqMarkObject;
class CTqModelView;
class HTqBaseModel;

class CTqDocument {
public:
    CTqDocument();
    ~CTqDocument();
    CTqDocument(const CTqDocument&) = delete;
    CTqDocument& operator=(const CTqDocument&) = delete;

    double GetCellZoomScale() const { return m_cellZoomScale; }
    void SetCellZoomScale(double scale) { m_cellZoomScale = scale; }
    CCommandObjManager* getCmdManager() const { return m_commands.get(); }

    // ---- Data sets ----
    // The data sets in list order; the document keeps ownership.
    PointerView<CFileObject> GetFileList() const { return PointerView<CFileObject>(m_files); }
    int GetFileCount() const { return static_cast<int>(m_files.size()); }
    // A new data set with id = GetFileCount() + 1; not in the list yet.
    std::unique_ptr<CFileObject> BuildFile(const std::filesystem::path& path) const;
    // Appends the data set (null is ignored) and answers it; the first data
    // set of the list becomes the current one.
    CFileObject* AppendFileObjToList(std::unique_ptr<CFileObject> file);
    // The data set at the current 1-based position; null outside the list.
    CFileObject* GetCurrentFile() const;
    // Makes the data set with that id current (ids and positions agree while
    // no data set is removed singly).
    void SetCurrentFile(const int id);
    CFileObject* GetFileByID(const int id) const;
    // The data set before the last one; null with fewer than two.
    CFileObject* GetBackSecondFile() const;
    // Appends the shown data sets, in list order, without emptying `out`.
    void GetActiveFiles(std::vector<CFileObject*>& out) const;
    // Takes the data set out of the list and destroys it. The current data
    // set stays current when another one is removed.
    void RemoveFile(CFileObject* file);
    // Destroys every data set and makes the root segment anew.
    void ClearFile();
    // Before an open: 0 replaces the data sets and resets the display
    // switches, 1 replaces them and keeps the switches, anything else appends
    // (the view's camera is kept for the manipulator's ResetCamera).
    void AdjustBeforeOpenFile(const int mode);
    // The road of one file: a new data set is appended and made current
    // while it is read, then completed, and the data set that was current
    // before is current again. When the file cannot be read (or its reading
    // is cancelled), the new data set is taken out again, the others stay as
    // they were, and the answer is null. With `replaceMode` 0 or 1 the file
    // replaces the loaded data sets as AdjustBeforeOpenFile(replaceMode)
    // does, but only once it was read: until then the earlier ones stay.
    CFileObject* OpenFile(const std::filesystem::path& path, TIRNFileType openMode, int replaceMode = 2);
    // After a data set was read: its variables and current variable, for the
    // first data set the document's variables, then the colour map; draws
    // the data set, shows it when it is the only one, and reports
    // "打开完成!" with 100.
    void OpenFileCompleted(CFileObject* file);
    // When the list holds one data set, it is shown.
    void AdjustAfterOpenFile();
    // One colour scale for several data sets shown together: the document's
    // variables take the merged ranges of theirs.
    void ShowMultiFile(const std::vector<CFileObject*>& files);
    // Changes whenever another data set becomes current or a data set is
    // closed: a holder of nodes or elements taken from a data set compares
    // it to know whether they may be gone.
    unsigned GetFileListVersion() const { return m_fileListVersion; }

    // ---- Marks ----
    CKqMarkCollect* GetMarkCol() const { return m_markCol.get(); }
    // The collection takes the mark; 0 when it refuses it (no GUID), and
    // the mark stays with the caller then.
    int AppendMarkObjToCol(CKqMarkObject* mark);
    // Deletes the mark with its segment and takes its GUID off the current
    // data set; `mark` is invalid afterwards.
    int DeleteMarkObjToCol(CKqMarkObject* mark);

    // ---- Unsaved work ----
    // Set by what changes the model (a mark added, deleted or edited, a new
    // mesh, materials given to elements); opening a file leaves it as it
    // was; cleared when the model file is written.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // ---- Display ----
    // The model view, owned; setting another deletes the previous one.
    CTqModelView* getModelView() const { return m_modelView.get(); }
    void setModelView(CTqModelView* modelView);
    // The graphical program's model, not owned.
    HTqBaseModel* getBaseModel() const { return m_baseModel; }
    void setBaseModel(HTqBaseModel* model) { m_baseModel = model; }
    // Makes "selectionconditionincluder/root" in the overwrite segment of the
    // model view's view; nothing without them.
    void BuildHoops();
    plat::scene::Key GetRootKey() const { return m_rootKey; }
    // Brings the colour bar up to date (making it on first use), then
    // rebuilds the "colormap" image in the root segment from the colour
    // bar's map, when there is a colour bar with a map and a current data set.
    void UpdateContourMap();

    // The 2D coordinate axes; both calls act only while the current data
    // set is two-dimensional.
    CCoordinateObject* GetCoordObj() { return &m_coordinate; }
    void ShowCoordinate(bool show);
    void UpdateCoordinate();

    CTIRN3DContourObject& GetTirnContour() { return m_contour; }
    CTIRN3DShowProp& GetShowProp() { return m_showProp; }
    CBlankObject& GetBlankObj() { return m_blank; }
    CVectorObject& GetVectorObject() { return m_vectors; }
    CSlicesObject* GetSlicesObj() { return &m_slices; }
    CSphereObject* GetShereSetParam() { return &m_spheres; }
    const std::string& GetColorBarFormat() const { return m_colorBarFormat; }
    void SetColorBarFormat(std::string format) { m_colorBarFormat = std::move(format); }
    const std::string& GetColorBarPrecision() const { return m_colorBarPrecision; }
    void SetColorBarPrecision(std::string precision) { m_colorBarPrecision = std::move(precision); }

private:
    static void GiveBackFreedMemory();
    // What AdjustBeforeOpenFile(0 or 1) does.
    void DropFilesForReplace(const int mode);
    // OpenFile with replaceMode 0 or 1.
    CFileObject* ReplaceByFile(const std::filesystem::path& path, TIRNFileType openMode, const int mode);

    double m_cellZoomScale = 1.0;
    // Marks and sheet live in the view's segments, so the model view goes last.
    std::unique_ptr<CTqModelView> m_modelView;
    HTqBaseModel* m_baseModel = nullptr;
    std::unique_ptr<CCommandObjManager> m_commands;
    std::unique_ptr<CKqMarkCollect> m_markCol;
    std::vector<std::unique_ptr<CFileObject>> m_files;
    plat::scene::Key m_rootKey = plat::scene::kNoKey;
    plat::scene::Key m_colorMapKey = plat::scene::kNoKey;
    int m_currentFile = 0;
    unsigned m_fileListVersion = 0;
    bool m_modified = false;
    CTIRN3DContourObject m_contour{*this};
    CTIRN3DShowProp m_showProp;
    // Drawn on the model view's sheet: declared after it, so deleted before it.
    CCoordinateObject m_coordinate;
    CBlankObject m_blank;
    CVectorObject m_vectors;
    CSlicesObject m_slices;
    CSphereObject m_spheres;
    std::string m_colorBarFormat = "Best float";
    std::string m_colorBarPrecision = "4";
};
