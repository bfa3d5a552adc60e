/*
 * Splits text into records with a single forward cursor, counting lines as it goes so that errors
 * can name the row. Each call to Next clears the caller's record, then reads fields until a line
 * end, the end of the text or a fault. After a fault the cursor moves to the start of a later
 * line, so the caller can simply keep calling.
 */
#include "Engine/Localization/CsvReader.h"

namespace Engine {

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void CsvReader::ConsumeLineEnd() {
    if (AtEnd()) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (!AtEnd() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
    // A CRLF pair was consumed as one line end above, so it counts once.
    ++line_;
}

void CsvReader::SkipRestOfLine() {
    while (!AtEnd() && !AtLineEnd()) ++pos_;
    ConsumeLineEnd();
}

bool CsvReader::Next(CsvRecord& record) {
    record.fields.clear();
    record.error.clear();
    record.quoted = false;
    if (AtEnd()) return false;
    record.line = line_;
    const std::size_t recordStart = pos_;

    std::string field;
    while (true) {
        field.clear();
        if (!AtEnd() && text_[pos_] == '"') {
            record.quoted = true;
            ++pos_;
            bool closed = false;
            while (!AtEnd()) {
                const char c = text_[pos_];
                if (c == '"') {
                    // A doubled quote stands for one literal quote: "a""b" in the text yields a"b.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                        field += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    closed = true;
                    break;
                }
                // Line breaks inside quotes belong to the field but still advance the count. The
                // CR of a CRLF is passed over here because its LF is counted next.
                if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
                field += c;
                ++pos_;
            }
            if (!closed) {
                record.error = "unterminated quoted field";
                // Resume right after the record's first line, so the rows the open quote swallowed are kept.
                pos_ = recordStart;
                // The line count must go back together with the position, or the lines read inside
                // the open quote would be counted twice.
                line_ = record.line;
                SkipRestOfLine();
                return true;
            }
            if (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) {
                record.error = "text after a closing quote";
                SkipRestOfLine();
                return true;
            }
        } else {
            while (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) {
                if (text_[pos_] == '"') {
                    record.error = "quote inside an unquoted field";
                    SkipRestOfLine();
                    return true;
                }
                field += text_[pos_++];
            }
        }
        record.fields.push_back(field);
        // Testing for the end only after storing the field means that a final "a," gives two
        // fields, the second one empty.
        if (AtEnd()) return true;
        if (text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        ConsumeLineEnd();
        return true;
    }
}

}  // namespace Engine
