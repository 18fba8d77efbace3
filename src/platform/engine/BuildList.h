#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varn {

class Engine;

// The build list: scene builders by index and name.
class BuildList {
public:
    using Builder = std::function<void(Engine&)>;

    // Adds a scene at the given build index (gaps are allowed: indices without a scene
    // are simply not loadable).
    void Add(int index, std::string name, Builder builder);
    int IndexOf(std::string_view name) const;
    bool Has(int index) const;
    const std::string& NameOf(int index) const;
    const Builder* BuilderOf(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace varn
