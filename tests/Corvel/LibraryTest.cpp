// Keyed libraries: first match in list order, duplicates, the zero key, missing keys, replaced content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Legacy/LibS/Library.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Scripts/Enum/LevelManagerEnum.h"

namespace {

using Assets::Scripts::Enum::LevelManagerEnum;

struct Entry : Corvel::LibS::ParametersBucket<LevelManagerEnum> {
    int value = 0;
    // The key goes in through SetKey, the value directly. An Entry built without this helper keeps
    // its default key, which the unset-key test relies on.
    static Entry Make(LevelManagerEnum key, int value) {
        Entry e;
        e.SetKey(key);
        e.value = value;
        return e;
    }
};

// Adds no data of its own; the key tests need just the key that the bucket stores.
struct IntEntry : Corvel::LibS::ParametersBucket<int> {};
struct BoolEntry : Corvel::LibS::ParametersBucket<bool> {};

class ModeLibrary : public Corvel::LibS::Library<LevelManagerEnum, Entry> {};
class ModeLinkedLibrary : public Corvel::LibS::LinkedLibrary<LevelManagerEnum, Entry> {};

// Both containers follow the same rules; every case runs on each.
template <class L>
class KeyedLibrary : public ::testing::Test {
protected:
    L library;
    // Takes the list by value and moves it on, so callers can pass a braced list of entries.
    void Fill(std::vector<Entry> entries) { library.SetContent(std::move(entries)); }
};
using Containers = ::testing::Types<ModeLibrary, ModeLinkedLibrary>;
// Each TYPED_TEST below is compiled and run once per container. The fixture is a dependent base
// there, which is why its members are reached through this.
TYPED_TEST_SUITE(KeyedLibrary, Containers);

TYPED_TEST(KeyedLibrary, EmptyLibraryFindsNothing) {
    EXPECT_TRUE(this->library.Content().empty());
    EXPECT_EQ(this->library.Item(LevelManagerEnum::KeyDash), nullptr);
    EXPECT_FALSE(this->library.Has(LevelManagerEnum::KeyDash));
    EXPECT_TRUE(this->library.Each(LevelManagerEnum::KeyDash).empty());
}

TYPED_TEST(KeyedLibrary, DuplicateKeys) {
    using E = LevelManagerEnum;
    // The Shop entry in front keeps the first KeyDash away from index 0, so a lookup that merely
    // returned the first element would yield 1 and fail.
    this->Fill({Entry::Make(E::Shop, 1), Entry::Make(E::KeyDash, 2), Entry::Make(E::KeyDash, 3)});
    auto& lib = this->library;
    ASSERT_NE(lib.Item(E::KeyDash), nullptr);
    EXPECT_EQ(lib.Item(E::KeyDash)->value, 2);
    EXPECT_TRUE(lib.Has(E::KeyDash));
    // Collects all matches in list order, here the entries with 2 and 3, where Item stops at the
    // first.
    const auto each = lib.Each(E::KeyDash);
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0]->value, 2);
    EXPECT_EQ(each[1]->value, 3);

    // Replaces every entry with the key, not just the one Item would find: the values 1, 2, 3
    // become 1, 9, 9.
    lib.SetItem(E::KeyDash, Entry::Make(E::KeyDash, 9));
    EXPECT_EQ(lib.Content()[1].value, 9);
    EXPECT_EQ(lib.Content()[2].value, 9);
    EXPECT_EQ(lib.Content()[0].value, 1);
    lib.SetItem(E::Results, Entry::Make(E::Results, 5));  // no entry with that key: nothing added
    EXPECT_EQ(lib.Content().size(), 3u);
    EXPECT_FALSE(lib.Has(E::Results));
}

TYPED_TEST(KeyedLibrary, MissingKeyYieldsNothing) {
    this->Fill({Entry::Make(LevelManagerEnum::Shop, 1)});
    EXPECT_EQ(this->library.Item(LevelManagerEnum::MainMenu), nullptr);
    EXPECT_FALSE(this->library.Has(LevelManagerEnum::MainMenu));
    EXPECT_TRUE(this->library.Each(LevelManagerEnum::MainMenu).empty());
}

TYPED_TEST(KeyedLibrary, UnsetKeyIsTheZeroValueAndIsFound) {
    // The second entry never had a key set. It is found under Default because that enumerator
    // equals the zero value of the key type, so an unset key is not the same as a missing one.
    this->Fill({Entry::Make(LevelManagerEnum::Shop, 1), Entry{}});
    const Entry* found = this->library.Item(LevelManagerEnum::Default);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 0);
    EXPECT_TRUE(found->Name.empty());
}

TYPED_TEST(KeyedLibrary, ReorderedContentChangesTheFirstMatch) {
    using E = LevelManagerEnum;
    this->Fill({Entry::Make(E::KeyDash, 1), Entry::Make(E::KeyDash, 2)});
    // Plain auto makes a copy, so the swap leaves the library alone until SetContent hands the new
    // order back.
    auto reordered = this->library.Content();
    std::swap(reordered[0], reordered[1]);
    this->library.SetContent(reordered);
    // The values now stand as 2, 1. A result of 1 would mean that a lookup remembered from the old
    // content was still in use.
    EXPECT_EQ(this->library.Item(E::KeyDash)->value, 2);
}

TYPED_TEST(KeyedLibrary, ContentIsTheListItselfNotACopy) {
    this->Fill({Entry::Make(LevelManagerEnum::Shop, 1)});
    this->library.Content()[0].value = 7;
    // Content gives access to the live list, so an entry appended here is found at once. Appending
    // may move the elements, so a pointer taken from Item earlier must not be kept across it.
    this->library.Content().push_back(Entry::Make(LevelManagerEnum::Results, 8));
    EXPECT_EQ(this->library.Item(LevelManagerEnum::Shop)->value, 7);
    EXPECT_EQ(this->library.Item(LevelManagerEnum::Results)->value, 8);
}

TEST(LibraryKeys, ZeroValueOfIntAndBoolKeys) {
    Corvel::LibS::LinkedLibrary<int, IntEntry> ints;
    // Creates two entries with key 0. Setting the first to 3 leaves the second as the sole match
    // for 0.
    ints.Content().resize(2);
    ints.Content()[0].SetKey(3);
    // Comparing addresses shows that Item points into the list and does not return a copy.
    EXPECT_EQ(ints.Item(0), &ints.Content()[1]);

    Corvel::LibS::LinkedLibrary<bool, BoolEntry> bools;
    // A single entry with its default key, which for bool is false, so false is found and true is
    // not.
    bools.Content().resize(1);
    EXPECT_TRUE(bools.Has(false));
    EXPECT_FALSE(bools.Has(true));
}

TEST(LibraryKeys, ObjectKeysCompareByIdentity) {
    // Has no members, so two cells differ in nothing but their address, and a comparison by
    // content could not tell them apart.
    struct Cell {};
    struct CellEntry : Corvel::LibS::ParametersBucket<const Cell*> {};
    Cell first, second;
    Corvel::LibS::LinkedLibrary<const Cell*, CellEntry> cells;
    cells.Content().resize(1);
    cells.Content()[0].SetKey(&second);
    EXPECT_FALSE(cells.Has(&first));
    EXPECT_EQ(cells.Item(&second), &cells.Content()[0]);
}

TEST(LinkedLibraryTest, RunTimeLibraryIsEmptyAtOnceAndCopiesAsAValue) {
    ModeLinkedLibrary made;
    EXPECT_TRUE(made.Content().empty());
    made.Content().push_back(Entry::Make(LevelManagerEnum::Shop, 1));
    ModeLinkedLibrary copy = made;
    copy.Content()[0].value = 2;
    // The copy owns its entries: writing 2 through it leaves the original at 1.
    EXPECT_EQ(made.Item(LevelManagerEnum::Shop)->value, 1);
}

}  // namespace
