/*
 * Owns the SDL window and renderer and connects them to a scene. Attach makes the window the
 * scene's input source and registers it and its UiEventSystem as frame systems. PumpEvents passes
 * SDL events to input_ and hands the UI's share to ui_; the scene then reads the rest through
 * PollInto, and its Rendering phase leads to Draw. Draw compares a digest of the UI and the world
 * with the last one and skips an unchanged picture; Present honours that skip, and
 * WaitForNextFrame lengthens its wait after enough such frames. Open first decides between
 * graphics hardware and software drawing.
 */
#include "Frontend/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <system_error>
#include <thread>

#include "Engine/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Frontend/KeyMap.h"
#include "Frontend/UiTree.h"
#include "Frontend/WorldLabels.h"
#include "Frontend/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Frontend {
namespace {

// The sky of the default decoration, drawn behind everything until the world pass draws the scene's own.
constexpr Engine::Color kSkyTop{0x5E / 255.f, 0xC8 / 255.f, 0xF2 / 255.f, 1};
constexpr Engine::Color kSkyHorizon{0xC9 / 255.f, 0xF0 / 255.f, 0xFF / 255.f, 1};

}  // namespace

// Looks for known software rasterisers anywhere in the name, whatever its case. An empty name
// matches none of them, so a probe that failed counts as hardware.
bool IsSoftwareGl(std::string_view glRenderer) {
    std::string name(glRenderer);
    // The cast keeps bytes above 0x7F from reaching tolower as negative values, which it does not
    // accept.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Creates a throwaway OpenGL context in a child process and reads the renderer's name back through
// a pipe, so a driver that crashes or hangs takes down the child and not the game. Failure in any
// form gives an empty string. The caller is blocked for the duration.
std::string ProbeGlRenderer() {
    // The child shares nothing of SDL's with the game: its video is not started yet (a started one would
    // share the display connection).
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return {};
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
                if (SDL_GL_CreateContext(w)) {  // made current; the process ends with it
                    using GetString = const unsigned char* (*)(unsigned);
                    constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
                    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                        if (const unsigned char* text = get(kRendererName)) name = reinterpret_cast<const char*>(text);
                }
            }
        }
        const ssize_t written = write(fds[1], name.data(), name.size());
        // _exit leaves without running the exit handlers or flushing the stdio buffers that the
        // child inherited from the game.
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    // The parent has to close its copy of the write end: while that stayed open, read would not
    // report the end of the data after the child exits.
    close(fds[1]);
    std::string name;
    // A display that does not answer within two seconds leaves the choice to SDL.
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The name may arrive in several pieces, and the remaining time is worked out anew for each,
    // so all of them share the one deadline. A timeout or a failed poll kills the child and
    // discards what had arrived.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            kill(child, SIGKILL);
            name.clear();
            break;
        }
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        // Zero means the child has closed its end, normally by exiting, and the name is complete;
        // a read error ends the loop too.
        if (n <= 0) break;
        name.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Collects the child, whether it exited or was killed, so that no zombie process stays behind.
    // Its exit status is not looked at.
    waitpid(child, &status, 0);
    return name;
}

bool DrawInSoftware(const char* driverHint, bool graphicsDevice, const std::function<std::string()>& probeGl) {
    // A driver named in the hint settles the matter: "software" in any case gives true, another
    // name false, and the probe is not run.
    if (driverHint && *driverHint) return SDL_strcasecmp(driverHint, "software") == 0;
    // The probe runs only when there is a graphics device, so a machine without one is spared the
    // child process.
    return !graphicsDevice || IsSoftwareGl(probeGl());
}

bool HaveGraphicsDevice() {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // is_empty sets the error code when the directory is missing, and && evaluates it before the
    // code is read. A missing directory therefore counts as no device, just as an empty one does.
    return !std::filesystem::is_empty("/dev/dri", error) && !error;
}

std::uint64_t WorldSignature(const WorldFrame& world, const std::vector<WorldLabel>& labels) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    // Takes in eight bytes, lowest first, whatever the type of the argument, so neither padding
    // nor the width of an int reaches the digest.
    auto mix = [&h](std::int64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ static_cast<std::uint64_t>(v & 0xFF)) * 1099511628211ULL;
    };
    // Positions in half pixels: every change that moves a drawn edge across a pixel shows, sub-pixel drift
    // that would not does not cost a frame. Colours in the bytes they are drawn with.
    auto position = [&](float v) { mix(static_cast<std::int64_t>(std::floor(v * 2))); };
    // Clamped and rounded to a byte: 0.5 becomes 128, and a change too small to alter the byte
    // does not alter the digest.
    auto color = [&](Engine::Color c) {
        for (float v : {c.r, c.g, c.b, c.a}) mix(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    mix(world.hasCamera);
    mix(world.sky.gradient);
    color(world.sky.top);
    color(world.sky.horizon);
    // The counts go in ahead of the items, so that values cannot move from one list to its
    // neighbour and give the same sequence.
    mix(static_cast<std::int64_t>(world.pieces.size()));
    for (const WorldPiece& piece : world.pieces) {
        mix(static_cast<std::int64_t>(piece.polygon.size()));
        for (const WorldVertex& v : piece.polygon) {
            position(v.pixel.x);
            position(v.pixel.y);
            color(v.color);
        }
        // A piece without a sprite is fully described by its polygon; the fields below matter only
        // to sprites.
        if (piece.sprite.empty()) continue;
        for (char c : piece.sprite) mix(c);
        position(piece.centre.x);
        position(piece.centre.y);
        position(piece.size.x);
        position(piece.size.y);
        color(piece.tint);
        mix(piece.flipX);
        position(piece.angle);  // half degrees
    }
    mix(static_cast<std::int64_t>(labels.size()));
    for (const WorldLabel& label : labels) {
        for (char c : label.text) mix(c);
        position(label.centre.x);
        position(label.centre.y);
        position(label.pixelSize);
        color(label.color);
        mix(label.bold);
    }
    return h;
}

// The idle wait comes first and applies even when a frame rate is set. Otherwise 50 frames a
// second give 0.02 seconds. Without a rate, a frame that was presented does not wait here at all.
FrameWait NextFrameWait(int unchangedFrames, int fps) {
    if (unchangedFrames >= kStillFrames) return {kIdleSeconds, true};
    if (fps > 0) return {1.0 / fps, false};
    // Vertical sync paces presented frames only: an unchanged one, not presented, waits a 60th of a second.
    return {unchangedFrames > 0 ? 1.0 / 60 : 0, false};
}

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    // The first frame has no predecessor to measure from and is taken as a 60th of a second.
    float delta = 1.0f / 60.0f;
    if (started_) delta = std::chrono::duration<float>(now - frameStart_).count();
    started_ = true;
    frameStart_ = now;
    return delta;
}

void FramePacer::SleepUntilNextFrame(int fps) {
    if (fps > 0) SleepUntil(1.0 / fps);
}

// The time counts from the start of the frame, not from this call, so the frame's work is part of
// it: after 15 ms of work, a wait of 0.02 seconds sleeps for 5 more. A deadline already passed
// returns at once.
void FramePacer::SleepUntil(double seconds) {
    if (seconds <= 0 || !started_) return;
    std::this_thread::sleep_until(frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

int FramePacer::MillisecondsUntil(double seconds) const {
    if (!started_) return 0;
    const auto deadline = frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Rounded up, so that 0.3 ms left is a wait of 1 ms rather than none. A deadline in the past
    // gives 0.
    return static_cast<int>(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

// Builds the window step by step and returns null with a message in error when a step fails. The
// half-built object is then destroyed by its unique_ptr, so ~Window has to cope with members that
// are still null.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    // Asked before SDL's video starts (the probe's child process must not share it).
    const bool software = DrawInSoftware(SDL_GetHint(SDL_HINT_RENDER_DRIVER), HaveGraphicsDevice(), ProbeGlRenderer);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // With high DPI allowed, the renderer may have more pixels than the window has points;
    // HandleEvent converts mouse positions for that reason.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 640, 360);
    // SDL's software renderer draws into the window's surface, and by default SDL shows that surface through an
    // OpenGL texture: without a graphics card that is a second software rasteriser (a thread per core and some
    // 100 MiB) doing a copy. The surface goes to the window directly instead (an environment setting still wins).
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    } else {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // Reached after a failed attempt of either kind. The software renderer is tried with the same
    // hint as above, which has to be set before the renderer is created.
    if (!w->renderer_) {
        Engine::Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "): drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!w->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    // SDL reads this hint when a texture is created, so it is set before the off-screen target and
    // the text renderer's textures.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Off-screen drawing goes to a texture of exactly the requested size, and a set target_ marks
    // this mode in the rest of the class.
    if (options.offscreen) {
        w->target_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, options.width,
                                       options.height);
        if (!w->target_) {
            error = std::string("cannot draw off-screen: ") + SDL_GetError();
            return nullptr;
        }
    }
    w->painter_ = std::make_unique<Painter>(w->renderer_);
    w->text_ = std::make_unique<TextRenderer>();
    if (!w->text_->Open(w->renderer_, options.fonts, error)) return nullptr;
    // Keeps references to the text renderer and to ui_, so the text renderer has to be open by now
    // and must be destroyed after it.
    w->uiRenderer_ = std::make_unique<UiRenderer>(w->renderer_, *w->text_, w->ui_);
    if (!options.assetsDir.empty()) w->uiRenderer_->LoadSprites(options.assetsDir / "sprites.json");
    if (!options.offscreen) SDL_StartTextInput();
    // Comes last because it asks the renderer for its size, or uses the requested size when
    // target_ is set.
    w->UpdateViewport();
    return w;
}

Window::~Window() {
    // The scene must let go of this object first, since it holds it as input source and as a
    // system. After that the order follows use: the UI renderer before the text renderer it refers
    // to, both before the SDL renderer, and that before its window.
    Detach();
    uiRenderer_.reset();
    text_.reset();
    painter_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void Window::Attach(Engine::Scene& scene) {
    // Leaves the previous scene first, so the window serves one scene at a time and attaching to
    // the same scene again does not register it twice.
    Detach();
    scene_ = &scene;
    // The cached lookups belong to the scene just left. CanvasIndex recognises its scene by
    // address and version, and a new scene could happen to have the same ones, so both indices
    // start afresh.
    worldIndex_ = {};
    uiRenderer_->canvases() = {};
    scene.input().SetSource(this);
    scene.AddSystem(ui_);
    scene.AddSystem(*this);
    SetScreenSize(scene, viewport_.logicalSize);
}

void Window::Detach() {
    // Makes a second call harmless. While attached, the scene is held by plain pointer and used
    // below, so it must still exist when this runs.
    if (!scene_) return;
    // Withdraws the input source only if it is still this window, so a source that replaced it
    // stays in place.
    if (scene_->input().Source() == this) scene_->input().SetSource(nullptr);
    scene_->RemoveSystem(ui_);
    scene_->RemoveSystem(*this);
    scene_ = nullptr;
}

void Window::UpdateViewport() {
    // The requested size holds for off-screen drawing; a visible window replaces it with the
    // renderer's real size in pixels, which can differ after a resize or on a high-DPI screen.
    int pw = options_.width, ph = options_.height;
    if (!target_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    viewport_ = FitViewport(pw, ph);
    if (scene_) SetScreenSize(*scene_, viewport_.logicalSize);
}

void Window::SetVSync(int count) {
    // Off-screen drawing is not synchronised to a display, and an unchanged count is not passed on
    // to SDL again.
    if (count == vsync_ || target_) return;
    vsync_ = count;
    SDL_RenderSetVSync(renderer_, count > 0 ? 1 : 0);
}

void Window::WaitForNextFrame(int fps) {
    // Below the idle threshold this is a plain sleep to the frame's deadline. From there on it
    // waits for an SDL event, so a still screen costs little and yet answers input at once.
    const FrameWait wait = NextFrameWait(unchangedFrames_, fps);
    if (!wait.untilEvent) {
        pacer_.SleepUntil(wait.seconds);
        return;
    }
    // The event stays queued for the next PumpEvents.
    if (const int ms = pacer_.MillisecondsUntil(wait.seconds); ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit request does not end the loop: the events queued behind it are still handled in
        // this call.
        if (event.type == SDL_QUIT) open = false;
        else HandleEvent(event);
    }
    // Runs even when no event came, because SetFrameInput replaces the previous input; otherwise
    // the last frame's keys and text would be delivered again. It has to happen before the scene
    // runs its frame.
    ui_.SetFrameInput(input_.TakeUi());
    return open;
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Composition (SDL_TEXTEDITING) is never typed; only committed text arrives here.
            input_.Text(event.text.text);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (IsFullscreenToggle(key, event.key.keysym.mod)) {
                // Auto-repeat is ignored so that holding the keys does not flip the mode back and
                // forth. The key is used up either way and does not reach the game.
                if (!event.key.repeat && !target_) {
                    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
            input_.KeyDown(key, event.key.repeat != 0);
            break;
        }
        case SDL_KEYUP:
            input_.KeyUp(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
            const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
            // Mouse positions are in screen points; the layout is in drawable pixels (HiDPI).
            const float px = static_cast<float>(x) * static_cast<float>(viewport_.pixelWidth) / static_cast<float>(ww);
            // In a window 1280 points wide with 2560 pixels, x = 100 becomes pixel 200, and
            // ToLogical then turns pixels into layout units with y up.
            const float py = static_cast<float>(y) * static_cast<float>(viewport_.pixelHeight) / static_cast<float>(wh);
            const Engine::Vector2 p = viewport_.ToLogical(px, py);
            if (event.type == SDL_MOUSEMOTION) input_.PointerMoved(p);
            else if (event.button.button == SDL_BUTTON_LEFT) input_.PointerButton(event.type == SDL_MOUSEBUTTONDOWN, p);
            break;
        }
        case SDL_MOUSEWHEEL:
            // preciseY keeps the fractions of a notch that touchpads and fine wheels report.
            input_.Wheel(event.wheel.preciseY);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
            // After these events the window may no longer show the last picture although the scene
            // has not changed, so the next Draw must not skip.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
                dirty_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.FocusLost();
            break;
        default:
            break;
    }
}

Engine::InputSnapshot Window::Poll() {
    Engine::InputSnapshot frame;
    PollInto(frame);
    return frame;
}

void Window::PollInto(Engine::InputSnapshot& frame) {
    // Text typed into a focused input field belongs to the field, not to the game.
    input_.PollInto(frame, !ui_.TextGoesToField());
}

void Window::RunPhase(Engine::FramePhase phase, Engine::Scene& scene) {
    if (phase == Engine::FramePhase::Rendering) Draw(scene);
}

void Window::Draw(Engine::Scene& scene) {
    // Done in every frame so that canvases added since the last one get the size too, and ahead of
    // the digest, which depends on the rectangles laid out from it.
    SetScreenSize(scene, uiRenderer_->canvases(), viewport_.logicalSize);
    const WorldFrame world = BuildWorldFrame(scene, viewport_, worldIndex_);
    const std::vector<WorldLabel> labels = CollectWorldLabels(scene, viewport_, worldIndex_);
    // A frame that would show the same picture as the one on the screen is not drawn again: a menu often
    // stands still, and the world often does too.
    skipped_ = false;
    // Off-screen frames are drawn every time; the comparison is for a visible window.
    if (!target_) {
        // The factor makes the two digests count differently, so that swapping their values gives
        // another sum.
        const std::uint64_t signature = uiRenderer_->Signature(scene, viewport_) * 31 + WorldSignature(world, labels);
        if (!dirty_ && signature == lastSignature_) {
            skipped_ = true;
            // NextFrameWait turns this count into longer waits; a drawn frame sets it back to
            // zero.
            ++unchangedFrames_;
            return;
        }
        unchangedFrames_ = 0;
        lastSignature_ = signature;
        dirty_ = false;
    }
    ++drawnFrames_;
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    // An opaque sky covers the whole screen: clearing first would fill every pixel once more (in software, a
    // good share of a frame).
    int outputW = 0, outputH = 0;
    // Asked after the target is set, because SDL then reports the target's size instead of the
    // window's.
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // Without a camera the default sky is drawn, whose two colours have an alpha of 1. The
    // horizon's alpha matters only when the sky is a gradient.
    const bool opaqueSky = !world.hasCamera || (world.sky.top.a >= 1 && (!world.sky.gradient || world.sky.horizon.a >= 1));
    if (!opaqueSky || outputW != viewport_.pixelWidth || outputH != viewport_.pixelHeight) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Painted from back to front: the world, then its labels, then the UI over both. The text
    // renderer serves the labels and the UI alike, so its frame ends after the two.
    DrawWorld(world);
    DrawWorldLabels(labels);
    uiRenderer_->Draw(scene, viewport_);
    text_->EndFrame();
    painter_->EndFrame();
}

void Window::Present() {
    // Off-screen there is nothing to show; the renderer is just pointed back at its default
    // target, and SaveScreenshot selects the texture again when it reads.
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    // After a skipped frame nothing new was drawn, so the picture already on the screen is left
    // there.
    if (!skipped_) SDL_RenderPresent(renderer_);
}

void Window::DrawWorld(const WorldFrame& world) {
    Painter& painter = *painter_;
    const PixelRect screen{0, 0, static_cast<float>(viewport_.pixelWidth), static_cast<float>(viewport_.pixelHeight)};
    if (!world.hasCamera) {
        painter.VerticalGradient(screen, kSkyTop, kSkyHorizon);  // the menus' default decoration
        return;
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Polygon i belongs to piece i, and a sprite's entry stays empty to keep the two lists in
    // step. The vectors are emptied rather than rebuilt, so their memory serves again in the next
    // frame.
    polygons_.resize(world.pieces.size());
    for (std::size_t i = 0; i < world.pieces.size(); ++i) {
        polygons_[i].clear();
        if (world.pieces[i].sprite.empty())
            for (const WorldVertex& v : world.pieces[i].polygon)
                polygons_[i].push_back({{v.pixel.x, v.pixel.y}, {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)}, {0, 0}});
    }
    painter.PrepareWorld(polygons_);
    painter.WorldSky(screen, world.sky.gradient, world.sky.top, world.sky.horizon);
    // The pieces are painted in list order, so a later one covers an earlier one, whether sprite
    // or polygon.
    for (std::size_t i = 0; i < world.pieces.size(); ++i) {
        const WorldPiece& piece = world.pieces[i];
        if (!piece.sprite.empty()) {
            const PixelRect r{piece.centre.x - piece.size.x / 2, piece.centre.y - piece.size.y / 2, piece.size.x, piece.size.y};
            uiRenderer_->DrawWorldSprite(piece.sprite, r, piece.tint, piece.flipX, piece.angle);
            continue;
        }
        // Fewer than three corners enclose no area.
        if (polygons_[i].size() >= 3) painter.FillWorldPolygon(i);
    }
}

void Window::DrawWorldLabels(const std::vector<WorldLabel>& labels) {
    for (const WorldLabel& label : labels) {
        TextStyle style;
        style.pixelSize = label.pixelSize;
        style.color = label.color;
        style.bold = label.bold;
        style.wrap = false;
        style.outline = true;
        style.layoutScale = viewport_.scale;
        // The box is far wider than it is high because the text does not wrap: a size of 20 gives
        // 480 x 30 pixels, centred on the label's position.
        const float w = label.pixelSize * 24, h = label.pixelSize * 1.5f;
        text_->Draw(label.text, style, {label.centre.x - w / 2, label.centre.y - h / 2, w, h});
    }
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    const int w = viewport_.pixelWidth, h = viewport_.pixelHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // Present has switched the renderer back to its default target, so the texture is selected for
    // the reading and deselected afterwards.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    // The file is closed here rather than by the saver, whose close ignores a failed final write (a full disk,
    // /dev/full): the picture is written only when every byte of it reached the file.
    bool ok = false;
    // The file is opened only once the pixels are in hand, so a failed read does not truncate a
    // screenshot that already exists.
    if (read) {
        SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
        const bool saved = out && IMG_SavePNG_RW(surface, out, 0) == 0;
        // Evaluated on its own rather than chained to saved, so the file is closed even when
        // writing the PNG failed.
        const bool closed = out && SDL_RWclose(out) == 0;
        ok = saved && closed;
    }
    if (!ok) error = "cannot write the screenshot " + file.string() + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Frontend
