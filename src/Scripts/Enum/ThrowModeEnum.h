/*
 * Numbers the throwable items from 0 to 43 and gives each its text through the specialised
 * EnumNames table. Number and name serve different uses: data files depend on the number, while
 * the name becomes the tail of a localization key, so Kiwi gives "ModeThrow.Kiwi". A new item
 * therefore needs an enumerator, a table row and a matching localization entry.
 */
#pragma once
// The items of the type-and-throw mode. Their names form the items' localization keys ("ModeThrow." + name).
// Data files depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

// The numbers run without gaps, so a new item goes at the end with 44. The enum is scoped, so its
// Bear is unrelated to ProductionType::Bear, and a value becomes an int only through a cast.
enum class ThrowModeEnum : int {
    Default = 0,
    Kiwi = 1,
    Banana = 2,
    Cherry = 3,
    Apple = 4,
    Basket = 5,
    Sword = 6,
    Ball = 7,
    Drum = 8,
    Bucket = 9,
    Cake = 10,
    Cashbox = 11,
    Dryer = 12,
    Icecream = 13,
    Dinosaur = 14,
    Unicorn = 15,
    Rocket = 16,
    Umbrella = 17,
    Ukulele = 18,
    Shield = 19,
    Plunger = 20,
    Bike = 21,
    Present = 22,
    Pumpkin = 23,
    Pot = 24,
    Castle = 25,
    Xylophone = 26,
    Desk = 27,
    Locker = 28,
    Fan = 29,
    Skateboard = 30,
    HulaHup = 31,
    PogoStick = 32,
    Hoverboard = 33,
    Scooter = 34,
    Plane = 35,
    Bag = 36,
    Slingshot = 37,
    Pizza = 38,
    WateringCan = 39,
    Lion = 40,
    Bear = 41,
    Axe = 42,
    Duck = 43,
};

template <>
struct EnumNames<ThrowModeEnum> {
    // One row per enumerator, in the same order. The strings must keep their exact spelling,
    // HulaHup and Icecream included, because changing one changes the localization key built from
    // it. Adding an item means raising 44 to 45, since one row too many does not compile.
    static constexpr std::array<std::pair<ThrowModeEnum, std::string_view>, 44> table{{
        {ThrowModeEnum::Default, "Default"},
        {ThrowModeEnum::Kiwi, "Kiwi"},
        {ThrowModeEnum::Banana, "Banana"},
        {ThrowModeEnum::Cherry, "Cherry"},
        {ThrowModeEnum::Apple, "Apple"},
        {ThrowModeEnum::Basket, "Basket"},
        {ThrowModeEnum::Sword, "Sword"},
        {ThrowModeEnum::Ball, "Ball"},
        {ThrowModeEnum::Drum, "Drum"},
        {ThrowModeEnum::Bucket, "Bucket"},
        {ThrowModeEnum::Cake, "Cake"},
        {ThrowModeEnum::Cashbox, "Cashbox"},
        {ThrowModeEnum::Dryer, "Dryer"},
        {ThrowModeEnum::Icecream, "Icecream"},
        {ThrowModeEnum::Dinosaur, "Dinosaur"},
        {ThrowModeEnum::Unicorn, "Unicorn"},
        {ThrowModeEnum::Rocket, "Rocket"},
        {ThrowModeEnum::Umbrella, "Umbrella"},
        {ThrowModeEnum::Ukulele, "Ukulele"},
        {ThrowModeEnum::Shield, "Shield"},
        {ThrowModeEnum::Plunger, "Plunger"},
        {ThrowModeEnum::Bike, "Bike"},
        {ThrowModeEnum::Present, "Present"},
        {ThrowModeEnum::Pumpkin, "Pumpkin"},
        {ThrowModeEnum::Pot, "Pot"},
        {ThrowModeEnum::Castle, "Castle"},
        {ThrowModeEnum::Xylophone, "Xylophone"},
        {ThrowModeEnum::Desk, "Desk"},
        {ThrowModeEnum::Locker, "Locker"},
        {ThrowModeEnum::Fan, "Fan"},
        {ThrowModeEnum::Skateboard, "Skateboard"},
        {ThrowModeEnum::HulaHup, "HulaHup"},
        {ThrowModeEnum::PogoStick, "PogoStick"},
        {ThrowModeEnum::Hoverboard, "Hoverboard"},
        {ThrowModeEnum::Scooter, "Scooter"},
        {ThrowModeEnum::Plane, "Plane"},
        {ThrowModeEnum::Bag, "Bag"},
        {ThrowModeEnum::Slingshot, "Slingshot"},
        {ThrowModeEnum::Pizza, "Pizza"},
        {ThrowModeEnum::WateringCan, "WateringCan"},
        {ThrowModeEnum::Lion, "Lion"},
        {ThrowModeEnum::Bear, "Bear"},
        {ThrowModeEnum::Axe, "Axe"},
        {ThrowModeEnum::Duck, "Duck"},
    }};
};

}  // namespace Assets::Scripts::Enum
