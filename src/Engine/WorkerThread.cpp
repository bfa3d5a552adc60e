/*
 * Passes jobs from Run to Loop through a deque that, with busy_ and stopping_, is guarded by one
 * mutex. wake_ signals a new job or the stop, and idle_ signals that nothing is left to wait for.
 * The job itself runs unlocked, so Run can queue more meanwhile.
 */
#include "Engine/WorkerThread.h"

#include <exception>
#include <string>

#include "Engine/Log.h"

namespace Engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    alive_.reset();  // continuations still in the queue see this and do nothing
}

void WorkerThread::Run(Job job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void WorkerThread::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void WorkerThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Continuation done;
        try {
            // If the job throws, `done` stays empty, nothing is posted, and the loop goes on with
            // the next job.
            done = job();
        } catch (const std::exception& e) {
            Log::Error(std::string("A background job failed: ") + e.what());
        } catch (...) {
            Log::Error("A background job failed");
        }
        if (done)
            mainThread_->Post([alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
                if (alive.lock()) done();
            });
        // busy_ falls only after the post, so WaitUntilIdle returns with the continuation already
        // queued.
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace Engine
