/*
 * Reads and writes the image's size through the RectTransform on the same object; the image keeps
 * no size of its own.
 */
#include "Engine/UI/Image.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

Vector2 Image::Size() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->Size() : Vector2{};
}

void Image::SetSize(Vector2 size) {
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        rect->SetSize(size);
    else
        Log::Warning("Image on \"" + gameObject().name + "\" has no RectTransform to size");
}

// With no sprite, the rectangle keeps its current size.
void Image::SetNativeSize() {
    if (!sprite.empty()) SetSize(sprite.nativeSize);
}

}  // namespace Engine
