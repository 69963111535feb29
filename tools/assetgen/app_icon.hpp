#pragma once
#include <string>

namespace assetgen {

// A square PNG of size x size pixels for the web page's manifest.
void write_app_icon(const std::string& file, int size);

}  // namespace assetgen
