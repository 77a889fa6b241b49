#pragma once
// The program's one document: the library's document (the active one for
// the whole run) and the 3D model, created once. It reads each opened file
// into a new data set and saves the current data set as a model file.
#include <filesystem>
#include <memory>
#include <string>

#include "files/file_types.h"

class CTqDocument;
class HTqBaseModel;

class CTIRN3DDoc {
public:
    CTIRN3DDoc();
    ~CTIRN3DDoc();
    CTIRN3DDoc(const CTIRN3DDoc&) = delete;
    CTIRN3DDoc& operator=(const CTIRN3DDoc&) = delete;

    CTqDocument& GetTqDocument() { return *m_pTqDocument; }
    HTqBaseModel& GetModel() { return *m_pModel; }

    // Reads the file into a new data set; false (with a message when the
    // file cannot be opened) when nothing was loaded. `replaceMode` as the
    // document's OpenFile takes it: the loaded data sets are replaced only
    // by a file that was read.
    bool OnOpenDocument(const std::filesystem::path& path, TIRNFileType openMode, int replaceMode = 2);
    // Save (57603) writes the current data set back to the model file it was
    // read from, and asks for a name when it was read from anything else;
    // Save As (57604) always asks. False when cancelled or not written.
    bool DoSave(bool saveAs);
    // Before the program ends: with unsaved work the user is asked whether
    // to save it (Yes saves as Save does, No drops it, Cancel keeps the
    // program open). True when the program may end.
    bool SaveModified();
    // New (57600) starts the one document afresh: after the question about
    // unsaved work, the path and the window's title are reset and the loaded
    // data sets stay. False when the question was cancelled or the save failed.
    bool OnNewDocument();

    const std::filesystem::path& GetLastOpenedPath() const { return m_lastOpenedPath; }
    const std::filesystem::path& GetPathName() const { return m_pathName; }

private:
    // The frame names the file last opened or saved, and lists it first of
    // the recent files.
    void ShowPathInFrame() const;
    // The model view the library's document owns refers to the model, so
    // the model goes last.
    std::unique_ptr<HTqBaseModel> m_pModel;
    std::unique_ptr<CTqDocument> m_pTqDocument;
    std::filesystem::path m_lastOpenedPath;
    std::filesystem::path m_pathName;
};
