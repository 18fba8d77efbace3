#pragma once

namespace varn::bench {

// Registers the component types of the library a benchmark binary measures. Each binary
// gets its own definition from the build (it calls that library's registration function).
void RegisterTypesUnderTest();

}  // namespace varn::bench
