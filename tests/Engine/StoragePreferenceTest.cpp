#include <gtest/gtest.h>

#include "Engine/Storage/PreferenceStore.h"

namespace {

TEST(MemoryPreferenceStore, TypedPerKeyWithDefaults) {
    Engine::MemoryPreferenceStore prefs;
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 7), 7);
    prefs.SetInt("a", 3);
    prefs.SetFloat("b", 0.25f);
    prefs.SetString("c", "text");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a"), 3);
    EXPECT_EQ(prefs.GetFloat("b"), 0.25f);
    EXPECT_EQ(prefs.GetString("c"), "text");
    // The store never converts: a key read as another type gives the default.
    EXPECT_EQ(prefs.GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetInt("b", -1), -1);
    EXPECT_EQ(prefs.GetString("a", "d"), "d");
    // Setting another type replaces the value.
    prefs.SetString("a", "now text");
    EXPECT_EQ(prefs.GetInt("a", 9), 9);
    EXPECT_EQ(prefs.GetString("a"), "now text");
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.Save();
    EXPECT_EQ(prefs.SaveCount(), 1);
}

}  // namespace
