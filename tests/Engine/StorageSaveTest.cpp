#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Engine/Storage/SaveSerializer.h"

namespace {

struct Sample {
    std::string name;
    int coins = 0;
};
void to_json(nlohmann::json& j, const Sample& s) { j = {{"name", s.name}, {"coins", s.coins}}; }
void from_json(const nlohmann::json& j, Sample& s) {
    j.at("name").get_to(s.name);
    j.at("coins").get_to(s.coins);
}

TEST(MemorySaveSerializer, RecordRoundTripAndDefaults) {
    Engine::MemorySaveSerializer saves;
    EXPECT_FALSE(saves.Exists("playerData"));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    ASSERT_TRUE(Engine::SaveRecord(saves, "playerData", Sample{"Ann", 40}));
    EXPECT_TRUE(saves.Exists("playerData"));
    const Sample back = Engine::LoadRecord(saves, "playerData", Sample{});
    EXPECT_EQ(back.name, "Ann");
    EXPECT_EQ(back.coins, 40);
}

TEST(MemorySaveSerializer, UnreadableOrUnfittingRecordIsSetAsideAndGivesDefault) {
    Engine::LogCapture log;
    Engine::MemorySaveSerializer saves;
    saves.StoreUnreadable("playerData");
    EXPECT_TRUE(saves.Exists("playerData"));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    EXPECT_FALSE(saves.Exists("playerData"));
    EXPECT_EQ(saves.SetAsideRecords().size(), 1u);

    ASSERT_TRUE(saves.Save("playerData", nlohmann::json{{"name", 5}}));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    EXPECT_TRUE(log.Contains("playerData", Engine::LogLevel::Error));
    ASSERT_EQ(saves.SetAsideRecords().size(), 2u);
    EXPECT_EQ(saves.SetAsideRecords()[1], (nlohmann::json{{"name", 5}}));
}

}  // namespace
