#pragma once
// Validated reading of the game's JSON data assets. Every read names its field; a missing or malformed field
// throws Engine::FatalError with the file and the field's full path ("Heroes.json: Items[3].Price: ...").
// Enumeration values are written by name (Scripts/Enum/EnumNames.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Helpers::DataServices {

class JsonReader {
public:
    // Reads and parses a whole file; a missing or unparsable file throws FatalError naming it.
    [[nodiscard]] static JsonReader FromFile(const std::filesystem::path& file);
    // A reader over a value that is already parsed; `source` names it in errors (a file name, a record id).
    JsonReader(std::string source, nlohmann::json value, std::string path = {});

    [[nodiscard]] bool Has(std::string_view field) const;
    // True when the field is present and null; a missing field throws like every read.
    [[nodiscard]] bool IsNull(std::string_view field) const;

    [[nodiscard]] int Int(std::string_view field) const;
    [[nodiscard]] float Float(std::string_view field) const;
    [[nodiscard]] double Double(std::string_view field) const;
    [[nodiscard]] bool Bool(std::string_view field) const;
    [[nodiscard]] std::string String(std::string_view field) const;
    [[nodiscard]] std::vector<int> Ints(std::string_view field) const;

    template <class E>
    [[nodiscard]] E Enum(std::string_view field) const {
        return Field(field).template EnumValue<E>();
    }
    template <class E>
    [[nodiscard]] std::vector<E> Enums(std::string_view field) const {
        std::vector<E> values;
        for (const JsonReader& item : Array(field)) values.push_back(item.template EnumValue<E>());
        return values;
    }
    // This value read as an enumeration name.
    template <class E>
    [[nodiscard]] E EnumValue() const {
        if (!value_.is_string()) Fail("must be a name");
        const std::string name = value_.get<std::string>();
        const auto parsed = Enum::ValueOf<E>(name);
        if (!parsed) Fail("unknown value \"" + name + "\"");
        return *parsed;
    }

    // Tolerant forms, for records that a later version may have written: a name this version does not know
    // gives nothing instead of an error. A missing field, or a value that is not a name, still throws.
    template <class E>
    [[nodiscard]] std::optional<E> KnownEnum(std::string_view field) const {
        return Field(field).template KnownEnumValue<E>();
    }
    template <class E>
    [[nodiscard]] std::optional<E> KnownEnumValue() const {
        if (!value_.is_string()) Fail("must be a name");
        return Enum::ValueOf<E>(value_.get<std::string>());
    }

    // The object under `field`, or the elements of the array under `field`.
    [[nodiscard]] JsonReader Object(std::string_view field) const;
    [[nodiscard]] std::vector<JsonReader> Array(std::string_view field) const;

    [[nodiscard]] const nlohmann::json& Value() const { return value_; }
    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] const std::string& Path() const { return path_; }

    // Throws FatalError for this value: "<source>: <path>: <what>".
    [[noreturn]] void Fail(std::string_view what) const;
    // Throws FatalError for the field `field` of this value (which need not be present).
    [[noreturn]] void FailAt(std::string_view field, std::string_view what) const;

private:
    [[nodiscard]] JsonReader Field(std::string_view field) const;
    // This value read as an int.
    [[nodiscard]] int IntValue() const;

    std::string source_;
    nlohmann::json value_;
    std::string path_;
};

}  // namespace Assets::Scripts::Helpers::DataServices
