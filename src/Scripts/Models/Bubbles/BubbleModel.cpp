/*
 * Runs a letter bubble as a chain of tweens, each starting the next from its completion handler.
 * EnableBubble places it and starts the hidden growth, whose completion starts the visible one,
 * and Movement then renews itself at each goal. Touches break into the chain: _isGrowed decides
 * whether the bubble is placed anew or pushed. Code that interrupts the chain kills the running
 * tweens without completing them, so that their handlers do not carry it on.
 */
#include "Scripts/Models/Bubbles/BubbleModel.h"

#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Label.h"

namespace Assets::Scripts::Models {

float BubbleModel::Between(float a, float b) { return scene().random().Range(a, b); }

void BubbleModel::Letter(char16_t letter) {
    _letter = letter;
    // A space would be an empty bubble: it shows the open-box sign that keyboards print on the space bar.
    if (_text) _text->SetText(letter == u' ' ? std::string("\u2423") : Engine::Text::ToUtf8(std::u16string(1, letter)));
}

void BubbleModel::OnPointed() { OnBubbleBursted.Invoke(*this); }

void BubbleModel::Show(bool shown) {
    if (_spriteRenderer) _spriteRenderer->SetEnabled(shown);
    if (_text) _text->SetEnabled(shown);
}

bool BubbleModel::IsShown() const { return _spriteRenderer ? _spriteRenderer->enabled() : _isGrowed; }

void BubbleModel::EnableBubble(Engine::Transform& point) {
    gameObject().SetActive(true);
    _referencePoint = &point;
    // A draw of 0 or 1 picks one of the two depths, by default -3 or 3.
    _positionZ = scene().random().Range(0, 2) == 0 ? _positionZRange.x : _positionZRange.y;
    // Only x avoids the middle: by default it lies in 2 to 5 or -5 to -2, while y may be anywhere
    // from -5 to 5.
    const float x = scene().random().Range(0, 2) == 0 ? Between(_deathZone, _areaRadius) : Between(-_areaRadius, -_deathZone);
    const float y = Between(-_areaRadius, _areaRadius);
    transform().SetPosition(point.position() + Engine::Vector3{x, y, _positionZ});
    DoSpread(true, _referenceScale);
}

void BubbleModel::DoSpread(bool checking, Engine::Vector3 scale) {
    Show(!checking);
    // Set as the visible growth starts, not when it ends, so touches already push the bubble while
    // it is still growing.
    _isGrowed = !checking;
    transform().SetLocalScale({0, 0, 0});
    scene().tweens().ScaleTo(transform(), scale, kGrowSeconds, {.onComplete = [this, checking, scale] {
        transform().SetLocalScale(scale);
        Movement();
        // The second pass, with checking false, starts again from scale zero, this time shown.
        if (checking) DoSpread(false, scale);
    }});
}

void BubbleModel::Movement() {
    if (!_referencePoint) return;
    // The goal is drawn around the reference point, not the current position, so the bubble cannot
    // drift away; by default it stays within 2 in x and y.
    const Engine::Vector3 goal =
        _referencePoint->position() + Engine::Vector3{Between(-_deathZone, _deathZone), Between(-_deathZone, _deathZone), _positionZ};
    scene().tweens().MoveTo(transform(), goal, Between(_durationRange.x, _durationRange.y),
                            {.easing = Engine::Easing::Linear, .onComplete = [this] { Movement(); }});
}

void BubbleModel::DisableBubble() {
    scene().tweens().Kill(transform(), false);
    gameObject().SetActive(false);
    Show(false);
    _isGrowed = false;
}

bool BubbleModel::TestPlacement() {
    if (_isGrowed || !_referencePoint) return false;
    // Not completed: completing the hidden growth would start the visible one at the touching place.
    scene().tweens().Kill(transform(), false);
    // The hidden growth starts over, so the bubble shows itself only after one full growth without
    // a touch.
    EnableBubble(*_referencePoint);
    return true;
}

void BubbleModel::OnTriggerStay(Engine::Collider& /*other*/) { TestPlacement(); }

void BubbleModel::OnTriggerEnter(Engine::Collider& other) {
    if (TestPlacement()) return;  // a hidden bubble is placed anew rather than pushed
    Repel(other);
}

void BubbleModel::Repel(const Engine::Collider& other) {
    if (!_referencePoint) return;
    scene().tweens().Kill(transform(), false);
    const Engine::Vector3 own = transform().position();
    const Engine::Vector3 them = other.transform().position();
    Engine::Vector3 p{them.x - own.x, them.y - own.y, 0};
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    // Shortened to length 1 at most; closer centres keep their shorter vector and so push less.
    if (length > 1) p = p * (1 / length);
    p = p * Between(0, _repulsiveForce);
    const Engine::Vector3 reference = _referencePoint->position();
    // A push that would leave the wander zone sideways loses its x part. With the point at 0, the
    // bubble at 1 and p.x at -1.5, the goal would be 2.5, beyond 2, so x stays at 1.
    if (std::fabs(own.x - p.x - reference.x) > _deathZone) p.x = 0;
    scene().tweens().MoveTo(transform(), own - p, Between(_durationRange.x, _durationRange.y), {.onComplete = [this, p] {
        if (!_referencePoint) return;
        // The vertical limit is looked at only once the push has ended; beyond it the bubble is
        // placed anew instead of wandering on.
        if (std::fabs(transform().position().y - p.y - _referencePoint->position().y) > _deathZone)
            EnableBubble(*_referencePoint);
        else
            Movement();
    }});
}

}  // namespace Assets::Scripts::Models
