#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/app/WebResponse.h"
#include "platform/app/WebUrl.h"
#include "platform/engine/EngineService.h"

namespace varn {

class WebRequest;

// Runs web requests on worker threads and hands their results back on the main thread at
// the start of the next frame. Up to kMaxWorkers requests are in flight at once; more
// wait their turn. Destroying the service (with its engine) drops queued requests, cancels
// those in flight and waits at most kShutdownWait for them: a worker still stuck after that
// is left to finish on its own. Workers never hold a request (whose listeners belong to the
// game) or anything of the service's but the shared queue, so one left behind is harmless.
class WebRequestService : public EngineService {
public:
    static constexpr std::size_t kMaxWorkers = 4;
    static constexpr std::chrono::milliseconds kShutdownWait{500};

    WebRequestService();
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;
    ~WebRequestService() override;

    // Performs the request on a worker; an answer body longer than maxBodyBytes fails it.
    void Submit(std::shared_ptr<WebRequest> request, WebUrl url, float timeoutSeconds, std::size_t maxBodyBytes);
    // Completes the request with a known answer at the start of the next frame.
    void Finish(std::shared_ptr<WebRequest> request, WebResponse response);
    // Requests submitted or finished whose results have not been handed back yet.
    std::size_t PendingCount() const;

    void BeginFrame() override;

private:
    using JobId = std::uint64_t;
    struct Job {
        JobId id = 0;
        WebUrl url;
        std::string address;
        float timeoutSeconds = 0.0f;
        std::size_t maxBodyBytes = 0;
    };
    struct Answered {
        JobId id = 0;
        WebResponse response;
    };
    struct Done {
        std::shared_ptr<WebRequest> request;
        WebResponse response;
    };
    // What the workers share with the service; it lives as long as the last of them.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<Job> jobs;
        std::vector<Answered> answered;
        std::size_t idleWorkers = 0;
        std::size_t inFlight = 0;
        bool stopping = false;
        std::atomic<bool> cancel{false};
    };

    void StartWorkerIfNeeded();
    static void WorkerLoop(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    // Main thread only: the requests on their way, by job, and the answers known locally.
    std::unordered_map<JobId, std::shared_ptr<WebRequest>> waiting_;
    JobId lastJob_ = 0;
    std::vector<Done> local_;
    std::vector<Answered> answering_;
    std::vector<Done> completing_;
    std::vector<std::thread> workers_;
};

}  // namespace varn
