/*
 * Sells the world's properties and keeps their offer panels and buy buttons in step with the saved
 * keys. A table ties each key to its two scene objects, so the refresh and the purchase both work
 * from the same rows. A purchase request is matched to a row by key name, checked against the
 * balance and the shared price, and then written through the purse. The screen is refreshed from
 * the keys afterwards, so it shows what was really saved.
 */
#include "frontend/Varn_AssetsManager.h"

#include <array>

#include "frontend/ScreenKit.h"
#include "keys/PrefKeys.h"
#include "keys/Purse.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "services/GameHooks.h"

namespace varn {
namespace {

// The objects are held as pointers to members, so this constant table belongs to no instance and
// is applied with `this->*`.
struct Property {
    const keys::IntKey* key;
    ObjectRef Varn_AssetsManager::*statement;
    ObjectRef Varn_AssetsManager::*buy;
};

// In the order the prompts are refreshed.
const std::array<Property, 6> kProperties = {{
    {&keys::house, &Varn_AssetsManager::HouseBuyStatement, &Varn_AssetsManager::HouseBuy},
    {&keys::bedroom, &Varn_AssetsManager::BedRoomState, &Varn_AssetsManager::BedRoomBuy},
    {&keys::tvlaunch, &Varn_AssetsManager::TvLaunchState, &Varn_AssetsManager::TvLaunchBuy},
    {&keys::bathroom, &Varn_AssetsManager::BathRoomState, &Varn_AssetsManager::BathRoomBuy},
    {&keys::gymroom, &Varn_AssetsManager::GymState, &Varn_AssetsManager::GymBuy},
    {&keys::showroom, &Varn_AssetsManager::ShowRoomState, &Varn_AssetsManager::ShowRoomBuy},
}};

// The name must equal the saved key's name exactly; null means that no property has it.
const Property* FindProperty(const std::string& name) {
    for (const Property& property : kProperties) {
        if (name == property.key->name) return &property;
    }
    return nullptr;
}

}  // namespace

Ref<Varn_AssetsManager> Varn_AssetsManager::ins;

void Varn_AssetsManager::OnCreate() {
    ins = Ref<Varn_AssetsManager>(this);
    dollarvalue = keys::Read(keys::dimond);
    CheckItemPurchasing();
}

void Varn_AssetsManager::CheckItemPurchasing() {
    for (const Property& property : kProperties) {
        if (keys::Read(*property.key) != 0) {
            screen::Show(this->*property.statement, false);
            screen::Show(this->*property.buy, false);
        } else {
            // Only the button comes back; the offer panel of an unsold property is left as it was.
            screen::Show(this->*property.buy, true);
        }
    }
}

void Varn_AssetsManager::Purchasing(const std::string& purchase) {
    dollarvalue = keys::Read(keys::dimond);
    if (const Property* property = FindProperty(purchase)) {
        if (PurchasingAmount.empty()) {
            // Without a price nothing can be sold; say so rather than give the property away.
            Log::Error("Varn_AssetsManager.PurchasingAmount is empty: \"" + purchase + "\" cannot be bought");
        } else if (dollarvalue < PurchasingAmount[0]) {
            // A balance equal to the price is enough: with a price of 500, 499 ends here and 500
            // buys.
            screen::Show(NotCash, true);
        } else {
            keys::Purse::Buy(PurchasingAmount[0], 0, *property->key);
            screen::Show(CongratulationStement, true);
            if (!congstatment.empty()) screen::SetLabel(CongText, congstatment[0]);
        }
    }
    // This and the hook below run on every path, including an unknown name or a refused purchase.
    CheckItemPurchasing();
    GameHooks::Call("Varn_AssetsManager", "VarnManager", "DollarAdd");
}

// A result of 0 may mean that there is no price at all, in which case Purchasing refuses to sell.
int Varn_AssetsManager::Price() const {
    return PurchasingAmount.empty() ? 0 : PurchasingAmount[0];
}

// Creates entry 0 if the list is empty; otherwise later entries are left alone.
void Varn_AssetsManager::SetPrice(int price) {
    if (PurchasingAmount.empty())
        PurchasingAmount.push_back(price);
    else
        PurchasingAmount[0] = price;
}

VARN_REGISTER(Varn_AssetsManager, Component) {
    type.Field("HouseBuyStatement", &Varn_AssetsManager::HouseBuyStatement);
    type.Field("BedRoomState", &Varn_AssetsManager::BedRoomState);
    type.Field("TvLaunchState", &Varn_AssetsManager::TvLaunchState);
    type.Field("BathRoomState", &Varn_AssetsManager::BathRoomState);
    type.Field("GymState", &Varn_AssetsManager::GymState);
    type.Field("ShowRoomState", &Varn_AssetsManager::ShowRoomState);
    type.Field("HouseBuy", &Varn_AssetsManager::HouseBuy);
    type.Field("BedRoomBuy", &Varn_AssetsManager::BedRoomBuy);
    type.Field("TvLaunchBuy", &Varn_AssetsManager::TvLaunchBuy);
    type.Field("BathRoomBuy", &Varn_AssetsManager::BathRoomBuy);
    type.Field("GymBuy", &Varn_AssetsManager::GymBuy);
    type.Field("ShowRoomBuy", &Varn_AssetsManager::ShowRoomBuy);
    type.Field("CongratulationStement", &Varn_AssetsManager::CongratulationStement);
    type.Field("CongText", &Varn_AssetsManager::CongText);
    type.Field("NotCash", &Varn_AssetsManager::NotCash);
    type.Property("price", &Varn_AssetsManager::Price, &Varn_AssetsManager::SetPrice);
    type.Property("dollarvalue", &Varn_AssetsManager::DollarValue);
    type.Operation("CheckItemPurchasing", &Varn_AssetsManager::CheckItemPurchasing);
    type.Operation("Purchasing", &Varn_AssetsManager::Purchasing);
    type.Instance(&Varn_AssetsManager::ins);
}

}  // namespace varn
