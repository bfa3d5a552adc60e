/*
 * Turns the scene's visible renderers into flat, coloured pieces in device pixels, each tagged
 * with a depth. BuildWorldFrame fits the main camera to the viewport, gathers light, fog and sky,
 * then hands each renderer to a Builder, which projects it and appends to one shared list. Meshes
 * break down into faces and discs, while sprites, line segments and particles become pieces
 * directly. MotionOf offsets animated sprites and ApplyFog blends colours by distance. The list is
 * sorted once at the end, so the order of the builder calls decides only ties.
 */
#include "Frontend/WorldPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Frontend {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Alpha stays as it is, so a light's intensity changes brightness and not opacity.
Color Mul(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Keeps the alpha of a, so a half-transparent piece stays half transparent however deep in the fog
// it lies.
Color Lerp(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a}; }

struct Lighting {
    Vector3 toLight{0, 1, 0};  // unit vector towards the light
    Color light = Color::White();
    Color ambient{0.4f, 0.4f, 0.45f, 1};

    // Each channel is base * (ambient + light * d), capped at 1. A base of 0.5 with ambient 0.4,
    // light 1 and d 0.5 gives 0.45; a face turned away from the light has d 0 and keeps the
    // ambient share alone.
    [[nodiscard]] Color Shade(Color base, Vector3 normal) const {
        const float d = std::max(0.0f, Vector3::Dot(normal, toLight));
        auto ch = [&](float b, float a, float l) { return std::min(1.0f, b * (a + l * d)); };
        return {ch(base.r, ambient.r, light.r), ch(base.g, ambient.g, light.g), ch(base.b, ambient.b, light.b), base.a};
    }
};

// Collects the pieces of one frame. It copies the camera's position and axes when built and keeps
// references to the camera and viewport, so both must outlive it and the camera must not move in
// between.
class Builder {
public:
    Builder(const Engine::Camera& camera, const Viewport& viewport, Lighting lighting, FogSettingsView fog)
        : camera_(camera), viewport_(viewport), lighting_(lighting), fog_(fog) {
        const Engine::Transform& t = camera.transform();
        eye_ = t.position();
        forward_ = t.forward();
        up_ = t.up();
        right_ = t.right();
    }

    // Screen point of a world point; false when it lies behind the near plane.
    bool Project(Vector3 world, Vector2& pixel, float& depth) const {
        const Vector3 s = camera_.WorldToScreenPoint(world);
        // Points beyond the far plane fail as well, and the outputs are then left untouched.
        if (s.z < camera_.nearClipPlane || s.z > camera_.farClipPlane) return false;
        pixel = {s.x * viewport_.scale, (viewport_.logicalSize.y - s.y) * viewport_.scale};
        depth = s.z;
        return true;
    }

    bool FacesCamera(Vector3 centre, Vector3 normal) const {
        // An orthographic camera looks along one direction everywhere; with perspective the line
        // of sight runs from the eye to the face. A face seen exactly edge-on gives 0 and is
        // culled.
        const Vector3 view = camera_.orthographic ? forward_ : centre - eye_;
        return Vector3::Dot(normal, view) < 0;
    }

    // A flat face (world points, outward normal), culled, shaded and fogged.
    void Face(const Engine::Renderer& r, const std::vector<Vector3>& points, Vector3 normal, Color base) {
        Vector3 centre;
        for (const Vector3& p : points) centre += p;
        centre = centre / static_cast<float>(points.size());
        // Culling rests on the given normal and not on the order of the points, so a caller must
        // pass a normal that points outwards.
        if (!FacesCamera(centre, normal)) return;
        // Clip against the near plane, so that a ground plane reaching behind the camera still shows.
        const float nearDepth = camera_.nearClipPlane * 1.01f;
        // Walks the edges and keeps the points in front, adding a new point wherever an edge
        // crosses the plane. The 1% margin keeps those new points from failing the near test in
        // Project through rounding.
        std::vector<Vector3> clipped;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3 a = points[i], b = points[(i + 1) % points.size()];
            const float da = Vector3::Dot(a - eye_, forward_) - nearDepth, db = Vector3::Dot(b - eye_, forward_) - nearDepth;
            if (da >= 0) clipped.push_back(a);
            // The ends lie on opposite sides here, so da - db is not zero. With da = 3 and db = -1
            // the cut falls at 3/4 of the way from a to b.
            if ((da >= 0) != (db >= 0)) clipped.push_back(Vector3::Lerp(a, b, da / (da - db)));
        }
        if (clipped.size() < 3) return;
        WorldPiece piece = Piece(r);
        const Color lit = lighting_.Shade(base, normal);
        float farthest = 0;
        for (const Vector3& p : clipped) {
            Vector2 px;
            float depth = 0;
            // Only the near plane is clipped: a single corner beyond the far plane drops the whole
            // face.
            if (!Project(p, px, depth)) return;
            farthest = std::max(farthest, depth);
            // Fog is taken per corner, so a long ground plane fades gradually towards its far
            // edge.
            piece.polygon.push_back({px, ApplyFog(lit, depth, fog_)});
        }
        // The centre's depth orders faces of one box correctly; ground planes sort by their far edge.
        piece.depth = Vector3::Dot(centre - eye_, forward_);
        // Applies to any four-cornered face tilted less than about 26 degrees from level, box tops
        // included. A ground plane centred at depth 10 that reaches to 30 sorts at 30, and so is
        // drawn before an object standing on it at 20.
        if (points.size() == 4 && normal.y > 0.9f) piece.depth = std::max(piece.depth, farthest);
        pieces.push_back(std::move(piece));
    }

    void Box(const Engine::MeshRenderer& r, Color base) {
        const Engine::Transform& t = r.transform();
        std::array<Vector3, 8> v;
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
        // 101) is (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            v[static_cast<std::size_t>(i)] = t.TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
        // Faces as corner indices, counter-clockwise seen from outside.
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        const Vector3 centre = t.TransformPoint({0, 0, 0});
        for (const auto& f : kFaces) {
            std::vector<Vector3> pts;
            Vector3 mid;
            for (int i : f) {
                pts.push_back(v[static_cast<std::size_t>(i)]);
                mid += v[static_cast<std::size_t>(i)];
            }
            mid = mid / 4.0f;
            // The normal runs from the box's centre to the middle of the face, in world space, so
            // it follows rotation and still points outwards under a mirrored scale.
            Face(r, pts, (mid - centre).Normalized(), base);
        }
    }

    void Plane(const Engine::MeshRenderer& r, Color base) {
        const Engine::Transform& t = r.transform();
        // The plane spans 10 by 10 local units and is a single face, so it vanishes when seen from
        // below.
        const std::vector<Vector3> pts = {t.TransformPoint({-5, 0, -5}), t.TransformPoint({-5, 0, 5}), t.TransformPoint({5, 0, 5}),
                                          t.TransformPoint({5, 0, -5})};
        // Subtracting the transformed origin removes the translation and leaves the direction of
        // the local y axis.
        const Vector3 normal = (t.TransformPoint({0, 1, 0}) - t.TransformPoint({0, 0, 0})).Normalized();
        Face(r, pts, normal, base);
    }

    // An eight-sided prism standing on the object's y axis from y0 to y1 with radius 0.5 (cylinders, and the
    // middle of capsules).
    void Prism(const Engine::MeshRenderer& r, Color base, float y0, float y1, bool caps) {
        const Engine::Transform& t = r.transform();
        constexpr int kSides = 8;
        const Vector3 axisLo = t.TransformPoint({0, y0, 0}), axisHi = t.TransformPoint({0, y1, 0});
        std::vector<Vector3> lo, hi;
        for (int i = 0; i < kSides; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            lo.push_back(t.TransformPoint({0.5f * std::cos(a), y0, 0.5f * std::sin(a)}));
            hi.push_back(t.TransformPoint({0.5f * std::cos(a), y1, 0.5f * std::sin(a)}));
        }
        for (int i = 0; i < kSides; ++i) {
            const int j = (i + 1) % kSides;
            const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
            const Vector3 mid = (lo[a] + lo[b] + hi[a] + hi[b]) / 4.0f;
            const Vector3 axisMid = (axisLo + axisHi) / 2.0f;
            // Each side is flat-shaded with the direction from the middle of the axis to the
            // middle of the side.
            Face(r, {lo[a], hi[a], hi[b], lo[b]}, (mid - axisMid).Normalized(), base);
        }
        // Capsules pass false because their discs cover both ends. A cap has eight corners, so the
        // far-edge depth rule for four-cornered faces in Face does not touch it.
        if (caps) {
            const Vector3 upAxis = (axisHi - axisLo).Normalized();
            Face(r, hi, upAxis, base);
            std::vector<Vector3> bottom(lo.rbegin(), lo.rend());
            Face(r, bottom, -upAxis, base);
        }
    }

    // A sphere seen from anywhere is a disc: shaded from the centre (facing the camera) to the rim.
    void Disc(const Engine::Renderer& r, Vector3 centre, float radius, Color base) {
        Vector2 c;
        float depth = 0;
        if (!Project(centre, c, depth)) return;
        Vector2 edge;
        float edgeDepth = 0;
        // Projecting a point one radius along the camera's up axis gives the radius in pixels,
        // which is then used all around. Discs under half a pixel are skipped.
        if (!Project(centre + up_ * radius, edge, edgeDepth)) return;
        const float rpx = (edge - c).Length();
        if (rpx < 0.5f) return;
        WorldPiece piece = Piece(r);
        piece.depth = Vector3::Dot(centre - eye_, forward_);
        // The fan's first vertex is the middle of the disc. Its normal faces the camera, leaning a
        // little towards the light; fog uses the centre's depth for the whole disc.
        piece.polygon.push_back({c, ApplyFog(lighting_.Shade(base, (-forward_ + lighting_.toLight * 0.35f).Normalized()), depth, fog_)});
        constexpr int kRim = 24;
        // Runs to kRim inclusive: the last point repeats the first rim point and closes the fan
        // around the centre.
        for (int i = 0; i <= kRim; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRim;
            const Vector3 n = (right_ * std::cos(a) + up_ * std::sin(a) - forward_ * 0.3f).Normalized();
            // Pixel y grows downwards, hence the minus on the sine.
            piece.polygon.push_back({{c.x + rpx * std::cos(a), c.y - rpx * std::sin(a)}, ApplyFog(lighting_.Shade(base, n), depth, fog_)});
        }
        pieces.push_back(std::move(piece));
    }

    void Mesh(const Engine::MeshRenderer& r) {
        const Color base = r.DrawColor();
        const Engine::Transform& t = r.transform();
        const Vector3 s = t.lossyScale();
        switch (r.shape) {
            case Engine::PrimitiveShape::Box: Box(r, base); break;
            case Engine::PrimitiveShape::Plane: Plane(r, base); break;
            case Engine::PrimitiveShape::Cylinder: Prism(r, base, -1, 1, true); break;
            case Engine::PrimitiveShape::Capsule: {
                Prism(r, base, -0.5f, 0.5f, false);
                // The discs stay round, so the wider of the two horizontal scales sets their
                // radius. At unit scale the capsule reaches from -1 to 1 on its axis.
                const float radius = 0.5f * std::max(std::abs(s.x), std::abs(s.z));
                Disc(r, t.TransformPoint({0, 0.5f, 0}), radius, base);
                Disc(r, t.TransformPoint({0, -0.5f, 0}), radius, base);
                break;
            }
            case Engine::PrimitiveShape::Sphere:
                // An unevenly scaled sphere is drawn as a circle of its largest scale.
                Disc(r, t.TransformPoint({0, 0, 0}), 0.5f * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}), base);
                break;
        }
    }

    void Sprite(const Engine::SpriteRenderer& r) {
        if (r.sprite.empty()) return;
        const Engine::Transform& t = r.transform();
        const Vector3 s = t.lossyScale();
        // The hero's animator sits on the body; its accessory, a child sprite, moves with it.
        const Engine::Animator* animator = r.gameObject().GetComponent<Engine::Animator>();
        const Engine::SpriteRenderer* body = &r;
        if (!animator && t.parent()) {
            animator = t.parent()->gameObject().GetComponent<Engine::Animator>();
            if (auto* parentSprite = t.parent()->gameObject().GetComponent<Engine::SpriteRenderer>()) body = parentSprite;
        }
        // The default is the rest pose, so a sprite without an animator or a current state is
        // drawn unmoved.
        SpriteMotion m;
        if (animator && animator->CurrentState()) {
            const Engine::AnimatorState& state = *animator->CurrentState();
            m = MotionOf(state.motion, animator->StateTime(), state.duration, state.loop,
                         std::clamp(animator->GetFloat("MoveBlend"), 0.0f, 1.0f));
        }
        // Lift and lunge are measured against the body's height, even for an accessory. With a
        // body 2 units high and a lift of 0.5, a small hat also rises 1 unit and stays on the
        // head.
        const float height = body->size.y * std::abs(body->transform().lossyScale().y);
        const float halfW = r.size.x * std::abs(s.x) / 2, halfH = r.size.y * std::abs(s.y) / 2;
        // Moves from the pivot to the picture's middle: a pivot y of 0 puts the middle half a
        // height above the object's position, 0.5 leaves it there, and 1 puts it half a height
        // below.
        const Vector3 pivotOffset = up_ * ((1 - 2 * r.pivot.y) * halfH) + right_ * ((1 - 2 * r.pivot.x) * halfW);
        Vector3 centre = t.position() + pivotOffset + up_ * (m.lift * height) +
                         right_ * (m.lunge * height * (r.flipX ? -1.0f : 1.0f));
        Vector2 c, top, side;
        float depth = 0, d2 = 0, d3 = 0;
        if (!Project(centre, c, depth)) return;
        // Measuring along the camera's own axes keeps the sprite facing the camera, whatever the
        // object's rotation.
        if (!Project(centre + up_ * halfH, top, d2)) return;
        if (!Project(centre + right_ * halfW, side, d3)) return;
        WorldPiece piece = Piece(r);
        piece.depth = Vector3::Dot(centre - eye_, forward_);
        piece.sprite = r.sprite.name;
        piece.centre = c;
        // Height takes the full stretch and width its inverse square root: a stretch of 0.88 gives
        // 0.88 of the height and about 1.07 of the width. The stretch must stay above zero.
        piece.size = {2 * (side - c).Length() / std::sqrt(m.stretch), 2 * (top - c).Length() * m.stretch};
        // Sprites take fog but no lighting.
        piece.tint = ApplyFog(r.color, depth, fog_);
        piece.flipX = r.flipX;
        // Mirroring also reverses the turn, so a forward lean stays forward when the runner faces
        // left.
        piece.angle = r.flipX ? -m.angle : m.angle;
        pieces.push_back(std::move(piece));
    }

    void Line(const Engine::LineRenderer& r) {
        for (int i = 0; i + 1 < r.positionCount(); ++i) {
            const Vector3 a = r.WorldPosition(i), b = r.WorldPosition(i + 1);
            Vector2 pa, pb, pw;
            float da = 0, db = 0, dw = 0;
            // Each segment stands alone and is not clipped: if one end cannot be projected, that
            // segment is skipped and the rest are still drawn.
            if (!Project(a, pa, da) || !Project(b, pb, db) || !Project(a + up_ * r.width, pw, dw)) continue;
            // The width is measured at the first end and used for both, with a floor of one pixel
            // so that distant lines stay visible.
            const float w = std::max(1.0f, (pw - pa).Length());
            Vector2 dir = pb - pa;
            const float len = dir.Length();
            if (len < 0.01f) continue;
            // A perpendicular half as long as the width. For a direction of (10, 0) and a width of
            // 4 it is (0, 2), giving a quad 4 pixels thick. The length check above keeps the
            // division away from zero.
            const Vector2 n{-dir.y / len * w / 2, dir.x / len * w / 2};
            WorldPiece piece = Piece(r);
            piece.depth = (da + db) / 2;
            const Color c = ApplyFog(r.color, piece.depth, fog_);
            piece.polygon = {{pa + n, c}, {pb + n, c}, {pb - n, c}, {pa - n, c}};
            pieces.push_back(std::move(piece));
        }
    }

    // Particles fly straight out from the system's place, each in its own direction within a cone around up,
    // shrinking a little and fading out over their life: flat discs that face the camera.
    void Particles(const Engine::ParticleSystem& system) {
        constexpr int kMostDrawn = 200;
        const Engine::ParticleMain& main = system.main;
        // The floor keeps the age fraction finite when the lifetime is zero.
        const float life = std::max(main.startLifetime, 0.01f);
        const Vector3 origin = system.transform().position();
        for (const Engine::ParticleSystem::LiveParticle& p : system.LiveParticles(kMostDrawn)) {
            const float t = std::clamp(p.age / life, 0.0f, 1.0f);
            const Vector3 direction = DirectionOf(p.serial);
            // The position is worked out afresh from age and the system's current place, so moving
            // the system carries its live particles along.
            const Vector3 at = origin + direction * (main.startSpeed * p.age);
            Vector2 c, edge;
            float depth = 0, edgeDepth = 0;
            // The radius shrinks to half over the particle's life: a start size of 1 gives 0.5 at
            // birth and 0.25 at the end.
            if (!Project(at, c, depth) || !Project(at + up_ * (main.startSize * (1 - 0.5f * t) / 2), edge, edgeDepth)) continue;
            const float rpx = (edge - c).Length();
            if (rpx < 0.5f) continue;
            // Made without a renderer's sorting values, so particles sort at layer 0 and order 0.
            WorldPiece piece;
            piece.depth = Vector3::Dot(at - eye_, forward_);
            Color color = ApplyFog(main.startColor, depth, fog_);
            color.a *= 1 - t;
            constexpr int kRim = 10;
            for (int i = 0; i < kRim; ++i) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRim;
                // One colour fills the whole disc, so the fan can start on the rim and needs no
                // centre vertex.
                piece.polygon.push_back({{c.x + rpx * std::cos(a), c.y - rpx * std::sin(a)}, color});
            }
            pieces.push_back(std::move(piece));
        }
    }

    std::vector<WorldPiece> pieces;

private:
    // A direction of its own for each particle: a cheap hash of its number, inside a 40-degree cone around up.
    static Vector3 DirectionOf(long long serial) {
        auto x = static_cast<std::uint64_t>(serial) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        const float u = static_cast<float>(x & 0xFFFF) / 65535.0f, v = static_cast<float>((x >> 16) & 0xFFFF) / 65535.0f;
        const float around = 2 * std::numbers::pi_v<float> * u;
        const float tilt = 0.7f * v;  // radians from up
        return {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    }

    static WorldPiece Piece(const Engine::Renderer& r) {
        WorldPiece p;
        p.sortingLayer = r.sortingLayer;
        p.sortingOrder = r.sortingOrder;
        return p;
    }

    const Engine::Camera& camera_;
    const Viewport& viewport_;
    Lighting lighting_;
    FogSettingsView fog_;
    Vector3 eye_, forward_, up_, right_;
};

}  // namespace

// Unknown motion names give the rest pose. The jump, punch, hit and fall follow p, the progress
// through one play; idle, run and fly follow the running time, so a loop's restart does not make
// them jump.
SpriteMotion MotionOf(std::string_view motion, float time, float duration, bool loop, float moveBlend) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const float d = std::max(duration, 0.05f);
    // Progress through one play: a looping state repeats, a non-looping one holds its end.
    const float p = loop ? std::fmod(std::max(time, 0.0f), d) / d : std::clamp(time / d, 0.0f, 1.0f);
    SpriteMotion m;
    if (motion == "idle") {
        m.stretch = 1 + 0.03f * std::sin(kTau * time / 2.0f);  // a slow breath, one every two seconds
    } else if (motion == "run") {
        // Standing still the runner breathes; running it bobs twice a second per step and leans forward.
        const float steps = 2.0f + 2.0f * moveBlend;
        // The absolute value turns each half wave into a hop, so there are `steps` hops a second:
        // 4 at full speed, with a lean swinging between 2 and 10 degrees.
        m.lift = moveBlend * 0.08f * std::abs(std::sin(kTau * time * steps / 2));
        m.angle = moveBlend * (6 + 4 * std::sin(kTau * time * steps));
        m.stretch = 1 + (1 - moveBlend) * 0.03f * std::sin(kTau * time / 2.0f);
    } else if (motion == "jump") {
        // 4p(1-p) peaks at 1 halfway, so the top is 0.9 of the height; at p = 0.25 the lift is
        // 0.675.
        m.lift = 0.9f * 4 * p * (1 - p);            // an arc up and back down
        m.stretch = p < 0.15f ? 0.88f : 1.05f;     // crouch, then stretched in the air
    } else if (motion == "punch") {
        // Out fast, back slowly: full reach at p = 0.3, half at 0.65, none at 1.
        const float out = p < 0.3f ? p / 0.3f : std::max(0.0f, 1 - (p - 0.3f) / 0.7f);
        m.lunge = 0.35f * out;
        m.angle = 12 * out;
    } else if (motion == "hit") {
        // The push back is strongest at once and fades, while the picture rocks through two full
        // swings.
        const float out = std::max(0.0f, 1 - p);
        m.lunge = -0.2f * out;
        m.angle = -10 * out * std::sin(kTau * p * 2);
    } else if (motion == "fall") {
        // Starts quickly and settles: at p = 0.5, e is 0.75 and the turn 67.5 degrees.
        const float e = 1 - (1 - p) * (1 - p);
        m.angle = 90 * e;                          // tips over and lies there
        m.lift = -0.3f * e;
    } else if (motion == "fly") {
        m.lift = 0.25f + 0.1f * std::sin(kTau * time);
        m.angle = 360 * std::fmod(std::max(time, 0.0f), 1.0f);  // tumbling through the air
    }
    return m;
}

Color ApplyFog(Color c, float distance, const FogSettingsView& fog) {
    if (!fog.enabled) return c;
    const float span = fog.end - fog.start;
    // With start 20 and end 60, a distance of 30 gives 0.25. An empty or reversed range becomes a
    // hard edge at the end distance, which avoids dividing by zero.
    const float t = span <= 0 ? (distance >= fog.end ? 1.0f : 0.0f) : std::clamp((distance - fog.start) / span, 0.0f, 1.0f);
    return Lerp(c, fog.color, t);
}

WorldFrame BuildWorldFrame(const Engine::Scene& scene, const Viewport& viewport) {
    WorldFrame frame;
    Engine::Camera* camera = Engine::Camera::Main(scene);
    if (!camera) return frame;
    frame.hasCamera = true;
    // Must come before any projection: the pixel conversions subtract from this same logical
    // height.
    camera->SetScreenSize(viewport.logicalSize);

    // These defaults stand when the scene has no environment: light from straight above, no fog,
    // and the camera's background colour as a plain sky.
    Lighting lighting;
    FogSettingsView fog;
    frame.sky = {false, camera->backgroundColor, camera->backgroundColor};
    if (const Engine::Environment* env = Engine::Environment::Of(scene)) {
        lighting.ambient = env->ambientColor;
        if (const Engine::Light* sun = env->sun.Get(); sun && sun->IsLive()) {
            // The light shines along its forward axis, so the direction towards it is the
            // opposite.
            lighting.toLight = -sun->transform().forward().Normalized();
            lighting.light = Mul(sun->color, sun->intensity);
        }
        if (env->fog.enabled) fog = {true, env->fog.color, env->fog.startDistance, env->fog.endDistance};
        if (const Engine::Material* sky = env->skybox)
            frame.sky = {true, sky->GetColor(Engine::Environment::kSkyTopColor), sky->GetColor(Engine::Environment::kSkyHorizonColor)};
    }

    Builder b(*camera, viewport, lighting, fog);
    for (const Engine::MeshRenderer* r : scene.FindAll<Engine::MeshRenderer>())
        if (r->IsVisible()) b.Mesh(*r);
    for (const Engine::SpriteRenderer* r : scene.FindAll<Engine::SpriteRenderer>())
        if (r->IsVisible()) b.Sprite(*r);
    for (const Engine::LineRenderer* r : scene.FindAll<Engine::LineRenderer>())
        if (r->IsVisible()) b.Line(*r);
    for (const Engine::ParticleSystem* p : scene.FindAll<Engine::ParticleSystem>())
        if (p->IsLive()) b.Particles(*p);
    frame.pieces = std::move(b.pieces);
    // Sorts single pieces, not whole objects, so the faces of different boxes can interleave.
    // Being stable, it keeps the building order for equal keys, which stops ties from swapping
    // between frames of an unchanged scene.
    std::stable_sort(frame.pieces.begin(), frame.pieces.end(), [](const WorldPiece& a, const WorldPiece& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;  // farther first
    });
    return frame;
}

}  // namespace Frontend
