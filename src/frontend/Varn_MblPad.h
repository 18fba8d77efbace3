#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class Text;
class Varn_Code;

// The phone's dial pad: up to nine digits, then a call that delivers the vehicle of the cheat
// code dialled, through the world manager's spawning operations.
class Varn_MblPad : public Component {
    VARN_COMPONENT(Varn_MblPad)

    static constexpr const char* kPrompt = "Enter Cheat Code";
    static constexpr int kLastDigit = 8;
    static constexpr int kCheatCodeReward = 14;
    static constexpr int kRandomCallReward = 16;  // the ninth press is the last one accepted

    static Ref<Varn_MblPad> ins;

    Ref<Text> PhonenumberText;
    std::vector<Ref<Varn_Code>> cheatcodelist;
    bool notenternumber = true;
    bool lastnumber = false;
    int numberlength = 0;
    ObjectRef AdsLoading;
    bool onetime = false;

    void OnEnable() override;

    void DialNumber(int number);
    void AdsLoadingfn();
    void CallCheatCode();
    void Clear();
    void randomcall();

private:
    const std::string& Dialled() const;
    // Sends the dialled number to a world-manager operation (none for a code that spawns
    // nothing) and shows the prompt again.
    void Deliver(const char* operation);
};

}  // namespace varn
