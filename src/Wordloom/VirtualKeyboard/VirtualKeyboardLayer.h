#pragma once
// The three layers of content a key of the on-screen keyboard can carry (lower case, upper case, symbols...).

namespace Wordloom {

enum class VirtualKeyboardLayer : int { First = 0, Second = 1, Third = 2 };

}  // namespace Wordloom
