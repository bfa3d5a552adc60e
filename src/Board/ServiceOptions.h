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
    int threads = 256;
    bool help = false;
};

// False with a message in `error` when the command line is not understood.
bool ParseServiceOptions(int argc, const char* const* argv, ServiceOptions& options, std::string& error);
std::string ServiceUsage();

}  // namespace Board
