#pragma once
// Developer overlay, showing half: the counter's average, highest and lowest rates as two-digit numbers,
// each coloured by the first threshold it reaches. Needs an FpsCounter on the same object. Shows numbers
// through a prepared table of texts, so it allocates nothing per frame.

#include <array>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"

namespace Engine {
class Label;
}

class FpsCounter;

class FpsDisplay : public Engine::Component {
public:
    struct FPSColor {
        Engine::Color Color;
        int MinFPS = 0;
    };

    // Authored
    Engine::Label* _averageLabel = nullptr;
    Engine::Label* _highestLabel = nullptr;
    Engine::Label* _lowestLabel = nullptr;
    std::vector<FPSColor> _fpsColors;  // tried in this order

    FpsDisplay();

    void Awake() override;
    void Update() override;

private:
    void Display(Engine::Label* label, int fps) const;

    FpsCounter* _fpsCounter = nullptr;
    std::array<std::string, 100> _stringsFrom00To99;
};
