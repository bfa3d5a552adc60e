/*
 * Rounds and prints typing speeds, writes one record as JSON, and reads a whole board of records
 * back from JSON text. Reading goes through a hand-written scanner with a single cursor: the outer
 * loop takes one uid and its value at a time, parses the record, and offers each usable one to a
 * bounded heap that is sorted at the end. Each helper starts at the cursor and leaves it behind
 * what it consumed, so the order of the checks matters. A structural error empties the whole
 * result and sets its error text, while an unusable record is only counted.
 */
#include "Scripts/Data/RecordData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonText.h"
#include "Engine/Text/Utf.h"

namespace Assets::Scripts::Data {

// Rounds to three decimals: 2.3456 becomes 2345.6, then 2346, then 2.346. An exact half goes to
// the even neighbour, so 0.0625 (62.5) gives 0.062 and 0.1875 (187.5) gives 0.188. NaN and
// infinities come back unchanged.
double RoundTypeSpeed(double speed) {
    if (!std::isfinite(speed)) return speed;
    // nearbyint follows the default rounding mode, round half to even.
    return std::nearbyint(speed * 1000) / 1000;
}

std::string TypeSpeedText(double speed, std::string_view suffix) {
    char buffer[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, whatever the locale: 2.5 gives "2.5" and 3.0 gives "3". The suffix follows directly,
    // so a separating space has to be part of it.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, RoundTypeSpeed(speed));
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
    text += suffix;
    return text;
}

// The ordered type keeps Name before TypeSpeed. A name that is not set becomes null, which differs
// in the text from a set but empty name (""); the board reader turns both into an empty string.
// The speed is written as it stands, without rounding.
std::string WriteRecordJson(const RecordData& record, bool nameSet) {
    nlohmann::ordered_json json;
    json["Name"] = nameSet ? nlohmann::ordered_json(record.Name) : nlohmann::ordered_json(nullptr);
    json["TypeSpeed"] = record.TypeSpeed;
    // Replacement characters instead of a throw for a name with broken UTF-8.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// One pass over the board's text. Structure errors stop the read (the text is not JSON, or nests too deeply);
// a value that is grammatical but unusable only spoils the record it belongs to.
class BoardScanner {
public:
    // Ok: well formed and usable. Bad: well formed, so the cursor stands behind the value and the
    // scan can go on. Fail: the grammar is broken or the depth limit is passed, and the cursor can
    // no longer be relied on.
    enum class Result { Ok, Bad, Fail };

    explicit BoardScanner(std::string_view text) : s_(text) {}

    BoardRead Read() {
        BoardRead read;
        SkipSpace();
        // A bare null is a board without records, not an error; empty text, in contrast, fails at
        // the check for the brace.
        if (Literal("null")) {
            SkipSpace();
            if (AtEnd()) return read;
            return Failed(read);
        }
        if (!Take('{')) return Failed(read, "the board is not a JSON object");
        // The fastest kMaxBoardRecords so far, as a heap whose top is the slowest (the latest among equals).
        std::vector<Candidate> kept;
        // Numbers the usable records in text order, to decide between equal speeds.
        std::size_t order = 0;
        SkipSpace();
        if (!Take('}')) {
            for (;;) {
                SkipSpace();
                std::string uid;
                bool uidGood = true;
                // String expects the cursor on the opening quote, so Peek has to be tested first.
                // The same test rejects a trailing comma, because a closing brace is not a quote.
                if (Peek() != '"' || !String(&uid, uidGood) || !Colon()) return Failed(read);
                Candidate candidate;
                Result result = Result::Bad;
                if (Peek() == '{') {
                    // A value that is not an object stays Bad but must still be passed over, so
                    // that the cursor reaches the next comma. Its depth is 1 because the board
                    // object is the first level.
                    result = Record(candidate.record);
                } else if (SkipValue(1) == Result::Fail) {
                    result = Result::Fail;
                }
                if (result == Result::Fail) return Failed(read);
                if (result == Result::Ok && uidGood) {
                    candidate.uid = std::move(uid);
                    candidate.order = order++;
                    Keep(kept, std::move(candidate));
                } else {
                    // Counts unusable entries only; a good record that Keep drops for being too
                    // slow is not included.
                    ++read.skipped;
                }
                SkipSpace();
                if (Take(',')) continue;
                if (Take('}')) break;
                return Failed(read);
            }
        }
        SkipSpace();
        if (!AtEnd()) return Failed(read);
        // sort_heap orders by Faster, so the fastest record comes first. It needs the heap that
        // Keep maintains with the same comparison.
        std::sort_heap(kept.begin(), kept.end(), Faster);
        read.records.reserve(kept.size());
        for (Candidate& c : kept) read.records.emplace_back(std::move(c.uid), std::move(c.record));
        return read;
    }

private:
    struct Candidate {
        std::string uid;
        RecordData record;
        std::size_t order = 0;
    };

    // Speeds 4.2, 5.0 and 4.2 come out as 5.0, the first 4.2, the second 4.2. Since order is
    // unique, no two candidates compare equal and the result does not depend on the heap's inner
    // layout.
    static bool Faster(const Candidate& a, const Candidate& b) {
        if (a.record.TypeSpeed != b.record.TypeSpeed) return a.record.TypeSpeed > b.record.TypeSpeed;
        return a.order < b.order;
    }

    // Holds at most kMaxBoardRecords candidates however long the board is. When full, a newcomer
    // must beat the top, the slowest kept one; with an equal speed it loses, having come later.
    // The limit must be at least 1, as front() needs an element.
    static void Keep(std::vector<Candidate>& kept, Candidate candidate) {
        if (kept.size() == kMaxBoardRecords) {
            if (!Faster(candidate, kept.front())) return;
            std::pop_heap(kept.begin(), kept.end(), Faster);
            kept.back() = std::move(candidate);
        } else {
            kept.push_back(std::move(candidate));
        }
        std::push_heap(kept.begin(), kept.end(), Faster);
    }

    // Drops whatever was gathered, so a caller never gets part of a board together with an error.
    // The byte in the message is where the scan stopped, which can lie behind the character that
    // caused it.
    BoardRead& Failed(BoardRead& read, std::string why = {}) {
        read.records.clear();
        read.skipped = 0;
        if (why.empty())
            why = tooDeep_ ? "the board nests deeper than " + std::to_string(Engine::kMaxJsonDepth) + " levels"
                           : "the board is not JSON (at byte " + std::to_string(pos_) + ")";
        read.error = std::move(why);
        return read;
    }

    [[nodiscard]] bool AtEnd() const { return pos_ >= s_.size(); }
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    bool Take(char c) {
        // Peek gives '\0' at the end of the text as well as for a real NUL byte; AtEnd tells the
        // two apart.
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    // Moves the cursor only on a match, so several words can be tried in turn. It does not look at
    // what follows: in "truex" the word is taken and the caller then fails on the x. substr does
    // not throw here because pos_ never passes the size.
    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool Colon() {
        SkipSpace();
        if (!Take(':')) return false;
        SkipSpace();
        return true;
    }

    // At '"'. Decodes into `out` (when given); `good` turns false for a lone surrogate, a control character or
    // broken UTF-8. False when the string does not end or holds an escape JSON does not have.
    bool String(std::string* out, bool& good) {
        ++pos_;
        // Reads exactly four hex digits, in either case. On failure the cursor may have moved past
        // some of them.
        const auto hex4 = [this](char32_t& value) {
            if (pos_ + 4 > s_.size()) return false;
            value = 0;
            for (int i = 0; i < 4; ++i) {
                const char c = s_[pos_++];
                value <<= 4;
                if (c >= '0' && c <= '9') value |= static_cast<char32_t>(c - '0');
                else if (c >= 'a' && c <= 'f') value |= static_cast<char32_t>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F') value |= static_cast<char32_t>(c - 'A' + 10);
                else return false;
            }
            return true;
        };
        while (!AtEnd()) {
            const auto c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) {
                // Spoils the string but reads on to its closing quote, so that only this record is
                // lost and not the board.
                good = false;
                ++pos_;
                continue;
            }
            if (c != '\\') {
                // Takes a whole sequence at once, so its continuation bytes are not judged as lead
                // bytes. After a broken one only a single byte is passed, which lets the next
                // valid character be found.
                const std::size_t length = Utf8SequenceLength(pos_);
                if (length == 0) {
                    good = false;
                    ++pos_;
                    continue;
                }
                if (out) out->append(s_.substr(pos_, length));
                pos_ += length;
                continue;
            }
            ++pos_;
            if (AtEnd()) return false;
            const char e = s_[pos_++];
            char plain = 0;
            switch (e) {
                case '"': plain = '"'; break;
                case '\\': plain = '\\'; break;
                case '/': plain = '/'; break;
                case 'b': plain = '\b'; break;
                case 'f': plain = '\f'; break;
                case 'n': plain = '\n'; break;
                case 'r': plain = '\r'; break;
                case 't': plain = '\t'; break;
                case 'u': {
                    char32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        good = false;  // a low surrogate without its high half
                    } else if (cp >= 0xD800 && cp <= 0xDBFF) {
                        char32_t low = 0;
                        const std::size_t mark = pos_;
                        if (s_.substr(pos_, 2) == "\\u" && (pos_ += 2, hex4(low)) && low >= 0xDC00 && low <= 0xDFFF) {
                            if (out) Engine::Text::AppendUtf8(*out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                        } else {
                            good = false;  // a high surrogate without its low half: read what follows on its own
                            pos_ = mark;
                        }
                    } else if (out) {
                        Engine::Text::AppendUtf8(*out, cp);
                    }
                    // The character is already appended, so this skips the push of plain below.
                    continue;
                }
                default: return false;
            }
            if (out) out->push_back(plain);
        }
        return false;
    }

    // The length of the well-formed UTF-8 sequence at `at`, or 0.
    [[nodiscard]] std::size_t Utf8SequenceLength(std::size_t at) const {
        // Gives 0 past the end, which lies outside every continuation range, so a sequence cut off
        // by the end of the text counts as broken.
        const auto byte = [this](std::size_t i) { return i < s_.size() ? static_cast<unsigned char>(s_[i]) : 0u; };
        const unsigned lead = byte(at);
        if (lead < 0x80) return 1;
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
        // Leads 0xC0 and 0xC1 could only start overlong forms and those above 0xF4 would pass
        // U+10FFFF, so they end in the last branch. The narrower second-byte ranges do the same
        // for 0xE0, 0xF0 and 0xF4: F4 90 80 80 would be U+110000.
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no encoded surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        if (byte(at + 1) < low || byte(at + 1) > high) return 0;
        for (std::size_t i = 2; i < length; ++i)
            if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
        return length;
    }

    // A number in JSON's grammar; `value` is its value, `good` false when it is out of the range of a double.
    bool Number(double& value, bool& good) {
        const std::size_t start = pos_;
        const auto digits = [this] {
            const std::size_t from = pos_;
            while (!AtEnd() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        Take('-');
        // Nothing may follow a leading zero but a fraction or an exponent. In 012 the number ends
        // after the 0, and the caller fails on the 1.
        if (Take('0')) {
        } else if (!digits()) {
            return false;
        }
        if (Take('.') && !digits()) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (!Take('+')) Take('-');
            if (!digits()) return false;
        }
        const char* first = s_.data() + start;
        const auto [end, ec] = std::from_chars(first, s_.data() + pos_, value);
        // good is only ever lowered here, so the caller has to set it to true first. 1e999 is
        // correct grammar and returns true, but with good false.
        if (ec != std::errc() || end != s_.data() + pos_ || !std::isfinite(value)) good = false;
        return true;
    }

    // Passes over any one value whose outer level is `depth` deep, without recursion.
    Result SkipValue(int depth) {
        // The closing brackets still awaited, innermost last. For [1,{"a":2}] it grows to ] and },
        // then empties from the back, and the value is complete once it is empty.
        std::vector<char> closers;  // at most kMaxJsonDepth
        bool good = true;
        for (;;) {
            // A value starts here.
            SkipSpace();
            const char c = Peek();
            bool opened = false;
            if (c == '{' || c == '[') {
                // Counts the container about to open: with depth 1 and no open brackets, the first
                // one is level 2.
                if (depth + static_cast<int>(closers.size()) + 1 > Engine::kMaxJsonDepth) {
                    tooDeep_ = true;
                    return Result::Fail;
                }
                ++pos_;
                closers.push_back(c == '{' ? '}' : ']');
                SkipSpace();
                if (Take(closers.back())) {
                    closers.pop_back();
                } else {
                    opened = true;
                    // The first key is consumed here, so the loop always restarts at a value;
                    // later keys are consumed after their comma.
                    if (c == '{' && (Peek() != '"' || !String(nullptr, good) || !Colon())) return Result::Fail;
                }
            } else if (c == '"') {
                if (!String(nullptr, good)) return Result::Fail;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                double ignored = 0;
                if (!Number(ignored, good)) return Result::Fail;
            } else if (!Literal("true") && !Literal("false") && !Literal("null")) {
                return Result::Fail;
            }
            if (opened) continue;
            // After a value: close what ends here, or go on to the next element.
            for (;;) {
                if (closers.empty()) return good ? Result::Ok : Result::Bad;
                SkipSpace();
                if (Take(closers.back())) {
                    closers.pop_back();
                    continue;
                }
                if (!Take(',')) return Result::Fail;
                if (closers.back() == '}') {
                    SkipSpace();
                    if (Peek() != '"' || !String(nullptr, good) || !Colon()) return Result::Fail;
                }
                break;
            }
        }
    }

    // At '{' at depth 2: {"Name": <text or null>, "TypeSpeed": <number>, ...}. Other members are passed over.
    Result Record(RecordData& record) {
        ++pos_;
        bool nameOk = false, speedOk = false;
        SkipSpace();
        // An empty record lacks both required members.
        if (Take('}')) return Result::Bad;
        for (;;) {
            SkipSpace();
            std::string key;
            bool keyGood = true;
            if (Peek() != '"' || !String(&key, keyGood) || !Colon()) return Result::Fail;
            const bool isName = keyGood && key == "Name";
            const bool isSpeed = keyGood && key == "TypeSpeed";
            if (isName && Peek() == '"') {
                // String appends, so a repeated Name has to start from empty. For repeated members
                // the last one decides, both for the value and for whether it is usable.
                record.Name.clear();
                nameOk = true;
                if (!String(&record.Name, nameOk)) return Result::Fail;
            } else if (isName && Literal("null")) {
                record.Name.clear();  // a name not set
                nameOk = true;
            } else if (isSpeed && (Peek() == '-' || (Peek() >= '0' && Peek() <= '9'))) {
                speedOk = true;
                if (!Number(record.TypeSpeed, speedOk)) return Result::Fail;
                // Rules out negative speeds and those above the limit. Number has already refused
                // non-finite ones, so Faster never compares a NaN.
                speedOk = speedOk && record.TypeSpeed >= 0 && record.TypeSpeed <= kMaxBoardTypeSpeed;
            } else {
                // Only Fail matters here: a damaged string inside an unrelated member does not
                // cost the record. A Name or TypeSpeed of the wrong type does, through the two
                // lines below.
                if (SkipValue(2) == Result::Fail) return Result::Fail;
                if (isName) nameOk = false;
                if (isSpeed) speedOk = false;
            }
            SkipSpace();
            if (Take(',')) continue;
            if (Take('}')) break;
            return Result::Fail;
        }
        return nameOk && speedOk ? Result::Ok : Result::Bad;
    }

    // A view of the caller's text, which must outlive the scanner; the records get their own
    // copies of the strings.
    std::string_view s_;
    std::size_t pos_ = 0;
    // Set only where SkipValue meets the depth limit, and read by Failed to choose the message.
    bool tooDeep_ = false;
};

}  // namespace

// Each call needs a new scanner, because Read does not reset the cursor or the depth flag.
BoardRead ReadBoard(std::string_view rawJson) { return BoardScanner(rawJson).Read(); }

}  // namespace Assets::Scripts::Data
