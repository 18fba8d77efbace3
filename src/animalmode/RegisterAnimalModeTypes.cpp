/*
 * Registers the animal mode's component types by calling StaticType on each, with the libraries
 * they build on going first. The returned values are not used; the calls themselves are the
 * purpose.
 */
#include "animalmode/RegisterAnimalModeTypes.h"

#include "animalmode/CoinHandler.h"
#include "animalmode/DayNightCycle.h"
#include "animalmode/DeathCounter.h"
#include "animalmode/EnemyDamageReceiver.h"
#include "animalmode/MorvaBoots.h"
#include "animalmode/MorvaPlayerSelection.h"
#include "animalmode/PlayerEnabler.h"
#include "animalmode/RandomSpawner.h"
#include "animalmode/Random_Runner_General.h"
#include "animalmode/Runner_general.h"
#include "animalmode/TerrainTexture.h"
#include "animalmode/Ulk_GameManager.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "animalmode/Ulk_UiManager.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/nav/RegisterNavTypes.h"
#include "services/RegisterServicesTypes.h"

namespace varn {

void RegisterAnimalModeTypes() {
    RegisterServicesTypes();
    RegisterNavTypes();
    RegisterAudioTypes();
    // A component missing from this list is not registered by this function, so a new one needs
    // both its header above and a call here. RandomSpawner.h declares two components and therefore
    // has two calls.
    CoinHandler::StaticType();
    DayNightCycle::StaticType();
    DeathCounter::StaticType();
    EnemyDamageReceiver::StaticType();
    MorvaBoots::StaticType();
    MorvaPlayerSelection::StaticType();
    PlayerEnabler::StaticType();
    RandomSpawner::StaticType();
    RandomSpawnerHandler::StaticType();
    Random_Runner_General::StaticType();
    Runner_general::StaticType();
    TerrainTexture::StaticType();
    Ulk_GameManager::StaticType();
    Ulk_ThirdPerson::StaticType();
    Ulk_UiManager::StaticType();
}

}  // namespace varn
