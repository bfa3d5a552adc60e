#pragma once
// What the drawn-screen tests share: whether there is a display to draw on, where the pictures go, and reading
// a saved picture back. Built with the window only (TB_HAVE_FRONTEND).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace Frontend {
class Window;
}  // namespace Frontend

namespace TestSupport {

// True when there is a display (DISPLAY set). SDL loads the X and GL libraries itself and unloads them when the
// video stops; they are kept loaded, so that what they hold for the life of the process is reported under their
// names, which the leak checker's suppressions know.
bool HaveDisplay();

// The folder the pictures are saved in: TB_SCREENSHOT_DIR, or typebattle-screens in the temporary folder.
std::filesystem::path ShotDir();

// Reads a PNG back as 32-bit ARGB (nullptr when it cannot be read); the caller frees it with SDL_FreeSurface.
SDL_Surface* LoadArgb(const std::filesystem::path& file);

// An off-screen window of `width` x `height` on the shipped assets; nullptr with the reason in `error`.
std::unique_ptr<Frontend::Window> OpenOffscreenWindow(std::string& error, int width = 1280, int height = 720);

// A key pressed and released, in SDL's event queue (the window reads it at its next PumpEvents).
void PushKey(int sdlKeycode);

// The ARGB pixel at x, y of a surface LoadArgb returned.
std::uint32_t PixelAt(const SDL_Surface& s, int x, int y);

}  // namespace TestSupport
