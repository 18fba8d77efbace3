#pragma once

#include <string>
#include <vector>

namespace varn::test {

// Registers the component types of the library a test binary tests. Each binary gets its
// own definition from the build (it calls that library's registration function).
void RegisterTypesUnderTest();

// The names of the types that were in the registry when the tests started, right after the
// registration: a type that a test meets later but is not among them was never registered.
const std::vector<std::string>& TypesRegisteredAtStart();

}  // namespace varn::test
