#pragma once
// The device's own on-screen (touch) keyboard, and calls into the platform's native classes by name.
//
// A desktop has neither: DesktopTouchKeyboard opens nothing (Open answers false, the status reads Closed,
// the text is empty and the covered area is empty) and DesktopPlatformClasses answers every call with
// nothing. FakeTouchKeyboard is scripted by tests: it opens, records what it was asked, and its text and
// status are set by the test.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

// The platform's keyboard kinds, numbered as the platform numbers them.
enum class TouchKeyboardType : int { Default = 0, ASCIICapable = 1, OneTimeCode = 12 };

enum class TouchKeyboardStatus { Closed, Visible, Done, Canceled, LostFocus };

struct TouchKeyboardSettings {
    std::string text;                       // initial text (UTF-8)
    TouchKeyboardType type = TouchKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;                    // masked input
    bool alert = false;                     // alert style
    std::string placeholder;
};

// A screen rectangle in pixels, origin bottom left.
struct ScreenArea {
    Vector2 position;
    Vector2 size;
    bool operator==(const ScreenArea&) const = default;
};

class ITouchKeyboard {
public:
    virtual ~ITouchKeyboard() = default;
    // Opens the keyboard; true when the device has one and it is now the keyboard the calls below read
    // (the "handle" a caller keeps). Reopening replaces the text with the settings' text.
    virtual bool Open(const TouchKeyboardSettings& settings) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual TouchKeyboardStatus Status() const = 0;
    // The keyboard's text (UTF-8).
    [[nodiscard]] virtual std::string Text() const = 0;
    // The part of the screen the keyboard covers (empty while closed).
    [[nodiscard]] virtual ScreenArea Area() const = 0;
    // Hides the platform's text box above the keyboard.
    virtual void SetHideInput(bool hide) = 0;
};

class DesktopTouchKeyboard final : public ITouchKeyboard {
public:
    bool Open(const TouchKeyboardSettings&) override { return false; }
    void Close() override {}
    [[nodiscard]] TouchKeyboardStatus Status() const override { return TouchKeyboardStatus::Closed; }
    [[nodiscard]] std::string Text() const override { return {}; }
    [[nodiscard]] ScreenArea Area() const override { return {}; }
    void SetHideInput(bool) override {}
};

class FakeTouchKeyboard final : public ITouchKeyboard {
public:
    bool Open(const TouchKeyboardSettings& settings) override;
    void Close() override;
    [[nodiscard]] TouchKeyboardStatus Status() const override { return status; }
    [[nodiscard]] std::string Text() const override { return text; }
    [[nodiscard]] ScreenArea Area() const override { return status == TouchKeyboardStatus::Closed ? ScreenArea{} : area; }
    void SetHideInput(bool hide) override { hideInput = hide; }

    // Scripted by the test.
    TouchKeyboardStatus status = TouchKeyboardStatus::Closed;
    std::string text;
    ScreenArea area{{0, 0}, {1280, 300}};
    bool supported = true;
    // Recorded.
    std::vector<TouchKeyboardSettings> opened;
    int closeCount = 0;
    bool hideInput = false;
};

// Calls a static method of a native platform class by its fully qualified name, answering its string.
class IPlatformClasses {
public:
    virtual ~IPlatformClasses() = default;
    // Nothing when the class or the method does not exist on this platform.
    [[nodiscard]] virtual std::optional<std::string> CallStaticString(std::string_view className,
                                                                      std::string_view method) = 0;
};

class DesktopPlatformClasses final : public IPlatformClasses {
public:
    [[nodiscard]] std::optional<std::string> CallStaticString(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

}  // namespace Engine
