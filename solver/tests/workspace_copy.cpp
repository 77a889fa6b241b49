/*
 * Gives a test its own writable copy of a fixture folder, which lives as long as the WorkspaceCopy
 * object, and loads a kernel from it.
 */
#include "workspace_copy.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "kernel/heterogeneity.h"
#include "kernel/model_input.h"

namespace tirn::testing {

WorkspaceCopy::WorkspaceCopy(const std::string& fixture)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "solver-ws-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so only after this call does
    // pattern hold the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
    std::filesystem::copy(std::filesystem::path(TEST_DATA_DIR) / fixture, m_folder,
                          std::filesystem::copy_options::recursive);
}

WorkspaceCopy::~WorkspaceCopy()
{
    // Takes the failure of a removal, which would otherwise throw out of the destructor and
    // terminate the test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void WorkspaceCopy::WriteInput(const std::string& name, const std::string& text) const
{
    std::ofstream(Input(name), std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<CCAKernal> ReadWorkspace(const WorkspaceCopy& workspace)
{
    auto kernel = std::make_unique<CCAKernal>();
    ReadModelInput(*kernel, workspace.Prefix());
    ApplyMaterialsToElements(*kernel);
    return kernel;
}

}  // namespace tirn::testing
