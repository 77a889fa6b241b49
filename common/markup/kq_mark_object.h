#pragma once
// The base of every mark drawn over the model. A mark is one object paired
// with one scene segment: the object holds the identity (type id, GUID,
// name), the common parameters and the property collection; the segment
// holds the geometry and, as user options, everything needed to rebuild the
// object from the segment alone:
//
//   kq_type='markobj', kq_mark_type=<type id>, kq_mark_version=<version>
//   kq_guid=<GUID>, kq_mark_param=<BuildParam text>
//   type='..', subtype='..', status=<n>, textscale=<f>, isoutput=0
//
// Type ids. A creatable mark class registers its record under its type id
// (PLAT_UI_IMPLEMENT_SERIAL) in the global class registry, the one that also
// holds the commands 201 to 255; FromType makes marks only. Where two
// classes share a number, the one registered later wins.
//
// For a subclass: set m_nType to the type id in the constructor, build the
// segment in a creation function of its own and SetMarkKey it, override
// BuildParam/ParseParam for its own options (calling the base's first),
// ParseGeom to read its geometry back, and OnDataChanged to restyle. Every
// change ends with Save().
#include <memory>
#include <string>
#include <vector>

#include "frame/tq_node.h"
#include "platform/scene/types.h"
#include "platform/ui/object.h"

class CKqPropCollection;
class CKqPropString;
namespace plat::scene {
class HBaseView;
}

class CKqMarkObject : public plat::ui::Object, public CTqObject {
    PLAT_UI_DECLARE_DYNAMIC(CKqMarkObject)

public:
    using Key = plat::scene::Key;
    using HBaseView = plat::scene::HBaseView;

    static constexpr int kVersion = 100;

    explicit CKqMarkObject(HBaseView* view = nullptr);
    // Leaves the segment alone; the collection or DeleteSelf removes it.
    ~CKqMarkObject() override;
    CKqMarkObject(const CKqMarkObject&) = delete;
    CKqMarkObject& operator=(const CKqMarkObject&) = delete;

    // ---- Type registry and segments (no object needed) ----
    static const plat::ui::RuntimeClass* GetRuntimeClassFromType(int type);
    // A new mark of the class registered under `type`, with no view; null
    // for unknown numbers and for classes that are no marks.
    static std::unique_ptr<CKqMarkObject> FromType(int type);
    // A mark rebuilt from its segment; the caller owns it.
    static std::unique_ptr<CKqMarkObject> FromKey(Key key, HBaseView* view);
    // 1 when the key is a segment whose net kq_type is 'markobj': segments
    // below a mark answer 1 as well.
    static int IsMarkObject(Key key);
    // The nearest segment, from the key upwards, that carries kq_type itself.
    static Key FindRoot(Key key);
    static int GetMarkTypeByKey(Key key);
    static void SetMarkTypeByKey(Key key, int type, int version);
    static int GetMarkVersionByKey(Key key);
    static std::string GetMarkParmByKey(Key key);

    // ---- Storage ----
    // Type, parameters, then OnDataChanged: the one call that stores a mark.
    void Save();
    void savedataobj() { SetMarkParam(); }
    void SetMarkType();
    int GetMarkType() const { return GetMarkTypeByKey(m_key); }
    void SetMarkParam();
    // Writes the GUID on the mark's own segment and `param` on `key`'s.
    void SetMarkParmByKey(Key key, const std::string& param);
    std::string GetMarkParam() const { return GetMarkParmByKey(m_key); }
    int GetMarkVersion() const { return GetMarkVersionByKey(m_key); }
    // Parameters, control points, geometry and control lines from the segment.
    int ParseDataObject();

    // ---- Identity and state ----
    int GetTypeId() const { return m_nType; }
    void SetMarkKey(Key key) { m_key = key; }
    Key GetMarkKey() const { return m_key; }
    void SetHBaseView(HBaseView* view) { m_pView = view; }
    HBaseView* GetView() const { return m_pView; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }
    std::string getGuid() const { return m_guid; }
    void setName(std::string name);
    std::string getName() const;
    void SetType(std::string type) { m_type = std::move(type); }
    std::string GetType() const { return m_type; }
    // 1 shown, anything else hidden (at the next Redraw).
    void SetStatus(long status) { m_status = status; }
    long GetStatus() const { return m_status; }
    void SetVersion(int version) { m_version = version; }
    int GetVersion() const { return m_version; }
    float GetTextScale() const { return m_textScale; }
    void SetTextScale(float scale) { m_textScale = scale; }
    int IsHightLight() const { return m_highlight == 1 ? 1 : 0; }
    CKqPropCollection* GetPropCollection() const { return m_props.get(); }

    // ---- Overridable behaviour ----
    virtual void SetMaterial() {}
    // Region shapes list the elements they cross.
    virtual void ComputeCrossElement(std::vector<int>&) {}
    virtual void SetFileURL(std::string) {}
    virtual void SetViewRUL(std::string) {}
    virtual std::string GetFileURL() { return {}; }
    virtual std::string GetViewRUL() { return {}; }
    virtual std::string GetSubType() const { return m_subtype; }
    virtual void SetSubType(std::string subtype) { m_subtype = std::move(subtype); }
    // Deletes the segment and forgets its key; 0 (with a message) without one.
    virtual int DeleteSelf(int unused);
    // Deletes the segment (when there is one) and forgets its key.
    virtual int ClearMySelf();
    virtual int AdjustCopyPaste(plat::scene::Point*) { return 1; }
    virtual int UpDataTextWidth(float&) { return 0; }
    virtual Key GetNoSaveSegmentKey() { return plat::scene::kNoKey; }
    // Temporary adjustment and restore around a picture output.
    virtual void OutPutTempDealWith(int*, int*, int) {}
    virtual void OutPutTempRestore() {}
    virtual void SetHightLight();
    virtual void UnSetHightLight();
    // Shows the segment for status 1, else hides it behind a visibility lock.
    virtual void Redraw();
    virtual int OnDataChanged() { return 1; }
    // The base reads status, textscale, type and subtype (version 100 only).
    virtual int ParseParam(const std::string& param);
    virtual int ParseGeom() { return 1; }
    // The base writes its parameter options (version 100 only) and answers
    // the text for kq_mark_param: empty.
    virtual std::string BuildParam();
    virtual void SetPreTextHeight(float) {}
    virtual void ParseContralPoint(Key) {}
    virtual void ParaseContralLines(Key) {}
    virtual int MoveContralPoint(const std::string&, double, double, double) { return 1; }
    // 1 when the mark takes part in the selection of that type.
    virtual int AttatchSelectType(unsigned long) { return 0; }

private:
    int m_version = kVersion;
    long m_status = -1;
    std::unique_ptr<CKqPropCollection> m_props;
    std::string m_type;
    std::string m_subtype;
    std::string m_guid;
    CKqPropString* m_pName = nullptr;  // owned by m_props

protected:
    Key m_key = plat::scene::kNoKey;
    int m_highlight = 0;
    float m_textScale = 0;
    HBaseView* m_pView = nullptr;
};
