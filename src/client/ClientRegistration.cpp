/*
 * Points the two command hooks at the desktop client's Run functions, which start nothing until
 * called.
 */
#include "client/ClientRegistration.h"

#include "app/PlayCommand.h"
#include "app/ScreenshotCommand.h"
#include "client/SceneScreenshot.h"
#include "client/WindowedPlay.h"

namespace varn {

void RegisterDesktopClient() {
    g_windowedPlay = &WindowedPlay::Run;
    g_screenshot = &SceneScreenshot::Run;
}

}  // namespace varn
