/*
 * Carries requests from the main thread to the workers and back. Submit files the request in
 * waiting_ under a job number and queues a Job of plain data; a worker performs it and pushes an
 * answer with that number; BeginFrame matches the two and completes the request. Finish bypasses
 * the workers by way of local_. The mutex in Shared guards what both sides touch, apart from the
 * atomic cancel flag, which HttpTransport::Get receives while the lock is free.
 */
#include "platform/app/WebRequestService.h"

#include <utility>

#include "platform/app/HttpTransport.h"
#include "platform/app/WebRequest.h"

namespace varn {

WebRequestService::WebRequestService() : shared_(std::make_shared<Shared>()) {}

WebRequestService::~WebRequestService() {
    bool settled = false;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
        shared_->cancel = true;
        shared_->jobs.clear();
        shared_->wake.notify_all();
        // wait_for gives up the mutex while waiting; a worker needs it to lower inFlight.
        settled = shared_->idle.wait_for(lock, kShutdownWait, [this] { return shared_->inFlight == 0; });
    }
    for (std::thread& worker : workers_) {
        // With nothing in flight, the workers are waiting or returning, so join ends soon.
        // Otherwise it could block past the time limit.
        if (settled) {
            worker.join();
        } else {
            worker.detach();
        }
    }
}

void WebRequestService::Submit(std::shared_ptr<WebRequest> request, WebUrl url, float timeoutSeconds,
                               std::size_t maxBodyBytes) {
    const JobId id = ++lastJob_;
    // Copied before the request is moved away, so that the job holds no reference into it.
    const std::string address = request->Url();
    waiting_.emplace(id, std::move(request));
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back({id, std::move(url), address, timeoutSeconds, maxBodyBytes});
        StartWorkerIfNeeded();
    }
    shared_->wake.notify_one();
}

void WebRequestService::Finish(std::shared_ptr<WebRequest> request, WebResponse response) {
    local_.push_back({std::move(request), std::move(response)});
}

std::size_t WebRequestService::PendingCount() const {
    return waiting_.size() + local_.size();
}

void WebRequestService::StartWorkerIfNeeded() {
    // The new job is already queued and counts here: 1 idle worker and 1 job start nothing, 1 idle
    // worker and 2 jobs start another thread. The caller holds the mutex.
    if (shared_->idleWorkers >= shared_->jobs.size() || workers_.size() >= kMaxWorkers) return;
    // Counted before the thread runs, so another Submit in the meantime sees this worker as
    // available.
    ++shared_->idleWorkers;
    workers_.emplace_back([shared = shared_] { WorkerLoop(shared); });
}

void WebRequestService::WorkerLoop(const std::shared_ptr<Shared>& shared) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
        if (shared->stopping) return;
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        --shared->idleWorkers;
        ++shared->inFlight;
        lock.unlock();
        WebResponse response =
            HttpTransport::Get(job.url, job.address, job.timeoutSeconds, job.maxBodyBytes, &shared->cancel);
        lock.lock();
        --shared->inFlight;
        ++shared->idleWorkers;
        if (!shared->stopping) shared->answered.push_back({job.id, std::move(response)});
        if (shared->inFlight == 0) shared->idle.notify_all();
    }
}

void WebRequestService::BeginFrame() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        answering_.swap(shared_->answered);
    }
    if (answering_.empty() && local_.empty()) return;
    // Local answers complete ahead of the workers'. A Finish called by a listener below lands in
    // the emptied local_ and waits for the next frame.
    completing_.swap(local_);
    for (Answered& answer : answering_) {
        auto found = waiting_.find(answer.id);
        if (found == waiting_.end()) continue;
        completing_.push_back({std::move(found->second), std::move(answer.response)});
        waiting_.erase(found);
    }
    answering_.clear();
    // Listeners may start new requests, so they run after the lists are settled.
    for (Done& done : completing_) done.request->Complete(std::move(done.response));
    completing_.clear();
}

}  // namespace varn
