#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace varn {

class Text;

// The first screen of the game: the ad-consent panel on the very first start, then on every
// start a splash counting 0 to 100 % over 8 seconds, an app-open ad, and the main menu half a
// second later. The consent recorded here steers only this screen.
class AdsConsentFirstController : public Component {
    VARN_COMPONENT(AdsConsentFirstController)

    static constexpr float kSplashSeconds = 8.0f;
    static constexpr float kMenuDelaySeconds = 0.5f;
    static constexpr int kMenuScene = 1;

    static int firstcount;
    // Back to the values a fresh process starts with: a new game begins (never a scene load).
    static void ResetClassState();

    ObjectRef consentad_untickpanel;
    ObjectRef consenttad_tickpanel;
    ObjectRef UserSplash;
    std::string PrivacyLink;
    Ref<Text> percentageText;
    // The store page with the maker's other apps (configuration).
    std::string MoreAppsLink;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void On_tickbutton();
    void On_Untickbutton();
    void Okbutton();
    // "No thanks": answered, without consent; the game goes on as after OK.
    void Declinebutton();
    void On_withdraw();
    void On_consentokMainbutton();
    void PrivacyOpen();
    void MoreApps();

    // An unattended run (`varn play --headless`) has no player to answer the consent panel:
    // the screen then goes on to the splash at once, recording no consent.
    static void SetUnattended(bool unattended);
    static bool IsUnattended();
    // True while a consent panel waits for the player's answer (no full-screen ad covers it).
    static bool AwaitingAnswer();

    // The percentage for `elapsed` seconds of a count over `duration`: rounded to the nearest
    // whole number, halves to even.
    static int Percentage(float elapsed, float duration);

private:
    static Ref<AdsConsentFirstController> current_;

    void RecordAnswer(bool answered, bool consent);
    void PassConsentUnattended();
    void StartSplash();
    Sequence Splash();
    void CountPercentage();

    std::string imagePath1;
    std::string imagePath2;
    bool counting_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace varn
