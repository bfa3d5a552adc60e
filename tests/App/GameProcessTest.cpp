// The built game as a process: what a signal or a second copy does to a headless run. The child is waited
// for with poll() on its output and on a pidfd, with a time limit, never with a sleep: the game says when it
// can take a signal ("running headless"), so the signal is sent at a known point.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Storage/PreferenceStore.h"
#include "../Engine/StorageTestDir.h"

extern char** environ;

namespace {

using StorageTest::ReadBytes;
using StorageTest::TempDir;

constexpr int kTimeoutMs = 20000;  // only reached when something is broken

class GameProcess {
public:
    GameProcess(const TempDir& home, std::vector<std::string> args, const std::string& errFile,
                const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(entry);
        }
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        args.insert(args.begin(), TB_GAME_EXE);

        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc = ::posix_spawn(&pid_, TB_GAME_EXE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        if (rc != 0) throw std::runtime_error("cannot start the game");
        pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        if (pidfd_ >= 0) ::close(pidfd_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of the game's output, without its end; empty at the end of the output or on timeout.
    std::string ReadLine() {
        std::string line;
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, kTimeoutMs) != 1) return line;
            char c = 0;
            if (::read(out_, &c, 1) != 1 || c == '\n') return line;
            line.push_back(c);
        }
    }

    // Skips the game's notices until a line that begins with `prefix`; that line, or empty at the end or on timeout.
    std::string ReadLineStartingWith(const std::string& prefix) {
        for (;;) {
            std::string line = ReadLine();
            if (line.empty() || line.rfind(prefix, 0) == 0) return line;
        }
    }

    void Signal(int signo) const { ::kill(pid_, signo); }

    // The exit status as waitpid gives it; -1 (and the child killed) when it did not end in time.
    int Wait() {
        if (pidfd_ >= 0) {
            pollfd p{pidfd_, POLLIN, 0};
            if (::poll(&p, 1, kTimeoutMs) != 1) return -1;  // the destructor kills it
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int pidfd_ = -1;
};

const std::vector<std::string> kLongRun = {"--headless", "--frames", "2000000000"};

// A quit signal goes through the application's quit: what the components stored is written, and the game
// says so and ends with the shell's status for that signal. Killed outright, the stored value would be lost.
TEST(GameProcess, AQuitSignalQuitsThroughTheQuitPathAndSavesThePreferences) {
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signo);
        TempDir home;
        std::filesystem::create_directories(home / "data/typebattle");
        const std::filesystem::path prefs = home / "data/typebattle/preferences.json";
        // The analytics manager clears a session flag left set when it wakes; only the quit writes that down.
        StorageTest::WriteBytes(prefs, Engine::FilePreferenceStore::Encode({{"sessionStartKey", 1}}));

        GameProcess game(home, kLongRun, (home / "err.txt").string());
        ASSERT_EQ(game.ReadLineStartingWith("typebattle: running headless"), "typebattle: running headless") << ReadBytes(home / "err.txt");
        game.Signal(signo);
        EXPECT_EQ(game.ReadLineStartingWith("typebattle: quit on signal").rfind("typebattle: quit on signal " + std::to_string(signo), 0), 0u);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, or not at all: " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signo);
        EXPECT_EQ(Engine::FilePreferenceStore(prefs).GetInt("sessionStartKey", -1), 0);
        // The record loaded at boot is written at quit too.
        EXPECT_TRUE(std::filesystem::exists(home / "data/typebattle/playerData.save"));
    }
}

TEST(GameProcess, ASecondCopyOnTheSameDataFolderSaysTheGameIsRunningAndExitsOne) {
    TempDir home;
    GameProcess first(home, kLongRun, (home / "first.txt").string());
    ASSERT_EQ(first.ReadLineStartingWith("typebattle: running headless"), "typebattle: running headless") << ReadBytes(home / "first.txt");

    GameProcess second(home, {"--headless", "--frames", "1"}, (home / "second.txt").string());
    const int status = second.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadBytes(home / "second.txt");
    EXPECT_NE(err.find("typebattle: the game is already running"), std::string::npos) << err;

    first.Signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(first.Wait()));
}

// Level progress is written while the game runs (batched, at most a second after it changed): a game killed
// outright mid-battle, a second after it won a round, has the progress on disk, and the next start finds it.
TEST(GameProcess, AGameKilledMidBattleKeepsTheProgressOfTheRoundItWon) {
    TempDir home;
    const std::filesystem::path prefs = home / "data/typebattle/preferences.json";
    {
        GameProcess game(home, {"--headless", "--autoplay", "9", "--frames", "2000000000"}, (home / "err.txt").string());
        // "[frame N] round 1 won", then any later line at least a second (60 frames) after it.
        const std::string won = game.ReadLineStartingWith("[frame");
        std::string line = won;
        while (!line.empty() && line.find("round 1 won") == std::string::npos) line = game.ReadLineStartingWith("[frame");
        ASSERT_FALSE(line.empty()) << ReadBytes(home / "err.txt");
        const int wonAt = std::stoi(line.substr(7));
        for (line = game.ReadLineStartingWith("[frame"); !line.empty() && std::stoi(line.substr(7)) < wonAt + 61;)
            line = game.ReadLineStartingWith("[frame");
        ASSERT_FALSE(line.empty()) << "the game said nothing more after its won round";
        game.Signal(SIGKILL);
        const int status = game.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    const auto progressed = [&] {
        const Engine::FilePreferenceStore stored(prefs);
        int best = 0;
        for (const char* key : {"LevelProgress_KeyDash", "LevelProgress_RunWithObstacles", "LevelProgress_TypeAndThrow", "LevelProgress_TowerType"})
            best = std::max(best, stored.GetInt(key, 0));
        return best;
    };
    EXPECT_GE(progressed(), 2) << ReadBytes(prefs);
    // The next start reads the progress and keeps it.
    GameProcess again(home, {"--headless", "--frames", "5"}, (home / "again.txt").string());
    const int status = again.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(home / "again.txt");
    EXPECT_GE(progressed(), 2) << ReadBytes(prefs);
}

// A game on the board of its own installation (no board address set) never loads the HTTP client and the
// TLS, Kerberos and LDAP libraries behind it: the dynamic linker lists every file it maps.
TEST(GameProcess, ARunOnItsOwnBoardNeverLoadsTheHttpClient) {
    TempDir home;
    GameProcess game(home, {"--headless", "--frames", "30"}, (home / "err.txt").string(), {"LD_DEBUG=files"});
    const int status = game.Wait();
    const std::string err = ReadBytes(home / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    ASSERT_NE(err.find("libc.so"), std::string::npos) << "the dynamic linker listed nothing: " << err.substr(0, 2000);
    EXPECT_EQ(err.find("libcurl"), std::string::npos);
}

// The game switches its log off at boot, but only the chatter: an error it meets later (here a save it cannot
// read) is told on stderr and kept in typebattle.log in the data folder.
TEST(GameProcess, ErrorsAfterTheLogIsSwitchedOffGoToStderrAndTheLogFile) {
    TempDir home;
    std::filesystem::create_directories(home / "data/typebattle");
    StorageTest::WriteBytes(home / "data/typebattle/playerData.save", std::string(300, 'x'));
    GameProcess game(home, {"--headless", "--frames", "5"}, (home / "err.txt").string());
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(home / "err.txt");
    const std::string err = ReadBytes(home / "err.txt");
    const std::string log = ReadBytes(home / "data/typebattle/typebattle.log");
    for (const std::string& text : {err, log}) {
        EXPECT_NE(text.find("The saved player record cannot be read"), std::string::npos) << text;
        EXPECT_EQ(text.find("KeyDash --- "), std::string::npos) << "the chatter stays off: " << text;
    }
}

// A full disk is not damage. On a small tmpfs (in a mount namespace of its own) the game is started once, the
// disk filled, and the game started again: the board and the preferences are kept as they were (nothing is
// moved aside, no new board is made), the game runs on what it read and says so; once there is room again the
// next start finds everything in place. Skipped where no tmpfs can be mounted.
TEST(GameProcess, AFullDiskKeepsTheBoardAndThePreferences) {
    TempDir home;
    const std::filesystem::path out = home / "out";
    std::filesystem::create_directories(home / "mnt");
    std::filesystem::create_directories(out);
    StorageTest::WriteBytes(home / "full.sh", R"(set -u
mnt=$1; out=$2; game=$3
mount -t tmpfs -o size=2m none "$mnt" 2>/dev/null || exit 77
export XDG_DATA_HOME="$mnt/data" XDG_CONFIG_HOME="$mnt/config"
d="$mnt/data/typebattle"
"$game" --headless --frames 30 >/dev/null 2>&1 || exit 3
cp "$d/board.sqlite3" "$out/board.before"; cp "$d/preferences.json" "$out/prefs.before"
dd if=/dev/zero of="$mnt/fill" bs=4k >/dev/null 2>&1
"$game" --headless --frames 130 >/dev/null 2>"$out/err.txt" || exit 4
cp "$d/board.sqlite3" "$out/board.full"; cp "$d/preferences.json" "$out/prefs.full"; ls "$d" >"$out/ls.full"
rm "$mnt/fill"
"$game" --headless --frames 30 >/dev/null 2>"$out/err.again.txt" || exit 5
ls "$d" >"$out/ls.again"
)");
    const std::string command = "unshare -m sh '" + (home / "full.sh").string() + "' '" + (home / "mnt").string() + "' '" +
                                out.string() + "' '" + TB_GAME_EXE + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no unshare here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadBytes(out / "err.txt");
    EXPECT_EQ(ReadBytes(out / "board.full"), ReadBytes(out / "board.before"));
    EXPECT_EQ(ReadBytes(out / "prefs.full"), ReadBytes(out / "prefs.before"));
    for (const char* listing : {"ls.full", "ls.again"}) {
        const std::string names = ReadBytes(out / listing);
        EXPECT_EQ(names.find("damaged"), std::string::npos) << listing << ":\n" << names;
        EXPECT_NE(names.find("board.sqlite3\n"), std::string::npos) << listing << ":\n" << names;
    }
    const std::string err = ReadBytes(out / "err.txt");
    EXPECT_NE(err.find("the board is kept"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(out / "err.again.txt").find("board"), std::string::npos) << ReadBytes(out / "err.again.txt");
}

}  // namespace

// A data folder the game may not write is not a reason to stop: the game runs on what it reads, saves
// nothing, and says so once. A read-only bind mount (in a mount namespace of its own) over a folder the game
// has used, then over an empty one. Skipped where nothing can be mounted.
TEST(GameProcess, AReadOnlyDataFolderRunsWithoutSaving) {
    TempDir home;
    const std::filesystem::path out = home / "out";
    std::filesystem::create_directories(home / "mnt/used");
    std::filesystem::create_directories(home / "mnt/empty");
    std::filesystem::create_directories(out);
    StorageTest::WriteBytes(home / "ro.sh", R"(set -u
mnt=$1; out=$2; game=$3
export XDG_CONFIG_HOME="$mnt/config"
XDG_DATA_HOME="$mnt/used" "$game" --headless --frames 30 >/dev/null 2>&1 || exit 3
for d in used empty; do
  { mount --bind "$mnt/$d" "$mnt/$d" && mount -o remount,bind,ro "$mnt/$d"; } 2>/dev/null || exit 77
  XDG_DATA_HOME="$mnt/$d" "$game" --headless --frames 130 >/dev/null 2>"$out/err.$d.txt" || exit 4
done
)");
    const std::string command = "unshare -rm sh '" + (home / "ro.sh").string() + "' '" + (home / "mnt").string() +
                                "' '" + out.string() + "' '" + TB_GAME_EXE + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no read-only mount can be made here";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no unshare here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << "\n" << ReadBytes(out / "err.used.txt") << ReadBytes(out / "err.empty.txt");
    for (const char* name : {"err.used.txt", "err.empty.txt"}) {
        const std::string err = ReadBytes(out / name);
        const std::string said = "the game runs without saving this time";
        const std::size_t at = err.find(said);
        EXPECT_NE(at, std::string::npos) << name << ":\n" << err;
        EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said once: " << err;
        EXPECT_EQ(err.find("[error]"), std::string::npos) << "saves are refused quietly: " << err;
    }
}
