// The game's screens as a player sees them: laid out without overlaps at 1280x720 and 800x600, and drawn
// off-screen with their texts showing. Drawing needs a display: under script/test and CI the "screenshots"
// test runs this program under xvfb-run; without a display the drawing cases are skipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "App/Autoplay.h"
#include "App/GameApp.h"
#include "App/NotificationNotice.h"
#include "App/StorageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/Platform/Application.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerKeyDashModelController.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"
#include "Scripts/Helpers/ShopServices/ShopPages.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Scripts/Models/ObstacleModel.h"
#include "Scripts/Models/ThrowModel.h"
#include "Scripts/ObstacleBuilder.h"
#include "Frontend/WorldPass.h"
#include "FrameDriver.h"
#include "GameFixture.h"
#include "GameScreens.h"
#include "Screenshots.h"
#include "Frontend/UiEvents.h"
#include "Frontend/UiTree.h"
#include "Frontend/Viewport.h"
#include "Frontend/Window.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/LeaderboardUIController.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"
#include "Scripts/Controllers/UIControllers/ReviewPanel.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/RecordData.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "../Engine/StorageTestDir.h"

namespace {

using Assets::Scripts::Enum::PanelTypeEnum;
using namespace GameScreens;

// Everything drawn on a card stays inside it, cards stay on the screen, and no two buttons or texts of one
// card overlap.
TEST(Screens, PanelsFitAndNothingOverlaps) {
    ForEachScreenAtEachSize([](ReachedScreen& at) {
        const Frontend::UiRect screenRect{{0, 0}, at.viewport.logicalSize};
        for (Engine::Canvas* canvas : Frontend::RootCanvasesInDrawOrder(at.game.scene())) {
            std::vector<std::pair<Engine::GameObject*, Frontend::UiRect>> cards;
            std::vector<std::tuple<Engine::GameObject*, Engine::GameObject*, Frontend::UiRect>> parts;  // card, part
            Frontend::WalkCanvas(*canvas, [&](const Frontend::UiNode& node) {
                if (node.object->name == "Card") {
                    cards.emplace_back(node.object, node.rect);
                    return;
                }
                Engine::Transform* parent = node.object->transform().parent();
                if (parent && parent->gameObject().name == "Card" &&
                    (node.object->GetComponent<Engine::Button>() || node.object->GetComponent<Engine::Label>()))
                    parts.emplace_back(&parent->gameObject(), node.object, node.rect);
            });
            for (const auto& [card, rect] : cards) {
                EXPECT_TRUE(screenRect.Contains(rect.min) && screenRect.Contains(rect.max)) << at.where;
                EXPECT_LE(rect.max.x - rect.min.x, 880) << at.where;
                EXPECT_LE(rect.max.y - rect.min.y, 600) << at.where;
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& [card, part, rect] = parts[i];
                const Frontend::UiRect cardRect = Frontend::RectOf(*card, at.viewport.logicalSize);
                EXPECT_TRUE(cardRect.Contains(rect.min) && cardRect.Contains(rect.max)) << part->name << " leaves its card in " << at.where;
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    const auto& [card2, part2, rect2] = parts[j];
                    if (card2 != card || !part->activeInHierarchy() || !part2->activeInHierarchy()) continue;
                    EXPECT_TRUE(rect.Intersect(rect2).Empty()) << part->name << " overlaps " << part2->name << " in " << at.where;
                }
            }
        }
    });
}

// The cloud's reward offer stands clear of the shop's cards, its caption included, at both sizes.
TEST(Screens, TheCloudRewardStandsClearOfTheShopsCards) {
    const Screen* cloud = nullptr;
    for (const Screen& screen : Screens())
        if (std::string(screen.name) == "cloud_reward") cloud = &screen;
    ASSERT_NE(cloud, nullptr);
    for (const Size size : kSizes) {
        const std::unique_ptr<Game> reached = Reach(*cloud, size);
        Game& game = *reached;
        Engine::GameObject* offer = Find(game.scene(), "ShopPanel/CloudReward");
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->activeInHierarchy()) << Where(*cloud, size);
        std::vector<Frontend::UiRect> cards, parts;
        Engine::Canvas* canvas = Find(game.scene(), "ShopPanel")->GetComponent<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        Frontend::WalkCanvas(*canvas, [&](const Frontend::UiNode& node) {
            if (node.object->name == "Card") cards.push_back(node.rect);
            for (Engine::Transform* at = &node.object->transform(); at; at = at->parent())
                if (&at->gameObject() == offer) {
                    parts.push_back(node.rect);
                    break;
                }
        });
        ASSERT_FALSE(cards.empty());
        for (const Frontend::UiRect& part : parts)
            for (const Frontend::UiRect& card : cards) {
                const Frontend::UiRect margin{{card.min.x - 12, card.min.y - 12}, {card.max.x + 12, card.max.y + 12}};
                EXPECT_TRUE(part.Intersect(margin).Empty()) << "the cloud comes within 12 px of a shop card (" << part.max.x
                                                            << " against " << card.min.x << ") in " << Where(*cloud, size);
            }
    }
}

Engine::Vector2 CentreOf(const std::string& path, Engine::Scene& scene) {
    Engine::GameObject* go = Find(scene, path);
    return go ? go->GetComponent<Engine::RectTransform>()->ScreenCenter() : Engine::Vector2{-1, -1};
}

// The window's UI event path without a window: the pointer put at a point in a frame, the widget it would
// press, and Return or Escape as the window hands them over.
struct UiProbe {
    Game& game;
    Frontend::UiEventSystem events;
    explicit UiProbe(Game& g) : game(g) {
        game.scene().input().SetSource(&game.driver.input);
        game.scene().AddSystem(events);
    }
    ~UiProbe() { game.scene().RemoveSystem(events); }
    UiProbe(const UiProbe&) = delete;
    UiProbe& operator=(const UiProbe&) = delete;
    Engine::Selectable* WidgetAt(Engine::Vector2 p) {
        Engine::InputSnapshot frame;
        frame.pointerPosition = p;
        game.driver.input.Queue(frame);
        game.driver.Step();
        return events.Hovered();
    }
    // Return or Escape pressed as the window hands it over: to the UI and in the frame's keys.
    void Key(Frontend::UiKey key) {
        events.SetFrameInput({0, {key}, {}});
        Engine::InputSnapshot frame;
        frame.keysDown.set(static_cast<unsigned>(key == Frontend::UiKey::Submit ? Engine::KeyCode::Return : Engine::KeyCode::Escape));
        frame.anyKeyDown = true;
        game.driver.input.Queue(frame);
        game.driver.Step();
    }
    void Click(const std::string& path) {
        Engine::Button* button = Find(game.scene(), path)->GetComponent<Engine::Button>();
        ASSERT_EQ(WidgetAt(CentreOf(path, game.scene())), button) << path << " is covered";
        Engine::InputSnapshot down;
        down.pointerPosition = CentreOf(path, game.scene());
        down.pointerDown = true;
        game.driver.input.Queue(down);
        game.driver.Step();
        Engine::InputSnapshot up;
        up.pointerPosition = down.pointerPosition;
        up.pointerUp = true;
        game.driver.input.Queue(up);
        game.driver.Step();
    }
};

// A panel that opens over a round lies above the round's strip and keyboard: its buttons take the pointer
// and Escape reaches it.
TEST(Screens, APanelOverARoundIsAboveTheStripAndTheKeyboard) {
    Game game("TypeAndThrow");
    game.driver.Step(2);
    game.Play(16.0f);
    ASSERT_TRUE(RaceShowing(game.scene()));
    ASSERT_TRUE(Find(game.scene(), "KeyboardCanvas")->GetComponent<Engine::Canvas>()->IsShown());
    UiProbe probe(game);
    Open(game.scene(), PanelTypeEnum::Loose);
    game.driver.StepSeconds(3.5);  // the menu button shows after the skip offer's 3 s
    for (const char* button : {"LoosePanel/Card/Skip", "LoosePanel/Card/Menu"}) {
        Engine::Selectable* hit = probe.WidgetAt(CentreOf(button, game.scene()));
        EXPECT_EQ(hit, Find(game.scene(), button)->GetComponent<Engine::Button>()) << button;
    }
    probe.Key(Frontend::UiKey::Cancel);  // the panel's Menu, which asks before the battle is left
    game.driver.Step(2);
    EXPECT_TRUE(Find(game.scene(), "LeaveBattleCanvas")->GetComponent<Engine::Canvas>()->IsShown());
}

// The win panel: Return takes the free reward (not the video), and the won round's progress link is lit in
// its own colour, not the greyed look of a disabled control.
TEST(Screens, TheWinPanelTakesTheFreeRewardOnReturnAndLightsTheWonRound) {
    Game game("TowerType");
    game.driver.Step(2);
    ASSERT_TRUE(game.PlayUntil([&] { return PanelShown(game.scene(), "WinPanel"); }, 40));
    game.driver.Step(2);
    auto* link = Find(game.scene(), "WinPanel/Card/GiftChain/Link0");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(Find(game.scene(), "WinPanel/Card/GiftChain/Link0/Lit")->GetComponent<Engine::Image>()->enabled());
    for (Engine::Transform* t = &link->transform(); t; t = t->parent()) {
        auto* widget = t->gameObject().GetComponent<Engine::Selectable>();
        if (widget && widget->enabled()) {
            EXPECT_TRUE(widget->IsInteractable()) << t->gameObject().name << " greys the lit link";
        }
    }
    int taken = 0, videos = 0;
    Find(game.scene(), "WinPanel/Card/Skip")->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++taken; });
    Find(game.scene(), "WinPanel/Card/Stop")->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++videos; });
    UiProbe probe(game);
    probe.Key(Frontend::UiKey::Submit);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(videos, 0);
}

using TestSupport::HaveDisplay;
using TestSupport::LoadArgb;
using TestSupport::PixelAt;
using TestSupport::ShotDir;

int Distance(Uint32 argb, Engine::Color c) {
    auto ch = [](Uint32 v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    auto b = [](float f) { return static_cast<int>(f * 255.0f + 0.5f); };
    return std::abs(ch(argb, 16) - b(c.r)) + std::abs(ch(argb, 8) - b(c.g)) + std::abs(ch(argb, 0) - b(c.b));
}

int Distance(Uint32 a, Uint32 b) {
    auto ch = [](Uint32 v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    return std::abs(ch(a, 16) - ch(b, 16)) + std::abs(ch(a, 8) - ch(b, 8)) + std::abs(ch(a, 0) - ch(b, 0));
}

// Not blank: a good share of the picture differs from its top left pixel (the sky).
void ExpectNotBlank(const SDL_Surface& s, const std::string& where) {
    const Uint32 sky = PixelAt(s, 0, 0);
    int differ = 0, total = 0;
    for (int y = 0; y < s.h; y += 4)
        for (int x = 0; x < s.w; x += 4, ++total)
            if (PixelAt(s, x, y) != sky) ++differ;
    EXPECT_GT(differ, total / 20) << where << " is blank";
}

// A label shows: enough pixels of its colour inside its rectangle.
void ExpectLabelShows(const SDL_Surface& s, Engine::Scene& scene, const std::string& path, const Frontend::Viewport& v,
                      const std::string& where) {
    Engine::GameObject* go = Find(scene, path);
    ASSERT_NE(go, nullptr) << path;
    const auto* label = go->GetComponent<Engine::Label>();
    ASSERT_NE(label, nullptr) << path;
    EXPECT_FALSE(label->text().empty()) << path << " has no text in " << where;
    const Frontend::UiRect r = Frontend::RectOf(*go, v.logicalSize);
    const Frontend::PixelRect p = v.ToPixels(r.min, r.max);
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(p.y)); y < std::min(s.h, static_cast<int>(p.y + p.h)); ++y)
        for (int x = std::max(0, static_cast<int>(p.x)); x < std::min(s.w, static_cast<int>(p.x + p.w)); ++x)
            if (Distance(PixelAt(s, x, y), label->color) < 60) ++ink;
    EXPECT_GT(ink, 30) << path << " does not show in " << where;
}

TEST(Screens, EveryScreenIsDrawnWithItsTexts) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    ForEachScreenAtEachSize([](ReachedScreen& at) {
        std::string error;
        auto window = TestSupport::OpenOffscreenWindow(error, at.size.w, at.size.h);
        ASSERT_NE(window, nullptr) << error;
        window->Attach(at.game.scene());
        at.game.driver.Step(8);
        window->Present();
        const std::filesystem::path file =
            ShotDir() / (std::string(at.screen.name) + "_" + std::to_string(at.size.w) + "x" + std::to_string(at.size.h) + ".png");
        ASSERT_TRUE(window->SaveScreenshot(file, error)) << error;
        SDL_Surface* shot = LoadArgb(file);
        ASSERT_NE(shot, nullptr) << file;
        EXPECT_EQ(shot->w, at.size.w);
        EXPECT_EQ(shot->h, at.size.h);
        ExpectNotBlank(*shot, at.where);
        for (const std::string& label : at.screen.labels) ExpectLabelShows(*shot, at.game.scene(), label, window->viewport(), at.where);
        SDL_FreeSurface(shot);
        window->Detach();
    });
}

// --- The world of each round ------------------------------------------------------------------------------

// A rectangle in logical pixels, y down.
struct Box2 {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Engine::Vector2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] float W() const { return x1 - x0; }
    [[nodiscard]] float H() const { return y1 - y0; }
    [[nodiscard]] Box2 Clip(const Box2& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// Where the camera draws a set of world points (those in front of it), in logical pixels.
Box2 Project(const Engine::Camera& camera, const std::vector<Engine::Vector3>& points, float logicalHeight) {
    Box2 b;
    for (const Engine::Vector3& p : points) {
        const Engine::Vector3 s = camera.WorldToScreenPoint(p);
        if (s.z > camera.nearClipPlane) b.Add({s.x, logicalHeight - s.y});
    }
    return b;
}

// The corners of a mesh's shape (a plane's 10 x 10 square, a box's unit cube) in the world, cut to what lies at
// least `ahead` units in front of the camera along its view (long lanes reach behind it).
std::vector<Engine::Vector3> Corners(const Engine::MeshRenderer& r, const Engine::Camera& camera, float ahead) {
    const Engine::Transform& t = r.transform();
    const bool plane = r.shape == Engine::PrimitiveShape::Plane;
    const float h = plane ? 5.0f : 0.5f;
    std::vector<Engine::Vector3> out;
    const Engine::Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
    constexpr int kSteps = 16;  // along each edge, so that a lane cut by the camera keeps its visible part
    for (int i = 0; i <= kSteps; ++i)
        for (float zs : {-1.0f, 1.0f})
            for (float ys : {-1.0f, 1.0f}) {
                const float u = -h + 2 * h * static_cast<float>(i) / kSteps;
                const Engine::Vector3 p = t.TransformPoint({u, plane ? 0 : ys * h, zs * h});
                if (Engine::Vector3::Dot(p - eye, forward) >= ahead) out.push_back(p);
            }
    return out;
}

Box2 MeshesBox(const std::vector<Engine::MeshRenderer*>& meshes, const Engine::Camera& camera, float logicalHeight) {
    std::vector<Engine::Vector3> points;
    for (const Engine::MeshRenderer* m : meshes)
        if (m->IsVisible())
            for (const Engine::Vector3& p : Corners(*m, camera, 1.0f)) points.push_back(p);
    return Project(camera, points, logicalHeight);
}

// A sprite's picture: its quad, facing the camera.
Box2 SpriteBox(const Engine::SpriteRenderer& r, const Engine::Camera& camera, float logicalHeight) {
    const Engine::Transform& t = r.transform();
    const Engine::Vector3 s = t.lossyScale();
    const float w = r.size.x * std::abs(s.x), h = r.size.y * std::abs(s.y);
    const Engine::Vector3 up = camera.transform().up(), right = camera.transform().right();
    const Engine::Vector3 base = t.position() - up * (r.pivot.y * h) - right * ((r.pivot.x - 0.5f) * w);
    return Project(camera, {base - right * (w / 2), base + right * (w / 2), base + up * h - right * (w / 2), base + up * h + right * (w / 2)},
                   logicalHeight);
}

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (Engine::Transform* c : parent->transform().children())
        if (c->gameObject().name == name) return &c->gameObject();
    return nullptr;
}

// One round as the checks see it: its scene's root, whether it is playing, its hero, and its own objects.
struct Round {
    const char* mode;
    const char* root;
    std::function<bool(Engine::Scene&)> playing;
    std::function<Engine::GameObject*(Engine::Scene&)> hero;
};

template <class TMode>
bool Playing(Engine::Scene& s) {
    auto* m = s.FindFirst<TMode>(true);
    return m && m->IsGamePlaying();
}

template <class TMode>
Engine::GameObject* HeroOf(Engine::Scene& s) {
    auto* m = s.FindFirst<TMode>(true);
    if (!m || !m->_environmentController) return nullptr;
    auto* hero = m->_environmentController->_playerModelController;
    return hero ? &hero->gameObject() : nullptr;
}

const std::vector<Round>& Rounds() {
    namespace M = Assets::Scripts::Managers;
    static const std::vector<Round> rounds = {
        {"KeyDash", "KeyDash", Playing<M::KeyDashLevelManager>, HeroOf<M::KeyDashLevelManager>},
        {"RunWithObstacles", "ObstacleRun", Playing<M::TypeWithObstaclesLevelManager>, HeroOf<M::TypeWithObstaclesLevelManager>},
        {"TypeAndThrow", "TypeAndThrow", Playing<M::TypeAndThrowLevelManager>, HeroOf<M::TypeAndThrowLevelManager>},
        {"TowerType", "TowerType", Playing<M::TowerTypeLevelManager>, HeroOf<M::TowerTypeLevelManager>},
    };
    return rounds;
}

// When a round is set up, playing and decided (or left), in frames of the harness playing from the start: the game is
// deterministic, so a second run meets the same moments.
struct Moments {
    int shown = -1, playing = -1, decided = -1;
};

template <class TStep>
Moments PlayRound(Game& game, const Round& round, TStep&& onFrame) {
    Moments m;
    game.scene().input().SetSource(&game.driver.input);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    App::Autoplayer player(game.scene(), *game.flow.gameManager, game.driver.input, 10.0f, 0.05f, 7, quiet);
    constexpr int kMostFrames = 60 * 60;
    for (int frame = 0; frame < kMostFrames && m.decided < 0; ++frame) {
        player.BeforeFrame(TestSupport::FrameDriver::kStep);
        game.driver.Step();
        player.AfterFrame();
        if (m.shown < 0 && RaceShowing(game.scene())) m.shown = frame;
        const bool playing = round.playing(game.scene());
        if (m.playing < 0 && playing) m.playing = frame;
        // A round may be won before its count-down ends (the tower takes keys from its set-up on).
        if ((m.playing >= 0 && !playing) || (m.shown >= 0 && !RaceShowing(game.scene()))) m.decided = frame;
        onFrame(frame);
    }
    std::fclose(quiet);
    return m;
}

// The share of the commonest colour (channels to 5 bits) in a rectangle of device pixels.
float CommonestColourShare(const SDL_Surface& s, int x0, int y0, int x1, int y1) {
    std::map<Uint32, int> counts;
    int total = 0;
    for (int y = std::max(0, y0); y < std::min(s.h, y1); y += 2)
        for (int x = std::max(0, x0); x < std::min(s.w, x1); x += 2, ++total) ++counts[TestSupport::PixelAt(s, x, y) & 0xF8F8F8];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return total ? static_cast<float>(most) / static_cast<float>(total) : 1.0f;
}

// Each round's world, at the start of its count-down, in the middle of play and at its end, at both sizes: no
// colour fills more than 45 % of the world; the mode's own objects are on screen at their sizes; no two name
// tags overlap; the hero keeps its picture's own colours. The middle shots are kept for docs/screens.
TEST(Screens, EachRoundsWorldShowsItsOwnScene) {
    if (!TestSupport::HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    namespace Models = Assets::Scripts::Models;
    for (const Round& round : Rounds()) {
        Moments when;  // the same at every window size
        {
            Game rehearsal(round.mode);
            rehearsal.driver.Step(2);
            when = PlayRound(rehearsal, round, [](int) {});
        }
        ASSERT_GE(when.decided, 0) << round.mode << " was never decided";
        for (const Size size : kSizes) {
            const std::pair<const char*, int> shots[] = {
                {"start", when.shown + 2}, {"middle", (std::max(when.playing, when.shown) + when.decided) / 2}, {"end", when.decided - 10}};  // the picture comes 5 frames after its moment

            Game game(round.mode);
            std::string error;
            auto window = TestSupport::OpenOffscreenWindow(error, size.w, size.h);
            ASSERT_NE(window, nullptr) << error;
            // The window is attached only for its pictures: a frame drawn every step would make the run slow.
            Frontend::SetScreenSize(game.scene(), window->viewport().logicalSize);
            game.driver.Step(2);
            PlayRound(game, round, [&](int frame) {
                for (const auto& [moment, at] : shots) {
                    if (frame != at) continue;
                    const std::string where = std::string(round.mode) + " at the " + moment + " at " + std::to_string(size.w) + "x" +
                                              std::to_string(size.h);
                    Engine::Scene& scene = game.scene();
                    window->Attach(scene);
                    struct Detach {
                        Frontend::Window& window;
                        Game& game;
                        ~Detach() {
                            window.Detach();
                            game.scene().input().SetSource(&game.driver.input);  // the harness types on
                        }
                    } detach{*window, game};
                    game.driver.Step(5);  // the window lays out and draws its first frames over the scene
                    window->Present();
                    const Frontend::Viewport& v = window->viewport();
                    const std::filesystem::path file = TestSupport::ShotDir() / ("round_" + std::string(round.mode) + "_" + moment + "_" +
                                                                                 std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
                    ASSERT_TRUE(window->SaveScreenshot(file, error)) << error;
                    SDL_Surface* shot = TestSupport::LoadArgb(file);
                    ASSERT_NE(shot, nullptr);

                    // The world: under the top bar, down to the typing strip (or the screen's foot).
                    float worldBottom = v.logicalSize.y;
                    if (Engine::GameObject* strip = Find(scene, "TypingStripCanvas/TypingStrip"); strip && strip->activeInHierarchy())
                        worldBottom = v.logicalSize.y - Frontend::RectOf(*strip, v.logicalSize).max.y;  // its top, y down
                    const Box2 world{0, 96, v.logicalSize.x, worldBottom};
                    EXPECT_LE(CommonestColourShare(*shot, 0, static_cast<int>(world.y0 * v.scale), shot->w, static_cast<int>(world.y1 * v.scale)),
                              0.45f)
                        << where << ": one colour fills the world";

                    const Engine::Camera* camera = Engine::Camera::Main(scene);
                    ASSERT_NE(camera, nullptr);
                    const float lh = v.logicalSize.y;
                    Engine::GameObject* root = nullptr;
                    for (Engine::GameObject* r : scene.RootObjects())
                        if (r->name == round.root) root = r;
                    ASSERT_NE(root, nullptr) << where;
                    // Shown: enough of it inside the world. Whole: all of it on the screen.
                    auto expectShown = [&](const Box2& b, float w, float h, const std::string& what) {
                        const Box2 in = b.Clip(world);
                        EXPECT_FALSE(in.Empty()) << where << ": " << what << " is not in view";
                        if (in.Empty()) return;
                        EXPECT_GE(in.W(), w) << where << ": " << what;
                        EXPECT_GE(in.H(), h) << where << ": " << what;
                    };
                    auto expectWhole = [&](const Box2& b, float w, float h, const std::string& what) {
                        const Box2 screen{-1, 96 - 1, v.logicalSize.x + 1, worldBottom + 1};
                        EXPECT_TRUE(!b.Empty() && b.x0 >= screen.x0 && b.x1 <= screen.x1 && b.y0 >= screen.y0 && b.y1 <= screen.y1)
                            << where << ": " << what << " leaves the world (" << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1 << ")";
                        EXPECT_GE(b.W(), w) << where << ": " << what;
                        EXPECT_GE(b.H(), h) << where << ": " << what;
                    };

                    // The hero: at least 96 px tall, in view, drawn untinted.
                    Engine::GameObject* hero = round.hero(scene);
                    ASSERT_NE(hero, nullptr) << where;
                    auto heroPicture = [](Engine::GameObject& holder) -> Engine::SpriteRenderer* {
                        for (auto* r : holder.GetComponentsInChildren<Engine::SpriteRenderer>())
                            if (r->gameObject().name.rfind("Hero.", 0) == 0) return r;  // the pool's hero, not its accessory or tag
                        return nullptr;
                    };
                    auto* picture = heroPicture(*hero);
                    ASSERT_NE(picture, nullptr) << where << ": the hero has no picture";
                    const Box2 heroBox = SpriteBox(*picture, *camera, lh);
                    expectShown(heroBox, 48, 96, "the hero");
                    EXPECT_EQ(picture->color, Engine::Color::White()) << where << ": the hero's picture is tinted";
                    for (const Frontend::WorldPiece& piece : Frontend::BuildWorldFrame(scene, v).pieces)
                        if (piece.sprite == picture->sprite.name) {
                            EXPECT_EQ(piece.tint, Engine::Color::White()) << where << ": the hero's picture is drawn tinted";
                        }

                    const std::string mode = round.mode;
                    if (mode == "KeyDash") {
                        std::vector<Engine::MeshRenderer*> lanes;
                        for (auto* m : Child(root, "Ground")->GetComponentsInChildren<Engine::MeshRenderer>())
                            if (m->gameObject().name == "Track") lanes.push_back(m);
                        ASSERT_EQ(lanes.size(), 3u) << where;
                        for (auto* lane : lanes) expectShown(MeshesBox({lane}, *camera, lh), 40, 40, "a lane");
                        Engine::GameObject* finish = Child(Child(root, "KeyDashFinish"), "KeyDashFinishLine");
                        ASSERT_NE(finish, nullptr);
                        if (std::string(moment) != "start") {  // shown from the end of the count-down
                            EXPECT_TRUE(finish->activeInHierarchy()) << where;
                            expectShown(MeshesBox(finish->GetComponentsInChildren<Engine::MeshRenderer>(), *camera, lh), 40, 4, "the finish");
                        }
                    } else if (mode == "RunWithObstacles") {
                        // The hero's next standing wall, while one stands.
                        auto* builder = Child(root, "ObstacleRunHeroWalls")->GetComponent<Assets::Scripts::ObstacleBuilder>();
                        for (Models::ObstacleModel* wall : builder->ObstacleWithTextModels()) {
                            if (!wall || wall->IsDestroyed() || !wall->IsEnabled) continue;
                            std::vector<Engine::MeshRenderer*> blocks;
                            for (auto* m : wall->gameObject().GetComponentsInChildren<Engine::MeshRenderer>())
                                if (m->gameObject().name == "WallBlock") blocks.push_back(m);
                            if (!blocks.empty()) expectShown(MeshesBox(blocks, *camera, lh), 40, 20, "the current wall");
                            break;
                        }
                    } else if (mode == "TypeAndThrow") {
                        std::vector<Engine::MeshRenderer*> tiles;
                        for (auto* m : scene.FindAll<Engine::MeshRenderer>())
                            if (m->gameObject().name == "Tile") tiles.push_back(m);
                        const Box2 ground = MeshesBox(tiles, *camera, lh).Clip(world);
                        EXPECT_GE(ground.W(), v.logicalSize.x - 2) << where << ": the ground runs out";
                        auto* pursuer = heroPicture(*Child(root, "TypeAndThrowPursuer"));
                        ASSERT_NE(pursuer, nullptr) << where;
                        expectShown(SpriteBox(*pursuer, *camera, lh), 48, 96, "the pursuer");
                        for (auto* item : scene.FindAll<Models::ThrowModel>())
                            if (auto* look = item->gameObject().GetComponent<Engine::SpriteRenderer>())
                                expectWhole(SpriteBox(*look, *camera, lh), 16, 16, "the thrown item");
                    } else if (mode == "TowerType") {
                        std::vector<Engine::MeshRenderer*> blocks;
                        for (auto* m : Child(root, "TowerTypeTower")->GetComponentsInChildren<Engine::MeshRenderer>()) blocks.push_back(m);
                        if (!blocks.empty()) expectWhole(MeshesBox(blocks, *camera, lh), 60, 20, "the tower");
                    }

                    // Name tags: one line each, none over another.
                    std::vector<std::pair<std::string, Box2>> tags;
                    for (auto* label : scene.FindAll<Engine::Label>()) {
                        const std::string& name = label->gameObject().name;
                        if (name.size() < 7 || name.compare(name.size() - 7, 7, "NameTag") != 0 || label->text().empty()) continue;
                        const Engine::Vector3 c = camera->WorldToScreenPoint(label->transform().position());
                        if (c.z < camera->nearClipPlane) continue;
                        const float w = 0.55f * label->fontSize * static_cast<float>(label->text().size()), h = label->fontSize;
                        tags.emplace_back(label->text(), Box2{c.x - w / 2, lh - c.y - h / 2, c.x + w / 2, lh - c.y + h / 2});
                    }
                    for (std::size_t i = 0; i < tags.size(); ++i)
                        for (std::size_t j = i + 1; j < tags.size(); ++j)
                            EXPECT_TRUE(tags[i].second.Clip(tags[j].second).Empty())
                                << where << ": the name tags " << tags[i].first << " and " << tags[j].first << " overlap";
                    SDL_FreeSurface(shot);
                }
            });
        }
    }
}

// The pixels of the object at `path` in the window's next presented picture, row by row.
std::vector<Uint32> DrawnPixelsOf(Frontend::Window& window, Engine::Scene& scene, const std::string& path,
                                  const std::filesystem::path& file) {
    window.Present();
    std::string error;
    EXPECT_TRUE(window.SaveScreenshot(file, error)) << error;
    SDL_Surface* shot = LoadArgb(file);
    std::vector<Uint32> pixels;
    if (!shot) return pixels;
    const Frontend::UiRect r = Frontend::RectOf(*Find(scene, path), window.viewport().logicalSize);
    const Frontend::PixelRect p = window.viewport().ToPixels(r.min, r.max);
    for (int y = std::max(0, static_cast<int>(p.y)); y < std::min(shot->h, static_cast<int>(p.y + p.h)); ++y)
        for (int x = std::max(0, static_cast<int>(p.x)); x < std::min(shot->w, static_cast<int>(p.x + p.w)); ++x)
            pixels.push_back(PixelAt(*shot, x, y));
    SDL_FreeSurface(shot);
    return pixels;
}

// How many pixels clearly changed between two pictures of one region.
int ClearlyDiffering(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += Distance(a[i], b[i]) >= 150;
    return n;
}

// Nothing covered: on every screen, at both sizes, the centre of each usable control on a shown canvas is where
// the pointer reaches that very control through the UI's event path (no card, veil or other canvas over it).
TEST(Screens, EveryUsableControlTakesThePointerAtItsCentre) {
    ForEachScreenAtEachSize([](ReachedScreen& at) {
        UiProbe probe(at.game);
        // The controls a pop-up's veil drawn after them covers on purpose are left out.
        for (Engine::Selectable* control : UsableControls(at.game.scene(), at.viewport.logicalSize)) {
            auto* rect = control->gameObject().GetComponent<Engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            Engine::Selectable* hit = probe.WidgetAt(rect->ScreenCenter());
            EXPECT_EQ(hit, control) << control->gameObject().name << " is covered by "
                                    << (hit ? hit->gameObject().name : std::string("nothing")) << " in " << at.where;
        }
    });
}

// Leaving a battle from its middle asks first: Escape in the lobby or in a round, and the Menu of the lose
// panel. Continue (or Escape) goes back to where the player was; Menu leaves, and nothing of the battle goes on.
TEST(Screens, LeavingABattleFromItsMiddleAsksFirst) {
    const auto asked = [](Game& game) { return PanelShown(game.scene(), "LeaveBattleCanvas"); };
    {
        SCOPED_TRACE("the lobby");
        Game game;
        game.driver.Step(2);
        UiProbe probe(game);
        probe.Click("MainPanel/Card/Play");
        ASSERT_TRUE(PanelShown(game.scene(), "LobbyPanel"));
        probe.Key(Frontend::UiKey::Cancel);
        EXPECT_TRUE(asked(game));
        probe.Key(Frontend::UiKey::Cancel);  // Escape again: Continue
        EXPECT_FALSE(asked(game));
        EXPECT_TRUE(PanelShown(game.scene(), "LobbyPanel"));
        probe.Key(Frontend::UiKey::Cancel);
        probe.Click("LeaveBattleCanvas/Card/Menu");
        EXPECT_FALSE(asked(game));
        EXPECT_TRUE(PanelShown(game.scene(), "MainPanel"));
        game.driver.StepSeconds(14);  // the lobby's count would have started the battle by now
        EXPECT_TRUE(PanelShown(game.scene(), "MainPanel"));
        EXPECT_FALSE(PanelShown(game.scene(), "GamePanel"));
    }
    {
        SCOPED_TRACE("a round");
        Game game("KeyDash");
        game.driver.Step(2);
        game.Play(14.0f);
        ASSERT_TRUE(RaceShowing(game.scene()));
        UiProbe probe(game);
        auto* race = game.scene().FindFirst<Assets::Scripts::Managers::KeyDashLevelManager>(true);
        ASSERT_TRUE(race && !race->_inputSequences.empty());
        Wordloom::InputSequence& sequence = *race->_inputSequences.front();
        const auto runners = [&] {
            std::vector<Engine::Vector3> at;
            for (auto* rival : game.scene().FindAll<Assets::Scripts::Controllers::KeyDashEnemyModelController>(true))
                at.push_back(rival->transform().position());
            return at;
        };
        // The right next letter each frame, as a player who keeps typing would.
        const auto typeFor = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                if (!sequence.RemainingText().empty()) game.driver.input.QueueText(std::u16string(sequence.RemainingText().substr(0, 1)));
                game.driver.Step();
            }
        };
        probe.Key(Frontend::UiKey::Cancel);
        EXPECT_TRUE(asked(game));
        // While the question is open the round waits: the rivals stand and the keyboard types nothing.
        const std::vector<Engine::Vector3> standing = runners();
        ASSERT_FALSE(standing.empty());
        const int typed = sequence.Progress();
        typeFor(180);
        EXPECT_EQ(sequence.Progress(), typed) << "a letter typed behind the question";
        const std::vector<Engine::Vector3> after = runners();
        for (std::size_t i = 0; i < standing.size() && i < after.size(); ++i)
            EXPECT_LT((after[i] - standing[i]).Length(), 1e-3f) << "rival " << i << " ran on behind the question";
        probe.Click("LeaveBattleCanvas/Card/Continue");
        EXPECT_FALSE(asked(game));
        EXPECT_TRUE(RaceShowing(game.scene()));
        // Continue: the round goes on, and so does the typing.
        typeFor(120);
        EXPECT_GT(sequence.Progress(), typed);
        bool ranOn = false;
        const std::vector<Engine::Vector3> resumed = runners();
        for (std::size_t i = 0; i < standing.size() && i < resumed.size(); ++i) ranOn = ranOn || (resumed[i] - standing[i]).Length() > 0.1f;
        EXPECT_TRUE(ranOn);
        probe.Key(Frontend::UiKey::Cancel);
        probe.Click("LeaveBattleCanvas/Card/Menu");
        EXPECT_FALSE(RaceShowing(game.scene()));
        EXPECT_TRUE(PanelShown(game.scene(), "MainPanel"));
    }
    // A round of each mode, and one left in its count-down: the round is closed, its keyboard, strip and world
    // gone with it.
    for (const Round& round : Rounds())
        for (const float seconds : {0.5f, 2.5f}) {  // after the round shows
            SCOPED_TRACE(std::string(round.mode) + ", " + std::to_string(seconds) + " s into the round");
            Game game(round.mode);
            game.driver.Step(2);
            ASSERT_TRUE(game.PlayUntil([&] { return RaceShowing(game.scene()); }, 20));
            game.Play(seconds);
            UiProbe probe(game);
            probe.Key(Frontend::UiKey::Cancel);
            EXPECT_TRUE(asked(game));
            probe.Click("LeaveBattleCanvas/Card/Continue");
            EXPECT_FALSE(asked(game));
            EXPECT_TRUE(RaceShowing(game.scene()));
            probe.Key(Frontend::UiKey::Cancel);
            probe.Click("LeaveBattleCanvas/Card/Menu");
            game.driver.Step(2);
            EXPECT_FALSE(RaceShowing(game.scene()));
            EXPECT_TRUE(PanelShown(game.scene(), "MainPanel"));
            EXPECT_FALSE(PanelShown(game.scene(), "KeyboardCanvas"));
            EXPECT_FALSE(PanelShown(game.scene(), "TypingStripCanvas"));
            EXPECT_FALSE(Find(game.scene(), round.root)->activeSelf()) << "the round's world stays";
        }
    {
        SCOPED_TRACE("the lose panel's Menu");
        Game game("TypeAndThrow");
        game.driver.Step(2);
        game.Play(14.0f);
        UiProbe probe(game);
        Open(game.scene(), PanelTypeEnum::Loose);
        game.driver.StepSeconds(3.5);
        probe.Click("LoosePanel/Card/Menu");
        EXPECT_TRUE(asked(game));
        EXPECT_TRUE(PanelShown(game.scene(), "LoosePanel"));
        probe.Click("LeaveBattleCanvas/Card/Continue");
        EXPECT_TRUE(PanelShown(game.scene(), "LoosePanel"));
        probe.Click("LoosePanel/Card/Menu");
        probe.Click("LeaveBattleCanvas/Card/Menu");
        EXPECT_FALSE(PanelShown(game.scene(), "LoosePanel"));
        EXPECT_TRUE(PanelShown(game.scene(), "MainPanel"));
    }
}

// The roulette's arrow swings where the player sees it: the drawn arc changes from one moment to the next.
TEST(Screens, TheRoulettesArrowIsDrawnWhereItPoints) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    Game game("TowerType");
    Frontend::WindowOptions options;
    options.offscreen = true;
    options.assetsDir = TB_ASSETS_DIR;
    std::string error;
    auto window = Frontend::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(game.scene());
    game.driver.Step(2);
    ASSERT_TRUE(game.PlayUntil([&] { return PanelShown(game.scene(), "WinPanel"); }, 40));
    game.driver.Step(20);
    const std::filesystem::path file = ShotDir() / "roulette.png";
    const std::vector<Uint32> before = DrawnPixelsOf(*window, game.scene(), "WinPanel/Card/Roulette", file);
    game.driver.Step(15);
    const std::vector<Uint32> after = DrawnPixelsOf(*window, game.scene(), "WinPanel/Card/Roulette", file);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_GT(ClearlyDiffering(before, after), 200) << "the arrow is drawn in the same place while it turns";
    window->Detach();
}

// The world pass draws what the main camera sees behind the UI: ground, boxes, a ball and a picture.
TEST(Screens, TheWorldIsDrawnFromTheMainCamera) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    TestSupport::FrameDriver d;
    Engine::Scene& scene = *d.scene;
    auto& cam = scene.CreateObject("Camera");
    cam.tag = std::string(Engine::Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 4, -12});
    cam.transform().LookAt(Engine::Vector3{0, 0.5f, 0});
    auto& camera = cam.AddComponent<Engine::Camera>();
    auto& env = scene.CreateObject("Environment").AddComponent<Engine::Environment>();
    Engine::Material sky("Sky", "SkyGradient");
    sky.SetColor(Engine::Environment::kSkyTopColor, {0.37f, 0.78f, 0.95f, 1});
    sky.SetColor(Engine::Environment::kSkyHorizonColor, {0.79f, 0.94f, 1, 1});
    env.skybox = &sky;
    env.fog = {true, {0.79f, 0.94f, 1, 1}, 20, 60};
    auto& sunObject = scene.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({50, -30, 0});
    env.sun = &sunObject.AddComponent<Engine::Light>();
    auto mesh = [&](Engine::PrimitiveShape shape, Engine::Vector3 at, Engine::Vector3 scale, Engine::Color color) {
        auto& go = scene.CreateObject("Mesh");
        go.transform().SetPosition(at);
        go.transform().SetLocalScale(scale);
        auto& m = go.AddComponent<Engine::MeshRenderer>();
        m.shape = shape;
        m.color = color;
    };
    mesh(Engine::PrimitiveShape::Plane, {0, 0, 20}, {2, 1, 6}, {0.45f, 0.8f, 0.4f, 1});
    mesh(Engine::PrimitiveShape::Box, {-3, 0.75f, 2}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.45f, 0.3f, 1});
    mesh(Engine::PrimitiveShape::Sphere, {3, 1, 2}, {2, 2, 2}, {0.95f, 0.75f, 0.2f, 1});
    mesh(Engine::PrimitiveShape::Capsule, {0, 1, 6}, {1, 1, 1}, {0.6f, 0.5f, 0.9f, 1});
    mesh(Engine::PrimitiveShape::Box, {0, 1, 40}, {3, 2, 1}, {0.9f, 0.45f, 0.3f, 1});  // far, in the fog
    auto& hero = scene.CreateObject("Hero");
    hero.transform().SetPosition({0, 1.2f, 0});
    hero.AddComponent<Engine::SpriteRenderer>().sprite = {"leaderboard_open", {64, 64}};

    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(scene);
    d.Step(2);
    window->Present();
    const std::filesystem::path file = ShotDir() / "world_1280x720.png";
    ASSERT_TRUE(window->SaveScreenshot(file, error)) << error;
    window->Detach();
    SDL_Surface* shot = LoadArgb(file);
    ASSERT_NE(shot, nullptr);
    ExpectNotBlank(*shot, "the world");
    // The box at the left is drawn where the camera projects it, in its own (shaded) colour, not the sky's.
    const Engine::Vector3 box = camera.WorldToScreenPoint({-3, 0.75f, 2});
    const Uint32 at = PixelAt(*shot, static_cast<int>(box.x), 720 - static_cast<int>(box.y));
    EXPECT_GT((at >> 16) & 0xFF, (at & 0xFF) + 40) << std::hex << at;  // reddish, where the sky is blue
    SDL_FreeSurface(shot);
}

// On a display without a graphics card (this virtual one) the window draws with SDL's own software renderer
// when nothing names one, and the probe of the display's OpenGL, where there is one, names a software one.
TEST(Screens, WithoutAGraphicsCardTheWindowDrawsInSoftware) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    const char* set = std::getenv("SDL_RENDER_DRIVER");
    const std::string hint = set ? set : "";
    unsetenv("SDL_RENDER_DRIVER");
    const std::string gl = Frontend::ProbeGlRenderer();
    if (!gl.empty()) {
        EXPECT_TRUE(Frontend::IsSoftwareGl(gl)) << gl;
    }
    for (const bool offscreen : {false, true}) {
        Frontend::WindowOptions options;
        options.offscreen = offscreen;
        std::string error;
        auto window = Frontend::Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        EXPECT_EQ(window->RendererName(), "software") << (offscreen ? "off-screen" : "on screen");
    }
    if (set) setenv("SDL_RENDER_DRIVER", hint.c_str(), 1);
}

// A still menu is not drawn again, also while the frame-rate figures in the corner change with the frames'
// durations; the loop then waits for events. A change on the screen is drawn in its frame.
TEST(Screens, AStillScreenIsNotDrawnAgain) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    Game game;
    Frontend::WindowOptions options;
    options.assetsDir = TB_ASSETS_DIR;
    std::string error;
    auto window = Frontend::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(game.scene());
    auto frames = [&](int n, float step) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents();
            game.driver.Step(1, step);
            window->Present();
        }
    };
    frames(120, 1.0f / 60);  // shown, faded in
    auto* average = Find(game.scene(), "FpsOverlay/Pill/Average")->GetComponent<Engine::Label>();
    const std::string figure = average->text();
    const std::uint64_t drawn = window->DrawnFrames();
    for (const float step : {1.0f / 30, 1.0f / 45, 1.0f / 20}) frames(20, step);
    EXPECT_NE(average->text(), figure) << "the figures did not change";
    EXPECT_EQ(window->DrawnFrames(), drawn) << "a still screen was drawn again";
    EXPECT_TRUE(Frontend::NextFrameWait(window->UnchangedFrames(), 60).untilEvent);

    Find(game.scene(), "MainPanel/Card/Settings")->GetComponent<Engine::RectTransform>()->anchoredPosition.y += 40;
    frames(1, 1.0f / 60);
    EXPECT_EQ(window->DrawnFrames(), drawn + 1);
    EXPECT_EQ(window->UnchangedFrames(), 0);
    EXPECT_FALSE(Frontend::NextFrameWait(window->UnchangedFrames(), 60).untilEvent);
    window->Detach();
}

// The window's own events reach the game: a click opens the settings, Escape goes back to the menu, typed text
// arrives as UTF-16 in the same frame, and closing the window is reported.
TEST(Screens, WindowEventsReachTheGame) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    Game game;
    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(game.scene());
    auto frame = [&] {
        EXPECT_TRUE(window->PumpEvents());
        game.driver.Step();
        window->Present();
    };
    frame();
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    const Engine::Vector2 at = Find(game.scene(), "MainPanel/Card/Settings")->GetComponent<Engine::RectTransform>()->ScreenCenter();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(720 - at.y);
        push(e);
        frame();
    }
    auto* settings = Find(game.scene(), "SettingsPanel")->GetComponent<Engine::Canvas>();
    auto* menu = Find(game.scene(), "MainPanel")->GetComponent<Engine::Canvas>();
    EXPECT_TRUE(settings->enabled());
    EXPECT_FALSE(menu->enabled());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    frame();
    EXPECT_FALSE(settings->enabled());
    EXPECT_TRUE(menu->enabled());  // the game flow goes back to the menu

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ы!");
    push(text);
    frame();
    EXPECT_EQ(game.scene().input().InputString(), u"ы!");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->PumpEvents());
    window->Detach();
}

// A window of the game on the offscreen display, stepped and presented one frame at a time, fed SDL events.
struct GameWindow {
    Game game;
    std::unique_ptr<Frontend::Window> window;
    GameWindow() {
        Frontend::WindowOptions options;
        options.offscreen = true;
        options.assetsDir = TB_ASSETS_DIR;
        std::string error;
        window = Frontend::Window::Open(options, error);
        if (!window) throw std::runtime_error(error);
        window->Attach(game.scene());
        Frame();
    }
    ~GameWindow() { window->Detach(); }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(window->PumpEvents());
            game.driver.Step();
            window->Present();
        }
    }
    // A mouse event at a layout point (y up, as the rect transforms give it) of the 1280x720 window.
    void Mouse(Uint32 type, Engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(720 - at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(720 - at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
    }
    // Frames that each wait for a board read being parsed on the leaderboard panel's worker.
    void BoardFrames(int n) {
        auto* panel = game.scene().FindFirst<Assets::Scripts::Controllers::LeaderboardUIController>(true);
        for (int i = 0; i < n; ++i) {
            panel->BoardReader().WaitUntilIdle();
            Frame(1);
        }
    }
    // Online, and the fifth battle passed: the board opens and the shipped records are read.
    void OpenTheBoard() {
        dynamic_cast<Engine::FakeApplication&>(*game.services.application).reachability =
            Engine::InternetReachability::ReachableViaLocalAreaNetwork;
        auto* data = game.scene().FindFirst<Assets::Scripts::Managers::DataManager>(true);
        data->PlayerData().PassedBattleCount = 4;
        data->LevelPassed();
        BoardFrames(5);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Frame();
    }
};

// Dragging the hero pages with the mouse: the press and the release on a card go up its parents to the pages'
// scroller, so the pages snap to the next page and its dot is the one lit.
TEST(Screens, DraggingTheShopPagesThroughTheWindowSnapsToTheNextPage) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    GameWindow w;
    Engine::Scene& scene = w.game.scene();
    Find(scene, "MainPanel/Card/Heroes")->GetComponent<Engine::Button>()->Click();
    w.Frame(40);
    Engine::GameObject* pages = Find(scene, "ShopPanel/Shop/Catalogue/Card/Pages");
    ASSERT_NE(pages, nullptr);
    auto* scroller = pages->GetComponent<Assets::Scripts::Helpers::ShopServices::ScrollFocuser>();
    ASSERT_NE(scroller, nullptr);
    const auto panels = scroller->Panels();
    ASSERT_GE(panels.size(), 2u) << "a tab of two pages or more";
    const auto* view = pages->GetComponent<Engine::RectTransform>();
    Engine::Transform* grid = panels[0]->transform().children().front();  // the first page's grid of cards
    ASSERT_FALSE(grid->children().empty());
    const Engine::Vector2 onCard = grid->children().front()->gameObject().GetComponent<Engine::RectTransform>()->ScreenCenter();
    const Engine::Vector2 betweenCards = {view->ScreenCenter().x, view->ScreenMin().y + 4};
    // A drag from a card turns to the second page, one from the gap under the cards back to the first.
    const struct {
        Engine::Vector2 from;
        float by;
        std::size_t page;
    } drags[] = {{onCard, -240, 1}, {betweenCards, 240, 0}};
    for (const auto& drag : drags) {
        w.Mouse(SDL_MOUSEBUTTONDOWN, drag.from);
        for (int step = 1; step <= 6; ++step) w.Mouse(SDL_MOUSEMOTION, {drag.from.x + drag.by * static_cast<float>(step) / 6, drag.from.y});
        w.Mouse(SDL_MOUSEBUTTONUP, {drag.from.x + drag.by, drag.from.y});
        w.Frame(60);  // the snap rolls for half a second
        EXPECT_EQ(scroller->NearestPanel(), panels[drag.page]) << drag.page;
        EXPECT_NEAR(panels[drag.page]->ScreenMin().x, view->ScreenMin().x, 1.0f) << "page " << drag.page << " fills the view";
    }
}

// The player's row on the leaderboard is drawn with the player highlight (a #FFB703 outline), only the read's
// rows are shown, and Escape closes the panel.
TEST(Screens, TheLeaderboardMarksThePlayersRowAndEscapeClosesIt) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    GameWindow w;
    Engine::Scene& scene = w.game.scene();
    auto* data = scene.FindFirst<Assets::Scripts::Managers::DataManager>(true);
    auto* panel = scene.FindFirst<Assets::Scripts::Controllers::LeaderboardUIController>(true);
    w.OpenTheBoard();
    data->PlayerData().Name = "Anna";
    data->SetAverageTypeSpeed(3.5);  // third on the shipped board
    w.BoardFrames(5);
    ASSERT_EQ(panel->UserPlaceIndex(), 2);
    Open(scene, PanelTypeEnum::Leaderboard);
    w.Frame(20);
    ASSERT_TRUE(panel->IsOpen());
    const std::filesystem::path file = ShotDir() / "leaderboard_player_row_1280x720.png";
    std::string error;
    ASSERT_TRUE(w.window->SaveScreenshot(file, error)) << error;
    SDL_Surface* shot = LoadArgb(file);
    ASSERT_NE(shot, nullptr);
    auto edge = [&](int row) {
        const auto* rect = panel->_leaderBoardItems[static_cast<std::size_t>(row)]->gameObject().GetComponent<Engine::RectTransform>();
        const Engine::Vector2 min = rect->ScreenMin(), max = rect->ScreenMax();
        return PixelAt(*shot, static_cast<int>(min.x + 40), 720 - static_cast<int>(max.y) + 1);  // on the row's top edge
    };
    auto highlight = [](Uint32 p) { return ((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xA0 && ((p >> 8) & 0xFF) < 0xC8 && (p & 0xFF) < 0x30; };
    EXPECT_TRUE(highlight(edge(2))) << std::hex << edge(2);
    EXPECT_FALSE(highlight(edge(1))) << std::hex << edge(1);
    EXPECT_FALSE(highlight(edge(3))) << std::hex << edge(3);
    SDL_FreeSurface(shot);
    for (std::size_t i = 0; i < panel->_leaderBoardItems.size(); ++i)
        EXPECT_EQ(panel->_leaderBoardItems[i]->gameObject().activeSelf(), i < 6) << "row " << i + 1;  // the seed's five and the player
    w.Key(SDLK_ESCAPE);
    EXPECT_FALSE(panel->IsOpen());
}

// The results of a battle whose average is a new best that places on the board: the speeds with their unit,
// bars inside their tracks, the gauge's needle turned to the average, and the place on the board.
TEST(Screens, TheResultsShowTheSpeedsTheirUnitTheNeedleAndThePlaceOnTheBoard) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    GameWindow w;
    Engine::Scene& scene = w.game.scene();
    w.OpenTheBoard();
    auto* view = scene.FindFirst<Assets::Scripts::Controllers::ResultViewUI>(true);
    ASSERT_NE(view, nullptr);
    static const std::vector<double> speeds = {3.5, 4.25, 9.0, 2.75};  // one beyond the bars' full scale
    view->SetRoundsSpeed(&speeds, 6, 4.875, 0);
    Open(scene, PanelTypeEnum::Results);
    Assets::Scripts::Controllers::ResultViewUI::Packer start;
    start.Event = Assets::Scripts::Enum::LevelManagerEvents::OnStartStateLoaded;
    view->RequireUpdate(start);
    w.Frame(6 * 60);  // four bars and the average, a second each
    EXPECT_TRUE(view->_leaderboardNumberText->gameObject().activeInHierarchy());
    EXPECT_EQ(view->_leaderboardNumberText->text(), "\u21161");  // first on the shipped board
    EXPECT_NEAR(std::fmod(view->_arrow->localEulerAngles().z + 360, 360.0f), 360 + 90 - 180 * 4.875 / 6, 0.5f);
    for (const auto& bucket : view->_roundBuckets) {
        const auto* bar = bucket.SpeedBar->gameObject().GetComponent<Engine::RectTransform>();
        const auto* track = bar->transform().parent()->gameObject().GetComponent<Engine::RectTransform>();
        EXPECT_LE(bar->ScreenMax().x, track->ScreenMax().x + 0.5f) << "a bar inside its track";
    }
    auto* unit = Find(scene, "ResultsPanel/SpeedCard/Unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetComponent<Engine::Label>()->text(), "letters/s");
    // The needle has a picture: the gauge's face shows its colour along the needle's line to the average.
    const std::filesystem::path file = ShotDir() / "results_record_1280x720.png";
    std::string error;
    ASSERT_TRUE(w.window->SaveScreenshot(file, error)) << error;
    SDL_Surface* shot = LoadArgb(file);
    ASSERT_NE(shot, nullptr);
    const auto* needle = view->_arrow->gameObject().GetComponent<Engine::RectTransform>();
    const Engine::Vector2 hub = {needle->ScreenMin().x + 3, needle->ScreenMin().y};
    const float turn = (90 - 180 * 4.875f / 6) * 3.14159265f / 180, along = 36;
    const Uint32 p = PixelAt(*shot, static_cast<int>(hub.x - along * std::sin(turn)), 720 - static_cast<int>(hub.y + along * std::cos(turn)));
    EXPECT_LT(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF), 3 * 0x60) << std::hex << p << ": the needle's dark ink";
    SDL_FreeSurface(shot);
}

// What a player types shows at once: the character typed in a frame is drawn as completed in that frame's own
// picture. The strip is compared over an idle frame (unchanged) and over the typed one (changed).
TEST(Screens, ATypedKeyIsDrawnInTheVeryNextPresentedFrame) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    Game game("KeyDash");
    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(game.scene());
    game.driver.Step(2);
    game.Play(16.0f);
    ASSERT_TRUE(RaceShowing(game.scene()));
    ASSERT_FALSE(Find(game.scene(), "TypingStripCanvas/TypingStrip/Text")->GetComponent<Engine::Label>()->text().empty())
        << "the typing strip shows nothing of the round's text";
    game.driver.Step(30);  // the harness's last key settled
    const std::filesystem::path file = ShotDir() / "typed_key.png";
    auto strip = [&] { return DrawnPixelsOf(*window, game.scene(), "TypingStripCanvas/TypingStrip", file); };
    // The strip is translucent over the moving world, so only clear changes count: the text's own pixels
    // (white, completed or mistake colours on the dark strip), not the world's faint shimmer behind it.
    const auto differing = ClearlyDiffering;
    const std::vector<Uint32> before = strip();
    ASSERT_FALSE(before.empty());
    game.driver.Step();
    const std::vector<Uint32> idle = strip();
    EXPECT_EQ(differing(before, idle), 0) << "the strip changes with nothing typed";

    const auto& targeted = Wordloom::InputSequenceManager::TargetedSequences();
    ASSERT_FALSE(targeted.empty());
    const std::u16string remaining(targeted.front()->RemainingText());
    ASSERT_FALSE(remaining.empty());
    game.driver.input.QueueText(std::u16string(1, remaining.front()));
    game.driver.Step();
    EXPECT_EQ(targeted.front()->RemainingText().size() + 1, remaining.size());
    const std::vector<Uint32> typed = strip();
    EXPECT_GT(differing(idle, typed), 20) << "the typed character is not drawn in its own frame";
    window->Detach();
}

// The program's own screenshot mode writes the picture at the asked size, also while the harness plays.
TEST(Screens, ScreenshotModeWritesThePicture) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the screenshots test runs this under xvfb-run)";
    struct Run {
        const char* arguments;
        int w, h;
    };
    for (const Run run : {Run{"--frames 5 --size 800x600", 800, 600}, Run{"--frames 90 --autoplay 6", 1280, 720}}) {
        StorageTest::TempDir dir;
        const std::filesystem::path file = dir / "shot.png";
        const std::string command = std::string("XDG_DATA_HOME='") + (dir / "data").string() + "' XDG_CONFIG_HOME='" +
                                    (dir / "config").string() + "' '" + TB_TYPEBATTLE_EXE + "' --screenshot '" +
                                    file.string() + "' " + run.arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Surface* shot = LoadArgb(file);
        ASSERT_NE(shot, nullptr) << run.arguments;
        EXPECT_EQ(shot->w, run.w);
        EXPECT_EQ(shot->h, run.h);
        ExpectNotBlank(*shot, std::string("the screenshot mode's picture with ") + run.arguments);
        SDL_FreeSurface(shot);
    }
    // A picture that cannot be written is an error, not "wrote".
    StorageTest::TempDir dir;
    const std::string command = std::string("XDG_DATA_HOME='") + (dir / "data").string() + "' XDG_CONFIG_HOME='" +
                                (dir / "config").string() + "' '" + TB_TYPEBATTLE_EXE +
                                "' --screenshot /dev/full --frames 2 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command << ": " << status;
}

}  // namespace
