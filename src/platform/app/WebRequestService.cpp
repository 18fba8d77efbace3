#include "platform/app/WebRequestService.h"

#include <utility>

#include "platform/app/HttpTransport.h"
#include "platform/app/WebRequest.h"

namespace varn {

WebRequestService::~WebRequestService() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WebRequestService::Submit(std::shared_ptr<WebRequest> request, WebUrl url, float timeoutSeconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string address = request->Url();
        jobs_.push_back({std::move(request), std::move(url), address, timeoutSeconds});
        StartWorkerIfNeeded();
    }
    wake_.notify_one();
}

void WebRequestService::Finish(std::shared_ptr<WebRequest> request, WebResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back({std::move(request), std::move(response)});
}

std::size_t WebRequestService::PendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + inFlight_ + done_.size();
}

void WebRequestService::StartWorkerIfNeeded() {
    if (idleWorkers_ >= jobs_.size() || workers_.size() >= kMaxWorkers) return;
    ++idleWorkers_;
    workers_.emplace_back([this] { WorkerLoop(); });
}

void WebRequestService::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        --idleWorkers_;
        ++inFlight_;
        lock.unlock();
        WebResponse response = HttpTransport::Get(job.url, job.address, job.timeoutSeconds);
        lock.lock();
        --inFlight_;
        ++idleWorkers_;
        if (!stopping_) done_.push_back({std::move(job.request), std::move(response)});
    }
}

void WebRequestService::BeginFrame() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return;
        completing_.swap(done_);
    }
    // Listeners may start new requests, so they run outside the lock.
    for (Done& done : completing_) done.request->Complete(std::move(done.response));
    completing_.clear();
}

}  // namespace varn
