#pragma once
// The round counter of the top bar: "2/4" for the second round of four. The running round number goes on
// from battle to battle, so it is shown modulo the battle's length.

#include <string>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Corvel/Legacy/Interfaces/IMarkable.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class DisplayableLevelCountUI
    : public Corvel::Displayables::DisplayableCellUI<Corvel::Interfaces::IMarkable<Enum::LevelManagerEvents>*, int> {
public:
    // Authored
    Engine::Label* _levelText = nullptr;

    // Keeps the round count; the picture and holder are not used.
    void SetCell(int number, const Engine::Sprite& image, Corvel::Interfaces::IMarkable<Enum::LevelManagerEvents>* holder) override;
    void SetProgress(int n) override;

private:
    int _levelCount = 0;
};

class RoundCounter : public Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents> {
public:
    // Authored
    DisplayableLevelCountUI* _levelView = nullptr;

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Controllers
