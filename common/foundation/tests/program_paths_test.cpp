/*
 * Checks how file names are resolved against the folder of the library and how the temporary log
 * is written. One function resolves beside the library, the other one level above it, and in copy
 * mode the path argument is both the destination on entry and the result on return. The log tests
 * replace TEMP and TMP through scoped objects, so the surrounding environment is restored before
 * the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "foundation/program_paths.h"
#include "foundation/temp_log.h"
#include "test_support.h"

namespace fs = std::filesystem;
using foundation_test::ReadFile;
using foundation_test::ScopedEnv;
using foundation_test::ScratchFolder;

namespace {

// The library lies in the build's bin folder, beside the programs.
fs::path LibraryFolder() { return fs::weakly_canonical(MORVANE_BIN_DIR); }

TEST(ProgramPaths, NamesBesideTheLibraryAndInTheInstallation) {
    fs::path full;
    MakeFullNameToBin(full, "task.txt");
    EXPECT_EQ(full, LibraryFolder() / "task.txt");
    MakeFullName(full, "config/SystemConfig.ini", 0, 0);
    EXPECT_EQ(full, LibraryFolder().parent_path() / "config" / "SystemConfig.ini");
    MakeFullName(full, "no/such/file.txt");  // existence is the caller's concern
    EXPECT_EQ(full, LibraryFolder().parent_path() / "no" / "such" / "file.txt");
    // An empty name still yields the joining slash, hence the comparison of the raw text.
    MakeFullNameToBin(full, "");
    EXPECT_EQ(full.native(), LibraryFolder().native() + "/");
}

TEST(ProgramPaths, CopyMode) {
    const ScratchFolder scratch;
    const fs::path destination = scratch / "copy.so";

    fs::path name = destination;
    // The third argument selects copy mode and the fourth says whether to copy now.
    MakeFullNameToBin(name, "libTIRN3DCommon.so", 1, 0);  // not now: untouched
    EXPECT_EQ(name, destination);
    EXPECT_FALSE(fs::exists(destination));

    MakeFullNameToBin(name, "libTIRN3DCommon.so", 1, 1);
    EXPECT_EQ(name, destination);
    EXPECT_EQ(fs::file_size(destination), fs::file_size(LibraryFolder() / "libTIRN3DCommon.so"));

    name = destination;
    // The source does not exist, so the destination in name is replaced by the full path the file
    // would have had.
    MakeFullNameToBin(name, "no-such-file.txt", 1, 1);  // failed copy: the full name
    EXPECT_EQ(name, LibraryFolder() / "no-such-file.txt");
}

TEST(TempLog, RecordHasMinuteSecondAndAnEmptyLine) {
    std::tm utc{};
    utc.tm_hour = 13;
    utc.tm_min = 5;
    utc.tm_sec = 7;
    // The hour is left out and nothing is padded: 13:05:07 becomes 5:7.
    EXPECT_EQ(MakeLogRecord(utc, "abc"), "5:7\tabc\n\n");
}

TEST(TempLog, AppendsToMorvaneLogInTempElseTmp) {
    const ScratchFolder temp, tmp;
    {
        const ScopedEnv setTemp("TEMP", temp.path().string());
        const ScopedEnv setTmp("TMP", tmp.path().string());
        Print_Log("abc");
        Print_Log("文件");  // stored in the system's code page
    }
    const std::string text = ReadFile(temp / "MorvaneLog.txt");
    // Line ends reach the file as CR LF although the record holds plain LF. The second text takes
    // two bytes per character, where UTF-8 would take three.
    EXPECT_TRUE(std::regex_match(text, std::regex("\\d{1,2}:\\d{1,2}\tabc\r\n\r\n"
                                                  "\\d{1,2}:\\d{1,2}\t\xCE\xC4\xBC\xFE\r\n\r\n")))
        << text;
    EXPECT_FALSE(fs::exists(tmp / "MorvaneLog.txt"));
    {
        const ScopedEnv unsetTemp("TEMP", std::nullopt);
        const ScopedEnv setTmp("TMP", tmp.path().string());
        Print_Log("x");
    }
    EXPECT_TRUE(fs::exists(tmp / "MorvaneLog.txt"));
}

TEST(TempLog, SilentWithoutAFolder) {
    const ScopedEnv unsetTemp("TEMP", std::nullopt);
    const ScopedEnv unsetTmp("TMP", std::nullopt);
    Print_Log("nowhere");
    const ScratchFolder scratch;
    // TMP is still unset, so nothing can stand in for the missing folder, and logging must not
    // create it. The scoped objects end in reverse order, which restores the original TEMP last.
    const ScopedEnv missing("TEMP", (scratch / "missing").string());
    Print_Log("nowhere");
    EXPECT_FALSE(fs::exists(scratch / "missing"));
}

}  // namespace
