/*
 * Opens an SDL window, turns its events into input for the UI and the game, and draws the attached
 * scene. PumpEvents sorts events into the input gatherer and hands the UI its share; the scene
 * then polls the rest and calls RunPhase, which draws in the Rendering phase, and Present finishes
 * the frame. Drawing goes from back to front: sky and world pieces, world labels, then the UI
 * canvases. The viewport links both directions, since it scales what is drawn and maps the pointer
 * back to logical positions, so it is refitted when the window's size changes.
 */
#include "Frontend/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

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
#include <vector>

namespace Frontend {
namespace {

// The sky of the default decoration, drawn behind everything until the world pass draws the scene's own.
constexpr Engine::Color kSkyTop{0x5E / 255.f, 0xC8 / 255.f, 0xF2 / 255.f, 1};
constexpr Engine::Color kSkyHorizon{0xC9 / 255.f, 0xF0 / 255.f, 0xFF / 255.f, 1};

}  // namespace

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    // There is no earlier frame to measure on the first call, so a plausible step is returned
    // instead of zero.
    float delta = 1.0f / 60.0f;
    if (started_) delta = std::chrono::duration<float>(now - frameStart_).count();
    started_ = true;
    frameStart_ = now;
    return delta;
}

void FramePacer::SleepUntilNextFrame(int fps) {
    if (fps <= 0 || !started_) return;
    // The deadline counts from the start of the frame, so work already done shortens the sleep: at
    // 50 fps a frame that took 12 ms sleeps about 8 ms. A deadline already past returns at once.
    const auto deadline = frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(deadline);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys the half-built window, and the destructor has to cope with members that are still
    // null.
    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // With high DPI allowed, the drawable may have more pixels than the window has screen points;
    // UpdateViewport and the mouse handling work with both units.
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
    // Off-screen mode draws into a texture, so both attempts ask for render target support.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!w->renderer_) {
        Engine::Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "): drawing in software");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!w->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    // Lets the alpha of drawn shapes blend with what lies beneath; SDL's default for draw
    // operations is to overwrite.
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    // SDL reads this hint when a texture is created, so it is set before the textures below are
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (options.offscreen) {
        w->target_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, options.width,
                                       options.height);
        if (!w->target_) {
            error = std::string("cannot draw off-screen: ") + SDL_GetError();
            return nullptr;
        }
    }
    w->text_ = std::make_unique<TextRenderer>();
    if (!w->text_->Open(w->renderer_, options.fonts, error)) return nullptr;
    w->uiRenderer_ = std::make_unique<UiRenderer>(w->renderer_, *w->text_, w->ui_);
    if (!options.assetsDir.empty()) w->uiRenderer_->LoadSprites(options.assetsDir / "sprites.json");
    if (!options.offscreen) SDL_StartTextInput();
    // Needs the renderer and target_ in place, because they decide where the size comes from. No
    // scene is attached yet, so just the viewport is set.
    w->UpdateViewport();
    return w;
}

Window::~Window() {
    // The scene holds pointers to this window and to ui_, so it has to let go of them before they
    // are destroyed.
    Detach();
    text_.reset();
    uiRenderer_.reset();
    // SDL textures belong to their renderer and the renderer to its window, so they are released
    // in that order. The null tests cover an Open that failed halfway.
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Attach(Engine::Scene& scene) {
    // A window serves one scene at a time, so the previous one is released first.
    Detach();
    scene_ = &scene;
    scene.input().SetSource(this);
    scene.AddSystem(ui_);
    scene.AddSystem(*this);
    // Gives the canvases their size right away, so layout does not have to wait for the first
    // drawing.
    SetScreenSize(scene, viewport_.logicalSize);
}

void Window::Detach() {
    if (!scene_) return;
    // If another input source has replaced this window in the meantime, it is left in place.
    if (scene_->input().Source() == this) scene_->input().SetSource(nullptr);
    scene_->RemoveSystem(ui_);
    scene_->RemoveSystem(*this);
    scene_ = nullptr;
}

void Window::UpdateViewport() {
    // Off-screen the size asked for is the size of the texture; otherwise the renderer reports its
    // output in device pixels.
    int pw = options_.width, ph = options_.height;
    if (!target_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    viewport_ = FitViewport(pw, ph);
    if (scene_) SetScreenSize(*scene_, viewport_.logicalSize);
}

void Window::SetVSync(int count) {
    // vsync_ starts at -1, so a first wish of 0 still reaches SDL. Off-screen frames are not
    // presented, so the wish is ignored there.
    if (count == vsync_ || target_) return;
    vsync_ = count;
    // Any positive count becomes plain sync: 2 is passed on as 1.
    SDL_RenderSetVSync(renderer_, count > 0 ? 1 : 0);
}

bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A request to close does not end the loop; the events queued behind it are still handled.
        if (event.type == SDL_QUIT) open = false;
        else HandleEvent(event);
    }
    // Runs once per call, after the queue is empty, so the UI gets the events of a frame as one
    // batch.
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
                // Key repeat is ignored, or holding the keys down would flip the mode again and
                // again. The press is swallowed either way and does not reach the input gatherer.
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
            // Points become pixels, then logical units. In an 800x600 point window with a
            // 1600x1200 drawable, point (400, 150) is pixel (800, 300); at scale 1.25 and 960
            // logical units of height that is (640, 720).
            SDL_GetWindowSize(window_, &ww, &wh);
            const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
            const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
            // Mouse positions are in screen points; the layout is in drawable pixels (HiDPI).
            const float px = static_cast<float>(x) * static_cast<float>(viewport_.pixelWidth) / static_cast<float>(ww);
            const float py = static_cast<float>(y) * static_cast<float>(viewport_.pixelHeight) / static_cast<float>(wh);
            const Engine::Vector2 p = viewport_.ToLogical(px, py);
            if (event.type == SDL_MOUSEMOTION) input_.PointerMoved(p);
            else if (event.button.button == SDL_BUTTON_LEFT) input_.PointerButton(event.type == SDL_MOUSEBUTTONDOWN, p);
            break;
        }
        case SDL_MOUSEWHEEL:
            input_.Wheel(event.wheel.preciseY);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
            // These events can leave the screen without a valid picture although the UI is the
            // same, so the next frame must be drawn even if its signature matches.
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
    // Repeated each frame so that canvases added since the last one get their size too, and done
    // before Signature and Draw, which depend on the layout. Sharing the renderer's index avoids
    // another search of the scene.
    SetScreenSize(scene, uiRenderer_->canvases(), viewport_.logicalSize);
    // A world moves every frame; a menu alone often stands still.
    skipped_ = false;
    // Just an on-screen frame without a camera may be skipped; an off-screen one is drawn each
    // time.
    if (!target_ && !Engine::Camera::Main(scene)) {
        const std::uint64_t signature = uiRenderer_->Signature(scene, viewport_);
        if (!dirty_ && signature == lastSignature_) {
            skipped_ = true;
            return;
        }
        lastSignature_ = signature;
        dirty_ = false;
    }
    // The texture stays the render target until Present switches back.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    DrawWorld(scene);
    DrawWorldLabels(scene);
    uiRenderer_->Draw(scene, viewport_);
    text_->EndFrame();
}

void Window::Present() {
    if (target_) {
        // The picture remains in the texture, where SaveScreenshot reads it.
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    // SDL treats the back buffer as invalid after a present, so a frame that drew nothing must not
    // be presented.
    if (!skipped_) SDL_RenderPresent(renderer_);
}

void Window::DrawWorld(Engine::Scene& scene) {
    Painter painter(renderer_);
    const PixelRect screen{0, 0, static_cast<float>(viewport_.pixelWidth), static_cast<float>(viewport_.pixelHeight)};
    const WorldFrame world = BuildWorldFrame(scene, viewport_);
    if (!world.hasCamera) {
        painter.VerticalGradient(screen, kSkyTop, kSkyHorizon);  // the menus' default decoration
        return;
    }
    // A sky without a gradient is filled with its top colour alone.
    if (world.sky.gradient) painter.VerticalGradient(screen, world.sky.top, world.sky.horizon);
    else painter.FillRect(screen, world.sky.top);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Clamps first, since an out-of-range float would not fit a byte, then rounds to the nearest
    // value: 0.5 becomes 128 and 1 becomes 255.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Later pieces cover earlier ones, so the order from BuildWorldFrame is kept. A piece with a
    // sprite name is drawn as a sprite and its polygon is ignored.
    for (const WorldPiece& piece : world.pieces) {
        if (!piece.sprite.empty()) {
            const PixelRect r{piece.centre.x - piece.size.x / 2, piece.centre.y - piece.size.y / 2, piece.size.x, piece.size.y};
            uiRenderer_->DrawWorldSprite(piece.sprite, r, piece.tint, piece.flipX, piece.angle);
            continue;
        }
        // Fewer than three corners enclose no area and give no triangle.
        if (piece.polygon.size() < 3) continue;
        vertices.clear();
        indices.clear();
        for (const WorldVertex& v : piece.polygon)
            vertices.push_back({{v.pixel.x, v.pixel.y}, {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)}, {0, 0}});
        // Splits the polygon into a fan around corner 0: four corners give 0,1,2 and 0,2,3. This
        // fills the shape correctly if it is convex.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
}

void Window::DrawWorldLabels(Engine::Scene& scene) {
    for (const WorldLabel& label : CollectWorldLabels(scene, viewport_)) {
        TextStyle style;
        style.pixelSize = label.pixelSize;
        style.color = label.color;
        style.bold = label.bold;
        style.wrap = false;
        style.outline = true;
        style.layoutScale = viewport_.scale;
        // The box is centred on the label and sized from its text: 20 pixels give a box of 480x30.
        // Wrapping is off, so a long label is not broken into lines.
        const float w = label.pixelSize * 24, h = label.pixelSize * 1.5f;
        text_->Draw(label.text, style, {label.centre.x - w / 2, label.centre.y - h / 2, w, h});
    }
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    const int w = viewport_.pixelWidth, h = viewport_.pixelHeight;
    // Has the same pixel format as the read below, so the pixels go straight into the surface; the
    // pitch tells SDL how long each row is.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // Present has switched back to the window, so the texture is bound again for the read and
    // released afterwards.
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    // Nothing is written when the read failed, and the error text then comes from SDL instead of
    // SDL_image. The surface is freed on both paths.
    bool ok = read && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "cannot write the screenshot " + file.string() + ": " + (read ? IMG_GetError() : SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Frontend
