#pragma once
// Engine log: three grades of reporting, one process-wide sink.
//
//  Info     progress worth a line in a developer's console.
//  Warning  something odd that the game recovered from on its own.
//  Error    bad input or a failed service; the caller recovered (skipped an entry, used a default).
//
// The game switches the log off at start-up, as a shipped build would: that silences Info only. Warnings and
// errors always reach the sink (stderr by default) and, once SetFile has named one, a bounded log file, so a
// refused save or a failed board read is never silent. Tests capture the log with LogCapture.
// Programmer mistakes are asserts, not log lines; a data file that cannot be used at all throws FatalError.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// Thrown where the game cannot go on (a data asset is missing or malformed); main() prints it and exits.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// When disabled no Info line reaches the sink; warnings and errors still do. Enabled by default.
void SetEnabled(bool enabled);
[[nodiscard]] bool IsEnabled();

// Replaces the sink (the default writes to stderr); returns the previous one. An empty sink restores stderr.
Sink SetSink(Sink sink);

// Warnings and errors are also appended to `file` (with the time, UTC), whatever the sink. When the file would
// grow past `maxBytes` it is renamed to "<file>.1" (replacing the one before) and a new one begun, so the log
// never takes more than about twice that. A file that cannot be written is skipped silently (the sink still
// has every line). An empty path stops writing to a file.
inline constexpr std::size_t kLogFileMaxBytes = 1u << 20;
void SetFile(const std::filesystem::path& file, std::size_t maxBytes = kLogFileMaxBytes);
}  // namespace Log

// Captures every line logged while it lives, whether the log is switched on or off, and restores the
// previous sink and switch afterwards. Captures nest: the innermost one receives the lines. For tests;
// read Lines() once the threads that log have finished.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    // True when some captured line of the given level contains the fragment.
    [[nodiscard]] bool Contains(std::string_view fragment, LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    std::mutex linesMutex_;
    Log::Sink previous_;
    bool wasEnabled_;
};

}  // namespace Engine
