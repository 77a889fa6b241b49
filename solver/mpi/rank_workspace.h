#pragma once
// The workspace a rank other than 0 runs on. Every rank reads the model and
// runs the procedures, but only rank 0 may write the data folder, hold the
// lock and speak on the console: the others run on a private folder of their
// own whose input/ is a link to the workspace's, and their console goes to a
// file there; the folder is removed when the rank ends.
#include <filesystem>
#include <string>

namespace tirn {

class RankWorkspace {
public:
    // `prefix`: the workspace folder with its trailing separator.
    RankWorkspace(const std::string& prefix, int rank);
    ~RankWorkspace();
    RankWorkspace(const RankWorkspace&) = delete;
    RankWorkspace& operator=(const RankWorkspace&) = delete;

    // The private folder, with its trailing separator.
    std::string Prefix() const { return m_folder.string() + "/"; }

    // Sends standard output to the folder's console file; false if it cannot.
    bool CaptureConsole() const;
    // The last line of the console: why the rank ended, when it failed.
    std::string LastConsoleLine() const;

private:
    std::filesystem::path m_folder;
};

}  // namespace tirn
