/*
 * Applies the saved music and click volumes to their audio sources when the panel is enabled and
 * lets four buttons mute or restore them. Each channel has a source, a slider, a percentage label
 * and an on/off button pair whose enabled state shows which action is possible. An off-button
 * leaves the slider alone, so the on-button can take the volume back from it. The percentages are
 * worked out on enable and not by the buttons.
 */
#include "frontend/Varn_SettingManager.h"

#include <string>

#include "frontend/SavedVolume.h"
#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace varn {
namespace {

void SetVolume(const Ref<AudioSource>& source, float volume) {
    // A reference that is not set is skipped, so the panel works with some of its parts missing.
    if (AudioSource* audio = source.Get()) audio->volume = volume;
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* shown = button.Get()) shown->SetInteractable(interactable);
}

// The volume an on-button restores: the slider's value when above 0, else full volume.
float OnVolume(const Ref<Slider>& slider) {
    // A slider at 0.4 gives 0.4; a slider at 0, or none at all, gives 1.0, so that switching on
    // does not leave the volume at 0.
    const Slider* shown = slider.Get();
    return shown != nullptr && shown->Value() > 0.0f ? shown->Value() : 1.0f;
}

}  // namespace

Ref<Varn_SettingManager> Varn_SettingManager::ins;

void Varn_SettingManager::OnEnable() {
    ins = Ref<Varn_SettingManager>(this);
    const float music = SavedVolume(keys::bgvolumeInSettings);
    const float sound = SavedVolume(keys::clickvolumeInSettings);
    SetVolume(BGSound, music);
    SetVolume(ClickSound, sound);
    // Set without notifying, so that filling in the saved value does not run the slider's change
    // handlers.
    if (Slider* slider = SliderM_Volume.Get()) slider->SetValueWithoutNotify(music);
    if (Slider* slider = SliderClick_Volume.Get()) slider->SetValueWithoutNotify(sound);
    // The cast cuts the fraction: 0.755 becomes 75.
    volumevalue = static_cast<int>(music * 100.0f);
    soundvalue = static_cast<int>(sound * 100.0f);
    screen::SetLabel(MVT, std::to_string(volumevalue));
    screen::SetLabel(ClickVT, std::to_string(soundvalue));
    // At a volume of 0 only the on-button can be pressed, above 0 only the off-button.
    SetInteractable(MusicOnBtn, music == 0.0f);
    SetInteractable(MusicOffBtn, music > 0.0f);
    SetInteractable(SoundOnBtn, sound == 0.0f);
    SetInteractable(SoundOffBtn, sound > 0.0f);
}

// The 0 goes to the bgvolume key too, not just to the source; the slider keeps its position for
// MusicOnClick.
void Varn_SettingManager::MusicOffClick() {
    SetVolume(BGSound, 0.0f);
    keys::Write(keys::bgvolume, 0.0f);
    SetInteractable(MusicOnBtn, true);
    SetInteractable(MusicOffBtn, false);
}

void Varn_SettingManager::SoundOffClick() {
    SetVolume(ClickSound, 0.0f);
    keys::Write(keys::clickvolume, 0.0f);
    SetInteractable(SoundOnBtn, true);
    SetInteractable(SoundOffBtn, false);
}

void Varn_SettingManager::MusicOnClick() {
    // Read once so that the source and the saved key get the same value.
    const float volume = OnVolume(SliderM_Volume);
    SetVolume(BGSound, volume);
    keys::Write(keys::bgvolume, volume);
    SetInteractable(MusicOnBtn, false);
    SetInteractable(MusicOffBtn, true);
}

void Varn_SettingManager::SoundOnClick() {
    const float volume = OnVolume(SliderClick_Volume);
    SetVolume(ClickSound, volume);
    keys::Write(keys::clickvolume, volume);
    SetInteractable(SoundOnBtn, false);
    SetInteractable(SoundOffBtn, true);
}

VARN_REGISTER(Varn_SettingManager, Component) {
    type.Field("SoundSettingPanel", &Varn_SettingManager::SoundSettingPanel);
    type.Field("EffectSound", &Varn_SettingManager::EffectSound);
    type.Field("BGSound", &Varn_SettingManager::BGSound);
    type.Field("ClickSound", &Varn_SettingManager::ClickSound);
    type.Field("SliderM_Volume", &Varn_SettingManager::SliderM_Volume);
    type.Field("SliderClick_Volume", &Varn_SettingManager::SliderClick_Volume);
    type.Field("MVT", &Varn_SettingManager::MVT);
    type.Field("ClickVT", &Varn_SettingManager::ClickVT);
    type.Field("MusicOnBtn", &Varn_SettingManager::MusicOnBtn);
    type.Field("MusicOffBtn", &Varn_SettingManager::MusicOffBtn);
    type.Field("SoundOnBtn", &Varn_SettingManager::SoundOnBtn);
    type.Field("SoundOffBtn", &Varn_SettingManager::SoundOffBtn);
    // Registered through their getters, since the fields behind them are private.
    type.Property("volumevalue", &Varn_SettingManager::MusicPercent);
    type.Property("soundvalue", &Varn_SettingManager::SoundPercent);
    type.Operation("MusicOffClick", &Varn_SettingManager::MusicOffClick);
    type.Operation("SoundOffClick", &Varn_SettingManager::SoundOffClick);
    type.Operation("MusicOnClick", &Varn_SettingManager::MusicOnClick);
    type.Operation("SoundOnClick", &Varn_SettingManager::SoundOnClick);
    type.Instance(&Varn_SettingManager::ins);
}

}  // namespace varn
