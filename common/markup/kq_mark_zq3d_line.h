#pragma once
// The reinforced line: a straight segment in a 2D data set's mesh segment
// that, once given a material, opens the mesh along itself into a crack
// lined with joint elements. Nothing is read back from its segment.
#include <string>

#include "cutting/cut_once.h"
#include "foundation/mpoint3.h"
#include "markup/kq_mark2d_object.h"

class CKqPropFloat;

class CKqMarkZQ3DLine : public CKqMark2DObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMarkZQ3DLine)

public:
    static constexpr int kTypeId = 175;

    explicit CKqMarkZQ3DLine(HBaseView* view = nullptr);
    ~CKqMarkZQ3DLine() override;

    // Draws the line in the open segment and saves the mark; 1.
    int Create(HPoint first, HPoint second);
    int OnDataChanged() override;
    void SetHightLight() override;
    void UnSetHightLight() override;
    // Opens the current data set along the line into a crack of joint
    // elements and appends their ids. The mark cuts once: while the element
    // table stays as its cut left it, the ids of that cut come back. The
    // status bar counts the cut; Escape stops it with the model unchanged.
    void ComputeCrossElement(std::vector<int>& ids) override;
    // The material dialog for the elements ComputeCrossElement answers.
    void SetMaterial() override;
    int ParseParam(const std::string&) override { return m_key != plat::scene::kNoKey ? 1 : 0; }
    int ParseGeom() override { return m_key != plat::scene::kNoKey ? 1 : 0; }
    bool MoveObjByKey(unsigned int, float) override { return true; }

    HPoint GetFirstPoint() const { return m_first; }
    HPoint GetSecondPoint() const { return m_second; }

    // The coordinate items, as the drawing dialog fills them; nothing else changes.
    void setFirstxValue(float value);
    void setFirstyValue(float value);
    void setFirstzValue(float value);
    void setSecondxValue(float value);
    void setSecondyValue(float value);
    void setSecondzValue(float value);

private:
    HPoint m_first{0, 0, 0};
    HPoint m_second{0, 0, 0};
    CKqPropFloat* m_pStartX = nullptr;  // the items are owned by the collection
    CKqPropFloat* m_pStartY = nullptr;
    CKqPropFloat* m_pStartZ = nullptr;
    CKqPropFloat* m_pEndX = nullptr;
    CKqPropFloat* m_pEndY = nullptr;
    CKqPropFloat* m_pEndZ = nullptr;
    CMarkCutRecord m_cut;
};
