/*
 * Reads the roulette and chest assets into plain structures, checking each entry before it is
 * stored. Both loaders work alike: they read the entries one by one, refuse repeated keys, and
 * afterwards require the keys that must be present. Faults in an entry are reported through that
 * entry's reader, and faults of a whole list through the file's reader, so the message points to
 * the right place.
 */
#include "Scripts/Helpers/DataServices/RewardsContent.h"

#include <string>

#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Helpers::DataServices {

namespace {

// The length is checked first because the next lines index both elements. [640, 480] becomes a
// vector of 640 by 480.
Engine::Vector2 Size(const JsonReader& reader, const char* field) {
    const std::vector<int> size = reader.Ints(field);
    if (size.size() != 2) reader.FailAt(field, "must be [width, height]");
    if (size[0] <= 0 || size[1] <= 0) reader.FailAt(field, "must be positive");
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

}  // namespace

RouletteContent LoadRouletteContent(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    RouletteContent content;
    for (const JsonReader& item : reader.Array("Sections")) {
        RouletteSection section;
        section.Ratio = item.Int("Ratio");
        if (section.Ratio < 1) item.FailAt("Ratio", "must be at least 1");
        section.ZAngle = item.Float("ZAngle");
        section.InintialAngle = item.Float("InintialAngle");
        section.FinalAngle = item.Float("FinalAngle");
        // Testing the two outer bounds is enough, since the next check places ZAngle between them.
        // For example, -270, -225 and -180 pass both checks.
        if (section.InintialAngle < -270 || section.FinalAngle > 90)
            item.Fail("the angles must lie between -270 and 90 degrees");
        if (!(section.InintialAngle < section.ZAngle && section.ZAngle < section.FinalAngle))
            item.FailAt("ZAngle", "must lie strictly between InintialAngle and FinalAngle");
        content.Sections.push_back(section);
    }
    if (content.Sections.size() < 2) reader.FailAt("Sections", "must list at least two sections");

    for (const JsonReader& item : reader.Array("Gains")) {
        Data::BattleRatesBucket bucket;
        bucket.SetKey(item.Bool("Key"));
        if (content.Gains.Has(bucket.Key())) item.FailAt("Key", "lists a battle kind twice");
        bucket.Ratios = item.Ints("Ratios");
        // A gain of 0 is allowed.
        for (int gain : bucket.Ratios)
            if (gain < 0) item.FailAt("Ratios", "must not be negative");
        content.Gains.Content().push_back(bucket);
    }
    // Keys are booleans and repeats were refused above, so this leaves exactly two entries, one
    // for each value.
    for (bool key : {true, false})
        if (!content.Gains.Has(key))
            reader.FailAt("Gains", std::string("has no entry with Key ") + (key ? "true (no battle passed yet)" : "false"));
    return content;
}

ChestContent LoadChestContent(const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    ChestContent content;
    for (const JsonReader& item : reader.Array("Chests")) {
        Data::ChestBucket bucket;
        bucket.SetKey(item.Enum<Enum::ChestType>("Key"));
        if (content.Chests.Has(bucket.Key())) item.FailAt("Key", "lists a chest type twice");
        bucket.Sprite = {item.String("Sprite"), Size(item, "SpriteSize")};
        if (bucket.Sprite.name.empty()) item.FailAt("Sprite", "must name a picture");
        const std::vector<int> range = item.Ints("PayoutRange");
        if (range.size() != 2) item.FailAt("PayoutRange", "must be [minimum, maximum]");
        bucket.PayoutRange = {range[0], range[1]};
        // The order of the range is checked for the Simple chest alone: [10, 50] passes and [10,
        // 10] fails. For another type, two integers are enough.
        if (bucket.Key() == Enum::ChestType::Simple && (range[0] < 0 || range[1] <= range[0]))
            item.FailAt("PayoutRange", "must be a minimum of 0 or more below a greater maximum");
        content.Chests.Content().push_back(bucket);
    }
    // A type added to the enumeration is not demanded until it is listed here as well.
    for (Enum::ChestType type : {Enum::ChestType::Simple, Enum::ChestType::Rare})
        if (!content.Chests.Has(type)) reader.FailAt("Chests", "has no " + std::string(Enum::NameOf(type)) + " chest");
    content.HeroIconSize = Size(reader, "HeroIconSize");
    return content;
}

}  // namespace Assets::Scripts::Helpers::DataServices
