/*
 * Lists, reads, changes and deletes saved values for `varn prefs`, opening the store anew in each
 * operation that needs it. List and Get go through OpenForReading, which opens read-only and
 * reports a file it cannot read; Set, Delete and Reset open for writing and pass the store's
 * answer through Saved, which turns a change that was not made durable into a message and a
 * failure code. Each of them but Set looks for the file first, so a missing file is answered
 * without opening a store.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>

#include "app/ExitCode.h"
#include "platform/engine/PrintableText.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

// Both callers pass the type the store itself has just reported for this key, so the getter fits
// the stored value.
std::string ValueText(const PrefsStore& store, const std::string& key, PrefType type) {
    switch (type) {
        case PrefType::Int:
            return std::to_string(store.GetInt(key));
        case PrefType::Float:
            return PrefsCommand::FormatFloat(store.GetFloat(key));
        case PrefType::String:
            return store.GetString(key);
    }
    return {};
}

// A text for one field of a KEY<tab>TYPE<tab>VALUE line: control characters as \xNN. False when
// something had to be escaped.
bool OneLine(const std::string& text, std::string& shown) {
    shown = PrintableText::Escape(text);
    // Comparing sizes is enough, because an escape is longer than the character it stands for: a
    // tab, one character, becomes the four of \x09.
    return shown.size() == text.size();
}

// The whole text must be the number: "12x" stops early and "" reads nothing, so both fail.
// from_chars also refuses spaces and a leading '+', and reports a value too large for an int
// through ec.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    const char* first = text.data();
    // from_chars takes no leading '+', so it is stepped over here: "+1.5" reads as 1.5.
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan"; isfinite keeps them out of the store.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

PrefsCommand::PrefsCommand(std::string path, std::ostream& out, std::ostream& err)
    : path_(std::move(path)), out_(out), err_(err) {}

// to_chars without a precision writes the fewest digits that read back the same: 0.1f gives "0.1",
// where std::to_string would give "0.100000".
std::string PrefsCommand::FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

bool PrefsCommand::FileExists() const {
    // The error_code overload does not throw; when the file system cannot answer, the file counts
    // as absent.
    std::error_code ec;
    return std::filesystem::exists(path_, ec);
}

bool PrefsCommand::Saved(bool durable) {
    if (!durable) err_ << "varn prefs: the change did not reach " << path_ << " (see the messages above)\n";
    return durable;
}

// The commands that only read never create, move or write anything.
std::unique_ptr<PrefsStore> PrefsCommand::OpenForReading() {
    PrefsOptions options;
    options.readOnly = true;
    auto store = std::make_unique<PrefsStore>(path_, options);
    // The complaint is printed here, so a caller that gets null only has to return its exit code.
    if (store->OpenError().empty()) return store;
    err_ << "varn prefs: '" << path_ << "' is not a store this program can read: " << store->OpenError() << '\n';
    return nullptr;
}

int PrefsCommand::List() {
    if (!FileExists()) return kExitOk;
    std::unique_ptr<PrefsStore> opened = OpenForReading();
    if (!opened) return kExitUsage;
    const PrefsStore& store = *opened;
    std::string shown;
    for (const std::string& key : store.Keys()) {
        // The key comes from this store's own Keys(), so the optional is dereferenced without a
        // test.
        PrefType type = *store.Type(key);
        // Rows no command writes (another program's, a hand edit) must not break the lines.
        if (!OneLine(ValueText(store, key, type), shown)) {
            err_ << "varn prefs: the value of '" << key << "' holds control characters; they are shown as \\xNN\n";
        }
        out_ << key << '\t' << PrefTypeName(type) << '\t' << shown << '\n';
    }
    return kExitOk;
}

int PrefsCommand::Get(const std::string& key) {
    std::optional<PrefType> type;
    std::string value;
    if (FileExists()) {
        std::unique_ptr<PrefsStore> store = OpenForReading();
        if (!store) return kExitUsage;
        type = store->Type(key);
        if (type) value = ValueText(*store, key, *type);
    }
    // A missing file and a missing key both leave `type` empty and end here with the same message
    // and code.
    if (!type) {
        err_ << "varn prefs: no key '" << key << "' in " << path_ << '\n';
        return kExitFailed;
    }
    out_ << value << '\n';
    return kExitOk;
}

int PrefsCommand::Set(const std::string& type, const std::string& key, const std::string& value) {
    int intValue = 0;
    float floatValue = 0.0f;
    if (type == "int" && !ParseInt(value, intValue)) {
        err_ << "varn prefs: '" << value << "' is not an int\n";
        return kExitUsage;
    }
    if (type == "float" && !ParseFloat(value, floatValue)) {
        err_ << "varn prefs: '" << value << "' is not a float\n";
        return kExitUsage;
    }
    if (type != "int" && type != "float" && type != "string") {
        err_ << "varn prefs: unknown type '" << type << "' (int, float or string)\n";
        return kExitUsage;
    }
    // Every check of type, value and key comes before the store is opened for writing, since that
    // open may already move a file aside; a usage error leaves the file untouched.
    if (std::string problem = PrefsStore::KeyProblem(key); !problem.empty()) {
        err_ << "varn prefs: the key " << problem << '\n';
        return kExitUsage;
    }
    if (std::string problem = type == "string" ? PrefsStore::TextProblem(value) : ""; !problem.empty()) {
        err_ << "varn prefs: the value " << problem << '\n';
        return kExitUsage;
    }
    PrefsStore store(path_);
    bool durable = type == "int"     ? store.SetInt(key, intValue)
                   : type == "float" ? store.SetFloat(key, floatValue)
                                     : store.SetString(key, value);
    return Saved(durable) ? kExitOk : kExitFailed;
}

int PrefsCommand::Delete(const std::string& key) {
    if (!FileExists()) {
        err_ << "varn prefs: no key '" << key << "' in " << path_ << '\n';
        return kExitFailed;
    }
    PrefsStore store(path_);
    if (!store.Has(key)) {
        err_ << "varn prefs: no key '" << key << "' in " << path_ << '\n';
        return kExitFailed;
    }
    return Saved(store.Delete(key)) ? kExitOk : kExitFailed;
}

int PrefsCommand::Reset() {
    if (!FileExists()) return kExitOk;
    PrefsStore store(path_);
    // Counted before DeleteAll, because afterwards there is nothing left to count.
    std::size_t count = store.Size();
    if (!Saved(store.DeleteAll())) return kExitFailed;
    out_ << "deleted " << count << (count == 1 ? " key" : " keys") << '\n';
    return kExitOk;
}

int PrefsCommand::Path() {
    out_ << path_ << '\n';
    return kExitOk;
}

}  // namespace varn
