// File and folder helpers on a scratch tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>

#include "foundation/com_file_func.h"
#include "platform/system/folders.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "test_support.h"

namespace fs = std::filesystem;
using foundation_test::ReadFile;
using foundation_test::ScopedEnv;
using foundation_test::ScratchFolder;
using foundation_test::WriteFile;

namespace {

// Each test gets a tree of its own with three files of different content, so reading a copy shows
// which file it came from. The scratch folder must be declared before the path built from it,
// because members are constructed in order of declaration.
class FileTree : public ::testing::Test {
protected:
    // source/a.txt, source/sub/b.dat, source/sub/deeper/c.txt
    void SetUp() override {
        WriteFile(source / "a.txt", "A");
        WriteFile(source / "sub" / "b.dat", "B");
        WriteFile(source / "sub" / "deeper" / "c.txt", "C");
    }

    ScratchFolder scratch;
    const fs::path source = scratch / "source";
};

TEST_F(FileTree, CopyDirectoryCreatesTheTargetAndCopiesEverything) {
    // Neither "new" nor "target" exists yet, so the missing parent has to be created too.
    const fs::path target = scratch / "new" / "target";
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, target), 1);
    EXPECT_EQ(ReadFile(target / "a.txt"), "A");
    EXPECT_EQ(ReadFile(target / "sub" / "b.dat"), "B");
    EXPECT_EQ(ReadFile(target / "sub" / "deeper" / "c.txt"), "C");

    WriteFile(source / "a.txt", "A2");  // existing files are replaced
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, target), 1);
    EXPECT_EQ(ReadFile(target / "a.txt"), "A2");
}

TEST_F(FileTree, CopyDirectoryReportsItsRealResult) {
    fs::create_directories(scratch / "empty");
    // A source without files is still a success, and its empty folder is created.
    EXPECT_EQ(CComFileFunc::CopyDirectory(scratch / "empty", scratch / "empty-copy"), 1);
    EXPECT_TRUE(fs::is_directory(scratch / "empty-copy"));

    // A subfolder that cannot be copied fails the whole copy.
    WriteFile(scratch / "blocked" / "sub", "a file where a folder must go");
    // The file named "sub" stands where the subfolder must go. A result of 0 therefore does not
    // mean that nothing was written: a.txt has arrived all the same.
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, scratch / "blocked"), 0);
    EXPECT_EQ(ReadFile(scratch / "blocked" / "a.txt"), "A");  // the rest is still copied

    EXPECT_EQ(CComFileFunc::CopyDirectory(scratch / "missing", scratch / "nowhere"), 0);
    // Into itself would never end.
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, source / "sub" / "copy"), 0);
    // The refusal has to come before the target is created, or an empty folder would stay behind
    // in the source.
    EXPECT_FALSE(fs::exists(source / "sub" / "copy"));
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, source), 0);
}

TEST_F(FileTree, CopyDirectoryCopiesLinksAsLinks) {
    // The link points back to its own ancestor, so a copy that followed it would enter source
    // again and again.
    fs::create_directory_symlink(source, source / "sub" / "loop");
    const fs::path target = scratch / "target";
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, target), 1);
    EXPECT_TRUE(fs::is_symlink(target / "sub" / "loop"));
    // The link's text is kept as it is: the copied link still leads to the original source, not to
    // the copied tree.
    EXPECT_EQ(fs::read_symlink(target / "sub" / "loop"), source);

    // A link planted in the target is replaced, not written through.
    const fs::path outside = scratch / "outside.txt";
    WriteFile(outside, "keep");
    fs::remove(target / "a.txt");
    fs::create_symlink(outside, target / "a.txt");
    // Opening the target for writing would follow the link and put "A" into the outside file, so
    // the link itself must give way to a new regular file.
    EXPECT_EQ(CComFileFunc::CopyDirectory(source, target), 1);
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(target / "a.txt"));
    EXPECT_EQ(ReadFile(target / "a.txt"), "A");
}

TEST_F(FileTree, CopyFileToDirectory) {
    const fs::path folder = scratch / "folder";
    fs::create_directories(folder);
    EXPECT_TRUE(CComFileFunc::CopyFileToDirectory(source / "a.txt", folder));
    EXPECT_EQ(ReadFile(folder / "a.txt"), "A");
    WriteFile(source / "a.txt", "A2");
    EXPECT_TRUE(CComFileFunc::CopyFileToDirectory(source / "a.txt", folder));
    EXPECT_EQ(ReadFile(folder / "a.txt"), "A2");

    // An empty file name, an empty folder name, a missing file and a missing folder are all
    // refused. Unlike CopyDirectory, this function does not create its target folder.
    EXPECT_FALSE(CComFileFunc::CopyFileToDirectory("", folder));
    EXPECT_FALSE(CComFileFunc::CopyFileToDirectory(source / "a.txt", ""));
    EXPECT_FALSE(CComFileFunc::CopyFileToDirectory(source / "missing.txt", folder));
    EXPECT_FALSE(CComFileFunc::CopyFileToDirectory(source / "a.txt", scratch / "no-folder"));
}

TEST_F(FileTree, DeleteFolderStaysInsideTheTree) {
    // The links lead to a folder outside, to a file outside and back to the root of the tree. Each
    // must be removed as an entry without being entered, or the deletion would reach precious.txt
    // or go round in a circle.
    const fs::path outside = scratch / "outside";
    WriteFile(outside / "precious.txt", "keep");
    fs::create_directory_symlink(outside, source / "sub" / "link-out");
    fs::create_symlink(outside / "precious.txt", source / "file-link");
    fs::create_directory_symlink(source, source / "sub" / "loop");

    CComFileFunc::DeleteFolder(source);
    // symlink_status looks at the entry itself, while a plain exists follows links and would
    // report a dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(source)));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "keep");

    // A link given as the folder is removed itself, its target kept.
    fs::create_directory_symlink(outside, scratch / "alias");
    CComFileFunc::DeleteFolder(scratch / "alias");
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch / "alias")));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "keep");

    CComFileFunc::DeleteFolder(scratch / "missing");  // nothing to do, nothing reported
}

TEST_F(FileTree, SearchesInNameOrder) {
    WriteFile(source / "Z.TXT", "");
    WriteFile(source / "b.txt", "");
    WriteFile(source / "noext", "");
    fs::create_directories(source / "another");
    fs::create_directory_symlink(source / "sub", source / "linked");

    // The entry already in the list shows that results are appended and the list is not cleared
    // first.
    std::list<std::string> folders = {"kept"};
    EXPECT_EQ(CComFileFunc::FindContainFilePage(source, folders), 1);
    // Only direct subfolders are listed, so "deeper" is absent; a link to a folder counts as a
    // folder.
    EXPECT_EQ(folders, (std::list<std::string>{"kept", "another", "linked", "sub"}));

    std::list<std::string> titles;
    EXPECT_EQ(CComFileFunc::FindContainFile(source, ".txt", titles), 1);
    // The extension matches in either case and is cut from the titles. Sorting goes by character
    // code, which puts "Z" before "a". The file b.dat lies one level down and is not searched.
    EXPECT_EQ(titles, (std::list<std::string>{"Z", "a", "b"}));

    std::list<std::string> none;
    CComFileFunc::FindContainFilePage(scratch / "missing", none);
    CComFileFunc::FindContainFile(scratch / "missing", ".txt", none);
    // A missing folder adds nothing to the list; the return values are left unchecked here.
    EXPECT_TRUE(none.empty());
}

TEST_F(FileTree, FindAllKqpAndKqaFilesRecursively) {
    WriteFile(source / "one.kqp", "");
    WriteFile(source / "sub" / "two.KQA", "");
    WriteFile(source / "sub" / "three.kqx", "");
    WriteFile(source / "pack.kqp" / "inner.kqa", "");
    fs::create_directory_symlink(source / "sub", source / "zlink");  // not followed

    std::list<fs::path> found;
    EXPECT_EQ(CComFileFunc::FindAllKqpAndKqaFile(source, found), 1);
    // Entries are visited in name order, and a folder's content comes before the folder itself, so
    // inner.kqa precedes pack.kqp. A folder with a matching extension is listed like a file. Case
    // is ignored for two.KQA, while three.kqx does not match. Following zlink would list two.KQA a
    // second time.
    const std::list<fs::path> expected = {source / "one.kqp", source / "pack.kqp" / "inner.kqa",
                                          source / "pack.kqp", source / "sub" / "two.KQA"};
    EXPECT_EQ(found, expected);
}

TEST(FilePaths, RelativeToABaseFile) {
    struct Case {
        const char* path;
        const char* base;
        const char* relative;
    };
    // The base is a file, so the way starts in its folder. From /a/b to /a/d/e.txt it climbs once
    // to /a and then descends, giving ../d/e.txt; /x/y.txt shares only the root and needs two
    // climbs. Repeated slashes count as one.
    const Case cases[] = {
        {"/a/b/d/e.txt", "/a/b/c.txt", "./d/e.txt"},
        {"/a/d/e.txt", "/a/b/c.txt", "../d/e.txt"},
        {"/a/b/e.txt", "/a/b/c.txt", "./e.txt"},
        {"/x/y.txt", "/a/b/c.txt", "../../x/y.txt"},
        {"/a//b///d/e.txt", "/a/b//c.txt", "./d/e.txt"},
        {"d/e.txt", "/a/b/c.txt", "d/e.txt"},  // no relation: the path itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CComFileFunc::GetRelativePath(c.path, c.base), fs::path(c.relative)) << c.path;
        // A result that starts with a dot must lead back to the path when combined with the same
        // base. The last row returns its input unchanged, so there is no way back to check.
        if (c.relative[0] == '.') {
            EXPECT_EQ(CComFileFunc::CombineRelativePath(c.relative, c.base), fs::path(c.path).lexically_normal());
        }
    }
    EXPECT_EQ(CComFileFunc::CombineRelativePath("../d/e.txt", "/a/b/c.txt"), fs::path("/a/d/e.txt"));
    // Without a leading dot the path is not joined to the base, even when it is relative; the
    // absolute path below is returned as it is too.
    EXPECT_EQ(CComFileFunc::CombineRelativePath("d/e", "/a/b/c.txt"), fs::path("d/e"));
    EXPECT_EQ(CComFileFunc::CombineRelativePath("/x/y.txt", "/a/b/c.txt"), fs::path("/x/y.txt"));
}

TEST(FilePaths, PartsOfAFileName) {
    struct Case {
        const char* path;
        const char* title;
        const char* extension;
    };
    // Only the last dot of the file name counts, so the dot in the folder /a.d/ is no extension. A
    // name without a dot is returned whole as the extension, with an empty title. The name .hidden
    // is all extension as well, whereas std::filesystem would treat it as all stem.
    const Case cases[] = {
        {"/a/b.c.txt", "b.c", ".txt"},
        {"/a/readme", "", "readme"},
        {"/a.d/readme", "", "readme"},
        {"x.PNG", "x", ".PNG"},
        {"/a/.hidden", "", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CComFileFunc::GetFileNameWithoutExt(c.path), c.title) << c.path;
        EXPECT_EQ(CComFileFunc::GetFilePathExtension(c.path), c.extension) << c.path;
    }
}

TEST(FileText, GbkToUtf8) {
    EXPECT_EQ(CComFileFunc::GBKToUTF8("plain"), "plain");
    EXPECT_EQ(CComFileFunc::GBKToUTF8("\xCE\xC4\xBC\xFE"), "文件");
    // A null pointer counts as empty text.
    EXPECT_EQ(CComFileFunc::GBKToUTF8(nullptr), "");
}

TEST(IniValues, OneValueOrAMessageForAMissingFile) {
    // The driver records message boxes, so the test can count them and read their text without a
    // display. It is declared before the scoped object that refers to it and therefore outlives
    // it.
    plat::ui::HeadlessDriver driver;
    const plat::ui::ScopedDriver scoped(driver);
    const ScratchFolder scratch;
    // GBK bytes in the file: section 设置, key 名称, value 文件 and a long value.
    WriteFile(scratch / "a.ini", "[\xC9\xE8\xD6\xC3]\r\n\xC3\xFB\xB3\xC6=\xCE\xC4\xBC\xFE\r\nlong=" +
                                     std::string(300, 'x') + "\r\n");
    // Section and key are given in UTF-8 while the file holds GBK, so the names have to be
    // converted for the lookup and the value on its way back.
    EXPECT_EQ(CComFileFunc::GetValueFormINI(scratch / "a.ini", "设置", "名称"), "文件");
    // Values are cut at 199 characters: of the 300 written, 199 come back.
    EXPECT_EQ(CComFileFunc::GetValueFormINI(scratch / "a.ini", "设置", "long"), std::string(199, 'x'));
    EXPECT_EQ(CComFileFunc::GetValueFormINI(scratch / "a.ini", "设置", "missing"), "");
    EXPECT_TRUE(driver.MessageBoxes().empty()) << "a missing key is no message";

    EXPECT_EQ(CComFileFunc::GetValueFormINI(scratch / "none.ini", "设置", "名称"), "");
    // A missing file returns the same empty text as a missing key, so the message is what tells
    // them apart. ASSERT stops the test here, because the next line reads the first message.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "文件不存在!");
}

TEST(TempFolders, NamedOrGuidFoldersInTheTempFolder) {
    const ScratchFolder scratch;
    // Points the temp folder at the scratch folder, so the expected parent is known and the
    // folders made here stay out of the real one.
    const ScopedEnv tmpdir("TMPDIR", scratch.path().string());
    const fs::path named = CComFileFunc::GetTempFolder("pictures");
    EXPECT_EQ(named, scratch / "pictures");
    EXPECT_TRUE(fs::is_directory(named));
    const fs::path unnamed = CComFileFunc::GetTempFolder("");
    EXPECT_EQ(unnamed.parent_path(), scratch.path());
    // 32 digits, 4 dashes and 2 braces make 38 characters.
    EXPECT_EQ(unnamed.filename().string().size(), 38u);  // a braced GUID
    EXPECT_TRUE(fs::is_directory(unnamed));
}

TEST(TempFolders, TempFileNamesArePrivateAndNotCreated) {
    const fs::path first = CComFileFunc::GetTempFileNameA(".png");
    const fs::path second = CComFileFunc::GetTempFileNameA(".png");
    EXPECT_NE(first, second);
    for (const fs::path& name : {first, second}) {
        const std::string text = name.filename().string();
        EXPECT_EQ(text.rfind("3D_", 0), 0u) << text;
        // The wanted extension is added after .TMP, and ".TMP.png" is 8 characters long.
        EXPECT_EQ(text.substr(text.size() - 8), ".TMP.png") << text;
        // Just a name is formed; creating the file is left to the caller.
        EXPECT_FALSE(fs::exists(name));
    }
    EXPECT_EQ(first.parent_path(), second.parent_path());
    // One folder lies between the names and the temp folder, and both names share it.
    EXPECT_EQ(first.parent_path().parent_path(), plat::sys::TempFolder());
    // Other users can neither read nor plant anything there.
    EXPECT_EQ(fs::status(first.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(CComFileFunc::GetTempFileNameA("").extension(), ".TMP");
}

TEST(WorkSpaceFolders, UnderTheUsersDataFolder) {
    const ScratchFolder scratch;
    {
        const ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
        const fs::path workSpace = CComFileFunc::GetWorkSpaceFolder();
        EXPECT_EQ(workSpace, scratch / "data" / "Pevrel" / "WorkSpace");
        EXPECT_TRUE(fs::is_directory(workSpace));
        const fs::path child = CComFileFunc::GetWorkSpaceChildFolder("case1");
        EXPECT_EQ(child, workSpace / "case1");
        EXPECT_TRUE(fs::is_directory(child));
        EXPECT_EQ(CComFileFunc::GetWorkSpaceChildFolder("").parent_path(), workSpace);
    }
    {
        // A regular file in place of the data folder makes creating anything below it fail, even
        // for a user whom permissions would not stop. Both functions then answer with an empty
        // path.
        WriteFile(scratch / "file", "not a folder");
        const ScopedEnv data("XDG_DATA_HOME", (scratch / "file").string());
        EXPECT_TRUE(CComFileFunc::GetWorkSpaceFolder().empty());
        EXPECT_TRUE(CComFileFunc::GetWorkSpaceChildFolder("case1").empty());
    }
    {
        // With the variable unset, the default .local/share below the home folder applies.
        const ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        const ScopedEnv home("HOME", (scratch / "home").string());
        EXPECT_EQ(CComFileFunc::GetWorkSpaceFolder(), scratch / "home" / ".local" / "share" / "Pevrel" / "WorkSpace");
    }
}

}  // namespace
