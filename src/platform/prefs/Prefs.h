#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace varn {

// The engine-wide saved-progress store the game reads and writes by key.
//
// Every call goes to the current PrefsStore. Until Open() or OpenDefault() is called the current
// store lives in memory only (no file, nothing logged), which is what tests and headless tools
// that never open a file get. Open() replaces the current store: the old one is closed first,
// after a last attempt to save anything still pending.
//
// Reads never touch the disk. Set* returns true once the value is durable; false means it is kept
// in memory and will be saved by a later write or by RetryPending(), which the frame loop calls
// every frame (it costs nothing while nothing is pending).
class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);

    static PrefsStore& Open(const std::string& path, PrefsOptions options = {});
    static PrefsStore& OpenDefault();
    static PrefsStore& Current();
    static void Close();
    static bool RetryPending();
    // See PrefsStore::BeginTransaction; PrefsTransaction pairs them for a scope.
    static void BeginTransaction();
    static bool CommitTransaction();
};

}  // namespace varn
