/*
 * Opens an SDL window with its GL context and owns both. Open takes a reference on SDL's video
 * subsystem, rejects drivers that show nothing unless the window is hidden, then creates the
 * window and the context and checks the GL version. A failure at any step fills error and returns
 * null. Once the ClientWindow object exists, its destructor undoes whatever was reached.
 */
#include "client/ClientWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace varn {

namespace {
// SDL falls back to drivers that show nothing when there is no screen; they do for
// pictures drawn off screen, not for a window a player should see.
bool ShowsNothing(const char* driver) {
    // The null test comes first, as strcmp must not be given a null pointer.
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}
}  // namespace

bool ClientWindow::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool available = SDL_GetNumVideoDisplays() > 0 && !ShowsNothing(SDL_GetCurrentVideoDriver());
    // SDL counts these calls, so this undoes only the init above and leaves a window that is
    // already open alone.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<ClientWindow> ClientWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.hidden && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display for the window (only SDL's '") + SDL_GetCurrentVideoDriver() + "' driver)";
        // No ClientWindow exists yet to do this in its destructor. The returns further down must
        // not repeat it, or the count would drop twice.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<ClientWindow> window(new ClientWindow());
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval and the version query both act on the current context, so this has to come
    // first.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // epoxy gives the version as major times 10 plus minor: 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the driver offers " + window->GlDescription();
        return nullptr;
    }
    return window;
}

ClientWindow::~ClientWindow() {
    // The context goes before its window. Either may be null when Open gave up halfway.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ClientWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void ClientWindow::MakeCurrent() const {
    SDL_GL_MakeCurrent(window_, context_);
}

void ClientWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::string ClientWindow::GlDescription() const {
    // glGetString returns null when it fails, for example with no context current, and a
    // std::string must not be built from that.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "?") + " on " + (renderer != nullptr ? renderer : "?");
}

}  // namespace varn
