/*
 * Collects digit presses into a text label and, on a call, turns the text into a spawn request for
 * the world manager. The label itself is the store of what was dialled; numberlength,
 * notenternumber and lastnumber only track the presses around it. AdsLoadingfn looks the text up
 * in cheatcodelist, CallCheatCode maps the matching record's category to an operation, and Clear
 * returns the pad to its prompt. randomcall skips the lookup and sends a fixed pair from a table.
 */
#include "frontend/Varn_MblPad.h"

#include <charconv>
#include <string>

#include "frontend/ScreenKit.h"
#include "frontend/Varn_Code.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "services/GameHooks.h"

namespace varn {
namespace {

// Outlives each call, so Dialled can return a reference even without a label.
const std::string kEmpty;

// The digits as a number; 0 when they do not parse.
int ParseDialled(const std::string& text) {
    // from_chars reports an overflow or a text without leading digits through ec, which gives 0
    // here. Nine digits fit an int: 999999999 is below 2147483647.
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

struct RandomOutcome {
    const char* operation;
    int code;
};
constexpr RandomOutcome kRandomOutcomes[] = {
    {"DummyInstantiate", 222}, {"CycleInstantiate", 789}, {"HeliInstantiate", 1133}};

}  // namespace

Ref<Varn_MblPad> Varn_MblPad::ins;

void Varn_MblPad::OnEnable() {
    ins = Ref<Varn_MblPad>(this);
    numberlength = 0;
    notenternumber = true;
    lastnumber = false;
    screen::SetLabel(PhonenumberText, kPrompt);
}

const std::string& Varn_MblPad::Dialled() const {
    const Text* label = PhonenumberText.Get();
    return label != nullptr ? label->text : kEmpty;
}

// Presses 1 to 9 find numberlength at 0 to 8 and are added; the ninth also sets lastnumber, and a
// tenth finds 9 and returns. The first press wipes the prompt, so 4 then 2 reads "42".
void Varn_MblPad::DialNumber(int number) {
    if (notenternumber) screen::SetLabel(PhonenumberText, "");
    notenternumber = false;
    if (numberlength > kLastDigit) return;
    if (numberlength == kLastDigit) lastnumber = true;
    screen::SetLabel(PhonenumberText, Dialled() + std::to_string(number));
    numberlength += 1;
}

void Varn_MblPad::AdsLoadingfn() {
    // Compared with the label as it is now: a call resets it, so later records no longer match.
    for (const Ref<Varn_Code>& code : cheatcodelist) {
        if (code && code->cheatcodenum == Dialled()) {
            Log::Info("Check1");
            if (Varn_MblPad* pad = ins.Get()) pad->CallCheatCode();
        }
    }
}

void Varn_MblPad::Deliver(const char* operation) {
    const int number = ParseDialled(Dialled());
    if (operation != nullptr) GameHooks::Call("Varn_MblPad", "VarnManager", operation, number);
    screen::SetLabel(PhonenumberText, kPrompt);
}

void Varn_MblPad::CallCheatCode() {
    for (const Ref<Varn_Code>& code : cheatcodelist) {
        if (!code || code->cheatcodenum != Dialled()) continue;
        const std::string& category = code->category;
        if (category == "Car") {
            Deliver("DummyInstantiate");
        } else if (category == "Bike") {
            Deliver("BikeInstantiate");
        } else if (category == "Jet") {
            Deliver("JetInstantiate");
        } else if (category == "Heli") {
            Deliver("HeliInstantiate");
        } else if (category == "Dino") {
            // Sends nothing, yet resets the label so that later records stop matching.
            Deliver(nullptr);
        } else if (category == "Cycle") {
            Deliver("CycleInstantiate");
        }
    }
    // Runs even when no category matched; Deliver restores only the label, so the press counters
    // need this reset.
    Clear();
}

void Varn_MblPad::Clear() {
    screen::SetLabel(PhonenumberText, kPrompt);
    notenternumber = true;
    lastnumber = false;
    numberlength = 0;
}

void Varn_MblPad::randomcall() {
    // The index must stay within 0 to 2, the table's three entries.
    const RandomOutcome& outcome = kRandomOutcomes[Random::Range(0, 3)];
    GameHooks::Call("Varn_MblPad", "VarnManager", outcome.operation, outcome.code);
    Clear();
}

VARN_REGISTER(Varn_MblPad, Component) {
    type.Field("PhonenumberText", &Varn_MblPad::PhonenumberText);
    type.Field("cheatcodelist", &Varn_MblPad::cheatcodelist);
    type.Field("notenternumber", &Varn_MblPad::notenternumber);
    type.Field("lastnumber", &Varn_MblPad::lastnumber);
    type.Field("numberlength", &Varn_MblPad::numberlength);
    type.Field("AdsLoading", &Varn_MblPad::AdsLoading);
    type.Field("onetime", &Varn_MblPad::onetime);
    type.Operation("DialNumber", &Varn_MblPad::DialNumber);
    type.Operation("AdsLoadingfn", &Varn_MblPad::AdsLoadingfn);
    type.Operation("CallCheatCode", &Varn_MblPad::CallCheatCode);
    type.Operation("Clear", &Varn_MblPad::Clear);
    type.Operation("randomcall", &Varn_MblPad::randomcall);
    type.Instance(&Varn_MblPad::ins);
}

}  // namespace varn
