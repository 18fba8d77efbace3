/*
 * Dresses an animal level from the saved choices and then follows its progress. OnCreate turns
 * saved numbers into list indexes and puts the matching textures and sky in place; after that the
 * level reacts to calls. A kill raises TotalDeath through CountKill, which ends the level once the
 * target is reached, while the weather step runs on its own counter and WolfSkinChangeGameplay
 * answers request flags. Materials are changed in place through shared pointers, so whatever
 * shares a material shows the new texture.
 */
#include "animalmode/Ulk_GameManager.h"

#include <algorithm>
#include <string>

#include "animalmode/SavedIndex.h"
#include "animalmode/Ulk_ThirdPerson.h"
#include "animalmode/Ulk_UiManager.h"
#include "platform/app/CutscenePlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

// An index outside this list leaves the material as it is. The environment index is checked
// against the longest of three lists, so it can still be too large here: with 4 tree and 3 rock
// textures, index 3 changes the trees and leaves the rocks.
void SetMainTexture(const std::shared_ptr<Material>& material, const std::vector<std::shared_ptr<Texture>>& textures,
                    int index) {
    if (material && index >= 0 && static_cast<std::size_t>(index) < textures.size()) {
        material->mainTexture = textures[static_cast<std::size_t>(index)];
    }
}

void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void SetListEntry(const std::vector<ObjectRef>& list, std::size_t index, bool active) {
    if (index < list.size()) SetActive(list[index], active);
}

template <class T, class List>
int IndexOf(const List& list, const std::shared_ptr<T>& item) {
    // An empty pointer counts as not found even if the list has an empty entry. The search below
    // compares pointers, not contents, and the first match wins.
    if (!item) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == item) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

Ref<Ulk_GameManager> Ulk_GameManager::instance;

VARN_REGISTER(Ulk_GameManager, Component) {
    type.Field("PlayerData", &Ulk_GameManager::PlayerData);
    type.Field("PlayerCanvas", &Ulk_GameManager::PlayerCanvas);
    type.Field("DirectionalLight", &Ulk_GameManager::DirectionalLight);
    type.Field("gamePlayMusic", &Ulk_GameManager::gamePlayMusic);
    type.Field("TestLevel", &Ulk_GameManager::TestLevel);
    type.Field("TestLevelNo", &Ulk_GameManager::TestLevelNo);
    type.Field("Mode_1", &Ulk_GameManager::Mode_1);
    type.Field("Mode_2", &Ulk_GameManager::Mode_2);
    type.Field("Env", &Ulk_GameManager::Env);
    type.Field("TotalDeath", &Ulk_GameManager::TotalDeath);
    type.Field("KillCounter", &Ulk_GameManager::KillCounter);
    type.Field("MainTerrain", &Ulk_GameManager::MainTerrain);
    type.Field("CutsceneSkinUpgrade", &Ulk_GameManager::CutsceneSkinUpgrade);
    type.Field("SkinRed", &Ulk_GameManager::SkinRed);
    type.Field("SkinGreen", &Ulk_GameManager::SkinGreen);
    type.Field("SkinBlue", &Ulk_GameManager::SkinBlue);
    type.Field("SkinWhite", &Ulk_GameManager::SkinWhite);
    type.Field("GameCoin", &Ulk_GameManager::GameCoin);
    type.Property("counter", &Ulk_GameManager::Counter);
    type.Property("target", &Ulk_GameManager::Target);
    type.Property("skyIndex", &Ulk_GameManager::SkyIndex);
    type.Property("coatIndex", &Ulk_GameManager::CoatIndex);
    type.Property("environmentIndex", &Ulk_GameManager::EnvironmentIndex);
    type.Operation("CheckLevelComplete", &Ulk_GameManager::CheckLevelComplete);
    type.Operation("LevelUp", &Ulk_GameManager::LevelUp);
    type.Operation("RefreshTerrain", &Ulk_GameManager::RefreshTerrain);
    type.Operation("ChangeWheather", &Ulk_GameManager::ChangeWheather);
    type.Operation("WolfSkinChangeGameplay", &Ulk_GameManager::WolfSkinChangeGameplay);
    type.Operation("HudOn", &Ulk_GameManager::HudOn);
    type.Instance(&Ulk_GameManager::instance);
}

void Ulk_GameManager::OnCreate() {
    instance = Ref<Ulk_GameManager>(this);
    SetActive(Env, true);
    const std::size_t environments = std::max({TreesTexture.size(), RockTexture.size(), BridgeTexture.size()});
    const int env = SavedIndex(keys::EnvNo, environments, "Ulk_GameManager environment textures");
    SetMainTexture(TreesMaterial, TreesTexture, env);
    SetMainTexture(RockMaterial, RockTexture, env);
    SetMainTexture(BridgeMaterial, BridgeTexture, env);
    // The same saved number is checked again because the sky list may have another length; one too
    // large for the skies falls back to sky 0 without touching the environment textures chosen
    // above.
    const int sky = SavedIndex(keys::EnvNo, Skyboxes_Materails.size(), "Ulk_GameManager.Skyboxes_Materails");
    if (sky >= 0) SetSky(sky);
    const int coat = SavedIndex(keys::Wolfs, WolfTexture.size(), "Ulk_GameManager.WolfTexture");
    if (coat >= 0) ApplyCoat(coat);
    // Reports a saved level outside the table once; Target() then reads entry 0.
    SavedIndex(keys::Level_1, DeathCountLevels.size(), "Ulk_GameManager.DeathCountLevels");
    WriteKillCounter();
    // Comes last, once the materials carry their chosen textures.
    RefreshTerrain();
}

int Ulk_GameManager::Target() const {
    // LevelIndex gives 0 for an empty table too, so this test is what keeps the lookup below
    // inside the table.
    if (DeathCountLevels.empty()) return 0;
    return DeathCountLevels[static_cast<std::size_t>(LevelIndex())];
}

int Ulk_GameManager::LevelIndex() const {
    // Read from the store at each call, so a changed saved level moves the target at once.
    const int level = keys::Read(keys::Level_1);
    return level >= 0 && static_cast<std::size_t>(level) < DeathCountLevels.size() ? level : 0;
}

int Ulk_GameManager::SkyIndex() const {
    return IndexOf(Skyboxes_Materails, RenderSettings::Skybox());
}

int Ulk_GameManager::CoatIndex() const {
    return WolfMaterial ? IndexOf(WolfTexture, WolfMaterial->mainTexture) : -1;
}

int Ulk_GameManager::EnvironmentIndex() const {
    return TreesMaterial ? IndexOf(TreesTexture, TreesMaterial->mainTexture) : -1;
}

void Ulk_GameManager::WriteKillCounter() {
    if (Text* label = KillCounter.Get()) label->text = std::to_string(TotalDeath) + "/" + std::to_string(Target());
}

void Ulk_GameManager::CheckLevelComplete() {
    LevelUp();
}

void Ulk_GameManager::LevelUp() {
    StartSequence(CountKill());
}

Sequence Ulk_GameManager::CountKill() {
    ++TotalDeath;
    WriteKillCounter();
    const int target = Target();
    Log::Info("DeathCount::" + std::to_string(TotalDeath) + "::LevelInput Death::" + std::to_string(target));
    // With a target of 5, kills 1 to 4 end here and the fifth goes on. An empty table makes the
    // target 0, so the first kill already completes the level.
    if (TotalDeath < target) co_return;
    co_await WaitSeconds(kCompletionDelaySeconds);
    SetListEntry(PlayerCanvas, 0, false);
    if (Ulk_UiManager* ui = Ulk_UiManager::instance.Get()) {
        SetActive(ui->Wolfhealthbar, false);
        ui->Ulk_LevelComplete();
    }
}

void Ulk_GameManager::RefreshTerrain() {
    Terrain* terrain = MainTerrain.Get();
    if (!terrain) return;
    if (terrain->terrainData) terrain->terrainData->RefreshPrototypes();
    terrain->Flush();
}

void Ulk_GameManager::SetSky(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < Skyboxes_Materails.size()) {
        RenderSettings::SetSkybox(Skyboxes_Materails[static_cast<std::size_t>(index)]);
    }
}

void Ulk_GameManager::ChangeWheather() {
    const int old = counter_;
    counter_ = old + 1;
    if (counter_ > 3) return;
    // Starting from counter 0, the first call gives sky 1 with the sun at 0.9, the second sky 2
    // and the third sky 3, both with the sun at 0, and then the counter returns to 0. Sky 0 is not
    // part of this cycle, which begins at sky 1 whatever sky OnCreate put up.
    if (Light* sun = DirectionalLight.Get()) sun->intensity = (old == 1 || old == 2) ? 0.0f : 0.9f;
    SetSky(counter_);
    if (counter_ >= 3) counter_ = 0;
}

void Ulk_GameManager::ApplyCoat(int index) {
    SetMainTexture(WolfMaterial, WolfTexture, index);
}

void Ulk_GameManager::WolfSkinChangeGameplay() {
    struct Request {
        bool Ulk_GameManager::*flag;
        const char* line;
        int coat;
    };
    static constexpr Request kRequests[] = {{&Ulk_GameManager::SkinRed, "Skin Red::", 3},
                                            {&Ulk_GameManager::SkinGreen, "Skin Green::", 2},
                                            {&Ulk_GameManager::SkinBlue, "Skin Blue::", 1},
                                            {&Ulk_GameManager::SkinWhite, "Skin White::", 0}};
    // One skin request is served per call, in table order, and its flag is cleared so it is not
    // granted twice. With SkinRed and SkinBlue both set, the first call gives coat 3 and the next
    // coat 1; GameCoin waits until no skin flag is left.
    for (const Request& request : kRequests) {
        if (!(this->*request.flag)) continue;
        Log::Info(request.line);
        ApplyCoat(request.coat);
        this->*request.flag = false;
        StartSequence(SkinUpgraded());
        return;
    }
    if (!GameCoin) return;
    Log::Info("Game Coin::");
    if (Ulk_ThirdPerson* player = Ulk_ThirdPerson::instance.Get()) SetActive(player->coinParticle, true);
    GameCoin = false;
}

void Ulk_GameManager::ShowPlayer(bool shown) {
    SetListEntry(PlayerData, 0, shown);
    SetListEntry(PlayerData, 1, shown);
    SetListEntry(PlayerCanvas, 0, shown);
}

Sequence Ulk_GameManager::SkinUpgraded() {
    SetActive(CutsceneSkinUpgrade, true);
    ShowPlayer(false);
    if (SceneObject* cutscene = CutsceneSkinUpgrade.Get()) {
        if (CutscenePlayer* player = cutscene->GetComponent<CutscenePlayer>()) player->Play();
    }
    // The wait is a fixed 6 seconds and is not asked of the cutscene, so a clip of another length
    // needs kCutsceneSeconds changed with it. The coat was swapped before this sequence started,
    // so the player comes back wearing it.
    co_await WaitSeconds(kCutsceneSeconds);
    ShowPlayer(true);
    SetActive(CutsceneSkinUpgrade, false);
}

}  // namespace varn
