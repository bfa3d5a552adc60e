#pragma once
// The look of the panels (LOOK.md) and the small builder the assembly files lay cards, captions and buttons
// out with: palette, type sizes and spacing on an 8 px grid, in layout pixels at 1280x720.

#include <string>
#include <string_view>
#include <utility>

#include "App/LocalizedLabels.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Enum/PanelOpenTypeEnum.h"
#include "Scripts/Enum/PanelTypeEnum.h"

namespace App::PanelLook {

// The look of the panels: palette, type sizes and spacing on an 8 px grid (layout pixels at 1280x720).
namespace Look {
constexpr Engine::Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
constexpr Engine::Color kInk = Hex(0x1D3557);        // text on cards
constexpr Engine::Color kInkSoft = Hex(0x457B9D);    // secondary text
constexpr Engine::Color kPrimary = Hex(0xFFB703);
constexpr Engine::Color kSecondary = Hex(0x8ECAE6);
constexpr Engine::Color kDanger = Hex(0xE63946);
constexpr Engine::Color kSuccess = Hex(0x2A9D8F);
constexpr Engine::Color kCard = Hex(0xFFFFFF, 0.94f);
constexpr Engine::Color kVeil = Hex(0x000000, 0.4f);
constexpr Engine::Color kTrack = Hex(0xB8C4CE);      // a switch that is off
constexpr float kTitle = 56, kHeading = 36, kBody = 24, kSmall = 18;
constexpr float kPad = 32, kGap = 16, kButtonHeight = 64, kCardRadius = 24, kButtonRadius = 16;
// Every panel but the round's own lies above the round's typing strip and keyboard (20), so that a panel that
// opens over a round (lost, won, settings) is seen, clicked and answers Return and Escape.
constexpr int kPanelOrder = 30;
}  // namespace Look

enum class ButtonLook { Primary, Secondary, Danger };

struct Builder {
    Engine::Scene& scene;
    LocalizedLabels* labels = nullptr;

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name) {
        return scene.CreateObject(std::move(name), &parent.transform());
    }
    // A rectangle anchored at one point of its parent: `anchor` is also the pivot (0,1 is the top left).
    static Engine::RectTransform& Place(Engine::GameObject& go, Engine::Vector2 anchor, Engine::Vector2 position,
                                        Engine::Vector2 size) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        if (!rect) rect = &go.AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return *rect;
    }
    // A rectangle covering its parent, less `inset` on every side.
    static Engine::RectTransform& Stretch(Engine::GameObject& go, float inset = 0) {
        auto* rect = go.GetComponent<Engine::RectTransform>();
        if (!rect) rect = &go.AddComponent<Engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {};
        rect->sizeDelta = {-2 * inset, -2 * inset};
        return *rect;
    }
    static Engine::Label& Style(Engine::Label& label, float size, Engine::Color color, bool bold = false,
                                Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
        label.fontSize = size;
        label.color = color;
        label.bold = bold;
        label.alignment = alignment;
        return label;
    }
    Engine::Label& Caption(Engine::GameObject& parent, std::string_view key) {
        auto& go = Child(parent, std::string(key));
        Stretch(go);
        auto& label = go.AddComponent<Engine::Label>();
        Style(label, Look::kBody, Look::kInk);
        labels->Add(label, key);
        return label;
    }
    // A caption in a rectangle of its own, placed like Place.
    Engine::Label& Text(Engine::GameObject& parent, std::string_view key, Engine::Vector2 anchor, Engine::Vector2 position,
                        Engine::Vector2 size, float fontSize, Engine::Color color, bool bold = false) {
        Engine::Label& label = Caption(parent, key);
        Place(label.gameObject(), anchor, position, size);
        return Style(label, fontSize, color, bold);
    }
    Engine::Button& Button(Engine::GameObject& parent, std::string name, std::string_view captionKey,
                           ButtonLook look = ButtonLook::Secondary, Engine::ButtonRole role = Engine::ButtonRole::Normal) {
        auto& go = Child(parent, std::move(name));
        Place(go, {0.5f, 0.5f}, {}, {280, Look::kButtonHeight});
        auto& image = go.AddComponent<Engine::Image>();
        image.color = look == ButtonLook::Primary ? Look::kPrimary : look == ButtonLook::Danger ? Look::kDanger : Look::kSecondary;
        image.cornerRadius = Look::kButtonRadius;
        auto& button = go.AddComponent<Engine::Button>();
        button.role = role;
        if (!captionKey.empty()) {
            Engine::Label& caption = Caption(go, captionKey);
            Stretch(caption.gameObject(), 8);
            Style(caption, Look::kBody, look == ButtonLook::Danger ? Engine::Color::White() : Look::kInk, true);
        }
        return button;
    }
    // Places a button by its top edge's centre inside a card.
    static Engine::Button& At(Engine::Button& button, float x, float top, float width, float height = Look::kButtonHeight) {
        Place(button.gameObject(), {0.5f, 1}, {x, -top}, {width, height});
        return button;
    }
    // The dark veil over what lies behind a pop-up; it also keeps clicks from reaching it.
    Engine::Image& Veil(Engine::GameObject& parent) {
        auto& go = Child(parent, "Veil");
        Stretch(go);
        auto& image = go.AddComponent<Engine::Image>();
        image.color = Look::kVeil;
        return image;
    }
    // A centred card (at most 880x600 at 1280x720). A pop-up's card over another card is opaque, so that
    // the texts below do not show through it.
    Engine::GameObject& Card(Engine::GameObject& parent, Engine::Vector2 size, bool opaque = false) {
        auto& go = Child(parent, "Card");
        Place(go, {0.5f, 0.5f}, {}, size);
        auto& image = go.AddComponent<Engine::Image>();
        image.color = opaque ? Engine::Color::White() : Look::kCard;
        image.cornerRadius = Look::kCardRadius;
        image.shadow = true;
        return go;
    }
    template <class T>
    T& Panel(Engine::GameObject& root, const char* name, Assets::Scripts::Enum::PanelTypeEnum type, Assets::Scripts::Enum::PanelOpenTypeEnum openType, bool open) {
        auto& go = Child(root, name);
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.SetEnabled(open);
        if (type != Assets::Scripts::Enum::PanelTypeEnum::Game) canvas.sortingOrder = Look::kPanelOrder;
        auto& panel = go.AddComponent<T>();
        panel._panelCanvas = &canvas;
        panel._panelType = type;
        panel._panelOpenType = openType;
        return panel;
    }
};

}  // namespace App::PanelLook
