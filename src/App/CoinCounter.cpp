/*
 * Builds the coin display out of plain layout objects: AddCoinPill makes the rounded card and
 * passes it to AddCoinCounter, which puts a picture and a number into whatever frame it gets. Only
 * the number's label is returned, since its text is the part left for others to fill.
 */
#include "App/CoinCounter.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"

namespace App {

namespace {

// LOOK: text on cards, the card colour, the pill's size and inset (an 8 px grid).
constexpr Engine::Color kInk{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};
constexpr Engine::Color kCard{1, 1, 1, 0.94f};
constexpr Engine::Vector2 kPillSize{200, 64};
constexpr Engine::Vector2 kPillInset{-24, -16};
constexpr float kIconSize = 40, kIconInset = 12, kNumberInset = 16;

// Reuses a rectangle the object already has, so a second one is not added beside it.
Engine::RectTransform& RectOf(Engine::GameObject& go) {
    auto* rect = go.GetComponent<Engine::RectTransform>();
    return rect ? *rect : go.AddComponent<Engine::RectTransform>();
}

}  // namespace

Engine::Label& AddCoinCounter(Engine::Scene& scene, Engine::GameObject& frame, float fontSize) {
    auto& icon = scene.CreateObject("CoinIcon", &frame.transform());
    auto& iconRect = RectOf(icon);
    iconRect.anchorMin = iconRect.anchorMax = iconRect.pivot = {0, 0.5f};
    iconRect.anchoredPosition = {kIconInset, 0};
    iconRect.sizeDelta = {kIconSize, kIconSize};
    auto& picture = icon.AddComponent<Engine::Label>();
    picture.fontSize = kIconSize * 0.9f;
    picture.color = kInk;
    // The picture is a coin character, so it is a label in a 40 px box rather than an image.
    picture.SetText("\U0001FA99");

    // The number takes the rest of the frame, right of the picture; numbers are right-aligned.
    auto& number = scene.CreateObject("CoinCount", &frame.transform());
    auto& numberRect = RectOf(number);
    numberRect.anchorMin = {0, 0};
    numberRect.anchorMax = {1, 1};
    numberRect.pivot = {1, 0.5f};
    numberRect.anchoredPosition = {-kNumberInset, 0};
    // The anchors stretch with the frame, so a negative width is what is taken off it: 12 + 40 + 8
    // + 16 = 76, which leaves 124 of a 200 px pill.
    numberRect.sizeDelta = {-(kIconInset + kIconSize + 8 + kNumberInset), 0};
    auto& label = number.AddComponent<Engine::Label>();
    label.fontSize = fontSize;
    label.color = kInk;
    label.bold = true;
    label.wrap = false;
    label.alignment = Engine::TextAlignment::Right;
    return label;
}

Engine::Label& AddCoinPill(Engine::Scene& scene, Engine::GameObject& parent) {
    auto& pill = scene.CreateObject("Coins", &parent.transform());
    auto& rect = RectOf(pill);
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = kPillInset;
    rect.sizeDelta = kPillSize;
    auto& image = pill.AddComponent<Engine::Image>();
    image.color = kCard;
    // Half the height, 32 of 64, rounds the ends fully.
    image.cornerRadius = kPillSize.y / 2;
    image.shadow = true;
    return AddCoinCounter(scene, pill, 36);
}

}  // namespace App
