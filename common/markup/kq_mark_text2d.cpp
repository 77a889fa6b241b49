/*
 * Puts one plain text on the sheet as a mark and reads it back from its segment. Create inserts
 * the text and saves; a rebuild goes through ParseParam and ParseGeom, both of which need the
 * segment key set first.
 */
#include "markup/kq_mark_text2d.h"

#include "markup/insert_truetype_text.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_SERIAL(CKqmarkText2D, CKqMark2DObject, CKqmarkText2D::kTypeId)
PLAT_UI_REGISTER_CLASS(CKqmarkText2D);

CKqmarkText2D::CKqmarkText2D(HBaseView* view) : CKqMark2DObject(view) {
    m_nType = kTypeId;
    setName("2D文本");
}

bool CKqmarkText2D::Create() {
    if (m_text.empty()) return false;
    m_key = CInsertTrueTypeText::InsertPlainText(m_text);
    Save();
    return true;
}

void CKqmarkText2D::SetHightLight() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    scene::Set_Rendering_Options("attribute lock = color");
    scene::Set_Color("lines=yellow,text=yellow");
    scene::Close_Segment();
    m_highlight = 1;
}

void CKqmarkText2D::UnSetHightLight() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    // The lock set by SetHightLight is removed before the plain colour is put back.
    scene::UnSet_One_Rendering_Option("attribute lock = color");
    scene::UnSet_Color();
    scene::Set_Color("lines=(r= 1.0 g=0 b=1.0)");
    scene::Close_Segment();
    m_highlight = 0;
}

int CKqmarkText2D::ParseParam(const std::string& param) {
    if (m_key == scene::kNoKey) return 0;
    return CKqMark2DObject::ParseParam(param);
}

int CKqmarkText2D::ParseGeom() {
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return 0;
    scene::Begin_Contents_Search(".", "text");
    std::string type;
    scene::Key key = scene::kNoKey;
    // Takes the first text item found; when there is none, or it cannot be read, m_text keeps its
    // value and the answer is still 1.
    if (scene::Find_Contents(type, key)) {
        scene::Point at;
        std::u16string text;
        if (scene::Show_Unicode_Text(key, at, text)) m_text = scene::ToUtf8(text);
    }
    scene::End_Contents_Search();
    scene::Close_Segment();
    return 1;
}
