/*
 * Keeps one PrefsStore for the whole process and forwards the keyed calls to it. Current creates
 * the store on demand, while Open and Close destroy the old one, so references to it must not be
 * used afterwards.
 */
#include "platform/prefs/Prefs.h"

#include <memory>

namespace varn {
namespace {

// A function-local static, so it is ready for callers during static initialisation, and a store
// still open at normal exit is destroyed then.
std::unique_ptr<PrefsStore>& Slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsStore& Prefs::Current() {
    std::unique_ptr<PrefsStore>& store = Slot();
    if (!store) store = std::make_unique<PrefsStore>();
    return *store;
}

PrefsStore& Prefs::Open(const std::string& path, PrefsOptions options) {
    // The old store goes first so it never shares the file with its successor.
    Slot().reset();
    Slot() = std::make_unique<PrefsStore>(path, std::move(options));
    return *Slot();
}

PrefsStore& Prefs::OpenDefault() {
    return Open(PrefsStore::DefaultPath());
}

// A later call builds a new in-memory store, so values set after this never reach the file.
void Prefs::Close() {
    Slot().reset();
}

void Prefs::BeginTransaction() {
    Current().BeginTransaction();
}

bool Prefs::CommitTransaction() {
    return Current().CommitTransaction();
}

bool Prefs::RetryPending() {
    return Current().RetryPending();
}

// A value stored under another type gives the fallback; nothing is converted.
int Prefs::GetInt(std::string_view key, int fallback) {
    return Current().GetInt(key, fallback);
}
bool Prefs::SetInt(std::string_view key, int value) {
    return Current().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Current().GetFloat(key, fallback);
}
bool Prefs::SetFloat(std::string_view key, float value) {
    return Current().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Current().GetString(key, fallback);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().Has(key);
}

}  // namespace varn
