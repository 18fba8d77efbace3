#pragma once

#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace varn {

class Engine;

// The full-screen panel a shown ad is drawn as: a black canvas over everything with the
// ad's format and network, and a close button. It survives scene loads while the ad is up.
class AdPanel {
public:
    static constexpr const char* kObjectName = "AdPanel";
    static constexpr int kSortingOrder = 30000;

    // Replaces any panel already up. `onClose` runs when the close button is clicked.
    void Open(Engine& engine, const std::string& caption, std::function<void()> onClose);
    void Close(Engine& engine);
    bool IsOpen() const { return static_cast<bool>(root_); }

private:
    ObjectRef root_;
};

}  // namespace varn
