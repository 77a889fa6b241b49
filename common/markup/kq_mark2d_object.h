#pragma once
// The layer between the mark base and every concrete mark (text boxes, 2D
// texts, line marks, colour maps, curve plots, region shapes): a list of
// named control points, shown while the mark is selected, and the editing
// operations a subclass overrides to move and reshape itself.
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>

#include "markup/contral_point.h"
#include "markup/kq_mark_object.h"
#include "platform/scene/types.h"

class CKqPropString;

class CKqMark2DObject : public CKqMarkObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMark2DObject)

public:
    using HPoint = plat::scene::Point;

    // The selection type 2D marks take part in.
    static constexpr unsigned long kSelectType = 0x80000;

    explicit CKqMark2DObject(HBaseView* view = nullptr);
    ~CKqMark2DObject() override;

    CKqContralPoints* GetContralPoints() const { return m_pContralPoints.get(); }
    // Takes ownership of `points`; the previous list is deleted.
    void SetContralPoints(CKqContralPoints* points) { m_pContralPoints.reset(points); }

    // Sets or unsets the condition "selected", which shows the control points.
    void ShowContralPoint(int show);
    // 1 when the key is a control point's own segment.
    static int IsContralPointKey(Key key);
    // The name of the control point under the sheet position, or empty.
    std::string FindMarkPoint(CKqMark2DObject* mark, float x, float y, float z);
    std::string FindMarkPoint(float x, float y, float z);
    void ContalPointUpData(const std::string& name, double x, double y, double z);
    void UpdateMarkObj() { OnDataChanged(); }
    // A 2D mark for an existing segment without its identity: a new GUID,
    // no view. Null when the segment holds no registered 2D mark.
    static std::unique_ptr<CKqMark2DObject> PasteFromKeyTemp(Key key);
    CKqMark2DObject* PasteObjModify(double dx, double dy, double dz);

    int ClearMySelf() override;
    // As the base, and the control points hidden.
    void Redraw() override;
    void ParseContralPoint(Key key) override;
    int AttatchSelectType(unsigned long mask) override { return (mask & kSelectType) != 0 ? 1 : 0; }

    virtual int IsForceToUpdataWorkSpace() { return 0; }
    virtual bool MoveObjByKey(unsigned int, float) { return false; }
    virtual bool UseThisPropty(CKqMark2DObject*) { return false; }
    virtual bool UpdataColor() { return false; }
    virtual void SetDefualtPropty() {}
    virtual void GetFollowNodeName(std::list<std::string>&) {}
    virtual int CallBack_Redraw(const Key&) { return 1; }
    virtual void CreateAddLineControlPoint() {}
    virtual int MoveMark(double, double, double) { return 1; }
    virtual int MoveAddControlPoint(int, double, double, double) { return 1; }
    virtual void MoveDataObj(HPoint&) {}
    virtual int IsInCircle(HPoint) { return 0; }
    virtual std::string EditMarkData() { return {}; }
    virtual void OnLButtonDblClk() {}
    virtual int GetStringPropText(CKqPropString*& prop) {
        prop = nullptr;
        return 0;
    }

    // What a project file keeps of the mark beside the model (see
    // files/project_marks.h); empty for the kinds it does not keep.
    virtual std::string ProjectRecord() { return {}; }
    // With the sheet's symbol segment open, on a mark without a segment:
    // the mark made and drawn again from its record, and saved; 0 when
    // nothing was made.
    virtual int CreateFromRecord(const std::string&) { return 0; }

protected:
    // Where the named control point stands.
    using NamedPointOf = std::function<HPoint(const std::string& name)>;
    // Adds the named control points where `at` puts them and makes them in
    // the mark's segment; 1, also without a point list.
    int CreateNamedContralPoints(std::span<const char* const> names, const NamedPointOf& at);
    // Moves the named control points that exist to where `at` puts them;
    // 0 without a point list.
    int UpdateNamedContralPoints(std::span<const char* const> names, const NamedPointOf& at);
    // A paste that moves the "center" control point to `point`, or without
    // one 5 right and 5 down of where it stands; 0 without that point.
    int PasteByCentre(HPoint* point);

    // A vertical length in sheet millimetres as a world length in the plane
    // through `at` that faces the camera.
    int ConvertNoCameraDistanceToCameraDistance(HPoint at, float length, float& out);

private:
    std::unique_ptr<CKqContralPoints> m_pContralPoints;
};
