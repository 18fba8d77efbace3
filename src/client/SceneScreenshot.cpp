#include "client/SceneScreenshot.h"

#include <unistd.h>

#include <cmath>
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

namespace varn {

namespace {
// A store for one picture, in a private folder removed afterwards.
class ScopedStore {
public:
    explicit ScopedStore(const std::string& path) {
        if (path.empty()) {
            folder_ = std::make_unique<PrivateFolder>("varn-screenshot");
            // No file (a full temporary folder) gives a store in memory, which a picture can do with.
            Prefs::Open(folder_->NewFile("progress.db"));
        } else {
            Prefs::Open(path);
        }
    }
    ~ScopedStore() { Prefs::Close(); }

private:
    std::unique_ptr<PrivateFolder> folder_;
};
}  // namespace

void SceneScreenshot::StepUndrawn(Engine& engine, const ScreenshotOptions& options, long long frames) {
    for (long long i = 0; i < frames; ++i) {
        ClientView::PrepareEngine(engine, options.width, options.height);
        engine.Step(kFrameTime);
    }
}

bool SceneScreenshot::Tap(Engine& engine, const std::vector<std::string>& taps, std::string& error) {
    UiService& ui = engine.Service<UiService>();
    for (const std::string& name : taps) {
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

bool SceneScreenshot::Render(const BuildList& scenes, const ScreenshotOptions& options, std::vector<std::uint8_t>& rgba,
                             std::string& error) {
    const int index = SceneChoice::Resolve(scenes, options.scene, error);
    if (index < 0) return false;
    WindowOptions windowOptions;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.resizable = false;
    // The picture is drawn off screen, so the (hidden) window only carries the context.
    windowOptions.width = 320;
    windowOptions.height = 240;
    const std::unique_ptr<ClientWindow> window = ClientWindow::Open(windowOptions, error);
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

    Random::InitState(1);
    Engine engine;
    engine.SetBuildList(scenes);
    ClientView::PrepareEngine(engine, options.width, options.height);
    if (!engine.LoadSceneNow(index)) {
        error = "scene " + std::to_string(index) + " does not load";
        return false;
    }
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
    }
    StepUndrawn(engine, options, frames - kDrawnFrames);
    // Only the last frames are drawn, at the engine's drawing point of each: the one before
    // the last lets the view see how things move (a stride, a wheel's roll) as a player's would.
    engine.Service<ClientDrawHook>().SetCallback([&] {
        target.Bind();
        view.Render(engine, options.width, options.height, kFrameTime);
        RenderTarget::ReadPixels(options.width, options.height, rgba);
    });
    for (long long i = 0; i < std::min<long long>(frames, kDrawnFrames); ++i) {
        ClientView::PrepareEngine(engine, options.width, options.height);
        engine.Step(kFrameTime);
    }
    engine.Service<ClientDrawHook>().SetCallback(nullptr);
    RenderTarget::BindWindow();
    if (rgba.empty()) {
        error = "the frame was not drawn";
        return false;
    }
    return true;
}

int SceneScreenshot::Run(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    if (options.output.empty()) {
        err << "varn screenshot: no output file given\n";
        return 2;
    }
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
        ScopedStore store(options.storePath);
        rendered = Render(scenes, options, rgba, error);
    }
    if (!rendered) {
        err << "varn screenshot: " << error << "\n";
        const bool badRequest = error.rfind("no scene", 0) == 0 || error.rfind("no active interface", 0) == 0;
        return badRequest ? 2 : 1;
    }
    if (!PngWriter::Write(options.output, options.width, options.height, rgba.data(), error)) {
        err << "varn screenshot: " << error << "\n";
        return 1;
    }
    out << "wrote " << options.output << " (" << options.width << "x" << options.height << ", scene '"
        << (options.scene.empty() ? "default" : options.scene) << "' after " << options.seconds << " s)\n";
    return 0;
}

}  // namespace varn
