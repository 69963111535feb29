// The settings page from the pause menu, and what each setting does to play: read
// from the file before the first sound, applied at once when changed on the page.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combat/shots.hpp"
#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "menus/menu_pause.hpp"
#include "menus/menu_settings.hpp"
#include "menus/sys_devnotes.hpp"
#include "persistence/player_settings.hpp"

namespace zv::test {
namespace {

// A save folder that outlives the game in it, so a settings file can be there first.
struct Folder {
    Folder()
        : path(std::filesystem::temp_directory_path() /
               ("zv-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    void write_settings(const PlayerSettings& s) const {
        Storage st(path);
        ASSERT_TRUE(save_player_settings(st, s));
    }
    std::filesystem::path path;
    static inline int counter = 0;
};

std::optional<DrawCall> drawn_text(TestGame& t, const std::string& s, int nth = 0) {
    for (const DrawCall& c : t.renderer().calls)
        if (c.kind == DrawCall::Kind::Text && c.text == s && nth-- == 0) return c;
    return std::nullopt;
}

void tap(TestGame& t, double x, double y) {
    t.touch_down(x, y);
    t.step();
    t.touch_up();
    t.step();
}

// Taps where the page drew a button's label.
void tap_label(TestGame& t, const std::string& label, int nth = 0) {
    const auto c = drawn_text(t, label, nth);
    ASSERT_TRUE(c) << "no \"" << label << "\" on the page";
    tap(t, c->x, c->y);
}

void tap_settings_icon(TestGame& t) {
    for (const DrawCall& c : t.renderer().calls)
        if (c.kind == DrawCall::Kind::Sprite && c.sprite == t.world().sprite("s_icon_menu") && c.frame == 4)
            return tap(t, c.x, c.y);
    FAIL() << "no settings icon drawn";
}

TEST(Settings, TheFileIsAppliedBeforeTheFirstSoundAndMusicAtZeroLeavesEffectsPlaying) {
    Folder f;
    PlayerSettings s;
    s.music_volume = 0;
    s.sound_volume = 40;
    f.write_settings(s);
    TestGame t({.save_dir = f.path});
    for (int i = 0; i < 30 && t.audio().last.empty(); ++i) t.step();
    ASSERT_FALSE(t.audio().last.empty()) << "no sound in the first half second";
    // The frame the first sound reaches the device already carries the file's volumes.
    EXPECT_EQ(t.audio().last_levels.music, 0.0f);
    EXPECT_FLOAT_EQ(t.audio().last_levels.effects, 0.4f);
    const SoundIndex music = t.world().sound("snd_music");
    const auto playing = [&](SoundIndex snd) {
        for (const VoiceState& v : t.audio().last)
            if (v.sound == snd) return true;
        return false;
    };
    EXPECT_TRUE(playing(music)) << "the track plays on, silent, and keeps its place";
    const Voice shot = t.world().audio().play(t.world().sound("snd_select"), false);
    t.step();
    EXPECT_TRUE(playing(t.world().sound("snd_select")));
    EXPECT_TRUE(t.world().audio().is_playing(shot));
}

// With shake off the view stays where the camera keeps it; everything else runs as with
// shake on (the same numbers drawn from the game's random engine).
TEST(Settings, ShakeOffKeepsTheViewStillAndTheRunTheSame) {
    Folder off_folder;
    PlayerSettings off;
    off.screen_shake = false;
    off_folder.write_settings(off);
    TestGame with({.seed = 9}), without({.seed = 9, .save_dir = off_folder.path});
    for (TestGame* t : {&with, &without}) {
        t->step(4);
        scr_Gamestate(t->game(), Combat);
        t->step(30);
        scr_screenshake(t->game(), 1, 0.01);  // an enemy destroyed, as in a fight
    }
    double moved_with = 0, moved_without = 0;
    for (int i = 0; i < 60; ++i) {
        with.step();
        without.step();
        moved_with = std::max(moved_with, std::abs(with.world().view_y));
        moved_without = std::max(moved_without, std::abs(without.world().view_y));
    }
    EXPECT_GT(moved_with, 5);
    EXPECT_EQ(moved_without, 0);
    EXPECT_EQ(with.world().random().real(0, 1), without.world().random().real(0, 1));
}

struct PausedWithPage : TestGame {
    PausedWithPage() {
        device().motor = true;
        device().window = WindowPlace{10, 20, 540, 960, false};
        step(4);
        g().Gamestate = Combat;
        back();
        step(2);
        tap_settings_icon(*this);
    }
};

TEST(SettingsPage, EachLineChangesItsSettingAtOnceAndTheFileKeepsIt) {
    PausedWithPage t;
    ASSERT_NE(t.find<menu_Settings>(), nullptr);
    EXPECT_EQ(t.find<sys_Devnotes>(), nullptr) << "the page takes the notes' place";
    tap_label(t, "-");     // music
    tap_label(t, "-", 1);  // sounds
    tap_label(t, "-", 1);
    tap_label(t, "+", 0);  // music back up, and past 100 it stays
    tap_label(t, "+", 0);
    tap_label(t, "On", 0);   // screen shake
    tap_label(t, "On", 0);   // vibration, now the first "On"
    tap_label(t, "Off", 2);  // full screen: shake and vibration read "Off" above it
    const PlayerSettings& s = t.game().settings();
    EXPECT_EQ(s.music_volume, 100);
    EXPECT_EQ(s.sound_volume, 80);
    EXPECT_FALSE(s.screen_shake);
    EXPECT_FALSE(s.vibration);
    ASSERT_TRUE(s.window);
    EXPECT_TRUE(s.window->fullscreen);
    EXPECT_TRUE(t.device().window->fullscreen) << "the window switched";
    EXPECT_FLOAT_EQ(t.audio().last_levels.effects, 0.8f);
    EXPECT_EQ(load_player_settings(t.storage()).settings, s);
    ASSERT_TRUE(drawn_text(t, "80 %"));

    // Switched back by Alt+Enter behind the page's back: the page follows the window.
    t.device().window->fullscreen = false;
    t.step();
    tap_label(t, "Off", 2);
    EXPECT_TRUE(t.device().window->fullscreen);

    tap_label(t, "Back");
    EXPECT_EQ(t.find<menu_Settings>(), nullptr);
    t.step();
    EXPECT_NE(t.find<sys_Devnotes>(), nullptr) << "the notes are back";
    EXPECT_EQ(t.world().room(), rm_pause);
}

// The five rows stay where they are and do what they did with the page open.
TEST(SettingsPage, TheRowsStillWorkBesideIt) {
    PausedWithPage t;
    ASSERT_TRUE(drawn_text(t, "Abandon Mission"));
    EXPECT_EQ(drawn_text(t, "Resume")->y, static_cast<float>(menu_Pause::row_y(menu_Pause::RowResume)));
    tap(t, t.g().ScreenW / 2, menu_Pause::row_y(menu_Pause::RowResume));
    EXPECT_EQ(t.world().room(), rm_game);
    EXPECT_EQ(t.g().Gamestate, Combat);
    EXPECT_EQ(t.find<menu_Settings>(), nullptr) << "the page goes with the pause room";
}

TEST(SettingsPage, VibrationAndFullScreenAreOfferedOnlyWhereTheDeviceHasThem) {
    TestGame t;
    t.step(4);
    t.back();
    t.step(2);
    tap_settings_icon(t);
    EXPECT_TRUE(drawn_text(t, "Screen shake"));
    EXPECT_FALSE(drawn_text(t, "Vibration"));
    EXPECT_FALSE(drawn_text(t, "Full screen"));
}

// An enemy shot on the hero buzzes the phone, unless the player turned it off.
TEST(Settings, AHitVibratesOnlyWithVibrationOn) {
    for (const bool on : {true, false}) {
        Folder f;
        PlayerSettings s;
        s.vibration = on;
        f.write_settings(s);
        TestGame t({.save_dir = f.path});
        t.device().motor = true;
        t.step(4);
        Globals& g = t.g();
        g.Gamestate = Combat;
        g.Hero = t.world().create_by_name("o_Hero", g.ScreenW / 2, g.ScreenH - 300);
        t.step();
        const Instance* hero = t.world().find(g.Hero);
        ASSERT_NE(hero, nullptr);
        scr_make_bullet(t.game(), kEnemySide, hero->x, hero->y, t.world().sprite("s_ebullet0"), 0, 270, 5);
        t.step(2);
        EXPECT_LT(g.HULL, g.HULLMAX) << "the shot did not land";
        EXPECT_EQ(t.device().vibrations.size(), on ? 1U : 0U) << "vibration " << on;
    }
}

}  // namespace
}  // namespace zv::test
