// Details of drawing that go wrong quietly: which way up a sprite is, which part of a
// filled image shows, the winding of mirrored meshes and of terrain, where text lands.
#include <gtest/gtest.h>

#include "ClientGlFixture.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

class DrawingDetailsTest : public ClientGlFixture {
protected:
    void SetUp() override {
        ClientGlFixture::SetUp();
        SceneObject& canvas = engine_.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas_ = &canvas;
    }

    // An interface object at a rectangle of the 1280 x 720 canvas (bottom-left origin).
    SceneObject& UiObject(Rect rect) {
        SceneObject& object = engine_.CreateObject("Element", canvas_);
        auto& layout = object.AddComponent<RectTransform>();
        layout.SetAnchors({0, 0}, {0, 0});
        layout.SetPivot({0, 0});
        layout.SetSizeDelta({rect.width, rect.height});
        layout.SetAnchoredPosition({rect.x, rect.y});
        return object;
    }

    // A black image over the whole screen, under what a test draws on the interface.
    void Backdrop() {
        SceneObject& backdrop = engine_.CreateObject("Backdrop", canvas_);
        backdrop.AddComponent<RectTransform>().SetStretched();
        Image& image = backdrop.AddComponent<Image>();
        image.color = kBackground;
        image.raycastTarget = false;
    }

    SceneObject& CameraAt(Vec3 position, Vec3 lookAt) {
        SceneObject& camera = engine_.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>().backgroundColor = kBackground;
        camera.GetTransform().SetPosition(position);
        camera.GetTransform().LookAt(lookAt);
        return camera;
    }

    std::vector<std::uint8_t> Picture() {
        Run(engine_, 1);
        std::vector<std::uint8_t> rgba;
        Draw(engine_, rgba);
        return rgba;
    }

    static void ExpectColor(Color actual, Color expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 0.03f) << what;
        EXPECT_NEAR(actual.g, expected.g, 0.03f) << what;
        EXPECT_NEAR(actual.b, expected.b, 0.03f) << what;
    }

    Engine engine_;
    SceneObject* canvas_ = nullptr;
};

TEST_F(DrawingDetailsTest, ASpriteIsDrawnTheRightWayUp) {
    Backdrop();
    // Texture rows run from the bottom: the lower half blue, the upper half red.
    auto texture = Texture::Create("halves", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? Color::Blue() : Color::Red());
    }
    Image& image = UiObject({100, 100, 200, 200}).AddComponent<Image>();
    image.sprite = Sprite::Create(texture);
    const auto rgba = Picture();
    ExpectColor(PixelAt(rgba, 200, 150), Color::Blue(), "lower half");
    ExpectColor(PixelAt(rgba, 200, 260), Color::Red(), "upper half");
}

TEST_F(DrawingDetailsTest, AFilledImageShowsOnlyItsFilledPart) {
    Backdrop();
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filledAt;  // offsets from the image's centre, in quarters of its size
        Vec2 emptyAt;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, {-1, 0}, {1, 0}},
        {FillMethod::Horizontal, 1, true, 0.5f, {1, 0}, {-1, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, {0, -1}, {0, 1}},
        // From the bottom, clockwise on screen: round through the lower left first.
        {FillMethod::Radial360, 0, true, 0.25f, {-1, -1}, {1, -1}},
        {FillMethod::Radial360, 0, false, 0.25f, {1, -1}, {-1, -1}},
        {FillMethod::Radial360, 2, true, 0.25f, {1, 1}, {-1, 1}},
        // Round the bottom-left corner, clockwise: from straight up towards the right.
        {FillMethod::Radial90, 0, true, 0.3f, {-1.5f, 1.5f}, {1.5f, -1.5f}},
        {FillMethod::Radial180, 0, true, 0.5f, {-1, 1}, {1, 1}},
    };
    Image& image = UiObject({440, 160, 400, 400}).AddComponent<Image>();
    image.color = Color::Green();
    image.type = ImageType::Filled;
    const Vec2 center{640, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + (c.clockwise ? 1 : 0));
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const auto rgba = Picture();
        const auto at = [&](Vec2 quarters) {
            return PixelAt(rgba, static_cast<int>(center.x + quarters.x * 100),
                           static_cast<int>(center.y + quarters.y * 100));
        };
        ExpectColor(at(c.filledAt), Color::Green(), "filled part");
        ExpectColor(at(c.emptyAt), kBackground, "empty part");
    }
}

TEST_F(DrawingDetailsTest, MirroredAndPlainCopiesOfAMeshAreBothSolid) {
    CameraAt({0, 0, -10}, {0, 0, 0});
    struct Case {
        float x;
        Vec3 scale;
    };
    for (const Case& c : {Case{-3, {2, 2, 2}}, Case{0, {-2, 2, 2}}, Case{3, {-2, -2, -2}}}) {
        SceneObject& box = engine_.CreateObject("Box");
        auto& renderer = box.AddComponent<MeshRenderer>();
        renderer.primitive = PrimitiveMesh::Sphere;
        auto paint = Material::Create("Paint");
        paint->color = Color::White();
        renderer.SetMaterial(paint);
        box.GetTransform().SetPosition({c.x, 0, 0});
        box.GetTransform().SetLocalScale(c.scale);
    }
    const auto rgba = Picture();
    const Camera* camera = Camera::Main();
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        const Vec3 screen = camera->WorldToScreenPoint({x, 0, 0}, {kWidth, kHeight});
        const Color pixel = PixelAt(rgba, static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Seen from its front the sphere faces the light's way or not, but it is never the
        // background: a wrongly wound copy would have its front culled away.
        EXPECT_GT(pixel.r + pixel.g + pixel.b, 0.3f) << "sphere at x " << x;
    }
}

TEST_F(DrawingDetailsTest, ATerrainFacesUpWithItsLayerTexture) {
    CameraAt({50, 40, 50}, {50, 0, 50.01f});
    SceneObject& ground = engine_.CreateObject("Ground");
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.terrainData = TerrainData::Create({100, 10, 100}, 9);
    auto grass = Texture::Create("grass", 2, 2);
    grass->Fill(Color(0.2f, 0.8f, 0.2f));
    terrain.terrainData->terrainLayers.push_back(TerrainLayer::Create("grass", grass, {10, 10}));
    const auto rgba = Picture();
    const Color pixel = PixelAt(rgba, kWidth / 2, kHeight / 2);
    EXPECT_GT(pixel.g, pixel.r + 0.2f);
    EXPECT_GT(pixel.g, pixel.b + 0.2f);
}

TEST_F(DrawingDetailsTest, TextIsDrawnInsideItsRectangleAtItsAlignment) {
    Backdrop();
    SceneObject& label = UiObject({400, 300, 480, 120});
    Text& text = label.AddComponent<Text>();
    text.text = "HELLO";
    text.fontSize = 40;
    text.color = Color::White();
    text.alignment = TextAnchor::MiddleCenter;
    const auto rgba = Picture();
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    // Well clear of the label on both sides, but not down to the client's notice line.
    for (int y = 150; y < 600; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (PixelAt(rgba, x, y).r < 0.5f) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "no text was drawn";
    EXPECT_GE(minX, 400);
    EXPECT_LE(maxX, 880);
    EXPECT_GE(minY, 300);
    EXPECT_LE(maxY, 420);
    EXPECT_NEAR((minX + maxX) / 2.0f, 640.0f, 12.0f) << "centred across";
    EXPECT_NEAR((minY + maxY) / 2.0f, 360.0f, 14.0f) << "centred up and down";
}

TEST_F(DrawingDetailsTest, ASliderShowsItsValueAndFollowsADrag) {
    Backdrop();
    SceneObject& object = UiObject({340, 340, 600, 40});
    object.AddComponent<Image>().color = Color(0.1f, 0.1f, 0.1f);
    Slider& slider = object.AddComponent<Slider>();
    slider.SetValue(0.5f);
    auto before = Picture();
    // The fill reaches half way: left of the middle it is filled, right of it is not.
    const Color filled = PixelAt(before, 340 + 150, 360);
    const Color empty = PixelAt(before, 340 + 450, 360);
    EXPECT_GT(filled.b, empty.b + 0.3f);
    UiService& ui = engine_.Service<UiService>();
    ui.Drag({640, 360}, {340 + 480, 360}, 4);
    EXPECT_NEAR(slider.Value(), 0.8f, 0.02f);
    auto after = Picture();
    EXPECT_GT(PixelAt(after, 340 + 450, 360).b, empty.b + 0.3f) << "the fill follows the value";
}

}  // namespace
}  // namespace varn
