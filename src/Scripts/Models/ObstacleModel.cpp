/*
 * Moves blocks through two lists: _elements holds the standing ones and _elementsToDestroy the
 * loosened ones. SetTowerLength fills the first, accepted input or SetElementsDestroyable shifts
 * blocks to the second, and BreakObstacle turns the second into flights. When a flight completes,
 * it raises OnObstacleBroken and then destroys its block. Typing affects the stack only after
 * EnableText(true).
 */
#include "Scripts/Models/ObstacleModel.h"

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Label.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Assets::Scripts::Models {

// Only standing blocks are replaced; loosened ones stay in their own list. Layer is read as each
// block is created, so it has to be set before this call.
void ObstacleModel::SetTowerLength(int lenght) {
    for (ObstacleParticle* block : _elements) DestroyBlock(block);
    _elements.clear();
    const Engine::Vector3 base = transform().position();
    // Building upwards keeps the top block at the back of the list. With an offset of 1.2, three
    // blocks stand 0, 1.2 and 2.4 above the base.
    for (int i = 0; i < lenght; ++i) {
        ObstacleParticle& block = _elementPrefab.Instantiate(
            scene(), &transform(), base + Engine::Vector3::Up() * (static_cast<float>(i) * _offset));
        block.gameObject().layer = Layer;
        _elements.push_back(&block);
    }
}

void ObstacleModel::EnableObstacle(bool isEnable) {
    IsEnabled = isEnable;
    if (_inputSequenceText) _inputSequenceText->gameObject().SetActive(isEnable);
}

void ObstacleModel::EnableText(bool isEnable) {
    if (!_modelInputSequence) return;
    // Listening twice would loosen two blocks per character.
    if (_listening) _modelInputSequence->OnInputAcceptedAction.Remove<&ObstacleModel::OnWordAccepted>(this);
    _listening = false;
    if (!isEnable) return;
    _modelInputSequence->OnInputAcceptedAction.Add<&ObstacleModel::OnWordAccepted>(this);
    _listening = true;
}

void ObstacleModel::OnWordAccepted(Wordloom::InputSequence& /*word*/) {
    if (_elements.empty()) return;  // an empty wall has no top block to loosen
    ObstacleParticle* top = _elements.back();
    // The shake strength follows the wall's scale: a scale of (1, 1, 1) has length of about 1.73,
    // giving roughly 52 on y and z.
    const float l = transform().localScale().Length();
    scene().tweens().ShakeScale(top->transform(), 1.0f, Engine::Vector3{0, l * 30, l * 30},
                                Engine::ShakeShape{10, 90, true});
    _elements.pop_back();
    _elementsToDestroy.push_back(top);
}

ObstacleParticle* ObstacleModel::GetUpperParticle() const { return _elements.empty() ? nullptr : _elements.back(); }

void ObstacleModel::DestroyUpperParticle() {
    if (_elements.empty()) return;
    DestroyBlock(_elements.back());
    _elements.pop_back();
}

void ObstacleModel::SetElementsDestroyable() {
    _elementsToDestroy = std::move(_elements);
    // A moved-from vector has no guaranteed content, so the clear makes sure that Height() is 0
    // afterwards.
    _elements.clear();
}

void ObstacleModel::BreakObstacle() {
    Engine::Random& random = scene().random();
    auto& tweens = scene().tweens();
    const Engine::Vector3 at = transform().position();
    for (ObstacleParticle* block : _elementsToDestroy) {
        if (!block || block->IsDestroyed()) continue;
        // The upper bounds are exclusive, so d is 0 to 9 and e is 5 to 9. For a wall at the
        // origin, d = 3, e = 6 and side = -1 land the block at (3, -10, -6).
        const float d = static_cast<float>(random.Range(0, 10));
        const float e = static_cast<float>(random.Range(5, 10));
        const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
        const Engine::Vector3 turn{static_cast<float>(random.Range(-360, 360)), static_cast<float>(random.Range(-360, 360)),
                                   static_cast<float>(random.Range(-360, 360))};
        Engine::Transform& t = block->transform();
        // The completion handler runs after this method has returned, so it holds Refs that it can
        // test instead of raw pointers.
        Engine::Ref<ObstacleModel> wall(this);
        Engine::Ref<ObstacleParticle> piece(block);
        Engine::TweenSequence flight = tweens.NewSequence({.onComplete = [wall, piece] {
            ObstacleModel* w = wall.Get();
            ObstacleParticle* b = piece.Get();
            if (!w || !b) return;  // the wall (and its blocks) went while the block flew
            w->OnObstacleBroken.Raise(*w, true);
            // The block is looked up again because a listener of OnObstacleBroken may have
            // destroyed it.
            if (ObstacleParticle* still = piece.Get()) still->scene().Destroy(still->gameObject());
        }});
        flight.Then(tweens.JumpTo(t, {at.x + d, at.y - 10, at.z + side * e}, 10, 1, 1.0f))
            .With(tweens.RotateTo(t, turn, 1.0f, Engine::TurnPath::AsWritten))
            .With(tweens.ShakeScale(t, 1.0f, Engine::Vector3{0, 1, 1}, Engine::ShakeShape{10, 90, true}));
    }
    // From here on the flights' handlers look after the blocks, so a second call does not launch
    // them again. The wall is switched off at launch, before the first block lands.
    _elementsToDestroy.clear();
    EnableObstacle(false);
}

void ObstacleModel::DestroyBlock(ObstacleParticle* block) {
    if (block && !block->IsDestroyed()) scene().Destroy(block->gameObject());
}

}  // namespace Assets::Scripts::Models
