#pragma once
// A text file of the game's content (a word list), as loaded: its name and its UTF-8 content.

#include <string>

#include "Engine/Object.h"

namespace Wordloom {

class TextAsset : public Engine::Asset {
public:
    std::string text;  // UTF-8, as in the file
};

}  // namespace Wordloom
