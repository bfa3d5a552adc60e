/*
 * Turns the command line into a ServiceOptions and holds the usage text that describes it. One
 * left-to-right pass takes the arguments as name and value pairs, with the help flag as the lone
 * exception, and checks numbers and required texts as it meets them. The first bad argument ends
 * the pass with a message in `error` and a false result. The rule that ties two options together
 * waits until the whole line has been read.
 */
#include "Board/ServiceOptions.h"

#include <charconv>
#include <string_view>

namespace Board {

namespace {

// The whole text must be a decimal number from `low` to `high`. from_chars skips no spaces and
// takes no plus sign, an overflow sets `ec`, and "80x" stops before the end, so each of these is
// refused. `out` changes only on success.
bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, const char* message) {
    error = message;
    return false;
}

}  // namespace

// On failure `options` keeps what was stored before the bad argument, so callers should use it
// only after true. A plain option given twice keeps its last value.
bool ParseServiceOptions(int argc, const char* const* argv, ServiceOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before the value check because help takes no value. Parsing goes on, so a later
        // bad argument still fails the call.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg.starts_with("--") ? std::string(arg) + " needs a value" : "unknown argument " + std::string(arg);
            return false;
        }
        // The next argument is consumed whatever it looks like, even when it starts with dashes.
        const std::string_view value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            if (!ParseInt(value, 0, 65535, options.port)) return Fail(error, "--port takes 0 to 65535");
        } else if (arg == "--db") {
            // SQLite would take an empty name for a private temporary board, deleted at exit.
            if (value.empty()) return Fail(error, "--db needs a file name");
            options.database = value;
        } else if (arg == "--cert") {
            options.certFile = value;
        } else if (arg == "--key") {
            options.keyFile = value;
        } else if (arg == "--trusted-proxy") {
            options.trustedProxy = value;
        } else if (arg == "--remove" || arg == "--ban") {
            // Anything but Serve means a command was already chosen, so a second one is refused,
            // even the same one repeated.
            if (options.command != ServiceOptions::Command::Serve) return Fail(error, "give one of --remove, --ban and --list-top");
            if (value.empty()) return Fail(error, arg == "--ban" ? "--ban needs a user identifier" : "--remove needs a user identifier");
            options.command = arg == "--ban" ? ServiceOptions::Command::Ban : ServiceOptions::Command::Remove;
            options.commandUid = value;
        } else if (arg == "--list-top") {
            if (options.command != ServiceOptions::Command::Serve) return Fail(error, "give one of --remove, --ban and --list-top");
            if (!ParseInt(value, 1, 100000, options.listCount)) return Fail(error, "--list-top takes 1 to 100000");
            options.command = ServiceOptions::Command::ListTop;
        } else if (arg == "--seed") {
            options.seed = value;
        } else if (arg == "--settings") {
            options.settings = value;
        } else if (arg == "--threads") {
            if (!ParseInt(value, 1, 4096, options.threads)) return Fail(error, "--threads takes 1 to 4096");
        } else if (arg == "--redis") {
            // The last colon splits the text, so "::1:6379" gives host "::1" and port 6379. The
            // npos test must come first: npos + 1 wraps to 0, and a bare "6379" would then pass as
            // a port.
            const std::size_t colon = value.rfind(':');
            if (colon == std::string_view::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 1, 65535, options.redisPort))
                return Fail(error, "--redis takes host:port");
            options.redisHost = value.substr(0, colon);
        } else {
            error = "unknown argument " + std::string(arg);
            return false;
        }
    }
    // Checked after the loop because the two may come in either order. An empty value counts as
    // not given.
    if (options.certFile.empty() != options.keyFile.empty()) return Fail(error, "--cert and --key go together");
    return true;
}

// The defaults are written out by hand here, so a changed default or a new option needs its line
// edited too.
std::string ServiceUsage() {
    return "usage: typebattle-board [--host ADDRESS] [--port N] [--db FILE | --redis HOST:PORT] [--seed FILE] [--threads N]\n"
           "                        [--settings FILE] [--cert FILE --key FILE] [--trusted-proxy ADDRESS]\n"
           "       typebattle-board [--db FILE | --redis HOST:PORT] --remove UID | --ban UID | --list-top N\n"
           "  --host ADDRESS     the address to listen on (default 127.0.0.1)\n"
           "  --port N           the port to listen on (default 8765; 0: any free port)\n"
           "  --db FILE          the SQLite board file (default typebattle-board.sqlite)\n"
           "  --redis HOST:PORT  keep the board in Redis instead, shared by every service process using it\n"
           "  --seed FILE        import the records of FILE ({\"<id>\": {\"Name\", \"TypeSpeed\"}, ...}) at start\n"
           "  --threads N        worker threads, each serving one connection at a time (default 256)\n"
           "  --settings FILE    the game's settings.json: names may be as long as its playerNameMaxLength\n"
           "                     (default 16 letters)\n"
           "  --cert FILE        serve HTTPS with this certificate chain (PEM) ...\n"
           "  --key FILE         ... and this private key (PEM)\n"
           "  --trusted-proxy ADDRESS\n"
           "                     take the client address from X-Forwarded-For on connections from ADDRESS only\n"
           "  --remove UID       take the record of UID off the board, then exit\n"
           "  --ban UID          hide the record of UID and refuse its writes for good, then exit\n"
           "  --list-top N       print the N fastest records (place, speed, uid, name), then exit\n";
}

}  // namespace Board
