/*
 * Holds a material's colour, main texture and named shader properties, and creates, shares and
 * copies materials. Named access first checks for the two built-in names, which live in public
 * fields, and otherwise searches a separate list for each value type through Find and Store. Paint
 * keeps a process-wide table with one material per colour, while Clone gives a caller a material
 * of its own to change.
 */
#include "platform/render/Material.h"

#include <array>
#include <map>

namespace varn {

Material::Material(std::string name_, std::string shader_) : name(std::move(name_)), shader(std::move(shader_)) {}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
    return std::make_shared<Material>(std::move(name), std::move(shader));
}

std::shared_ptr<Material> Material::Paint(Color color) {
    // The table owns its materials, so a paint outlives the renderers using it. Its key stays the
    // colour first asked for: recolouring a returned paint also changes what later requests for
    // that colour receive, so Clone it before altering it.
    static std::map<std::array<float, 4>, std::shared_ptr<Material>> paints;
    std::shared_ptr<Material>& paint = paints[{color.r, color.g, color.b, color.a}];
    if (paint == nullptr) {
        paint = Create("Paint");
        paint->color = color;
    }
    return paint;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

// The returned pointer leads into the vector, so it holds only until Store next appends to that
// list.
template <class T>
const Material::Property<T>* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
    for (const Property<T>& p : list) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

template <class T>
void Material::Store(std::vector<Property<T>>& list, std::string_view name, T value) {
    // Existing properties are overwritten in place, so setting one every frame never allocates.
    for (Property<T>& p : list) {
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    }
    list.push_back({std::string(name), std::move(value)});
}

bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kMainTexture || Find(floats_, property) != nullptr ||
           Find(colors_, property) != nullptr || Find(textures_, property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    Store(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    const Property<float>* p = Find(floats_, property);
    return p != nullptr ? p->value : 0.0f;
}

void Material::SetColor(std::string_view property, Color value) {
    // Writing through to the field keeps a single copy of the colour, so code using the name and
    // code using the member agree.
    if (property == kColor) {
        color = value;
        return;
    }
    Store(colors_, property, value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    const Property<Color>* p = Find(colors_, property);
    return p != nullptr ? p->value : Color::Clear();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == kMainTexture) {
        mainTexture = std::move(texture);
        return;
    }
    // A null texture is stored like any other value, so HasProperty then reports the name as
    // present.
    Store(textures_, property, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == kMainTexture) return mainTexture;
    const Property<std::shared_ptr<Texture>>* p = Find(textures_, property);
    return p != nullptr ? p->value : nullptr;
}

}  // namespace varn
