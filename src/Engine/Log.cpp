/*
 * Sends log lines to one process-wide sink, or to stderr when none is set. The three grades share
 * Write, which reads the switch, the count of live captures and the sink from one mutex-guarded
 * state. A LogCapture swaps in its own sink and raises that count, then undoes both when it ends.
 */
#include "Engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool enabled = true;
    int forced = 0;  // live captures; they see lines even when the log is switched off
};

LogState& State() {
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

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Log::Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled && s.forced == 0) return;
        // Copied so that the call below runs with the mutex released; a sink that itself logs
        // would otherwise lock a non-recursive mutex twice.
        sink = s.sink;
    }
    if (sink) {
        sink(level, message);
    } else {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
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

LogCapture::LogCapture() : wasEnabled_(Log::IsEnabled()) {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(linesMutex_);  // lines may come from other threads
        lines_.push_back({level, std::string(text)});
    });
    // Taken only now, because IsEnabled and SetSink lock the same mutex themselves.
    std::lock_guard lock(State().mutex);
    ++State().forced;
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    std::lock_guard lock(State().mutex);
    --State().forced;  // a count, so that an outer capture keeps seeing lines after an inner one ends
    // Like the sink, the switch returns to its state at construction, undoing any SetEnabled made
    // meanwhile; nested captures must end innermost first.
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
