#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varn {

// The application as the game sees it: quitting, opening web pages, the frame rate it
// asks for, and what it runs on. Every request is journaled (see Journal).
//
// Headless, requests are only recorded: Quit sets a flag that the runner and the desktop
// client read at the end of the frame, and OpenURL goes to the URL opener the client
// installs (none by default).
class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Journals "app.quit" and asks the program to end.
    static void Quit();
    static bool IsQuitRequested();

    // Journals "app.open_url <url>" and hands the address to the URL opener.
    static void OpenURL(std::string_view url);
    static void SetUrlOpener(UrlOpener opener);

    // Journals "app.target_frame_rate <fps>"; 0 or less means the platform's default.
    static void SetTargetFrameRate(int framesPerSecond);
    // -1 until the game sets one.
    static int TargetFrameRate();

    // "Linux", "Windows", "macOS" or "Unknown".
    static std::string_view Platform();
    // The version of the game, as "major.minor.patch".
    static std::string_view Version();

    // Back to the state of a fresh start: no quit asked, default frame rate, no URL opener.
    static void Reset();
};

}  // namespace varn
