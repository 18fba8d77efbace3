#pragma once

#include <iosfwd>
#include <string>

namespace varn {

// `varn prefs`: the only place where the saved progress is listed key by key or deleted (the
// game never does either). Each operation returns an exit code and writes its result to out
// and its complaints to err. Reading a store file that does not exist shows an empty store
// without creating the file.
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
    bool Saved(bool durable);

    std::string path_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace varn
