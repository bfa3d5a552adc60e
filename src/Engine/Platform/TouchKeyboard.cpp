/*
 * Scripted keyboard whose Open records each request, even a refused one, and whose Close leaves
 * the text readable.
 */
#include "Engine/Platform/TouchKeyboard.h"

namespace Engine {

bool FakeTouchKeyboard::Open(const TouchKeyboardSettings& settings) {
    opened.push_back(settings);
    if (!supported) return false;
    text = settings.text;
    status = TouchKeyboardStatus::Visible;
    return true;
}

void FakeTouchKeyboard::Close() {
    ++closeCount;
    status = TouchKeyboardStatus::Closed;
}

}  // namespace Engine
