/*
 * Turns the text height of a font property into the height to draw, by way of a list read from an
 * XML file, and derives SHX line weights and scene font names. Height lookups go through Refresh,
 * which compares the file's stamp with the last one seen and reloads the map when they differ.
 * Callers share the map, the stamp and the path override.
 */
#include "propgrid/truetype_font_table.h"

#include <system_error>

#include "foundation/com_function.h"
#include "foundation/program_paths.h"
#include "frame/truetype_func.h"
#include "markdefaults/kq_file.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "propgrid/prop_truetype_font.h"

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the override can be set whatever the order of
// static initialisation.
std::optional<fs::path>& PathOverride() {
    static std::optional<fs::path> path;
    return path;
}

bool HasViewWithModel() {
    const plat::scene::HBaseView* view = CComFunction::GetBaseView();
    return view != nullptr && view->GetModel() != nullptr;
}

}  // namespace

CKqTrueTypeFontTable* CKqTrueTypeFontTable::GetInstance() {
    static CKqTrueTypeFontTable instance;
    return &instance;
}

fs::path CKqTrueTypeFontTable::TableFilePath() {
    // Asked on each call; as the path is part of the stamp, a changed override also forces a
    // reload.
    if (PathOverride()) return *PathOverride();
    fs::path path;
    MakeFullNameToBin(path, "truetypefonttable.xml");
    return path;
}

void CKqTrueTypeFontTable::OverrideTableFilePath(std::optional<fs::path> path) { PathOverride() = std::move(path); }

void CKqTrueTypeFontTable::Refresh() {
    FileStamp stamp;
    stamp.path = TableFilePath();
    std::error_code error;
    // The error_code overloads do not throw. For a missing file time and size keep their defaults,
    // so two such looks compare equal.
    stamp.exists = fs::is_regular_file(stamp.path, error);
    if (stamp.exists) {
        stamp.time = fs::last_write_time(stamp.path, error);
        stamp.size = fs::file_size(stamp.path, error);
    }
    if (m_stamp == stamp) return;
    // Stored before parsing, so a broken file is parsed once and not again until it changes.
    m_stamp = stamp;
    m_heights.clear();
    if (!stamp.exists) return;
    const CKqFile::Element root = CKqFile::XmlGetFirstChild(CKqFile::LoadXMLFile(stamp.path));
    for (CKqFile::Element e = CKqFile::XmlGetFirstChild(root); e; e = CKqFile::XmlGetNextNode(e)) {
        if (!plat::sys::EqualsNoCase(CKqFile::XmlGetElementName(e), "fontvalue")) continue;
        const long height = plat::sys::AtoI(CKqFile::XmlGetElementAttribute(e, "prophight"));
        const float world = static_cast<float>(plat::sys::AtoF(CKqFile::XmlGetElementAttribute(e, "worldhight")));
        m_heights.emplace(height, world);  // the first element of a height wins
    }
}

float CKqTrueTypeFontTable::GetTrueTypeHightByPropHight(const long& propHeight) {
    Refresh();
    const auto found = m_heights.find(propHeight);
    return found != m_heights.end() ? found->second : static_cast<float>(propHeight);
}

float CKqTrueTypeFontTable::GetTextFontShowHight(long propHeight) {
    const float height = GetTrueTypeHightByPropHight(propHeight);
    if (!HasViewWithModel()) return height;
    double millimetres = 0;
    CTirn3DCommonTrueTypeFunc::GetInstance()->UnitConversionPoundToMM(height, millimetres);
    // A height of zero or less has no useful size in millimetres and is returned unconverted. 14
    // points give 4.939 / 210 = 0.0235.
    return millimetres > 1e-6 ? static_cast<float>(millimetres / 210.0) : height;
}

float CKqTrueTypeFontTable::GetFontShxWeightFromTextHight(float showHeight) {
    const float paper = CTirn3DCommonTrueTypeFunc::GetInstance()->GetTextFontPaperHightByShowHight(showHeight);
    if (paper < 3.0f) return 0.5f;
    // The inner cast drops the fraction: paper height 7.9 is 4.9 above 3, counts as 4, and gives
    // 0.9.
    return 0.5f + 0.1f * static_cast<float>(static_cast<int>(paper - 3.0f));
}

std::string CKqTrueTypeFontTable::GetTextFontName(const CKqPropTrueTypeFont* font) {
    if (font == nullptr) return {};
    // Passes the stored weight and not the GetWeight flag, because the name gets its bold suffix
    // from the value 700.
    return GetTextFontName(font->GetFontName(), font->GetUnderLine(), font->GetStrikeOut(), font->GetItalic(),
                           font->GetFontValue().lfWeight);
}

std::string CKqTrueTypeFontTable::GetTextFontName(const std::string& faceName, int underline, int strikeout,
                                                  int italic, long weight) {
    return CComFunction::GetTextFontName(faceName, underline, strikeout, italic, weight);
}
