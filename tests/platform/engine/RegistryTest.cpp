/*
 * Exercises component types through registered names instead of C++ members. The first test finds
 * a type by name, adds a component of that type to an object, then writes and reads a field and
 * calls operations on it. The second makes calls that must be refused: they return false, leave
 * the component unchanged and log the type, the operation and the value kinds involved.
 */
#include <gtest/gtest.h>

#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {
namespace {

TEST(RegistryTest, FieldsAndOperationsByName) {
    Engine engine;
    SceneObject& o = engine.CreateObject("o");
    const TypeInfo* type = TypeRegistry::Find("Probe");
    ASSERT_NE(type, nullptr);
    Component* added = o.AddComponent(*type);
    ASSERT_NE(added, nullptr);
    auto* probe = dynamic_cast<Probe*>(added);
    ASSERT_NE(probe, nullptr);

    const FieldInfo* speed = type->FindField("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->kind, ValueKind::Float);
    EXPECT_TRUE(speed->set(*probe, Value(3)));  // an int is taken for a float
    EXPECT_FLOAT_EQ(probe->speed, 3.0f);
    EXPECT_FALSE(speed->set(*probe, Value(std::string("fast"))));
    // The refused string must leave the earlier 3 in place.
    EXPECT_EQ(std::get<float>(speed->get(*probe)), 3.0f);

    EXPECT_TRUE(CallOperation(*probe, "AddAmount", Value(5)));
    EXPECT_TRUE(CallOperation(*probe, "SetNote", Value(std::string("hi"))));
    EXPECT_TRUE(CallOperation(*probe, "Tick"));
    // AddAmount contributes 5 and Tick the remaining 1.
    EXPECT_EQ(probe->counter, 6);
    EXPECT_EQ(probe->note, "hi");
    EXPECT_TRUE(type->IsA(Component::StaticType()));
}

TEST(RegistryTest, MistakesAreReportedWithTheirNames) {
    Engine engine;
    // The log is static and outlives an engine, so old messages could otherwise satisfy the checks
    // below.
    Log::Clear();
    Probe& probe = engine.CreateObject("o").AddComponent<Probe>();
    EXPECT_FALSE(CallOperation(probe, "Fly"));
    EXPECT_FALSE(CallOperation(probe, "AddAmount", Value(std::string("x"))));
    EXPECT_FALSE(CallOperation(probe, "Tick", Value(1)));
    EXPECT_TRUE(Log::Contains("'Probe' has no operation 'Fly'"));
    EXPECT_TRUE(Log::Contains("'Probe.AddAmount' takes int, not string"));
    EXPECT_TRUE(Log::Contains("'Probe.Tick' takes nothing, not int"));
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);
    EXPECT_EQ(probe.counter, 0);
}

}  // namespace
}  // namespace varn::test
