/*
 * Points the commands' global hooks at the desktop client's play, screenshot and player device
 * code.
 */
#include "client/ClientRegistration.h"

#include "app/PlayCommand.h"
#include "app/PlayerDevice.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotCommand.h"
#include "client/ClientPlayerDevice.h"
#include "client/SceneScreenshot.h"
#include "client/WindowedPlay.h"

namespace varn {

void RegisterDesktopClient() {
    g_windowedPlay = &WindowedPlay::Run;
    g_screenshot = &SceneScreenshot::Run;
    g_engineScreenshot = &SceneScreenshot::WriteEngine;
    // The caller owns the device, which keeps a reference to the engine and so must not outlive
    // it.
    g_playerDevice = [](Engine& engine) -> std::unique_ptr<PlayerDevice> {
        return std::make_unique<ClientPlayerDevice>(engine);
    };
}

}  // namespace varn
