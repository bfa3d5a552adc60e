#pragma once
// One floating letter bubble of the tower mode. Launched at a spawn point, it is placed at random beside
// the point (never in its inner gap), grows hidden for 0.2 s to test the place, then grows visibly and
// wanders around the point for ever. While hidden, any touch places it anew (so it is never seen overlapping
// another bubble); once grown, a touch pushes it away from the other body.
//
// Tapped, the tap handler calls OnPointed (OnBubbleBursted is raised) and then types its Letter. Bubbles see
// each other as triggers on kinematic bodies.

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Scripts/Helpers/InputServices/IInputPointer.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Engine {
class Label;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Models {

class BubbleModel : public Engine::Component, public Helpers::InputServices::IInputPointer {
public:
    static constexpr float kGrowSeconds = 0.2f;

    // Authored
    Engine::Label* _text = nullptr;                   // shows the letter
    float _areaRadius = 5;                            // spawn area half-size
    float _deathZone = 2;                             // inner spawn gap and wander half-size
    Engine::Vector2 _durationRange{2, 3};             // seconds of one wander or push
    Engine::Vector3 _positionZRange{-3, 3, 0};        // the two depth offsets are x and y
    float _repulsiveForce = 2;                        // the largest push
    Engine::Vector3 _referenceScale{0.5f, 0.5f, 0.5f};
    Engine::SpriteRenderer* _spriteRenderer = nullptr;

    Wordloom::Action<BubbleModel&> OnBubbleBursted;  // the bubble was tapped

    int Index = 0;  // launch index, kept by a replacement bubble

    [[nodiscard]] char16_t Letter() const override { return _letter; }
    // Stores the letter and shows it.
    void Letter(char16_t letter) override;
    void OnPointed() override;

    void EnableBubble(Engine::Transform& point);
    void DoSpread(bool checking, Engine::Vector3 scale);
    void Movement();
    void DisableBubble();

    [[nodiscard]] bool IsGrowed() const { return _isGrowed; }
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] Engine::Transform* ReferencePoint() const { return _referencePoint; }
    [[nodiscard]] float PositionZ() const { return _positionZ; }

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    void Show(bool shown);
    // A touch during the hidden growth: placed anew. True when it was.
    bool TestPlacement();
    void Repel(const Engine::Collider& other);
    [[nodiscard]] float Between(float a, float b);

    char16_t _letter = 0;
    Engine::Transform* _referencePoint = nullptr;
    float _positionZ = 0;
    bool _isGrowed = false;
};

}  // namespace Assets::Scripts::Models
