// Scenario references (`T@O.field[i]:k`, `/Root/Child`) on their own, in both readings.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/Reference.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTypes.h"
#include "platform/engine/Log.h"

namespace {

// Holds the rules both readings share. After a refusal only the message is checked, and the
// contents of the reference are left unexamined.
void CheckParsed(bool ok, const varn::Reference& reference, std::string_view text, const std::string& error) {
    if (!ok) {
        VARN_FUZZ_CHECK(!error.empty(), "a refused reference has a message");
        return;
    }
    VARN_FUZZ_CHECK(reference.text == text, "a reference keeps its text");
    VARN_FUZZ_CHECK(reference.baseEnd <= text.size(), "the base ends inside the text");
    // Starting from the base's end means the first step cannot end inside the base. Equal ends are
    // accepted, a step ending earlier than the one before is not.
    std::size_t previousEnd = reference.baseEnd;
    for (std::size_t i = 0; i < reference.steps.size(); ++i) {
        VARN_FUZZ_CHECK(reference.steps[i].end >= previousEnd && reference.steps[i].end <= text.size(),
                        "steps end in order inside the text");
        previousEnd = reference.steps[i].end;
        // Prefix is asked for i + 1 steps, so the step just checked is included and the last round
        // covers them all.
        VARN_FUZZ_CHECK(text.starts_with(reference.Prefix(i + 1)), "a prefix is the start of the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varn::fuzz::RegisterTypesOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    varn::Log::Clear();
    {
        varn::Reference reference;
        std::string error;
        const bool ok = varn::Reference::Parse(text, reference, error);
        CheckParsed(ok, reference, text, error);
    }
    {
        // A fresh reference and error, so a message left by the first reading cannot pass for one
        // from this reading.
        varn::Reference reference;
        std::string error;
        const bool ok = varn::Reference::ParseWithField(text, reference, error);
        CheckParsed(ok, reference, text, error);
    }
    return 0;
}
