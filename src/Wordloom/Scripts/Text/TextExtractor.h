#pragma once
// Turns one text file into typing texts: splits it, removes unwanted characters, trims, drops empty pieces.
// Pieces are not deduplicated here (the collection does that).

#include <string>
#include <vector>

namespace Wordloom {

class TextAsset;

class TextExtractor {
public:
    enum class Separator { Newline = 0, AnyWhitespace = 1 };

    // Authored
    const TextAsset* _sourceFile = nullptr;
    Separator _separator = Separator::Newline;
    bool _trimWhitespace = true;
    // Characters removed from every text, written with regular-expression escapes.
    std::u16string _characterFilter = u".,`\"'";

    // Computed at each read; empty without a source file.
    [[nodiscard]] std::vector<std::u16string> Texts() const;
};

}  // namespace Wordloom
