#include "markdefaults/kq_defualt_propty.h"

#include <system_error>

#include "foundation/com_file_func.h"
#include "frame/library_folder.h"
#include "platform/system/encoding.h"
#include "platform/system/safe_write.h"

namespace fs = std::filesystem;

LineDefualPropty CKqDefualtPropty::m_pLineDefualtPropty = CKqLineDefualtPropty::CompiledIn();
MarkTextBoxDefualPropty CKqDefualtPropty::m_pMarkTextBoxDefualPropty = CKqMarkTextBoxDefualtPropty::CompiledIn();
Mark2DTextDefualPropty CKqDefualtPropty::m_pMark2DTextDefualPropty = CKqMark2DTextDefualtPropty::CompiledIn();
MarkTextArrowDefualPropty CKqDefualtPropty::m_pMarkTextArrowDefualPropty =
    CKqMarkTextArrowDefualtPropty::CompiledIn();
CircleDefualPropty CKqDefualtPropty::m_pCircleDefualtPropty = CKqCircleDefualtPropty::CompiledIn();
GrallyCircleDefualPropty CKqDefualtPropty::m_pGradllyCircleDefualPropty = CKqGradllyCircleDefualtPropty::CompiledIn();
GrallyArrowDefualPropty CKqDefualtPropty::m_pGrallyArrowDefualPropty = CKqGradllyArrowDefualtPropty::CompiledIn();
MarkPicFromLibDefaultPropty CKqDefualtPropty::m_pMarkPicFromLibDefaultPropty =
    CKqPicFromLibDefaultPropty::CompiledIn();
MarkNumberDefualPropty CKqDefualtPropty::m_pMarkNumberDefualtPropty = CKqMarkNumberDefualtPropty::CompiledIn();
Mark3DNumberDefualPropty CKqDefualtPropty::m_pMark3DNumberDefualtPropty = CKq3DMarkNumberDefualtPropty::CompiledIn();
MarkLabelDefualPropty CKqDefualtPropty::m_pMarkLabelDefualtPropty = CKqMarkLaberDefualtPropty::CompiledIn();
MarkNoBrandLabelDefaultPropty CKqDefualtPropty::m_pMarkNoBrandLabelPropty =
    CKqMarkNoBrandLaberDefualtPropty::CompiledIn();
DetailViewDefualPropty CKqDefualtPropty::m_pDetailViewDefualPropty = CKqDetailViewDefualtPropty::CompiledIn();
MarkImageDefualPropty CKqDefualtPropty::m_pMarkImageDefualPropty = CKqMarkImageDefualtPropty::CompiledIn();
MarkangleArrowDefualPropty CKqDefualtPropty::m_pMarkAngleArrowDefualPropty =
    CKqMarkAngleArrowDefualtPropty::CompiledIn();
MarkArrowLabelDefualPropty CKqDefualtPropty::m_pMarkArrowLabelDefualPropty =
    CKqMarkArrowLabelDefualtPropty::CompiledIn();
MarkMagneticForceLineDefualPropty CKqDefualtPropty::m_pMarkMagneticForceLineDefualPropty =
    CKqMarkMagneticForceLineDefualtPropty::CompiledIn();
MarkTableMXBDefualPropty CKqDefualtPropty::m_pMarkTableMXBDefualPropty = CKqMarkTableMXBDefualtPropty::CompiledIn();
MarkTechnicalDefualPropty CKqDefualtPropty::m_pMarkTechnicalDefualPropty =
    CKqMarkTechnicalDefualtPropty::CompiledIn();
MarkMachFaceDefualPropty CKqDefualtPropty::m_pMarkMachFaceDefualPropty = CKqMarkMachFaceDefualtPropty::CompiledIn();
GroundDefualPropty CKqDefualtPropty::m_pGroundDefualPropty = CKqGroundDefualtPropty::CompiledIn();
MarkSectionDefualtPropty CKqDefualtPropty::m_pMarkSectionDefualtPropty = CKqMarkSectionDefualtPropty::CompiledIn();

namespace {

struct Kind {
    const char* element;
    bool (*save)(CKqFile::Element&);
    bool (*onitial)(CKqFile::Element&);
};

// The kinds with an element, in the order of their elements in the file.
// The ground and the no-brand label have none.
constexpr Kind kKinds[] = {
    {"LinePropty", &CKqLineDefualtPropty::Save, &CKqLineDefualtPropty::Onitial},
    {"CirclePropty", &CKqCircleDefualtPropty::Save, &CKqCircleDefualtPropty::Onitial},
    {"GradllyCirclePropty", &CKqGradllyCircleDefualtPropty::Save, &CKqGradllyCircleDefualtPropty::Onitial},
    {"GradllyArrowPropty", &CKqGradllyArrowDefualtPropty::Save, &CKqGradllyArrowDefualtPropty::Onitial},
    {"MarkNumberPropty", &CKqMarkNumberDefualtPropty::Save, &CKqMarkNumberDefualtPropty::Onitial},
    {"MarkLabelPropty", &CKqMarkLaberDefualtPropty::Save, &CKqMarkLaberDefualtPropty::Onitial},
    {"DetailViewPropty", &CKqDetailViewDefualtPropty::Save, &CKqDetailViewDefualtPropty::Onitial},
    {"MarkImagePropty", &CKqMarkImageDefualtPropty::Save, &CKqMarkImageDefualtPropty::Onitial},
    {"MarkTextBoxPropty", &CKqMarkTextBoxDefualtPropty::Save, &CKqMarkTextBoxDefualtPropty::Onitial},
    {"Mark2DTextPropty", &CKqMark2DTextDefualtPropty::Save, &CKqMark2DTextDefualtPropty::Onitial},
    {"MarkTextArrowPropty", &CKqMarkTextArrowDefualtPropty::Save, &CKqMarkTextArrowDefualtPropty::Onitial},
    {"MarkAngleArrowPropty", &CKqMarkAngleArrowDefualtPropty::Save, &CKqMarkAngleArrowDefualtPropty::Onitial},
    {"MarkArrowLabelPropty", &CKqMarkArrowLabelDefualtPropty::Save, &CKqMarkArrowLabelDefualtPropty::Onitial},
    {"MarkMagneticForceLinePropty", &CKqMarkMagneticForceLineDefualtPropty::Save,
     &CKqMarkMagneticForceLineDefualtPropty::Onitial},
    {"MarkTableMXBPropty", &CKqMarkTableMXBDefualtPropty::Save, &CKqMarkTableMXBDefualtPropty::Onitial},
    {"Mark3DNumberPropty", &CKq3DMarkNumberDefualtPropty::Save, &CKq3DMarkNumberDefualtPropty::Onitial},
    {"MarkTechnicalRequirementPropty", &CKqMarkTechnicalDefualtPropty::Save,
     &CKqMarkTechnicalDefualtPropty::Onitial},
    {"MarkMachFacePropty", &CKqMarkMachFaceDefualtPropty::Save, &CKqMarkMachFaceDefualtPropty::Onitial},
    {"PicFromLib", &CKqPicFromLibDefaultPropty::Save, &CKqPicFromLibDefaultPropty::Onitial},
    {"MarkSectionPropty", &CKqMarkSectionDefualtPropty::Save, &CKqMarkSectionDefualtPropty::Onitial},
};

// File-exception causes of the file-error message.
constexpr int kCauseGeneric = 1;
constexpr int kCauseBadPath = 3;
constexpr int kCauseAccessDenied = 5;

std::optional<fs::path>& PathOverride() {
    static std::optional<fs::path> path;
    return path;
}

bool IsReadOnly(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status)) return false;
    return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

int Fail(const fs::path& file, int cause) {
    CComFileFunc::FileErrorMsg(file.string(), cause, nullptr);
    return 0;
}

}  // namespace

CKqDefualtPropty::CKqDefualtPropty() { OnitialProp(); }

int CKqDefualtPropty::OnitialProp() {
    m_strPath = SettingFilePath();
    ReadSettingFile(m_strPath);
    return 1;
}

int CKqDefualtPropty::ReadSettingFile(fs::path path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error)) return 0;
    const CKqFile::Document document = CKqFile::LoadXMLFile(path);
    const CKqFile::Element root = CKqFile::XmlGetFirstChild(document);
    if (!root) return 0;
    for (CKqFile::Element child = CKqFile::XmlGetFirstChild(root); child; child = CKqFile::XmlGetNextNode(child)) {
        const std::string name = CKqFile::XmlGetElementName(child);
        for (const Kind& kind : kKinds) {
            if (plat::sys::EqualsNoCase(name, kind.element)) {
                kind.onitial(child);
                break;
            }
        }
    }
    return 1;
}

int CKqDefualtPropty::Save() {
    const fs::path path = SettingFilePath();
    if (IsReadOnly(path)) return Fail(path, kCauseAccessDenied);

    CKqFile::Document document = CKqFile::CreateXmlDoc();
    const CKqFile::Element root = CKqFile::XmlAddChild(document, {}, "DefualtPropty");
    for (const Kind& kind : kKinds) {
        CKqFile::Element element = CKqFile::XmlAddChild(document, root, kind.element);
        kind.save(element);
    }

    std::error_code error;
    if (!fs::is_directory(path.parent_path(), error)) return Fail(path, kCauseBadPath);
    // The old file is replaced only by a complete new one.
    if (!plat::sys::ReplaceFileContents(path, document.ToString())) return Fail(path, kCauseGeneric);
    return 1;
}

fs::path CKqDefualtPropty::SettingFilePath() {
    if (PathOverride()) return *PathOverride();
    return TqUserConfigFile(fs::path("config") / "MarkDefualtpropty.xml");
}

void CKqDefualtPropty::OverrideSettingFilePath(std::optional<fs::path> path) { PathOverride() = std::move(path); }
