#pragma once
// One background thread for work that must not hold up the frame (reading a large answer from outside).
//
// Run hands a job to the thread; jobs run one at a time in the order given. A job returns the continuation
// that finishes its work on the main thread: it is posted to the MainThreadQueue given at construction and
// runs at the next drain (the start of a frame), never on the worker. The destructor drops jobs not started,
// waits for the one under way and drops every continuation not yet run, so a continuation never runs after
// its WorkerThread (and so its owner) is gone. The thread starts at the first Run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Engine/TaskQueue.h"

namespace Engine {

class WorkerThread {
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    // `mainThread` is not owned and outlives this object.
    explicit WorkerThread(MainThreadQueue& mainThread) : mainThread_(&mainThread) {}
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Run(Job job);
    // Blocks until every job handed in so far has run and posted its continuation (for tests).
    void WaitUntilIdle();

private:
    void Loop();

    MainThreadQueue* mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // shared only with posted continuations
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Engine
