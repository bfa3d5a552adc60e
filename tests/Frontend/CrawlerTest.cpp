// The crawler: every screen of the game, in English and in Russian, at 1280x720 and 800x600, with every control
// a player can use clicked through the window's own event path (SDL mouse events in the window's queue), and
// Escape pressed on each. The controls are found by walking the drawn UI, so a new screen or control is crawled
// without naming it here. A click that leads to another screen is followed: that screen is crawled in turn, then
// the crawler goes back the way a player would (Escape, which presses the Close or Cancel button on top) and,
// where that does not lead back, in a new game that takes the same steps at the same moments (the game is
// deterministic). Simulated videos run out their count-down card. Nothing may log an error line, and every
// screen must be reachable again afterwards. In each screen reached, no text runs out of its rectangle, the
// screen or its scroll area, and no text is drawn over another one; its picture is kept.
//
// Drawing needs a display: the "crawler-*" tests run this program under xvfb-run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "App/SimulatedVideoCard.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/UiRenderer.h"
#include "Frontend/UiTree.h"
#include "FrameDriver.h"
#include "Frontend/Window.h"
#include "GameScreens.h"
#include "Screenshots.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"

namespace {

using namespace GameScreens;

// An object's path from its root by names; a name its siblings share gets its place among them ("Key#3").
std::string PathOf(const Engine::GameObject& object) {
    std::vector<std::string> parts;
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent()) {
        std::string part = t->gameObject().name;
        if (const Engine::Transform* parent = t->parent()) {
            int same = 0, index = 0;
            for (const Engine::Transform* sibling : parent->children()) {
                if (sibling->gameObject().name != part) continue;
                if (sibling == t) index = same;
                ++same;
            }
            if (same > 1) part += "#" + std::to_string(index);
        }
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

Engine::GameObject* ByPath(Engine::Scene& scene, const std::string& path) {
    for (Engine::Selectable* s : scene.FindAll<Engine::Selectable>(true))
        if (PathOf(s->gameObject()) == path) return &s->gameObject();
    return nullptr;
}

// What screen the player is looking at: the game flow's panel in front, the shown canvases and the cards
// (panels, pop-ups) shown on them.
// Canvases with nothing to use and nothing to block (a notice, the typing strip, the frame-rate figures) do
// not make a screen of their own.
std::string ScreenOf(Engine::Scene& scene) {
    auto* ui = scene.FindFirst<Assets::Scripts::Controllers::UIController>(true);
    const auto* front = ui ? ui->CurrentMainPanel() : nullptr;
    std::string screen = std::string(front ? Assets::Scripts::Enum::NameOf(front->PanelType()) : "none") + ":";
    for (Engine::Canvas* canvas : Frontend::RootCanvasesInDrawOrder(scene)) {
        std::string cards;
        bool counts = false;
        Frontend::WalkCanvas(*canvas, [&](const Frontend::UiNode& node) {
            if (node.object->name == "Card" && node.object != &canvas->gameObject())
                cards += " [" + PathOf(*node.object).substr(PathOf(canvas->gameObject()).size() + 1) + "]";
            auto* control = node.object->GetComponent<Engine::Selectable>();
            counts = counts || node.object->name == "Veil" || (control && control->enabled());
        });
        if (counts) screen += " " + canvas->gameObject().name + cards;
    }
    return screen;
}

// A step a player takes: a control clicked (its path) or Escape pressed, at a frame of
// the game's own time, so that a new game taking the same steps at the same moments meets the same screens
// (the lobby's count, a round's count-down and its rivals go on by themselves).
constexpr const char* kEscape = "<Escape>";
struct Step {
    std::string what;
    long frame;
};

// The game in a window of the size being crawled, stepped one presented frame at a time and fed SDL events.
class Session {
public:
    Session(Frontend::Window& window, std::unique_ptr<Game> game) : window_(window), game_(std::move(game)) {
        window_.Attach(game_->scene());
        Draw(false);
        Frame(10);
    }
    ~Session() { window_.Detach(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Engine::Scene& scene() { return game_->scene(); }
    Frontend::Window& window() { return window_; }
    // Frames since the game was brought to its entry screen.
    [[nodiscard]] long Frames() const { return frames_; }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (!window_.PumpEvents()) quit_ = true;
            if (!drawn_) Frontend::SetScreenSize(scene(), canvases_, window_.viewport().logicalSize);
            game_->driver.Step();
            if (drawn_) window_.Present();
            ++frames_;
        }
    }
    // A simulated video's card counts down over everything (and the overlay turns while one loads): the frames
    // run until it has gone.
    void RunOutVideos() {
        auto* video = scene().FindFirst<App::SimulatedVideoCard>(true);
        auto* loading = scene().FindFirst<Assets::Scripts::Controllers::LoadingAdsUIController>(true);
        for (int frames = 0; frames < 60 * 12; ++frames) {
            if (!(video && video->IsShown()) && !(loading && loading->IsSpinning())) return;
            Frame();
        }
    }
    // What a click or key leads to has come: a routine's next frames, a panel's fade, a video to its end.
    void Settle() {
        Frame(8);
        RunOutVideos();
        Frame(2);
    }
    // A left click at the centre of a control, in the window's pixels: the pointer moves there, presses and
    // releases. False when the pointer over its centre is over something else.
    bool Click(Engine::Selectable& control) {
        const Engine::Vector2 at = control.gameObject().GetComponent<Engine::RectTransform>()->ScreenCenter();
        const Frontend::Viewport& v = window_.viewport();
        const int x = static_cast<int>(at.x * v.scale), y = static_cast<int>((v.logicalSize.y - at.y) * v.scale);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
        Frame();
        if (window_.uiEvents().Hovered() != &control) return false;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e = {};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            Push(e);
            Frame();
        }
        return true;
    }
    void Key(SDL_Keycode key) {
        TestSupport::PushKey(key);
        Frame();
    }
    // The test harness plays from here (Play on the menu, the lobby) until a round shows; whether one came. The
    // window is away meanwhile: it would draw every frame.
    bool PlayToARound() {
        window_.Detach();
        const bool came = game_->PlayUntil([this] { return RaceShowing(scene()); }, 40);
        window_.Attach(scene());
        drawn_ = true;
        Draw(false);
        Frame(10);
        return came;
    }
    // Whether the window draws the frames. Drawing changes nothing in the game, so the crawl draws only the
    // screens it looks at; the frames in between only move the game on (their events still go through the
    // window, and the canvases keep its size).
    void Draw(bool drawn) {
        if (drawn == drawn_) return;
        drawn_ = drawn;
        if (drawn) scene().AddSystem(window_);
        else scene().RemoveSystem(window_);
    }
    // The window was closed, or the game quit (the consent declined).
    [[nodiscard]] bool Ended() const { return quit_ || game_->services.application->QuitRequested(); }

private:
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    Frontend::Window& window_;
    std::unique_ptr<Game> game_;
    long frames_ = 0;
    bool quit_ = false;
    bool drawn_ = true;
    Frontend::CanvasIndex canvases_;

public:
    std::vector<Step> journal;  // every step taken in this game, at its frame
};

// --- Nothing covered: the texts ----------------------------------------------------------------------------

Frontend::UiRect Logical(const Frontend::PixelRect& p, const Frontend::Viewport& v) {
    return {{p.x / v.scale, v.logicalSize.y - (p.y + p.h) / v.scale}, {(p.x + p.w) / v.scale, v.logicalSize.y - p.y / v.scale}};
}

Frontend::UiRect Shrunk(const Frontend::UiRect& r, float by) { return {{r.min.x + by, r.min.y + by}, {r.max.x - by, r.max.y - by}}; }

bool Inside(const Frontend::UiRect& inner, const Frontend::UiRect& outer) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

// A label as drawn: where its ink goes, in layout pixels (y up), and the node that draws it.
struct DrawnText {
    std::size_t node;
    Engine::Label* label;
    Frontend::UiRect ink;
};

// In the screen on show, every text's ink lies inside its label's rectangle, the screen and the scroll area that
// shows it, and no two texts' ink meets, unless what lies above one of them (a pop-up's veil, an opaque card)
// hides it. A pixel of ink over an edge is not counted (antialiasing, a size rounded to whole pixels, the
// margin of a picture's glyph). Returns what is wrong.
std::vector<std::string> TextFaults(Engine::Scene& scene, Frontend::Window& window) {
    const Frontend::Viewport& v = window.viewport();
    const Frontend::UiRect screen{{0, 0}, v.logicalSize};
    const float onePixel = 1 / v.scale;
    const std::vector<Frontend::UiNode> nodes = DrawnNodes(scene);
    std::vector<DrawnText> texts;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* label = nodes[i].object->GetComponent<Engine::Label>();
        if (!label || !label->enabled() || label->text().empty() || label->color.a <= 0) continue;
        const Frontend::LabelDrawing drawing = Frontend::LabelDrawingOf(*label, v.ToPixels(nodes[i].rect.min, nodes[i].rect.max), v, 1);
        const std::optional<Frontend::PixelRect> ink = window.textRenderer().Extent(label->text(), drawing.style, drawing.box);
        if (!ink) continue;
        const Frontend::UiRect drawn = Logical(*ink, v);
        const Frontend::UiRect shown = Shrunk(drawn, onePixel);
        const Frontend::UiRect own = Logical(drawing.box, v);
        // A label scrolled out of its list, or slid off the screen with its panel, is not looked at.
        const bool inView = !nodes[i].rect.Intersect(nodes[i].clip).Intersect(screen).Empty();
        if (!inView) continue;
        const std::string name = PathOf(*nodes[i].object) + " \"" + label->text().substr(0, 60) + "\"";
        if (!Inside(shown, own)) faults.push_back(name + " runs out of its rectangle");
        else if (!Inside(shown.Intersect(nodes[i].clip), screen)) faults.push_back(name + " is cut by the screen's edge");
        else if (Inside(nodes[i].rect, nodes[i].clip) && !Inside(shown, nodes[i].clip)) faults.push_back(name + " is cut by its scroll area");
        texts.push_back({i, label, drawn});
    }
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const Frontend::UiRect both = Shrunk(texts[a].ink, onePixel).Intersect(Shrunk(texts[b].ink, onePixel));
            if (both.Empty()) continue;
            const Frontend::UiRect cut = both.Intersect(nodes[texts[a].node].clip).Intersect(nodes[texts[b].node].clip);
            if (cut.Empty() || HiddenAbove(nodes, texts[a].node, cut, true)) continue;
            faults.push_back(PathOf(*nodes[texts[a].node].object) + " \"" + texts[a].label->text().substr(0, 40) + "\" and " +
                             PathOf(*nodes[texts[b].node].object) + " \"" + texts[b].label->text().substr(0, 40) + "\" are drawn over each other");
        }
    return faults;
}

// The text check on a screen of its own: a text wider than its rectangle and two texts over each other are
// found; a long name cut with an ellipsis, and a text under a pop-up's opaque card, are not.
TEST(Crawler, TheTextCheckFindsTextOutOfItsRectangleAndTextOverText) {
    if (!TestSupport::HaveDisplay()) GTEST_SKIP() << "no display (the crawler tests run this under xvfb-run)";
    TestSupport::FrameDriver driver;
    auto& root = driver.scene->CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    auto add = [&](Engine::GameObject& parent, const char* name, Engine::Vector2 at, Engine::Vector2 size) -> Engine::GameObject& {
        auto& go = driver.scene->CreateObject(name, &parent.transform());
        auto& rect = go.AddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return go;
    };
    auto text = [&](Engine::GameObject& parent, const char* name, Engine::Vector2 at, Engine::Vector2 size, const char* words) {
        auto& label = add(parent, name, at, size).AddComponent<Engine::Label>();
        label.fontSize = 24;
        label.color = {0, 0, 0, 1};
        label.SetText(words);
        return &label;
    };
    text(root, "Narrow", {40, 600}, {60, 32}, "Maximilian")->wrap = false;
    auto* cut = text(root, "Cut", {40, 520}, {60, 32}, "Maximilian");
    cut->wrap = false;
    cut->richText = false;
    cut->ellipsis = true;
    text(root, "Heading", {400, 600}, {400, 40}, "Looking for rivals");
    text(root, "Count", {400, 590}, {400, 40}, "12/100");
    text(root, "Under", {400, 200}, {400, 40}, "Under the pop-up");
    auto& card = add(root, "Card", {380, 120}, {440, 200});
    card.AddComponent<Engine::Image>().color = {1, 1, 1, 1};
    text(card, "Over", {20, 80}, {400, 40}, "On the pop-up's card");

    std::string error;
    auto window = TestSupport::OpenOffscreenWindow(error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(*driver.scene);
    driver.Step(2);
    const std::vector<std::string> faults = TextFaults(*driver.scene, *window);
    window->Detach();
    auto found = [&](const std::string& what) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(found("Canvas/Narrow \"Maximilian\" runs out of its rectangle"));
    EXPECT_TRUE(found("Canvas/Heading \"Looking for rivals\" and Canvas/Count \"12/100\" are drawn over each other"));
    EXPECT_FALSE(found("Canvas/Cut"));
    EXPECT_FALSE(found("Under"));
    EXPECT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
}

// --- The crawl ---------------------------------------------------------------------------------------------


class Crawler {
public:
    Crawler(Language language, Size size, Frontend::Window& window)
        : language_(language), size_(size), window_(window),
          where_(std::string(language == Language::Russian ? "Russian" : "English") + " at " + std::to_string(size.w) + "x" + std::to_string(size.h)) {}

    // The entry screen is crawled even where a step from another one led to a screen that looks the same (each
    // round of its own mode).
    void CrawlFrom(const Screen& entry) {
        entry_ = &entry;
        session_ = Start({});
        if (!session_) return;
        const std::string first = ScreenOf(session_->scene());
        if (menu_.empty()) menu_ = first;  // the first entry is the main menu
        crawled_.erase(first);
        Crawl(first, 0);
        ReachedAgain(first);
    }

    [[nodiscard]] const std::vector<std::string>& Faults() const { return faults_; }
    [[nodiscard]] std::size_t Screens() const { return crawled_.size(); }
    [[nodiscard]] int Clicks() const { return clicks_; }
    [[nodiscard]] int NewGames() const { return newGames_; }

private:
    // Where a new game is brought to come back to a screen: the steps taken up to then, and the frame.
    struct Mark {
        std::vector<Step> steps;
        long frame = 0;
    };

    // A new game brought to the entry screen, then through the steps of `mark` at their moments, to its frame.
    std::unique_ptr<Session> Start(const Mark& mark) {
        session_.reset();  // one game at a time holds the window
        ++newGames_;
        bool reached = false;
        std::unique_ptr<Game> game = Reach(*entry_, size_, {language_, true}, &reached);
        if (!reached) {
            Fault(std::string(entry_->name) + ": its round did not come");
            return nullptr;
        }
        auto session = std::make_unique<Session>(window_, std::move(game));
        ErrorLines(std::string("reaching ") + entry_->name);
        for (const Step& step : mark.steps) {
            if (session->Frames() < step.frame) session->Frame(static_cast<int>(step.frame - session->Frames()));
            if (!Take(*session, step.what)) {
                Fault("cannot take the step " + step.what + " again on the way from " + entry_->name);
                return nullptr;
            }
            session->Settle();
        }
        if (session->Frames() < mark.frame) session->Frame(static_cast<int>(mark.frame - session->Frames()));
        return session;
    }

    // Clicks the control at `what` (false when it is not there, not usable or not under the pointer at its
    // centre), or presses Escape; the step joins the session's journal.
    static bool Take(Session& session, const std::string& what) {
        session.journal.push_back({what, session.Frames()});
        if (what == kEscape) {
            session.Key(SDLK_ESCAPE);
            return true;
        }
        Engine::GameObject* go = ByPath(session.scene(), what);
        auto* control = go ? go->GetComponent<Engine::Selectable>() : nullptr;
        return control && control->IsInteractable() && session.Click(*control);
    }

    // Each usable control of the screen clicked and what it leads to crawled in turn, then Escape likewise. The
    // controls are listed again after each pass: some show only after a while (the lose panel's Menu) or once
    // others were used (the chest room's way on); a player who has tried everything waits a little, once, for
    // what comes next.
    void Crawl(const std::string& screen, int depth) {
        if (!crawled_.insert(screen).second) return;
        Look(screen);
        Mark back{session_->journal, session_->Frames()};
        int newGames = 0;
        std::set<std::string> taken;
        bool waited = false;
        for (int pass = 0; pass < 4; ++pass) {
            if (!BackTo(back, screen, newGames)) return;
            std::vector<std::string> steps = Untaken(taken);
            if (steps.empty() && !waited) {
                waited = true;
                for (int frames = 0; frames < kWaitFrames && steps.empty() && ScreenOf(session_->scene()) == screen; frames += 15) {
                    session_->Frame(15);
                    steps = Untaken(taken);
                }
                if (ScreenOf(session_->scene()) != screen) break;  // it went on by itself
            }
            if (steps.empty()) break;
            if (!TakeEach(back, screen, depth, steps, newGames)) return;
        }
        TakeEach(back, screen, depth, {kEscape}, newGames);
    }

    bool Usable(const std::string& what) {
        for (Engine::Selectable* control : UsableControls(session_->scene(), session_->window().viewport().logicalSize))
            if (PathOf(control->gameObject()) == what) return true;
        return false;
    }

    // The usable controls on show not taken yet, which join `taken`.
    std::vector<std::string> Untaken(std::set<std::string>& taken) {
        std::vector<std::string> steps;
        for (Engine::Selectable* control : UsableControls(session_->scene(), session_->window().viewport().logicalSize))
            if (taken.insert(PathOf(control->gameObject())).second) steps.push_back(PathOf(control->gameObject()));
        return steps;
    }

    // Takes each step from `screen`, coming back to it before each; false when it cannot come back.
    bool TakeEach(Mark& back, const std::string& screen, int depth, const std::vector<std::string>& steps, int& newGames) {
        for (const std::string& what : steps) {
            if (!BackTo(back, screen, newGames)) return false;
            if (what != kEscape && !Usable(what)) continue;  // gone with time (an offer that ran out) or moved away
            const Mark before{session_->journal, session_->Frames()};
            bool took = true;
            Act((what == kEscape ? "Escape" : "clicking " + what) + " on " + screen, [&] { took = Take(*session_, what); });
            if (!took) {
                Fault(what + " does not take the pointer at its centre on " + screen);
                continue;
            }
            clicks_ += what != kEscape;
            if (session_->Ended()) {
                session_.reset();
                back = before;
                continue;
            }
            const std::string next = ScreenOf(session_->scene());
            if (next == screen) continue;
            back = before;  // what the other steps did to the screen is kept on the way back
            ways_[screen].push_back({what, next});
            if (depth < kDeepest) Crawl(next, depth + 1);
        }
        return true;
    }

    // Back on `screen`: with Escape as a player would, or failing that in a new game brought to `back`. A screen
    // that time takes away again and again (a round decided while its keys are clicked) is left after a few.
    bool BackTo(const Mark& back, const std::string& screen, int& newGames) {
        for (int tries = 0; session_ && !session_->Ended() && tries < 3 && ScreenOf(session_->scene()) != screen; ++tries)
            Act("Escape on the way back to " + screen, [&] { Take(*session_, kEscape); });
        if (session_ && !session_->Ended() && ScreenOf(session_->scene()) == screen) return true;
        if (++newGames > kMostNewGames) {
            std::printf("  left %s: time takes it away\n", screen.c_str());
            return false;
        }
        session_ = Start(back);
        if (session_ && ScreenOf(session_->scene()) == screen) return true;
        Fault("cannot reach " + screen + " again from " + entry_->name + (session_ ? ": " + ScreenOf(session_->scene()) : ""));
        session_.reset();
        return false;
    }

    // After the crawl, in the same game: the way to the main menu the crawl found (Escape, a Close, a Menu) leads
    // there, and from the menu the entry screen comes again as it came the first time.
    void ReachedAgain(const std::string& first) {
        if (!session_ || session_->Ended()) return;
        for (const std::string& what : WayToTheMenu(ScreenOf(session_->scene()))) {
            bool took = true;
            Act("on the way to the menu", [&] { took = Take(*session_, what); });
            if (!took || session_->Ended()) break;
        }
        if (ScreenOf(session_->scene()) != menu_) {
            std::string last;
            for (std::size_t i = session_->journal.size() > 6 ? session_->journal.size() - 6 : 0; i < session_->journal.size(); ++i)
                last += " > " + session_->journal[i].what;
            Fault(std::string("no way back to the menu after crawling ") + entry_->name + ": " + ScreenOf(session_->scene()) + ", after" + last);
            return;
        }
        if (entry_->firstStart) return;  // the consent is asked once
        if (entry_->playSeconds > 0) {
            if (!session_->PlayToARound()) Fault(std::string("no round comes again from the menu after crawling ") + entry_->name);
            ErrorLines(std::string("playing from the menu to ") + entry_->name);
            return;
        }
        Act(std::string("opening ") + entry_->name + " again", [&] { entry_->open(session_->scene()); });
        if (ScreenOf(session_->scene()) != first)
            Fault(std::string(entry_->name) + " opened again shows " + ScreenOf(session_->scene()) + ", the first time " + first);
    }

    // The shortest way the crawl took from `screen` to the menu.
    std::vector<std::string> WayToTheMenu(const std::string& screen) const {
        std::map<std::string, std::pair<std::string, std::string>> cameFrom;  // screen -> (previous, step)
        std::vector<std::string> queue{screen};
        cameFrom[screen] = {"", ""};
        for (std::size_t i = 0; i < queue.size() && !cameFrom.count(menu_); ++i) {
            const auto it = ways_.find(queue[i]);
            if (it == ways_.end()) continue;
            for (const auto& [what, next] : it->second)
                if (cameFrom.emplace(next, std::pair{queue[i], what}).second) queue.push_back(next);
        }
        std::vector<std::string> way;
        if (!cameFrom.count(menu_)) return way;
        for (std::string at = menu_; at != screen; at = cameFrom[at].first) way.insert(way.begin(), cameFrom[at].second);
        return way;
    }

    // The checks of a screen's look: its texts, and its picture kept for the eye.
    void Look(const std::string& screen) {
        for (const std::string& fault : TextFaults(session_->scene(), session_->window())) Fault(fault + " on " + screen);
        std::string error;
        const std::string file = "crawl_" + std::string(language_ == Language::Russian ? "ru" : "en") + "_" + std::to_string(size_.w) +
                                 "x" + std::to_string(size_.h) + "_" + std::to_string(++looked_) + ".png";
        session_->Draw(true);
        session_->Frame(12);  // what the window had not drawn yet has faded in
        session_->Draw(false);
        EXPECT_TRUE(session_->window().SaveScreenshot(TestSupport::ShotDir() / file, error)) << error;
        std::printf("%s: %s (%s, %zu steps)\n", file.c_str(), screen.c_str(), entry_->name, session_->journal.size());
    }

    // Does what a player does, lets it come, and draws the frame it leads to.
    template <class TAction>
    void Act(const std::string& what, TAction&& action) {
        action();
        if (session_ && !session_->Ended()) {
            session_->Settle();
            session_->Draw(true);
            session_->Frame();
            session_->Draw(false);
        }
        ErrorLines(what);
    }
    // The error lines logged since the last look, each a fault of `what` was done.
    void ErrorLines(const std::string& what) {
        const auto& lines = log_.Lines();
        for (; seen_ < lines.size(); ++seen_)
            if (lines[seen_].level == Engine::LogLevel::Error) Fault("error line \"" + lines[seen_].text + "\" " + what);
    }

    void Fault(const std::string& what) { faults_.push_back(what + " (" + where_ + ")"); }

    static constexpr int kDeepest = 3;  // screens a step leads on from an entry, and from those
    static constexpr int kWaitFrames = 60 * 4;
    static constexpr int kMostNewGames = 4;  // per screen

    Language language_;
    Size size_;
    Frontend::Window& window_;
    std::string where_;
    const Screen* entry_ = nullptr;
    std::unique_ptr<Session> session_;
    Engine::LogCapture log_;
    std::size_t seen_ = 0;
    std::set<std::string> crawled_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> ways_;  // screen -> (step, the screen it led to)
    std::string menu_;
    std::vector<std::string> faults_;
    int clicks_ = 0, newGames_ = 0, looked_ = 0;
};

void CrawlEveryScreen(Language language) {
    if (!TestSupport::HaveDisplay()) GTEST_SKIP() << "no display (the crawler tests run this under xvfb-run)";
    for (const Size size : kSizes) {
        std::string error;
        auto window = TestSupport::OpenOffscreenWindow(error, size.w, size.h);
        ASSERT_NE(window, nullptr) << error;
        Crawler crawler(language, size, *window);
        for (const Screen& entry : GameScreens::Screens()) {
            if (!entry.crawled) continue;
            crawler.CrawlFrom(entry);
        }
        std::ostringstream all;
        for (const std::string& f : crawler.Faults()) all << "\n  " << f;
        EXPECT_TRUE(crawler.Faults().empty()) << crawler.Faults().size() << " faults:" << all.str();
        std::printf("crawled %zu screens with %d clicks in %d games at %dx%d\n", crawler.Screens(), crawler.Clicks(), crawler.NewGames(), size.w,
                    size.h);
    }
}

TEST(Crawler, EveryScreenAndControlInEnglish) { CrawlEveryScreen(Language::English); }
TEST(Crawler, EveryScreenAndControlInRussian) { CrawlEveryScreen(Language::Russian); }

}  // namespace
