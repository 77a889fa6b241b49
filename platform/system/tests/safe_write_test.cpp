/*
 * Checks that files are replaced whole or left as they were, and that appended text goes out in
 * complete lines. ReplaceFileContents takes the full text at once, FileReplacement collects pieces
 * until Commit, and LineAppender and AppendLinesToFile add to the end of a file. Results test as
 * true on success and carry an errno value in error. FailNthWrite arms a fault that is counted
 * across calls, so it has to be disarmed between tests.
 */
#include "platform/system/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;

// Names of the folder's entries, so a left-over temporary file shows.
std::vector<std::string> Entries(const ScratchFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. Sorted by bytes, capitals come first, which puts
    // "Nodes.txt" before "link.txt" in the lists below.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a new fixture object and with it an empty folder of its own.
class SafeWrite : public ::testing::Test {
protected:
    // 0 switches the fault off. A count not used up would otherwise strike a write of the next
    // test.
    void TearDown() override { FailNthWrite(0); }
    ScratchFolder folder;
};

TEST_F(SafeWrite, ReplacementKeepsModeAndLinkAndAFailedOneLeavesTheOldFileAlone)
{
    const auto file = folder.Write("Nodes.txt", "old text\r\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that forgot to carry the mode over would show.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink("Nodes.txt", folder / "link.txt");

    FailNthWrite(1);
    const WriteResult failed = ReplaceFileContents(folder / "link.txt", "new");
    // ENOSPC is the error FailNthWrite uses when none is given.
    EXPECT_EQ(failed.error, ENOSPC);
    EXPECT_EQ(failed.Reason(), "No space left on device");
    EXPECT_EQ(ReadBytes(file), "old text\r\n");
    // No third name, so the failed attempt has removed its temporary file.
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"Nodes.txt", "link.txt"}));

    // By default the link is followed: its target gets the new text, and the link itself stays a
    // link.
    EXPECT_TRUE(ReplaceFileContents(folder / "link.txt", "new"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"Nodes.txt", "link.txt"}));
}

// A file the program makes never writes through a link: the link itself
// becomes a file of its own, the file it pointed at stays as it was.
TEST_F(SafeWrite, ProgramFilesReplaceALinkInsteadOfWritingThroughIt)
{
    const auto elsewhere = folder.Write("elsewhere.txt", "keep me\r\n");
    // Read-only, so that a mode wrongly copied from the link's target would show in the check
    // further down.
    std::filesystem::permissions(elsewhere, std::filesystem::perms::owner_read);
    // Clears the name first, because a symlink cannot be created over an existing entry. Removing
    // a name that is not there is no error.
    const auto relink = [&](const char* name) {
        std::filesystem::remove(folder / name);
        std::filesystem::create_symlink("elsewhere.txt", folder / name);
        return folder / name;
    };
    const auto isOwnFile = [](const std::filesystem::path& file) {
        // is_regular_file follows links and would be true for a link to a file, hence the separate
        // link test.
        return !std::filesystem::is_symlink(file) && std::filesystem::is_regular_file(file);
    };

    const auto replaced = relink("Disp_React1.txt");
    EXPECT_TRUE(ReplaceFileContents(replaced, "result\r\n", Links::Replace));
    EXPECT_TRUE(isOwnFile(replaced));
    EXPECT_EQ(ReadBytes(replaced), "result\r\n");
    // The mode of a new file, not the read-only one of the file the link pointed at.
    EXPECT_NE(std::filesystem::status(replaced).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);

    FileReplacement pieces(relink("Ele_Stress1.txt"), Links::Replace);
    EXPECT_TRUE(pieces.Write("a\r\n"));
    EXPECT_TRUE(pieces.Commit());
    EXPECT_EQ(ReadBytes(folder / "Ele_Stress1.txt"), "a\r\n");

    // Keep gives the same result as Empty here: the new file holds "step 1" alone, and the text
    // behind the link is not carried over.
    for (const LineAppender::Start start : {LineAppender::Start::Empty, LineAppender::Start::Keep}) {
        const auto log = relink("SSt.txt");
        LineAppender appender;
        ASSERT_TRUE(appender.Open(log, start));
        EXPECT_TRUE(appender.Append("step 1\n"));
        EXPECT_TRUE(appender.Close());
        EXPECT_TRUE(isOwnFile(log));
        EXPECT_EQ(ReadBytes(log), "step 1\r\n");
    }
    EXPECT_TRUE(AppendLinesToFile(relink("Disp_Load.txt"), "1 0.5\n"));
    EXPECT_EQ(ReadBytes(folder / "Disp_Load.txt"), "1 0.5\r\n");

    EXPECT_EQ(ReadBytes(elsewhere), "keep me\r\n");
}

TEST_F(SafeWrite, TheFaultHitsTheNthWriteOnly)
{
    // Each replacement here takes one write, so "a" and "b" use up two and "c" meets the fault. It
    // strikes once, and "d" succeeds again.
    FailNthWrite(3, EIO);
    EXPECT_TRUE(ReplaceFileContents(folder / "a.txt", "1"));
    EXPECT_TRUE(ReplaceFileContents(folder / "b.txt", "2"));
    EXPECT_EQ(ReplaceFileContents(folder / "c.txt", "3").error, EIO);
    EXPECT_TRUE(ReplaceFileContents(folder / "d.txt", "4"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a.txt", "b.txt", "d.txt"}));
}

TEST_F(SafeWrite, APieceWiseReplacementShowsOnlyOnceCommitted)
{
    const auto file = folder.Write("model.dat", "old");
    {
        // Leaving the block without Commit drops the pieces together with the temporary file.
        FileReplacement dropped(file);
        EXPECT_TRUE(dropped.Write("new "));
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"model.dat"});

    FileReplacement replacement(file);
    EXPECT_TRUE(replacement.Write("new "));
    EXPECT_TRUE(replacement.Write("text"));
    // Both pieces are written, yet a reader still sees the old text until Commit.
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_TRUE(replacement.Commit());
    EXPECT_EQ(ReadBytes(file), "new text");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"model.dat"});
    // The replacement is spent after one Commit; a second reports failure.
    EXPECT_FALSE(replacement.Commit());
}

TEST_F(SafeWrite, AMissingFolderIsAnError)
{
    // Missing parent folders are reported, not created.
    EXPECT_EQ(ReplaceFileContents(folder / "data" / "SSt.txt", "x").error, ENOENT);
    EXPECT_EQ(AppendLinesToFile(folder / "data" / "SSt.txt", "x\n").error, ENOENT);
}

TEST(ToCrLf, EndsEveryLineInCrLfOnce)
{
    // An existing CRLF is not doubled, and a last line without an end gets none.
    EXPECT_EQ(ToCrLf("a\nb\r\n\nc"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(ToCrLf("\n"), "\r\n");
}

TEST_F(SafeWrite, AppenderWritesCompleteLinesOnly)
{
    const auto file = folder / "Disp_Load.txt";
    LineAppender log;
    ASSERT_TRUE(log.Open(file, LineAppender::Start::Empty));
    EXPECT_TRUE(log.Append("Step 1"));
    // An unfinished line is held back, although Append has already reported success.
    EXPECT_EQ(ReadBytes(file), "");
    // The held "Step 1" joins " done" to form one line. The trailing "Step" has no line end and
    // waits in turn.
    EXPECT_TRUE(log.Append(" done\nStep 2\n\nStep"));
    EXPECT_EQ(ReadBytes(file), "Step 1 done\r\nStep 2\r\n\r\n");
    // Close writes the held rest as it is, without adding a line end.
    EXPECT_TRUE(log.Close());
    EXPECT_EQ(ReadBytes(file), "Step 1 done\r\nStep 2\r\n\r\nStep");

    // AsGiven leaves "\n" alone. Opening with Empty also discards the lines written above.
    LineAppender raw(LineAppender::LineEnd::AsGiven);
    ASSERT_TRUE(raw.Open(file, LineAppender::Start::Empty));
    EXPECT_TRUE(raw.Append("a\nb\n"));
    EXPECT_EQ(ReadBytes(file), "a\nb\n");
}

TEST_F(SafeWrite, AFailedLineIsTakenBackAndEarlierLinesStayWhole)
{
    const auto file = folder.Write("Disp_Load.txt", "header\r\n");
    // The count spans both calls: the first append takes write 1, the second runs into write 2.
    FailNthWrite(2);
    EXPECT_TRUE(AppendLinesToFile(file, "1 0.5\n"));
    EXPECT_EQ(AppendLinesToFile(file, "2 0.7\n").error, ENOSPC);
    // Neither a part of the failed line nor a stray line end may remain.
    EXPECT_EQ(ReadBytes(file), "header\r\n1 0.5\r\n");
}

// Lines keep going to the end of the file when someone cuts it meanwhile,
// whole and on lines of their own, also after a cut within a line.
TEST_F(SafeWrite, AppenderWritesWholeLinesAtTheEndOfAFileCutMeanwhile)
{
    const auto file = folder / "Disp_Load.txt";
    // "first line" with its CRLF takes 12 bytes. A cut to 12 falls between lines and one to 0
    // leaves nothing, so no line end is added. A cut to 11 leaves a lone CR, which does not end a
    // line, and one to 5 leaves "first"; both get a full CRLF before "third".
    const struct {
        std::uintmax_t cutTo;
        const char* expected;
    } cuts[] = {{0, "third\r\n"},
                {12, "first line\r\nthird\r\n"},
                {11, "first line\r\r\nthird\r\n"},
                {5, "first\r\nthird\r\n"}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.cutTo);
        LineAppender log;
        ASSERT_TRUE(log.Open(file, LineAppender::Start::Empty));
        ASSERT_TRUE(log.Append("first line\nsecond line\n"));
        // The file is 25 bytes long at this point. Writing on at that offset after the cut would
        // leave a gap of zero bytes, so the next line has to go by the file's current end.
        std::filesystem::resize_file(file, cut.cutTo);
        ASSERT_TRUE(log.Append("third\n"));
        EXPECT_EQ(ReadBytes(file), cut.expected);
    }
    // The same for a file appended to a call at a time.
    folder.Write("Disp_Load.txt", "1 0.5\r\n2 0.");
    // The broken line "2 0." is closed first and not repaired, so the new line starts cleanly.
    EXPECT_TRUE(AppendLinesToFile(file, "3 0.7\n"));
    EXPECT_EQ(ReadBytes(file), "1 0.5\r\n2 0.\r\n3 0.7\r\n");
    LineAppender raw(LineAppender::LineEnd::AsGiven);
    ASSERT_TRUE(raw.Open(file, LineAppender::Start::Keep));
    ASSERT_TRUE(raw.Append("4"));
    EXPECT_TRUE(raw.Close());
    // The line end added after the unfinished "4" follows the mode too: a bare "\n" here, not
    // CRLF.
    EXPECT_TRUE(AppendLinesToFile(file, "5\n", LineAppender::LineEnd::AsGiven));
    EXPECT_EQ(ReadBytes(file), "1 0.5\r\n2 0.\r\n3 0.7\r\n4\n5\n");
}

// Lines written to a file whose name went meanwhile are lost: the close says so.
TEST_F(SafeWrite, AppenderReportsAFileRemovedWhileItWasWritten)
{
    const auto file = folder / "SSt.txt";
    LineAppender log;
    ASSERT_TRUE(log.Open(file, LineAppender::Start::Empty));
    ASSERT_TRUE(log.Append("step 1\n"));
    std::filesystem::remove(file);
    // The open file still takes data after its name is gone, so Append cannot notice the loss;
    // Close has to.
    EXPECT_TRUE(log.Append("step 2\n"));
    EXPECT_EQ(log.Close().error, ENOENT);
}

// A real device that is always full: the error comes from the system.
TEST(LineAppender, ReportsTheSystemsErrorOfAFullDevice)
{
    LineAppender full;
    // Keep suits a device that has no content to empty. The skip covers systems without it.
    if (!full.Open("/dev/full", LineAppender::Start::Keep))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(full.Append("line\n").error, ENOSPC);
}

}  // namespace
}  // namespace plat::sys
