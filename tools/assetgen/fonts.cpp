// Fonts come from Debian font packages; the build stores them deflated next to the art.
#include "generators.hpp"

namespace assetgen {

Manifest make_fonts(const AssetWriter& out) {
    const std::string glass = out.font_file("/usr/share/fonts/truetype/glasstty/Glass_TTY_VT220.ttf");
    const std::string jura = out.font_file("/usr/share/fonts/opentype/jura/Jura-Bold.otf");
    const std::string bebas = out.font_file("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf");
    const std::string mono = out.font_file(ZV_MONO_FONT);
    // What our faces lack, for a company name typed in any script: Chinese, Japanese and
    // Korean from the smallest Debian face that has them, then the other alphabets and the
    // common symbols from the debug face the game ships anyway; the build cuts both to
    // what a name may hold (subset_font.py).
    const std::vector<std::string> cjk = {out.font_file(ZV_CJK_FONT), mono};
    Manifest m;
    m.fonts.push_back({"fnt_VT323", glass, 40, cjk});
    m.fonts.push_back({"fnt_dialog", glass, 40, cjk});
    m.fonts.push_back({"fnt_Aero_small", jura, 48, cjk});
    m.fonts.push_back({"fnt_Aero_large", jura, 96, cjk});
    m.fonts.push_back({"fnt_atomic", bebas, 80, cjk});
    m.fonts.push_back({"fnt_debug", mono, 20, {}});
    return m;
}

}  // namespace assetgen
