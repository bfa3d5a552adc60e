#pragma once
// The tower round's small feedbacks: a chip of each smashed block jumps off the tower onto the ground, and
// the hero cheers once the tower is done.

namespace Engine {
class Animator;
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Controllers {
class TowerTypeEnvironmentController;
}
namespace Assets::Scripts::Managers {
class TowerTypeLevelManager;
}

namespace App {

// A chip in the blocks' colour, hidden until a block is smashed off the tower: it then jumps from the hero's
// feet onto the ground to the tower's front right in 0.6 s and is hidden again. `root` is the tower's scene.
Engine::GameObject& PlaceTowerBlockChip(Engine::Scene& scene, Engine::GameObject& root,
                                        Assets::Scripts::Controllers::TowerTypeEnvironmentController& tower,
                                        Engine::Transform& hero, Engine::Material* blocks);

// The hero's "Victory" on the round's win: it cheers where the finish jump would hold its pose.
void PlaceTowerHeroCheer(Engine::Scene& scene, Engine::GameObject& root, Assets::Scripts::Managers::TowerTypeLevelManager& mode,
                         Engine::Animator& hero);

}  // namespace App
