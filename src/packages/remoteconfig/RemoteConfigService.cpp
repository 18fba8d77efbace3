/*
 * Turns each accepted fetch into one completion that sets the configuration and tells the
 * listeners. FetchConfigs raises fetching_ and picks a source: the HTTP request calls Complete
 * from its own callback, while the other sources park an Answer that BeginFrame hands to Complete.
 * Complete takes the answer or falls back to the cache, and both ways end in CompleteWith. That
 * step lowers fetching_, without which no further fetch could start.
 */
#include "packages/remoteconfig/RemoteConfigService.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/app/BoundedFile.h"
#include "platform/app/Journal.h"
#include "platform/app/Network.h"
#include "platform/app/WebRequest.h"
#include "platform/engine/Log.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Not JSON, so it drives Complete down its rejection path.
constexpr const char* kGarbage = "<html>502 Bad Gateway</html>";

bool ReadBounded(const std::string& path, std::string& text, std::string& error) {
    return BoundedFile::Read(path, RemoteAppConfig::kMaxAnswerBytes, text, error) == BoundedFile::Outcome::Read;
}

}  // namespace

RemoteConfigService::~RemoteConfigService() {
    // Members are destroyed in reverse order, so appConfig_ would otherwise go before the request
    // whose callback writes to it through `this`.
    request_.reset();
}

void RemoteConfigService::InitializeAsync(InitCallback callback) {
    pendingInits_.push_back(std::move(callback));
}

RemoteConfigService::ListenerId RemoteConfigService::AddFetchCompleted(FetchListener listener) {
    // Ids start at 1 and are not reused after a removal.
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void RemoteConfigService::RemoveFetchCompleted(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void RemoteConfigService::SimulateValue(const std::string& key, RemoteAppConfig::Value value) {
    if (!simulated_) simulated_ = Simulation{};
    // Setting a value also ends an earlier Unreachable or Garbage simulation.
    simulated_->answer = SimulatedAnswer::Values;
    simulated_->values.Set(key, std::move(value));
}

void RemoteConfigService::SimulateAnswer(SimulatedAnswer answer) {
    if (!simulated_) simulated_ = Simulation{};
    simulated_->answer = answer;
}

// ---------------------------------------------------------------- fetching

void RemoteConfigService::FetchConfigs() {
    Journal::Call("remote.fetch");
    // A call made during a fetch starts nothing; the completion already on its way serves both
    // callers.
    if (fetching_) return;
    fetching_ = true;
    // Checked before the simulation, so a simulated source fails offline as well.
    if (!Network::IsOnline()) {
        FinishLater({false, {}, "the remote configuration service", "no network connection"});
        return;
    }
    if (simulated_) {
        FinishLater(SimulatedAnswerNow());
        return;
    }
    switch (settings_.source) {
        case RemoteConfigSettings::Source::Http:
            StartHttpFetch();
            return;
        case RemoteConfigSettings::Source::File:
            FinishLater(ReadFileSource());
            return;
        case RemoteConfigSettings::Source::Off:
            // Off still completes: the answer counts as not reached, so the cache or the defaults
            // are used.
            FinishLater({false, {}, "the remote configuration", settings_.offReason});
    }
}

void RemoteConfigService::FinishLater(Answer answer) {
    // Parked until BeginFrame, so listeners do not run inside FetchConfigs. One slot is enough
    // because fetching_ holds off a second fetch.
    readyAnswer_ = std::move(answer);
}

RemoteConfigService::Answer RemoteConfigService::SimulatedAnswerNow() const {
    switch (simulated_->answer) {
        case SimulatedAnswer::Unreachable:
            return {false, {}, "the remote configuration service", "unreachable"};
        case SimulatedAnswer::Garbage:
            return {true, kGarbage, "the remote configuration service", {}};
        case SimulatedAnswer::Values:
            break;
    }
    // Sent as JSON text so that simulated values pass through the same parsing and caching as a
    // real answer.
    return {true, simulated_->values.ToJson(), "the remote configuration service", {}};
}

RemoteConfigService::Answer RemoteConfigService::ReadFileSource() const {
    Answer answer;
    answer.what = "'" + settings_.file + "'";
    std::string error;
    answer.reached = ReadBounded(settings_.file, answer.body, error);
    if (!answer.reached) answer.error = "the file cannot be read: " + error;
    return answer;
}

void RemoteConfigService::StartHttpFetch() {
    request_ = WebRequest::Get(settings_.endpoint, static_cast<float>(settings_.timeoutSeconds),
                               RemoteAppConfig::kMaxAnswerBytes);
    // Copied so that messages name the address that was asked, even if Configure changes the
    // settings meanwhile.
    std::string url = settings_.endpoint;
    request_->OnCompleted([this, url](const WebRequest& request) {
        Answer answer;
        answer.what = url;
        // Only 200 counts as an answer; a 204, for example, leads to the cache.
        if (request.Result() == WebRequestResult::Success && request.ResponseCode() == 200) {
            answer.reached = true;
            answer.body = request.Text();
        } else if (request.Result() == WebRequestResult::ConnectionError) {
            answer.error = request.Error();
        } else {
            answer.error = "answered HTTP " + std::to_string(request.ResponseCode());
        }
        Complete(answer);
    });
}

void RemoteConfigService::BeginFrame() {
    if (readyAnswer_) {
        Answer answer = std::move(*readyAnswer_);
        // Emptied before Complete, because a listener may call FetchConfigs and park a new answer.
        // Resetting afterwards would discard that answer and leave fetching_ set for good.
        readyAnswer_.reset();
        Complete(answer);
    }
    if (!pendingInits_.empty()) {
        std::vector<InitCallback> running;
        // Swapped out so that a callback may call InitializeAsync: the new entry waits for the
        // next frame and does not disturb this loop.
        running.swap(pendingInits_);
        bool ok = simulated_.has_value() || settings_.source != RemoteConfigSettings::Source::Off;
        for (InitCallback& callback : running) {
            if (callback) callback(ok, ok ? std::string() : settings_.offReason);
        }
    }
}

void RemoteConfigService::Complete(const Answer& answer) {
    if (!answer.reached) {
        Log::Warning("remote configuration: cannot reach " + answer.what + " (" + answer.error +
                     "); using the cached values");
        CompleteFromCache();
        return;
    }
    RemoteAppConfig fetched;
    std::string error;
    if (!fetched.Parse(answer.body, error)) {
        Log::Error("remote configuration: the answer from " + answer.what + " is rejected (" + error +
                   "); the cached values are kept");
        CompleteFromCache();
        return;
    }
    // Written before the move below empties `fetched`. A failed write is only logged, and the new
    // values still apply.
    WriteCache(fetched.ToJson());
    appConfig_ = std::move(fetched);
    CompleteWith(RemoteConfigOrigin::Remote);
}

void RemoteConfigService::CompleteFromCache() {
    std::string text;
    bool found = false;
    if (!cachePath_.empty()) {
        std::error_code ec;
        std::string unread;
        // A file that exists but cannot be read counts as no cache; only text that fails to parse
        // is reported as damaged.
        found = fs::exists(cachePath_, ec) && ReadBounded(cachePath_, text, unread);
    } else if (memoryCache_) {
        text = *memoryCache_;
        found = true;
    }
    RemoteAppConfig cached;
    std::string error;
    if (found && cached.Parse(text, error)) {
        appConfig_ = std::move(cached);
        CompleteWith(RemoteConfigOrigin::Cached);
        return;
    }
    if (found) {
        Log::Error("remote configuration: the cache '" + cachePath_ + "' is damaged (" + error +
                   "); using the defaults");
    }
    // Values from an earlier fetch must not remain under origin Default.
    appConfig_.Clear();
    CompleteWith(RemoteConfigOrigin::Default);
}

void RemoteConfigService::CompleteWith(RemoteConfigOrigin origin) {
    // Cleared before the listeners run, so that one of them can start the next fetch.
    fetching_ = false;
    lastOrigin_ = origin;
    ConfigResponse response{origin};
    // A copy, since listeners may add or remove entries while it is walked. One removed during the
    // walk is still called this time, and one added waits for the next completion.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        if (listener) listener(response);
    }
}

bool RemoteConfigService::WriteCache(const std::string& json) {
    if (cachePath_.empty()) {
        memoryCache_ = json;
        return true;
    }
    std::error_code ec;
    // A failure here is not checked, as opening the file below then fails and is reported.
    fs::create_directories(fs::path(cachePath_).parent_path(), ec);
    const std::string temporary = cachePath_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json;
        // Flushed so that a write error such as a full disk shows in the check below, not unseen
        // when the stream closes.
        out.flush();
        if (!out) {
            Log::Error("remote configuration: cannot write the cache '" + temporary + "'; the old cache is kept");
            fs::remove(temporary, ec);
            return false;
        }
    }
    // Renaming over the old cache replaces it whole: a crash leaves the old one or the new one.
    fs::rename(temporary, cachePath_, ec);
    if (ec) {
        // The message is taken before the remove below overwrites `ec`.
        Log::Error("remote configuration: cannot replace the cache '" + cachePath_ + "' (" + ec.message() + ")");
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace varn
