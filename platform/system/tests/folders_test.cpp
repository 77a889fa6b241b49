/*
 * Checks how folders are found from the running program, a code address or TMPDIR, how temporary
 * names are made, and how files are matched without regard to case. Each test that needs files
 * makes them in a scratch folder of its own.
 */
#include "platform/system/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

TEST(Folders, ProgramAndInstallation) {
    // The test program is built into tests/ beside bin/ of the build tree.
    const fs::path expected = fs::canonical(fs::path(MORVANE_BIN_DIR).parent_path() / "tests");
    EXPECT_EQ(ProgramFolder(), expected);
    EXPECT_EQ(InstallationFolder(), expected.parent_path());
}

TEST(Folders, ModuleOfAnAddress) {
    // Static, so that its address lies in the program's image and not on the stack.
    static const int inThisProgram = 0;
    EXPECT_EQ(ModuleFolder(&inThisProgram), ProgramFolder());
    const fs::path libc = ModuleFolder(reinterpret_cast<const void*>(&::getpid));
    EXPECT_TRUE(libc.is_absolute()) << libc;
    EXPECT_TRUE(fs::exists(libc / "libc.so.6")) << libc;
    EXPECT_EQ(ModuleFolder(nullptr), fs::path());
}

TEST(Folders, TempFolderFollowsTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", "/some/where", 1);
    EXPECT_EQ(TempFolder(), "/some/where");
    // An empty value counts as unset.
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(TempFolder(), "/tmp");
    // A variable that was unset must become unset again, not empty.
    if (saved) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

TEST(Folders, TempFileNames) {
    ScratchFolder folder;
    const fs::path first = MakeTempFileName(folder.path(), "3D_");
    const fs::path second = MakeTempFileName(folder.path(), "3D_");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), folder.path());
    EXPECT_TRUE(first.filename().string().starts_with("3D_"));
    EXPECT_TRUE(fs::exists(first));  // reserved, so nobody else gets the name
    EXPECT_EQ(MakeTempFileName(folder / "missing", "x"), fs::path());
    // A prefix with a slash could lead out of the folder, so it is refused.
    EXPECT_EQ(MakeTempFileName(folder.path(), "../escape"), fs::path());

    // The number is written in hexadecimal, 26 as 1A, and the prefix is cut to three characters,
    // "picture" to "pic".
    EXPECT_EQ(FormTempFileName("/tmp", "3D_", 26), "/tmp/3D_1A.TMP");
    EXPECT_EQ(FormTempFileName("/tmp", "picture", 1), "/tmp/pic1.TMP");
    // Forming a name creates no file, unlike MakeTempFileName.
    EXPECT_FALSE(fs::exists(FormTempFileName(folder.path(), "3D_", 1)));
}

TEST(Folders, FindsFilesWithoutRegardToCase) {
    ScratchFolder folder;
    WriteBytes(folder / "Bolt.txt", "");
    WriteBytes(folder / "Disp_React1", "");
    WriteBytes(folder / "disp_react1", "");
    WriteBytes(folder / "DISP_REACT2", "");
    WriteBytes(folder / "disp_React2", "");

    EXPECT_EQ(FindFileNoCase(folder.path(), "bolt.TXT"), folder / "Bolt.txt");
    EXPECT_EQ(FindFileNoCase(folder.path(), "disp_react1"), folder / "disp_react1");  // exact match wins
    EXPECT_EQ(FindFileNoCase(folder.path(), "Disp_React1"), folder / "Disp_React1");
    // Capitals sort before small letters in ASCII, so DISP_REACT2 comes before disp_React2.
    EXPECT_EQ(FindFileNoCase(folder.path(), "disp_react2"), folder / "DISP_REACT2");  // smallest spelling
    EXPECT_EQ(FindFileNoCase(folder.path(), "missing.txt"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(folder / "no-folder", "bolt.txt"), std::nullopt);

    EXPECT_EQ(ResolveFileNoCase(folder.path(), "BOLT.TXT"), folder / "Bolt.txt");
    // With no match the name is kept as given, which suits a file about to be created.
    EXPECT_EQ(ResolveFileNoCase(folder.path(), "New.txt"), folder / "New.txt");
}

}  // namespace
}  // namespace plat::sys
