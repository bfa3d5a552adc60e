/*
 * Passes each log line through one process-wide, mutex-guarded state to the log file and then to
 * the sink or stderr. Info lines are dropped early while the log is off, unless a capture is
 * alive, and never go to the file. A capture works by swapping in its own sink and raising a
 * counter, and undoes both when it ends.
 */
#include "Engine/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool enabled = true;
    int forced = 0;  // live captures; they see lines even when the log is switched off
    std::filesystem::path file;
    std::size_t fileMax = Log::kLogFileMaxBytes;
    std::FILE* out = nullptr;
    std::size_t written = 0;  // bytes in the current file
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

// Under the state's lock.
void AppendToFile(LogState& s, const char* prefix, std::string_view message) {
    if (s.file.empty()) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::size_t length = std::char_traits<char>::length(stamp) + std::char_traits<char>::length(prefix) + message.size() + 6;
    // With a limit of 100 and 80 bytes written, a 30-byte line makes 110, so the file is renamed
    // first and the line opens a new one.
    if (s.out && s.written + length > s.fileMax) {
        std::fclose(s.out);
        s.out = nullptr;
        std::error_code ec;
        std::filesystem::path old = s.file;
        old += ".1";
        // A failed rename does not throw: the old file is reopened for appending, its size is
        // counted again, and the next line that is too long retries.
        std::filesystem::rename(s.file, old, ec);
    }
    if (!s.out) {
        s.out = std::fopen(s.file.c_str(), "ae");
        if (!s.out) return;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(s.file, ec);
        // Bytes left by earlier runs count towards the limit.
        s.written = ec ? 0 : static_cast<std::size_t>(size);
    }
    std::fprintf(s.out, "%s [%s] %.*s\n", stamp, prefix, static_cast<int>(message.size()), message.data());
    // Flushed per line, so a later crash of the process does not lose it.
    std::fflush(s.out);
    s.written += length;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Log::Sink sink;
    {
        std::lock_guard lock(s.mutex);
        // The switch keeps the chatter off; what went wrong is always told.
        if (level == LogLevel::Info && !s.enabled && s.forced == 0) return;
        if (level != LogLevel::Info) AppendToFile(s, Prefix(level), message);
        // The sink is copied here and called after the lock is released; the mutex is not
        // recursive, so a sink that logs or calls SetSink would otherwise deadlock.
        sink = s.sink;
    }
    if (sink) {
        sink(level, message);
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

void Log::SetFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    // Nothing is opened here; the next warning or error opens the new path.
    if (s.out) std::fclose(s.out);
    s.out = nullptr;
    s.file = file;
    s.fileMax = maxBytes;
    s.written = 0;
}

LogCapture::LogCapture() : wasEnabled_(Log::IsEnabled()) {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(linesMutex_);  // lines may come from other threads
        lines_.push_back({level, std::string(text)});
    });
    std::lock_guard lock(State().mutex);
    ++State().forced;
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    std::lock_guard lock(State().mutex);
    --State().forced;  // a count, so that an outer capture keeps seeing lines after an inner one ends
    // Also undoes any SetEnabled call made during the capture.
    State().enabled = wasEnabled_;
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
