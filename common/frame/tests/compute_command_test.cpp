// The compute command: workspace check, the input files of the current
// data set, and how the solver is started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "files/input_folder_io.h"
#include "frame/command_manager.h"
#include "frame/compute_checks.h"
#include "frame/compute_mode_command.h"
#include "frame/solver_run.h"
#include "platform/system/numbers.h"
#include "frame/document.h"
#include "frame/fea_compute_para.h"
#include "frame/system_config.h"
#include "frame/tests/one_quad_model.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "setup/tirn_load_ctrol_data.h"

namespace {

// One recorded call of the solver starter. The fixture appends an entry here instead of launching
// a process, so a test can inspect exactly what would have been run.
struct Start {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path workingFolder;
};

// Fixture that runs the real command with its surroundings replaced: the work folder lies in a
// sandbox, message boxes go to a headless driver that answers from a queue, and solver starts end
// up in starts_. The model, the folder contents and the application's compute parameters are what
// a test varies.
class ComputeCommand : public ::testing::Test {
protected:
    ComputeCommand() {
        app_.setActiveDocument(&document_);
        // Single and double blanks in the path make splitting or squeezing at spaces show up in
        // the argument comparisons. Only the path is composed here; the folder itself is not
        // created.
        workFolder_ = sandbox_.Root() / "work space" / "a  b";
        const std::string folder = workFolder_.string();
        // The path is captured by value, so the reader does not depend on the fixture's members.
        CSystemConfig::SetWorkFolderItemReader([folder] { return folder; });
        // Returning true reports a successful start. The lambda captures this, so it must be taken
        // out again before starts_ is destroyed.
        CComputeModeCommand::SetStarter([this](const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                               const std::filesystem::path& workingFolder) {
            starts_.push_back({program, arguments, workingFolder});
            return true;
        });
        // An empty file is enough, since the recording starter never executes it.
        services_test::WriteFile(sandbox_.Bin() / "ParallelTIRN_64bit", "");
        // The value is copied because a later setenv may invalidate the pointer from getenv. If
        // PATH is unset, savedPath_ stays empty and the destructor leaves the variable alone.
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
    }
    ~ComputeCommand() override {
        // The starter is shared by the whole process and still refers to this fixture.
        CComputeModeCommand::SetStarter(nullptr);
        // PATH belongs to the process as well; a test that narrowed it would otherwise affect the
        // tests after it.
        if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
    }

    // A one-element 2D data set with its material, a constraint and an
    // in-situ stress, current in the document.
    CFileObject* AddModel() {
        CFileObject* file = AddMesh();
        // Record 1 is the number the mesh's element uses, so the material check has nothing to
        // report.
        file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(1));
        (*file->GetSelectCellsUyDatas())[1] = 0.0f;
        // This is the model's only load, because the constraint's displacement is 0. It keeps the
        // question about a model without loads away from tests that concern something else.
        file->GetLoadCtrolData2()->m_dSyy = -1e6;
        return file;
    }

    // The mesh alone: its element uses material 1.
    CFileObject* AddMesh() { return frame_test::AddOneQuadModel(document_); }

    // Each call uses a new command object, so whatever carries over between runs lives in the
    // application, the document or the work folder.
    bool RunCommand() { return CComputeModeCommand().Run(0, 0); }
    std::filesystem::path Input() const { return workFolder_ / "input"; }
    // Returns the texts of all boxes since the last ClearMessageBoxes, so a test that runs the
    // command several times must clear in between or expect the sum.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& record : driver_.MessageBoxes()) texts.push_back(record.text);
        return texts;
    }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    // Holds a reference to driver_ and therefore has to be declared after it.
    plat::ui::ScopedDriver scopedDriver_{driver_};
    CTqApplication app_;
    CTqDocument document_;
    std::filesystem::path workFolder_;
    std::vector<Start> starts_;
    // Empty when PATH was not set as the fixture was built.
    std::optional<std::string> savedPath_;
};

// Starts from a folder with leftovers and checks three things: which files are replaced or kept,
// what the solver is started with, and what is left for it in task.txt.
TEST_F(ComputeCommand, WritesTheInputFolderAndStartsTheSolverOnTheWorkFolder) {
    AddModel();
    // On a case-sensitive file system this would stay beside the new DN.txt unless names are
    // matched without regard to case.
    services_test::WriteFile(Input() / "dn.TXT", "stale");
    services_test::WriteFile(Input() / "THM_Material.txt", "stale");
    // Not one of the solver's input files, so it has to survive the run.
    services_test::WriteFile(Input() / "notes.txt", "kept");
    ASSERT_TRUE(RunCommand());
    // Leftover input files alone raise no question here: there is no node or element file and no
    // result in the data folder. The next test adds those.
    EXPECT_TRUE(Messages().empty());

    for (const char* name : {"bolt.txt", "DN.txt", "FN.txt", "HN.txt", "SFELI.lis", "elements.txt", "loadparameter.txt",
                             "Materials.txt", "Nodes.txt", "Exca_support.txt"})
        EXPECT_TRUE(std::filesystem::exists(Input() / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(Input() / "dn.TXT"));
    EXPECT_NE(services_test::ReadFile(Input() / "THM_Material.txt"), "stale") << "an earlier run's file would mix models";
    EXPECT_TRUE(std::filesystem::exists(Input() / "notes.txt"));
    // A model without stored bolt text still gets the file, holding two zero counts and no line
    // end.
    EXPECT_EQ(services_test::ReadFile(Input() / "bolt.txt"), "0    0");

    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, sandbox_.Bin() / "ParallelTIRN_64bit");
    // The whole path with its blanks is a single argument, and the trailing slash is part of it.
    EXPECT_EQ(starts_[0].arguments, (std::vector<std::string>{workFolder_.string() + "/"}));
    EXPECT_EQ(starts_[0].workingFolder, sandbox_.Bin());
    // Only the start of the file is compared; the extra 1 in the length takes in the slash.
    EXPECT_EQ(services_test::ReadFile(sandbox_.Bin() / "task.txt").substr(0, workFolder_.string().size() + 1),
              workFolder_.string() + "/");
}

// Another model in the work folder is replaced only when the user says so;
// the same mesh again (its loads changed or not) is no other model.
TEST_F(ComputeCommand, AWorkFolderOfAnotherModelIsReplacedOnlyWhenTheUserSaysSo) {
    const std::filesystem::path data = workFolder_ / "data";
    // What the work folder holds before the run: a different mesh, the same with a node file in
    // lower case, or results and an input file with no mesh to compare against.
    enum class Held { AnotherMesh, AnotherMeshLowerCase, ResultsWithoutMesh };
    const struct {
        Held held;
        int answer;
        // Count expected in the question. Node file, elements.txt and DN.txt make 3; without the
        // mesh files only DN.txt is left, giving 1. notes.txt is never counted.
        int inputFiles;
        // Stands for the command's result, for DN.txt being rewritten and for the solver being
        // started, which must all agree.
        bool written;
    } cases[] = {
        {Held::AnotherMesh, plat::ui::IDNO, 3, false},
        {Held::AnotherMesh, plat::ui::IDYES, 3, true},
        {Held::AnotherMeshLowerCase, plat::ui::IDNO, 3, false},
        {Held::ResultsWithoutMesh, plat::ui::IDNO, 1, false},
        {Held::ResultsWithoutMesh, plat::ui::IDYES, 1, true},
    };
    AddModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.held)) + " answered " + std::to_string(c.answer));
        // The model stays the same through the loop, so the whole folder is emptied to keep an
        // accepted run's output out of the next case.
        std::filesystem::remove_all(workFolder_);
        driver_.ClearMessageBoxes();
        starts_.clear();
        const char* nodes = c.held == Held::AnotherMeshLowerCase ? "nodes.txt" : "Nodes.txt";
        if (c.held != Held::ResultsWithoutMesh) {
            // Three nodes cannot be the mesh of the model's quadrilateral, so this is another
            // model.
            services_test::WriteFile(Input() / nodes, "3\r\n1 0 0 0\r\n2 1 0 0\r\n3 0 1 0\r\n");
            services_test::WriteFile(Input() / "elements.txt", "another");
        }
        services_test::WriteFile(Input() / "DN.txt", "another");
        services_test::WriteFile(Input() / "notes.txt", "not the solver's");
        for (const char* result : {"Disp_Load.txt", "stress_strain1-1.3dtirn"}) {
            services_test::WriteFile(data / result, "result");
        }
        // The box is answered from the queue while the command runs, so the answer has to be there
        // beforehand.
        driver_.QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(RunCommand(), c.written);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "工作目录 " + workFolder_.string() + " 中是另一个模型的文件：input 中 " +
                                     std::to_string(c.inputFiles) +
                                     " 个输入文件，data 中 2 个结果文件。计算将替换这些文件，是否继续？");
        // The mask leaves only the bits that choose the buttons, so an icon or default-button flag
        // does not matter.
        EXPECT_EQ(driver_.MessageBoxes()[0].type & plat::ui::MB_TYPEMASK, plat::ui::MB_YESNO);
        // True when the old text is gone, which must happen exactly in the cases that write.
        EXPECT_EQ(services_test::ReadFile(Input() / "DN.txt") != "another", c.written);
        EXPECT_EQ(starts_.size(), c.written ? 1u : 0u);
        EXPECT_TRUE(std::filesystem::exists(data / "Disp_Load.txt")) << "results are the solver's to replace";
    }
}

// Runs three times on one mesh, changing first a load and then only the spelling of the node file,
// and expects no question. A fourth run with one altered coordinate must ask.
TEST_F(ComputeCommand, TheSameModelAgainIsNotAskedAbout) {
    CFileObject* file = AddModel();
    ASSERT_TRUE(RunCommand());
    // With a result present, a mesh wrongly taken for another one would lead to the question.
    services_test::WriteFile(workFolder_ / "data" / "Disp_Load.txt", "result");
    (*file->GetSelectCellsUxDatas())[2] = 0.5f;  // new loads on the same mesh
    ASSERT_TRUE(RunCommand());
    // The same mesh written by another program, its numbers in another form.
    std::ostringstream rewritten;
    // Puts every number on its own line in %.12g form: a token 1.0 comes out as 1. Layout and
    // spelling change while the values stay, so a comparison of text would fail where one of
    // numbers succeeds.
    std::istringstream written(services_test::ReadFile(Input() / "Nodes.txt"));
    for (std::string token; written >> token;) rewritten << plat::sys::FormatC("%.12g", plat::sys::AtoF(token)) << "\n";
    // Without a real difference in the text the next run would prove nothing.
    ASSERT_NE(rewritten.str(), services_test::ReadFile(Input() / "Nodes.txt"));
    // Removed first so that the folder holds one node file, under the differently cased name, and
    // not two.
    std::filesystem::remove(Input() / "Nodes.txt");
    services_test::WriteFile(Input() / "nodes.TXT", rewritten.str());
    ASSERT_TRUE(RunCommand());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(starts_.size(), 3u);

    // One node elsewhere is another mesh.
    std::string moved = services_test::ReadFile(Input() / "Nodes.txt");
    // The third run wrote Nodes.txt anew, so the command's own number form is found again.
    // Changing one character turns the last 1.0 into 2.0.
    const std::size_t last = moved.rfind("1.0");
    ASSERT_NE(last, std::string::npos);
    moved[last] = '2';
    services_test::WriteFile(Input() / "Nodes.txt", moved);
    driver_.QueueMessageBoxAnswer(plat::ui::IDNO);
    EXPECT_FALSE(RunCommand());
    EXPECT_EQ(Messages().size(), 1u);
    // After the answer no, the file is still the altered one, not the model's.
    EXPECT_EQ(services_test::ReadFile(Input() / "Nodes.txt"), moved);
}

// The common road: a model imported from the work folder's own input and
// computed there again is the model the folder holds.
TEST_F(ComputeCommand, AModelImportedFromTheWorkFolderIsComputedThereUnasked) {
    // The copy below creates the input folder itself but not its missing parents.
    std::filesystem::create_directories(workFolder_);
    std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "tunnel_excavation_2d" / "input", Input());
    services_test::WriteFile(workFolder_ / "data" / "Disp_Load.txt", "an earlier run of it");
    CFileObject* file = document_.AppendFileObjToList(document_.BuildFile("input_folder_file"));
    CInputFolderIO(file).Read(Input());
    // As the program's "load input" reads it: the mesh, then its loads and excavation.
    file->GetLoadCtrolData2()->ReadKWText(Input() / "Exca_support.txt");
    file->ReadLoadParameterFile(Input());
    document_.OpenFileCompleted(file);
    ASSERT_TRUE(RunCommand()) << (Messages().empty() ? "" : Messages().front());
    // front() on an empty list would be undefined, but the streamed part is evaluated only when
    // the check fails, which means there is a message.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// The text is written as stored apart from its line ends, which go from LF to CRLF. A number such
// as 2.0e11 keeps its spelling because it is not parsed and formatted again.
TEST_F(ComputeCommand, StoredBoltTextGoesBackUnchanged) {
    AddModel()->SetAnchorFileInfo("1 1\n1 2.0e11 0.01\n1 1 0 0 0 1 1 0\n");
    ASSERT_TRUE(RunCommand());
    EXPECT_EQ(services_test::ReadFile(Input() / "bolt.txt"), "1 1\r\n1 2.0e11 0.01\r\n1 1 0 0 0 1 1 0\r\n");
}

// Covers two ways to stop short of a start: an empty document, which is told with a hint at what
// to do first, and an input file that cannot be written, which is named in the message.
TEST_F(ComputeCommand, NothingStartsWithoutADataSetOrWhenAWriterFails) {
    EXPECT_FALSE(RunCommand());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前系统中，不存在任何文件，无法进行计算!\n"
                                                    "请先用“导入已有模型”读入一个输入文件夹，或在“建立新模型”中建立模型。"}));
    EXPECT_TRUE(starts_.empty());
    driver_.ClearMessageBoxes();

    AddModel();
    // A folder where SFELI.lis belongs: that file cannot be written.
    services_test::WriteFile(Input() / "SFELI.lis" / "blocker", "");
    EXPECT_FALSE(RunCommand());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("SFELI.lis"), std::string::npos);
    EXPECT_TRUE(starts_.empty());
    // Nodes.txt comes after SFELI.lis in the writing order, so its absence shows that the
    // remaining files were not attempted.
    EXPECT_FALSE(std::filesystem::exists(Input() / "Nodes.txt")) << "writing stops at the failing file";
}

// Removes the obstacles one at a time: first mpiexec is missing, then the MPI solver, and then the
// run starts. Each refusal must name the program that is missing at that point.
TEST_F(ComputeCommand, MpiRunStartsMpiexecDirectly) {
    AddModel();
    CFEAComputePara* para = app_.getFEAComputePara();
    // Run mode 0 here and run mode 2 further down both lead to mpiexec; without either setting the
    // other tests start ParallelTIRN_64bit.
    para->m_nRunMode = 0;
    // A count of -1 must not reach mpiexec; the expected arguments below hold 1 in its place.
    para->m_nProcessCount = -1;
    const std::filesystem::path tools = sandbox_.Root() / "tools";
    // With this folder as the whole PATH, an mpiexec installed on the machine cannot be found.
    setenv("PATH", tools.c_str(), 1);
    EXPECT_FALSE(RunCommand());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("mpiexec"), std::string::npos);
    EXPECT_TRUE(starts_.empty());

    // Now mpiexec is found, so the check moves on to the solver program.
    services_test::WriteFile(tools / "mpiexec", "");
    driver_.ClearMessageBoxes();
    EXPECT_FALSE(RunCommand());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("ParallelTIRN_MPI"), std::string::npos);

    services_test::WriteFile(sandbox_.Bin() / "ParallelTIRN_MPI", "");
    para->m_nRunMode = 2;
    ASSERT_TRUE(RunCommand());
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, tools / "mpiexec");
    // The options for mpiexec come before the program, and the work folder goes to the solver as
    // its own argument.
    std::vector<std::string> expected{"-n", "1", (sandbox_.Bin() / "ParallelTIRN_MPI").string(),
                                      workFolder_.string() + "/"};
    // A root user (as in CI) must say so to mpiexec; nobody else is given the flag.
    if (geteuid() == 0) expected.insert(expected.begin(), "--allow-run-as-root");
    EXPECT_EQ(starts_[0].arguments, expected);
    para->m_nProcessCount = 4;
    ASSERT_TRUE(RunCommand());
    // Counted from the end, the process count sits in the same place with or without the root
    // flag: index 1 of 4 arguments, or index 2 of 5.
    EXPECT_EQ(starts_[1].arguments[expected.size() - 3], "4");
}

// In English every refusal to start is told in English, with the program or
// file it names kept as it is.
TEST_F(ComputeCommand, StartFailuresAreToldInEnglish) {
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    AddModel();
    // Expects exactly one box since the last call, checks its beginning, the name in it and its
    // character set, then clears the list so that the next failure is counted from zero.
    const auto expectMessage = [this](const std::string& start, const std::string& named) {
        // Guards the access to the first message. On failure it leaves only this lambda, not the
        // whole test.
        ASSERT_EQ(Messages().size(), 1u);
        const std::string text = Messages()[0];
        // Searching backwards from position 0 can match only there, which makes this a test of the
        // prefix.
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_NE(text.find(named), std::string::npos) << text;
        // Chinese text in UTF-8 consists of bytes from 0x80 up, so a piece left untranslated would
        // fail. The cast is needed where char is signed and such bytes are negative.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << text;
        driver_.ClearMessageBoxes();
    };
    // Replaces the recording starter with one that always fails, so the command gets through its
    // checks and then has to report the start itself.
    CComputeModeCommand::SetStarter([](const std::filesystem::path&, const std::vector<std::string>&,
                                       const std::filesystem::path&) { return false; });
    EXPECT_FALSE(RunCommand());
    expectMessage("The solver program cannot be started: ", (sandbox_.Bin() / "ParallelTIRN_64bit").string());

    CFEAComputePara* para = app_.getFEAComputePara();
    para->m_nRunMode = 0;
    const std::filesystem::path tools = sandbox_.Root() / "tools";
    setenv("PATH", tools.c_str(), 1);
    EXPECT_FALSE(RunCommand());
    expectMessage("The parallel calculation needs mpiexec", "mpiexec");
    services_test::WriteFile(tools / "mpiexec", "");
    EXPECT_FALSE(RunCommand());
    expectMessage("The parallel solver program does not exist: ", (sandbox_.Bin() / "ParallelTIRN_MPI").string());
    // Both programs exist now, which leaves the failing starter as the only obstacle.
    services_test::WriteFile(sandbox_.Bin() / "ParallelTIRN_MPI", "");
    EXPECT_FALSE(RunCommand());
    expectMessage("The parallel calculation cannot be started: ", (tools / "mpiexec").string());

    // An earlier run may have left SFELI.lis as a plain file, and a folder of that name can be
    // made only once it is gone.
    std::filesystem::remove(Input() / "SFELI.lis");
    services_test::WriteFile(Input() / "SFELI.lis" / "blocker", "");
    EXPECT_FALSE(RunCommand());
    // The starter would still fail, but writing comes before starting, so the write failure is the
    // one reported.
    expectMessage("Writing a solver input file failed", "SFELI.lis");
}

// Each fault of the materials stops the command before the input folder is
// touched, with a message naming the failing elements and the place to mend it.
TEST_F(ComputeCommand, MaterialFaultsStopBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        // Numbers of the records put into the material table.
        std::vector<int> materials;
        // Number given to the mesh's only element.
        int elementMaterial;
        const char* named;  // part of the message
    };
    // The last line of a message reads material number, colon, elements: "2: 1" is number 2, used
    // by element 1. In the third case record 3 does exist, but two records make a count of 2,
    // which 3 exceeds.
    const Case cases[] = {
        {"no material", {}, 1, "没有定义材料"},
        {"number without a record", {1}, 2, "没有对应的材料记录（材料编号: 单元）。请在“材料定义”中添加这些材料。\n2: 1"},
        {"number beyond the count", {1, 3}, 3, "超出了材料个数（材料编号: 单元）。请在“材料定义”中重新编号。\n3: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document_.ClearFile();
        driver_.ClearMessageBoxes();
        services_test::WriteFile(Input() / "Nodes.txt", "earlier run");
        // The bare mesh, since AddModel would bring material 1 along and spoil the case without
        // any.
        CFileObject* file = AddMesh();
        for (int id : c.materials) file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        file->GetElementTable()->GetElementById(1)->SetMaterialId(c.elementMaterial);
        (*file->GetSelectCellsUyDatas())[1] = 0.0f;
        EXPECT_FALSE(RunCommand());
        // The model has no load and the folder holds another node file, yet neither is asked
        // about: a material fault ends the command with its own message only.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.named), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find("材料定义"), std::string::npos);
        EXPECT_EQ(services_test::ReadFile(Input() / "Nodes.txt"), "earlier run");
        EXPECT_TRUE(starts_.empty());
    }
}

TEST_F(ComputeCommand, AModelWithoutBoundaryConditionsRunsOnlyWhenTheUserSaysSo) {
    CFileObject* file = AddModel();
    // The in-situ stress stays, so the missing constraint is the only thing left to ask about.
    file->GetSelectCellsUyDatas()->clear();
    driver_.QueueMessageBoxAnswer(plat::ui::IDNO);
    EXPECT_FALSE(RunCommand());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("边界设置"), std::string::npos);
    // The question comes before writing, so a refusal leaves no input files behind.
    EXPECT_FALSE(std::filesystem::exists(Input() / "Nodes.txt"));
    EXPECT_TRUE(starts_.empty());

    // The earlier answer is not remembered; the second run asks again.
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    EXPECT_TRUE(RunCommand());
    EXPECT_EQ(starts_.size(), 1u);

    // Any one kind of condition is enough to go without the question.
    driver_.ClearMessageBoxes();
    // Force text counts as a condition although the map of Uy constraints is still empty.
    file->SetInputFNDatas("1\n\n1 FY -1\n");
    EXPECT_TRUE(RunCommand());
    EXPECT_TRUE(Messages().empty());
}

// A model whose every load is zero would solve to zeros in every step: the
// user is asked first, with what is empty named, and a load code counts only
// when its channel has a target and an increment to apply.
TEST_F(ComputeCommand, AModelWithoutAnyLoadRunsOnlyWhenTheUserSaysSo) {
    // Each case changes a model that has a material and a zero displacement but no load. Where a
    // question is expected, the text in named must appear in it.
    const struct {
        const char* what;
        std::function<void(CFileObject&)> set;
        const char* named;  // in the question; nullptr: no question
    } cases[] = {
        {"nothing", [](CFileObject&) {}, "没有面压力（"},
        {"a code without its channel", [](CFileObject& f) { f.Get2DFacesDataValues()->push_back("222"); }, "222"},
        {"a code whose increment is 0",
         [](CFileObject& f) {
             f.Get2DFacesDataValues()->push_back("111");
             // This list and the one in the next case differ only in the fourth value, the
             // increment for code 111. With 0 the load cannot grow and the user is asked; with
             // -1e5 the run starts.
             f.SetLoadControlData({-1e6, 0, 0, 0, 0, 0, -1e-6, 1000, 250, -1e-4, 10});
         },
         "111"},
        {"a code with its target and increment",
         [](CFileObject& f) {
             f.Get2DFacesDataValues()->push_back("111");
             f.SetLoadControlData({-1e6, 0, 0, -1e5, 0, 0, -1e-6, 1000, 250, -1e-4, 10});
         },
         nullptr},
        {"a plain pressure", [](CFileObject& f) { f.Get2DFacesDataValues()->push_back("-1e6"); }, nullptr},
        {"a stress in the general load process",
         [](CFileObject& f) {
             f.GetLoadCtrolData2()->m_dSyy = -1e6;
             // The same stress that counts as a load in the in-situ cases does not count once this
             // switch is 1.
             f.SetCommonLoadControl(1);
         },
         "没有初始地应力"},
        {"an in-situ stress", [](CFileObject& f) { f.GetLoadCtrolData2()->m_dSxx = -1e6; }, nullptr},
        {"a displacement of 0", [](CFileObject& f) { (*f.GetSelectCellsUxDatas())[2] = 0.0f; }, "没有非零的指定位移"},
        {"a displacement", [](CFileObject& f) { (*f.GetSelectCellsUxDatas())[2] = -0.001f; }, nullptr},
        {"supports read from a folder", [](CFileObject& f) { f.SetInputDNDatas("2\n1 UY 0\n2 UX 0\n"); },
         "没有非零的指定位移"},
        {"a driven node read from a folder", [](CFileObject& f) { f.SetInputDNDatas("2\n1 UY 0\n2 UY -1\n"); },
         nullptr},
        {"a dynamic run", [](CFileObject& f) { f.GetLoadCtrolData2()->m_nStressMode = 60; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        document_.ClearFile();
        CFileObject* file = AddModel();
        // Takes back the stress from AddModel before the case is applied, so that a case can set
        // its own.
        file->GetLoadCtrolData2()->m_dSyy = 0;
        c.set(*file);
        driver_.ClearMessageBoxes();
        starts_.clear();
        // Queued only where a question is expected; an unused answer would wait for a later case.
        if (c.named != nullptr) driver_.QueueMessageBoxAnswer(plat::ui::IDNO);
        const bool ran = RunCommand();
        if (c.named == nullptr) {
            EXPECT_TRUE(ran);
            EXPECT_TRUE(Messages().empty()) << Messages().front();
            continue;
        }
        EXPECT_FALSE(ran);
        EXPECT_TRUE(starts_.empty());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.named), std::string::npos) << Messages()[0];
        // None of the asking cases has an in-situ stress in effect, a non-zero displacement or an
        // excavation, so the question has to list all three.
        for (const char* empty : {"没有初始地应力", "没有非零的指定位移", "没有开挖"})
            EXPECT_NE(Messages()[0].find(empty), std::string::npos) << Messages()[0];
    }
    // Answered yes, the solver starts.
    driver_.ClearMessageBoxes();
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    document_.ClearFile();
    AddModel()->GetLoadCtrolData2()->m_dSyy = 0;
    EXPECT_TRUE(RunCommand());
    EXPECT_EQ(Messages().size(), 1u);
}

// Uses a real child process to hold the workspace, checks that the command refuses and changes
// nothing, then ends the process and expects the command to go through.
TEST_F(ComputeCommand, ASecondRunOnTheSameWorkspaceIsRefusedWhileOneRuns) {
    AddModel();
    std::filesystem::create_directories(workFolder_);
    // The sleeping process stands in for the solver and ends by itself after 30 seconds. Its
    // workspace is given with the trailing slash, just as the solver receives it.
    std::unique_ptr<CSolverRun> running = CSolverRun::Start("sleep", {"30"}, {}, workFolder_.string() + "/");
    ASSERT_TRUE(running);
    services_test::WriteFile(Input() / "Nodes.txt", "read by the running solver");
    // No answer is queued: this is a refusal, and it comes before any question about the other
    // model's nodes.
    EXPECT_FALSE(RunCommand());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(workFolder_.string()), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("pid " + std::to_string(running->Pid())), std::string::npos) << Messages()[0];
    EXPECT_EQ(services_test::ReadFile(Input() / "Nodes.txt"), "read by the running solver");
    EXPECT_TRUE(starts_.empty());

    running->Stop();
    // The end of the process is noticed by pumping, so the loop pumps until then. The limit of ten
    // seconds keeps a process that will not end from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running->IsRunning() && std::chrono::steady_clock::now() < deadline) running->Pump();
    driver_.ClearMessageBoxes();
    // The folder's nodes are another model's: replacing them is asked.
    driver_.QueueMessageBoxAnswer(plat::ui::IDYES);
    EXPECT_TRUE(RunCommand()) << "an ended run leaves the workspace free";
    EXPECT_EQ(starts_.size(), 1u);
}

// A material number's message names at most five of its elements and counts
// the rest; a number below 1 never has a record the solver can find, even
// when the table holds one under it.
TEST_F(ComputeCommand, AMaterialFaultNamesFiveElementsAndCountsTheRest) {
    // Five and six elements lie on either side of the limit. With six, the list still stops at 5
    // and the number in brackets is the total, 6, not the one left out.
    const struct {
        int elements;
        std::vector<int> materials;
        int elementMaterial;
        // A null pointer means that no fault is expected.
        const char* ending;  // of the only message
    } cases[] = {
        {5, {1}, 2, "添加这些材料。\n2: 1, 2, 3, 4, 5"},
        {6, {1}, 2, "添加这些材料。\n2: 1, 2, 3, 4, 5 … (6)"},
        {1, {1, 0}, 0, "添加这些材料。\n0: 1"},
        {1, {1, 2}, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements << " elements of material " << c.elementMaterial);
        document_.ClearFile();
        CFileObject* file = AddMesh();
        for (int id : c.materials) file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        // Starts at 2 because the mesh already brings element 1.
        for (int id = 2; id <= c.elements; ++id) {
            auto element = std::make_unique<CElement>(file);
            element->SetElementID(id);
            // All elements lie on the same four nodes; the check looks at material numbers, so the
            // overlap does no harm.
            for (int node : {1, 2, 3, 4}) element->AppendCellID(node);
            file->GetElementTable()->AddElement(std::move(element));
        }
        for (CElement* element : file->GetElementTable()->GetElements()) {
            // The list can hold empty places. Element 1 is renumbered here along with the added
            // ones.
            if (element != nullptr) element->SetMaterialId(c.elementMaterial);
        }
        // Calls the check directly, so neither the folder nor a message box is involved.
        const std::vector<ComputeCheck> checks = CheckMaterials(*file);
        if (c.ending == nullptr) {
            EXPECT_TRUE(checks.empty());
            continue;
        }
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].kind, ComputeCheck::Kind::Blocking);
        const std::string& message = checks[0].message;
        const std::string ending = c.ending;
        // Without this, a message shorter than the ending would make the unsigned subtraction
        // below wrap around and substr throw.
        ASSERT_GE(message.size(), ending.size()) << message;
        EXPECT_EQ(message.substr(message.size() - ending.size()), ending) << message;
    }
}

TEST_F(ComputeCommand, CreatedFromItsTypeNumber) {
    const std::unique_ptr<CCommandObject> command = CCommandObject::FromType(CComputeModeCommand::kType);
    ASSERT_NE(command, nullptr);
    // The literal number pins the value, so changing the constant alone is noticed.
    EXPECT_EQ(command->GetType(), 213);
}

}  // namespace
