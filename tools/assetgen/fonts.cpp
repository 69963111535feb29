// Fonts come from Debian font packages; the build copies them next to the art.
#include "generators.hpp"

namespace assetgen {

Manifest make_fonts(const AssetWriter& out) {
    const char* glass = "/usr/share/fonts/truetype/glasstty/Glass_TTY_VT220.ttf";
    const char* jura = "/usr/share/fonts/opentype/jura/Jura-Bold.otf";
    const char* mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // What our faces lack, for a company name typed in any script: Chinese, Japanese and
    // Korean from the smallest Debian face that has them, cut by the build to the common
    // characters (subset_cjk.py), then the common symbols from the debug face the game
    // ships anyway.
    const std::vector<std::filesystem::path> cjk = {ZV_CJK_FONT, mono};
    Manifest m;
    m.fonts.push_back(out.font("fnt_VT323", glass, 40, cjk));
    m.fonts.push_back(out.font("fnt_dialog", glass, 40, cjk));
    m.fonts.push_back(out.font("fnt_Aero_small", jura, 48, cjk));
    m.fonts.push_back(out.font("fnt_Aero_large", jura, 96, cjk));
    m.fonts.push_back(out.font("fnt_atomic", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf", 80, cjk));
    m.fonts.push_back(out.font("fnt_debug", mono, 20));
    return m;
}

}  // namespace assetgen
