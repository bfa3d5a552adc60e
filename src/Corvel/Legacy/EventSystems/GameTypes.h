#pragma once
// Forward declarations of the game's own types that the event payload names. The framework never includes
// a game header: an enumeration declared here with its underlying type is complete enough to be held by
// value, and the game's records are only pointed at. The game's headers define these with the same
// namespaces and underlying types (Scripts/Enum, Scripts/Data, Scripts/Models).

namespace Assets::Scripts::Enum {
enum class PersonType : int;
enum class CurrencyType : int;
enum class KeysEvents : int;
enum class FeedbackEvents : int;
enum class RoundInfoEnum : int;
enum class LevelManagerEnum : int;
enum class ColorScheme : int;
enum class RotationType : int;
enum class UnitType : int;
}  // namespace Assets::Scripts::Enum

namespace Assets::Scripts::Data {
class PlayerData;
class LevelData;
class ItemBucket;
}  // namespace Assets::Scripts::Data

namespace Assets::Scripts::Models {
class BubbleModel;
}  // namespace Assets::Scripts::Models
