/*
 * Builds the prefab of a traffic car from its look. The materials are made once, when the template
 * is made; the function kept in the prefab then assembles a car: a root with the trigger, the
 * kinematic body and the TrafficCar state, then the body model, then the driver as children.
 */
#include "packages/traffic/TrafficCarTemplate.h"

#include "packages/traffic/TrafficCar.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"

namespace varn {

const std::array<const char*, 6>& TrafficCarModelNames() {
    static const std::array<const char*, 6> names = {"0_Vintage", "1_Bugatti",   "2_Pagani",
                                                     "3_Mustang", "4_Limounsne", "5_Mercedes"};
    return names;
}

PrefabRef MakeTrafficCarTemplate(const TrafficCarLook& look) {
    auto material = Material::Create(look.modelName + "Paint");
    material->color = look.color;
    auto driverMaterial = Material::Create("TrafficDriver");
    driverMaterial->color = Color(0.9f, 0.75f, 0.6f, 1.0f);
    // Everything is captured by value because the function can run after `look`, a reference, has
    // gone; cars made from one template use the same two materials.
    return MakePrefab("TrafficCar_" + look.modelName, [look, material, driverMaterial](Engine& engine) -> SceneObject& {
        SceneObject& root = engine.CreateObject("TrafficCar_" + look.modelName);
        root.SetTag("carsnatch");
        BoxCollider& volume = root.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        // Clear of the road below, so that it only ever reports what comes near the car.
        volume.size = look.size + Vec3{1.0f, 0.2f, 1.0f};
        // Raised by 0.2 beyond half the height: for a car 1.4 high the volume is 1.6 high around
        // 0.9, so it reaches from 0.1 to 1.7 above the root.
        volume.center = {0.0f, look.size.y * 0.5f + 0.2f, 0.0f};
        Rigidbody& body = root.AddComponent<Rigidbody>();
        // TrafficSystem sets the position of the root itself, so forces and gravity must not move
        // it as well.
        body.isKinematic = true;
        body.useGravity = false;
        root.AddComponent<TrafficCar>();

        // Created before the driver so that it stays the root's first child, from which the model
        // name is read.
        SceneObject& model = engine.CreateObject(look.modelName, &root);
        // Lifted by half its height, which puts the root's origin at the underside of the body, on
        // the line of the lane.
        model.GetTransform().SetLocalPosition({0.0f, look.size.y * 0.5f, 0.0f});
        model.GetTransform().SetLocalScale(look.size);
        model.AddComponent<BoxCollider>();
        MeshRenderer& paint = model.AddComponent<MeshRenderer>();
        paint.primitive = PrimitiveMesh::Cube;
        paint.SetMaterial(material);

        SceneObject& driver = engine.CreateObject("Driver", &root);
        driver.GetTransform().SetLocalPosition({-0.4f, look.size.y * 0.8f, 0.3f});
        driver.GetTransform().SetLocalScale({0.5f, 0.4f, 0.5f});
        MeshRenderer& figure = driver.AddComponent<MeshRenderer>();
        figure.primitive = PrimitiveMesh::Capsule;
        figure.SetMaterial(driverMaterial);
        ModelTag::Set(root, "TrafficCar", look.modelName, {look.modelName, "Driver"});
        return root;
    });
}

}  // namespace varn
