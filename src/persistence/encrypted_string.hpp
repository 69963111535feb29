#pragma once
// An obfuscated text file: Base64 with an MD5 check, xor-ed with a three-byte key.
// Nothing in the game calls these yet.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace zv {

bool string_save_encrypted(Storage& storage, std::string_view text, const std::string& file);
// The text, or nothing when the file is missing or fails its check; a file that
// fails is moved aside (never deleted) and show_message, if set, tells the player.
std::optional<std::string> string_load_encrypted(Storage& storage, const std::string& file,
                                                 const std::function<void(std::string_view)>& show_message = {});

}  // namespace zv
