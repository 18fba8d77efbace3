#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Texture.h"

namespace varn {

// How a surface is drawn: a colour, a main texture and named shader properties.
//
// Materials are shared assets (std::shared_ptr<Material>): a renderer holds the material,
// not a copy, so a change shows on every renderer using it and lasts until the program
// ends. Clone() makes an independent copy when one renderer must differ.
//
// The colour and main texture are also the named properties "_Color" and "_MainTex", which
// every material has. Other properties exist once set (or declared by the scene that built
// the material); reading a missing one gives the type's zero value.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = "Material", std::string shader = "Standard");
    static std::shared_ptr<Material> Create(std::string name, std::string shader = "Standard");
    // The one plain material "Paint" of a colour, shared by every renderer painted that colour
    // (by a scene builder or a scene file), as scene builders have always shared their paints.
    static std::shared_ptr<Material> Paint(Color color);
    // A copy that shares the textures but none of the properties' storage.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    std::string shader;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

    bool HasProperty(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    template <class T>
    static const Property<T>* Find(const std::vector<Property<T>>& list, std::string_view name);
    template <class T>
    static void Store(std::vector<Property<T>>& list, std::string_view name, T value);

    std::vector<Property<float>> floats_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<std::shared_ptr<Texture>>> textures_;
};

}  // namespace varn
