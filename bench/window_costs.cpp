// What the window costs a player, measured in one run of the real window (run it under xvfb-run). The renderer
// is the one the window chooses as a player starts the game; SDL_RENDER_DRIVER=opengl measures SDL's OpenGL one.
// Not part of ctest: the figures depend on the machine.
//
//   time from process start to the first presented frame of the main menu   (goal < 250 ms)
//   CPU share of one core with the main menu idle, in the window's own loop    (goal < 1 %)
//   CPU share of one core while racing at 60 fps, and the frame-rate figures   (goal < 10 %)
//   peak resident memory after the first frame and after a battle             (goals < 40 and < 45 MiB)
//
// The battle is played by the test harness on a copy of the assets whose battle starts with KeyDash in the same
// order for everyone, so that the race measured is a built one.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include "App/StorageAssembly.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Scripts/FpsCounter.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Managers/GameManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

#ifdef TB_HAVE_FRONTEND
#include "Frontend/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds the process has run, from the kernel's start time (clock ticks since boot) and the boot clock.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t paren = text.rfind(')');
    if (paren == std::string::npos) return 0;
    std::istringstream fields(text.substr(paren + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}  // field 22: starttime
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::filesystem::path AssetsStartingWithKeyDash(const std::filesystem::path& dir) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(TB_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "GameFlow.json");
    std::string flow((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // KeyDash is the first mode listed; with cohorts off the battle plays them in the listed order.
    flow = std::regex_replace(flow, std::regex(R"("useCohort":\s*true)"), "\"useCohort\": false");
    std::ofstream(assets / "GameFlow.json", std::ios::trunc) << flow;
    return assets;
}

Assets::Scripts::Enum::PanelTypeEnum Shown(Engine::Scene& scene) {
    auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true);
    return ui && ui->CurrentMainPanel() ? ui->CurrentMainPanel()->PanelType() : Assets::Scripts::Enum::PanelTypeEnum::Default;
}

}  // namespace

int main() {
    const double beforeMain = SecondsSinceProcessStart();
    const Clock::time_point mainStart = Clock::now();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("typebattle-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    Wordloom::ScopedTypingContext typing;
    App::GameServices services;
    services.assetsDir = AssetsStartingWithKeyDash(dir);
    services.userDataDir = dir / "data";
    services.userConfigDir = dir / "config";
    services.headless = true;  // fake platform services: no network, the harness plays
    Frontend::WindowOptions windowOptions;
    windowOptions.assetsDir = services.assetsDir;
    std::string error;
    auto window = Frontend::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "window_costs: %s (run under xvfb-run)\n", error.c_str());
        return 1;
    }
    Engine::FakeClock clock;
    Engine::SceneOptions sceneOptions;
    sceneOptions.clock = &clock;
    Engine::Scene scene(sceneOptions);
    const App::GameFlowObjects flow = App::AssembleGame(scene, services);
    window->Attach(scene);
    scene.Boot();
    auto frame = [&](float delta) {
        window->PumpEvents();
        clock.Advance(delta);
        scene.Step(delta);
        window->Present();
    };
    frame(1.0f / 60.0f);
    const double startMs = (beforeMain + std::chrono::duration<double>(Clock::now() - mainStart).count()) * 1000.0;
    const double menuMiB = PeakMiB();

    // Paced at 60 frames a second the way the window's loop is: the share of one core used.
    std::uint64_t frames = 0, drawn = 0;  // of the last paced stretch
    auto paced = [&](double seconds, const std::function<void()>& before) {
        const double cpu0 = CpuSeconds();
        const std::uint64_t drawn0 = window->DrawnFrames();
        frames = 0;
        const Clock::time_point wall0 = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - wall0).count() < seconds) {
            const float delta = window->pacer().BeginFrame();
            if (before) before();
            frame(delta);
            window->WaitForNextFrame(60);
            ++frames;
        }
        drawn = window->DrawnFrames() - drawn0;
        return 100.0 * (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - wall0).count();
    };
    paced(0.5, nullptr);  // the first frames after the start fill the glyph cache
    const double idlePercent = paced(5.0, nullptr);
    const std::uint64_t idleFrames = frames, idleDrawn = drawn;

    Engine::ScriptedInputSource input;
    scene.input().SetSource(&input);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    App::Autoplayer player(scene, *flow.gameManager, input, 6.0f, 0.05f, 7, quiet);
    auto play = [&] { player.BeforeFrame(1.0f / 60.0f); };
    // Into the race (menu, lobby), then measured over a stretch of racing.
    for (int i = 0; i < 60 * 30 && Shown(scene) != Assets::Scripts::Enum::PanelTypeEnum::Game; ++i) {
        play();
        frame(1.0f / 60.0f);
        player.AfterFrame();
    }
    const bool racing = Shown(scene) == Assets::Scripts::Enum::PanelTypeEnum::Game;
    std::printf("renderer:                     %s\n", window->RendererName().c_str());
    std::printf("first frame of the main menu: %.0f ms after the process started (goal < 250 ms)\n", startMs);
    std::printf("main menu idle:               %.1f %% of one core (goal < 1 %%); %llu of %llu frames drawn\n",
                idlePercent, static_cast<unsigned long long>(idleDrawn), static_cast<unsigned long long>(idleFrames));
    std::fflush(stdout);
    const double racePercent = paced(5.0, [&] { play(); });
    const FpsCounter* fps = scene.FindFirst<FpsCounter>(true);
    std::printf("racing at 60 fps:             %.1f %% of one core (goal < 10 %%); %llu of %llu frames drawn; "
                "the overlay shows %d average, %d highest, %d lowest%s\n",
                racePercent, static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(frames),
                fps ? fps->AverageFPS() : 0, fps ? fps->HighestPFS() : 0, fps ? fps->LowersFPS() : 0,
                racing ? "" : " [the race did not start]");
    std::fflush(stdout);

    // The rest of the battle as fast as it goes (to its results, or back to the menu after a lost round; at most
    // two minutes of game time, as a mode not built yet stops a battle), then the peak memory.
    using Assets::Scripts::Enum::PanelTypeEnum;
    for (int f = 0; f < 60 * 60 * 2 && Shown(scene) != PanelTypeEnum::Results && Shown(scene) != PanelTypeEnum::Main; ++f) {
        play();
        frame(1.0f / 60.0f);
        player.AfterFrame();
    }
    const PanelTypeEnum ended = Shown(scene);
    const bool finished = ended == PanelTypeEnum::Results || ended == PanelTypeEnum::Main;

    std::printf("peak resident memory:         %.1f MiB after the first frame, %.1f MiB after the battle%s (goals < 40, < 45 MiB)\n",
                menuMiB, PeakMiB(), finished ? "" : " [the battle did not reach the results]");
    window->Detach();
    App::QuitGame(scene, services);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::fclose(quiet);
    return 0;
}
#else
int main() {
    std::fputs("window_costs: this build has no window\n", stderr);
    return 1;
}
#endif
