/*
 * Turns the command line into a ServiceOptions and supplies the usage text. ParseServiceOptions
 * walks the arguments once, taking an option and its value as a pair, and stops at the first
 * mistake with a message in `error`. Options are written as they are met, so a repeated option
 * keeps its last value and a failed parse leaves the earlier ones changed.
 */
#include "Board/ServiceOptions.h"

#include <charconv>
#include <string_view>

namespace Board {

namespace {

// Accepts only a whole decimal number in range: "80x" fails because parsing stops before the end,
// and an empty or overflowing text fails through ec. `out` changes only on success.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
}

}  // namespace

bool ParseServiceOptions(int argc, const char* const* argv, ServiceOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Help takes no value and does not end the parse, so a later mistake still makes the
            // call fail.
            continue;
        }
        if (i + 1 >= argc) {
            error = arg.starts_with("--") ? std::string(arg) + " needs a value" : "unknown argument " + std::string(arg);
            return false;
        }
        // The next argument is taken as it stands, even if it starts with dashes: "--host --port"
        // sets the host to "--port".
        const std::string_view value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            if (!ParseInt(value, 0, 65535, options.port)) return Fail(error, "--port takes 0 to 65535");
        } else if (arg == "--db") {
            options.database = value;
        } else if (arg == "--seed") {
            options.seed = value;
        } else if (arg == "--threads") {
            if (!ParseInt(value, 1, 4096, options.threads)) return Fail(error, "--threads takes 1 to 4096");
        } else if (arg == "--redis") {
            // Splitting at the last colon lets the host contain colons: "::1:6379" gives host
            // "::1" and port 6379. An empty host is refused because an empty redisHost selects
            // SQLite.
            const std::size_t colon = value.rfind(':');
            if (colon == std::string_view::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 1, 65535, options.redisPort))
                return Fail(error, "--redis takes host:port");
            options.redisHost = value.substr(0, colon);
        } else {
            error = "unknown argument " + std::string(arg);
            return false;
        }
    }
    return true;
}

std::string ServiceUsage() {
    return "usage: typebattle-board [--host ADDRESS] [--port N] [--db FILE | --redis HOST:PORT] [--seed FILE] [--threads N]\n"
           "  --host ADDRESS     the address to listen on (default 127.0.0.1)\n"
           "  --port N           the port to listen on (default 8765; 0: any free port)\n"
           "  --db FILE          the SQLite board file (default typebattle-board.sqlite)\n"
           "  --redis HOST:PORT  keep the board in Redis instead, shared by every service process using it\n"
           "  --seed FILE        import the records of FILE ({\"<id>\": {\"Name\", \"TypeSpeed\"}, ...}) at start\n"
           "  --threads N        worker threads, each serving one connection at a time (default 256)\n";
}

}  // namespace Board
