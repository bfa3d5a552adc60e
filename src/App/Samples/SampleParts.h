#pragma once
// Pieces that the sample scenes share: word lists, the camera, the typing overlay with its label template, and
// a few panel widgets in the game's look. Each returns what it built; nothing here is kept elsewhere.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI/Color.h"

namespace Engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class Label;
class RectTransform;
class Scene;
class Slider;
class Toggle;
}  // namespace Engine

namespace Wordloom {
class OverlaySettings;
class SequenceOverlay;
class TextAsset;
class TextCollection;
}  // namespace Wordloom

namespace App {

struct SampleContext;

namespace SampleLook {
inline constexpr Engine::Color kInk{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};      // text on cards
inline constexpr Engine::Color kInkSoft{0x45 / 255.0f, 0x7B / 255.0f, 0x9D / 255.0f, 1};  // secondary text
inline constexpr Engine::Color kPrimary{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1};
inline constexpr Engine::Color kSecondary{0x8E / 255.0f, 0xCA / 255.0f, 0xE6 / 255.0f, 1};
inline constexpr Engine::Color kSuccess{0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f, 1};
inline constexpr Engine::Color kCard{1, 1, 1, 0.94f};
inline constexpr Engine::Color kStrip{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.85f};  // typing labels
inline constexpr Engine::Color kTrack{0xB8 / 255.0f, 0xC4 / 255.0f, 0xCE / 255.0f, 1};
}  // namespace SampleLook

// A word list of assets/ (one text per line, UTF-8) read into a text file asset kept in `context.assets`. A
// missing or unreadable file throws Engine::FatalError naming it.
Wordloom::TextAsset& LoadWordList(const SampleContext& context, const std::filesystem::path& relative);
// A text collection over those word lists (one text per line), evaluated and kept in `context.assets`. A list
// with no text in it throws Engine::FatalError naming the file.
Wordloom::TextCollection& LoadTextCollection(const SampleContext& context, std::string name,
                                             const std::vector<std::filesystem::path>& lists);

// The scene's main camera at `position`, turned by `euler` degrees, with the game's sky colour behind.
Engine::Camera& AddSampleCamera(Engine::Scene& scene, Engine::Vector3 position, Engine::Vector3 euler);

// A screen-covering canvas of the logical 1280x720 screen.
Engine::Canvas& AddSampleCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);

struct SampleOverlay {
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* bounds = nullptr;  // where the labels stay; the whole screen unless changed
    Wordloom::OverlaySettings* settings = nullptr;
    Wordloom::SequenceOverlay* overlay = nullptr;
};
// The typing overlay: a canvas whose rectangle bounds the labels, the settings and a label template (a dark
// card with the text in the typing strip's colours, a yellow outline while targeted, gone a second after it
// is typed to the end), wide enough for `longestText` characters. Labels are not registered: the sample
// registers each one it puts up.
SampleOverlay AddSampleOverlay(Engine::Scene& scene, std::size_t longestText);
// The number of characters of the longest text of the collection.
[[nodiscard]] std::size_t LongestText(const Wordloom::TextCollection& texts);

// Panel widgets, placed by their top-left corner in the parent (pixels, y down from the top).
Engine::GameObject& AddPanelChild(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
                                  Engine::Vector2 topLeft, Engine::Vector2 size);
Engine::Label& AddPanelText(Engine::Scene& scene, Engine::GameObject& parent, std::string_view text,
                            Engine::Vector2 topLeft, Engine::Vector2 size, float fontSize, bool bold = false);
Engine::Toggle& AddPanelToggle(Engine::Scene& scene, Engine::GameObject& parent, std::string_view caption,
                               Engine::Vector2 topLeft, float width, bool on);
Engine::Button& AddPanelButton(Engine::Scene& scene, Engine::GameObject& parent, std::string_view caption,
                               Engine::Vector2 topLeft, Engine::Vector2 size);
// A slider of [min, max] at `value`, drawn as a track filled up to the value.
Engine::Slider& AddPanelSlider(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector2 topLeft, float width,
                               float min, float max, float value);

}  // namespace App
