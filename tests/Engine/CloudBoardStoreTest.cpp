// The board store: users, the record rules every write goes through, the ordered read and the import.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "Engine/Cloud/BoardStore.h"
#include "Engine/Cloud/CredentialsFile.h"
#include "StorageTestDir.h"

namespace {

using namespace Engine::Cloud;

// Exercises the board store through its public calls, on either an in-memory SQLite database or
// one in a temporary directory, so that each test starts without users or records. Users sign in
// first, because a write needs the uid and secret that SignIn returned; the tests then write JSON
// bodies and read the stored records back. Record builds such a body with just the two fields the
// store accepts, and leaves quoting to the JSON library. The last test covers the file that keeps
// a user's credentials, not the store.
std::string Record(std::string_view name, double speed) {
    return nlohmann::json{{"Name", name}, {"TypeSpeed", speed}}.dump();
}

TEST(BoardStore, SignInGivesRandomHexIdentitiesThatOnlyTheirSecretUnlocks) {
    BoardStore store(":memory:");
    const BoardCredentials a = store.SignIn();
    const BoardCredentials b = store.SignIn();
    // Two hex digits make a byte, so the uid carries 16 bytes and the secret 32.
    EXPECT_EQ(a.uid.size(), 32u);
    EXPECT_EQ(a.secret.size(), 64u);
    EXPECT_EQ(a.uid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a.uid, b.uid);
    EXPECT_NE(a.secret, b.secret);
    EXPECT_TRUE(store.Authenticate(a.uid, a.secret));
    // The secret of b is a genuine one, so this catches a lookup that accepts any known secret
    // instead of the one belonging to the uid.
    EXPECT_FALSE(store.Authenticate(a.uid, b.secret));
    EXPECT_FALSE(store.Authenticate("nobody", a.secret));
    EXPECT_FALSE(store.Authenticate(a.uid, ""));
}

TEST(BoardStore, OnlyAHashOfTheSecretIsInTheFile) {
    StorageTest::TempDir dir;
    BoardCredentials user;
    {
        // The store lives only inside this block, so its database is closed before the bytes are
        // read.
        BoardStore store(dir / "board.sqlite3");
        user = store.SignIn();
    }
    std::string bytes;
    // Reads every file in the directory, since SQLite may keep a journal beside the database.
    for (const auto& name : dir.Entries()) bytes += StorageTest::ReadBytes(dir / name);
    // Finding the uid proves that the user's row is in these bytes; without that, the missing
    // secret would prove nothing.
    EXPECT_NE(bytes.find(user.uid), std::string::npos);
    EXPECT_EQ(bytes.find(user.secret), std::string::npos);
    // And the user is still known after reopening.
    BoardStore reopened(dir / "board.sqlite3");
    EXPECT_TRUE(reopened.Authenticate(user.uid, user.secret));
}

TEST(BoardStore, WritesNeedTheUsersOwnSecret) {
    BoardStore store(":memory:");
    const BoardCredentials a = store.SignIn();
    const BoardCredentials b = store.SignIn();
    // A known user with a wrong secret gets 403, while an unknown uid or an empty secret gets 401.
    EXPECT_EQ(store.Write(a.uid, b.secret, Record("Anna", 3)).status, 403);
    EXPECT_EQ(store.Write("unknown", a.secret, Record("Anna", 3)).status, 401);
    EXPECT_EQ(store.Write(a.uid, "", Record("Anna", 3)).status, 401);
    EXPECT_EQ(store.RecordCount(), 0u);
    EXPECT_TRUE(store.Write(a.uid, a.secret, Record("Anna", 3)).ok());
    // A second write replaces the user's record.
    EXPECT_TRUE(store.Write(a.uid, a.secret, Record("Anna", 4.25)).ok());
    const auto records = store.ReadLast(10);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].uid, a.uid);
    EXPECT_DOUBLE_EQ(records[0].typeSpeed, 4.25);
}

TEST(BoardStore, RefusesEveryMalformedRecord) {
    BoardStore store(":memory:");
    const BoardCredentials a = store.SignIn();
    // The credentials stay valid throughout, so each status comes from the body alone. The limits
    // show up in pairs with the accepted records below: 7.001 fails and 7.0 passes, 2.0625 fails
    // and 2.062 passes, 17 characters fail and 16 pass. The last row also has an unknown field,
    // yet gives 413 instead of 400, so size is judged before content.
    const struct {
        std::string body;
        int status;
    } cases[] = {
        {"not json", 400},
        {"[1, 2]", 400},
        {R"({"Name": "Anna"})", 400},
        {R"({"Name": "Anna", "TypeSpeed": 3, "Admin": true})", 400},
        {R"({"Name": 12, "TypeSpeed": 3})", 400},
        {R"({"Name": null, "TypeSpeed": 3})", 400},
        {R"({"Name": "Anna", "TypeSpeed": "3"})", 400},
        {R"({"Name": "Anna", "TypeSpeed": -1})", 400},
        {R"({"Name": "Anna", "TypeSpeed": 7.001})", 400},
        {R"({"Name": "Anna", "TypeSpeed": 1e308})", 400},
        {R"({"Name": "Anna", "TypeSpeed": 2.0625})", 400},
        {R"({"Name": "", "TypeSpeed": 3})", 400},
        {R"({"Name": "Anna Bell", "TypeSpeed": 3})", 400},
        {R"({"Name": "<b>Anna</b>", "TypeSpeed": 3})", 400},
        {R"({"Name": "Anna-Bell", "TypeSpeed": 3})", 400},
        {R"({"Name": "AnnaBellAnnaBell1", "TypeSpeed": 3})", 400},
        {R"({"Name": "Anna", "TypeSpeed": 3, "pad": ")" + std::string(5000, 'x') + "\"}", 413},
    };
    for (const auto& c : cases) {
        const BoardWriteResult result = store.Write(a.uid, a.secret, c.body);
        // The label is cut to 80 characters to keep the 5000-character body out of the test
        // output.
        EXPECT_EQ(result.status, c.status) << c.body.substr(0, 80);
        EXPECT_FALSE(result.error.empty()) << c.body.substr(0, 80);
        // An error text may end up in front of others, so it must not repeat the secret.
        EXPECT_EQ(result.error.find(a.secret), std::string::npos);
    }
    EXPECT_EQ(store.RecordCount(), 0u);
    // Accepted edge cases: both ends of the speed range, a 16-character name, three decimals, an
    // underscore with a digit, and letters outside ASCII.
    for (const std::string& body : {Record("Anna_1", 7.0), Record("Ёжик", 0), Record("AnnaBellAnnaBell", 2.062), Record("東京", 1.5)})
        EXPECT_TRUE(store.Write(a.uid, a.secret, body).ok()) << body;
}

TEST(BoardStore, ReadsTheFastestInAscendingOrderWithEarlierWritesAboveOnTies) {
    BoardStore store(":memory:");
    std::vector<BoardCredentials> users;
    // In ascending order these are 1, 4, 5, 5, 6, so the last three belong to users[2], users[3]
    // and users[1].
    const double speeds[] = {4.0, 6.0, 5.0, 5.0, 1.0};
    for (double s : speeds) {
        users.push_back(store.SignIn());
        // The name uses the count after the push, so users[1] is "P2".
        ASSERT_TRUE(store.Write(users.back().uid, users.back().secret, Record("P" + std::to_string(users.size()), s)).ok());
    }
    const auto last3 = store.ReadLast(3);
    ASSERT_EQ(last3.size(), 3u);
    // Ascending; of the two 5.0 records the earlier write (user 3) comes first, so that a stable sort fastest
    // first keeps it above.
    EXPECT_EQ(last3[0].uid, users[2].uid);
    EXPECT_EQ(last3[1].uid, users[3].uid);
    EXPECT_EQ(last3[2].uid, users[1].uid);
    // The ordered JSON type keeps the keys as they stand in the text; the plain one would sort
    // them by their random uids and hide the order under test.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(store.ReadLastJson(3));
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json.begin().key(), users[2].uid);
    EXPECT_EQ(json[users[1].uid], (nlohmann::ordered_json{{"Name", "P2"}, {"TypeSpeed", 6.0}}));
    EXPECT_TRUE(store.ReadLast(0).empty());
    EXPECT_EQ(store.ReadLastJson(0), "{}");
}

TEST(BoardStore, ImportKeepsTheGoodRecordsAndNamesTheBadOnes) {
    BoardStore store(":memory:");
    std::vector<std::string> errors;
    // The keys need no earlier sign-in here. The second record fails on the space in its name and
    // the third because it is no object, which leaves one stored and two errors.
    const int stored = store.ImportRecords(
        R"({"house_1": {"Name": "TB_Team", "TypeSpeed": 3.5}, "house_2": {"Name": "x y", "TypeSpeed": 1}, "house_3": 5})", &errors);
    EXPECT_EQ(stored, 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("house_2"), std::string::npos);
    // A top level that is no object stores nothing and leaves the record imported before in place.
    EXPECT_EQ(store.ImportRecords("[]", &errors), 0);
    EXPECT_EQ(store.RecordCount(), 1u);

    // A seed nested a hundred thousand levels deep is refused as a whole, like any data file beyond 256 levels.
    errors.clear();
    // The brackets are balanced, so the text is well-formed JSON and only its depth can get it
    // refused.
    const std::string deep = R"({"house_4": {"Name": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "TypeSpeed": 1}})";
    EXPECT_EQ(store.ImportRecords(deep, &errors), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("deeper than 256"), std::string::npos) << errors[0];
}

TEST(BoardStore, ADamagedFileIsAClearError) {
    StorageTest::TempDir dir;
    // A SQLite database begins with a fixed header, which these bytes lack.
    StorageTest::WriteBytes(dir / "board.sqlite3", std::string(4096, 'x'));
    EXPECT_THROW(BoardStore(dir / "board.sqlite3"), BoardStoreError);
}

TEST(BoardCredentialsFile, IsWrittenForItsOwnerOnlyAndReadBack) {
    StorageTest::TempDir dir;
    const auto file = dir / "identity.json";
    ::umask(0);
    // With a umask of 0 the system strips no permission bits, so the 0600 found below must come
    // from SaveCredentials itself.
    ASSERT_TRUE(SaveCredentials(file, {"abc123", "def456"}));
    ::umask(022);
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto back = LoadCredentials(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->uid, "abc123");
    EXPECT_EQ(back->secret, "def456");

    // Well-formed JSON with both fields present, so only the characters of the secret can cause
    // the refusal.
    StorageTest::WriteBytes(file, R"({"uid": "abc", "secret": "not hex!"})");
    std::string error;
    EXPECT_FALSE(LoadCredentials(file, &error).has_value());
    EXPECT_EQ(error.find("not hex"), std::string::npos) << "the content is never echoed";
}

}  // namespace
