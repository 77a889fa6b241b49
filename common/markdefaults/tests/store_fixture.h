/*
 * Gives the settings tests a known and isolated start. The records, the settings path and the
 * desktop are shared by the whole process, so the fixture sets them up in its constructor and puts
 * them back in its destructor; otherwise one test's values would reach the next. Tests save to the
 * redirected settings file, or pass a fragment through ReadElement, and then look at the static
 * records and the recorded message boxes.
 */
#pragma once
// The settings file in a scratch folder, message boxes recorded, and every
// record back at its compiled-in values before and after each test.
#include <gtest/gtest.h>

#include "markdefaults/kq_defualt_propty.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/scratch_folder.h"

namespace markdefaults_test {

// Touches memory only and leaves the file as it is. It covers 22 records: the twenty kinds in the
// file plus the ground and no-brand label kinds. A new record has to be added here, or its values
// would leak from test to test.
inline void ResetRecords() {
    CKqDefualtPropty::m_pLineDefualtPropty = CKqLineDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty = CKqMarkTextBoxDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMark2DTextDefualPropty = CKqMark2DTextDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkTextArrowDefualPropty = CKqMarkTextArrowDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pCircleDefualtPropty = CKqCircleDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pGradllyCircleDefualPropty = CKqGradllyCircleDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pGrallyArrowDefualPropty = CKqGradllyArrowDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkPicFromLibDefaultPropty = CKqPicFromLibDefaultPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkNumberDefualtPropty = CKqMarkNumberDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMark3DNumberDefualtPropty = CKq3DMarkNumberDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkLabelDefualtPropty = CKqMarkLaberDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkNoBrandLabelPropty = CKqMarkNoBrandLaberDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pDetailViewDefualPropty = CKqDetailViewDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkImageDefualPropty = CKqMarkImageDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkAngleArrowDefualPropty = CKqMarkAngleArrowDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkArrowLabelDefualPropty = CKqMarkArrowLabelDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkMagneticForceLineDefualPropty = CKqMarkMagneticForceLineDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkTableMXBDefualPropty = CKqMarkTableMXBDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkTechnicalDefualPropty = CKqMarkTechnicalDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkMachFaceDefualPropty = CKqMarkMachFaceDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pGroundDefualPropty = CKqGroundDefualtPropty::CompiledIn();
    CKqDefualtPropty::m_pMarkSectionDefualtPropty = CKqMarkSectionDefualtPropty::CompiledIn();
}

class Store : public ::testing::Test {
protected:
    Store() {
        plat::ui::Desktop::Get().Reset();
        // Comes after the reset, so that the fresh desktop has the recording driver in place
        // before a test can raise a message box.
        plat::ui::Desktop::Get().SetDriver(&driver_);
        // A save does not create missing folders and fails without this one.
        std::filesystem::create_directories(folder_ / "config");
        CKqDefualtPropty::OverrideSettingFilePath(File());
        ResetRecords();
    }
    ~Store() override {
        CKqDefualtPropty::OverrideSettingFilePath(std::nullopt);
        ResetRecords();
        // Runs in the destructor body, while the driver member still exists, because the desktop
        // was given its address.
        plat::ui::Desktop::Get().Reset();
    }

    std::filesystem::path File() const { return folder_ / "config" / "MarkDefualtpropty.xml"; }
    // Reads a file holding the one element given.
    int ReadElement(const std::string& element) {
        // Uses a file of its own, so the settings file under test stays as it is. The text goes
        // between the root tags unchanged, and the result is that of ReadSettingFile: 1 once a
        // root was found, 0 otherwise.
        const auto file = folder_.Write("one.xml", "<DefualtPropty>" + element + "</DefualtPropty>");
        return CKqDefualtPropty().ReadSettingFile(file);
    }

    testsupport::ScratchFolder folder_;
    plat::ui::HeadlessDriver driver_;
};

}  // namespace markdefaults_test
