#include <gtest/gtest.h>

#include "App/AssetsLocation.h"
#include "../Engine/StorageTestDir.h"

namespace {

using StorageTest::TempDir;

// An installed copy reads the data installed beside it; a build run where it was built reads the source tree.
TEST(AssetsLocation, TheInstalledFolderBesideTheExecutableComesBeforeTheSourceTree) {
    TempDir prefix;
    const std::filesystem::path exe = prefix / "bin/typebattle";
    const std::filesystem::path source = "/src/typebattle/assets";
    EXPECT_EQ(App::FindAssetsDir(exe, source), source);  // nothing installed
    std::filesystem::create_directories(prefix / "share/typebattle");
    EXPECT_EQ(App::FindAssetsDir(exe, source), source);  // a folder without the game's settings is not it
    StorageTest::WriteBytes(prefix / "share/typebattle/settings.json", "{}");
    EXPECT_EQ(App::FindAssetsDir(exe, source), prefix / "share/typebattle");
    EXPECT_EQ(App::FindAssetsDir({}, source), source);  // the executable could not be told
}

TEST(AssetsLocation, TheRunningExecutableIsKnown) {
    const std::filesystem::path exe = App::CurrentExecutable();
    EXPECT_EQ(exe.filename(), "test_app");
}

}  // namespace
