#pragma once

namespace varn {

// Makes every component type of the animal mode (and of the libraries it stands on) known by
// name. Calling it again changes nothing.
void RegisterAnimalModeTypes();

}  // namespace varn
