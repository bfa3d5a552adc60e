#pragma once
// The game window: one SDL window and renderer that show a scene and feed it a person's input.
//
// The application drives it, one frame at a time:
//
//   auto window = Frontend::Window::Open(options, error);   // nullptr: no window (error says why)
//   window->Attach(scene);                                  // input source, UI events, drawing
//   while (!app.QuitRequested()) {
//       if (!window->PumpEvents()) app.Quit();              // the player closed the window
//       scene.Step(window->pacer().BeginFrame());           // draws in the Rendering phase
//       window->Present();
//       window->pacer().SleepUntilNextFrame(app.TargetFrameRate());
//   }
//
// Off-screen (screenshot) mode draws into a texture of the asked size behind a hidden window;
// SaveScreenshot writes the last drawn frame as PNG. Without an accelerated renderer SDL's software renderer
// is used (logged once). The window must be destroyed, or Detach called, before the scene it is attached to.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/FrameOrder.h"
#include "Engine/Input.h"
#include "Frontend/InputGatherer.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/UiEvents.h"
#include "Frontend/UiRenderer.h"
#include "Frontend/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Engine {
class Scene;
}

namespace Frontend {

struct WindowOptions {
    int width = 1280, height = 720;  // window size in screen points (off-screen: the picture in pixels)
    bool fullscreen = false;
    bool offscreen = false;          // a hidden window drawing into a texture (screenshots)
    std::filesystem::path assetsDir;  // sprites.json
    std::string title = "Type Battle";
    FontFiles fonts;
};

// Sleeps to each frame's deadline and measures real frame time.
class FramePacer {
public:
    // Seconds since the previous call (the first call: one 60th of a second).
    float BeginFrame();
    // Sleeps until one frame at `fps` has passed since BeginFrame; fps <= 0 does not wait.
    void SleepUntilNextFrame(int fps);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_{};
    bool started_ = false;
};

class Window final : public Engine::IFrameSystem, public Engine::IInputSource {
public:
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Becomes the scene's input source and draws it in its Rendering phase.
    void Attach(Engine::Scene& scene);
    void Detach();

    // Reads the window's events into the next frame's input; false once the player asked to close it.
    bool PumpEvents();
    // Shows the frame drawn in the last Rendering phase (off-screen: keeps it for SaveScreenshot).
    void Present();
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // Applies the game's vertical sync wish (0: off).
    void SetVSync(int count);
    [[nodiscard]] FramePacer& pacer() { return pacer_; }
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    [[nodiscard]] const UiEventSystem& uiEvents() const { return ui_; }

    void RunPhase(Engine::FramePhase phase, Engine::Scene& scene) override;
    Engine::InputSnapshot Poll() override;
    void PollInto(Engine::InputSnapshot& frame) override;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);
    void UpdateViewport();
    void Draw(Engine::Scene& scene);
    void DrawWorld(Engine::Scene& scene);
    void DrawWorldLabels(Engine::Scene& scene);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // off-screen picture
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    UiEventSystem ui_;
    Engine::Scene* scene_ = nullptr;
    Viewport viewport_;
    FramePacer pacer_;
    int vsync_ = -1;
    // An unchanged menu is not drawn again: the last picture stays on the screen.
    std::uint64_t lastSignature_ = 0;
    bool dirty_ = true;    // the window's content was lost or resized
    bool skipped_ = false;  // this frame drew nothing new

    InputGatherer input_;  // since the last poll
};

}  // namespace Frontend
