// A process killed while saving must leave every file readable, holding the old or the new content.
//
// A child process (fork) saves the preference file and a save file; the atomic writer's step hook kills it
// with SIGKILL at a step chosen by a seeded generator (anywhere from before the temporary exists to after the
// rename), and the parent then reads both files with fresh stores. Many rounds, each building on what the
// previous one left on disk.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/Storage/SaveSerializer.h"
#include "StorageTestDir.h"

namespace {

using StorageTest::TempDir;

int g_stepsLeft = 0;

void KillAtStep() {
    if (--g_stepsLeft == 0) ::raise(SIGKILL);
}

// A record whose every byte depends on its version, large enough to be written in several steps.
std::string Filler(int version) { return std::string(9000 + version % 7, static_cast<char>('a' + version % 26)); }

nlohmann::json Record(int version) { return {{"version", version}, {"filler", Filler(version)}}; }

// Runs `save` in a child process that is killed at its `killAt`-th write step (0: never).
// Returns true when the child was killed, false when it finished its saves.
bool SaveInChild(int killAt, const std::function<void()>& save) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        Engine::Log::SetEnabled(false);
        g_stepsLeft = killAt;
        Engine::SetAtomicWriteStepHook(killAt > 0 ? KillAtStep : nullptr);
        save();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return false;
}

TEST(StorageCrashSafety, KilledWhileSavingLeavesTheOldOrTheNewContent) {
    // tmpfs where there is one: the property under test is about the kill, and flushing a disk thousands of
    // times would only make the test slow.
    const std::filesystem::path shm("/dev/shm");
    TempDir dir(std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path());
    const auto prefsFile = dir / "prefs.json";

    // The writer lives in the parent so that every child inherits its derived key.
    Engine::EncryptedFileSaveSerializer saves(dir.Path(), "crash test password");
    ASSERT_TRUE(saves.Save("playerData", Record(0)));
    {
        Engine::FilePreferenceStore prefs(prefsFile);
        prefs.SetInt("version", 0);
        prefs.SetString("filler", Filler(0));
        prefs.Save();
    }

    Engine::Random random(20260105);
    int saveVersion = 0;
    int prefsVersion = 0;
    int killed = 0;
    constexpr int kRounds = 200;
    // One save of each file takes 1 + 3 chunks + 3 = 7 steps; the range also lets some children finish.
    constexpr int kStepsPerRound = 14;
    for (int round = 1; round <= kRounds; ++round) {
        const int killAt = random.Range(1, kStepsPerRound + 3);
        const int next = round;
        killed += SaveInChild(killAt, [&] {
            Engine::FilePreferenceStore prefs(prefsFile);
            prefs.SetInt("version", next);
            prefs.SetString("filler", Filler(next));
            prefs.Save();
            saves.Save("playerData", Record(next));
        });

        Engine::LogCapture log;
        Engine::FilePreferenceStore prefs(prefsFile);
        const int p = prefs.GetInt("version", -1);
        ASSERT_TRUE(p == prefsVersion || p == next) << "round " << round << " kill at " << killAt << ": " << p;
        ASSERT_EQ(prefs.GetString("filler"), Filler(p)) << "round " << round;
        prefsVersion = p;

        const std::optional<nlohmann::json> record = saves.Load("playerData");
        ASSERT_TRUE(record) << "round " << round << " kill at " << killAt;
        const int s = record->value("version", -1);
        ASSERT_TRUE(s == saveVersion || s == next) << "round " << round << " kill at " << killAt << ": " << s;
        ASSERT_EQ(*record, Record(s));
        saveVersion = s;
        ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines().front().text;
    }
    // The seeded points covered both kinds of outcome, and both files moved on.
    EXPECT_GT(killed, kRounds / 2);
    EXPECT_LT(killed, kRounds);
    EXPECT_GT(prefsVersion, 0);
    EXPECT_GT(saveVersion, 0);

    // A new serializer (own key derivation) reads the last file, and nothing was ever set aside.
    Engine::EncryptedFileSaveSerializer fresh(dir.Path(), "crash test password");
    EXPECT_EQ(fresh.Load("playerData"), Record(saveVersion));
    for (const std::string& name : dir.Entries()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

}  // namespace
