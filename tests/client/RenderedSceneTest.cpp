// The client drawing a whole scene for real: the open world when the build has it, else
// the client's own test block. Run under a virtual display with software OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "ClientGlFixture.h"
#include "ClientTestScene.h"
#include "PngReader.h"
#include "TempStore.h"
#include "app/ScreenshotCommand.h"
#include "client/PngWriter.h"
#include "client/SceneChoice.h"
#include "client/SceneScreenshot.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace varn {
namespace {

// The scene list and scene name are chosen once per test in SetUp; each test owns its Engine and
// hands it to a StartScene helper. The two one-argument helpers both end in the static StartScene,
// so the whole scene and the test block are prepared in the same way.
class RenderedSceneTest : public ClientGlFixture {
protected:
    void SetUp() override {
        ClientGlFixture::SetUp();
        // This call comes first because the name picked below depends on openWorld_.
        scenes_ = ClientTestScene::ScenesForClientTests(openWorld_);
        sceneName_ = openWorld_ ? std::string(SceneChoice::kOpenWorld) : ClientTestScene::kName;
    }

    // The scene loaded and run for half a second, as the player would first see it.
    void StartScene(Engine& engine) { StartScene(engine, scenes_, sceneName_); }
    // The client's own block, whose objects and colours the tests know.
    void StartTestBlock(Engine& engine) { StartScene(engine, TestBlock(), ClientTestScene::kName); }
    static BuildList TestBlock() {
        BuildList list;
        list.Add(0, ClientTestScene::kName, &ClientTestScene::Build);
        return list;
    }
    // The build list goes in before loading, since LoadSceneNow takes an index into that same
    // list. A failed ASSERT here returns from this helper alone; the calling test carries on after
    // it.
    static void StartScene(Engine& engine, const BuildList& scenes, const std::string& name) {
        engine.SetBuildList(scenes);
        ClientView::PrepareEngine(engine, kWidth, kHeight);
        ASSERT_TRUE(engine.LoadSceneNow(scenes.IndexOf(name)));
        Run(engine, 30);
    }

    BuildList scenes_;
    bool openWorld_ = false;
    std::string sceneName_;
};

// Returns a pixel count, not a fraction; the caller compares it with the total left in pixels. An
// empty buffer gives 0 for both.
std::size_t MostCommonColorShare(const std::vector<std::uint8_t>& rgba, std::size_t& pixels) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    pixels = rgba.size() / 4;
    // Testing i + 3 keeps the reads inside the buffer even if its size is not a multiple of four.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Red, green and blue are packed into one key, so bytes 1, 2, 3 become 0x010203. Alpha is
        // left out, so pixels differing only in alpha count as one colour.
        ++counts[static_cast<std::uint32_t>(rgba[i]) << 16 | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
                 rgba[i + 2]];
    }
    std::size_t most = 0;
    for (const auto& [color, count] : counts) most = std::max(most, count);
    return most;
}

TEST_F(RenderedSceneTest, AScreenshotFileHoldsAFullPictureOfTheScene) {
    test::TempStore store("screenshot");
    ScreenshotOptions options;
    options.scene = sceneName_;
    options.seconds = 1.0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(SceneScreenshot::Render(scenes_, options, rgba, error)) << error;

    const std::string path = (std::filesystem::temp_directory_path() / "varn-client-test-world.png").string();
    ASSERT_TRUE(PngWriter::Write(path, options.width, options.height, rgba.data(), error)) << error;
    test::PngImage image;
    ASSERT_TRUE(test::ReadPng(path, image, error)) << error;
    // The picture is already held in image, so the checks below do not need the file.
    std::filesystem::remove(path);

    // The options above set no size, so these two checks also pin the default width and height of
    // ScreenshotOptions.
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_EQ(image.rgba, rgba) << "the file does not hold what was drawn";
    // A blank, sky-only or single-object frame has a handful of colours; a lit, fogged
    // street with an interface has hundreds.
    EXPECT_GE(DistinctColors(image.rgba), 300u);
    std::size_t pixels = 0;
    const std::size_t mostCommon = MostCommonColorShare(image.rgba, pixels);
    // At 1280 by 720 there are 921600 pixels, so the commonest colour must stay under 460800.
    EXPECT_LT(mostCommon, pixels / 2) << "one colour covers half the picture";
}

// The same block is rendered with no taps, with a tap on the phone button and with a tap on a name
// that does not exist. The options object is reused, so the taps are the one difference between
// the runs.
TEST_F(RenderedSceneTest, AScreenshotCanPictureThePhoneOpen) {
    test::TempStore store("phone-open");
    const BuildList block = TestBlock();
    ScreenshotOptions options;
    options.scene = ClientTestScene::kName;
    options.seconds = 0.5;
    std::vector<std::uint8_t> closed, open;
    std::string error;
    ASSERT_TRUE(SceneScreenshot::Render(block, options, closed, error)) << error;
    options.taps = {"MobileBtn"};
    ASSERT_TRUE(SceneScreenshot::Render(block, options, open, error)) << error;
    const Vec2 phone = ClientTestScene::kPhonePanelRect.Center();
    const Color expected = ClientTestScene::kPhonePanelColor;
    const Color shown = PixelAt(open, static_cast<int>(phone.x), static_cast<int>(phone.y));
    const Color hidden = PixelAt(closed, static_cast<int>(phone.x), static_cast<int>(phone.y));
    EXPECT_NEAR(shown.r, expected.r, 0.02f);
    EXPECT_NEAR(shown.g, expected.g, 0.02f);
    // The closed picture must differ at the same point. Without this check the test would also
    // pass if the panel were drawn all the time.
    EXPECT_GT(std::fabs(hidden.g - expected.g) + std::fabs(hidden.b - expected.b), 0.1f);

    // A tap on an unknown name has to fail the whole render, and the error must quote that name so
    // the caller can tell which tap was wrong.
    options.taps = {"NoSuchButton"};
    EXPECT_FALSE(SceneScreenshot::Render(block, options, open, error));
    EXPECT_NE(error.find("'NoSuchButton'"), std::string::npos) << error;
}

TEST_F(RenderedSceneTest, ThePhoneButtonIsDrawnAtTheRectangleTheSceneGivesIt) {
    test::TempStore store("phone");
    Engine engine;
    StartScene(engine);
    SceneObject* phone = engine.Find("MobileBtn");
    ASSERT_NE(phone, nullptr) << "the scene has no active phone button";
    const RectTransform* layout = phone->GetComponent<RectTransform>();
    ASSERT_NE(layout, nullptr);
    const Rect rect = layout->ScreenRect();
    if (!openWorld_) {
        EXPECT_EQ(rect, ClientTestScene::kPhoneButtonRect);
    }

    // Keyed chips out of the way: with the phone gone, the screen's limit would let one more
    // of them in, and that is not the phone's drawing.
    view_->Controls().SetMode(ControlPresentation::Mode::Hidden);
    std::vector<std::uint8_t> with, without;
    Draw(engine, with);
    std::vector<Graphic*> graphics;
    phone->GetComponentsInChildren(graphics);
    for (Graphic* graphic : graphics) graphic->SetEnabled(false);
    Draw(engine, without);

    // Everything the button drew lies inside its rectangle, and it drew a good part of it.
    int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
    std::size_t changed = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
            if (std::equal(with.begin() + at, with.begin() + at + 3, without.begin() + at)) continue;
            ++changed;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    ASSERT_GT(changed, 0u) << "the phone button drew nothing";
    EXPECT_GE(minX, static_cast<int>(rect.x) - 1);
    EXPECT_GE(minY, static_cast<int>(rect.y) - 1);
    EXPECT_LE(maxX, static_cast<int>(rect.x + rect.width) + 1);
    EXPECT_LE(maxY, static_cast<int>(rect.y + rect.height) + 1);
    EXPECT_GE(static_cast<float>(changed), 0.25f * rect.width * rect.height);
    if (!openWorld_) {
        const Color center = PixelAt(with, static_cast<int>(rect.Center().x), static_cast<int>(rect.Center().y));
        const Color expected = ClientTestScene::kPhoneButtonColor;
        EXPECT_NEAR(center.r, expected.r, 0.02f);
        EXPECT_NEAR(center.g, expected.g, 0.02f);
        EXPECT_NEAR(center.b, expected.b, 0.02f);
    }
}

// The renderer's projection and the engine's camera agree: what the game computes as on
// screen (a marker over a car, an aim point) is where the object is drawn.
TEST_F(RenderedSceneTest, ObjectsAreDrawnWhereTheCameraSaysTheyAre) {
    test::TempStore store("projection");
    Engine engine;
    StartTestBlock(engine);
    std::vector<std::uint8_t> rgba;
    Draw(engine, rgba);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    struct Case {
        const char* object;
        int dominant;  // 0 red, 2 blue
    };
    for (const Case& c : {Case{"Hero", 2}, Case{"Car", 0}}) {
        SCOPED_TRACE(c.object);
        const Vec3 world = engine.Find(c.object)->GetTransform().Position();
        const Vec3 screen = camera->WorldToScreenPoint(world, {kWidth, kHeight});
        // A point behind the camera has no useful place on the picture, so the depth is checked
        // before x and y are used to read a pixel.
        ASSERT_GT(screen.z, 0.0f);
        const Color pixel = PixelAt(rgba, static_cast<int>(screen.x), static_cast<int>(screen.y));
        const float channels[3] = {pixel.r, pixel.g, pixel.b};
        for (int other = 0; other < 3; ++other) {
            if (other != c.dominant) {
                // The object's main channel must lead both others by more than 0.15. A pixel of
                // 0.6, 0.4, 0.3 passes as red, while a grey one fails, so hitting the road or a
                // wall by mistake is noticed.
                EXPECT_GT(channels[c.dominant], channels[other] + 0.15f);
            }
        }
    }
}

TEST_F(RenderedSceneTest, ASceneWithoutACameraDrawsItsInterfaceAndSaysSo) {
    Engine engine;
    engine.BeginBuild();
    ClientTestScene::Build(engine);
    engine.EndBuild();
    // The camera is switched off before the first frame runs, so no frame is ever collected with
    // it.
    engine.Find("MainCamera")->SetActive(false);
    Run(engine, 2);
    std::vector<std::uint8_t> rgba;
    Draw(engine, rgba);
    // No solid object may be drawn and the list must mark its camera invalid, yet the button's
    // colour is still expected below: the interface does not depend on a camera.
    EXPECT_EQ(view_->Stats().instances, 0u);
    EXPECT_FALSE(view_->DrawList().camera.valid);
    const Rect rect = ClientTestScene::kPhoneButtonRect;
    const Color center = PixelAt(rgba, static_cast<int>(rect.Center().x), static_cast<int>(rect.Center().y));
    EXPECT_NEAR(center.g, ClientTestScene::kPhoneButtonColor.g, 0.02f);
}

TEST_F(RenderedSceneTest, EachMeshAndMaterialKindIsOneDrawCall) {
    test::TempStore store("draws");
    Engine engine;
    StartTestBlock(engine);
    std::vector<std::uint8_t> rgba;
    Draw(engine, rgba);
    const RenderStats& stats = view_->Stats();
    // Batches share a mesh, texture and blend state; the block's objects come in few kinds
    // (plane, cubes, cylinders, a capsule), plus the sky, the rope and the smoke.
    EXPECT_LE(stats.drawCalls, 8u);
    // The two bounds work together: at least 18 instances in at most 8 calls means that some calls
    // draw several copies. A call for each object would need 18 or more.
    EXPECT_GE(stats.instances, 18u);
    // The rope and the smoke have their own counters, so a low number of calls cannot come from
    // leaving them out.
    EXPECT_GT(stats.lineTriangles, 0u);
    EXPECT_GT(stats.particles, 0u);
}

}  // namespace
}  // namespace varn
