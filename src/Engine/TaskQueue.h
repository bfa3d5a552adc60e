#pragma once
// Work handed to the main thread from elsewhere (a finished background task, a service callback).
// Post may be called from any thread; the scene drains the queue at the start of each frame.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> task);
    // Runs the tasks posted before the call, in posting order. Tasks posted while draining wait for the next
    // drain, so a task that posts itself again cannot stall the frame. A task that throws is logged as an
    // error and the rest still run.
    void Drain();
    [[nodiscard]] bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace Engine
