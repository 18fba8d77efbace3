#include "client/models/HeroLook.h"

#include "client/models/ModelBuilder.h"
#include "platform/prefs/Prefs.h"

namespace varn {

namespace {
using S = KitShape;
// The saved names' suffix of each form; the accessories are saved for the first three forms.
constexpr const char* kSuffix[HeroLook::kForms] = {"", "Yeti", "Bull", "Tiger", "Tiger2"};
constexpr int kFormsWithAccessories = 3;
constexpr const char* kAccessoryNames[HeroLook::kAccessories] = {"CoolHat",  "EvilHat",  "RoundHat",
                                                                 "FaceMask", "SharkHat", "EvilShoe"};

// The unlock key of skin 1..5 of a form: "hero3", "hero3Yeti" ..., and "hero3Tiger3" for the
// fifth form.
std::string UnlockKey(int form, int skin) {
    static constexpr const char* kUnlockSuffix[HeroLook::kForms] = {"", "Yeti", "Bull", "Tiger", "Tiger"};
    std::string key = "hero" + std::to_string(skin) + kUnlockSuffix[form];
    if (form == 4) key += std::to_string(skin);
    return key;
}

ProceduralModel BuildAccessory(int accessory) {
    ModelBuilder b(kAccessoryNames[accessory]);
    b.Use(Bone::Head);
    switch (accessory) {
        case HeroLook::CoolHat:  // a cap worn back to front, with a bright band
            b.Add(S::Sphere, {0.0f, -0.05f, 0.0f}, {1.05f, 0.6f, 1.05f}, {0.1f, 0.1f, 0.12f, 1.0f})
                .Add(S::Box, {0.0f, -0.12f, -0.6f}, {0.8f, 0.06f, 0.5f}, {0.1f, 0.1f, 0.12f, 1.0f})
                .Add(S::Cylinder, {0.0f, -0.15f, 0.0f}, {1.08f, 0.1f, 1.08f}, {0.1f, 0.8f, 0.9f, 1.0f});
            break;
        case HeroLook::EvilHat:  // a dark helmet with red horns
            b.Add(S::Sphere, {0.0f, -0.1f, 0.0f}, {1.1f, 0.8f, 1.1f}, {0.15f, 0.1f, 0.12f, 1.0f})
                .AddPair(S::Cone, {0.45f, 0.25f, 0.0f}, {0.22f, 0.6f, 0.22f}, {0.85f, 0.1f, 0.1f, 1.0f},
                         {0.0f, 0.0f, -30.0f});
            break;
        case HeroLook::RoundHat:  // a bowler with a wide brim
            b.Add(S::Sphere, {0.0f, 0.05f, 0.0f}, {0.85f, 0.7f, 0.85f}, {0.35f, 0.22f, 0.12f, 1.0f})
                .Add(S::Cylinder, {0.0f, -0.15f, 0.0f}, {1.5f, 0.05f, 1.5f}, {0.3f, 0.18f, 0.1f, 1.0f});
            break;
        case HeroLook::FaceMask:  // a white mask over the face, two dark eye holes
            b.Add(S::Box, {0.0f, -0.55f, 0.45f}, {0.9f, 0.55f, 0.12f}, {0.95f, 0.95f, 0.92f, 1.0f})
                .AddPair(S::Box, {0.2f, -0.45f, 0.52f}, {0.18f, 0.1f, 0.02f}, {0.05f, 0.05f, 0.05f, 1.0f});
            break;
        case HeroLook::SharkHat:  // a grey cap with a tall fin and a row of teeth
            b.Add(S::Sphere, {0.0f, -0.05f, 0.0f}, {1.05f, 0.6f, 1.1f}, {0.45f, 0.5f, 0.58f, 1.0f})
                .Add(S::Wedge, {0.0f, 0.45f, -0.05f}, {0.12f, 0.8f, 0.7f}, {0.45f, 0.5f, 0.58f, 1.0f})
                .Add(S::Box, {0.0f, -0.25f, 0.5f}, {0.7f, 0.08f, 0.06f}, Color::White());
            break;
        default:
            break;
    }
    return b.Build();
}

ProceduralModel BuildShoes() {
    // Red boots with a spike at the heel, on both feet (the legs' bones carry them).
    ModelBuilder b("EvilShoe");
    // In a foot's frame: the origin under the ankle, one unit the foot's width.
    b.Add(S::Box, {0.0f, 0.5f, 0.3f}, {1.2f, 1.0f, 2.0f}, {0.8f, 0.08f, 0.08f, 1.0f})
        .Add(S::Cone, {0.0f, 0.6f, -0.8f}, {0.4f, 0.8f, 0.4f}, {0.15f, 0.12f, 0.12f, 1.0f}, {-90.0f, 0.0f, 0.0f});
    return b.Build();
}
}  // namespace

HeroLook::HeroLook() {
    for (int f = 0; f < kForms; ++f) {
        const auto form = static_cast<std::size_t>(f);
        skinKeys_[form] = std::string("HeroTexture") + kSuffix[f];
        for (int skin = 1; skin <= kSkins; ++skin)
            unlockKeys_[form][static_cast<std::size_t>(skin - 1)] = UnlockKey(f, skin);
        for (int a = 0; a < kAccessories; ++a) {
            accessoryKeys_[form][static_cast<std::size_t>(a)] = std::string(kAccessoryNames[a]) + kSuffix[f];
        }
    }
}

void HeroLook::Refresh(float time) {
    if (time - readAt_ < kRefreshSeconds && time >= readAt_) return;
    readAt_ = time;
    for (int f = 0; f < kForms; ++f) {
        const auto form = static_cast<std::size_t>(f);
        accessory_[form] = -1;
        for (int a = 0; f < kFormsWithAccessories && a < kAccessories; ++a) {
            if (Prefs::GetInt(accessoryKeys_[form][static_cast<std::size_t>(a)], 0) == 1) accessory_[form] = a;
        }
        // A skin shows only once owned, whatever an older save's chosen-texture key says.
        const int skin = Prefs::GetInt(skinKeys_[form], 0);
        const bool owned =
            skin < 1 || skin > kSkins || Prefs::GetInt(unlockKeys_[form][static_cast<std::size_t>(skin - 1)], 0) == 1;
        skin_[form] = owned ? skin : 0;
    }
}

Color HeroLook::SkinPaint(Color paint, int skin) {
    // Each skin shifts the form's colour towards its own: night, gold, ice, ember, jungle.
    static constexpr Color kSkins[] = {{0.12f, 0.12f, 0.2f, 1.0f},
                                       {0.95f, 0.75f, 0.2f, 1.0f},
                                       {0.5f, 0.8f, 1.0f, 1.0f},
                                       {0.9f, 0.3f, 0.1f, 1.0f},
                                       {0.2f, 0.55f, 0.25f, 1.0f}};
    if (skin < 1 || skin > 5) return paint;
    Color tinted = Color::Lerp(paint, kSkins[skin - 1], 0.6f);
    tinted.a = 1.0f;
    return tinted;
}

const ProceduralModel& HeroLook::AccessoryModel(int accessory) {
    static const std::array<ProceduralModel, kAccessories> models = {
        BuildAccessory(0), BuildAccessory(1), BuildAccessory(2), BuildAccessory(3), BuildAccessory(4), BuildShoes()};
    return models[static_cast<std::size_t>(accessory < 0 || accessory >= kAccessories ? 0 : accessory)];
}

}  // namespace varn
