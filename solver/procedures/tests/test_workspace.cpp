/*
 * Gives each test its own copy of a fixture folder, which the destructor deletes again. Tests edit
 * the input files through the two writing methods and then either read the model in process or run
 * the program on the folder. Edits must come before the read, because the returned kernel is
 * filled from the files as they stand at that moment.
 */
#include "test_workspace.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "kernel/heterogeneity.h"
#include "kernel/model_input.h"
#include "procedures/model_info.h"

namespace tirn::testing {

TestWorkspace::TestWorkspace(const std::string& fixture)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "procedures-ws-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so the path must sit in a writable string
    // and is stored only after the call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
    std::filesystem::path source = std::filesystem::path(TEST_DATA_DIR) / fixture;
    if (!std::filesystem::exists(source))
        source = std::filesystem::path(KERNEL_TEST_DATA_DIR) / fixture;
    std::filesystem::copy(source, m_folder, std::filesystem::copy_options::recursive);
}

TestWorkspace::~TestWorkspace()
{
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void TestWorkspace::WriteInput(const std::string& name, const std::string& text) const
{
    std::ofstream(Input(name), std::ios::binary) << text;
}

void TestWorkspace::SetLoadParameter(int number, const std::string& value) const
{
    std::istringstream in(ReadText(Input("loadparameter.txt")));
    std::vector<std::string> values;
    for (std::string word; in >> word;)
        values.push_back(word);
    // at() throws for a number outside the file's values, and 0 also ends there because the index
    // wraps to a huge one.
    values.at(number - 1) = value;
    std::string text;
    for (const std::string& word : values)
        text += word + " ";
    WriteInput("loadparameter.txt", text + "\r\n");
}

std::unique_ptr<CCAKernal> TestWorkspace::Read() const
{
    auto kernel = std::make_unique<CCAKernal>();
    ReadModelInput(*kernel, Prefix());
    WriteMeshModelInfo(*kernel);
    ApplyMaterialsToElements(*kernel);
    return kernel;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tirn::testing
