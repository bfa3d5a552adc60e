#pragma once
// The coin counter every screen shows at its top right: the coin picture at the left of its frame and the
// balance right-aligned beside it. The text starts empty; the coin channel's text service fills it
// (AssembleFeedback), from the boot's re-announcement of the balance on.

namespace Engine {
class GameObject;
class Label;
class Scene;
}  // namespace Engine

namespace App {

// Adds the picture and the number inside `frame` (a pill or card that has its rectangle already) and
// returns the number's label, in the ink of the cards; `fontSize` in layout pixels.
Engine::Label& AddCoinCounter(Engine::Scene& scene, Engine::GameObject& frame, float fontSize);

// A pill of the card colour at the top right of `parent` (the screen's top right), with a coin counter in it.
Engine::Label& AddCoinPill(Engine::Scene& scene, Engine::GameObject& parent);

}  // namespace App
