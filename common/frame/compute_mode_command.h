#pragma once
// The compute command (type 213): writes the solver input files of the
// current data set into the workspace's input folder (asking first when the
// folder holds another model, see work_folder_model.h) and starts the solver
// on the workspace, the serial program beside the library or, in any other
// run mode, the MPI build through mpiexec.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/command_object.h"

class CFileObject;

class CComputeModeCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(CComputeModeCommand)
public:
    static constexpr int kType = 213;
    // Starts a program with its argument vector in a working folder; true
    // when it was started. The default starts it detached.
    using Starter = std::function<bool(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                       const std::filesystem::path& workingFolder)>;

    CComputeModeCommand() : CCommandObject(kType) {}

    // False when the workspace is unusable, a solver still runs on it, there
    // is no data set to solve, the data set fails its checks or an input file
    // cannot be written (each with a message); true once the solver was started.
    bool Run(std::int64_t a, std::uint64_t b) override;
    bool Undo() override { return false; }
    bool Redo() override { return false; }

    // Replaces how the solver is started (tests wait for it); null restores
    // the start with the console.
    static void SetStarter(Starter starter);

    // Every input file name the writers produce; files of these names left
    // from an earlier run are removed before writing, whatever their case.
    static const std::vector<std::string>& InputFileNames();

protected:
    bool Check() const;
    // What the solver would refuse at once stops here with a message; a
    // model without boundary conditions is computed only if the user says so.
    bool CheckDataSet(CFileObject& file) const;
    // A work folder holding another model's input or results is written
    // into only when the user says so (the question names the folder and
    // what would be replaced); the same model again is not asked about.
    bool MayReplaceAnotherModel(const CFileObject& file) const;
    // The input files of the data set, in the order the solver expects them
    // written; false (with a message) at the first that fails.
    bool WriteInputFiles(CFileObject& file, const std::filesystem::path& inputFolder) const;
    static bool WriteBoltFile(const CFileObject& file, const std::filesystem::path& inputFolder);
    void RemoveEarlierInputFiles(const std::filesystem::path& inputFolder) const;
    bool BeginCompute() const;
};
