#include "Engine/TaskQueue.h"

#include <exception>
#include <string>

#include "Engine/Log.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // A task that throws is logged and dropped; the tasks after it still run, so no posted work is lost.
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("A main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("A main-thread task failed");
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

}  // namespace Engine
