/*
 * Starts HTTP GETs and delivers their answers. Get and GetNow journal the call and share the same
 * local checks; what passes goes to WebRequestService or, for GetNow, straight to HttpTransport on
 * the calling thread. With an engine running, even a refusal known at once is queued through
 * Finish, so Get returns a request that is still in progress. Complete later stores the answer and
 * runs the listeners.
 */
#include "platform/app/WebRequest.h"

#include <cmath>
#include <utility>

#include "platform/app/HttpTransport.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/app/WebRequestService.h"
#include "platform/app/WebUrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

WebResponse Failure(std::string error) {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

// The answer a request gets without going to the network, if any: bad addresses, bad
// timeouts, and no network.
bool AnswerLocally(std::string_view address, float timeoutSeconds, WebUrl& url, WebResponse& answer) {
    std::string error;
    // Parsing comes first because the next check needs url.scheme. It also refuses blanks and
    // control characters, so the messages below can print the address as it stands.
    if (!WebUrl::Parse(address, url, error)) {
        Log::Error("WebRequest: " + error);
        answer = Failure(std::move(error));
        return true;
    }
    if (url.scheme == "https" && !HttpTransport::SupportsHttps()) {
        answer = Failure("https is not supported in this build: " + std::string(address));
        Log::Error("WebRequest: " + answer.error);
        return true;
    }
    // The negated comparison also catches NaN, which is not above 0; isfinite then refuses
    // infinity.
    if (!(timeoutSeconds > 0.0f) || !std::isfinite(timeoutSeconds)) {
        answer = Failure("web request to " + std::string(address) +
                         ": the timeout must be a number of seconds above 0, got " + std::to_string(timeoutSeconds));
        Log::Error("WebRequest: " + answer.error);
        return true;
    }
    if (!Network::IsOnline()) {
        answer = Failure("web request to " + std::string(address) + " failed: the network is not reachable");
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url, float timeoutSeconds, std::size_t maxBodyBytes) {
    Journal::Call("web.get", url);
    auto request = std::make_shared<WebRequest>(std::string(url));
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        // Nothing would ever hand the result back.
        request->Complete(Failure("web request to " + WebUrl::Printable(url) +
                                  ": no engine is running to complete it; use WebRequest::GetNow"));
        Log::Error("WebRequest: " + request->Error());
        return request;
    }
    WebRequestService& service = engine->Service<WebRequestService>();
    WebUrl parsed;
    WebResponse answer;
    if (AnswerLocally(url, timeoutSeconds, parsed, answer)) {
        service.Finish(request, std::move(answer));
    } else {
        service.Submit(request, std::move(parsed), timeoutSeconds, maxBodyBytes);
    }
    return request;
}

WebResponse WebRequest::GetNow(std::string_view url, float timeoutSeconds, std::size_t maxBodyBytes) {
    Journal::Call("web.get", url);
    WebUrl parsed;
    WebResponse answer;
    if (AnswerLocally(url, timeoutSeconds, parsed, answer)) return answer;
    return HttpTransport::Get(parsed, std::string(url), timeoutSeconds, maxBodyBytes);
}

void WebRequest::OnCompleted(Listener listener) {
    if (!listener) return;
    if (IsDone()) {
        listener(*this);
        return;
    }
    listeners_.push_back(std::move(listener));
}

void WebRequest::Complete(WebResponse response) {
    // A request completes once: a second answer is dropped and cannot replace the first.
    if (IsDone()) return;
    response_ = std::move(response);
    std::vector<Listener> listeners;
    // The listeners run from a local list. response_ is already set, so one that calls OnCompleted
    // again has its new listener run at once, and no vector grows during the loop.
    listeners.swap(listeners_);
    for (Listener& listener : listeners) listener(*this);
}

}  // namespace varn
