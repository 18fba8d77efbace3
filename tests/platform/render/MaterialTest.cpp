/*
 * Checks materials, textures and sprites: named properties, sharing and cloning, pixel storage and
 * sprite regions. Materials are handed around as shared pointers, so a change made through one
 * renderer shows in the others until one is given a clone. Bad sizes and regions are logged and
 * corrected, while bad pixel data is logged and refused.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace varn::test {
namespace {

TEST(MaterialTest, NamedPropertiesExistOnceSet) {
    auto sky = Material::Create("Sky", "Skybox/Procedural");
    EXPECT_FALSE(sky->HasProperty("_Exposure"));
    // Reading a property that was not set gives a neutral value: 0 for floats, clear for colours
    // and null for textures.
    EXPECT_EQ(sky->GetFloat("_Exposure"), 0.0f);
    sky->SetFloat("_Exposure", 1.3f);
    sky->SetFloat("_Exposure", 0.3f);
    EXPECT_TRUE(sky->HasProperty("_Exposure"));
    EXPECT_EQ(sky->GetFloat("_Exposure"), 0.3f);
    EXPECT_FALSE(sky->HasProperty("_exposure")) << "names are exact";

    sky->SetColor("_SkyTint", Color::Blue());
    EXPECT_EQ(sky->GetColor("_SkyTint"), Color::Blue());
    EXPECT_EQ(sky->GetColor("_GroundColor"), Color::Clear());
    EXPECT_EQ(sky->GetTexture("_Detail"), nullptr);
}

TEST(MaterialTest, ColourAndMainTextureAreAlsoNamedProperties) {
    auto body = Material::Create("Body");
    auto skin = Texture::Create("Skin2", 64, 64);
    EXPECT_TRUE(body->HasProperty("_Color"));
    EXPECT_TRUE(body->HasProperty("_MainTex"));
    // The name and the public field must reach the same value, so the test writes through the name
    // and reads the field, then does the reverse.
    body->SetColor("_Color", Color::Red());
    EXPECT_EQ(body->color, Color::Red());
    body->SetTexture("_MainTex", skin);
    EXPECT_EQ(body->mainTexture, skin);
    body->color = Color::Green();
    EXPECT_EQ(body->GetColor("_Color"), Color::Green());
}

TEST(MaterialTest, RenderersShareMaterialsAndClonesAreIndependent) {
    Engine engine;
    auto paint = Material::Create("CarPaint");
    paint->SetFloat("_Glossiness", 0.5f);
    MeshRenderer& a = engine.CreateObject("CarA").AddComponent<MeshRenderer>();
    MeshRenderer& b = engine.CreateObject("CarB").AddComponent<MeshRenderer>();
    a.SetMaterial(paint);
    b.SetMaterial(paint);
    a.GetMaterial()->color = Color::Yellow();
    EXPECT_EQ(b.GetMaterial()->color, Color::Yellow());

    // The clone is changed only after it is made, so paint keeping yellow and 0.5 shows that the
    // two share no property values.
    auto own = paint->Clone();
    b.SetMaterial(own);
    own->color = Color::Black();
    own->SetFloat("_Glossiness", 1.0f);
    EXPECT_EQ(paint->color, Color::Yellow());
    EXPECT_EQ(paint->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(b.materials.size(), 1u) << "SetMaterial replaces the first entry";
}

TEST(TextureTest, PixelsAreCheckedAgainstTheSize) {
    Log::Clear();
    auto t = Texture::Create("Coat", 2, 2);
    EXPECT_FALSE(t->HasPixels());
    // 2 x 2 pixels at 4 bytes each need 16 bytes, so 15 is one short.
    EXPECT_FALSE(t->SetPixels(std::vector<std::uint8_t>(15)));
    EXPECT_TRUE(Log::Contains("Texture 'Coat': 15 bytes given, 16 needed for 2x2 RGBA"));
    const auto before = t->Revision();
    // Works although no pixel data was accepted before; the pixel not written, (0, 0), then reads
    // as clear.
    t->SetPixel(1, 0, Color::Red());
    EXPECT_GT(t->Revision(), before);
    EXPECT_EQ(t->GetPixel(1, 0), Color::Red());
    EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
    t->SetPixel(2, 0, Color::Red());
    EXPECT_TRUE(Log::Contains("SetPixel at (2, 0) is outside 2x2"));

    // A width of 0 is logged and raised to 1.
    auto bad = Texture::Create("Empty", 0, 4);
    EXPECT_EQ(bad->Width(), 1);
    EXPECT_TRUE(Log::Contains("Texture 'Empty': width 0 is not positive"));
}

TEST(SpriteTest, RegionsAreCutToTheTexture) {
    Log::Clear();
    auto atlas = Texture::Create("Icons", 256, 128);
    // The region would end at 192 + 128 = 320, but the texture is 256 wide, so the width is cut to
    // 64. In UV terms x is 192 / 256 = 0.75 and the height is 64 / 128 = 0.5.
    auto icon = Sprite::Create("Mission3", atlas, Rect(192, 64, 128, 64));
    EXPECT_EQ(icon->Region(), Rect(192, 64, 64, 64));
    EXPECT_TRUE(Log::Contains("Sprite 'Mission3': region"));
    const Rect uv = icon->UvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
    auto whole = Sprite::Create(atlas);
    EXPECT_EQ(whole->Name(), "Icons");
    EXPECT_EQ(whole->Region(), Rect(0, 0, 256, 128));
}

}  // namespace
}  // namespace varn::test
