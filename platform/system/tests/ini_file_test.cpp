/*
 * Checks reading and writing of INI files through the profile functions, and batches that queue
 * changes until Commit. Most write tests compare the whole file byte by byte, because a change
 * must leave other lines, comments, blank lines and line ends as they were. Failures are checked
 * the same way: a refused or impossible write returns false and the file keeps its bytes. The
 * batch tests use the single writes as their yardstick.
 */
#include "platform/system/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Holds the awkward cases together: a key before any section, a comment containing "=", a quoted
// value, blanks inside brackets, and a second [morvane] that differs only in case. Tests search it
// for exact text, so a change here can shift what they expect.
const std::string kSample =
    "; settings of the sample\r\n"
    "top=outside any section\r\n"
    "\r\n"
    "[Morvane]\r\n"
    "Language = 1 \r\n"
    "FontName=\"  Song  \"\r\n"
    "Empty=\r\n"
    "; a comment=not a key\r\n"
    "\r\n"
    "[ Second ]\r\n"
    "Key=second\r\n"
    "[morvane]\r\n"
    "Language=from the duplicate section\r\n"
    "Late=only in the duplicate\r\n";

TEST(IniFileRead, FindsValuesWithoutRegardToCase) {
    ScratchFolder folder;
    const auto file = folder / "sample.ini";
    WriteBytes(file, kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The default is a text that the file does not contain, so a missing key can be told from an
    // empty value.
    const Case cases[] = {
        {"Morvane", "Language", "1"},           // blanks around the value trimmed
        {"MORVANE", "language", "1"},           // names without regard to case
        {"Morvane", "FontName", "  Song  "},    // one pair of quotes removed, blanks inside kept
        {"Morvane", "Empty", ""},               // present but empty: not the default
        {"Second", "KEY", "second"},            // blanks inside the brackets ignored
        {"Morvane", "Late", "<default>"},       // the first section of a name is the one read
        {"Morvane", "; a comment", "<default>"},
        {"Morvane", "top", "<default>"},        // lines before any section belong to none
        {"Missing", "Language", "<default>"},
        {"Morvane", "Missing", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<default>", file), c.expected)
            << "[" << c.section << "] " << c.key;
    }
    EXPECT_EQ(GetPrivateProfileString("Morvane", "Language", "<default>", folder / "missing.ini"),
              "<default>");
}

TEST(IniFileRead, IntegerValuesAsAtoi) {
    ScratchFolder folder;
    const auto file = folder / "numbers.ini";
    // Digits are read up to the first other character, so "12abc" gives 12. "abc" gives 0 and not
    // the default, which is only for a missing key or file.
    WriteBytes(file, "[N]\nplain=42\nsigned= -7\ntrailing=12abc\nword=abc\n");
    EXPECT_EQ(GetPrivateProfileInt("n", "plain", 5, file), 42);
    EXPECT_EQ(GetPrivateProfileInt("n", "signed", 5, file), -7);
    EXPECT_EQ(GetPrivateProfileInt("n", "trailing", 5, file), 12);
    EXPECT_EQ(GetPrivateProfileInt("n", "word", 5, file), 0);
    EXPECT_EQ(GetPrivateProfileInt("n", "missing", 5, file), 5);
    EXPECT_EQ(GetPrivateProfileInt("n", "plain", 5, folder / "missing.ini"), 5);
}

TEST(IniFileWrite, ChangesOnlyTheLineOfTheKey) {
    ScratchFolder folder;
    const auto file = folder / "sample.ini";
    WriteBytes(file, kSample);
    ASSERT_TRUE(WritePrivateProfileString("MORVANE", "language", "2", file));
    std::string expected = kSample;
    // The 13 characters are the old line up to its CR, including the blank at the end. The key
    // keeps the file's spelling although the call wrote "language"; the blanks around "=" go.
    expected.replace(expected.find("Language = 1 "), 13, "Language=2");
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(GetPrivateProfileString("Morvane", "Language", "", file), "2");
}

TEST(IniFileWrite, NewKeyGoesAfterTheLastLineOfItsSection) {
    ScratchFolder folder;
    const auto file = folder / "sample.ini";
    WriteBytes(file, kSample);
    ASSERT_TRUE(WritePrivateProfileString("morvane", "Added", "yes", file));
    std::string expected = kSample;
    // The search finds the line end of the section's closing comment; adding 2 steps past that CR
    // LF. The new key thus stands before the blank line, and in the first [Morvane], not in the
    // duplicate.
    expected.insert(expected.find("\r\n\r\n[ Second ]") + 2, "Added=yes\r\n");
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST(IniFileWrite, CreatesFileAndSectionWithCrLf) {
    ScratchFolder folder;
    const auto file = folder / "new.ini";
    ASSERT_TRUE(WritePrivateProfileString("SystemValue", "InputFolder", "/data/in", file));
    // An empty value writes "Key=", whereas nullopt would delete the key. The new section follows
    // without a blank line.
    ASSERT_TRUE(WritePrivateProfileString("Other", "Key", "", file));
    EXPECT_EQ(ReadBytes(file), "[SystemValue]\r\nInputFolder=/data/in\r\n[Other]\r\nKey=\r\n");
}

TEST(IniFileWrite, KeepsTheLineEndsOfTheFile) {
    ScratchFolder folder;
    const auto file = folder / "lf.ini";
    // The file uses LF alone, so both the added key and the added section must do the same,
    // although a new file gets CR LF.
    WriteBytes(file, "# made on Linux\n[A]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", file));
    ASSERT_TRUE(WritePrivateProfileString("B", "z", "3", file));
    EXPECT_EQ(ReadBytes(file), "# made on Linux\n[A]\nx=1\ny=2\n[B]\nz=3\n");

    const auto unterminated = folder / "unterminated.ini";
    // The last line has no line end. It must get one first, or the new key would run on as
    // "x=1y=2".
    WriteBytes(unterminated, "[A]\r\nx=1");
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", unterminated));
    EXPECT_EQ(ReadBytes(unterminated), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST(IniFileWrite, NulloptDeletesTheKey) {
    ScratchFolder folder;
    const auto file = folder / "delete.ini";
    // Only x of [A] may go: the comment above it stays, and so does the x of [B].
    WriteBytes(file, "[A]\r\n; note\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "X", std::nullopt, file));
    EXPECT_EQ(ReadBytes(file), "[A]\r\n; note\r\ny=2\r\n[B]\r\nx=3\r\n");
    EXPECT_EQ(GetPrivateProfileString("A", "x", "gone", file), "gone");

    // Deleting what is not there counts as success, and must not create the file.
    EXPECT_TRUE(WritePrivateProfileString("A", "never", std::nullopt, file));
    EXPECT_TRUE(WritePrivateProfileString("A", "x", std::nullopt, folder / "missing.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.ini"));
}

TEST(IniFileWrite, DeletesAWholeSection) {
    ScratchFolder folder;
    const auto file = folder / "sections.ini";
    // A section reaches from its header to the next one. The blank line before [B] therefore
    // belongs to [A] and stays.
    WriteBytes(file, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n");
    ASSERT_TRUE(DeletePrivateProfileSection("b", file));
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n");
    EXPECT_TRUE(DeletePrivateProfileSection("missing", file));
}

TEST(IniFileWrite, PassesBytesThrough) {
    ScratchFolder folder;
    const auto file = folder / "gbk.ini";
    // These bytes are not valid UTF-8, so a conversion or check on the way would change or refuse
    // them.
    const std::string gbkValue = "\xB4\xF2\xBF\xAA";  // "打开" in code page 936
    ASSERT_TRUE(WritePrivateProfileString("Morvane", "Title", gbkValue, file));
    EXPECT_EQ(GetPrivateProfileString("Morvane", "Title", "", file), gbkValue);
}

TEST(IniFileWrite, MissingFolderFailsAndCreatesNothing) {
    ScratchFolder folder;
    const auto file = folder / "no" / "such" / "folder.ini";
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", file));
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST(IniFileWrite, ReadOnlyFileFailsAndStaysAsItWas) {
    ScratchFolder folder;
    const auto file = folder / "readonly.ini";
    WriteBytes(file, "[A]\r\nx=1\r\n");
    // The folder stays writable, so replacing the file by a rename would still succeed. The
    // refusal has to come from the file's own permissions.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", file));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", std::nullopt, file));
    EXPECT_FALSE(DeletePrivateProfileSection("A", file));
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=1\r\n");
}

TEST(IniFileWrite, KeepsPermissionsAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    const auto file = folder / "mode.ini";
    WriteBytes(file, "[A]\r\nx=1\r\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", file));
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The one entry is the file itself; a leftover temporary file would make two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(IniFileWrite, WritesThroughASymbolicLink) {
    ScratchFolder folder;
    const auto real = folder / "real.ini";
    const auto link = folder / "link.ini";
    WriteBytes(real, "[A]\r\nx=1\r\n");
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", link));
    // A rename over the link's path would put a plain file in its place and leave the real file
    // unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\r\nx=2\r\n");
}

TEST(IniFileWrite, RefusesTextThatWouldAddEntries) {
    ScratchFolder folder;
    const auto file = folder / "inject.ini";
    WriteBytes(file, "[A]\r\nx=1\r\n");
    // Written as it is, the value would end its line and start a section [B] with a key of its
    // own.
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2\r\n[B]\r\ny=3", file));
    // The line "k=v=1" would read back as key k with the value "v=1".
    EXPECT_FALSE(WritePrivateProfileString("A", "k=v", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("A]\r\n[B", "x", "1", file));
    EXPECT_FALSE(WritePrivateProfileString("A", "", "1", file));
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=1\r\n");
}

TEST(IniFileBatch, EndsAsTheSameWritesOneByOne) {
    struct Change {
        const char* section;
        const char* key;
        std::optional<std::string_view> value;
    };
    // The order matters: "new" with "K" must find the section and key queued two steps before it,
    // so the file ends with "k=w" in one [New] and not with a second entry.
    const Change changes[] = {
        {"MORVANE", "language", "2"},       // changed in place, spelling of the key kept
        {"morvane", "Added", "yes"},        // after the section's last line
        {"New", "k", "v"},                  // a new section at the end
        {" Second ", "KEY", std::nullopt},  // deleted
        {"new", "K", "w"},                  // the later write wins
        {"Morvane", "never", std::nullopt},
    };
    ScratchFolder folder;
    const auto single = folder / "single.ini";
    const auto batched = folder / "batched.ini";
    WriteBytes(single, kSample);
    WriteBytes(batched, kSample);
    PrivateProfileBatch batch(batched);
    for (const Change& c : changes) {
        // The same change goes straight to one file and into the queue for the other, so the two
        // can be compared at the end.
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, single));
        ASSERT_TRUE(batch.Write(c.section, c.key, c.value));
    }
    EXPECT_EQ(ReadBytes(batched), kSample) << "nothing is written before Commit";
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadBytes(batched), ReadBytes(single));
    EXPECT_EQ(GetPrivateProfileString("Morvane", "Language", "", batched), "2");
    EXPECT_EQ(GetPrivateProfileString("New", "k", "", batched), "w");
    EXPECT_EQ(GetPrivateProfileString("Second", "Key", "gone", batched), "gone");

    const auto created = folder / "created.ini";
    // The file does not exist yet; Commit creates it, and the second section follows the first in
    // the order queued.
    PrivateProfileBatch fresh(created);
    ASSERT_TRUE(fresh.Write("A", "x", "1"));
    ASSERT_TRUE(fresh.Write("B", "y", "2"));
    ASSERT_TRUE(fresh.Commit());
    EXPECT_EQ(ReadBytes(created), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST(IniFileBatch, ReadsTheFileWhenItCommits) {
    ScratchFolder folder;
    const auto file = folder / "late.ini";
    WriteBytes(file, "[A]\r\nx=1\r\n");
    PrivateProfileBatch batch(file);
    ASSERT_TRUE(batch.Write("A", "y", "2"));
    // The batch holds changes, not a copy of the file. What another writer saved before Commit
    // survives, and y is added to it.
    WriteBytes(file, "[A]\r\nx=changed meanwhile\r\n");
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=changed meanwhile\r\ny=2\r\n");
    // The queue is empty again: a second Commit changes nothing.
    WriteBytes(file, "[A]\r\n");
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadBytes(file), "[A]\r\n");
}

TEST(IniFileBatch, RefusedWritesAndUnwritableFiles) {
    ScratchFolder folder;
    const auto file = folder / "refused.ini";
    WriteBytes(file, "[A]\r\nx=1\r\n");
    PrivateProfileBatch batch(file);
    // Bad text is refused when queued, not at Commit, and does not spoil the batch: the valid
    // write below is still taken.
    EXPECT_FALSE(batch.Write("A", "x", "2\r\n[B]\r\ny=3"));
    EXPECT_FALSE(batch.Write("A", "k=v", "1"));
    EXPECT_FALSE(batch.Write("A]\r\n[B", "x", "1"));
    EXPECT_TRUE(batch.Write("A", "x", "2"));
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=2\r\n") << "only the write that was taken";

    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ASSERT_TRUE(batch.Write("A", "x", "3"));
    ASSERT_TRUE(batch.Write("A", "y", "4"));
    // Neither change reaches the file; its old bytes are checked next.
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=2\r\n");

    PrivateProfileBatch nowhere(folder / "no" / "folder.ini");
    // Queueing does not need the folder to exist, so the failure shows only at Commit.
    ASSERT_TRUE(nowhere.Write("A", "x", "1"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

}  // namespace
}  // namespace plat::sys
