// The seedable random generator, the main-thread queue and the log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <thread>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "StorageTestDir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Random --------------------------------------------------------------------------------------------

TEST(RandomTest, SameSeedSameSequence) {
    // Sixteen draws from a thousand values make an accidental match between different seeds
    // practically impossible, and fixed seeds give the same result on every run.
    Engine::Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 16; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Seeding again restarts the sequence from its first value, even after 16 draws.
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), fromA[0]);
}

// The number given to the frame driver seeds its scene's generator, so two separate scenes with
// the same seed agree on their first draw.
TEST(RandomTest, SceneDrawsFromItsInjectedSeed) {
    TestSupport::FrameDriver one(7), two(7);
    EXPECT_EQ(one.scene->random().Next(), two.scene->random().Next());
}

TEST(RandomTest, IntegerRangeExcludesTheMaximum) {
    struct Case {
        int min, max;
        std::set<int> expected;  // every value a long run must produce, and nothing else
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},
        {-2, 1, {-2, -1, 0}},
        {5, 6, {5}},
        {5, 5, {5}},    // empty range: the minimum
        {5, -10, {5}},  // max below min: the minimum
    };
    Engine::Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        // Collecting into a set checks both directions at once: a value outside the range or a
        // missing one makes the sets differ. With three possible values, 500 draws leave
        // practically no chance of missing one.
        for (int i = 0; i < 500; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(RandomTest, IntegerRangeSpanningAllIntsDoesNotOverflow) {
    Engine::Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        // The span from INT_MIN to INT_MAX is 2^32 - 1, which does not fit in an int, so computing
        // max - min in int would overflow. The maximum stays excluded here too.
        const int n = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(n, INT_MAX);
        (n < 0 ? negative : positive) = true;
    }
    // Both signs must turn up. A range that had collapsed to one half or to its minimum would set
    // only one of the flags.
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // These seeds make the first draw the lowest and the highest possible value.
    constexpr std::uint64_t kSeedForZero = 15115159, kSeedForOne = 8280086;
    // A fresh generator is built for each check because only its first draw has the extreme value.
    // Unlike the integer range, the float range can return its upper end.
    EXPECT_EQ(Engine::Random(kSeedForZero).Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Engine::Random(kSeedForOne).Range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Engine::Random(kSeedForOne).Value(), 1.0f);

    Engine::Random random(9);
    // With both ends equal there is just one possible result, and it must come back exactly.
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 500; ++i) {
        const float x = random.Range(-1.0f, 1.0f);
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
        const float swapped = random.Range(1.0f, -1.0f);  // swapped ends are the same range
        EXPECT_GE(swapped, -1.0f);
        EXPECT_LE(swapped, 1.0f);
    }
}

// --- Main-thread queue ---------------------------------------------------------------------------------

class MainThreadQueueTest : public ::testing::Test {
protected:
    // Packs name, frame number and phase into one string, so a single list comparison checks order
    // and timing together. A task run in frame 2 gives "task0@2", and one run outside the task
    // phase has " (wrong phase)" added and fails the match.
    void Mark(const std::string& what) {
        marks.push_back(what + "@" + std::to_string(scene.time().FrameCount()) +
                        (scene.CurrentPhase() == Engine::FramePhase::MainThreadTasks ? "" : " (wrong phase)"));
    }
    // Declared before the driver, so it is destroyed after it and outlives the scene and queue
    // whose tasks write to it.
    std::vector<std::string> marks;
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::MainThreadQueue& queue = scene.mainThread();
};

TEST_F(MainThreadQueueTest, TaskPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    // Uses up frame 1, so the tasks posted afterwards are expected in frame 2.
    driver.Step();
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i) queue.Post([this, i] { Mark("task" + std::to_string(i)); });
    });
    // After the join all three posts have happened and the worker is gone, so the checks below
    // cannot race with it. Posting alone must run nothing: the marks are still empty and the queue
    // is not.
    worker.join();
    EXPECT_THAT(marks, IsEmpty());
    EXPECT_FALSE(queue.Empty());
    driver.Step();
    EXPECT_THAT(marks, ElementsAre("task0@2", "task1@2", "task2@2"));
    EXPECT_TRUE(queue.Empty());
}

TEST_F(MainThreadQueueTest, TaskPostedByATaskRunsNextFrame) {
    queue.Post([this] {
        Mark("first");
        // Posted while the queue is being run in frame 1, so it has to wait for frame 2. Otherwise
        // a task that keeps posting itself would never let the frame go on. The third step shows
        // that neither task runs twice.
        queue.Post([this] { Mark("second"); });
    });
    driver.Step(3);
    EXPECT_THAT(marks, ElementsAre("first@1", "second@2"));
}

TEST_F(MainThreadQueueTest, FailingTaskIsLoggedAndTheOthersStillRun) {
    // Takes the expected error line so that the test can inspect it.
    Engine::LogCapture capture;
    queue.Post([] { throw std::runtime_error("cloud reply unreadable"); });
    // Posted after the failing task, so its mark proves that the exception did not end the run of
    // the queue.
    queue.Post([this] { Mark("after"); });
    queue.Post({});  // an empty task is ignored
    driver.Step();
    EXPECT_THAT(marks, ElementsAre("after@1"));
    EXPECT_TRUE(capture.Contains("cloud reply unreadable", Engine::LogLevel::Error));
}

// --- Log -----------------------------------------------------------------------------------------------

class LogTest : public ::testing::Test {
protected:
    // Lines are stored as the level's number and the text, so the expected lists read 0 for info,
    // 1 for warning and 2 for error. SetSink hands back the sink it replaces, which is kept for
    // TearDown.
    void SetUp() override {
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back(std::to_string(static_cast<int>(level)) + ":" + std::string(text));
        });
    }
    // The sink and the switch are global to the program. The sink refers to this fixture, so it
    // must be replaced before the fixture goes away, and the switch is turned on again for tests
    // that left it off.
    void TearDown() override {
        Engine::Log::SetSink(std::move(previous));
        Engine::Log::SetEnabled(true);
    }
    std::vector<std::string> lines;
    Engine::Log::Sink previous;
};

TEST_F(LogTest, SwitchedOffOnlyTheChatterIsSilencedWarningsAndErrorsStillReachTheSink) {
    Engine::Log::Info("one");
    Engine::Log::SetEnabled(false);
    EXPECT_FALSE(Engine::Log::IsEnabled());
    Engine::Log::Info("chatter");
    Engine::Log::Warning("two");
    Engine::Log::Error("three");
    Engine::Log::SetEnabled(true);
    Engine::Log::Error("four");
    EXPECT_THAT(lines, ElementsAre("0:one", "1:two", "2:three", "2:four"));
}

TEST_F(LogTest, WarningsAndErrorsGoToTheLogFileWhichStaysBounded) {
    StorageTest::TempDir dir;
    const std::filesystem::path file = dir / "typebattle.log";
    // With the switch off, the file must follow the same rule as the sink: info is dropped,
    // warnings and errors are written.
    Engine::Log::SetEnabled(false);
    Engine::Log::SetFile(file, 4096);
    Engine::Log::Info("chatter stays out");
    Engine::Log::Warning("the board answered 503");
    Engine::Log::Error("preferences not saved: no space left on device");
    // Read while the file is still in use, so the lines must have reached it already without the
    // log being closed.
    const std::string text = StorageTest::ReadBytes(file);
    EXPECT_EQ(text.find("chatter"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] the board answered 503\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] preferences not saved: no space left on device\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("20"), 0u) << "each line begins with its time";
    // A thousand more errors: the file is started again when full, the one before kept as ".1".
    for (int i = 0; i < 1000; ++i) Engine::Log::Error("error number " + std::to_string(i));
    // An empty path ends logging to the file. The thousand errors come to more than 15000 bytes of
    // text, so the 4096-byte limit was passed several times, and both the current file and the
    // kept one must respect it.
    Engine::Log::SetFile({});
    EXPECT_LE(std::filesystem::file_size(file), 4096u);
    std::filesystem::path old = file;
    old += ".1";
    EXPECT_LE(std::filesystem::file_size(old), 4096u);
    // The newest line belongs in the current file, not in the ".1" file.
    EXPECT_NE(StorageTest::ReadBytes(file).find("error number 999\n"), std::string::npos);
    Engine::Log::Error("not written once the file is unset");
    EXPECT_EQ(StorageTest::ReadBytes(file).find("unset"), std::string::npos);
}

TEST_F(LogTest, CaptureSeesLinesEvenWhenSwitchedOffAndRestoresEverything) {
    Engine::Log::SetEnabled(false);
    {
        Engine::LogCapture capture;
        Engine::Log::Warning("disk almost full");
        {
            // The innermost capture takes the lines while it lives. The outer one does not see
            // them and resumes when this one is destroyed.
            Engine::LogCapture inner;
            Engine::Log::Error("inner line");
            EXPECT_TRUE(inner.Contains("inner line", Engine::LogLevel::Error));
        }
        Engine::Log::Error("after the inner capture");
        EXPECT_TRUE(capture.Contains("disk almost full", Engine::LogLevel::Warning));
        // A level given to Contains must match exactly, so a warning is not found as an error.
        // Without a level the text alone decides.
        EXPECT_FALSE(capture.Contains("disk almost full", Engine::LogLevel::Error));
        EXPECT_FALSE(capture.Contains("inner line"));
        EXPECT_TRUE(capture.Contains("after the inner capture"));
        // Two lines remain for the outer capture: the warning before the inner capture and the
        // error after it.
        ASSERT_EQ(capture.Lines().size(), 2u);
        capture.Clear();
        EXPECT_THAT(capture.Lines(), IsEmpty());
    }
    EXPECT_FALSE(Engine::Log::IsEnabled());  // the switch is as it was
    Engine::Log::SetEnabled(true);
    Engine::Log::Info("back to the sink");
    // Only the last line arrived here, so nothing captured was passed on to the fixture's sink.
    EXPECT_THAT(lines, ElementsAre("0:back to the sink"));
}

TEST_F(LogTest, CaptureTakesLinesFromOtherThreads) {
    Engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) Engine::Log::Info("worker line");
        });
    // All workers must finish before the lines are counted and before the capture ends. Four
    // threads with 50 lines each give 200, so a line lost to a race would show up in the count.
    for (auto& t : threads) t.join();
    EXPECT_EQ(capture.Lines().size(), 200u);
}

}  // namespace
