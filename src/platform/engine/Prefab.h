#pragma once

#include <functional>
#include <memory>
#include <string>

namespace varn {

class Engine;
class SceneObject;

// A template: a named builder of a fresh object tree. Instantiating it (Engine::Instantiate)
// builds an independent copy, so references the builder wires between the parts of the
// tree point into that copy.
class Prefab {
public:
    using Builder = std::function<SceneObject&(Engine&)>;

    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    SceneObject& Build(Engine& engine) const { return builder_(engine); }

private:
    std::string name_;
    Builder builder_;
};

using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, Prefab::Builder builder) {
    return std::make_shared<const Prefab>(std::move(name), std::move(builder));
}

}  // namespace varn
