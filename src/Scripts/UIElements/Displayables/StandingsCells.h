#pragma once
// The cells of the race standings and the finish bar, their containers, and the look table that gives a
// racer's cell its picture and text colour per colour scheme and kind of racer.

#include <vector>

#include "Corvel/Legacy/Displayables/DisplayableCell.h"
#include "Corvel/Legacy/Interfaces/IMarkable.h"
#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Scripts/Controllers/Markable.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/UnitType.h"

namespace Engine {
class Label;
class Slider;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

// --- Look table ---------------------------------------------------------------------------------------

class UnitCellDecorationBucket : public Corvel::LibS::ParametersBucket<Enum::UnitType> {
public:
    // Authored
    Engine::Sprite Sprite;
    float Ratio = 1;
    Engine::Color TextColor = Engine::Color::White();
};

class UnitCellDecorationLibrary : public Corvel::LibS::LinkedLibrary<Enum::UnitType, UnitCellDecorationBucket> {};

class UnitCellColorizedBucket : public Corvel::LibS::ParametersBucket<Enum::ColorScheme> {
public:
    // Authored
    UnitCellDecorationLibrary Persons;
};

class UnitCellColorizedLibrary : public Corvel::LibS::Library<Enum::ColorScheme, UnitCellColorizedBucket> {};

// --- Cells ----------------------------------------------------------------------------------------------

// A racer's bar that fills as the racer nears the finish.
class DisplayableRowCellUI : public Corvel::Displayables::DisplayableCellUI<Markable*, int> {
public:
    // Authored
    Engine::Slider* _progressSlider = nullptr;

    // The bar's full length is the racer's distance at the start.
    void SetCell(int number, const Engine::Sprite& image, Markable* holder) override;
    // `n`: the distance left.
    void SetProgress(int n) override;
    void SetMaxDistance(float distance);
    void SetCellSize(float) {}
};

// A racer's line of the standings: picture, place, coloured texts.
class DisplayableStatsCellUI : public Corvel::Displayables::DisplayableCellUI<Markable*, int> {
public:
    // Authored
    std::vector<Engine::Label*> _texts;
    Engine::Label* _progressText = nullptr;

    void SetCell(int number, const Engine::Sprite& image, Markable* holder) override;
    void SetProgress(int n) override;
    void ColorizeTexts(Engine::Color color);
};

class FinishRowUIContainer : public Corvel::Services::UIContainer<DisplayableRowCellUI> {};
class StatsDisplayUIContainer : public Corvel::Services::UIContainer<DisplayableStatsCellUI> {};

}  // namespace Assets::Scripts::Controllers
