#pragma once
// Fixture workspaces copied into a fresh temporary folder, so a test may
// change them and the solver may write its data folder. Fixtures are looked
// up in this folder's tests/data first, then in the kernel's.
#include <filesystem>
#include <memory>
#include <string>

#include "kernel/kernel.h"

namespace tirn::testing {

class TestWorkspace {
public:
    explicit TestWorkspace(const std::string& fixture);
    ~TestWorkspace();
    TestWorkspace(const TestWorkspace&) = delete;
    TestWorkspace& operator=(const TestWorkspace&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }
    std::string Prefix() const { return m_folder.string() + "/"; }
    std::filesystem::path Input(const std::string& name) const { return m_folder / "input" / name; }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }
    void WriteInput(const std::string& name, const std::string& text) const;
    // Replaces value `number` (1-based) of loadparameter.txt.
    void SetLoadParameter(int number, const std::string& value) const;

    // The model read as the program reads it (input, modelinfo.txt, element values).
    std::unique_ptr<CCAKernal> Read() const;

private:
    std::filesystem::path m_folder;
};

std::string ReadText(const std::filesystem::path& file);

}  // namespace tirn::testing
