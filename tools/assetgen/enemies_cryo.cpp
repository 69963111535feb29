// Faction 1, the Cryo Collective: icy crystalline hulls, drawn in a later pass.
#include "generators.hpp"

namespace assetgen {

Manifest make_enemies_cryo(const AssetWriter&) {
    return {};
}

}  // namespace assetgen
