/*
 * Stands in for a player at the client's window: it makes SDL events out of scripted or recorded
 * input and reads back what is on the screen. Events go through Feed to the input mapper, and Act
 * carries out what the mapper says is meant for the client. BeforeFrame ends a frame's input and
 * prepares the layout, and Present brings the shown controls up to date for ReadScreen to list.
 * Button events take their position from pointer_, so a press somewhere else needs a move first.
 */
#include "client/ClientPlayerDevice.h"

#include <cmath>

#include "app/ScreenCaptions.h"
#include "client/ClientDrawHook.h"
#include "client/ClientView.h"
#include "client/GameRecorder.h"
#include "client/OverlayTextWidth.h"
#include "client/SdlKeyNames.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/UiService.h"

namespace varn {

namespace {
// The client's own pause panel (ClientPause::Draw): what its two buttons read.
constexpr std::string_view kResumeCaption = "Resume (Escape)";
constexpr std::string_view kQuitCaption = "Quit the game";

int MouseIndexOf(std::string_view name) {
    // Only a single digit fits: "Mouse0" gives 0, while "Mouse10" has seven characters, gives -1
    // and is handled as a key name.
    if (name.size() != 6 || name.substr(0, 5) != "Mouse") return -1;
    const char digit = name[5];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

Sint32 WindowPixel(float coordinate) {
    // Floor rather than a plain cast, which rounds towards zero: -0.5 is left of the window and
    // must become -1, not pixel 0.
    return static_cast<Sint32>(std::floor(coordinate));
}
}  // namespace

ClientPlayerDevice::ClientPlayerDevice(Engine& engine)
    : engine_(engine), router_(engine.Service<UiService>()), mapper_(engine.Service<InputState>(), &router_) {
    router_.SetPresentation(&controls_);
    mapper_.SetViewport(height_, 1.0f);
    engine_.Service<ClientDrawHook>().SetCallback([this] { Present(); });
}

ClientPlayerDevice::~ClientPlayerDevice() {
    // The callback holds a pointer to this device. Left in place, the next draw would call into a
    // destroyed object.
    engine_.Service<ClientDrawHook>().SetCallback(nullptr);
}

void ClientPlayerDevice::SetWindow(int width, int height) {
    width_ = width;
    height_ = height;
    mapper_.SetViewport(height_, 1.0f);
    // Lays out for the new size at once, whereas a window change in Replay waits for the next
    // BeforeFrame.
    Prepare();
}

void ClientPlayerDevice::Prepare() {
    ClientView::PrepareEngine(engine_, width_, height_);
}

void ClientPlayerDevice::Feed(const SDL_Event& event) {
    // Paused by the client, the game hears nothing: only the client's own keys count.
    mapper_.SetBlocked(pause_.Active());
    // The blocked flag is read anew for each event, so a pause opened by this one already shuts
    // the next one out of the game.
    Act(mapper_.HandleEvent(event));
}

void ClientPlayerDevice::Act(ClientAction action) {
    switch (action) {
        case ClientAction::Pause:
            pause_.OnPauseKey(engine_);
            break;
        case ClientAction::ToggleTouchControls:
            controls_.CycleMode();
            break;
        // These have no effect on this device; a key that means Quit does not end the game here.
        case ClientAction::Quit:
        case ClientAction::ToggleHelp:
        case ClientAction::ToggleStats:
        case ClientAction::Screenshot:
        case ClientAction::None:
            break;
    }
}

void ClientPlayerDevice::Key(std::string_view name, bool down) {
    if (const int index = MouseIndexOf(name); index >= 0) {
        MouseButton(index, down, false);
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Only the scancode is filled in and the key symbol stays zero, so whatever handles these
    // events has to go by scancode.
    event.key.keysym.scancode = SdlKeyNames::ScancodeFor(name);
    Feed(event);
}

void ClientPlayerDevice::MouseButton(int index, bool down, bool touch) {
    const Uint8 button = SdlKeyNames::SdlMouseButton(index);
    // SDL numbers its buttons from 1, so 0 means that the index has no button, and the press is
    // dropped.
    if (button == 0) return;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // SDL's own mark for mouse events that stem from a touch; it lets the mapper tell a tap from a
    // click.
    event.button.which = touch ? SDL_TOUCH_MOUSEID : 0;
    event.button.x = WindowPixel(pointer_.x);
    event.button.y = WindowPixel(pointer_.y);
    Feed(event);
}

void ClientPlayerDevice::MouseMove(Vec2 window) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = event.type;
    event.motion.x = WindowPixel(window.x);
    event.motion.y = WindowPixel(window.y);
    // The difference of two floored positions, so that steps add up to whole pixels travelled:
    // 10.6 to 11.2 gives 1, then 11.2 to 11.9 gives 0. pointer_ may change only after both
    // differences are taken.
    event.motion.xrel = event.motion.x - WindowPixel(pointer_.x);
    event.motion.yrel = event.motion.y - WindowPixel(pointer_.y);
    pointer_ = window;
    Feed(event);
}

void ClientPlayerDevice::Wheel(int steps) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.type = event.type;
    event.wheel.y = steps;
    Feed(event);
}

void ClientPlayerDevice::Finger(Vec2 window, bool down) {
    // A touch screen sends the finger and, for the primary one, a mouse press marked as touch.
    SDL_Event finger{};
    finger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    finger.tfinger.type = finger.type;
    // SDL gives finger positions as fractions of the window: 640 in a window 1280 wide becomes
    // 0.5.
    finger.tfinger.x = window.x / static_cast<float>(width_);
    finger.tfinger.y = window.y / static_cast<float>(height_);
    Feed(finger);
    // The pointer moves first, so that the press lands under the finger. Lifting does not move it:
    // the release happens where pointer_ was left, whatever position is passed in.
    if (down) MouseMove(window);
    MouseButton(0, down, true);
}

void ClientPlayerDevice::Focus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = event.type;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(event);
}

// Once per frame, after its events have been fed. The device used last decides how the controls
// are presented.
void ClientPlayerDevice::BeforeFrame(float frameTime) {
    mapper_.SetBlocked(pause_.Active());
    controls_.SetTouchInUse(mapper_.LastDevice() == InputMapper::Device::Touch);
    controls_.SetControllerInUse(mapper_.LastDevice() == InputMapper::Device::Controller);
    mapper_.EndEvents(frameTime);
    Prepare();
    // A player closes ads.
    if (AdMediationService* ads = engine_.FindService<AdMediationService>()) ads->SetInteractive(true);
}

void ClientPlayerDevice::Present() {
    // Runs at the draw and again for each ReadScreen, so both steps must bear being repeated
    // within one frame.
    controls_.Update(engine_, &OverlayTextWidth::Measure);
    adClose_.Place(engine_, controls_);
}

// Adds the control only if a press on it would get through. A covered one is left out altogether,
// while one that is merely switched off is listed with usable false.
void ClientPlayerDevice::AddControl(const ControlPresentation::Control& control, PlayerScreen& out) {
    if (control.style == ControlPresentation::Style::Hidden) return;
    UiService& ui = engine_.Service<UiService>();
    const Vec2 centre = control.drawn.Center();
    if (control.style == ControlPresentation::Style::Chip) {
        // A chip stands away from its control and passes its press to the control's middle,
        // so the chip must be the one at its place and the control the one at its middle.
        if (controls_.ChipAt(centre) != &control) return;
        const Graphic* hit = ui.HitTest(control.rect.Center());
        if (hit == nullptr || controls_.ControlOf(hit->Object()) != &control) return;
    } else {
        const Graphic* hit = ui.HitTest(centre);
        // Another control's or a panel's graphic over the middle of it takes the press.
        if (hit == nullptr || controls_.ControlOf(hit->Object()) != &control || !controls_.TakesPress(hit, centre) ||
            controls_.ChipAt(centre) != nullptr)
            return;
    }
    PlayerScreen::Control& shown = out.controls.emplace_back();
    shown.caption = ScreenCaptions::Plain(control.caption);
    shown.chip = ScreenCaptions::Plain(control.label);
    shown.drawn = control.drawn;
    // A touch button takes precedence over a plain button on the same object; with neither, usable
    // keeps its default.
    if (const TouchButton* touch = control.object->GetComponent<TouchButton>()) {
        shown.touchName = touch->buttonName;
        shown.usable = touch->Enabled();
    } else if (const Button* button = control.object->GetComponent<Button>()) {
        shown.usable = button->IsUsable();
    }
}

void ClientPlayerDevice::ReadScreen(PlayerScreen& out) {
    out.controls.clear();
    out.texts.clear();
    out.width = width_;
    out.height = height_;
    // The frame's own presentation; a script may look before the first frame is drawn.
    Present();
    if (pause_.Active()) {
        // The client's pause panel dims the game and takes every press.
        const Rect middle{width_ * 0.5f - 150.0f, height_ * 0.5f - 40.0f, 300.0f, 80.0f};
        // Both entries share one rectangle around the middle, at 490, 320 in a 1280 by 720 window.
        // It cannot tell the two buttons apart, so they are pressed by caption through
        // PressClientPanel, and clientPanel marks them for that.
        for (std::string_view caption : {kResumeCaption, kQuitCaption}) {
            PlayerScreen::Control& shown = out.controls.emplace_back();
            shown.caption = std::string(caption);
            shown.drawn = middle;
            shown.clientPanel = true;
        }
    } else {
        for (const ControlPresentation::Control& control : controls_.Controls()) AddControl(control, out);
    }
    const Rect screen{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    engine_.Service<UiService>().VisitGraphics([&](const UiService::DrawItem& item) {
        const auto* text = dynamic_cast<const Text*>(&item.graphic);
        if (text == nullptr || text->text.empty()) return;
        // The client does not draw a hidden control, its caption included.
        const ControlPresentation::Control* owner = controls_.ControlOf(text->Object());
        if (owner != nullptr && owner->style == ControlPresentation::Style::Hidden) return;
        // What is left after the item's clip and the window have cut it. A text starting at 1279.5
        // in a window 1280 wide shows half a pixel and is not listed.
        const Rect seen = Rect::Intersection(Rect::Intersection(item.screenRect, item.clip), screen);
        if (seen.width < 1.0f || seen.height < 1.0f) return;
        if (std::string plain = ScreenCaptions::Plain(text->text); !plain.empty())
            out.texts.push_back(std::move(plain));
    });
    // Comes on top of the texts above, so a figure can appear twice: as "1200" and as "Dollar
    // 1200".
    AddIconValues(out);
}

void ClientPlayerDevice::AddIconValues(PlayerScreen& out) const {
    // The client names a plain icon by the value beside it ("Dollar" by the purse's figure): a
    // player reads the two together, "Dollar 1200".
    for (const ControlPresentation::IconLabel& label : controls_.IconLabels()) {
        const SceneObject* parent = label.image->Parent();
        // The value is the next child after the icon in the parent's order, wherever it is drawn.
        // An icon that is the last child, or has no parent, adds nothing.
        for (int i = 0; parent != nullptr && i + 1 < parent->ChildCount(); ++i) {
            if (parent->Child(i) != label.image) continue;
            const Text* value = parent->Child(i + 1)->GetComponent<Text>();
            if (value != nullptr && value->Object().ActiveInHierarchy()) {
                out.texts.push_back(std::string(label.caption) + " " + ScreenCaptions::Plain(value->text));
            }
            break;
        }
    }
}

void ClientPlayerDevice::PressClientPanel(std::string_view caption) {
    // Without the panel there is nothing to press, so a caption read before the pause ended does
    // nothing.
    if (!pause_.Active()) return;
    if (caption == kResumeCaption) pause_.Resume(engine_);
    // The window would close: the game is asked to quit, as its own quit button asks.
    if (caption == kQuitCaption) Application::Quit();
}

void ClientPlayerDevice::Replay(const RecordedInput& input) {
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
        case Kind::Window:
            // As the window: the new size maps the pointer at once, the layout follows before the step.
            width_ = input.x;
            height_ = input.y;
            mapper_.SetViewport(height_, input.scale);
            return;
        // Resuming is chosen on the client's own panel and not through an event fed to the game,
        // so it has a kind of its own.
        case Kind::ClientResume:
            pause_.Resume(engine_);
            return;
        case Kind::LookReleased:
            mapper_.SetLookCaptured(false);
            return;
        default:
            break;
    }
    SDL_Event event;
    // Input that has no SDL event is skipped.
    if (!GameRecorder::ToEvent(input, event)) return;
    // Keeps pointer_ at the recorded place, so that a scripted press or move that follows starts
    // from there.
    if (input.kind == Kind::MouseMove || input.kind == Kind::MouseDown || input.kind == Kind::MouseUp) {
        pointer_ = {static_cast<float>(input.x), static_cast<float>(input.y)};
    }
    Feed(event);
}

}  // namespace varn
