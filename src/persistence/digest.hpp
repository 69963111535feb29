#pragma once
// Base64 and MD5 for the obfuscated text file.
#include <optional>
#include <string>
#include <string_view>

namespace zv {

std::string base64_encode(std::string_view bytes);
// Nothing for text that is not canonical Base64.
std::optional<std::string> base64_decode(std::string_view text);
// 32 lower-case hexadecimal characters.
std::string md5_hex(std::string_view bytes);

}  // namespace zv
