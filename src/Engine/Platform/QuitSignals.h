#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) turned into a quit request that the main
// loop reads between frames, so that the game quits through its usual quit path (the record and the
// preferences saved) instead of dying with nothing written.
//
// The handler does nothing but write the signal's number into a non-blocking pipe (the self-pipe: one
// async-signal-safe call); all the work happens in the loop. Child processes are not affected: the signals
// stay unblocked and the pipe is closed on exec. One instance at a time; the previous handlers come back
// when it is destroyed.

namespace Engine {

class QuitSignals {
public:
    QuitSignals();   // installs the handlers; throws FatalError when that fails
    ~QuitSignals();  // puts the previous handlers back
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The first quit signal received since the last call, or 0 when none came. Never blocks.
    [[nodiscard]] int Poll();
};

}  // namespace Engine
