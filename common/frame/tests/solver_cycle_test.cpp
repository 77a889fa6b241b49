// The whole cycle: a data set is given a material, constraints and a
// surface load, the compute command writes the solver's input folder and
// runs the real solver on it, and the displacements it writes are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>

#include "display/contour_data.h"
#include "display/ui_setting.h"
#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/compute_mode_command.h"
#include "frame/document.h"
#include "frame/load_commands.h"
#include "frame/setup_commands.h"
#include "frame/system_config.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_resources.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/folders.h"
#include "platform/system/child_process.h"
#include "platform/system/process.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "frame/ui_manager.h"
#include "platform/scene/kit.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_table.h"
#include "setup/dlg_anchor_bar_support.h"
#include "setup/dlg_boundary_settings.h"
#include "setup/material.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"

namespace {

// A 2 m x 2 m plate of four unit quadrilaterals, plane stress, under a
// uniform pressure on its top edge; the bottom slides on rollers and the
// left edge is a symmetry line. Node and element ids have gaps.
constexpr double kE = 3.0e9;
constexpr double kNu = 0.25;
constexpr double kPressure = 1.0e6;
constexpr int kCells = 2;

int NodeId(int i, int j) { return 5 + 3 * (i + (kCells + 1) * j); }
// The cube's corner of the bits x, y, z.
int CubeCorner(int x, int y, int z) { return 10 + 4 * (x + 2 * y + 4 * z); }

class SolverCycle : public ::testing::Test {
protected:
    SolverCycle() {
        app_.setActiveDocument(&document_);
        workFolder_ = sandbox_.Root() / "solver work" / "plate 1";
        const std::string folder = workFolder_.string();
        CSystemConfig::SetWorkFolderItemReader([folder] { return folder; });
        std::filesystem::create_symlink(std::filesystem::path(MORVANE_BIN_DIR) / "ParallelTIRN_64bit",
                                        sandbox_.Bin() / "ParallelTIRN_64bit");
        CComputeModeCommand::SetStarter([this](const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                               const std::filesystem::path& workingFolder) {
            exitStatus_ = plat::sys::RunAndWait(program, arguments, {workingFolder});
            return exitStatus_.has_value();
        });
    }
    ~SolverCycle() override { CComputeModeCommand::SetStarter(nullptr); }

    // The plate's mesh, with or without its constraints and surface load,
    // without material and without the set-up lists.
    CFileObject* BuildPlateModel(bool withConditions = true) {
        CFileObject* file = document_.AppendFileObjToList(document_.BuildFile("plate.3dtirn"));
        CCellTable* cells = file->GetCellTable();
        CElementTable* elements = file->GetElementTable();
        cells->SetCellSize(NodeId(kCells, kCells) + 1);
        elements->SetElementSize(100);
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) cells->BuildCell(NodeId(i, j), i, j, 0);
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                auto element = std::make_unique<CElement>(file);
                element->SetElementID(7 * (1 + i + kCells * j));
                element->SetMaterialId(1);
                for (int id : {NodeId(i, j), NodeId(i + 1, j), NodeId(i + 1, j + 1), NodeId(i, j + 1)}) element->AppendCellID(id);
                CElement* stored = element.get();
                elements->AddElement(std::move(element));
                stored->BuildTopo();
                if (withConditions && j == kCells - 1) {
                    // The top edge, from its right node to its left one.
                    file->Get2DElementFaceDatas()->push_back(stored);
                    file->Get2DStartCellFaceDatas()->push_back(cells->GetCellById(NodeId(i + 1, j + 1)));
                    file->Get2DEndCellFaceDatas()->push_back(cells->GetCellById(NodeId(i, j + 1)));
                    file->Get2DFacesDataValues()->push_back("111");
                }
            }
        file->BuildModel();
        if (!withConditions) return file;
        for (int i = 0; i <= kCells; ++i) (*file->GetSelectCellsUyDatas())[NodeId(i, 0)] = 0.0f;
        for (int j = 0; j <= kCells; ++j) (*file->GetSelectCellsUxDatas())[NodeId(0, j)] = 0.0f;
        return file;
    }

    CFileObject* BuildPlate(bool withConditions = true) {
        CFileObject* file = BuildPlateModel(withConditions);
        auto material = std::make_unique<CMaterial>(1);
        auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
        heterogeneity->m_bHomogeneous = true;
        material->AddTirnMatrialProp(std::move(heterogeneity));
        auto deformation = std::make_unique<CTirnBXAndWLProp>();
        deformation->m_dE = kE;
        deformation->m_dPoisson = kNu;
        deformation->m_dDensity = 0.0;
        material->AddTirnMatrialProp(std::move(deformation));
        file->GetMaterialTable()->AddMaterial(std::move(material));
        file->SetAnsisTypeValue(1);  // plane stress

        // The pressure reaches its target in one ramp step (face code 111 takes
        // the x channel); one displacement step of each rate follows.
        file->SetLoadControlData({kPressure, 0, 0, kPressure, 0, 0, -1e-6, 1000, 1, -1e-4, 1});
        file->SetComputeControlDataList({1, 0, 0.001, 50});
        file->SetOutPutControlDataList({1, 1, 1, 1, 0});  // displacement files every step
        file->SetCommonLoadControl(1);
        return file;
    }

    // The displacement file of the last step the solver wrote (Disp_React<n>.txt, any case).
    std::filesystem::path LastDisplacementFile() const {
        std::filesystem::path last;
        int lastStep = -1;
        for (const auto& entry : std::filesystem::directory_iterator(workFolder_ / "data")) {
            std::string name = entry.path().filename().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::string prefix = "disp_react", suffix = ".txt";
            if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 || !name.ends_with(suffix))
                continue;
            const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) continue;
            if (std::stoi(digits) > lastStep) {
                lastStep = std::stoi(digits);
                last = entry.path();
            }
        }
        return last;
    }

    std::map<std::string, std::string> InputFiles() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : CComputeModeCommand::InputFileNames())
            if (std::filesystem::exists(workFolder_ / "input" / name))
                files[name] = services_test::ReadFile(workFolder_ / "input" / name);
        return files;
    }

    // Loads the input folder back (command 233) and solves it again: the
    // same input files are written and the solver accepts them.
    void ExpectReloadWritesTheSameFiles() {
        const std::map<std::string, std::string> first = InputFiles();
        driver_.QueueFolder(workFolder_ / "input");
        document_.getCmdManager()->SendRunCommand(CLoadInputCommand::kType, 0, 0);
        ASSERT_EQ(document_.GetFileCount(), 1);
        ASSERT_NE(document_.GetCurrentFile(), nullptr);
        EXPECT_EQ(document_.GetCurrentFile()->GetFileName(), "input_folder_file");
        exitStatus_.reset();
        document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
        ASSERT_EQ(exitStatus_, 0);
        EXPECT_EQ(InputFiles(), first);
        for (const auto& record : driver_.MessageBoxes()) ADD_FAILURE() << record.text;
    }

    // Uniaxial stress: shortening p H / E, lateral growth nu p x / E.
    void ExpectPlateClosedForm(CFileObject& plate) const {
        const std::filesystem::path result = LastDisplacementFile();
        ASSERT_FALSE(result.empty());
        CCellTable* cells = plate.GetCellTable();
        cells->ReadCellDisplacement(result, 1.0);
        const double height = kCells;
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                const MPoint3 u = cells->GetCellDisplacement(NodeId(i, j));
                SCOPED_TRACE(testing::Message() << "node " << i << "," << j);
                EXPECT_NEAR(u.y, -kPressure * j / kE, 1e-6 * kPressure * height / kE);
                EXPECT_NEAR(u.x, kNu * kPressure * i / kE, 1e-6 * kPressure * height / kE);
            }
    }

    // A unit cube of six tetrahedra, with or without its pressure on the top
    // and its sliding constraints; material and controls set.
    CFileObject* BuildCube(bool withConditions) {
        CFileObject* cube = document_.AppendFileObjToList(document_.BuildFile("cube.3dtirn"));
        cube->SetModeType(TIRN_MODE_3D);
        CCellTable* cells = cube->GetCellTable();
        CElementTable* elements = cube->GetElementTable();
        cells->SetCellSize(100);
        elements->SetElementSize(100);
        // Corner c (bits x, y, z) gets id 10 + 4 c.
        const auto corner = CubeCorner;
        for (int c = 0; c < 8; ++c) cells->BuildCell(corner(c & 1, (c >> 1) & 1, c >> 2), c & 1, (c >> 1) & 1, c >> 2);
        const int v0 = corner(0, 0, 0), v1 = corner(1, 0, 0), v2 = corner(1, 1, 0), v3 = corner(0, 1, 0);
        const int v4 = corner(0, 0, 1), v5 = corner(1, 0, 1), v6 = corner(1, 1, 1), v7 = corner(0, 1, 1);
        const std::vector<std::vector<int>> tets{{v0, v1, v2, v6}, {v0, v2, v3, v6}, {v0, v3, v7, v6},
                                                 {v0, v7, v4, v6}, {v0, v4, v5, v6}, {v0, v5, v1, v6}};
        int id = 3;
        for (const auto& nodes : tets) {
            auto element = std::make_unique<CElement>(cube);
            element->SetElementID(id += 5);
            element->SetMaterialId(1);
            for (int node : nodes) element->AppendCellID(node);
            CElement* stored = element.get();
            elements->AddElement(std::move(element));
            stored->BuildTopo();
            if (!withConditions) continue;
            for (const std::vector<int>& top : {std::vector<int>{v4, v6, v7}, std::vector<int>{v4, v5, v6}}) {
                const int face = stored->GetFaceIds(top);
                if (face == -1) continue;
                auto& faces = (*cube->GetFacesData())[stored];
                if (!faces) faces = std::make_unique<std::map<int, std::string>>();
                (*faces)[face] = "111";
            }
        }
        cube->BuildModel();

        auto material = std::make_unique<CMaterial>(1);
        auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
        heterogeneity->m_bHomogeneous = true;
        material->AddTirnMatrialProp(std::move(heterogeneity));
        auto deformation = std::make_unique<CTirnBXAndWLProp>();
        deformation->m_dE = kE;
        deformation->m_dPoisson = kNu;
        deformation->m_dDensity = 0.0;
        material->AddTirnMatrialProp(std::move(deformation));
        cube->GetMaterialTable()->AddMaterial(std::move(material));
        for (int c = 0; c < 8 && withConditions; ++c) {
            const int node = corner(c & 1, (c >> 1) & 1, c >> 2);
            if ((c & 1) == 0) (*cube->GetSelectCellsUxDatas())[node] = 0.0f;
            if (((c >> 1) & 1) == 0) (*cube->GetSelectCellsUyDatas())[node] = 0.0f;
            if ((c >> 2) == 0) (*cube->GetSelectCellsUzDatas())[node] = 0.0f;
        }
        cube->SetLoadControlData({kPressure, 0, 0, kPressure, 0, 0, -1e-6, 1000, 1, -1e-4, 1});
        cube->SetComputeControlDataList({1, 0, 0.001, 50});
        cube->SetOutPutControlDataList({1, 1, 1, 1, 0});
        cube->SetCommonLoadControl(1);
        return cube;
    }

    // A uniaxial state of the pressure's magnitude. Its sign is the solver's
    // convention for the direction of 3D face pressures and not checked here.
    void ExpectCubeClosedForm(CFileObject& cube) const {
        CCellTable* cells = cube.GetCellTable();
        const auto corner = CubeCorner;
        const std::filesystem::path result = LastDisplacementFile();
        ASSERT_FALSE(result.empty());
        cells->ReadCellDisplacement(result, 1.0);
        const double tolerance = 1e-6 * kPressure / kE;
        const double top = cells->GetCellDisplacement(corner(1, 1, 1)).z;
        const double strain = top > 0 ? kPressure / kE : -kPressure / kE;
        for (int c = 0; c < 8; ++c) {
            const int x = c & 1, y = (c >> 1) & 1, z = c >> 2;
            const MPoint3 u = cells->GetCellDisplacement(corner(x, y, z));
            SCOPED_TRACE(testing::Message() << "corner " << x << y << z);
            EXPECT_NEAR(u.z, strain * z, tolerance);
            EXPECT_NEAR(u.x, -kNu * strain * x, tolerance);
            EXPECT_NEAR(u.y, -kNu * strain * y, tolerance);
        }
    }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    plat::ui::ScopedDriver scopedDriver_{driver_};
    CTqApplication app_;
    CTqDocument document_;
    std::filesystem::path workFolder_;
    std::optional<int> exitStatus_;
};

TEST_F(SolverCycle, PlateUnderUniformPressureMatchesTheClosedForm) {
    CFileObject* plate = BuildPlate();
    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_TRUE(exitStatus_.has_value()) << "the solver did not start";
    ASSERT_EQ(*exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    for (const auto& record : driver_.MessageBoxes()) ADD_FAILURE() << record.text;

    ExpectPlateClosedForm(*plate);
}

// Triangular faces reach the solver as three-node faces of SFELI.lis: a
// unit cube of six tetrahedra pressed on its top, sliding on its bottom and
// on the symmetry planes x = 0 and y = 0.
TEST_F(SolverCycle, TetrahedraUnderPressureOnTriangularFaces) {
    CFileObject* cube = BuildCube(true);
    ASSERT_EQ(cube->GetFacesData()->size(), 2u);
    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    const std::string listing = services_test::ReadFile(workFolder_ / "input" / "SFELI.lis");
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 5 + 2 * 3 - 1) << "two faces of three node rows";
    ExpectCubeClosedForm(*cube);
    ExpectReloadWritesTheSameFiles();  // the triangular faces come back whole
}

// The input folder loaded back (command 233) is the same model: solving it
// again writes the same input files and the solver accepts them.
TEST_F(SolverCycle, InputFolderLoadedBackGivesTheSameModel) {
    CFileObject* plate = BuildPlate();
    plate->SetAnchorFileInfo("0    0");
    plate->GetMaterialTable()->FindMaterialById(1)->GetTHMMatrialData()->AppendKWData(1.5, 2.5, 3.5, 900, 2.4, 1.2e-5);
    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0);
    EXPECT_EQ(InputFiles().size(), CComputeModeCommand::InputFileNames().size());
    document_.AppendFileObjToList(document_.BuildFile("other.3dtirn"));
    ExpectReloadWritesTheSameFiles();
    EXPECT_EQ(document_.GetCurrentFile()->GetCellTable()->GetCellNum(), 9);
    EXPECT_EQ(document_.GetCurrentFile()->GetElementTable()->GetElementSize(), 4);
}

// Writes the input folder as the compute command does, without its checks.
class UncheckedCompute : public CComputeModeCommand {
public:
    bool Write(CFileObject& file, const std::filesystem::path& folder) const { return WriteInputFiles(file, folder); }
};

// What the compute command's checks stop, the solver refuses at once too;
// what they let through (the plate of the tests above), it solves.
TEST_F(SolverCycle, WhatTheChecksStopTheSolverRefusesToo) {
    struct Case {
        const char* what;
        std::function<void(CFileObject&)> spoil;
        const char* solverSays;
    };
    const Case cases[] = {
        {"no material", [](CFileObject& plate) { plate.GetMaterialTable()->ClearList(); }, "at least one material"},
        {"a material number beyond the count",
         [](CFileObject& plate) {
             plate.GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(3));
             for (CElement* element : plate.GetElementTable()->GetElements())
                 if (element) element->SetMaterialId(3);
         },
         "material id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document_.ClearFile();
        driver_.ClearMessageBoxes();
        CFileObject* plate = BuildPlate();
        c.spoil(*plate);
        exitStatus_.reset();
        document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
        EXPECT_FALSE(exitStatus_.has_value()) << "the solver was started";
        EXPECT_EQ(driver_.MessageBoxes().size(), 1u);

        ASSERT_TRUE(UncheckedCompute().Write(*plate, workFolder_ / "input"));
        auto solver = plat::sys::ChildProcess::Start(sandbox_.Bin() / "ParallelTIRN_64bit", {workFolder_.string() + "/"},
                                                     {.process = {sandbox_.Bin()}, .errorIntoOutput = true});
        ASSERT_TRUE(solver);
        std::vector<plat::sys::OutputChunk> output;
        EXPECT_NE(solver->Wait(&output).code, 0);
        ASSERT_FALSE(output.empty());
        EXPECT_NE(output.back().text.find(c.solverSays), std::string::npos) << output.back().text;
    }
}

// The solver takes a model without boundary conditions or loads, so the
// command only asks, and starts the solver when the user says so.
TEST_F(SolverCycle, AModelWithoutConditionsIsSolvedWhenTheUserSaysSo) {
    BuildPlate(false);
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(driver_.MessageBoxes().size(), 2u);
    EXPECT_NE(driver_.MessageBoxes()[0].text.find("边界设置"), std::string::npos);
    EXPECT_NE(driver_.MessageBoxes()[1].text.find("没有初始地应力"), std::string::npos);
    EXPECT_EQ(exitStatus_, 0);
}

TEST_F(SolverCycle, FolderWithoutAModelReplacesNothing) {
    BuildPlate();
    std::filesystem::create_directories(workFolder_ / "empty");
    driver_.QueueFolder(workFolder_ / "empty");
    EXPECT_FALSE(CLoadInputCommand().Run(0, 0));
    EXPECT_EQ(document_.GetFileCount(), 1);
    EXPECT_EQ(document_.GetCurrentFile()->GetFileName(), "plate.3dtirn");
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "Nodes.txt文件不存在");

    driver_.QueueFolder(std::nullopt);
    EXPECT_FALSE(CLoadInputCommand().Run(0, 0));
    EXPECT_EQ(document_.GetFileCount(), 1);
}

// The plate set up only through the set-up dialogs: the material's records
// typed into their dialogs, the analysis type, the control lists and the THM
// values entered in the dialogs the set-up commands open.
class SolverCycleThroughDialogs : public SolverCycle {
protected:
    using Texts = std::map<int, std::string>;

    SolverCycleThroughDialogs() {
        OverrideUISettingPath(sandbox_.Root() / "UISetting.ini");
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
    }
    ~SolverCycleThroughDialogs() override { OverrideUISettingPath(std::nullopt); }

    // Sends the command; the script drives the one dialog it opens.
    void Enter(int command, std::function<void(plat::ui::Dialog&)> script) {
        const std::size_t before = driver_.ModalRuns().size();
        driver_.QueueModal(std::move(script));
        document_.getCmdManager()->SendRunCommand(command, 0, 0);
        EXPECT_EQ(driver_.ModalRuns().size(), before + 1) << "command " << command << " opened no dialog";
    }
    void EnterRecord(CTirnMaterialProp& record, std::function<void(plat::ui::Dialog&)> script) {
        driver_.QueueModal(std::move(script));
        record.ShowValue(1);
    }
    static void Type(plat::ui::Dialog& dialog, const Texts& texts) {
        for (const auto& [id, text] : texts) dialog.SetDlgItemText(id, text);
    }
    static void PressOK(plat::ui::Dialog& dialog) { dialog.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDOK, 0); }
    static Texts ShownOf(const plat::ui::Dialog& dialog, const Texts& texts) {
        Texts shown;
        for (const auto& [id, text] : texts) shown[id] = dialog.GetDlgItemText(id);
        return shown;
    }
};

TEST_F(SolverCycleThroughDialogs, PlaneStrainPlateTypedInTheDialogsMatchesTheClosedForm) {
    constexpr double typedE = 2.0e9;
    constexpr double typedNu = 0.2;
    CFileObject* plate = BuildPlateModel();
    auto material = std::make_unique<CMaterial>(1);
    auto heterogeneity = std::make_unique<CTirnFJZXXParamProp>();
    auto deformation = std::make_unique<CTirnBXAndWLProp>();
    CTirnFJZXXParamProp& heterogeneityRecord = *heterogeneity;
    CTirnBXAndWLProp& deformationRecord = *deformation;
    material->AddTirnMatrialProp(std::move(heterogeneity));
    material->AddTirnMatrialProp(std::move(deformation));
    plate->GetMaterialTable()->AddMaterial(std::move(material));

    EnterRecord(heterogeneityRecord, [](plat::ui::Dialog& dialog) {
        dialog.GetDlgItemAs<plat::ui::Button>(1270)->UserClick();  // homogeneous
        PressOK(dialog);
    });
    EnterRecord(deformationRecord, [](plat::ui::Dialog& dialog) {
        Type(dialog, {{1157, "2e9"}, {1069, "0.2"}, {1070, "0"}});  // E, Poisson's ratio, no weight
        PressOK(dialog);
    });
    Enter(CAnsysTypeCommand::kType, [](plat::ui::Dialog& dialog) {
        dialog.CheckDlgButton(1190, plat::ui::BST_UNCHECKED);
        dialog.CheckDlgButton(1076, plat::ui::BST_CHECKED);  // plane strain
        PressOK(dialog);
    });
    // The pressure in one ramp step, one displacement step of each rate.
    Enter(CLoadControlCommand::kType, [](plat::ui::Dialog& dialog) {
        Type(dialog, {{1085, "1e6"}, {1048, "0"}, {1130, "0"}, {1134, "1e6"}, {1231, "0"}, {1140, "0"},
                      {1112, "-1e-6"}, {1204, "1"}, {1113, "-1e-4"}, {1207, "1"}});
        PressOK(dialog);
    });
    Enter(CComputeControlCommand::kType, [](plat::ui::Dialog& dialog) {
        Type(dialog, {{1096, "0.001"}, {1196, "50"}});
        PressOK(dialog);
    });
    Enter(COutPutControlCommand::kType, [](plat::ui::Dialog& dialog) {
        for (int check : {1097, 1163, 1099}) dialog.CheckDlgButton(check, plat::ui::BST_CHECKED);
        Type(dialog, {{1100, "1"}, {1197, "0"}});  // displacement files every step
        PressOK(dialog);
    });
    // The workflow tree marks the general loading process; there is none here.
    plate->SetCommonLoadControl(1);

    EXPECT_TRUE(heterogeneityRecord.m_bHomogeneous);
    EXPECT_EQ(deformationRecord.m_dE, typedE);
    EXPECT_EQ(deformationRecord.m_dPoisson, typedNu);
    EXPECT_EQ(plate->GetAnsisTypeValue(), 2);
    EXPECT_EQ(plate->GetLoadControlData(), (std::vector<double>{kPressure, 0, 0, kPressure, 0, 0, -1e-6, 1000, 1, -1e-4, 1}));
    EXPECT_EQ(plate->GetComputeControlDataList(), (std::vector<double>{1, 0, 0.001, 50}));
    EXPECT_EQ(plate->GetOutPutControlDataList(), (std::vector<double>{1, 1, 1, 1, 0}));

    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_TRUE(exitStatus_.has_value()) << "the solver did not start";
    ASSERT_EQ(*exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    for (const auto& record : driver_.MessageBoxes()) ADD_FAILURE() << record.text;

    const std::filesystem::path result = LastDisplacementFile();
    ASSERT_FALSE(result.empty());
    CCellTable* cells = plate->GetCellTable();
    cells->ReadCellDisplacement(result, 1.0);
    // Plane strain, free right edge: shortening (1 - nu^2) p H / E, lateral
    // growth nu (1 + nu) p x / E.
    const double tolerance = 1e-6 * kPressure * kCells / typedE;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const MPoint3 u = cells->GetCellDisplacement(NodeId(i, j));
            SCOPED_TRACE(testing::Message() << "node " << i << "," << j);
            EXPECT_NEAR(u.y, -(1 - typedNu * typedNu) * kPressure * j / typedE, tolerance);
            EXPECT_NEAR(u.x, typedNu * (1 + typedNu) * kPressure * i / typedE, tolerance);
        }
}

// THM values typed in their dialog reach THM_Material.txt, the solver
// accepts the folder, and the folder loaded back shows them again.
TEST_F(SolverCycleThroughDialogs, THMValuesTypedComeBackFromTheInputFolder) {
    BuildPlate();
    const Texts typed{{1224, "4.5"}, {1209, "5.5"}, {1213, "6.5"}, {1133, "8.8e2"}, {1215, "2.6"}, {1218, "1.1e-5"}};
    Enter(CHTHMatrialSettingCommand::kType, [&typed](plat::ui::Dialog& dialog) {
        Type(dialog, typed);
        PressOK(dialog);  // saves and stays open
        dialog.SendMessage(plat::ui::WM_COMMAND, plat::ui::IDCANCEL, 0);
    });
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "Matrial Id 1 : THM数据保存成功!");
    driver_.ClearMessageBoxes();

    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    std::istringstream line(services_test::ReadFile(workFolder_ / "input" / "THM_Material.txt"));
    int id = 0, heterogeneity = 0;
    std::vector<double> values(7);
    line >> id >> heterogeneity;
    for (double& value : values) line >> value;
    ASSERT_FALSE(line.fail()) << "one material line of nine numbers";
    EXPECT_EQ(id, 1);
    // The solver's layout repeats the z conductivity.
    const std::vector<double> expected{4.5, 5.5, 6.5, 6.5, 880, 2.6, 1.1e-5};
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-9 * expected[i]) << i;

    ExpectReloadWritesTheSameFiles();
    Texts shown;
    Enter(CHTHMatrialSettingCommand::kType, [&](plat::ui::Dialog& dialog) { shown = ShownOf(dialog, typed); });
    EXPECT_EQ(shown, typed);
}

// The plate's constraints and edge load given only through the boundary
// dialog, as the pickers hand their picks to it, and written by its OK.
class SolverCycleThroughBoundaryDialog : public SolverCycleThroughDialogs {
protected:
    void Open() {
        const CTqResourceGuard resources;
        ASSERT_TRUE(dialog_.Create(CDlgBoundarySettings::IDD));
    }
    void Click(int id) { dialog_.SendMessage(plat::ui::WM_COMMAND, static_cast<plat::ui::WParam>(id), 0); }
    void Constrain(CFileObject& file, int axis, const std::vector<int>& ids) {
        std::map<int, CCell*> nodes;
        for (int id : ids) nodes[id] = file.GetCellTable()->GetCellById(id);
        dialog_.SetSelectNodeData(nodes, {});
        dialog_.CheckDlgButton(CDlgBoundarySettings::kDirectionIds[axis], plat::ui::BST_CHECKED);
        dialog_.SetDlgItemText(CDlgBoundarySettings::kValueIds[axis], "0");
        Click(CDlgBoundarySettings::kAddDisplacementId);
    }

    CDlgBoundarySettings dialog_;
};

TEST_F(SolverCycleThroughBoundaryDialog, PlateConditionsPickedInTheDialogMatchTheClosedForm) {
    CFileObject* plate = BuildPlate(false);
    Open();
    std::vector<int> bottom, left;
    for (int i = 0; i <= kCells; ++i) bottom.push_back(NodeId(i, 0));
    for (int j = 0; j <= kCells; ++j) left.push_back(NodeId(0, j));
    Constrain(*plate, 1, bottom);
    Constrain(*plate, 0, left);
    std::vector<CCell*> starts, ends;
    std::vector<CElement*> elements;
    for (int i = 0; i < kCells; ++i) {
        starts.push_back(plate->GetCellTable()->GetCellById(NodeId(i + 1, kCells)));
        ends.push_back(plate->GetCellTable()->GetCellById(NodeId(i, kCells)));
        elements.push_back(plate->GetElementTable()->GetElementById(7 * (1 + i + kCells * (kCells - 1))));
    }
    dialog_.Set2DFaceData(starts, ends, elements);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    Click(plat::ui::IDOK);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "节点边界条件成功写入!");
    driver_.ClearMessageBoxes();
    EXPECT_TRUE(std::filesystem::exists(workFolder_ / "input" / "SFELI.lis"));

    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    for (const auto& record : driver_.MessageBoxes()) ADD_FAILURE() << record.text;
    ExpectPlateClosedForm(*plate);
}

TEST_F(SolverCycleThroughBoundaryDialog, CubeConditionsPickedInTheDialogMatchTheClosedForm) {
    CFileObject* cube = BuildCube(false);
    Open();
    std::vector<int> sides[3];
    for (int c = 0; c < 8; ++c) {
        for (int axis = 0; axis < 3; ++axis)
            if (((c >> axis) & 1) == 0) sides[axis].push_back(CubeCorner(c & 1, (c >> 1) & 1, c >> 2));
    }
    for (int axis = 0; axis < 3; ++axis) Constrain(*cube, axis, sides[axis]);
    // The top's two triangles, as the face picker hands them over.
    std::map<CElement*, std::vector<int>> top;
    const std::vector<std::vector<int>> triangles{{CubeCorner(0, 0, 1), CubeCorner(1, 1, 1), CubeCorner(0, 1, 1)},
                                                  {CubeCorner(0, 0, 1), CubeCorner(1, 0, 1), CubeCorner(1, 1, 1)}};
    for (CElement* element : cube->GetElementTable()->GetElements()) {
        if (element == nullptr) continue;
        for (const std::vector<int>& triangle : triangles)
            if (const int face = element->GetFaceIds(triangle); face != -1) top[element].push_back(face);
    }
    std::map<CElement*, std::vector<int>*> picked;
    for (auto& [element, faces] : top) picked[element] = &faces;
    dialog_.SetSelectFaceData(picked);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    ASSERT_EQ(cube->GetFacesData()->size(), 2u);
    Click(plat::ui::IDOK);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    driver_.ClearMessageBoxes();

    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0) << services_test::ReadFile(workFolder_ / "data" / "SSt.txt");
    for (const auto& record : driver_.MessageBoxes()) ADD_FAILURE() << record.text;
    ExpectCubeClosedForm(*cube);
}

}  // namespace

// The tunnel example with its bolt file read through the bolt dialog: the
// compute command hands the file's text to the solver, and the solver's last
// result brings the bolts back as coloured pieces within their spans.
TEST_F(SolverCycleThroughDialogs, TunnelBoltsGoToTheSolverAndComeBackSolved) {
    const std::filesystem::path example = std::filesystem::path(PROJECT_DIR) / "examples" / "tunnel_excavation_2d" / "input";
    const std::filesystem::path copy = sandbox_.Root() / "tunnel input";
    std::filesystem::copy(example, copy);
    driver_.QueueFolder(copy);
    document_.getCmdManager()->SendRunCommand(CLoadInputCommand::kType, 0, 0);
    ASSERT_NE(document_.GetCurrentFile(), nullptr);

    app_.getUIManager()->ShowAnchorBarDlg();
    CDlgAnchorBarSupport* dialog = app_.getUIManager()->GetAnchorBarDlg();
    ASSERT_NE(dialog, nullptr);
    driver_.QueueFiles({example / "bolt.txt"});
    dialog->SendMessage(plat::ui::WM_COMMAND, 32932, 0);
    ASSERT_EQ(document_.GetCurrentFile()->GetAnchorBarCol()->GetAnchorBars().size(), 8u);

    document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
    ASSERT_EQ(exitStatus_, 0);
    const auto withoutCr = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    EXPECT_EQ(withoutCr(InputFiles()["bolt.txt"]), withoutCr(services_test::ReadFile(example / "bolt.txt")));

    // The last result the solver wrote.
    std::filesystem::path last;
    for (const auto& entry : std::filesystem::directory_iterator(workFolder_ / "data")) {
        if (entry.path().extension() != ".3dtirn") continue;
        if (last.empty() || entry.last_write_time() >= std::filesystem::last_write_time(last)) last = entry.path();
    }
    ASSERT_FALSE(last.empty());
    CFileObject* result = document_.OpenFile(last, TIRN_FILE_RESULT);
    ASSERT_NE(result, nullptr);
    const std::vector<CAnchorLine*>& lines = result->GetAnchorTable()->GetLines();
    ASSERT_EQ(lines.size(), 8u);
    for (const CAnchorLine* line : lines) {
        EXPECT_FALSE(line->segments.empty()) << line->name;
        const MPoint3 s(line->start->GetData(0), line->start->GetData(1), line->start->GetData(2));
        const MPoint3 e(line->end->GetData(0), line->end->GetData(1), line->end->GetData(2));
        const MPoint3 span = e - s;
        for (const CAnchorPoint* point : line->points) {
            const MPoint3 p(point->GetData(0), point->GetData(1), point->GetData(2));
            const double t = (p - s).dot(span) / span.dot(span);
            EXPECT_GE(t, -1e-9) << line->name;
            EXPECT_LE(t, 1 + 1e-9) << line->name;
        }
    }

    // Drawn coloured by Disp-y: the pieces take several colours.
    plat::scene::ResetDefaultDatabase();
    result->SetKey(plat::scene::Create_Segment("/FileObj_result"));
    document_.SetCurrentFile(result->GetFileID());
    ASSERT_TRUE(result->GetContourDatas()->SetContourDataName("Disp-y", document_.GetTirnContour().GetColorBar()));
    result->GetAnchorTable()->Build(result);
    std::set<std::string> colours;
    int cylinders = 0;
    plat::scene::Begin_Contents_Search(plat::scene::Show_Segment(result->GetAnchorTable()->GetKey()) + "/.../*", "cylinder");
    std::string type;
    plat::scene::Key key = plat::scene::kNoKey;
    while (plat::scene::Find_Contents(type, key)) {
        ++cylinders;
        plat::scene::Open_Segment_By_Key(plat::scene::Show_Owner_By_Key(key));
        colours.insert(plat::scene::Show_Color());
        plat::scene::Close_Segment();
    }
    plat::scene::End_Contents_Search();
    EXPECT_GE(cylinders, 8);
    EXPECT_GE(colours.size(), 3u);
}

// The tunnel example's excavation scheme through its dialog (command 208):
// confirmed unchanged, none of the solver's input files change and the
// solver gives the same displacements; a group of one step through Modify
// expands to one block. Then a new work folder set in the work-folder
// dialog (command 219) is the one the solver, started without an argument
// beside the library, solves.
TEST_F(SolverCycleThroughDialogs, TunnelExcavationConfirmedUnchangedSolvesTheSame) {
    const std::filesystem::path example = std::filesystem::path(PROJECT_DIR) / "examples" / "tunnel_excavation_2d" / "input";
    const std::filesystem::path copy = sandbox_.Root() / "tunnel input";
    std::filesystem::copy(example, copy);
    driver_.QueueFolder(copy);
    document_.getCmdManager()->SendRunCommand(CLoadInputCommand::kType, 0, 0);
    ASSERT_NE(document_.GetCurrentFile(), nullptr);
    const auto solve = [this] {
        exitStatus_.reset();
        document_.getCmdManager()->SendRunCommand(CComputeModeCommand::kType, 0, 0);
        EXPECT_EQ(exitStatus_, 0);
    };
    const auto data = [this](const std::string& name) {
        const auto found = plat::sys::FindFileNoCase(workFolder_ / "data", name);
        return found ? services_test::ReadFile(*found) : std::string();
    };
    // The results of every increment and iteration the solver wrote.
    const auto results = [](const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".3dtirn")
                files[entry.path().filename().string()] = services_test::ReadFile(entry.path());
        return files;
    };
    solve();
    const std::map<std::string, std::string> inputs = InputFiles();
    const std::map<std::string, std::string> solved = results(workFolder_ / "data");
    ASSERT_FALSE(solved.empty());

    Enter(208, [](plat::ui::Dialog& dialog) { PressOK(dialog); });
    solve();
    EXPECT_EQ(InputFiles(), inputs);
    EXPECT_TRUE(results(workFolder_ / "data") == solved);

    Enter(208, [this](plat::ui::Dialog& dialog) {
        dialog.SetDlgItemText(1193, "1");
        driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
        dialog.SendMessage(plat::ui::WM_COMMAND, 1117, 0);
        PressOK(dialog);
    });
    solve();
    const std::string blocks = data("exca_scheme.txt");
    ASSERT_FALSE(blocks.empty());
    // Every block ends with an empty line.
    std::size_t ends = 0;
    for (std::size_t at = blocks.find("\n\r\n"); at != std::string::npos; at = blocks.find("\n\r\n", at + 1)) ++ends;
    EXPECT_EQ(ends, 1u) << blocks;
    for (const auto& record : driver_.MessageBoxes())
        if (record.text != "正在执行修改操作，是否继续修改") ADD_FAILURE() << record.text;

    // A new work folder: the solver started without an argument in the
    // library's folder reads task.txt and solves that workspace.
    const std::filesystem::path next = sandbox_.Root() / "next";
    std::filesystem::create_directories(next / "input");
    for (const auto& [name, text] : inputs) services_test::WriteFile(next / "input" / name, text);
    driver_.QueueModal([&](plat::ui::Dialog& dialog) {
        dialog.SetDlgItemText(2005, next.string());
        PressOK(dialog);
    });
    document_.getCmdManager()->SendRunCommand(219, 1, 0);
    EXPECT_EQ(CSystemConfig::GetInstance()->GetWorkPath(), next.string());
    const std::optional<int> status = plat::sys::RunAndWait(sandbox_.Bin() / "ParallelTIRN_64bit", {}, {sandbox_.Bin()});
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(results(next / "data") == solved);
}
