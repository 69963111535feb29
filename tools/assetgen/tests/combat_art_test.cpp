// The combat sprites as the game reads them: the images its objects index, the
// sizes and points its rules fire from, the way turned shots face, and colours
// that keep enemy fire apart from the hero's.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "generators.hpp"
#include "manifest.hpp"
#include "platform/assets.hpp"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;

Manifest make_combat_art(const AssetWriter& w) {
    Manifest m;
    m.append(make_enemies_inferno(w));
    m.append(make_enemies_cryo(w));
    m.append(make_projectiles(w));
    m.append(make_pickups(w));
    m.append(make_hero_gear(w));
    m.append(make_combat_gui(w));
    return m;
}

std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// A PNG's premultiplied ARGB pixels, four bytes each, blue first.
class Image {
public:
    explicit Image(const fs::path& png)
        : s_(cairo_image_surface_create_from_png(png.c_str())),
          data_(cairo_image_surface_get_data(s_.get())),
          stride_(cairo_image_surface_get_stride(s_.get())) {}
    int height() const { return cairo_image_surface_get_height(s_.get()); }
    const unsigned char* at(int x, int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_ + x * 4; }

private:
    SurfacePtr s_;
    const unsigned char* data_;
    int stride_;
};

// Alpha-weighted mean colour of frame 0, straight (not premultiplied).
Rgb mean_color(const fs::path& png, int frame_w) {
    const Image img(png);
    const int h = img.height();
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < frame_w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, img.at(x, y), 4);
            r += (p >> 16) & 0xFFU;  // premultiplied sums weight by alpha already
            g += (p >> 8) & 0xFFU;
            b += p & 0xFFU;
            a += p >> 24;
        }
    return {255.0 * r / a, 255.0 * g / a, 255.0 * b / a};  // premultiplied sums over alpha: straight 0..255
}

class CombatArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ =
            std::make_unique<fs::path>(fs::temp_directory_path() / ("assetgen_combat_" + std::to_string(::getpid())));
        fs::remove_all(*dir_);
        prepare_output(*dir_, true);
        write_manifest(*dir_, make_combat_art(AssetWriter(*dir_)));
        cat_ = std::make_unique<zv::AssetCatalog>(zv::load_asset_catalog(*dir_));
    }
    static void TearDownTestSuite() {
        cat_.reset();
        fs::remove_all(*dir_);
        dir_.reset();
    }
    static const zv::SpriteInfo& info(const std::string& name) {
        const zv::SpriteInfo* s = cat_->sprite_info(cat_->sprite(name));
        if (s == nullptr) throw std::runtime_error(name + " was not generated");
        return *s;
    }
    // Solid (mask) pixel anywhere within `r` px of (x, y) in frame f.
    static bool solid_near(const zv::SpriteInfo& s, int f, double x, double y, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                if (px >= 0 && py >= 0 && px < s.width && py < s.height &&
                    s.masks[static_cast<std::size_t>(f)].at(px, py))
                    return true;
            }
        return false;
    }

    // Generated once for the suite: the art takes a second to draw.
    static inline std::unique_ptr<fs::path> dir_;
    static inline std::unique_ptr<zv::AssetCatalog> cat_;
};

TEST_F(CombatArtTest, EverySpriteHasTheImagesTheGameIndexes) {
    struct Case {
        const char* name;
        int min_frames, max_frames;
    };
    const Case cases[] = {
        {"s_enemy_0_0", 2, 2},  // normal, diving
        {"s_enemy_0_1", 1, 1},        {"s_enemy_0_2", 1, 1},
        {"s_enemy_0_3", 1, 1},        {"s_enemy_0_4", 1, 1},
        {"s_bullet_1_1", 1, 1},       {"s_bullet_1_2", 1, 1},
        {"s_missile_01", 1, 1},       {"s_missile_01_fire", 2, 8},  // the missile draws image 1
        {"s_ebullet0", 1, 1},         {"s_ebullet_01", 1, 1},
        {"s_Ebullet_04", 1, 1},       {"s_e1_0_bullet", 4, 16},
        {"s_boss_missile", 1, 1},     {"s_mine", 1, 1},
        {"spr_mine_ring", 1, 1},      {"s_crate", 4, 4},
        {"s_item_scrap", 1, 1},       {"s_CoinShip", 1, 1},
        {"s_shield", 1, 1},           {"s_muzzleflash", 1, 1},
        {"s_equip_0", 2, 2},  // Laser Cannon, Laser Beam
        {"s_equip_1", 4, 4},  // Missiles, Shotgun, Bolter, Rail Gun
        {"s_equip_2", 1, 1},  // Shield
        {"s_equip_2_HUD", 1, 1},      {"s_forcefield_1", 4, 16},
        {"s_triangle", 1, 1},         {"s_gui_target_circle", 1, 1},
        {"s_gui_target_arrow", 1, 1}, {"s_gui_boss", 1, 1},
        {"s_enemy_1_0", 1, 1},        {"s_enemy_1_1", 2, 2},  // turret, fixed base
        {"s_enemy_1_2", 1, 1},        {"s_enemy_1_3", 2, 2},  // hull, veil drawn under it
        {"s_enemy_1_4", 1, 1},        {"s_gui_waves", 1, 1},
        {"s_gui_hp", 1, 1},
    };
    for (const auto& c : cases) {
        const zv::SpriteInfo& s = info(c.name);
        EXPECT_GE(s.frames, c.min_frames) << c.name;
        EXPECT_LE(s.frames, c.max_frames) << c.name;
        EXPECT_GT(s.bbox.right, s.bbox.left) << c.name << " is empty";
    }
    // The equipment grid's cells take the icon's size: every slot shares it.
    EXPECT_EQ(info("s_equip_1").width, info("s_equip_0").width);
    EXPECT_EQ(info("s_equip_2").height, info("s_equip_0").height);
}

// Hulls are hit per pixel: solid at their centre, clear at the frame corners.
TEST_F(CombatArtTest, HullsAreSolidAtTheirCentreAndClearAtTheCorners) {
    for (const char* name : {"s_enemy_0_0", "s_enemy_0_1", "s_enemy_0_2", "s_enemy_0_3", "s_enemy_0_4", "s_enemy_1_0",
                             "s_enemy_1_1", "s_enemy_1_2", "s_enemy_1_3", "s_enemy_1_4", "s_CoinShip"}) {
        const zv::SpriteInfo& s = info(name);
        ASSERT_TRUE(s.precise) << name;
        for (int f = 0; f < s.frames; ++f) {
            const auto& m = s.masks[static_cast<std::size_t>(f)];
            EXPECT_TRUE(m.at(static_cast<int>(s.xorig), static_cast<int>(s.yorig))) << name << " frame " << f;
            EXPECT_FALSE(m.at(0, 0)) << name;
            EXPECT_FALSE(m.at(s.width - 1, s.height - 1)) << name;
        }
    }
}

// The gunship's bullets leave from its left edge (x minus half its width) plus
// 0, 100, 284 and 364 px, 50 px below its centre, the last gun's 100 px below.
TEST_F(CombatArtTest, GunshipGunsAreWhereItsBulletsLeave) {
    const zv::SpriteInfo& s = info("s_enemy_0_2");
    EXPECT_EQ(s.width, 364);
    EXPECT_DOUBLE_EQ(s.xorig, s.width / 2.0);
    const double offsets[] = {0, 100, 284, 364};
    for (int k = 0; k < 4; ++k) {
        const double muzzle_y = s.yorig + (k == 3 ? 100 : 50);
        EXPECT_TRUE(solid_near(s, 0, std::min(offsets[k], s.width - 1.0), muzzle_y - 6, 10)) << "gun " << k;
        EXPECT_FALSE(solid_near(s, 0, std::min(offsets[k], s.width - 1.0), muzzle_y + 14, 4))
            << "gun " << k << " reaches past its muzzle";
    }
}

// Twin shells leave 220 px either side of the carrier's centre; the boss draws its
// crown over the carrier's hull, about the same point, and is the bigger of the two.
TEST_F(CombatArtTest, CarrierCannonsFlankItAndTheBossCrownCoversItsCentre) {
    const zv::SpriteInfo& c = info("s_enemy_0_3");
    // The twin barrels hang below the sponsons there.
    for (double side : {-220.0, 220.0}) EXPECT_TRUE(solid_near(c, 0, c.xorig + side, c.yorig + 50, 3)) << side;
    const zv::SpriteInfo& b = info("s_enemy_0_4");
    EXPECT_GT(b.width, c.width);
    EXPECT_TRUE(b.masks[0].at(static_cast<int>(b.xorig), static_cast<int>(b.yorig)));
}

// Where the Cryo hulls fire from, below their centre at angle 0: the sniper's muzzle
// 75 px, the generator's gun 100 px, the carrier's laser 200 px.
TEST_F(CombatArtTest, CryoWeaponsReachWhereTheirShotsStart) {
    struct Case {
        const char* name;
        double below;
    };
    for (const Case& c : {Case{"s_enemy_1_1", 75}, Case{"s_enemy_1_2", 100}, Case{"s_enemy_1_3", 200}}) {
        const zv::SpriteInfo& s = info(c.name);
        EXPECT_TRUE(solid_near(s, 0, s.xorig, s.yorig + c.below - 4, 3)) << c.name;
    }
}

// The game turns these to their heading, 0 degrees being to the right: the head
// (the brightest pixels, or for missiles the narrow nose against the finned tail)
// must be on the right of the origin.
TEST_F(CombatArtTest, TurnedShotsFaceRight) {
    for (const char* name : {"s_missile_01", "s_boss_missile"}) {
        const zv::SpriteInfo& s = info(name);
        const Image img(*dir_ / s.file);
        auto height_at = [&](int x) {
            int n = 0;
            for (int y = 0; y < s.height; ++y) n += img.at(x, y)[3] > 200 ? 1 : 0;
            return n;
        };
        int left = s.width, right = 0;  // the solid body, without its glow
        for (int x = 0; x < s.width; ++x)
            if (height_at(x) > 0) left = std::min(left, x), right = std::max(right, x);
        ASSERT_LT(left, right) << name;
        const int tail = left + 6, nose = right - 6;
        EXPECT_GT(height_at(tail), height_at(nose)) << name;
    }
    for (const char* name : {"s_bullet_1_1", "s_bullet_1_2", "s_Ebullet_04"}) {
        const zv::SpriteInfo& s = info(name);
        const Image img(*dir_ / s.file);
        double sum = 0, n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned char* p = img.at(x, y);
                if (p[0] + p[1] + p[2] > 600) sum += x, n += 1;  // the brightest, hottest part
            }
        ASSERT_GT(n, 0) << name << " has no hot core";
        EXPECT_GT(sum / n, s.xorig) << name;
    }
}

// Hero fire is white and blue; enemy fire is warm or green, never blue.
TEST_F(CombatArtTest, EnemyShotsAreNotTheHerosColour) {
    for (const char* name : {"s_bullet_1_1", "s_bullet_1_2", "s_muzzleflash"}) {
        const Rgb c = mean_color(*dir_ / info(name).file, info(name).width);
        EXPECT_GT(c.b, c.r + 20) << name;
    }
    for (const char* name : {"s_ebullet0", "s_ebullet_01", "s_Ebullet_04", "s_boss_missile"}) {
        const Rgb c = mean_color(*dir_ / info(name).file, info(name).width);
        EXPECT_GT(std::max(c.r, c.g), c.b + 40) << name;
    }
}

TEST_F(CombatArtTest, GenerationIsDeterministic) {
    const fs::path again = *dir_ / "again";
    prepare_output(again, true);
    Manifest m = make_combat_art(AssetWriter(again));
    for (const auto& s : m.sprites) {
        EXPECT_EQ(bytes(again / s.file), bytes(*dir_ / s.file)) << s.name;
        if (s.precise) {
            EXPECT_EQ(bytes(again / s.mask), bytes(*dir_ / s.mask)) << s.name;
        }
    }
}

}  // namespace
