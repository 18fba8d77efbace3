// Every panel of the open world laid out on its own, at 1280 x 720 and at 1024 x 768, as the
// client writes its texts: no text runs out of its box, none leaves the panel or the screen,
// and no two texts of a panel lie over each other.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "ClientGlFixture.h"
#include "ClientTestScene.h"
#include "client/ControlActivity.h"
#include "client/RichText.h"
#include "client/TextLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// Lays out each listed panel of the open world at two screen sizes and checks where its letters
// fall. The test loads the scene, runs it for 60 frames and raises the panels one after another in
// the same engine, lowering each before the next. For each size Check gathers the panel's texts
// from the interface and compares their rectangles with their boxes, the panel, the screen and one
// another. Block finds the letters' extent by running the client's text layout again, since a text
// can run past its box.
constexpr const char* kPanels[] = {
    "PausePanel",        "MissionPanel", "SceneLoading",  "MissionPassedUI", "MissionFailedUI",
    "gameAdsPanel",      "MapPanel",     "UpperPanel",    "NotCashPanel",    "CongratulationPanel",
    "HouseBuyStatement", "GymState",     "ShowRoomState", "failUI",          "MissionsComplete",
};

// Starts at the object itself, so a text that sits on the panel object counts as within the panel.
bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

// Allows one pixel of overhang on each side, so rounding in the layout does not fail a text that
// fits.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 1.0f && inner.y >= outer.y - 1.0f &&
           inner.x + inner.width <= outer.x + outer.width + 1.0f &&
           inner.y + inner.height <= outer.y + outer.height + 1.0f;
}

class PanelLayoutTest : public ClientGlFixture {
protected:
    struct Written {
        std::string name;
        Rect box;    // the text's rectangle
        Rect block;  // where its letters go
    };

    // Where the text's letters go, as the client lays them out (screen pixels, bottom-left).
    Rect Block(const Text& text, const Rect& box, float scale) {
        // The box is already in screen pixels but the font size is in canvas units: size 30 at
        // scale 1.5 is laid out at 45 pixels.
        const float size = static_cast<float>(text.fontSize) * scale;
        rich_.Parse(text.text, text.richText, size, text.color);
        const ImGuiLayer& gui = view_->Gui();
        // With FLT_MAX as the limit and a wrap width of 0, ImGui gives the piece's full width on
        // one line; breaking lines is left to the layout.
        TextLayout::Measure measure = [&gui](std::string_view piece, float pixels) {
            return gui.InterfaceFont(pixels)
                ->CalcTextSizeA(pixels, FLT_MAX, 0.0f, piece.data(), piece.data() + piece.size())
                .x;
        };
        layout_.Layout(rich_, box.width, box.height, text.alignment, measure);
        // The extremes start crossed, so the first piece sets all four. If there is no piece they
        // stay crossed, and the check after the loop returns before they are used.
        float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
        const std::string& plain = rich_.Plain();
        for (const TextPiece& piece : layout_.Pieces()) {
            const float width =
                measure(std::string_view(plain).substr(piece.begin, piece.end - piece.begin), piece.size);
            left = std::min(left, piece.x);
            right = std::max(right, piece.x + width);
            top = std::min(top, piece.y);
            bottom = std::max(bottom, piece.y + piece.size);
        }
        if (left > right) return {};
        // Pieces are measured down from the top of the box, while Rect counts up from the bottom.
        // With a box at y = 100 and 50 high, letters from 10 to 30 give y = 100 + 50 - 30 = 120
        // and a height of 20.
        return {box.x + left, box.y + box.height - bottom, right - left, bottom - top};
    }

    void Check(Engine& engine, SceneObject& panel, int width, int height) {
        SCOPED_TRACE(panel.Name() + " at " + std::to_string(width) + "x" + std::to_string(height));
        const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
        UiService& ui = engine.Service<UiService>();
        // Must come before the visit, so the rectangles and scale gathered belong to the size
        // under test.
        ui.SetScreenSize(screen);
        Rect panelRect;
        std::vector<Written> texts;
        ui.VisitGraphics([&](const UiService::DrawItem& item) {
            SceneObject& object = item.graphic.Object();
            if (&object == &panel) panelRect = item.screenRect;
            const auto* text = dynamic_cast<const Text*>(&item.graphic);
            if (text == nullptr || text->text.empty() || !Within(object, panel)) return;
            texts.push_back({object.Parent()->Name() + "/" + object.Name(), item.screenRect,
                             Block(*text, item.screenRect, item.canvas.ScaleFactor())});
        });
        // With no text gathered the loops below would check nothing and pass.
        EXPECT_FALSE(texts.empty()) << "every panel says something";
        const Rect whole{0.0f, 0.0f, screen.x, screen.y};
        // The width stays 0 when the visit meets no graphic on the panel object itself; the checks
        // against the panel are then left out.
        if (panelRect.width > 0.0f) {
            EXPECT_TRUE(Inside(panelRect, whole)) << "the panel is on the screen";
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Written& a = texts[i];
            SCOPED_TRACE(a.name);
            EXPECT_TRUE(Inside(a.block, a.box)) << "the text runs out of its box";
            EXPECT_TRUE(Inside(a.block, whole)) << "the text is cut by the screen";
            if (panelRect.width > 0.0f) {
                EXPECT_TRUE(Inside(a.block, panelRect)) << "the text leaves its panel";
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(Overlap(a.block, texts[j].block)) << "over " << texts[j].name;
            }
        }
    }

    RichText rich_;
    TextLayout layout_;
};

TEST_F(PanelLayoutTest, EveryPanelsTextsFitTheirBoxesAndNoneLiesOverAnother) {
    bool openWorld = false;
    BuildList scenes = ClientTestScene::ScenesForClientTests(openWorld);
    if (!openWorld) GTEST_SKIP() << "the open world is not in this build";
    Engine engine;
    Random::InitState(1);
    engine.SetBuildList(std::move(scenes));
    ClientView::PrepareEngine(engine, kWidth, kHeight);
    ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
    Run(engine, 60);
    VarnManager* world = VarnManager::instance.Get();
    ASSERT_NE(world, nullptr);
    std::vector<std::uint8_t> rgba;
    Draw(engine, rgba);  // the client's fonts made once, as for any frame
    for (const char* name : kPanels) {
        SceneObject* panel = engine.FindIncludingInactive(name);
        ASSERT_NE(panel, nullptr) << name;
        // Its own and its parents' objects up, as when the game shows it.
        std::vector<SceneObject*> raised;
        // Notes only the objects that were down, so the loop at the end lowers just those and
        // leaves parents that were already up alone.
        for (SceneObject* at = panel; at != nullptr; at = at->Parent()) {
            if (!at->ActiveSelf()) {
                at->SetActive(true);
                raised.push_back(at);
            }
        }
        // The briefing with each mission's own statement in it.
        const bool briefing = std::string_view(name) == "SceneLoading";
        // Other panels get a single pass with the text they already hold.
        const std::size_t statements = briefing ? world->Missionstatement.size() : 1;
        for (std::size_t m = 0; m < statements; ++m) {
            if (briefing) world->missiontext->text = world->Missionstatement[m];
            for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) Check(engine, *panel, w, h);
        }
        for (SceneObject* at : raised) at->SetActive(false);
    }
}

}  // namespace
}  // namespace varn
