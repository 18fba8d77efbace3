/*
 * Appends the theme to the menu component's clip list, and does nothing when no menu is found.
 */
#include "scenes/MainMenuScene.h"

#include "frontend/Varn_MMenu.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace varn {

void MainMenuScene::FillKit(Engine& engine) {
    if (auto* menu = engine.FindObjectOfType<Varn_MMenu>(true))
        menu->clip.push_back(AudioClip::Create("menu_theme", 90.0f));
}

}  // namespace varn
