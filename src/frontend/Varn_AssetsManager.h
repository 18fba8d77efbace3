#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;

// The open world's six properties, bought with "dimond": the offer panel and buy button of
// each, the purchase itself and its congratulation. A property's bought state lives only in
// its saved key.
class Varn_AssetsManager : public Component {
    VARN_COMPONENT(Varn_AssetsManager)

    static Ref<Varn_AssetsManager> ins;

    ObjectRef HouseBuyStatement;
    ObjectRef BedRoomState;
    ObjectRef TvLaunchState;
    ObjectRef BathRoomState;
    ObjectRef GymState;
    ObjectRef ShowRoomState;
    ObjectRef HouseBuy;
    ObjectRef BedRoomBuy;
    ObjectRef TvLaunchBuy;
    ObjectRef BathRoomBuy;
    ObjectRef GymBuy;
    ObjectRef ShowRoomBuy;
    ObjectRef CongratulationStement;
    Ref<Text> CongText;
    std::vector<std::string> congstatment;
    ObjectRef NotCash;
    std::vector<int> PurchasingAmount;  // entry 0 is the price of every property

    void OnCreate() override;

    void CheckItemPurchasing();
    void Purchasing(const std::string& purchase);

    int DollarValue() const { return dollarvalue; }
    // The price every property costs (the first entry of the price list).
    int Price() const;
    void SetPrice(int price);

private:
    int dollarvalue = 0;
};

}  // namespace varn
