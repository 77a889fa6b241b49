/*
 * Checks where the profile store keeps its file and how values get in and out of it. Instance
 * follows XDG_CONFIG_HOME and HOME as they stand at the call, unless OverrideInstanceFile has
 * named a file. The tests write only below scratch folders.
 */
#include "platform/system/profile_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testsupport/scoped_environment.h"
#include "testsupport/scratch_folder.h"

namespace plat::sys {
namespace {

using testsupport::ReadBytes;
using testsupport::ScopedEnvironment;
using testsupport::ScratchFolder;

TEST(ProfileStore, LivesUnderTheXdgConfigFolder) {
    ScratchFolder folder;
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", folder.path().string());
        EXPECT_EQ(ProfileStore::Instance().File(), folder / "Morvane" / "profile.ini");
        ASSERT_TRUE(ProfileStore::Instance().WriteString("SystemValue", "WorkSpaceFolder", "/work/space"));
        // Section and key are found whatever their case.
        EXPECT_EQ(ProfileStore::Instance().GetString("systemvalue", "workspacefolder"), "/work/space");
    }
    {
        // A relative value is passed over, so the location falls back to .config under HOME.
        const ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
        const ScopedEnvironment home("HOME", (folder / "home").string());
        EXPECT_EQ(ProfileStore::Instance().File(), folder / "home" / ".config" / "Morvane" / "profile.ini");
    }
}

TEST(ProfileStore, OverrideRedirectsTheInstance) {
    ScratchFolder folder;
    const auto file = folder / "nested" / "test.ini";
    ProfileStore::OverrideInstanceFile(file);
    ProfileStore& store = ProfileStore::Instance();
    // No file exists yet, so reads give the default: an empty text here and 3 below.
    EXPECT_EQ(store.GetString("SystemValue", "OpenFilePath"), "");
    EXPECT_EQ(store.GetInt("SystemValue", "OpenFileFilterIndex", 3), 3);
    // The folder "nested" is missing until now; the write has to create it.
    EXPECT_TRUE(store.WriteInt("SystemValue", "OpenFileFilterIndex", -2));
    EXPECT_TRUE(store.WriteString("SystemValue", "OpenFilePath", "/a b/c.dat"));
    EXPECT_EQ(store.GetInt("SystemValue", "OpenFileFilterIndex", 3), -2);
    EXPECT_EQ(ReadBytes(file), "[SystemValue]\r\nOpenFileFilterIndex=-2\r\nOpenFilePath=/a b/c.dat\r\n");

    // An empty path ends the override, which would otherwise outlast this test and its folder.
    ProfileStore::OverrideInstanceFile({});
    EXPECT_NE(ProfileStore::Instance().File(), file);
}

TEST(ProfileStore, UnwritableLocationFails) {
    ScratchFolder folder;
    testsupport::WriteBytes(folder / "plain-file", "not a folder");
    // A plain file stands where a folder is needed, so the write fails whatever rights the user
    // has.
    ProfileStore store(folder / "plain-file" / "profile.ini");
    EXPECT_FALSE(store.WriteString("SystemValue", "boltPath", "/x"));
    // The value that could not be saved must not be served from memory.
    EXPECT_EQ(store.GetString("SystemValue", "boltPath", "none"), "none");
}

}  // namespace
}  // namespace plat::sys
