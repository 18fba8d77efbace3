/*
 * Calls the registration of the component types that scenes use. Whole groups (world, traversal,
 * navigation, animal mode) have register functions of their own, and the single components of this
 * folder are reached through StaticType. The results are dropped, so each call is made only for
 * its effect.
 */
#include "scenes/RegisterSceneTypes.h"

#include "animalmode/RegisterAnimalModeTypes.h"
#include "platform/nav/RegisterNavTypes.h"
#include "scenes/AnimalLoadingPanel.h"
#include "scenes/ButtonEffect.h"
#include "scenes/FrontEndStartActivator.h"
#include "scenes/GamePlaySceneAdBreaks.h"
#include "scenes/GamePlaySceneChaseView.h"
#include "scenes/GamePlaySceneHeldAid.h"
#include "scenes/GamePlaySceneKeyPrompt.h"
#include "scenes/GamePlayScenePanel.h"
#include "scenes/GamePlayScenePilot.h"
#include "scenes/GamePlaySceneRiderLook.h"
#include "scenes/GamePlaySceneSeatedLook.h"
#include "scenes/GamePlaySceneStarter.h"
#include "scenes/GamePlaySceneTrainKeys.h"
#include "scenes/HeroSelectionPriceTag.h"
#include "scenes/HeroSelectionTurntable.h"
#include "scenes/RunnerManager.h"
#include "scenes/RunnerProbe.h"
#include "scenes/ServicesProbe.h"
#include "traversal/RegisterTraversalTypes.h"
#include "world/RegisterWorldTypes.h"

namespace varn {

// No field names appear here. A component's fields are given in its own source file, as
// HeroSelectionPriceTag does for its label with VARN_REGISTER, so a new field there needs no
// change to this list.
void RegisterSceneTypes() {
    RegisterWorldTypes();
    RegisterTraversalTypes();
    RegisterNavTypes();
    FrontEndStartActivator::StaticType();
    RegisterAnimalModeTypes();
    AnimalLoadingPanel::StaticType();
    ButtonEffect::StaticType();
    GamePlaySceneAdBreaks::StaticType();
    GamePlaySceneChaseView::StaticType();
    GamePlaySceneKeyPrompt::StaticType();
    GamePlaySceneHeldAid::StaticType();
    GamePlayScenePanel::StaticType();
    GamePlayScenePilot::StaticType();
    GamePlaySceneRiderLook::StaticType();
    GamePlaySceneSeatedLook::StaticType();
    GamePlaySceneStarter::StaticType();
    GamePlaySceneTrainKeys::StaticType();
    HeroSelectionPriceTag::StaticType();
    HeroSelectionTurntable::StaticType();
    RunnerManager::StaticType();
    RunnerProbe::StaticType();
    ServicesProbe::StaticType();
}

}  // namespace varn
