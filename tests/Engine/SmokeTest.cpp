/*
 * Boots a scene through the frame driver and counts frames.
 */
#include <gtest/gtest.h>
#include "FrameDriver.h"
TEST(Smoke, Boots) { TestSupport::FrameDriver d; d.scene->CreateObject("a"); d.Step(3); EXPECT_EQ(d.scene->time().FrameCount(), 3); }
