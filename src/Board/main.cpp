// typebattle-board: the leaderboard service the game's board client talks to.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <memory>
#include <string>
#include <thread>

#include <pthread.h>

#include "Board/BoardServer.h"
#include "Board/RedisBackend.h"
#include "Board/ServiceOptions.h"
#include "Board/SqliteBackend.h"

namespace {

// Opens the storage, imports the seed, binds the port and then serves until stopped; returns the
// exit code. The backend is declared before the server, which holds a reference to it, and so is
// destroyed after it.
int Run(const Board::ServiceOptions& options) {
    std::unique_ptr<Board::BoardBackend> backend;
    std::string storage;
    if (!options.redisHost.empty()) {
        backend = std::make_unique<Board::RedisBackend>(options.redisHost, options.redisPort);
        storage = "redis " + options.redisHost + ":" + std::to_string(options.redisPort);
    } else {
        backend = std::make_unique<Board::SqliteBackend>(options.database);
        storage = "sqlite " + options.database;
    }

    if (!options.seed.empty()) {
        std::ifstream in(options.seed, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "typebattle-board: cannot read the seed file %s\n", options.seed.c_str());
            return 1;
        }
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> errors;
        // Errors reported for the import are printed but do not stop the start; only an unreadable
        // file does.
        const int stored = backend->ImportRecords(text, &errors);
        for (const std::string& e : errors) std::fprintf(stderr, "typebattle-board: seed %s: %s\n", options.seed.c_str(), e.c_str());
        std::fprintf(stderr, "typebattle-board: %d records imported from %s\n", stored, options.seed.c_str());
    }

    Board::ServerOptions serverOptions;
    serverOptions.threads = options.threads;
    Board::BoardServer server(*backend, serverOptions);
    // The returned port is kept because a requested port of 0 lets the system choose; the
    // listening message below prints this one.
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "typebattle-board: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this must come before the stopper
    // and Listen. sigwait also needs the signals blocked, or their default action could end the
    // process first.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread stopper([&] {
        int signal = 0;
        // A signal can arrive before Listen has begun, so the thread then yields until the server
        // reports that it is running, and only then calls Stop.
        sigwait(&stopSignals, &signal);
        while (!server.IsRunning()) std::this_thread::yield();
        server.Stop();
    });
    stopper.detach();

    std::fprintf(stderr, "typebattle-board: listening on http://%s:%d (%s)\n", options.host.c_str(), port, storage.c_str());
    // Blocks this thread while the server runs; its result decides the exit code.
    const bool served = server.Listen();
    std::fprintf(stderr, "typebattle-board: stopped\n");
    return served ? 0 : 1;
}

}  // namespace

// Exit codes: 0 after help or a normal stop, 1 when starting or serving fails, 2 for a command
// line that is not understood.
int main(int argc, char** argv) {
    Board::ServiceOptions options;
    std::string error;
    if (!Board::ParseServiceOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "typebattle-board: %s\n%s", error.c_str(), Board::ServiceUsage().c_str());
        return 2;
    }
    // Answered before Run, so asking for help opens no storage and binds no port.
    if (options.help) {
        std::fputs(Board::ServiceUsage().c_str(), stdout);
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typebattle-board: %s\n", e.what());
        return 1;
    }
}
