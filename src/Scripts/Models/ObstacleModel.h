#pragma once
// A word wall of the obstacle run (also the tower of the tower mode): a stack of blocks, one per character of
// its word, _offset apart upwards. Each accepted character of its word loosens the top block (it shakes and
// waits); BreakObstacle sends every loosened block flying and switches the wall off.
//
// OnObstacleBroken(wall, true) is raised once per block as it lands, then the block goes. Landings after the
// wall itself was destroyed do nothing.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Prefab.h"
#include "Engine/Signal.h"

namespace Engine {
class Label;
}

namespace Wordloom {
class InputSequence;
}

namespace Assets::Scripts::Models {

// One block of a wall.
class ObstacleParticle : public Engine::Component {};

class ObstacleModel : public Engine::Component {
public:
    // Authored
    Wordloom::InputSequence* _modelInputSequence = nullptr;  // the wall's word
    Engine::Label* _inputSequenceText = nullptr;             // shows the word; switched with the wall
    Engine::Prefab<ObstacleParticle> _elementPrefab;         // one block
    float _offset = 1.2f;                                    // vertical distance between blocks

    Engine::Signal<ObstacleModel&, bool> OnObstacleBroken;
    bool IsEnabled = false;  // standing (not yet broken)
    int Layer = 0;           // physics layer given to the blocks

    [[nodiscard]] Wordloom::InputSequence* ModelInputSequence() const { return _modelInputSequence; }
    [[nodiscard]] const std::vector<ObstacleParticle*>& Elements() const { return _elements; }
    [[nodiscard]] int Height() const { return static_cast<int>(_elements.size()); }
    [[nodiscard]] int LoosenedCount() const { return static_cast<int>(_elementsToDestroy.size()); }

    // Replaces the blocks by `lenght` new ones (none for 0 or less).
    void SetTowerLength(int lenght);
    void EnableObstacle(bool isEnable);
    // Starts (or stops) listening to the accepted characters of the wall's word.
    void EnableText(bool isEnable);
    [[nodiscard]] ObstacleParticle* GetUpperParticle() const;
    void DestroyUpperParticle();
    // Loosens every standing block at once (the rivals' towers, which get no input).
    void SetElementsDestroyable();
    void BreakObstacle();

    void OnDestroy() override { EnableText(false); }

private:
    void OnWordAccepted(Wordloom::InputSequence& word);
    void DestroyBlock(ObstacleParticle* block);

    std::vector<ObstacleParticle*> _elements;          // standing, bottom first
    std::vector<ObstacleParticle*> _elementsToDestroy;  // loosened, waiting for the break
    bool _listening = false;
};

}  // namespace Assets::Scripts::Models
