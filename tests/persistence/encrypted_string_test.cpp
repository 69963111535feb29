/*
 * Checks the MD5 and base64 helpers against fixed values, then the encrypted string save and load
 * that go through a Storage in a temporary folder. The folder tests save through the API, read or
 * alter the raw bytes on disk, and load again. A load that fails on a damaged file must both
 * report a message and move the file aside under a numbered name.
 */
#include "persistence/encrypted_string.hpp"

#include <gtest/gtest.h>

#include "persistence/digest.hpp"
#include "save_fixture.hpp"

namespace zv {
namespace {

TEST(Digest, Md5KnownAnswers) {
    EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5_hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // 80 bytes: the padding spills into a second block.
    EXPECT_EQ(md5_hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Digest, Base64BothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(base64_encode(plain), coded);
        EXPECT_EQ(base64_decode(coded), std::optional<std::string>(plain));
    }
    // The explicit length is needed because the first byte is zero, which would end a plain C
    // string at once.
    const std::string bytes("\x00\xFF\x80zv", 5);
    EXPECT_EQ(base64_decode(base64_encode(bytes)), std::optional<std::string>(bytes));
    // In turn: a length that is not a multiple of four, one data character (only 6 bits), a
    // character outside the alphabet, padding before the end, padding alone, and a space.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "====", "Zm 9"})
        EXPECT_FALSE(base64_decode(bad)) << bad;
}

class EncryptedString : public test::SaveFolder {};

TEST_F(EncryptedString, RoundTripAndTheFileIsNotPlainText) {
    const std::string text = "Boss=1\nCoin=200\n\xC3\xA9";
    ASSERT_TRUE(string_save_encrypted(storage(), text, "secret.dat"));
    const std::string raw = read_raw("secret.dat");
    EXPECT_EQ(raw.find("Coin"), std::string::npos);
    // The 18 bytes of text encode to 24 characters; with 32 more, the length of an MD5 in hex, the
    // file is 56 bytes.
    EXPECT_EQ(raw.size(), base64_encode(text).size() + 32);
    int messages = 0;
    EXPECT_EQ(string_load_encrypted(storage(), "secret.dat", [&](std::string_view) { ++messages; }),
              std::optional<std::string>(text));
    EXPECT_EQ(messages, 0);
}

TEST_F(EncryptedString, ATamperedFileIsReportedAndKeptNotDeleted) {
    // One flipped bit in the text, then one in the digest.
    for (const std::size_t at : {std::size_t{0}, std::size_t{14}}) {
        // Saved anew each round, since the failed load of the round before moved the file away.
        // The 8 bytes encode to 12 characters, so offset 14 lies past the text.
        ASSERT_TRUE(string_save_encrypted(storage(), "Coin=200", "secret.dat"));
        std::string raw = read_raw("secret.dat");
        ASSERT_GT(raw.size(), at);
        raw[at] = static_cast<char>(raw[at] ^ 0x01);
        write_raw("secret.dat", raw);
        std::string shown;
        EXPECT_FALSE(string_load_encrypted(storage(), "secret.dat", [&](std::string_view m) { shown = m; }));
        EXPECT_EQ(shown, "Savegame File is Corrupted!");
        EXPECT_FALSE(storage().exists("secret.dat"));
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"secret.dat.unreadable-1", "secret.dat.unreadable-2"}));
}

TEST_F(EncryptedString, ShortOrMissingFiles) {
    // Three bytes cannot even hold a 32-character digest. No message callback is passed here, and
    // the file is still kept aside.
    write_raw("short.dat", "abc");
    EXPECT_FALSE(string_load_encrypted(storage(), "short.dat"));
    EXPECT_TRUE(storage().exists("short.dat.unreadable-1"));
    int messages = 0;
    EXPECT_FALSE(string_load_encrypted(storage(), "none.dat", [&](std::string_view) { ++messages; }));
    EXPECT_EQ(messages, 0) << "a missing file is not a corrupted one";
}

}  // namespace
}  // namespace zv
