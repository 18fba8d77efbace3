#include "TestMain.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {
namespace {

std::vector<std::string>& AtStart() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

const std::vector<std::string>& TypesRegisteredAtStart() {
    return AtStart();
}

}  // namespace varn::test

// The main of every unit test binary: registration first, as in the programs.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    varn::test::RegisterTypesUnderTest();
    varn::test::Probe::StaticType();
    for (const varn::TypeInfo* type : varn::TypeRegistry::All()) varn::test::AtStart().push_back(type->name);
    return RUN_ALL_TESTS();
}
