#include "Wordloom/Scenes/Demo/DemoAnchor.h"

#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"

namespace Wordloom::Demo {

void DemoAnchor::Start() {
    // The renderer's own tint: a change to the shared material would recolour every anchor at once.
    if (auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>(); renderer && !_colors.empty())
        renderer->color = _colors[static_cast<std::size_t>(_spawnCount) % _colors.size()];
    ++_spawnCount;
}

void DemoAnchorParent::Update() {
    const float degrees = _angleRotatedPerSecond * scene().time().DeltaTime();
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::Up());
    Engine::Transform& t = transform();
    t.SetPosition(turn * t.position());  // about the origin
    t.SetRotation(turn * t.rotation());
}

}  // namespace Wordloom::Demo
