#pragma once
// Keeping a bad file instead of deleting it. A kept copy is never overwritten and
// never doubled: the same bytes kept once are not kept again.
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace zv {

// Moves file to "<file><suffix><n>", n one past the highest number in use; when a kept
// copy already holds the same bytes, file is removed instead and that copy named.
// Returns the name that holds the bytes, or empty when nothing could be kept (logged).
std::string keep_aside(Storage& storage, const std::string& file, std::string_view suffix);
// The same, but a copy holding copy_of is written while file itself stays.
std::string keep_copy_aside(Storage& storage, const std::string& file, std::string_view suffix,
                            std::string_view copy_of);

}  // namespace zv
