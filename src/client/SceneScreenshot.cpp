/*
 * Loads one scene in a hidden window's GL context, steps it at a fixed frame time, optionally
 * clicks or presses interface objects, and saves what was drawn as a PNG. Run checks the options,
 * opens a store that lives just as long as the rendering, calls Render for the pixels and then
 * writes the file. Render steps most frames undrawn and draws the last ones through a callback on
 * the engine's draw hook. Failures travel back as false plus an error text, and Run turns the
 * start of that text into an exit code. WriteEngine is a separate path that draws an engine the
 * caller already has.
 */
#include "client/SceneScreenshot.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

#include "client/ClientDrawHook.h"
#include "client/ClientView.h"
#include "client/ClientWindow.h"
#include "client/PngWriter.h"
#include "client/RenderTarget.h"
#include "client/SceneChoice.h"
#include "client/models/ModelGallery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrivateFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "scenes/GameScenes.h"
#include "services/GameHooks.h"

namespace varn {

namespace {

// The picture is drawn off screen, so the (hidden) window only carries the context.
WindowOptions ContextWindow() {
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    options.width = 320;
    options.height = 240;
    return options;
}
// A store for one picture, in a private folder removed afterwards.
class ScopedStore {
public:
    // A path that was given is opened where it is, and folder_ stays null, so this class removes
    // nothing of the caller's.
    explicit ScopedStore(const std::string& path) {
        if (path.empty()) {
            folder_ = std::make_unique<PrivateFolder>("varn-screenshot");
            // No file (a full temporary folder) gives a store in memory, which a picture can do with.
            Prefs::Open(folder_->NewFile("progress.db"));
        } else {
            Prefs::Open(path);
        }
    }
    // The body runs before folder_ is destroyed, so the store is closed before its folder object
    // goes.
    ~ScopedStore() { Prefs::Close(); }

private:
    std::unique_ptr<PrivateFolder> folder_;
};
}  // namespace

// A count of zero or less steps nothing, which Render relies on when fewer frames are wanted than
// are drawn.
void SceneScreenshot::StepUndrawn(Engine& engine, const ScreenshotOptions& options, long long frames) {
    for (long long i = 0; i < frames; ++i) {
        ClientView::PrepareEngine(engine, options.width, options.height);
        engine.Step(kFrameTime);
    }
}

// "@Type.Operation", "@Type.Operation:N" or "@Type.Operation:true": what a player reaches by walking up to something
// (a vehicle's door), done at once so a picture can show it.
bool SceneScreenshot::CallOperation(const std::string& call, std::string& error) {
    // The first character is skipped unchecked, because Tap has already seen the '@'. In
    // "@Car.Open:3" the dot is at 4, giving type "Car", operation "Open" and argument 3. A dot
    // before position 2 would leave the type empty.
    const std::size_t dot = call.find('.');
    if (dot == std::string::npos || dot < 2 || dot + 1 == call.size()) {
        error = "'" + call + "' is not @Type.Operation or @Type.Operation:N";
        return false;
    }
    const std::string type = call.substr(1, dot - 1);
    std::string operation = call.substr(dot + 1);
    Value argument;
    if (const std::size_t colon = operation.find(':'); colon != std::string::npos) {
        const std::string number = operation.substr(colon + 1);
        operation.resize(colon);
        char* end = nullptr;
        const long value = std::strtol(number.c_str(), &end, 10);
        if (number == "true" || number == "false") {
            // An empty number needs its own test: strtol stops at once on the terminator, so the
            // end check alone would accept it as 0. "1.5" fails because parsing stops at the dot.
            argument = Value(number == "true");
        } else if (number.empty() || *end != '\0') {
            error = "'" + call + "': the argument must be a whole number, true or false";
            return false;
        } else {
            argument = Value(static_cast<int>(value));
        }
    }
    if (GameHooks::Call("screenshot", type, operation, argument) != GameHooks::Outcome::Called) {
        error = "'" + call + "': no live " + type + " to call " + operation + " on";
        return false;
    }
    return true;
}

// Stops at the first name that fails, leaving earlier taps done. No frame is stepped here, so
// Render passes one tap at a time and steps the engine in between.
bool SceneScreenshot::Tap(Engine& engine, const std::vector<std::string>& taps, std::string& error) {
    UiService& ui = engine.Service<UiService>();
    for (const std::string& name : taps) {
        if (!name.empty() && name[0] == '@') {
            if (!CallOperation(name, error)) return false;
            continue;
        }
        SceneObject* object = engine.Find(name);
        const RectTransform* layout = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
        if (layout == nullptr) {
            error = "no active interface object '" + name + "' to tap";
            return false;
        }
        // As a player would: whatever is on top at that point takes the click.
        ui.Click(layout->ScreenRect().Center());
    }
    return true;
}

// Presses without releasing, so the pointers are still down when the picture is taken. Each name
// gets its own pointer id, 10, 11 and so on, which lets several objects be held together.
bool SceneScreenshot::Hold(Engine& engine, const std::vector<std::string>& holds, std::string& error) {
    UiService& ui = engine.Service<UiService>();
    int finger = kFirstHoldFinger;
    for (const std::string& name : holds) {
        SceneObject* object = engine.Find(name);
        const RectTransform* layout = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
        if (layout == nullptr) {
            error = "no active interface object '" + name + "' to hold";
            return false;
        }
        ui.PointerDown(finger++, layout->ScreenRect().Center());
    }
    return true;
}

bool SceneScreenshot::Render(const BuildList& scenes, const ScreenshotOptions& options, std::vector<std::uint8_t>& rgba,
                             std::string& error) {
    // Resolved before the window opens, so a wrong scene name fails without needing a display. The
    // index refers to this same build list, which the engine is given below.
    const int index = SceneChoice::Resolve(scenes, options.scene, error);
    if (index < 0) return false;
    const std::unique_ptr<ClientWindow> window = ClientWindow::Open(ContextWindow(), error);
    if (window == nullptr) return false;
    ClientView view(*window);
    if (!view.Valid()) {
        error = "the renderer's shaders do not build on " + window->GlDescription();
        return false;
    }
    RenderTarget target(options.width, options.height);
    if (!target.Complete()) {
        error = "no off-screen image of " + std::to_string(options.width) + "x" + std::to_string(options.height);
        return false;
    }

    // Seeded before the engine exists, so random draws made while the scene loads repeat from run
    // to run too. The engine is declared after the window, view and target, and is therefore
    // destroyed before them.
    Random::InitState(1);
    Engine engine;
    engine.SetBuildList(scenes);
    ClientView::PrepareEngine(engine, options.width, options.height);
    if (!engine.LoadSceneNow(index)) {
        error = "scene " + std::to_string(index) + " does not load";
        return false;
    }
    // Two seconds give 120 frames, and zero seconds still give one, so there is a frame to draw.
    long long frames = std::max(1LL, std::llround(options.seconds / kFrameTime));
    if (!options.taps.empty()) {
        // Tapped once the scene has run, as a player who waits for it; pictured a little later,
        // once what the taps opened has moved into place.
        StepUndrawn(engine, options, frames);
        frames = std::llround(kTapSettleSeconds / kFrameTime);
        // One after the other, a second apart, so a tap can press what the one before opened.
        for (std::size_t i = 0; i < options.taps.size(); ++i) {
            if (i > 0) StepUndrawn(engine, options, frames);
            if (!Tap(engine, {options.taps[i]}, error)) return false;
        }
        // From here frames counts what is left after the last tap: a settle of 0.5 gives 30, and 0
        // still gives the two drawn frames.
        frames = std::max(kDrawnFrames, static_cast<long long>(std::llround(options.settle / kFrameTime)));
    }
    if (!options.holds.empty()) {
        StepUndrawn(engine, options, frames);
        if (!Hold(engine, options.holds, error)) return false;
        // The frames counted so far were spent before the press. What remains is the time held, at
        // least one frame.
        frames = std::max(1LL, std::llround(options.holdSeconds / kFrameTime));
    }
    // With 120 frames left, 118 run here and 2 are drawn below. With one left the count is
    // negative, nothing runs here, and the loop below draws just that one.
    StepUndrawn(engine, options, frames - kDrawnFrames);
    // Only the last frames are drawn, at the engine's drawing point of each: the one before
    // the last lets the view see how things move (a stride, a wheel's roll) as a player's would.
    engine.Service<ClientDrawHook>().SetCallback([&] {
        target.Bind();
        view.Render(engine, options.width, options.height, kFrameTime);
        // Each drawn frame is read into the same buffer, so the last one is what remains.
        RenderTarget::ReadPixels(options.width, options.height, rgba);
    });
    for (long long i = 0; i < std::min<long long>(frames, kDrawnFrames); ++i) {
        ClientView::PrepareEngine(engine, options.width, options.height);
        engine.Step(kFrameTime);
    }
    // The callback holds references to locals of this function, so it is removed before they go
    // out of scope.
    engine.Service<ClientDrawHook>().SetCallback(nullptr);
    RenderTarget::BindWindow();
    // This tells a missed draw only if the caller passed rgba in empty, as Run does.
    if (rgba.empty()) {
        error = "the frame was not drawn";
        return false;
    }
    return true;
}

// The engine is neither stepped nor prepared here; the view renders it once.
bool SceneScreenshot::WriteEngine(Engine& engine, int width, int height, const std::string& path, std::string& error) {
    const std::unique_ptr<ClientWindow> window = ClientWindow::Open(ContextWindow(), error);
    if (window == nullptr) return false;
    std::vector<std::uint8_t> rgba;
    {
        // The inner scope destroys the target and view while the window and its context still
        // exist. The PNG is then written from plain memory.
        ClientView view(*window);
        if (!view.Valid()) {
            error = "the renderer's shaders do not build on " + window->GlDescription();
            return false;
        }
        RenderTarget target(width, height);
        if (!target.Complete()) {
            error = "no off-screen image of " + std::to_string(width) + "x" + std::to_string(height);
            return false;
        }
        target.Bind();
        view.Render(engine, width, height, kFrameTime);
        RenderTarget::ReadPixels(width, height, rgba);
        RenderTarget::BindWindow();
    }
    return PngWriter::Write(path, width, height, rgba.data(), error);
}

int SceneScreenshot::Run(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    if (options.output.empty()) {
        err << "varn screenshot: no output file given\n";
        return 2;
    }
    // NaN and infinity are refused here because Render rounds the seconds to a whole number of
    // frames.
    if (!std::isfinite(options.seconds) || options.seconds < 0.0) {
        err << "varn screenshot: --seconds must be a number from 0\n";
        return 2;
    }
    if (options.width <= 0 || options.height <= 0) {
        err << "varn screenshot: the picture needs a size\n";
        return 2;
    }
    // "Model:..." pictures one model alone; any other name is a scene of the game.
    const BuildList scenes = ModelGallery::Names(options.scene) ? ModelGallery::Scenes() : BuildGameScenes();
    std::string error;
    std::vector<std::uint8_t> rgba;
    bool rendered = false;
    {
        // The store is opened before Render creates its engine and closed after that engine is
        // gone.
        ScopedStore store(options.storePath);
        rendered = Render(scenes, options, rgba, error);
    }
    if (!rendered) {
        err << "varn screenshot: " << error << "\n";
        // The exit code hangs on how the message begins: "no active interface" comes from Tap and
        // Hold, so rewording it there would turn a 2 into a 1.
        const bool badRequest = error.rfind("no scene", 0) == 0 || error.rfind("no active interface", 0) == 0;
        return badRequest ? 2 : 1;
    }
    if (!PngWriter::Write(options.output, options.width, options.height, rgba.data(), error)) {
        err << "varn screenshot: " << error << "\n";
        return 1;
    }
    // The seconds printed are the ones asked for; time spent between taps, settling or holding is
    // not included.
    out << "wrote " << options.output << " (" << options.width << "x" << options.height << ", scene '"
        << (options.scene.empty() ? "default" : options.scene) << "' after " << options.seconds << " s)\n";
    return 0;
}

}  // namespace varn
