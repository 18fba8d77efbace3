#pragma once

#include <filesystem>
#include <string>

namespace varn::test {

// A fresh saved-progress store in a temporary file for one test, removed afterwards.
class TempStore {
public:
    explicit TempStore(const std::string& name);
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace varn::test
