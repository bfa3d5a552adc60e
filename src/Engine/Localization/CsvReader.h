#pragma once
// Reads RFC 4180 records from text, one at a time, recovering from malformed records so that one bad row
// never costs the rows after it. Accepts LF, CRLF and lone CR line ends and a leading UTF-8 byte-order mark.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;       // 1-based line where the record starts
    std::string error;  // non-empty: the record was malformed and its fields are incomplete
    // A line with nothing on it (one empty, unquoted field).
    [[nodiscard]] bool IsBlank() const { return error.empty() && fields.size() == 1 && fields[0].empty() && !quoted; }
    bool quoted = false;  // some field was quoted
};

class CsvReader {
public:
    explicit CsvReader(std::string_view text);
    // The next record; false at the end of the text. A malformed record comes back with `error` set and
    // reading resumes on the line after the one where the fault was found (for an unterminated quote: the
    // line after the record's first line).
    bool Next(CsvRecord& record);

private:
    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] bool AtLineEnd() const { return !AtEnd() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }
    void ConsumeLineEnd();
    void SkipRestOfLine();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace Engine
