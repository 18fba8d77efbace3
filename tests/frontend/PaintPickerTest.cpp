/*
 * Drives the paint picker of Varn_HandleManager through opening, painting, declining and
 * confirming, and checks material colours and saved keys. The fixture gives the hub one car body
 * with its paint. Whether the picker was opened for the car or for a bike decides which material a
 * chosen colour goes to.
 */
#include "frontend/Varn_HandleManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace varn {
namespace {

// The car's body wears the shared paint material before the picker opens, as in the city:
// declining must bring back the colour it had, though painting changed that same material.
class PaintPickerTest : public ::testing::Test {
protected:
    PaintPickerTest() {
        // Prefs is shared by the whole process, so a store left open elsewhere is closed before
        // the hub is used.
        Prefs::Close();
        paint = Material::Create("CarPaint0");
        paint->color = Color(0.2f, 0.3f, 0.4f, 1.0f);
        SceneObject& body = engine.CreateObject("CarBody");
        body.AddComponent<MeshRenderer>().SetMaterial(paint);
        hub = &engine.CreateObject("Hub").AddComponent<Varn_HandleManager>();
        hub->CarMesh = {body.Self()};
        hub->CarMaterial = {paint};
        hub->CarColorPicker = engine.CreateObject("Picker").Self();
    }
    ~PaintPickerTest() override { Prefs::Close(); }

    Engine engine;
    std::shared_ptr<Material> paint;
    Varn_HandleManager* hub = nullptr;
};

TEST_F(PaintPickerTest, DeclineRestoresThePreviousColourAndConfirmKeepsTheNewOne) {
    // A copy is needed, because CarColor writes into the very material that paint points to.
    const Color before = paint->color;
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);

    hub->ColorPickerOn();
    // Opening the picker saves what is being painted, before any colour is chosen.
    EXPECT_EQ(keys::Read(keys::CarPaint), Varn_HandleManager::kPaintingCar);
    hub->CarColor(red);
    EXPECT_EQ(paint->color, red);
    hub->CarNoThanks();
    EXPECT_EQ(paint->color, before);
    EXPECT_FALSE(hub->CarColorPicker->ActiveSelf());

    // The second round starts from the restored colour, so red at its end can only come from
    // confirming.
    hub->ColorPickerOn();
    hub->CarColor(red);
    hub->ColorPickerOff();
    EXPECT_EQ(paint->color, red);
    EXPECT_EQ(keys::Read(keys::RewardNo), Varn_HandleManager::kPaintReward);
}

TEST_F(PaintPickerTest, ABikeBeingPaintedLeavesTheCarAlone) {
    auto bikePaint = Material::Create("BikePaint0");
    SceneObject& bike = engine.CreateObject("BikeBody");
    bike.AddComponent<MeshRenderer>().SetMaterial(bikePaint);
    hub->BikeMesh = {bike.Self()};
    hub->BikeMaterial = {bikePaint};
    const Color before = paint->color;

    hub->BikeColorPickerOn();
    // CarColor serves both vehicles: after BikeColorPickerOn the same call paints the bike's
    // material.
    hub->CarColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(paint->color, before);
    EXPECT_EQ(bikePaint->color, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace varn
