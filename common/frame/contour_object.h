#pragma once
// The document's contour state: the data set whose variables it took over,
// the colour bar, and its own copy of the variable list with the current
// variable that the display shows.
#include <memory>
#include <string>

class CColorBar;
class CContourDatas;
class CFileObject;
class CTqDocument;

class CTIRN3DContourObject {
public:
    explicit CTIRN3DContourObject(CTqDocument& document);
    ~CTIRN3DContourObject();
    CTIRN3DContourObject(const CTIRN3DContourObject&) = delete;
    CTIRN3DContourObject& operator=(const CTIRN3DContourObject&) = delete;

    int GetPeferenceFileID() const { return m_preferredFileId; }
    // A colour bar handed over with setColorBar is not owned; the one the
    // colour-bar update makes on first use is adopted and lives as long as
    // the document.
    CColorBar* GetColorBar() const { return m_colorBar; }
    void setColorBar(CColorBar* colorBar) { m_colorBar = colorBar; }
    void adoptColorBar(std::unique_ptr<CColorBar> colorBar);
    CContourDatas* GetContourDataCol() const { return m_variables.get(); }

    void ClearContourObject() { m_preferredFileId = 0; }
    // Takes over the variables of the data set: its current variable follows
    // the document's (else its first), then the document's list becomes a
    // copy of the data set's.
    void SetPeferenceFile(CFileObject* file);
    // Makes the name current in the document's list and in the list of every
    // data set of the document that has it.
    void SetCurrentConName(const std::string& name);
    // 1 when every variable name of one side (but "Node Num") is a variable
    // of the other side, else 0.
    int IsVarialFile(CFileObject* file) const;

private:
    CTqDocument& m_document;
    int m_preferredFileId = 0;
    CColorBar* m_colorBar = nullptr;
    std::unique_ptr<CColorBar> m_ownColorBar;
    std::unique_ptr<CContourDatas> m_variables;
};
