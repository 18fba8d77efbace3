// Each model pictured alone against the gallery's plain background: every kind is drawn and
// framed, and kinds a player must tell apart have outlines of their own, so a change that
// collapses them back into one shape fails here. Run under a virtual display.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientGlFixture.h"
#include "TempStore.h"
#include "client/SceneScreenshot.h"
#include "client/models/ModelGallery.h"

namespace varn {
namespace {

constexpr int kSide = 200;

class ModelSilhouetteTest : public ClientGlFixture {
protected:
    // The pixels not of the background colour, one flag a pixel.
    static std::vector<bool> Silhouette(const std::string& scene) { return Outline(Picture(scene)); }

    static std::vector<std::uint8_t> Picture(const std::string& scene) {
        static const BuildList gallery = ModelGallery::Scenes();
        ScreenshotOptions options;
        options.scene = scene;
        options.seconds = 1.0;
        options.width = options.height = kSide;
        std::vector<std::uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(SceneScreenshot::Render(gallery, options, rgba, error)) << scene << ": " << error;
        return rgba;
    }

    static std::vector<bool> Outline(const std::vector<std::uint8_t>& rgba) {
        std::vector<bool> mask(static_cast<std::size_t>(kSide * kSide), false);
        for (std::size_t p = 0; p < mask.size() && p * 4 + 2 < rgba.size(); ++p) {
            for (int c = 0; c < 3; ++c) {
                const int d = static_cast<int>(rgba[p * 4 + static_cast<std::size_t>(c)]) -
                              static_cast<int>(ModelGallery::kBackgroundRgb[c]);
                if (d > 3 || d < -3) mask[p] = true;
            }
        }
        return mask;
    }

    static double Share(const std::vector<bool>& mask) {
        std::size_t set = 0;
        for (bool on : mask) set += on ? 1 : 0;
        return static_cast<double>(set) / static_cast<double>(mask.size());
    }

    // Pixels inside one outline but not the other, as a share of those inside either.
    static double Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
        std::size_t either = 0, one = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            either += a[i] || b[i] ? 1 : 0;
            one += a[i] != b[i] ? 1 : 0;
        }
        return either == 0 ? 0.0 : static_cast<double>(one) / static_cast<double>(either);
    }

    test::TempStore store_{"model-silhouettes"};
};

TEST_F(ModelSilhouetteTest, EveryKindIsDrawnAndFramed) {
    for (const std::string& kind : ModelGallery::Kinds()) {
        const double share = Share(Silhouette(std::string(ModelGallery::kPrefix) + kind));
        EXPECT_GT(share, 0.02) << kind << " is not in the picture";
        EXPECT_LT(share, 0.7) << kind << " fills the picture: the camera is inside it";
    }
}

// Forms, cars and creatures are what a player picks from a menu: each must look unlike the others. Each
// is framed to its own size, so the share that differs is the shape, not the scale.
TEST_F(ModelSilhouetteTest, FormsAndCarsHaveOutlinesOfTheirOwn) {
    struct Group {
        std::vector<std::string> kinds;
        double minimum;
    };
    const Group groups[] = {
        {{"Zomba", "Yeti", "Bull", "Tiger", "Real"}, 0.15},
        {{"CarVintage", "CarHyper", "CarRoadster", "CarMuscle", "CarLimousine", "CarSaloon", "CarSpecial"}, 0.1},
        {{"Motorbike", "Bicycle", "Helicopter", "Jet", "Train", "Dinosaur", "Dog"}, 0.3},
        // The survival mode's creatures: what a player picks from and what it hunts.
        {{"CreatureWolf", "CreatureBear", "CreatureBison", "CreatureTiger", "CreatureLion", "Deer", "Boar"}, 0.1},
    };
    for (const Group& group : groups) {
        std::map<std::string, std::vector<bool>> outlines;
        for (const std::string& kind : group.kinds) {
            outlines[kind] = Silhouette(std::string(ModelGallery::kPrefix) + kind);
        }
        for (std::size_t i = 0; i < group.kinds.size(); ++i) {
            for (std::size_t j = i + 1; j < group.kinds.size(); ++j) {
                const double difference = Difference(outlines[group.kinds[i]], outlines[group.kinds[j]]);
                EXPECT_GT(difference, group.minimum) << group.kinds[i] << " and " << group.kinds[j] << " look alike";
            }
        }
    }
}

TEST_F(ModelSilhouetteTest, AWalkingFigureSwingsItsLimbs) {
    const struct {
        const char* kind;
        double minimum;
    } walkers[] = {{"Real", 0.03},         {"Yeti", 0.03}, {"Dog", 0.01},
                   {"CreatureWolf", 0.01}, {"Deer", 0.01}, {"EnemyBear", 0.01}};
    for (const auto& [kind, minimum] : walkers) {
        const std::string scene = std::string(ModelGallery::kPrefix) + kind;
        EXPECT_GT(Difference(Silhouette(scene), Silhouette(scene + ":walk")), minimum)
            << kind << " moves without a limb moving";
    }
}

}  // namespace
}  // namespace varn
