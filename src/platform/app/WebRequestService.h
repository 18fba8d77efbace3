#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/WebResponse.h"
#include "platform/app/WebUrl.h"
#include "platform/engine/EngineService.h"

namespace varn {

class WebRequest;

// Runs web requests on worker threads and hands their results back on the main thread at
// the start of the next frame. Up to kMaxWorkers requests are in flight at once; more
// wait their turn. Destroying the service (with its engine) drops queued requests and
// waits for those in flight, each bounded by its timeout.
class WebRequestService : public EngineService {
public:
    static constexpr std::size_t kMaxWorkers = 4;

    WebRequestService() = default;
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;
    ~WebRequestService() override;

    // Performs the request on a worker.
    void Submit(std::shared_ptr<WebRequest> request, WebUrl url, float timeoutSeconds);
    // Completes the request with a known answer at the start of the next frame.
    void Finish(std::shared_ptr<WebRequest> request, WebResponse response);
    // Requests submitted or finished whose results have not been handed back yet.
    std::size_t PendingCount() const;

    void BeginFrame() override;

private:
    struct Job {
        std::shared_ptr<WebRequest> request;
        WebUrl url;
        std::string address;
        float timeoutSeconds = 0.0f;
    };
    struct Done {
        std::shared_ptr<WebRequest> request;
        WebResponse response;
    };

    void StartWorkerIfNeeded();
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    std::vector<Done> completing_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
};

}  // namespace varn
