#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/BindingList.h"

namespace varn {

// An event of an on-screen control: bindings to named operations (checked when added,
// see BindingList) and plain listeners. Invoking calls the bindings first, in the order
// they were added, then the listeners. Listeners and bindings added during an invocation
// take part from the next one; clearing during an invocation stops it after the current
// call.
//
// Args is empty (clicks, pointer events) or a single float (a slider's new value), which
// bindings without an argument of their own receive when their operation takes a float.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    bool AddBinding(const Component& owner, const ComponentRef& target, std::string_view operation,
                    Value argument = {}) {
        return bindings_.Add(owner, target, operation, std::move(argument), EventValueKind());
    }
    bool AddBinding(const Component& owner, SceneObject& object, std::string_view typeName, std::string_view operation,
                    Value argument = {}) {
        return bindings_.Add(owner, object, typeName, operation, std::move(argument), EventValueKind());
    }
    void AddListener(Listener listener) {
        if (invoking_ > 0) {
            addedDuringInvoke_.push_back(std::move(listener));
        } else {
            listeners_.push_back(std::move(listener));
        }
    }
    void RemoveAllListeners() {
        if (invoking_ > 0) {
            listenersCleared_ = true;
            addedDuringInvoke_.clear();
        } else {
            listeners_.clear();
        }
    }
    void ClearBindings() { bindings_.Clear(); }

    const BindingList& Bindings() const { return bindings_; }
    std::size_t ListenerCount() const { return listeners_.size(); }
    bool Empty() const { return bindings_.Empty() && listeners_.empty(); }

    void Invoke(const Component& owner, Args... args) {
        bindings_.Call(owner, EventValue(args...));
        ++invoking_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && !listenersCleared_; ++i) listeners_[i](args...);
        if (--invoking_ > 0) return;
        if (listenersCleared_) {
            listeners_.clear();
            listenersCleared_ = false;
        }
        for (Listener& added : addedDuringInvoke_) listeners_.push_back(std::move(added));
        addedDuringInvoke_.clear();
    }

private:
    static constexpr bool kCarriesFloat = sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, float> && ...);

    static ValueKind EventValueKind() { return kCarriesFloat ? ValueKind::Float : ValueKind::None; }
    static Value EventValue([[maybe_unused]] const Args&... args) {
        if constexpr (kCarriesFloat) {
            return Value((args, ...));
        } else {
            return Value();
        }
    }

    BindingList bindings_;
    std::vector<Listener> listeners_;
    std::vector<Listener> addedDuringInvoke_;
    int invoking_ = 0;
    bool listenersCleared_ = false;
};

}  // namespace varn
