#pragma once
// The command line of typebattle-board.

#include <string>

namespace Board {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 8765;
    std::string database = "typebattle-board.sqlite";  // the SQLite board, unless redisHost is set
    std::string redisHost;                              // empty: SQLite
    int redisPort = 6379;
    std::string seed;                                   // records imported at start, empty: none
    std::string settings;                               // the game's settings file: its name limit, empty: 16
    int threads = 256;
    std::string certFile, keyFile;                      // both or neither: TLS
    std::string trustedProxy;                           // whose X-Forwarded-For names the client
    // Moderation: one of these runs against the board and the program exits instead of serving.
    enum class Command { Serve, Remove, Ban, ListTop } command = Command::Serve;
    std::string commandUid;                             // Remove, Ban
    int listCount = 0;                                  // ListTop
    bool help = false;
};

// False with a message in `error` when the command line is not understood.
bool ParseServiceOptions(int argc, const char* const* argv, ServiceOptions& options, std::string& error);
std::string ServiceUsage();

}  // namespace Board
