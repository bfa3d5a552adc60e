#pragma once
// The editor data of the lobby and of the name tags: the flag of every country, the tag decorations per colour
// scheme and unit, and the rival table.

#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/ColorScheme.h"
#include "Scripts/Enum/CountryType.h"
#include "Scripts/Enum/UnitType.h"

namespace Assets::Scripts::Data {

// A country's flag: a picture the window draws (a flag emoji sequence).
class CountryBucket : public Corvel::LibS::ParametersBucket<Enum::CountryType> {
public:
    // Authored
    Engine::Sprite CountrySprite;
};
class CountryLibrary : public Corvel::LibS::Library<Enum::CountryType, CountryBucket> {};

// How the tag of one unit (the player or a rival) is drawn.
class UnitNameFieldBucket : public Corvel::LibS::ParametersBucket<Enum::UnitType> {
public:
    // Authored
    Engine::Color Color = Engine::Color::White();
    bool IsBordered = false;
};
class UnitNameFieldLibrary : public Corvel::LibS::LinkedLibrary<Enum::UnitType, UnitNameFieldBucket> {};

// The tag decorations of one colour scheme. No behaviour depends on them yet; the window may.
class NameFieldBucket : public Corvel::LibS::ParametersBucket<Enum::ColorScheme> {
public:
    // Authored
    UnitNameFieldLibrary Persons;
};
class NameFieldDecorationLibrary : public Corvel::LibS::Library<Enum::ColorScheme, NameFieldBucket> {};

// The rival table of the editor data; no component reads it.
class RivalBucket : public Corvel::LibS::ParametersBucket<Enum::UnitType> {};
class RivalLibrary : public Corvel::LibS::Library<Enum::UnitType, RivalBucket> {};

}  // namespace Assets::Scripts::Data
