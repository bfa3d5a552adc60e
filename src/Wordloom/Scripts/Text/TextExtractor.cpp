/*
 * Decodes the source file, cuts it at separators in one pass and cleans each piece before keeping
 * it. Nothing is cached, so each call reads the asset again, and the result follows the order of
 * the file.
 */
#include "Wordloom/Scripts/Text/TextExtractor.h"

#include <algorithm>
#include <string_view>

#include "Engine/Log.h"
#include "Engine/Text/Format.h"
#include "Engine/Text/RegexUnescape.h"
#include "Engine/Text/Unicode.h"
#include "Engine/Text/Utf.h"
#include "Wordloom/Scripts/Text/TextAsset.h"

namespace Wordloom {

std::vector<std::u16string> TextExtractor::Texts() const {
    std::vector<std::u16string> out;
    if (!_sourceFile) return out;

    // An undefined separator value is only warned about; atNewline is then false, so the file is
    // split at any whitespace.
    bool atNewline = _separator == Separator::Newline;
    if (!atNewline && _separator != Separator::AnyWhitespace) {
        Engine::Log::Warning(Engine::Text::Format("Undefined separator selection: {0}",
                                                  {std::to_string(static_cast<int>(_separator))}));
    }
    const std::u16string filter = Engine::Text::RegexUnescape(std::u16string_view(_characterFilter));
    std::string_view file = _sourceFile->text;
    // Editors often save word lists with a byte-order mark; it is no part of the first word.
    if (file.starts_with("\xEF\xBB\xBF")) file.remove_prefix(3);
    const std::u16string content = Engine::Text::ToUtf16(file);

    auto isSeparator = [atNewline](char16_t c) { return atNewline ? c == u'\n' : Engine::Text::IsWhiteSpace(c); };
    std::size_t begin = 0;
    // Runs one step past the end so that a last piece without a closing separator is emitted too;
    // the bounds test comes first to keep content[i] valid.
    for (std::size_t i = 0; i <= content.size(); ++i) {
        if (i < content.size() && !isSeparator(content[i])) continue;
        std::u16string piece = content.substr(begin, i - begin);
        begin = i + 1;
        // Filtering precedes trimming because removing a quote can expose a space: with the
        // default filter, the line `" cat"` becomes ` cat` and then `cat`. In newline mode
        // trimming also removes the carriage return left by a CRLF ending.
        std::erase_if(piece, [&filter](char16_t c) { return filter.find(c) != std::u16string::npos; });
        if (_trimWhitespace) piece = Engine::Text::Trim(piece);
        if (!piece.empty()) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace Wordloom
