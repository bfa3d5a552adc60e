/*
 * Builds the static world of the rounds: shared materials, ground, stripes and lane tracks, and
 * keeps the tiles of a scrolling map around their anchor. The materials are made once and owned by
 * GameServices; the dressing functions only borrow pointers to them. DressRaceGround lays its
 * tracks under the object that DressGround returns, and both go through Piece, which makes one
 * mesh object per part. The flat layers are kept apart twice, by a small step in height and by
 * sorting order.
 */
#include "App/SceneDressing.h"

#include <memory>

#include "App/GameServices.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace App {

namespace {

Engine::Material& Make(Engine::MaterialStore& store, const char* name, const char* shader, Engine::Color color) {
    Engine::Material& m = store.Create(name, shader);
    m.SetColor(color);
    return m;
}

constexpr Engine::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

}  // namespace

std::vector<SceneMaterials::Pair> SceneMaterials::PlayerTrack() const {
    return {{heroTrack, 0}, {ground, 3}, {groundStripe, 4}, {laneCube, 6}};
}
std::vector<SceneMaterials::Pair> SceneMaterials::EnemyTrack() const { return {{rivalTrack, 1}}; }
std::vector<SceneMaterials::Pair> SceneMaterials::Obstacles() const { return {{blocks, 2}, {blocksAlt, 5}}; }

SceneMaterials& EnsureSceneMaterials(GameServices& services) {
    // Later calls return the same object, so colours set since the first call stay, and the
    // material pointers hold for as long as `services` keeps it.
    if (services.sceneMaterials) return *services.sceneMaterials;
    services.sceneMaterials = std::make_unique<SceneMaterials>();
    SceneMaterials& m = *services.sceneMaterials;
    m.heroTrack = &Make(m.store, "Track.Hero", "Toon", Hex(0xF6CF6B));
    m.rivalTrack = &Make(m.store, "Track.Rival", "Toon", Hex(0xE9B04F));
    m.blocks = &Make(m.store, "Blocks", "Lit", Hex(0xE63946));
    m.ground = &Make(m.store, "Ground", "Lit", Hex(0x7CCB6B));
    m.groundStripe = &Make(m.store, "Ground.Stripe", "Lit", Hex(0x6BB95B));
    m.blocksAlt = &Make(m.store, "Blocks.Alt", "Lit", Hex(0xFFB703));
    m.laneCube = &Make(m.store, "Track.Cube", "Lit", Hex(0xFFFFFF));
    return m;
}

Engine::MeshRenderer& Piece(Engine::Scene& scene, Engine::Transform* parent, const std::string& name, Engine::PrimitiveShape shape,
                            Engine::Vector3 at, Engine::Vector3 scale, Engine::Material* material, int order) {
    auto& go = scene.CreateObject(name, parent);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<Engine::MeshRenderer>();
    r.shape = shape;
    r.material = material;
    r.sortingOrder = order;
    return r;
}

// Even rivals go to the positive side and odd ones to the negative, outwards in pairs: with
// spacing 2, rivals 0, 1, 2, 3 stand at z = 2, -2, 4, -4, and z = 0 stays the hero's.
float LaneZ(int rival, float spacing) { return rival % 2 == 0 ? spacing * static_cast<float>(rival / 2 + 1) : -spacing * static_cast<float>(rival / 2 + 1); }

namespace {
constexpr float kRaceStripeEvery = 6;
constexpr float kFrom = -30, kTo = 150;  // past the finish of the longest text, and behind the camera
constexpr float kSideways = 60;          // ground each side of the lanes
}  // namespace

Engine::GameObject& DressGround(Engine::Scene& scene, Engine::GameObject& root, const SceneMaterials& materials, float stripeEvery) {
    // Sizes become plane scales by dividing by 10: a length of 180 gives 18, and kSideways / 5 =
    // 12 covers 120 units, 60 each side.
    const float length = kTo - kFrom, middle = (kFrom + kTo) / 2;
    auto& ground = scene.CreateObject("Ground", &root.transform());
    Piece(scene, &ground.transform(), "Plane", Engine::PrimitiveShape::Plane, {middle, 0, 0}, {length / 10, 1, kSideways / 5},
          materials.ground, kGroundOrder);
    // The check also keeps the loop finite, as a step of 0 would not advance x. With 6, the first
    // stripe is centred at -28.5 and 3 wide, so it starts at the ground's edge, -30.
    if (stripeEvery > 0)
        for (float x = kFrom + stripeEvery / 4; x < kTo; x += stripeEvery)
            Piece(scene, &ground.transform(), "Stripe", Engine::PrimitiveShape::Plane, {x, 0.005f, 0},
                  {stripeEvery / 20, 1, kSideways / 5}, materials.groundStripe, kStripeOrder);
    return ground;
}

void DressRaceGround(Engine::Scene& scene, Engine::GameObject& root, const SceneMaterials& materials, float spacing, int rivals) {
    auto& ground = DressGround(scene, root, materials, kRaceStripeEvery);
    constexpr float kTrackFrom = -2;
    // The factor 0.8 leaves a fifth of the spacing as bare ground between neighbouring tracks.
    const float trackLength = kTo - kTrackFrom, trackWidth = spacing * 0.8f;
    auto track = [&](float z, Engine::Material* m) {
        Piece(scene, &ground.transform(), "Track", Engine::PrimitiveShape::Plane, {(kTrackFrom + kTo) / 2, 0.01f, z},
              {trackLength / 10, 1, trackWidth / 10}, m, kTrackOrder);
    };
    track(0, materials.heroTrack);
    for (int i = 0; i < rivals; ++i) track(LaneZ(i, spacing), materials.rivalTrack);
}

void TileLoop::LateUpdate() {
    if (!anchor || period <= 0) return;
    const std::vector<Engine::Transform*> tiles = transform().children();
    const float total = period * static_cast<float>(tiles.size());
    const Engine::Vector3 axis = along.Normalized();
    const Engine::Vector3 centre = anchor->position();
    for (Engine::Transform* tile : tiles) {
        const float d = Engine::Vector3::Dot(tile->position() - centre, axis);
        // A tile jumps by the length of the whole row, which keeps the spacing: with 4 tiles 10
        // apart, one at -21 lands at 19. That is inside the other limit, so it does not jump back.
        if (d < -total / 2)
            tile->SetPosition(tile->position() + axis * total);
        else if (d > total / 2)
            tile->SetPosition(tile->position() - axis * total);
    }
}

}  // namespace App
