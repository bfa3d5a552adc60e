/*
 * Passes signal numbers from an asynchronous handler to ordinary code through one process-wide
 * pipe. The constructor opens the pipe before installing the handlers, and the destructor restores
 * the old handlers before closing it, so a signal arriving in between still has a pipe to write
 * to. Poll empties the pipe without waiting.
 */
#include "Engine/Platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "Engine/Log.h"

namespace Engine {

namespace {
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> g_previous{};

extern "C" void OnQuitSignal(int signo) {
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe already holds a request; nothing else may be done here.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}
}  // namespace

QuitSignals::QuitSignals() {
    if (g_pipe[0] >= 0) throw FatalError("the quit signals are already handled");
    if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        throw FatalError(std::string("cannot prepare for quit signals: ") + std::strerror(errno));
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls that support restarting resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    // The -1 lets a later instance pass the constructor's check.
    g_pipe[0] = g_pipe[1] = -1;
}

int QuitSignals::Poll() {
    unsigned char byte = 0;
    int first = 0;
    // Drain it: several signals before one look at the pipe are one quit request.
    while (::read(g_pipe[0], &byte, 1) == 1)
        if (first == 0) first = byte;
    return first;
}

}  // namespace Engine
