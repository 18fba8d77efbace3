/*
 * Makes the front end's component types known to the engine through a single call. The engine's
 * and services' own registrations run first, then each component listed here is touched through
 * StaticType. Last, one component's reset routine is handed to the class-state registry.
 */
#include "frontend/RegisterFrontendTypes.h"

#include "frontend/CoinsAnimation.h"
#include "frontend/CutsceneHandle.h"
#include "frontend/HomeActivityGate.h"
#include "frontend/MobileButtonHandler.h"
#include "frontend/MusicPlayer.h"
#include "frontend/NewButtonsActive.h"
#include "frontend/ObjectVisibilityToggle.h"
#include "frontend/PanelHandler.h"
#include "frontend/PlayerActivator.h"
#include "frontend/PlayerPrefabs.h"
#include "frontend/SceneLoader.h"
#include "frontend/SceneVolumes.h"
#include "frontend/SoundManager.h"
#include "frontend/Varn_AssetsManager.h"
#include "frontend/Varn_Code.h"
#include "frontend/Varn_HandleManager.h"
#include "frontend/Varn_ImplementTexture.h"
#include "frontend/Varn_LoadScene.h"
#include "frontend/Varn_LoadingScene.h"
#include "frontend/Varn_MMenu.h"
#include "frontend/Varn_MWS.h"
#include "frontend/Varn_MblPad.h"
#include "frontend/Varn_PSystem.h"
#include "frontend/Varn_SettingManager.h"
#include "frontend/Varn_SquirrelSelection.h"
#include "frontend/Varn_off.h"
#include "platform/engine/ClassStateRegistry.h"
#include "platform/engine/RegisterEngineTypes.h"
#include "services/RegisterServicesTypes.h"

namespace varn {

// Call this before anything looks up one of these components by its type name. A new front-end
// component needs its include above and its own StaticType line here. The engine types go first
// because the components below build on them.
void RegisterFrontendTypes() {
    RegisterEngineTypes();
    RegisterServicesTypes();
    CoinsAnimation::StaticType();
    CutsceneHandle::StaticType();
    HomeActivityGate::StaticType();
    MobileButtonHandler::StaticType();
    MusicPlayer::StaticType();
    NewButtonsActive::StaticType();
    ObjectVisibilityToggle::StaticType();
    PanelHandler::StaticType();
    SceneLoader::StaticType();
    SceneVolumes::StaticType();
    SoundManager::StaticType();
    Varn_AssetsManager::StaticType();
    Varn_Code::StaticType();
    Varn_HandleManager::StaticType();
    Varn_ImplementTexture::StaticType();
    PlayerActivator::StaticType();
    PlayerPrefabs::StaticType();
    Varn_LoadScene::StaticType();
    Varn_LoadingScene::StaticType();
    Varn_MMenu::StaticType();
    Varn_MWS::StaticType();
    Varn_MblPad::StaticType();
    Varn_PSystem::StaticType();
    Varn_SettingManager::StaticType();
    Varn_SquirrelSelection::StaticType();
    Varn_off::StaticType();
    // The routine is handed over here, not run. Varn_PSystem is the one component in this list
    // that registers such a reset.
    ClassStateRegistry::Add(&Varn_PSystem::ResetClassState);
}

}  // namespace varn
