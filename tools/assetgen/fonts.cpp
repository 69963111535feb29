// Fonts come from Debian font packages; the build copies them next to the art.
#include "generators.hpp"

namespace assetgen {

Manifest make_fonts(const AssetWriter& out) {
    const char* glass = "/usr/share/fonts/truetype/glasstty/Glass_TTY_VT220.ttf";
    const char* jura = "/usr/share/fonts/opentype/jura/Jura-Bold.otf";
    Manifest m;
    m.fonts.push_back(out.font("fnt_VT323", glass, 40));
    m.fonts.push_back(out.font("fnt_dialog", glass, 40));
    m.fonts.push_back(out.font("fnt_Aero_small", jura, 48));
    m.fonts.push_back(out.font("fnt_Aero_large", jura, 96));
    m.fonts.push_back(out.font("fnt_atomic", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf", 80));
    m.fonts.push_back(out.font("fnt_debug", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 20));
    return m;
}

}  // namespace assetgen
