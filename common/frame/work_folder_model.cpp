/*
 * Works out which files a run would replace when the work folder belongs to a different model. The
 * data set's mesh is written to a temporary folder, and its two text files are compared number by
 * number with those in the input folder. A file that cannot be written, found or read makes the
 * mesh count as different, so the caller gets the counts rather than silence.
 */
#include "frame/work_folder_model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_object.h"
#include "frame/compute_mode_command.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/system/encoding.h"
#include "platform/system/folders.h"
#include "platform/system/numbers.h"

namespace fs = std::filesystem;

namespace {

// Null means the file could not be opened; an empty file gives an empty string, so the two cases
// stay apart.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own under the temporary folder, gone with this object.
class ScratchFolder {
public:
    // The folder takes the claimed name plus ".d", and the claim is removed only after the folder
    // has been tried. If the folder cannot be made or already exists, path_ is emptied, so the
    // destructor never deletes a folder this object did not create.
    ScratchFolder() {
        const fs::path claim = plat::sys::MakeTempFileName(plat::sys::TempFolder(), "mesh");
        if (claim.empty()) return;
        path_ = fs::path(claim.string() + ".d");
        std::error_code error;
        if (!fs::create_directory(path_, error)) path_.clear();
        fs::remove(claim, error);
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// The same numbers, however they are written ("1", "1.000000e+000"): a
// folder imported from elsewhere and written anew by this program still
// holds the same mesh.
bool SameNumbers(const std::string& a, const std::string& b) {
    const std::vector<std::string> first = Tokens(a);
    const std::vector<std::string> second = Tokens(b);
    if (first.size() != second.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i]) continue;
        const std::optional<double> x = plat::sys::ParseDouble(first[i]);
        const std::optional<double> y = plat::sys::ParseDouble(second[i]);
        if (!x || !y) return false;
        // The tolerance is relative above 1 and absolute below it: 2000000 and 2000001 differ by
        // 1, within about 2, and match; 0.5 and 0.50001 differ by 0.00001, more than 0.000001, and
        // do not.
        if (std::fabs(*x - *y) > 1e-6 * std::max({1.0, std::fabs(*x), std::fabs(*y)})) return false;
    }
    return true;
}

// Whether the folder's node and element files hold the mesh the data set writes.
bool HoldsTheSameMesh(const CFileObject& file, const fs::path& inputFolder) {
    const ScratchFolder fresh;
    if (fresh.Path().empty() || !file.GetCellTable()->WriteComputeTxt(fresh.Path()) ||
        !file.GetElementTable()->WriteComputeTxt(fresh.Path())) {
        return false;
    }
    for (const char* name : {"Nodes.txt", "elements.txt"}) {
        const std::optional<fs::path> held = plat::sys::FindFileNoCase(inputFolder, name);
        const std::optional<std::string> heldText = held ? ReadWhole(*held) : std::nullopt;
        const std::optional<std::string> freshText = ReadWhole(fresh.Path() / name);
        if (!heldText || !freshText || !SameNumbers(*heldText, *freshText)) return false;
    }
    return true;
}

// A folder that is missing or cannot be opened counts as 0. Subfolders are neither counted nor
// entered.
int CountFiles(const fs::path& folder, bool onlyInputFiles) {
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (onlyInputFiles) {
            const std::string name = it->path().filename().string();
            bool known = false;
            for (const std::string& input : CComputeModeCommand::InputFileNames()) known |= plat::sys::EqualsNoCase(name, input);
            if (!known) continue;
        }
        ++count;
    }
    return count;
}

}  // namespace

WorkFolderContents AnotherModelsFiles(const CFileObject& file, const fs::path& inputFolder, const fs::path& dataFolder) {
    const bool heldMesh = plat::sys::FindFileNoCase(inputFolder, "Nodes.txt").has_value() ||
                          plat::sys::FindFileNoCase(inputFolder, "elements.txt").has_value();
    const WorkFolderContents held{CountFiles(inputFolder, true), CountFiles(dataFolder, false)};
    // With a mesh file present only the comparison decides, whatever lies in data/. Without one,
    // three result files are enough to report the folder, while leftover input files alone are
    // not.
    const bool another = heldMesh ? !HoldsTheSameMesh(file, inputFolder) : held.dataFiles > 0;
    return another ? held : WorkFolderContents{};
}
