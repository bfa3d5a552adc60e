// typebattle-board: the leaderboard service the game's board client talks to.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <pthread.h>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/ServiceOptions.h"
#include "Board/SqliteBackend.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonText.h"

namespace {

// A moderation command against the board; 0 when it was done, 1 when there was nothing to do.
int Moderate(Board::BoardBackend& backend, const Board::ServiceOptions& options) {
    using Command = Board::ServiceOptions::Command;
    // Tab-separated lines on stdout: place, speed, uid, name. The other commands report on stderr.
    if (options.command == Command::ListTop) {
        const std::vector<Board::BoardRecord> records = backend.ReadLast(options.listCount);
        int place = 0;
        // Walked from the back, so the last record returned gets place 1: of three records, index
        // 2 prints as 1 and index 0 as 3.
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            std::printf("%d\t%.3f\t%s\t%s\n", ++place, it->typeSpeed, it->uid.c_str(), it->name.c_str());
        return 0;
    }
    const std::string& uid = options.commandUid;
    if (options.command == Command::Remove) {
        if (!backend.RemoveRecord(uid)) {
            std::fprintf(stderr, "typebattle-board: %s has no record\n", uid.c_str());
            return 1;
        }
        std::fprintf(stderr, "typebattle-board: the record of %s is removed\n", uid.c_str());
        return 0;
    }
    // An unknown uid changes only the message. The exit code stays 0, unlike a removal that finds
    // no record.
    const bool known = backend.Ban(uid);
    std::fprintf(stderr, "typebattle-board: %s is banned%s\n", uid.c_str(), known ? "" : " (no such user or record yet)");
    return 0;
}

// The game's own name limit from its settings file, so that the board takes every name the name field lets
// through; nullopt with the reason printed when the file does not give one.
std::optional<int> NameLimit(const std::string& file) {
    std::string error;
    const std::optional<std::string> text = Engine::ReadWholeFile(file, &error);
    if (!text) {
        std::fprintf(stderr, "typebattle-board: cannot read the settings file %s: %s\n", file.c_str(), error.c_str());
        return std::nullopt;
    }
    const nlohmann::json settings = Engine::ParseJsonText(*text);
    // A missing key and a document that is not an object both end as null, which the integer check
    // below refuses. The object test comes first because value() throws on other JSON types.
    const nlohmann::json limit = settings.is_object() ? settings.value("playerNameMaxLength", nlohmann::json()) : nlohmann::json();
    // The type is tested before get, so 16.0 or "16" is refused instead of converted. The range is
    // tested as long long, so a large number cannot wrap into range when narrowed to int:
    // 4294967312 would become 16.
    if (!limit.is_number_integer() || limit.get<long long>() < 1 || limit.get<long long>() > 256) {
        std::fprintf(stderr, "typebattle-board: the settings file %s has no playerNameMaxLength from 1 to 256\n", file.c_str());
        return std::nullopt;
    }
    return static_cast<int>(limit.get<long long>());
}

// Returns the process exit code. Exceptions from the back end or server are left to main.
int Run(const Board::ServiceOptions& options) {
    Board::BoardRules rules;
    if (!options.settings.empty()) {
        const std::optional<int> limit = NameLimit(options.settings);
        // NameLimit has already printed the reason.
        if (!limit) return 1;
        // Set before a back end is built, since each takes the rules in its constructor.
        rules.nameMaxCodePoints = *limit;
    }
    std::unique_ptr<Board::BoardBackend> backend;
    std::string storage;
    // A Redis host wins even when a database file is also given.
    if (!options.redisHost.empty()) {
        backend = std::make_unique<Board::RedisBackend>(options.redisHost, options.redisPort, rules);
        storage = "redis " + options.redisHost + ":" + std::to_string(options.redisPort);
    } else {
        backend = std::make_unique<Board::SqliteBackend>(options.database, rules);
        storage = "sqlite " + options.database;
    }

    // Moderation ends here, before the seed is read or a port is bound, so a command given
    // together with a seed imports nothing.
    if (options.command != Board::ServiceOptions::Command::Serve) return Moderate(*backend, options);

    if (!options.seed.empty()) {
        std::ifstream in(options.seed, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "typebattle-board: cannot read the seed file %s\n", options.seed.c_str());
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> errors;
        const int stored = backend->ImportRecords(text, &errors);
        // Import errors are reported but do not stop the start; the service goes on with the
        // records that were stored. Only a seed file that cannot be opened ends the run.
        for (const std::string& e : errors) std::fprintf(stderr, "typebattle-board: seed %s: %s\n", options.seed.c_str(), e.c_str());
        std::fprintf(stderr, "typebattle-board: %d records imported from %s\n", stored, options.seed.c_str());
    }

    Board::ServerOptions serverOptions;
    serverOptions.threads = options.threads;
    serverOptions.certFile = options.certFile;
    serverOptions.keyFile = options.keyFile;
    serverOptions.trustedProxy = options.trustedProxy;
    Board::BoardServer server(*backend, serverOptions);
    const int port = server.Bind(options.host, options.port);
    // A negative result means failure. Otherwise it is the port that the listening message prints,
    // in place of the requested one.
    if (port < 0) {
        std::fprintf(stderr, "typebattle-board: cannot listen on %s:%d: %s\n", options.host.c_str(), options.port, server.BindError().c_str());
        return 1;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it is set before the stopper starts and before Listen.
    // Left unblocked, either signal would by default end the process without reaching Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread stopper([&] {
        int signal = 0;
        // A blocked signal stays pending, so one that arrives before this call is still picked up.
        // The thread then waits until the server reports that it is running, so that Stop does not
        // come ahead of Listen.
        sigwait(&stopSignals, &signal);
        while (!server.IsRunning()) std::this_thread::yield();
        server.Stop();
    });
    stopper.detach();

    std::fprintf(stderr, "typebattle-board: listening on %s://%s:%d (%s; names of 1 to %d letters)\n",
                 options.certFile.empty() ? "http" : "https", options.host.c_str(), port, storage.c_str(), rules.nameMaxCodePoints);
    // Holds the main thread while the server runs; its result decides the exit code.
    const bool served = server.Listen();
    std::fprintf(stderr, "typebattle-board: stopped\n");
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Board::ServiceOptions options;
    std::string error;
    // A command line that is not understood exits with 2, which sets it apart from the 1 of a
    // failed run.
    if (!Board::ParseServiceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "typebattle-board: %s\n%s", error.c_str(), Board::ServiceUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Board::ServiceUsage().c_str(), stdout);
        return 0;
    }
    // Errors thrown while opening the board, moderating, importing or serving end here as one line
    // on stderr and exit code 1.
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typebattle-board: %s\n", e.what());
        return 1;
    }
}
