#pragma once
// Fixture workspaces of tests/data, copied into a fresh temporary folder so a
// test may change them and the solver may write its data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "kernel/kernel.h"

namespace tirn::testing {

class WorkspaceCopy {
public:
    explicit WorkspaceCopy(const std::string& fixture);
    ~WorkspaceCopy();
    WorkspaceCopy(const WorkspaceCopy&) = delete;
    WorkspaceCopy& operator=(const WorkspaceCopy&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    // The run prefix: the folder with a trailing separator.
    std::string Prefix() const { return m_folder.string() + "/"; }
    std::filesystem::path Input(const std::string& name) const { return m_folder / "input" / name; }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }
    // Replaces (or creates) an input file.
    void WriteInput(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_folder;
};

std::string ReadText(const std::filesystem::path& file);

// The workspace read as the program reads it: model input, then element values.
std::unique_ptr<CCAKernal> ReadWorkspace(const WorkspaceCopy& workspace);

}  // namespace tirn::testing
