#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "menus/holo_main_menu.hpp"
#include "terminal/holo_contact.hpp"
#include "terminal/holo_screen.hpp"

namespace zv::test {
namespace {

// The phases of a hologram's glitch cycle as the frames see them: 'o' while the off
// timer runs, 'g' while the on timer runs.
std::string glitch_phases(TestGame& t, InstanceId id, int frames) {
    std::string out;
    for (int n = 0; n < frames; ++n) {
        t.step();
        const auto* h = t.world().find<sys_Hologram>(id);
        out += h->timer(0) > 0 ? 'o' : h->timer(1) > 0 ? 'g' : '-';
    }
    return out;
}

TEST(HologramGlitchCycle, OffAndOnPhasesAlternateWithTheirLengthsFromTheFirstFrame) {
    TestGame t;
    t.step(4);
    t.world().destroy_all("holo_Main_menu");
    const InstanceId id = t.world().create<sys_Hologram>(0, 0);
    auto* h = t.world().find<sys_Hologram>(id);
    h->sprite_index = t.world().sprite("s_holoback");
    h->glitchTimeOff = 4;
    h->glitchTimeOn = 7;
    // The first update finds both timers idle and starts with the off phase.
    EXPECT_EQ(glitch_phases(t, id, 33), "oooogggggggoooogggggggooooggggggg");
    // The artifact cycle's off timer fires after one frame: its on phase begins at once.
    t.world().destroy(id);
    const InstanceId a = t.world().create<sys_Hologram>(0, 0);
    t.world().find<sys_Hologram>(a)->artifactTimeOn = 5;
    t.step();
    EXPECT_EQ(t.world().find<sys_Hologram>(a)->timer(3), 5);
}

// Each hologram of the game sets its own fade and glitch; a mix-up (on and off times
// swapped, the contact fading the wrong way) shows as a different flicker.
TEST(HologramRules, EachScreenHologramHasItsFadeGlitchAndScanLine) {
    struct Want {
        const char* name;
        InstanceId id;
        int fade;
        double glitch_speed;
        int glitch_size;
        double glitch_on, glitch_off;
        double scan_opacity;
        int scan_width;
        double scan_speed;
        int scan_dir;
        int to_screen, to_room;
    };
    TestGame t;
    t.step(4);  // the main menu: its title hologram exists
    const InstanceId contact = t.world().create<holo_Contact>(0, 0);
    const InstanceId screen = t.world().create<holo_Screen>(0, 0);
    const InstanceId title = t.world().first<holo_Main_menu>();
    ASSERT_TRUE(t.world().exists(title));
    // holo_Screen's off time is 25 at creation; from its first frame on it is its
    // vertical scale plus one.
    const Want wants[] = {
        {"holo_Main_menu", title, 0, 0, 0, 0, 0, 0.85, 20, 3, 1, 1, 0},
        {"holo_Contact", contact, 1, 10, 15, 15, 20, 0.25, 10, 8, 1, 1, 0},
        {"holo_Screen", screen, 0, 1, 5, 25, 25, 0, 30, 5, 1, 1, 0},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        const auto* h = t.world().find<sys_Hologram>(w.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->fade, w.fade);
        EXPECT_DOUBLE_EQ(h->glitchSpeed, w.glitch_speed);
        EXPECT_EQ(h->glitchSize, w.glitch_size);
        EXPECT_DOUBLE_EQ(h->glitchTimeOn, w.glitch_on);
        EXPECT_DOUBLE_EQ(h->glitchTimeOff, w.glitch_off);
        EXPECT_DOUBLE_EQ(h->scanLineOpacity, w.scan_opacity);
        EXPECT_EQ(h->scanLineWidth, w.scan_width);
        EXPECT_DOUBLE_EQ(h->scanLineSpeed, w.scan_speed);
        EXPECT_EQ(h->scanLineDir, w.scan_dir);
        EXPECT_EQ(h->DrawToScreen_, w.to_screen);
        EXPECT_EQ(h->DrawToRoom_, w.to_room);
        EXPECT_DOUBLE_EQ(h->reflection, 0);
    }
    t.step();
    EXPECT_DOUBLE_EQ(t.world().find<sys_Hologram>(screen)->glitchTimeOff,
                     t.world().find<sys_Hologram>(screen)->image_yscale + 1);
}

// The contact fades toward its base: in the strips it draws, opacity grows with the
// height above the base, from nothing at the bottom to the full opacity at the top.
TEST(HologramRules, TheContactFadesTowardItsBase) {
    TestGame t;
    t.step(4);
    const InstanceId contact = t.world().create<holo_Contact>(0, 0);
    t.step(20);  // faded in
    const auto* h = t.world().find<sys_Hologram>(contact);
    ASSERT_NE(h, nullptr);
    const std::vector<Quad>& s = h->strips();
    ASSERT_GE(s.size(), 4u);
    const std::size_t up = s.size() / 2;
    std::vector<float> alpha;
    for (std::size_t i = 0; i < up; ++i) alpha.push_back(s[i].alpha);
    for (std::size_t i = 1; i < alpha.size(); ++i) ASSERT_GE(alpha[i], alpha[i - 1]) << "strip " << i;
    EXPECT_LT(alpha.front(), 0.05f);
    EXPECT_NEAR(alpha.back(), h->opacity, 0.02);
}

}  // namespace
}  // namespace zv::test
