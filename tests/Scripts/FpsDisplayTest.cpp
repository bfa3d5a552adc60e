/*
 * Steps a scene in which a counter and a display share one game object, then checks the text and
 * colour that reach the labels. The tests never hand the counter to the display. In the table
 * cases two equal frames fill a ring of two, so average, highest and lowest agree and one expected
 * text and colour serve all three labels.
 */
#include "Scripts/FpsDisplay.h"

#include <gtest/gtest.h>

#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Scripts/FpsCounter.h"

namespace {

// kUntouched equals none of the band colours, so a label that still has it was not recoloured.
constexpr Engine::Color kRed{1, 0, 0}, kYellow{1, 1, 0}, kGreen{0, 1, 0}, kUntouched{0.5f, 0.5f, 0.5f};

struct FpsDisplayCase {
    const char* name;
    float frameSeconds;   // every frame of the ring
    std::vector<int> thresholds;  // MinFPS, coloured green, yellow, red in that order
    const char* text;
    Engine::Color color;
};

class FpsDisplayTest : public ::testing::TestWithParam<FpsDisplayCase> {};

TEST_P(FpsDisplayTest, ShowsTwoDigitsColouredByTheFirstThresholdReached) {
    const auto& c = GetParam();
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("Fps");
    auto& counter = go.AddComponent<FpsCounter>();
    counter._frameRange = 2;
    auto& display = go.AddComponent<FpsDisplay>();
    Engine::Label* labels[3];
    for (auto*& label : labels) {
        label = &driver.scene->CreateObject("Label").AddComponent<Engine::Label>();
        label->color = kUntouched;
    }
    display._averageLabel = labels[0];
    display._highestLabel = labels[1];
    display._lowestLabel = labels[2];
    const Engine::Color colors[] = {kGreen, kYellow, kRed};
    // Colours go by position, not by value: with {0, 30, 50} green belongs to 0, which 64 fps
    // reaches first. A case can list at most three thresholds, the length of colors.
    for (std::size_t i = 0; i < c.thresholds.size(); ++i) display._fpsColors.push_back({colors[i], c.thresholds[i]});
    driver.scene->Boot();

    // A single frame would leave one slot at 0, and the lowest label would differ from the other
    // two.
    driver.Step(2, c.frameSeconds);
    for (auto* label : labels) {
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->color, c.color);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FpsDisplayTest,
    ::testing::Values(
        FpsDisplayCase{"HighToLowBandsHigh", 1.0f / 64, {50, 30, 0}, "64", kGreen},
        FpsDisplayCase{"HighToLowBandsMiddle", 1.0f / 32, {50, 30, 0}, "32", kYellow},
        FpsDisplayCase{"HighToLowBandsLow", 1.0f / 16, {50, 30, 0}, "16", kRed},
        FpsDisplayCase{"LowToHighFirstAlwaysWins", 1.0f / 64, {0, 30, 50}, "64", kGreen},
        FpsDisplayCase{"AboveNinetyNineShowsNinetyNine", 1.0f / 128, {100, 50}, "99", kGreen},
        FpsDisplayCase{"SingleDigitsArePadded", 1.0f / 8, {50, 30, 0}, "08", kRed},
        FpsDisplayCase{"NoThresholdReachedKeepsTheColour", 1.0f / 16, {50, 30}, "16", kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FpsDisplay, TheLowestShowsZeroWhileTheRingFills) {
    TestSupport::FrameDriver driver;
    auto& go = driver.scene->CreateObject("Fps");
    go.AddComponent<FpsCounter>()._frameRange = 4;
    auto& display = go.AddComponent<FpsDisplay>();
    auto& lowest = driver.scene->CreateObject("Label").AddComponent<Engine::Label>();
    // The average and highest labels are left unassigned, so the display has to work with just
    // one.
    display._lowestLabel = &lowest;
    driver.scene->Boot();
    // One frame fills one slot of four; the three empty ones keep the lowest at 0, padded to two
    // digits.
    driver.Step(1, 1.0f / 32);
    EXPECT_EQ(lowest.text(), "00");
}

}  // namespace
