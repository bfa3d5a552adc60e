/*
 * Gives drawn-screen tests a display check, an output folder, off-screen windows, synthetic key
 * presses and pixel reads; PixelAt relies on the 32-bit format that LoadArgb converts pictures to.
 */
#include "Screenshots.h"

#ifdef TB_HAVE_FRONTEND
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <dlfcn.h>

#include <cstdlib>

#include "Frontend/Window.h"

namespace TestSupport {

bool HaveDisplay() {
    // Worked out once per process, so a later change of DISPLAY goes unnoticed.
    static const bool have = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                                "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0", "libGL.so.1", "libGLX.so.0",
                                "libGLX_mesa.so.0", "libGLdispatch.so.0", "libEGL.so.1", "libEGL_mesa.so.0"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    return have;
}

std::filesystem::path ShotDir() {
    const char* dir = std::getenv("TB_SCREENSHOT_DIR");
    std::filesystem::path p = dir && *dir ? dir : (std::filesystem::temp_directory_path() / "typebattle-screens");
    std::filesystem::create_directories(p);
    return p;
}

SDL_Surface* LoadArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // The conversion makes a new surface, so the loaded one is freed even when converting fails
    // and null is returned.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

std::unique_ptr<Frontend::Window> OpenOffscreenWindow(std::string& error, int width, int height) {
    Frontend::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.assetsDir = TB_ASSETS_DIR;
    return Frontend::Window::Open(options, error);
}

void PushKey(int sdlKeycode) {
    SDL_Event e{};
    e.key.keysym.sym = sdlKeycode;
    // SDL_Event is a union whose members share the leading type field, so changing it keeps the
    // key code for the release.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e.type = type;
        SDL_PushEvent(&e);
    }
}

std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    // pitch counts bytes and may include row padding, so a quarter of it is the row step: with
    // pitch 5120, (3, 2) reads index 2 * 1280 + 3 = 2563.
    return static_cast<const std::uint32_t*>(s.pixels)[static_cast<std::size_t>(y) * (static_cast<std::size_t>(s.pitch) / 4) +
                                                        static_cast<std::size_t>(x)];
}

}  // namespace TestSupport
#endif
