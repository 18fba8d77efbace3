/*
 * Keeps the game's requests in one process-wide state that the runner and client read back. Quit,
 * OpenURL and SetTargetFrameRate write to the journal before they act, so a request leaves its
 * entry even when nothing can carry it out. Reset restores the state but leaves the journal alone.
 */
#include "platform/app/Application.h"

#include <atomic>
#include <utility>

#include "platform/app/Journal.h"
#include "platform/engine/Log.h"

#ifndef VARN_VERSION
#define VARN_VERSION "0.1.0"
#endif

namespace varn {
namespace {

constexpr int kDefaultFrameRate = -1;

struct ApplicationState {
    // Read by the client's frame loop, which may run input on another thread.
    std::atomic<bool> quitRequested{false};
    int targetFrameRate = kDefaultFrameRate;
    Application::UrlOpener urlOpener;
};

// Built on the first call, so it can be used during static initialisation.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

void Application::Quit() {
    Journal::Call("app.quit");
    State().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

void Application::OpenURL(std::string_view url) {
    // Journaled before the check, so an empty URL is recorded too.
    Journal::Call("app.open_url", url);
    if (url.empty()) {
        Log::Error("Application.OpenURL: the URL is empty");
        return;
    }
    if (State().urlOpener) State().urlOpener(std::string(url));
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().urlOpener = std::move(opener);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Journal::Call("app.target_frame_rate", framesPerSecond);
    // Passing 0 journals 0 but stores -1, which TargetFrameRate then returns.
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}

std::string_view Application::Platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

std::string_view Application::Version() {
    return VARN_VERSION;
}

void Application::Reset() {
    ApplicationState& state = State();
    state.quitRequested = false;
    state.targetFrameRate = kDefaultFrameRate;
    state.urlOpener = nullptr;
}

}  // namespace varn
