/*
 * Chooses at start between the consent panel and the splash, stores the player's answer and leads
 * on to the menu. OnStart reads the stored ConsentAd flag, and on a first start Okbutton or
 * Declinebutton records the answer through RecordAnswer and calls StartSplash. From there two
 * things run side by side: the Splash sequence, which waits, asks for the ad and loads the menu,
 * and the counter driven by Update, which changes nothing but the percentage text. Both use
 * kSplashSeconds, so the text fills up as the ad comes due.
 */
#include "services/AdsConsentFirstController.h"

#include <algorithm>
#include <cmath>

#include "keys/PrefKeys.h"
#include "packages/ads/AdMediation.h"
#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace varn {

int AdsConsentFirstController::firstcount = 0;

void AdsConsentFirstController::ResetClassState() {
    firstcount = 0;
}

VARN_REGISTER(AdsConsentFirstController, Component) {
    type.Field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel);
    type.Field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel);
    type.Field("UserSplash", &AdsConsentFirstController::UserSplash);
    type.Field("PrivacyLink", &AdsConsentFirstController::PrivacyLink);
    type.Field("percentageText", &AdsConsentFirstController::percentageText);
    type.Field("MoreAppsLink", &AdsConsentFirstController::MoreAppsLink);
    type.Operation("On_tickbutton", &AdsConsentFirstController::On_tickbutton);
    type.Operation("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton);
    type.Operation("Okbutton", &AdsConsentFirstController::Okbutton);
    type.Operation("Declinebutton", &AdsConsentFirstController::Declinebutton);
    type.Operation("On_withdraw", &AdsConsentFirstController::On_withdraw);
    type.Operation("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton);
    type.Operation("PrivacyOpen", &AdsConsentFirstController::PrivacyOpen);
    type.Operation("MoreApps", &AdsConsentFirstController::MoreApps);
}

namespace {

// Set for the whole process; ResetClassState leaves it alone, so it outlasts the start of a new
// game.
bool g_unattended = false;

// A reference that resolves to no object is skipped, so a scene without one of the panels still
// gets through the start and the buttons.
void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// The share is held between 0 and 1, and a duration of zero or less counts as finished. Over 8
// seconds, 1 second is 12.5 and gives 12, while 3 seconds is 37.5 and gives 38.
int AdsConsentFirstController::Percentage(float elapsed, float duration) {
    double share = duration > 0.0f ? std::clamp(static_cast<double>(elapsed) / duration, 0.0, 1.0) : 1.0;
    return static_cast<int>(std::nearbyint(share * 100.0));
}

void AdsConsentFirstController::SetUnattended(bool unattended) {
    g_unattended = unattended;
}

bool AdsConsentFirstController::IsUnattended() {
    return g_unattended;
}

// Lets the static AwaitingAnswer find the screen; the one created last replaces any earlier one.
Ref<AdsConsentFirstController> AdsConsentFirstController::current_;

void AdsConsentFirstController::OnCreate() {
    current_ = Ref<AdsConsentFirstController>(this);
}

// False when no screen exists. ActiveInHierarchy also rules out a panel that is switched on under
// a hidden parent.
bool AdsConsentFirstController::AwaitingAnswer() {
    const AdsConsentFirstController* screen = current_.Get();
    if (screen == nullptr) return false;
    for (const ObjectRef& panel : {screen->consentad_untickpanel, screen->consenttad_tickpanel}) {
        if (panel.Get() != nullptr && panel->ActiveInHierarchy()) return true;
    }
    return false;
}

// "ConsentAd" says the panel was answered, "AdConsentGiven" what the answer was; the ad SDK
// is told the answer at once (and at every later start).
void AdsConsentFirstController::RecordAnswer(bool answered, bool consent) {
    // Both values are written each time, so a withdrawn answer also clears an earlier consent.
    keys::Write(keys::ConsentAd, answered ? 1 : 0);
    keys::Write(keys::AdConsentGiven, consent ? 1 : 0);
    Log::Info(consent ? "Ad consent recorded: given" : "Ad consent recorded: not given");
    // Without a wrapper the answer goes straight to the mediation.
    if (AdsManager* wrapper = AdsManager::instance.Get()) {
        wrapper->ConsentAnswered(consent);
    } else {
        AdMediation::SetHasUserConsent(consent);
    }
}

void AdsConsentFirstController::OnStart() {
    if (keys::Read(keys::ConsentAd) != 0) {
        SetActive(consentad_untickpanel, false);
        SetActive(UserSplash, true);
        StartSplash();
    } else if (g_unattended) {
        PassConsentUnattended();
    } else {
        // The panels are not touched here: on a first start they show as the scene has set them.
        SetActive(UserSplash, false);
    }
    Time::SetTimeScale(1.0f);
}

// RecordAnswer is not called, so ConsentAd stays unset and the next run with a player still asks.
void AdsConsentFirstController::PassConsentUnattended() {
    Log::Info("No player can answer the consent panel in this run: going on to the splash without recording consent");
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    SetActive(UserSplash, true);
    StartSplash();
}

// Each call starts its own Splash sequence, which ends in its own load of the menu.
void AdsConsentFirstController::StartSplash() {
    counting_ = true;
    elapsed_ = 0.0f;
    StartSequence(Splash());
}

Sequence AdsConsentFirstController::Splash() {
    co_await WaitSeconds(kSplashSeconds);
    // A purchase of RemoveAds skips only the ad; the menu delay after it still runs, so the menu
    // loads after 8.5 seconds either way.
    if (AdsManager* wrapper = AdsManager::instance.Get(); wrapper != nullptr && keys::Read(keys::RemoveAds) != 1) {
        wrapper->ShowAppOpen();
    }
    co_await WaitSeconds(kMenuDelaySeconds);
    Engine::Current().LoadScene(kMenuScene);
}

void AdsConsentFirstController::Update() {
    if (counting_) CountPercentage();
}

void AdsConsentFirstController::CountPercentage() {
    Text* text = percentageText.Get();
    // The frame that passes the end still takes this branch: 7.99 plus 0.02 is 8.01, which
    // Percentage holds at 100. The next frame writes the final text and stops the count.
    if (elapsed_ < kSplashSeconds) {
        elapsed_ += Time::DeltaTime();
        if (text != nullptr) text->text = std::to_string(Percentage(elapsed_, kSplashSeconds)) + "%";
        return;
    }
    if (text != nullptr) text->text = "100 %";
    counting_ = false;
}

// ---------------------------------------------------------------- buttons

void AdsConsentFirstController::On_tickbutton() {
    // The tick box is a pair of whole panels that are swapped. The new one is switched on before
    // the old one goes off, and nothing is stored until a button records the answer.
    SetActive(consenttad_tickpanel, true);
    SetActive(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    SetActive(consentad_untickpanel, true);
    SetActive(consenttad_tickpanel, false);
}

// The box has to be read before the panels are hidden, because a hidden panel is no longer active
// and the answer would come out as no consent. OK with an empty box still counts as answered, so
// the panel does not return at the next start.
void AdsConsentFirstController::Okbutton() {
    // The box as the player left it: the ticked panel is the one showing.
    const bool ticked = consenttad_tickpanel.Get() != nullptr && consenttad_tickpanel->ActiveInHierarchy();
    SetActive(UserSplash, true);
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    RecordAnswer(true, ticked);
    StartSplash();
}

void AdsConsentFirstController::Declinebutton() {
    SetActive(UserSplash, true);
    SetActive(consentad_untickpanel, false);
    SetActive(consenttad_tickpanel, false);
    RecordAnswer(true, false);
    StartSplash();
}

// Clearing the answered flag as well makes OnStart take the consent branch again at the next
// start.
void AdsConsentFirstController::On_withdraw() {
    RecordAnswer(false, false);
}

// Records consent only; unlike Okbutton it neither hides the panels nor starts the splash.
void AdsConsentFirstController::On_consentokMainbutton() {
    RecordAnswer(true, true);
}

void AdsConsentFirstController::PrivacyOpen() {
    if (!PrivacyLink.empty()) Application::OpenURL(PrivacyLink);
}

void AdsConsentFirstController::MoreApps() {
    if (Network::IsOnline() && !MoreAppsLink.empty()) Application::OpenURL(MoreAppsLink);
}

}  // namespace varn
