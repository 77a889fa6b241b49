/*
 * Keeps a mark's identity and state as user options on its scene segment and rebuilds mark objects
 * from them. Save writes type, version, GUID and parameters, then announces the change; FromKey
 * reads the type, creates the registered class for it and lets ParseDataObject load the rest. The
 * static functions work on a bare key, so a segment can be recognised before any object exists.
 * m_key ties the object to its segment, and most methods do nothing without it.
 */
#include "markup/kq_mark_object.h"

#include "foundation/com_function.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "propgrid/prop_collection.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_DYNAMIC(CKqMarkObject, plat::ui::Object)

namespace {

// Options are written and read in their Unicode form: texts such as type
// names are Chinese.
void SetOptions(const std::string& options) { scene::Set_Unicode_Options(scene::ToUtf16(options)); }

// Reads from the segment that is open at the time, so callers must open one first.
std::string NetOption(const char16_t* name) { return scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(name)); }

// The net option of the segment `key`; empty for no key.
std::string NetOptionOf(scene::Key key, const char16_t* name) {
    // A segment that can't be opened gives the same empty text as no key.
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return {};
    std::string value = NetOption(name);
    scene::Close_Segment();
    return value;
}

// A quoted parameter ('text') without its quotes; `absent` when it holds
// less than the two quotes.
std::string Unquoted(const std::string& value, const std::string& absent) {
    // 'abc' with its quotes has five characters and yields the middle three; a bare pair of quotes
    // yields an empty text, not `absent`. The outer characters are cut without checking that they
    // are quotes.
    if (value.size() < 2) return absent;
    return value.substr(1, value.size() - 2);
}

}  // namespace

// Every new mark gets a fresh GUID, which FromKey later replaces by the stored one. The name
// property is handed to the collection, and m_pName stays as the direct way to it for setName and
// getName.
CKqMarkObject::CKqMarkObject(HBaseView* view)
    : m_props(std::make_unique<CKqPropCollection>()), m_guid(CComFunction::CreateGuid()), m_pView(view) {
    m_nType = 6;
    m_props->setParent(this);
    m_pName = new CKqPropString();
    m_pName->SetEditable(1);
    m_pName->SetEnable(0);
    m_pName->SetPropDisplayName("名称");
    m_props->AddProp(m_pName);
}

CKqMarkObject::~CKqMarkObject() = default;

const plat::ui::RuntimeClass* CKqMarkObject::GetRuntimeClassFromType(int type) {
    return plat::ui::ClassRegistry::Global().FindBySchema(type);
}

std::unique_ptr<CKqMarkObject> CKqMarkObject::FromType(int type) {
    return plat::ui::ClassRegistry::Global().CreateAs<CKqMarkObject>(type);
}

std::unique_ptr<CKqMarkObject> CKqMarkObject::FromKey(Key key, HBaseView* view) {
    if (key == scene::kNoKey) return nullptr;
    // The stored type number selects the class; a segment without one, or with a number no class
    // is registered for, gives null.
    std::unique_ptr<CKqMarkObject> mark = FromType(GetMarkTypeByKey(key));
    if (mark == nullptr) return nullptr;
    mark->SetHBaseView(view);
    mark->SetMarkKey(key);
    // Kept exactly as stored: the collection, the data sets and the object
    // pane compare GUIDs by their exact text.
    mark->SetGuid(NetOptionOf(key, u"kq_guid"));
    // Must precede ParseDataObject, as ParseParam reads the options only when m_version equals
    // kVersion.
    mark->SetVersion(mark->GetMarkVersion());
    mark->ParseDataObject();
    return mark;
}

int CKqMarkObject::IsMarkObject(Key key) {
    if (key == scene::kNoKey || scene::Show_Key_Type(key) != "segment") return 0;
    // The quotes belong to the compared text, because the option is read back as SetMarkTypeByKey
    // wrote it.
    return plat::sys::EqualsNoCase(NetOptionOf(key, u"kq_type"), "'markobj'") ? 1 : 0;
}

// Climbs from the key itself through its owners and stops at the nearest segment that carries
// kq_type, so a picked line or text leads to its mark. Only the option's presence counts here, not
// its value.
CKqMarkObject::Key CKqMarkObject::FindRoot(Key key) {
    for (; key != scene::kNoKey; key = scene::Show_Owner_By_Key(key)) {
        if (scene::Show_Key_Type(key) == "segment" && scene::Show_Existence_By_Key(key, "user option= kq_type") > 0) {
            return key;
        }
    }
    return scene::kNoKey;
}

int CKqMarkObject::GetMarkTypeByKey(Key key) {
    if (key == scene::kNoKey) return -1;
    if (scene::Show_Key_Type(key) != "segment") {
        plat::ui::MessageBox("不是一个段，需要特殊处理方可！");
        return -1;
    }
    const std::string type = NetOptionOf(key, u"kq_mark_type");
    if (type.empty()) return -1;
    return plat::sys::AtoI(type);
}

void CKqMarkObject::SetMarkTypeByKey(Key key, int type, int version) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    SetOptions(plat::sys::Format("kq_type='markobj' , kq_mark_type=%d, kq_mark_version=%d", type, version));
    scene::Close_Segment();
}

// 0 stands for a segment without a version option, as well as for no key.
int CKqMarkObject::GetMarkVersionByKey(Key key) {
    const std::string version = NetOptionOf(key, u"kq_mark_version");
    return version.empty() ? 0 : plat::sys::AtoI(version);
}

std::string CKqMarkObject::GetMarkParmByKey(Key key) { return NetOptionOf(key, u"kq_mark_param"); }

// Listeners are told last, when the options are already written. Without a segment both writes are
// skipped, but OnDataChanged is still called.
void CKqMarkObject::Save() {
    SetMarkType();
    SetMarkParam();
    OnDataChanged();
}

void CKqMarkObject::SetMarkType() { SetMarkTypeByKey(m_key, m_nType, m_version); }

void CKqMarkObject::SetMarkParam() {
    if (m_key == scene::kNoKey) return;
    // BuildParam is evaluated before the call, and it closes the segment it opens, so the two
    // writes do not nest.
    SetMarkParmByKey(m_key, BuildParam());
}

void CKqMarkObject::SetMarkParmByKey(Key key, const std::string& param) {
    if (m_key == scene::kNoKey) return;
    if (scene::Open_Segment_By_Key(m_key)) {
        // The GUID is written along with each parameter save; this is the option FromKey restores
        // it from.
        SetOptions("kq_guid=" + m_guid);
        scene::Close_Segment();
    }
    if (scene::Open_Segment_By_Key(key)) {
        SetOptions("kq_mark_param=" + param);
        scene::Close_Segment();
    }
}

// Parameters are read first, then control points, geometry and control lines. The empty argument
// is enough for this class, whose ParseParam takes its values from the segment's options.
int CKqMarkObject::ParseDataObject() {
    if (m_key == scene::kNoKey) return 0;
    ParseParam({});
    ParseContralPoint(m_key);
    ParseGeom();
    ParaseContralLines(m_key);
    return 1;
}

void CKqMarkObject::setName(std::string name) { m_pName->SetValue(std::move(name)); }

std::string CKqMarkObject::getName() const { return m_pName->GetValue(); }

// Unlike ClearMySelf, which passes silently over a missing segment and returns 1, this reports it
// and returns 0; a second call therefore ends in the message.
int CKqMarkObject::DeleteSelf(int) {
    if (m_key == scene::kNoKey) {
        plat::ui::MessageBox("删除时，对象的key值有误！");
        return 0;
    }
    scene::Delete_By_Key(m_key);
    // A deleted segment's key must not reach later saves, redraws or highlights.
    m_key = scene::kNoKey;
    return 1;
}

int CKqMarkObject::ClearMySelf() {
    if (m_key != scene::kNoKey) scene::Delete_By_Key(m_key);
    m_key = scene::kNoKey;
    return 1;
}

// m_highlight changes only when the segment could be opened, so it does not claim a highlight that
// was not applied.
void CKqMarkObject::SetHightLight() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::Set_Rendering_Options("attribute lock = color");
    scene::Set_Color("faces=red,lines=red,markers=red,edges=red");
    scene::Close_Segment();
    m_highlight = 1;
}

void CKqMarkObject::UnSetHightLight() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::UnSet_One_Rendering_Option("attribute lock = color");
    // No earlier colour was stored when the highlight was set, so the red is removed rather than
    // replaced by a former value.
    scene::UnSet_Color();
    scene::Close_Segment();
    m_highlight = 0;
}

void CKqMarkObject::Redraw() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    // Only status 1 shows the mark; any other value hides it. The lock is taken off before showing
    // and set before hiding, so the two branches mirror each other.
    if (m_status == 1) {
        scene::UnSet_One_Rendering_Option("attribute lock = visibility");
        scene::Set_Visibility("everything=on");
    } else {
        scene::Set_Rendering_Options("attribute lock = visibility ");
        scene::Set_Visibility("everything=off");
    }
    scene::Close_Segment();
}

// The argument is ignored here. With another version, or a segment that can't be opened, the
// fields keep their values and the result is still 1; 0 means only that there is no segment.
int CKqMarkObject::ParseParam(const std::string&) {
    if (m_key == scene::kNoKey) return 0;
    if (m_version == kVersion && scene::Open_Segment_By_Key(m_key)) {
        m_status = plat::sys::AtoI(NetOption(u"status"));
        m_textScale = static_cast<float>(plat::sys::AtoF(NetOption(u"textscale")));
        m_subtype = Unquoted(NetOption(u"subtype"), "标记");
        m_type = Unquoted(NetOption(u"type"), "");
        scene::Close_Segment();
    }
    return 1;
}

std::string CKqMarkObject::BuildParam() {
    if (m_version == kVersion && m_key != scene::kNoKey && scene::Open_Segment_By_Key(m_key)) {
        SetOptions(plat::sys::Format("type='%s',subtype='%s',status=%d,textscale=%f,isoutput=%d", m_type.c_str(),
                                     m_subtype.c_str(), static_cast<int>(m_status), static_cast<double>(m_textScale),
                                     0));
        scene::Close_Segment();
    }
    return {};
}
