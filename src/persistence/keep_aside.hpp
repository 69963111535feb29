#pragma once
// Keeping a bad file instead of deleting it.
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace zv {

// Moves file to "<file><suffix><n>" under the first free n; with every n taken the
// last is reused. Returns the name used, or empty when nothing could be kept.
std::string keep_aside(Storage& storage, const std::string& file, std::string_view suffix);
// The same name, but written with copy_of while file itself stays.
std::string keep_copy_aside(Storage& storage, const std::string& file, std::string_view suffix,
                            std::string_view copy_of);

}  // namespace zv
