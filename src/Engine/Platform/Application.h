#pragma once
// Application services: opening a web page, quitting, the device's language, internet reachability, the
// frame pacing and the log switch.
//
// Web addresses are untrusted settings: OpenUrl opens only absolute http:// or https:// addresses without
// white space or control characters, and never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class InternetReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalAreaNetwork };

// True for an address OpenUrl may open (see above; at most 2048 bytes).
[[nodiscard]] bool IsOpenableWebAddress(std::string_view url);
// The language of a POSIX locale name ("ru_RU.UTF-8" -> "Russian", "en_GB" -> "English"); "Unknown" for
// "C", "POSIX", empty or a language not in the table.
[[nodiscard]] std::string LanguageFromLocale(std::string_view locale);

class IApplication {
public:
    virtual ~IApplication() = default;

    // Opens the address in the user's browser; false when the address is refused or nothing could open it.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Asks the game loop to end after the current frame.
    virtual void Quit() = 0;
    [[nodiscard]] virtual bool QuitRequested() const = 0;
    // The device's language name ("Russian", "English", ... or "Unknown").
    [[nodiscard]] virtual std::string SystemLanguage() const = 0;
    [[nodiscard]] virtual InternetReachability Reachability() const = 0;

    // Frame pacing, read by the window loop: frames per second (-1: as fast as the display allows) and the
    // number of display refreshes per frame (0: no vertical sync).
    virtual void SetTargetFrameRate(int fps) = 0;
    [[nodiscard]] virtual int TargetFrameRate() const = 0;
    virtual void SetVSyncCount(int count) = 0;
    [[nodiscard]] virtual int VSyncCount() const = 0;
    // The engine's log switch (Log::SetEnabled).
    virtual void SetLogEnabled(bool enabled) = 0;
};

// State shared by the desktop application and the fake: quit, pacing, log switch.
class ApplicationBase : public IApplication {
public:
    void Quit() override { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const override { return quitRequested_; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps <= 0 ? -1 : fps; }
    [[nodiscard]] int TargetFrameRate() const override { return targetFrameRate_; }
    void SetVSyncCount(int count) override { vSyncCount_ = count < 0 ? 0 : count > 4 ? 4 : count; }
    [[nodiscard]] int VSyncCount() const override { return vSyncCount_; }
    void SetLogEnabled(bool enabled) override;

private:
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

// The desktop: xdg-open started directly (posix_spawnp with an argument vector), the language from
// LC_ALL, LC_MESSAGES or LANG (the first one set and not empty), reachability from the network interfaces
// (some interface other than loopback up with an address; no traffic is sent).
class DesktopApplication final : public ApplicationBase {
public:
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
    // The reader defaults to the process environment.
    explicit DesktopApplication(EnvironmentReader environment = {});

    bool OpenUrl(std::string_view url) override;
    [[nodiscard]] std::string SystemLanguage() const override;
    [[nodiscard]] InternetReachability Reachability() const override;

private:
    EnvironmentReader environment_;
};

// For tests: everything is set by the test; opened addresses are recorded (refused ones are not).
class FakeApplication final : public ApplicationBase {
public:
    std::string systemLanguage = "English";
    InternetReachability reachability = InternetReachability::ReachableViaLocalAreaNetwork;

    bool OpenUrl(std::string_view url) override;
    [[nodiscard]] std::string SystemLanguage() const override { return systemLanguage; }
    [[nodiscard]] InternetReachability Reachability() const override { return reachability; }
    [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace Engine
