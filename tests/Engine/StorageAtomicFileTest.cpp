/*
 * Checks whole-file writing, reading, setting aside and clean-up against real files in a fresh
 * folder per test. Contents are read back and the folder is then listed, so a leftover temporary
 * or an unexpected rename shows up as an extra name. Failing calls must name the path in their
 * error text.
 */
#include <gtest/gtest.h>

#include "Engine/Storage/AtomicFile.h"
#include "StorageTestDir.h"

namespace {

using StorageTest::ReadBytes;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

TEST(AtomicFile, WritesReplacesAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir / "f.json";
    const std::string big(3 * 4096 + 17, 'x');  // several write steps
    ASSERT_TRUE(Engine::WriteFileAtomically(file, "first"));
    ASSERT_TRUE(Engine::WriteFileAtomically(file, big));
    EXPECT_EQ(ReadBytes(file), big);
    EXPECT_EQ(Engine::ReadWholeFile(file), big);
    ASSERT_TRUE(Engine::WriteFileAtomically(file, ""));
    EXPECT_EQ(Engine::ReadWholeFile(file), "");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f.json"});
    // Masking with perms::all drops the file type, leaving exactly 0600: nobody but the owner may
    // read or write.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AtomicFile, FailuresAreReportedAndChangeNothing) {
    TempDir dir;
    std::string error;
    // The writer does not create a missing parent folder; it fails instead.
    EXPECT_FALSE(Engine::WriteFileAtomically(dir / "missing" / "f", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    std::filesystem::create_directory(dir / "aDir");
    WriteBytes(dir / "aDir" / "inside", "kept");
    EXPECT_FALSE(Engine::WriteFileAtomically(dir / "aDir", "x", &error)) << "a folder is not replaced";
    EXPECT_EQ(ReadBytes(dir / "aDir" / "inside"), "kept");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"aDir"});
    EXPECT_EQ(Engine::ReadWholeFile(dir / "nothing", &error), std::nullopt);
    EXPECT_NE(error.find("nothing"), std::string::npos);
}

TEST(AtomicFile, MoveAsideTakesTheNextFreeNameAndStaleTemporariesAreRemoved) {
    TempDir dir;
    const auto file = dir / "s.save";
    WriteBytes(file, "one");
    EXPECT_EQ(Engine::MoveFileAside(file), dir / "s.save.damaged-1");
    WriteBytes(file, "two");
    EXPECT_EQ(Engine::MoveFileAside(file), dir / "s.save.damaged-2");
    EXPECT_EQ(ReadBytes(dir / "s.save.damaged-1"), "one");
    EXPECT_EQ(ReadBytes(dir / "s.save.damaged-2"), "two");
    // The second move left nothing under the original name, so there is nothing to set aside.
    EXPECT_EQ(Engine::MoveFileAside(file), std::nullopt);

    WriteBytes(dir / "s.save.tmp-abc123", "stale");
    // This ending has four characters where the removed one has six; the clean-up must leave it
    // alone.
    WriteBytes(dir / "s.save.tmp-keep", "not ours");
    WriteBytes(dir / "t.save.tmp-abc123", "another file's");
    Engine::RemoveStaleTemporaries(file);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"s.save.damaged-1", "s.save.damaged-2", "s.save.tmp-keep",
                                                       "t.save.tmp-abc123"}));
}

}  // namespace
