#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace varn {

class PrefsStore;

// `varn prefs`: the only place where the saved progress is listed key by key or deleted (the
// game never does either). Each operation returns an exit code and writes its result to out
// and its complaints to err. Reading (list, get) never creates, moves or writes anything: a
// store file that does not exist shows an empty store, a file that is not a store is refused.
// Writing to a file that is not a store moves it aside as the game does.
class PrefsCommand {
public:
    PrefsCommand(std::string path, std::ostream& out, std::ostream& err);

    // One line per key, sorted: KEY<tab>TYPE<tab>VALUE.
    int List();
    // The value alone; exit 1 when the key is absent.
    int Get(const std::string& key);
    // type is int, float or string; a value that does not read as the type is exit 2.
    int Set(const std::string& type, const std::string& key, const std::string& value);
    // Exit 1 when the key is absent.
    int Delete(const std::string& key);
    // Deletes every key.
    int Reset();
    int Path();

    // The float as `list` and `get` show it: the shortest text that reads back the same.
    static std::string FormatFloat(float value);

private:
    bool FileExists() const;
    std::unique_ptr<PrefsStore> OpenForReading();
    bool Saved(bool durable);

    std::string path_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace varn
