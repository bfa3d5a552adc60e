/*
 * Builds one DisplayContent from two JSON files and checks the values as they are read.
 * LoadDisplayContent allocates the object, then fills it in place, tutorials first and decorations
 * second. Materials are created in the content's own store, under names made from the mode or
 * scheme, and the buckets keep raw pointers to them, so store and libraries have to live together.
 * A bad value ends the load by throwing out of FailAt, so a half-filled object is destroyed and
 * never handed out.
 */
#include "Scripts/Helpers/DataServices/DisplayContent.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "Engine/Rendering/Environment.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace Assets::Scripts::Helpers::DataServices {

namespace {

float NonNegative(const JsonReader& reader, std::string_view field) {
    const float value = reader.Float(field);
    // The negated comparison would refuse a NaN too, which value < 0 would let through; zero
    // passes.
    if (!(value >= 0)) reader.FailAt(field, "must not be negative");
    return value;
}

// A material named `name` in the store, coloured and numbered as the entry says.
Engine::Material* ReadMaterial(Engine::MaterialStore& store, const JsonReader& entry, const std::string& name) {
    Engine::Material& material = store.Create(name, entry.String("Shader"));
    // Colors and Numbers may each be left out, and the material then keeps what Create gave it.
    // When present, each must be an object, or Object fails the load.
    if (entry.Has("Colors")) {
        const JsonReader colors = entry.Object("Colors");
        // Only the key is taken from the item; the value is read again through ReadColor, so a
        // malformed colour is reported with its full path, such as
        // Schemes[0].Materials[1].Colors.Main.
        for (const auto& item : colors.Value().items()) material.SetColor(item.key(), ReadColor(colors, item.key()));
    }
    if (entry.Has("Numbers")) {
        const JsonReader numbers = entry.Object("Numbers");
        for (const auto& item : numbers.Value().items()) material.SetFloat(item.key(), numbers.Float(item.key()));
    }
    return &material;
}

// A gradient sky: the colour straight up and at the horizon.
Engine::Material* ReadSky(Engine::MaterialStore& store, const JsonReader& entry, const std::string& name) {
    const JsonReader sky = entry.Object("Sky");
    Engine::Material& material = store.Create(name, "SkyGradient");
    material.SetColor(Engine::Environment::kSkyTopColor, ReadColor(sky, "Top"));
    material.SetColor(Engine::Environment::kSkyHorizonColor, ReadColor(sky, "Horizon"));
    return &material;
}

// A template because mode and scheme buckets are separate types that share the member names set
// here. The prefix Mode.X yields materials named Mode.X.Sky and Mode.X.Fog, so callers pass a
// different prefix for each bucket.
template <class TBucket>
void ReadSkyAndFog(Engine::MaterialStore& store, const JsonReader& entry, const std::string& prefix, TBucket& bucket) {
    bucket.SkyboxMaterial = ReadSky(store, entry, prefix + ".Sky");
    const JsonReader fog = entry.Object("Fog");
    Engine::Material& fogMaterial = store.Create(prefix + ".Fog", "Fog");
    fogMaterial.SetColor(ReadColor(fog, "Color"));
    bucket.FogMaterial = &fogMaterial;
    bucket.FogHeight = fog.Float("Height");
}

void LoadTutorials(DisplayContent& content, const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    for (const JsonReader& entry : reader.Array("Modes")) {
        Controllers::TutorialBucket bucket;
        bucket.SetKey(entry.Enum<Enum::LevelManagerEnum>("Mode"));
        // Has looks at the modes stored so far, so this must stay ahead of the push_back below, or
        // each entry would find itself.
        if (content.Tutorials.Has(bucket.Key())) entry.FailAt("Mode", "lists a mode twice");
        bucket.HintDelay = NonNegative(entry, "HintDelay");
        bucket.UrgeDelay = NonNegative(entry, "UrgeDelay");
        bucket.DeactivateHint = entry.Bool("DeactivateHint");
        content.Tutorials.Content().push_back(bucket);
    }
}

void LoadDecorations(DisplayContent& content, const std::filesystem::path& file) {
    const JsonReader reader = JsonReader::FromFile(file);
    content.Environments.name = "EnvironmentDecorations";
    content.Schemes.name = "SchemeDecorations";
    content.CellLooks.name = "StandingsLooks";
    for (const JsonReader& entry : reader.Array("Modes")) {
        EnvironmentDecoratorBucket bucket;
        bucket.SetKey(entry.Enum<Enum::LevelManagerEnum>("Mode"));
        if (content.Environments.Has(bucket.Key())) entry.FailAt("Mode", "lists a mode twice");
        ReadSkyAndFog(content.Materials, entry, "Mode." + std::string(Enum::NameOf(bucket.Key())), bucket);
        content.Environments.Content().push_back(bucket);
    }
    for (const JsonReader& entry : reader.Array("Schemes")) {
        MechanicsMaterialBucket bucket;
        bucket.SetKey(entry.Enum<Enum::ColorScheme>("Scheme"));
        if (content.Schemes.Has(bucket.Key())) entry.FailAt("Scheme", "lists a scheme twice");
        const std::string prefix = "Scheme." + std::string(Enum::NameOf(bucket.Key()));
        ReadSkyAndFog(content.Materials, entry, prefix, bucket);
        const std::vector<JsonReader> materials = entry.Array("Materials");
        // The list position completes the name, so a scheme's third material ends in .Material2,
        // and the bucket keeps the file's order.
        for (std::size_t i = 0; i < materials.size(); ++i)
            bucket.Materials.push_back(ReadMaterial(content.Materials, materials[i], prefix + ".Material" + std::to_string(i)));
        content.Schemes.Content().push_back(bucket);
        content.SchemeList.push_back(bucket.Key());

        // One scheme entry fills three places under the same key: Schemes, SchemeList and
        // CellLooks.
        Controllers::UnitCellColorizedBucket looks;
        looks.SetKey(bucket.Key());
        // Starts empty for each scheme: a unit kind may recur in other schemes, but not within
        // one.
        std::set<Enum::UnitType> seen;
        for (const JsonReader& cell : entry.Array("Cells")) {
            Controllers::UnitCellDecorationBucket look;
            look.SetKey(cell.Enum<Enum::UnitType>("Unit"));
            if (!seen.insert(look.Key()).second) cell.FailAt("Unit", "lists a racer kind twice");
            look.Sprite = {cell.String("Sprite"), {64, 64}};
            look.Ratio = NonNegative(cell, "Ratio");
            look.TextColor = ReadColor(cell, "TextColor");
            looks.Persons.Content().push_back(look);
        }
        content.CellLooks.Content().push_back(looks);
    }
    // Checked after the loop because Default may stand anywhere in the list. An empty Schemes list
    // therefore fails too, while an empty Modes list passes.
    if (!content.Schemes.Has(Enum::ColorScheme::Default)) reader.FailAt("Schemes", "needs the Default scheme (the finish bar's look)");
}

}  // namespace

Engine::Color ReadColor(const JsonReader& reader, std::string_view field) {
    const std::string text = reader.String(field);
    // The length is settled before the characters are looked at, and once all are hex digits, stoi
    // below cannot throw. The lambda takes unsigned char because isxdigit is undefined for
    // negative values.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!shaped) reader.FailAt(field, "must be a colour written #RRGGBB or #RRGGBBAA, not \"" + text + "\"");
    // Channel i starts at character 1 + 2 * i: in #FF8000, channel 1 reads 80, which is 128 and
    // gives about 0.502.
    auto channel = [&](std::size_t i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    // Without an alpha pair the colour is opaque, so #FF8000 and #FF8000FF give the same result.
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

std::unique_ptr<DisplayContent> LoadDisplayContent(const std::filesystem::path& assetsDir) {
    auto content = std::make_unique<DisplayContent>();
    // The two loaders fill different members, so their order only decides which file's error is
    // reported first.
    LoadTutorials(*content, assetsDir / "Tutorials.json");
    LoadDecorations(*content, assetsDir / "Decorations.json");
    return content;
}

}  // namespace Assets::Scripts::Helpers::DataServices
