/*
 * Pairs a JSON value with its file name and its path from the top, so that a failed read throws an
 * Engine::FatalError saying where the value stands. FromFile parses the text into the root reader,
 * Field steps down to one member with a longer path, and the typed reads go through Field and test
 * the kind before converting. Each child holds its own copy of its value, so it stays usable after
 * its parent is gone.
 */
#include "Scripts/Helpers/DataServices/JsonReader.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "Engine/Storage/JsonInt.h"
#include "Engine/Storage/JsonText.h"

namespace Assets::Scripts::Helpers::DataServices {

JsonReader JsonReader::FromFile(const std::filesystem::path& file) {
    const std::string source = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::FatalError(source + ": the data file cannot be opened (" + file.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    Engine::JsonTextError error = Engine::JsonTextError::None;
    nlohmann::json value = Engine::ParseJsonText(text.str(), &error);
    // Tested ahead of is_discarded so that too deep nesting gets its own message.
    if (error == Engine::JsonTextError::TooDeep)
        throw Engine::FatalError(source + ": the data file nests deeper than " + std::to_string(Engine::kMaxJsonDepth) +
                                 " levels");
    if (value.is_discarded()) throw Engine::FatalError(source + ": the data file is not valid JSON");
    return JsonReader(source, std::move(value));
}

JsonReader::JsonReader(std::string source, nlohmann::json value, std::string path)
    : source_(std::move(source)), value_(std::move(value)), path_(std::move(path)) {}

// Always throws, and callers count on it: IntValue has no return after its call. A message reads
// like "Cohorts.json: Cohorts[1].Values: must be distinct mode indices".
void JsonReader::Fail(std::string_view what) const {
    std::string message = source_ + ": ";
    message += path_.empty() ? std::string("(top level)") : path_;
    message += ": ";
    message += what;
    throw Engine::FatalError(message);
}

// Borrows a temporary reader with a null value just for its path, so the field need not exist;
// Field reports a missing one this way.
void JsonReader::FailAt(std::string_view field, std::string_view what) const {
    JsonReader(source_, nullptr, path_.empty() ? std::string(field) : path_ + "." + std::string(field)).Fail(what);
}

// An absent field fails here rather than counting as null; ask Has first when it is optional.
bool JsonReader::IsNull(std::string_view field) const {
    return Field(field).value_.is_null();
}

// A member holding null counts as present, and a value that is no object answers false instead of
// failing.
bool JsonReader::Has(std::string_view field) const {
    return value_.is_object() && value_.contains(field);
}

JsonReader JsonReader::Field(std::string_view field) const {
    if (!value_.is_object()) Fail("must be an object");
    const auto it = value_.find(field);
    if (it == value_.end()) FailAt(field, "is missing");
    return JsonReader(source_, *it, path_.empty() ? std::string(field) : path_ + "." + std::string(field));
}

int JsonReader::IntValue() const {
    if (const std::optional<int> n = Engine::JsonToInt(value_)) return *n;
    // Tells apart the two ways to get no int: 3000000000 is out of range, 2.5 is no integer.
    Fail(value_.is_number_integer() ? "is out of range" : "must be an integer");
}

int JsonReader::Int(std::string_view field) const { return Field(field).IntValue(); }

double JsonReader::Double(std::string_view field) const {
    const JsonReader item = Field(field);
    // Integers count as numbers too, so 3 reads as 3.0.
    if (!item.value_.is_number()) item.Fail("must be a number");
    return item.value_.get<double>();
}

float JsonReader::Float(std::string_view field) const {
    return static_cast<float>(Double(field));
}

bool JsonReader::Bool(std::string_view field) const {
    const JsonReader item = Field(field);
    if (!item.value_.is_boolean()) item.Fail("must be true or false");
    return item.value_.get<bool>();
}

std::string JsonReader::String(std::string_view field) const {
    const JsonReader item = Field(field);
    if (!item.value_.is_string()) item.Fail("must be a text");
    return item.value_.get<std::string>();
}

JsonReader JsonReader::Object(std::string_view field) const {
    JsonReader item = Field(field);
    if (!item.value_.is_object()) item.Fail("must be an object");
    return item;
}

std::vector<JsonReader> JsonReader::Array(std::string_view field) const {
    const JsonReader item = Field(field);
    if (!item.value_.is_array()) item.Fail("must be a list");
    std::vector<JsonReader> items;
    items.reserve(item.value_.size());
    for (std::size_t i = 0; i < item.value_.size(); ++i) {
        items.emplace_back(source_, item.value_[i], item.path_ + "[" + std::to_string(i) + "]");
    }
    return items;
}

std::vector<int> JsonReader::Ints(std::string_view field) const {
    std::vector<int> values;
    // Elements carry their own index, so a bad third value is reported at Values[2].
    for (const JsonReader& item : Array(field)) values.push_back(item.IntValue());
    return values;
}

}  // namespace Assets::Scripts::Helpers::DataServices
