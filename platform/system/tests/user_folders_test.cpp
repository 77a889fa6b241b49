/*
 * Checks where a user's files live and how shipped ones reach them. The XDG variables give the
 * base folders, with fallbacks under HOME. InstalledDataFolder looks for shared data beside the
 * program's folder, and UserFileFor chooses between the user's config folder and the program's own
 * by the same layout. SeedUserFile makes the user's first copy. Scoped variables point the
 * environment into scratch folders.
 */
#include "platform/system/user_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/scoped_environment.h"
#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;

TEST(UserFolders, FollowXdgAndFallBackUnderHome) {
    ScratchFolder folder;
    // Stays set for the whole test, but matters only once the XDG values are unusable.
    const ScopedEnvironment home("HOME", (folder / "home").string());
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "config").string());
        const ScopedEnvironment data("XDG_DATA_HOME", (folder / "data").string());
        EXPECT_EQ(UserConfigFolder(), folder / "config" / "Morvane");
        EXPECT_EQ(UserDataFolder(), folder / "data" / "Morvane");
    }
    // Empty or relative values are ignored.
    const ScopedEnvironment config("XDG_CONFIG_HOME", "");
    const ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(UserConfigFolder(), folder / "home" / ".config" / "Morvane");
    EXPECT_EQ(UserDataFolder(), folder / "home" / ".local" / "share" / "Morvane");
    // Asking for a folder must not create it.
    EXPECT_FALSE(fs::exists(folder / "home"));
}

TEST(UserFolders, InstalledDataLiesUnderShareBesideBinOrLib) {
    ScratchFolder folder;
    fs::create_directories(folder / "prefix" / "bin");
    fs::create_directories(folder / "prefix" / "lib");
    fs::create_directories(folder / "build" / "bin");
    // A "bin" folder alone is not enough: the data folder under "share" has to exist. The same
    // call succeeds once it is made, so the first answer is not kept.
    EXPECT_EQ(InstalledDataFolder(folder / "prefix" / "bin"), std::nullopt);
    fs::create_directories(folder / "prefix" / "share" / "morvane");
    EXPECT_EQ(InstalledDataFolder(folder / "prefix" / "bin"), folder / "prefix" / "share" / "morvane");
    EXPECT_EQ(InstalledDataFolder(folder / "prefix" / "lib"), folder / "prefix" / "share" / "morvane");
    EXPECT_EQ(InstalledDataFolder(folder / "build" / "bin"), std::nullopt);

    const ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "config").string());
    // An installed program keeps the user's file in the config folder; one in a build tree,
    // without shared data, keeps it next to itself.
    EXPECT_EQ(UserFileFor(folder / "prefix" / "bin", "task.txt"), folder / "config" / "Morvane" / "task.txt");
    EXPECT_EQ(UserFileFor(folder / "build" / "bin", "task.txt"), folder / "build" / "bin" / "task.txt");
}

TEST(UserFolders, SeedCopiesTheShippedFileOnceAndKeepsTheUsersValues) {
    ScratchFolder folder;
    const fs::path shipped = folder / "share" / "SystemConfig.ini";
    fs::create_directories(shipped.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // mode changes.
    std::ofstream(shipped) << "Language=CHS\n";
    // Read-only, as installed files often are. A copy that took over this mode could not be edited
    // by its owner.
    fs::permissions(shipped, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path user = folder / "home" / "Morvane" / "SystemConfig.ini";

    // The target's folders do not exist yet, so seeding has to create them as well.
    EXPECT_EQ(SeedUserFile(user, shipped), user);
    EXPECT_EQ(ReadBytes(user), "Language=CHS\n");
    EXPECT_NE(fs::status(user).permissions() & fs::perms::owner_write, fs::perms::none);

    std::ofstream(user) << "Language=ENG\n";
    // The file exists now, so a second seeding must leave the edited value alone.
    SeedUserFile(user, shipped);
    EXPECT_EQ(ReadBytes(user), "Language=ENG\n");

    // Nothing shipped: nothing made.
    const fs::path other = folder / "home" / "Morvane" / "Other.xml";
    // The path comes back even though no file was made, so a caller cannot take it as proof that
    // one exists.
    EXPECT_EQ(SeedUserFile(other, folder / "missing.xml"), other);
    EXPECT_FALSE(fs::exists(other));
}

}  // namespace
}  // namespace plat::sys
