#pragma once
// The default styles of the mark kinds: one static record per kind, holding
// its compiled-in values from load, and the settings file
// config/MarkDefualtpropty.xml that they are written to and read from.
// Each kind has a class of static Save/Onitial/SetDefualt functions (the
// *_defualt_propty.h headers); this class writes and reads the file as a
// whole and dispatches its elements to those kinds. The ground and the
// no-brand label have records but no element.
#include <filesystem>
#include <optional>
#include <string>

#include "markdefaults/arrow_label_defualt_propty.h"
#include "markdefaults/circle_defualt_propty.h"
#include "markdefaults/detail_view_defualt_propty.h"
#include "markdefaults/face_defualt_propty.h"
#include "markdefaults/label_defualt_propty.h"
#include "markdefaults/line_defualt_propty.h"
#include "markdefaults/number_defualt_propty.h"
#include "markdefaults/table_defualt_propty.h"
#include "markdefaults/text_defualt_propty.h"

class CKqDefualtPropty {
public:
    // Reads the settings file into the records (OnitialProp).
    CKqDefualtPropty();

    // Sets the path to the settings file and reads it; returns 1.
    int OnitialProp();
    // Reads the file at `path` into the records: 1 when it was found and
    // had a root element, else 0 (no record changes then). Elements are
    // matched by name without regard to case; a later duplicate wins; a
    // comment or text between elements ends the reading there.
    int ReadSettingFile(std::filesystem::path path);
    // Rewrites the settings file from all records. The new file is written
    // beside the old one and renamed over it, so a failure leaves the old
    // file as it was; failures are shown as a file-error message and give 0.
    static int Save();

    // config/MarkDefualtpropty.xml of the installation, or the override.
    static std::filesystem::path SettingFilePath();
    // Points the settings file elsewhere (tests); nullopt restores it.
    static void OverrideSettingFilePath(std::optional<std::filesystem::path> path);

    const std::filesystem::path& GetPath() const { return m_strPath; }

    static LineDefualPropty m_pLineDefualtPropty;
    static MarkTextBoxDefualPropty m_pMarkTextBoxDefualPropty;
    static Mark2DTextDefualPropty m_pMark2DTextDefualPropty;
    static MarkTextArrowDefualPropty m_pMarkTextArrowDefualPropty;
    static CircleDefualPropty m_pCircleDefualtPropty;
    static GrallyCircleDefualPropty m_pGradllyCircleDefualPropty;
    static GrallyArrowDefualPropty m_pGrallyArrowDefualPropty;
    static MarkPicFromLibDefaultPropty m_pMarkPicFromLibDefaultPropty;
    static MarkNumberDefualPropty m_pMarkNumberDefualtPropty;
    static Mark3DNumberDefualPropty m_pMark3DNumberDefualtPropty;
    static MarkLabelDefualPropty m_pMarkLabelDefualtPropty;
    static MarkNoBrandLabelDefaultPropty m_pMarkNoBrandLabelPropty;
    static DetailViewDefualPropty m_pDetailViewDefualPropty;
    static MarkImageDefualPropty m_pMarkImageDefualPropty;
    static MarkangleArrowDefualPropty m_pMarkAngleArrowDefualPropty;
    static MarkArrowLabelDefualPropty m_pMarkArrowLabelDefualPropty;
    static MarkMagneticForceLineDefualPropty m_pMarkMagneticForceLineDefualPropty;
    static MarkTableMXBDefualPropty m_pMarkTableMXBDefualPropty;
    static MarkTechnicalDefualPropty m_pMarkTechnicalDefualPropty;
    static MarkMachFaceDefualPropty m_pMarkMachFaceDefualPropty;
    static GroundDefualPropty m_pGroundDefualPropty;
    static MarkSectionDefualtPropty m_pMarkSectionDefualtPropty;

private:
    std::filesystem::path m_strPath;
};
