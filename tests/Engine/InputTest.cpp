/*
 * Feeds prepared snapshots to the engine's input and checks what a component or a caller reads
 * during each frame. Most tests queue snapshots on the driver, where each Step uses up one and an
 * empty queue gives an empty snapshot. The last one polls an Input directly, with a source that
 * fills the snapshot in place. Common to them is that nothing pressed or typed in one frame may
 * carry over into the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/GameObject.h"
#include "FrameDriver.h"

namespace {

// Records what the per-frame step sees of the input.
class InputReader final : public Engine::Component {
public:
    std::vector<Engine::InputSnapshot> seen;
    // Keeps a copy for each frame, because the current snapshot is replaced by the next poll.
    void Update() override { seen.push_back(scene().input().Current()); }
};

TEST(EngineInput, EachFrameSeesItsOwnSnapshotAndAnEmptyOneWhenNothingIsQueued) {
    TestSupport::FrameDriver d;
    auto& reader = d.scene->CreateObject("r").AddComponent<InputReader>();
    d.input.QueueText(u"пр\U0001F600");
    d.Step(2);
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(reader.seen[0].typedText, u"пр\U0001F600");
    // The two Cyrillic letters take one unit each and the emoji a surrogate pair: 1 + 1 + 2 = 4.
    EXPECT_EQ(reader.seen[0].typedText.size(), 4u);  // UTF-16 code units
    EXPECT_TRUE(reader.seen[0].anyKeyDown);
    EXPECT_EQ(reader.seen[1].typedText, u"");
    EXPECT_FALSE(reader.seen[1].anyKeyHeld);
}

TEST(EngineInput, PrimaryPointerCountsAsAKey) {
    TestSupport::FrameDriver d;
    Engine::InputSnapshot press;
    press.pointerDown = true;
    press.pointerPosition = {120, 40};
    Engine::InputSnapshot hold;
    hold.pointerHeld = true;
    d.input.Queue(press);
    d.Step();
    const Engine::Input& in = d.scene->input();
    EXPECT_TRUE(in.PointerDown());
    // The queued snapshot sets only pointerDown; the held state is derived from it.
    EXPECT_TRUE(in.PointerHeld());  // went down this frame, so held this frame
    EXPECT_TRUE(in.AnyKeyDown());
    EXPECT_TRUE(in.AnyKey());
    EXPECT_EQ(in.PointerPosition(), Engine::Vector2(120, 40));
    d.input.Queue(hold);
    d.Step();
    EXPECT_FALSE(in.AnyKeyDown());
    EXPECT_TRUE(in.AnyKey());
}

TEST(EngineInput, TabIsAKeyHeldTest) {
    TestSupport::FrameDriver d;
    Engine::InputSnapshot tab;
    tab.keysHeld.set(static_cast<unsigned>(Engine::KeyCode::Tab));
    d.input.Queue(tab);
    d.input.QueueIdle();
    d.Step();
    EXPECT_TRUE(d.scene->input().GetKey(Engine::KeyCode::Tab));
    EXPECT_FALSE(d.scene->input().GetKey(Engine::KeyCode::Return));
    d.Step();
    EXPECT_FALSE(d.scene->input().GetKey(Engine::KeyCode::Tab));
    EXPECT_EQ(d.input.Pending(), 0u);
}

// A source that writes into the snapshot it is handed; the previous frame must not leak into the next.
class FillingSource final : public Engine::IInputSource {
public:
    int frame = 0;
    Engine::InputSnapshot Poll() override { return {}; }
    // Adds to the text instead of assigning it and leaves the second frame untouched, so anything
    // left over would still read "abc" then.
    void PollInto(Engine::InputSnapshot& s) override {
        if (++frame == 1) {
            s.typedText.append(u"abc");
            s.pointerDown = true;
        }
    }
};

TEST(EngineInput, FillingSourceStartsFromAnEmptySnapshotEveryFrame) {
    FillingSource source;
    Engine::Input input;
    input.SetSource(&source);
    input.Poll();
    EXPECT_EQ(input.InputString(), u"abc");
    input.Poll();
    EXPECT_EQ(input.InputString(), u"");
    EXPECT_FALSE(input.PointerHeld());
    input.SetSource(nullptr);
    input.Poll();
    EXPECT_FALSE(input.AnyKey());
}

}  // namespace
