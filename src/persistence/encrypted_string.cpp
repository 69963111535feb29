/*
 * Stores text as Base64 followed by the MD5 of that Base64, all xor-ed with a repeating key, and
 * loads it by undoing those steps in reverse. Loading compares the digest before decoding; a file
 * that cannot be read, is too large or does not match goes to keep_aside, is logged and is
 * reported through the caller's callback.
 */
#include "persistence/encrypted_string.hpp"

#include "persistence/digest.hpp"
#include "persistence/keep_aside.hpp"
#include "persistence/save_settings.hpp"
#include "platform/log.hpp"

namespace zv {

namespace ss = save_settings;

namespace {

constexpr std::size_t kDigestChars = 32;

// Its own inverse.
void apply_key(std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ ss::kObfuscationKey[i % 3]);
}

// The Base64 text when the digest matches.
std::optional<std::string> check(std::string bytes) {
    apply_key(bytes);
    // Anything shorter cannot hold a digest, and the subtraction below would wrap around.
    if (bytes.size() < kDigestChars) return std::nullopt;
    const std::string_view all(bytes);
    const std::string_view body = all.substr(0, all.size() - kDigestChars);
    if (md5_hex(body) != all.substr(body.size())) return std::nullopt;
    return base64_decode(body);
}

}  // namespace

bool string_save_encrypted(Storage& storage, std::string_view text, const std::string& file) {
    std::string bytes = base64_encode(text);
    // The digest covers the Base64 text, not the original, so check can compare it before
    // decoding.
    bytes += md5_hex(bytes);
    apply_key(bytes);
    return storage.write(file, bytes);
}

std::optional<std::string> string_load_encrypted(Storage& storage, const std::string& file,
                                                 const std::function<void(std::string_view)>& show_message) {
    if (!storage.exists(file)) return std::nullopt;
    auto bytes = storage.read(file);
    // Base64 makes the text a third longer; anything far beyond a save's size is not ours.
    std::optional<std::string> text;
    // A failed read leaves text empty too and so takes the same path as a bad digest.
    if (bytes && bytes->size() <= 2 * ss::kMaxSaveBytes) text = check(std::move(*bytes));
    if (text) return text;
    const std::string kept = keep_aside(storage, file, ss::kUnreadableSuffix);
    log::warn(file + ": " + std::string(ss::kCorruptedMessage) + " Kept as " + kept);
    if (show_message) show_message(ss::kCorruptedMessage);
    return std::nullopt;
}

}  // namespace zv
