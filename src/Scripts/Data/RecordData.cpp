/*
 * Formats typing speeds and converts leaderboard records to and from JSON. ReadBoard parses
 * without exceptions, filters the entries, sorts what is left and cuts it to size, reporting
 * trouble through its result.
 */
#include "Scripts/Data/RecordData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Assets::Scripts::Data {

double RoundTypeSpeed(double speed) {
    if (!std::isfinite(speed)) return speed;
    // nearbyint follows the default rounding mode, round half to even.
    return std::nearbyint(speed * 1000) / 1000;
}

std::string TypeSpeedText(double speed, std::string_view suffix) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is a point everywhere: 3.14159 with "s"
    // gives "3.142s".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, RoundTypeSpeed(speed));
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    text += suffix;
    return text;
}

std::string WriteRecordJson(const RecordData& record, bool nameSet) {
    nlohmann::ordered_json json;
    json["Name"] = nameSet ? nlohmann::ordered_json(record.Name) : nlohmann::ordered_json(nullptr);
    json["TypeSpeed"] = record.TypeSpeed;
    // Replacement characters instead of a throw for a name with broken UTF-8.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

BoardRead ReadBoard(std::string_view rawJson) {
    BoardRead read;
    // With exceptions off, broken text gives a discarded value, tested below. The ordered type
    // keeps the received order, on which the order of equal speeds depends.
    const nlohmann::ordered_json board = nlohmann::ordered_json::parse(rawJson, nullptr, false);
    if (board.is_null()) return read;  // nothing stored yet
    if (board.is_discarded() || !board.is_object()) {
        read.error = "the board is not a JSON object";
        return read;
    }
    for (const auto& [uid, value] : board.items()) {
        // For a value that is not an object, end() stands for "not found", so the test below skips
        // it before either iterator is dereferenced.
        const auto name = value.is_object() ? value.find("Name") : value.end();
        const auto speed = value.is_object() ? value.find("TypeSpeed") : value.end();
        if (name == value.end() || speed == value.end() || !name->is_string() || !speed->is_number()) {
            ++read.skipped;
            continue;
        }
        const double v = speed->get<double>();
        if (!std::isfinite(v) || v < 0 || v > kMaxBoardTypeSpeed) {
            ++read.skipped;
            continue;
        }
        read.records.push_back({uid, RecordData{name->get<std::string>(), v}});
    }
    std::stable_sort(read.records.begin(), read.records.end(),
                     [](const BoardEntry& a, const BoardEntry& b) { return a.second.TypeSpeed > b.second.TypeSpeed; });
    // Cut only after sorting, so the slowest go: of 150 valid entries the last 50 are dropped, and
    // `skipped` does not count them.
    if (read.records.size() > kMaxBoardRecords) read.records.resize(kMaxBoardRecords);
    return read;
}

}  // namespace Assets::Scripts::Data
