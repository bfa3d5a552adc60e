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
// is used (logged once), and so it is where the only OpenGL there is draws on the processor (see
// DrawInSoftware). The window must be destroyed, or Detach called, before the scene it is attached to.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/FrameOrder.h"
#include "Engine/Input.h"
#include "Frontend/InputGatherer.h"
#include "Frontend/Painter.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/UiEvents.h"
#include "Frontend/UiRenderer.h"
#include "Frontend/Viewport.h"
#include "Frontend/WorldLabels.h"
#include "Frontend/WorldPass.h"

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

// True for the names of OpenGL renderers that draw on the processor: "llvmpipe", "softpipe", "swrast".
[[nodiscard]] bool IsSoftwareGl(std::string_view glRenderer);
// The OpenGL renderer's name this display gives, asked in a short-lived child process so that the game itself
// never loads a rasteriser it will not use; "" when it cannot be told. Call it before SDL's video starts.
[[nodiscard]] std::string ProbeGlRenderer();
// Whether the window draws with SDL's own software renderer rather than SDL's choice (OpenGL): when the
// player named a renderer (SDL_RENDER_DRIVER), as named; with no graphics device at all, yes; otherwise when
// `probeGl` names a software OpenGL. SDL's OpenGL through a software rasteriser takes a thread per core and
// some 100 MiB to draw the same picture slower.
[[nodiscard]] bool DrawInSoftware(const char* driverHint, bool graphicsDevice, const std::function<std::string()>& probeGl);
// True when the machine has a graphics device a GPU driver could use (/dev/dri, /dev/nvidia0).
[[nodiscard]] bool HaveGraphicsDevice();

// A digest of what the world pass and the world's labels would draw, in drawn units (half pixels, colour
// bytes): equal digests show equal pictures.
[[nodiscard]] std::uint64_t WorldSignature(const WorldFrame& world, const std::vector<WorldLabel>& labels);

// How long the window waits before the next frame, and whether an event ends the wait early.
struct FrameWait {
    double seconds = 0;  // from the start of the frame; 0: no wait
    bool untilEvent = false;
};
// While the picture changes, one frame at `fps` (with vertical sync, fps 0: none, presenting paces). Once it
// has stood still for kStillFrames frames, until an event or kIdleSeconds: a still screen is stepped a few
// times a second to notice what changes by itself, and motion resumes at the full rate from the first frame
// that changed. Nothing is presented with vertical sync then, so the wait is the same.
inline constexpr int kStillFrames = 6;
inline constexpr double kIdleSeconds = 0.1;
[[nodiscard]] FrameWait NextFrameWait(int unchangedFrames, int fps);

// Sleeps to each frame's deadline and measures real frame time.
class FramePacer {
public:
    // Seconds since the previous call (the first call: one 60th of a second).
    float BeginFrame();
    // Sleeps until one frame at `fps` has passed since BeginFrame; fps <= 0 does not wait.
    void SleepUntilNextFrame(int fps);
    // Sleeps until `seconds` after BeginFrame.
    void SleepUntil(double seconds);
    // Whole milliseconds left until `seconds` after BeginFrame (0 when that has passed).
    [[nodiscard]] int MillisecondsUntil(double seconds) const;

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
    // Waits for the next frame as NextFrameWait says (fps: the target rate; 0 with vertical sync). No busy wait:
    // a still screen sleeps in the event queue.
    void WaitForNextFrame(int fps);
    // Frames in a row that showed the same picture as the one before (not drawn, not presented).
    [[nodiscard]] int UnchangedFrames() const { return unchangedFrames_; }
    [[nodiscard]] FramePacer& pacer() { return pacer_; }
    // Frames drawn since the window opened (an unchanged frame is not drawn).
    [[nodiscard]] std::uint64_t DrawnFrames() const { return drawnFrames_; }
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    [[nodiscard]] std::string RendererName() const;
    [[nodiscard]] const UiEventSystem& uiEvents() const { return ui_; }
    // The window's fonts, to measure text as it is drawn.
    [[nodiscard]] TextRenderer& textRenderer() { return *text_; }

    void RunPhase(Engine::FramePhase phase, Engine::Scene& scene) override;
    Engine::InputSnapshot Poll() override;
    void PollInto(Engine::InputSnapshot& frame) override;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);
    void UpdateViewport();
    void Draw(Engine::Scene& scene);
    void DrawWorld(const WorldFrame& world);
    void DrawWorldLabels(const std::vector<WorldLabel>& labels);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // off-screen picture
    std::unique_ptr<Painter> painter_;  // the world's sky
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    UiEventSystem ui_;
    Engine::Scene* scene_ = nullptr;
    Viewport viewport_;
    WorldIndex worldIndex_;
    std::vector<std::vector<SDL_Vertex>> polygons_;  // the world's pieces as the painter fills them (kept for their room)
    FramePacer pacer_;
    int vsync_ = -1;
    // An unchanged menu is not drawn again: the last picture stays on the screen.
    std::uint64_t lastSignature_ = 0;
    bool dirty_ = true;    // the window's content was lost or resized
    bool skipped_ = false;  // this frame drew nothing new
    int unchangedFrames_ = 0;
    std::uint64_t drawnFrames_ = 0;

    InputGatherer input_;  // since the last poll
};

}  // namespace Frontend
