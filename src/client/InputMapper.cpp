/*
 * Translates SDL events into named keys, mouse buttons, axes and a pointer position on an
 * InputState, and returns the client's own actions to the caller. Buttons and keys are passed on
 * as their events arrive, whereas mouse travel and the wheel add up, and stick positions are held,
 * until EndEvents writes them out as axes once per frame. Primary clicks are offered to the UI
 * router first. Being blocked or losing focus releases what is held, so that no press outlives its
 * release event.
 */
#include "client/InputMapper.h"

#include <cmath>
#include <string_view>

#include "client/SdlKeyNames.h"
#include "client/UiPointerRouter.h"
#include "platform/input/InputState.h"

namespace varn {

namespace {
// Gives the key name a controller button stands for, or an empty view for buttons without one,
// which the caller then ignores.
std::string_view ControllerButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Space";
        case SDL_CONTROLLER_BUTTON_B:
            return "Y";
        case SDL_CONTROLLER_BUTTON_X:
            return "Mouse0";
        case SDL_CONTROLLER_BUTTON_Y:
            return "T";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LeftShift";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "LeftControl";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "UpArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DownArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "LeftArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "RightArrow";
        default:
            return {};
    }
}
}  // namespace

InputMapper::InputMapper(InputState& input, UiPointerRouter* router) : input_(&input), router_(router) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Stops at the first device that opens as a game controller; one controller is used at a time.
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) OpenController(i);
}

InputMapper::~InputMapper() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputMapper::SetViewport(int drawableHeight, float pixelsPerPoint) {
    drawableHeight_ = drawableHeight;
    // A scale of zero or less would collapse or mirror the pointer position, so it falls back to
    // 1.
    pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

// The half moves the point to the centre of its window unit before scaling, and y is flipped from
// top-down to bottom-up. With a height of 1440 and a scale of 2, window (10, 20) becomes (21, 1440
// - 41) = (21, 1399).
Vec2 InputMapper::ToScreen(int windowX, int windowY) const {
    const float x = (static_cast<float>(windowX) + 0.5f) * pixelsPerPoint_;
    const float y = (static_cast<float>(windowY) + 0.5f) * pixelsPerPoint_;
    return {x, static_cast<float>(drawableHeight_) - y};
}

ClientAction InputMapper::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return ClientAction::Quit;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_MOUSEMOTION: {
            // Relative motion counts just while looking, but the position below is updated either
            // way, since the pointer is also used for aiming at controls.
            if (Looking()) {
                mouseDx_ += static_cast<float>(event.motion.xrel);
                mouseDy_ += static_cast<float>(event.motion.yrel);
            }
            const Vec2 screen = ToScreen(event.motion.x, event.motion.y);
            input_->SetMousePosition(screen);
            // A drag stays with the interface for as long as the press that began there is held,
            // wherever the pointer goes.
            if (router_ != nullptr && primaryOnInterface_) router_->PointerMove(screen);
            return ClientAction::None;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            return ClientAction::None;
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(event.wheel.y);
            return ClientAction::None;
        case SDL_FINGERDOWN:
            device_ = Device::Touch;
            return ClientAction::None;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index; for the removal event it is an instance
            // id, which is why the two helpers take different types.
            if (controller_ == nullptr) OpenController(event.cdevice.which);
            return ClientAction::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            return ClientAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            device_ = Device::Controller;
            return HandleControllerButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            // Drift inside the dead zone must not make the controller count as the device last
            // used.
            if (StickValue(event.caxis.value) != 0.0f) device_ = Device::Controller;
            HandleControllerAxis(event.caxis);
            return ClientAction::None;
        case SDL_WINDOWEVENT:
            // Keys held while the window loses focus would otherwise stay down for ever.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_->ReleaseAll();
                if (router_ != nullptr) router_->CancelPointer();
                primaryOnInterface_ = false;
                lookHeld_ = false;
                captured_ = false;
            }
            return ClientAction::None;
        default:
            return ClientAction::None;
    }
}

ClientAction InputMapper::HandleKey(const SDL_KeyboardEvent& key) {
    // Key repeats are dropped; otherwise holding the capture key would keep flipping the captured
    // state.
    if (key.repeat != 0) return ClientAction::None;
    const bool down = key.type == SDL_KEYDOWN;
    const std::string_view name = SdlKeyNames::ForScancode(key.keysym.scancode);
    // Blocking stops the key from reaching the game, but the switch below still runs so that the
    // client's actions work during a pause.
    if (!name.empty() && !blocked_) input_->SetKey(name, down);
    if (!down) return ClientAction::None;
    device_ = Device::Keyboard;
    if (key.keysym.scancode == kCaptureKey && !blocked_) captured_ = !captured_;
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_F1:
            return ClientAction::ToggleHelp;
        case SDL_SCANCODE_F2:
            return ClientAction::ToggleTouchControls;
        case SDL_SCANCODE_F3:
            return ClientAction::ToggleStats;
        case SDL_SCANCODE_F12:
            return ClientAction::Screenshot;
        case SDL_SCANCODE_ESCAPE:
            captured_ = false;
            return ClientAction::Pause;
        default:
            return ClientAction::None;
    }
}

void InputMapper::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    // Touch screens also send these, marked as touch: the same path serves both.
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const int index = SdlKeyNames::MouseButtonIndex(button.button);
    if (index < 0 || blocked_) return;
    if (button.which == SDL_TOUCH_MOUSEID && down) device_ = Device::Touch;
    // Index 1 is the secondary button. It starts or ends looking and is also passed on to the game
    // below.
    if (index == 1) lookHeld_ = down;
    const Vec2 screen = ToScreen(button.x, button.y);
    input_->SetMousePosition(screen);
    if (index == 0 && router_ != nullptr) {
        // While captured the router is not even asked, so the click falls through to the game. A
        // press the router takes is remembered, because its release has to go to the same place.
        if (down && !captured_ && router_->PointerDown(screen)) {
            primaryOnInterface_ = true;
            return;
        }
        // Decided by where the press went, not by where the pointer is now: a press that began in
        // the game is released in the game even over a control.
        if (!down && primaryOnInterface_) {
            primaryOnInterface_ = false;
            router_->PointerUp(screen);
            return;
        }
    }
    input_->SetMouseButton(index, down);
}

ClientAction InputMapper::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    // Start and Back belong to the client and are handled before the blocked test, so Start can
    // also end a pause.
    if (button.button == SDL_CONTROLLER_BUTTON_START) return down ? ClientAction::Pause : ClientAction::None;
    if (button.button == SDL_CONTROLLER_BUTTON_BACK) return down ? ClientAction::ToggleHelp : ClientAction::None;
    const std::string_view key = ControllerButtonKey(button.button);
    if (!key.empty() && !blocked_) input_->SetKey(key, down);
    return ClientAction::None;
}

// Turns a raw axis value into -1 to 1, with 0 inside the dead zone. For example 16384 is about
// 0.5, which gives (0.5 - 0.2) / 0.8 = 0.375.
float InputMapper::StickValue(Sint16 raw) {
    const float value = static_cast<float>(raw) / 32767.0f;
    if (std::fabs(value) < kStickDeadZone) return 0.0f;
    // Rescaled past the dead zone so that small deflections still start gently from 0.
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    // The clamp matters at the negative end, where -32768 / 32767 lies just beyond -1.
    return sign * MathUtil::Min((std::fabs(value) - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
}

void InputMapper::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    if (blocked_) return;
    const float value = StickValue(axis.value);
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            leftX_ = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            leftY_ = -value;
            break;  // SDL's y grows downwards
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightX_ = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightY_ = -value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            // The value has already been rescaled past the dead zone, so 0.5 here means the
            // trigger is pulled about 60% of the way (0.2 + 0.5 * 0.8).
            const bool held = value > kTriggerThreshold;
            // A trigger sends many axis events during one pull; the key changes just when the
            // threshold is crossed.
            if (held != rightTrigger_) input_->SetKey("Mouse0", held);
            rightTrigger_ = held;
            break;
        }
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
            const bool held = value > kTriggerThreshold;
            if (held != leftTrigger_) input_->SetKey("Mouse1", held);
            leftTrigger_ = held;
            break;
        }
        default:
            break;
    }
}

void InputMapper::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
}

void InputMapper::CloseController(SDL_JoystickID id) {
    if (controller_ == nullptr) return;
    // Some other device was unplugged; the open controller stays in use.
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) != id) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // No more axis events will come from this controller, so a stick held at removal would
    // otherwise keep moving the player.
    leftX_ = leftY_ = rightX_ = rightY_ = 0.0f;
}

void InputMapper::SetBlocked(bool blocked) {
    if (blocked == blocked_) return;
    blocked_ = blocked;
    // Unblocking has nothing to clear, since the state was reset on blocking.
    if (!blocked) return;
    input_->ReleaseAll();
    if (router_ != nullptr) router_->CancelPointer();
    primaryOnInterface_ = false;
    lookHeld_ = false;
    captured_ = false;
    mouseDx_ = mouseDy_ = wheel_ = 0.0f;
    leftX_ = leftY_ = rightX_ = rightY_ = 0.0f;
}

void InputMapper::EndEvents(float realDeltaTime) {
    if (blocked_) {
        // Wheel events still add up while blocked; dropping them each frame keeps them from
        // arriving in one jump afterwards.
        mouseDx_ = mouseDy_ = wheel_ = 0.0f;
        input_->SetAxis("Mouse X", 0.0f);
        input_->SetAxis("Mouse Y", 0.0f);
        input_->SetAxis("Mouse ScrollWheel", 0.0f);
        input_->SetAxis("Horizontal", 0.0f);
        input_->SetAxis("Vertical", 0.0f);
        return;
    }
    // A stick gives a speed, so it is scaled by the frame time, while mouse travel is already a
    // distance and is not. At full deflection a 0.02 s frame adds 150 * 0.1 * 0.02 = 0.3, as much
    // as 3 pixels of mouse travel.
    const float look = kStickLookPerSecond * kMouseAxisPerPixel * realDeltaTime;
    input_->SetAxis("Mouse X", mouseDx_ * kMouseAxisPerPixel + rightX_ * look);
    // SDL's y grows downwards, hence the minus; rightY_ was already flipped when it was stored.
    input_->SetAxis("Mouse Y", -mouseDy_ * kMouseAxisPerPixel + rightY_ * look);
    input_->SetAxis("Mouse ScrollWheel", wheel_ * kMouseAxisPerPixel);
    input_->SetAxis("Horizontal", leftX_);
    input_->SetAxis("Vertical", leftY_);
    // Travel is spent once per frame. The sticks keep their values, because SDL reports an axis
    // just when it changes.
    mouseDx_ = mouseDy_ = wheel_ = 0.0f;
}

}  // namespace varn
