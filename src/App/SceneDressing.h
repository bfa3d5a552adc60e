#pragma once
// What the rounds' scenes are dressed with: the scene materials that every colour scheme re-colours (the
// scheme decorator copies each from the scheme's material at the position named here), flat pieces of ground
// and track, and the ground tiles of a scrolling map that come round again.
//
// The positions index a scheme's "Materials" in assets/Decorations.json:
//   0 the hero's track (toon)   1 the rivals' tracks (toon)   2 blocks (walls, tower)   3 ground
//   4 ground stripes            5 second block colour          6 the cubes a runner lays on its lane

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace App {

struct GameServices;

// Sorting orders of the world's flat layers: ground under stripes under tracks under what lies on a track;
// runners, blocks and items draw at 0, ordered by depth.
inline constexpr int kGroundOrder = -4;
inline constexpr int kStripeOrder = -3;
inline constexpr int kTrackOrder = -2;
inline constexpr int kOnTrackOrder = -1;

struct SceneMaterials {
    Engine::MaterialStore store;
    Engine::Material* heroTrack = nullptr;
    Engine::Material* rivalTrack = nullptr;
    Engine::Material* blocks = nullptr;
    Engine::Material* ground = nullptr;
    Engine::Material* groundStripe = nullptr;
    Engine::Material* blocksAlt = nullptr;
    Engine::Material* laneCube = nullptr;

    // (scene material, scheme position) pairs for the decorator's three lists.
    struct Pair {
        Engine::Material* material;
        int key;
    };
    [[nodiscard]] std::vector<Pair> PlayerTrack() const;  // hero's track, ground, stripes, lane cubes
    [[nodiscard]] std::vector<Pair> EnemyTrack() const;   // rivals' tracks
    [[nodiscard]] std::vector<Pair> Obstacles() const;    // both block colours
};

// The game's scene materials, made on first use with the Default scheme's colours until a round's scheme
// re-colours them.
SceneMaterials& EnsureSceneMaterials(GameServices& services);

// A flat or solid piece of the world: `shape` at `at` with `scale`, drawn in `material` at sorting `order`.
// (A plane is 10 x 10 units at scale 1.)
Engine::MeshRenderer& Piece(Engine::Scene& scene, Engine::Transform* parent, const std::string& name, Engine::PrimitiveShape shape,
                            Engine::Vector3 at, Engine::Vector3 scale, Engine::Material* material, int order);

// Where each round's scene stands: built around the origin, then moved here, far enough apart that no
// scene's ground reaches another's.
inline constexpr Engine::Vector3 kScenePlaceKeyDash{0, 0, 0};
inline constexpr Engine::Vector3 kScenePlaceObstacleRun{0, 0, 200};
inline constexpr Engine::Vector3 kScenePlaceTypeAndThrow{0, 0, -200};
inline constexpr Engine::Vector3 kScenePlaceTowerType{0, 0, 400};

// The races' lanes run along +x from x = 0, the hero's at z = 0 and rival i's beside it (LaneZ), `spacing`
// apart; the camera's aim stands kRaceAimBehind units behind the hero (DisplayAssembly's follow offset puts
// the camera 12 units behind it, looking down the lanes).
inline constexpr float kRaceAimBehind = -1.5f;
[[nodiscard]] float LaneZ(int rival, float spacing);
// A lit ground plane under a round's scene, with darker stripes across it, half as wide as `stripeEvery`
// (units; 0: no stripes).
Engine::GameObject& DressGround(Engine::Scene& scene, Engine::GameObject& root, const SceneMaterials& materials, float stripeEvery);
// The races' ground: a lit ground plane with darker stripes across it every few units (they show the runners
// moving), and a track per lane, the hero's and the rivals' in their own tones, long enough for the longest text.
void DressRaceGround(Engine::Scene& scene, Engine::GameObject& root, const SceneMaterials& materials, float spacing, int rivals);

// The ground of a scrolling map: its child tiles, `period` units apart along the map's own axis `along`,
// are moved on by `period` x count whenever one has passed more than half of that behind `anchor`, so the
// ground never runs out however long the map scrolls.
class TileLoop final : public Engine::Component {
public:
    // Authored
    Engine::Transform* anchor = nullptr;  // what the tiles stay around (the hero's start)
    Engine::Vector3 along{0, 0, 1};       // world direction the tiles are laid along
    float period = 1;                     // distance between two tiles

    void LateUpdate() override;
};

}  // namespace App
