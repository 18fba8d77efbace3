#pragma once

#include <cstddef>

namespace varn {

// Class-level members that hold a game's state (a mission running, a level number, a pending
// reward) outlive scene loads on purpose, but must not outlive the game: a second game in the
// same process (the next scenario file, the next test) has to start as a fresh process would.
// Each such class adds its reset here from its library's registration function; every new
// engine runs them all before anything of its own exists. A scene load runs none of them.
class ClassStateRegistry {
public:
    using Reset = void (*)();

    // Adding the same function again is harmless (registration functions call each other).
    static void Add(Reset reset);
    static void ResetAll();
    static std::size_t Count();
};

}  // namespace varn
