#pragma once
// One record of the online leaderboard, and the board as the game reads it.
//
// Stored form: {"Name": "<name>", "TypeSpeed": <letters per second>}, in that order, one per user at
// "typeSpeedLeaderBoardUsers/<uid>"; an unset name is written as null. Read form: one JSON object mapping
// user identifiers to such records.
//
// The board comes from other players and is untrusted. ReadBoard reads it in one pass, without recursion and
// without building a JSON tree, so an answer of any size costs time in proportion to its length and memory for
// the kept records only (it runs off the main thread, see the leaderboard panel). It skips alone an entry whose
// Name is not a text (or a lone surrogate escape, or broken UTF-8) or whose TypeSpeed is not a number from 0 to
// kMaxBoardTypeSpeed (1e400 included: no speed above the cap is ever written), so one bad record never empties
// the board. A null Name is a name not set: the record keeps its place with an empty name. A text that is not a
// JSON object, or that nests deeper than the data files may (Engine::kMaxJsonDepth), reads as an empty board
// with an error. At most kMaxBoardRecords are kept: the fastest, fastest first, equal speeds in the order of the
// received object.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Assets::Scripts::Data {

class RecordData {
public:
    std::string Name;
    double TypeSpeed = 0;  // letters per second
};

using BoardEntry = std::pair<std::string, RecordData>;  // user identifier, record

inline constexpr std::size_t kMaxBoardRecords = 100;
inline constexpr double kMaxBoardTypeSpeed = 7.0;

// `speed` rounded to three decimals, ties to even (2.0625 -> 2.062).
[[nodiscard]] double RoundTypeSpeed(double speed);
// The rounded speed in its shortest decimal form followed by `suffix` (4.5 -> "4.5s").
[[nodiscard]] std::string TypeSpeedText(double speed, std::string_view suffix = "s");

// The stored form, built with the JSON writer (a name is escaped as JSON requires). `nameSet` false writes
// a null name.
[[nodiscard]] std::string WriteRecordJson(const RecordData& record, bool nameSet = true);

struct BoardRead {
    std::vector<BoardEntry> records;  // fastest first
    std::size_t skipped = 0;          // entries that were not records
    std::string error;                // set when the text was not a JSON object (and not null)
};
[[nodiscard]] BoardRead ReadBoard(std::string_view rawJson);

}  // namespace Assets::Scripts::Data
