/*
 * Checks the tables of location names and mission descriptions, and the shuffled copies made from
 * them. The first two tests hold the texts to the form they must have, such as length, capitals
 * and distinctness. The last one takes the tables as the reference for what a shuffle may return.
 */
#include "data/mission_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace zv {
namespace {

// Splits at whitespace; a run of spaces counts as one separator, and an empty string gives no
// words.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

TEST(MissionTexts, SeventyThreeDistinctCapitalisedNamesOneOfTwoWords) {
    const auto& names = location_names_table();
    ASSERT_EQ(names.size(), 73u);
    // A set drops duplicates, so its size reaches 73 only if all names differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 73u);
    int two_words = 0;
    for (const auto& name : names) {
        const auto w = words(name);
        ASSERT_FALSE(w.empty());
        EXPECT_LE(w.size(), 2u) << name;
        if (w.size() == 2) ++two_words;
        for (const auto& word : w) {
            // The cast matters because std::isupper is undefined for a negative char.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word[0]))) << name;
            EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c));
            })) << name;
        }
        EXPECT_LE(name.size(), 16u) << "short enough for the panel: " << name;
    }
    EXPECT_EQ(two_words, 1);
}

TEST(MissionTexts, TwentySixDistinctOneLineObjectivesWithoutFullStop) {
    const auto& sentences = mission_descriptions_table();
    ASSERT_EQ(sentences.size(), 26u);
    EXPECT_EQ(std::set<std::string>(sentences.begin(), sentences.end()).size(), 26u);
    std::set<std::string> travel_verbs;
    for (const auto& s : sentences) {
        // back() and s[0] below need at least one character.
        ASSERT_FALSE(s.empty());
        EXPECT_NE(s.back(), '.') << s;
        EXPECT_EQ(s.find('\n'), std::string::npos) << s;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(s[0]))) << s;
        EXPECT_NE(s.find(" the "), std::string::npos) << s;
        EXPECT_NE(s.find(" and "), std::string::npos) << "go there and destroy: " << s;
        // Only the first word counts as the verb; 20 different ones among 26 sentences leave room
        // for six repeats.
        travel_verbs.insert(words(s)[0]);
    }
    EXPECT_GE(travel_verbs.size(), 20u) << "the verb of travel varies";
}

TEST(MissionTexts, EveryCallShufflesAFreshPermutation) {
    Random rng(7);
    const auto a = get_location_names(rng);
    const auto b = get_location_names(rng);
    // This form of is_permutation reads as many table entries as the copy has, so the copy must
    // not be longer than the table.
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), location_names_table().begin()));
    EXPECT_TRUE(std::is_permutation(b.begin(), b.end(), location_names_table().begin()));
    // The second call continues the same random sequence, and the fixed seed makes the difference
    // repeatable.
    EXPECT_NE(a, b);
    const auto d = get_mission_descriptions(rng);
    EXPECT_TRUE(std::is_permutation(d.begin(), d.end(), mission_descriptions_table().begin()));
    EXPECT_NE(d, mission_descriptions_table());
}

}  // namespace
}  // namespace zv
