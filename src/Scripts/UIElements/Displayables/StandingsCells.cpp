/*
 * Feeds racers' numbers and pictures to the finish bar and the standings. The same number means
 * different things: a row cell takes it as the bar's full length, a stats cell prints it as text.
 */
#include "Scripts/UIElements/Displayables/StandingsCells.h"

#include <string>

#include "Engine/UI/Label.h"
#include "Engine/UI/Slider.h"

namespace Assets::Scripts::Controllers {

namespace {
void ShowPicture(Engine::Image* image, const Engine::Sprite& picture) {
    if (image) image->sprite = picture;
}
}  // namespace

void DisplayableRowCellUI::SetCell(int number, const Engine::Sprite& image, Markable*) {
    SetMaxDistance(static_cast<float>(number));
    ShowPicture(_cellImage, image);
}

void DisplayableRowCellUI::SetProgress(int n) {
    // The slider shows distance covered: with a maximum of 200 and 50 left it stands at 150.
    // SetMaxDistance must therefore have set the maximum first.
    if (_progressSlider) _progressSlider->SetValue(_progressSlider->maxValue() - static_cast<float>(n));
}

void DisplayableRowCellUI::SetMaxDistance(float distance) {
    if (_progressSlider) _progressSlider->SetMaxValue(distance);
}

void DisplayableStatsCellUI::SetCell(int number, const Engine::Sprite& image, Markable* holder) {
    SetProgress(number);
    ShowPicture(_cellImage, image);
    SetHolder(holder);
}

void DisplayableStatsCellUI::SetProgress(int n) {
    if (_progressText) _progressText->SetText(std::to_string(n));
}

// Labels take the colour at 8 bits per channel, as the look table stores it.
void DisplayableStatsCellUI::ColorizeTexts(Engine::Color color) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128/255, about 0.502.
    auto quantize = [](float c) { return static_cast<float>(static_cast<int>(c * 255.0f + 0.5f)) / 255.0f; };
    const Engine::Color c{quantize(color.r), quantize(color.g), quantize(color.b), quantize(color.a)};
    for (Engine::Label* label : _texts)
        if (label) label->color = c;
}

}  // namespace Assets::Scripts::Controllers
