#pragma once

namespace varn::fuzz {

// Registers the component types of the library a target reads with (made by the build).
void RegisterTypesUnderFuzz();

// Registers them on the first input: a fuzzing engine calls no main of ours.
inline void RegisterTypesOnce() {
    static const bool registered = (RegisterTypesUnderFuzz(), true);
    (void)registered;
}

}  // namespace varn::fuzz
