#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Button;
class Slider;
class Text;

// The sound settings panel: music and sound on/off buttons, two sliders and their percentage
// labels. A slider alone stores nothing; its value is saved when the matching on-button is used.
class Varn_SettingManager : public Component {
    VARN_COMPONENT(Varn_SettingManager)

    static Ref<Varn_SettingManager> ins;

    ObjectRef SoundSettingPanel;
    Ref<AudioSource> EffectSound;
    Ref<AudioSource> BGSound;
    Ref<AudioSource> ClickSound;
    Ref<Slider> SliderM_Volume;
    Ref<Slider> SliderClick_Volume;
    Ref<Text> MVT;
    Ref<Text> ClickVT;
    Ref<Button> MusicOnBtn;
    Ref<Button> MusicOffBtn;
    Ref<Button> SoundOnBtn;
    Ref<Button> SoundOffBtn;

    void OnEnable() override;

    void MusicOffClick();
    void SoundOffClick();
    void MusicOnClick();
    void SoundOnClick();

    int MusicPercent() const { return volumevalue; }
    int SoundPercent() const { return soundvalue; }

private:
    int soundvalue = 0;
    int volumevalue = 0;
};

}  // namespace varn
