#pragma once

namespace varn {

// The eight directions of a movement input (y or z forward), and None for no direction or
// an input between two bands.
enum class gv8WayType {
    None = 0,
    NorthEast = 1,
    East = 2,
    SouthEast = 3,
    South = 4,
    SouthWest = 5,
    West = 6,
    NorthWest = 7,
    North = 8
};

}  // namespace varn
