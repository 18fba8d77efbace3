#pragma once

namespace varn {

class Engine;

// A small scene for the scenario runner's own scenarios (tests/scenarios/engine): a manager
// with a class-level instance and fields of every kind, probes, a shelf of boxes (the last one
// inactive) and an inactive object. docs/scenarios.md shows its layout.
class RunnerTestScene {
public:
    static constexpr const char* kName = "RunnerTest";
    static void Build(Engine& engine);
};

}  // namespace varn
