#pragma once
// The game's two decorators: EnvironmentDecorator dresses the sky and fog for the game mode named by any
// game-manager announcement; MechanicalDecorator dresses sky, fog, tracks and obstacles for the colour
// scheme a mode's setup announces (or a test scheme asked for from the editor).

#include "Corvel/Legacy/Services/Decorator.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Helpers {

class EnvironmentDecoratorBucket : public Corvel::Services::DecoratorBucket<Enum::LevelManagerEnum> {};
class EnvironmentDecoratorLibrary
    : public Corvel::Services::DecoratorLibrary<Enum::LevelManagerEnum, EnvironmentDecoratorBucket> {};

class EnvironmentDecorator : public Corvel::Services::Decorator<Enum::GameManagerEvents, Enum::LevelManagerEnum,
                                                                 EnvironmentDecoratorBucket, EnvironmentDecoratorLibrary> {
public:
    void RequireUpdate(const Packer& args) override;
};

class MechanicsMaterialBucket : public Corvel::Services::DecoratorBucket<Enum::ColorScheme> {};
class MechanicsMaterialLibrary
    : public Corvel::Services::DecoratorLibrary<Enum::ColorScheme, MechanicsMaterialBucket> {};

class MechanicalDecorator : public Corvel::Services::Decorator<Enum::LevelManagerEvents, Enum::ColorScheme,
                                                                MechanicsMaterialBucket, MechanicsMaterialLibrary> {
public:
    // Authored
    bool _useTestSheme = false;  // apply _scheme at the next frame
    Enum::ColorScheme _scheme = Enum::ColorScheme::Default;

    void RequireUpdate(const Packer& args) override;
    void Update() override;
};

}  // namespace Assets::Scripts::Helpers
