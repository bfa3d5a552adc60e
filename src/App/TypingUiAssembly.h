#pragma once
// The typing engine's on-screen pieces in the game scene: the painted keyboard (one VirtualKeyboard over a
// Russian and an English layout read from assets/Keyboard.json, shown by PaintedKeyboard in the layout of the
// language) and the typing strip (one InputSequence drawn by its InputSequenceDisplay into a one-line label).
//
// Both canvases start hidden. How the modes use them:
//   - keyboard: add the mode's input publisher (its level manager) to `paintedKeyboard->_invokers`; the
//     keyboard then shows on OnInputSystemOpened with InputType Keyboard and hides on OnInputSystemClosed.
//     PaintedKeyboard::EnableKeyboard(bool) shows or hides it directly.
//   - taps: add the mode's input publisher to `pointerInput->_invokers`; it types tapped letters while an
//     opening with InputType Raycast is in force.
//   - strip: add the mode's input publisher to `stripFeed->_invokers`; between its input opening and closing
//     the strip then shows whatever text the typing bridge (stripFeed->_bridge, set by the game flow's
//     assembly) has registered for the round, with its progress and mistakes, and hides otherwise. The strip
//     docks above the keyboard while the keyboard is shown, at the bottom otherwise.

#include <filesystem>

namespace Engine {
class Canvas;
class GameObject;
class Label;
class Scene;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
class InputSequenceDisplay;
class VirtualKeyboard;
}  // namespace Wordloom

namespace Assets::Scripts {
class PaintedKeyboard;
}  // namespace Assets::Scripts
namespace Assets::Scripts::Helpers::InputServices {
class PointerInputHandler;
class StripMistakeCross;
class TypingStripFeed;
}  // namespace Assets::Scripts::Helpers::InputServices

namespace App {
struct GameServices;
struct ServicesObjects;

// The layout of the logical 1280x720 screen.
inline constexpr float kKeyboardShare = 0.38f;  // of the screen height, at the bottom
inline constexpr float kKeyGap = 6;             // pixels between keys
inline constexpr float kKeyCaptionSize = 28;
inline constexpr float kStripHeight = 72;
inline constexpr float kStripFontSize = 36;

struct TypingUiObjects {
    Engine::Canvas* keyboardCanvas = nullptr;
    Wordloom::VirtualKeyboard* keyboard = nullptr;
    Assets::Scripts::PaintedKeyboard* paintedKeyboard = nullptr;
    Engine::GameObject* russianLayout = nullptr;
    Engine::GameObject* englishLayout = nullptr;
    Assets::Scripts::Helpers::InputServices::PointerInputHandler* pointerInput = nullptr;

    Engine::Canvas* stripCanvas = nullptr;
    Wordloom::InputSequence* stripSequence = nullptr;
    Wordloom::InputSequenceDisplay* stripDisplay = nullptr;
    Engine::Label* stripLabel = nullptr;
    Assets::Scripts::Helpers::InputServices::TypingStripFeed* stripFeed = nullptr;
    Assets::Scripts::Helpers::InputServices::StripMistakeCross* stripCross = nullptr;  // over the mistyped character
};

// Reads <assets>/Keyboard.json (a malformed file throws Engine::FatalError naming the file and the field; both
// languages must have a layout) and builds both pieces. Needs the localization manager of AssembleServices.
TypingUiObjects AssembleTypingUi(Engine::Scene& scene, GameServices& services, const ServicesObjects& serviceObjects);

}  // namespace App
