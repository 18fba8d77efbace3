#include <gtest/gtest.h>

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"

namespace varn::test {
namespace {

void PlaySeconds(Engine& engine, double seconds) {
    const double until = Time::GameTimeExact() + seconds - 1e-6;
    while (Time::GameTimeExact() < until) engine.Step(1.0f / 60.0f);
}

// Nothing in a steady frame of the open world may cost the size of the whole scene: every
// walk of the tree is counted by the engine, and settled play makes none.
TEST(SteadyFrame, TheOpenWorldWalksNoWholeTree) {
    Prefs::Close();
    keys::Write(keys::FirstTime, 1);
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
    PlaySeconds(engine, 5.0);
    const std::uint64_t settled = engine.WholeTreeWalks();
    PlaySeconds(engine, 5.0);
    EXPECT_EQ(engine.WholeTreeWalks(), settled) << "a steady frame walked the whole scene";
    Prefs::Close();
}

}  // namespace
}  // namespace varn::test
