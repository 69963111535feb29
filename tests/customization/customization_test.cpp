// The customize tab: the company name typed through the platform's text input, and
// the logo, ship and crew picks.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/touch_script.hpp"
#include "customization/company_name.hpp"
#include "equipment/equipment_screen_fixture.hpp"
#include "harness/replay_script.hpp"
#include "persistence/save_settings.hpp"

namespace zv::test {
namespace {

TEST(CompanyName, KeepsMultiByteTextAndDropsWhatIsNotText) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case c : {Case{"ÄCME Ωmega", "ÄCME Ωmega"}, Case{"火星 ☄ 🚀", "火星 ☄ 🚀"},
                         Case{"ab\xff\xfe"
                              "c",
                              "abc"},
                         Case{"a\tb\nc\x7f", "abc"}, Case{"\xe2\x82", ""},
                         Case{"\xc0\xaf"
                              "x",
                              "x"},
                         Case{"\xed\xa0\x80y", "y"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(company_name_append("", c.typed), c.kept);
    }
}

TEST(CompanyName, AFarTooLongNameStopsAtTheFieldLengthOnAWholeCharacter) {
    std::string typed;
    for (int i = 0; i < 200; ++i) typed += "Ω";
    const std::string name = company_name_append("", typed);
    EXPECT_EQ(utf8_length(name), kCompanyNameMax);
    // The limit counts characters, not bytes. The omega takes two bytes in UTF-8, so a full name
    // is twice the limit in size, and none is cut in half.
    EXPECT_EQ(name.size(), kCompanyNameMax * 2);
    EXPECT_EQ(company_name_append(name, "x"), name);
    // Removes a whole character, whether it takes two bytes or four; taking off one byte would
    // leave broken text.
    EXPECT_EQ(company_name_pop("aΩ"), "a");
    EXPECT_EQ(company_name_pop("🚀"), "");
    // Confirming trims spaces at both ends but keeps inner ones; a name with nothing left becomes
    // the default.
    EXPECT_EQ(company_name_confirm("  Ω Co  "), "Ω Co");
    EXPECT_EQ(company_name_confirm("   "), "ZorvaneCo");
}

// Opens the equipment screen and goes to the customize tab, so a test begins with the name field
// one tap away. The helpers use fixed positions, which must follow the layout if it moves: page 1
// is tapped at y 1400 - 100 = 1300 and page 2 at 1400. Typing and key presses are followed by a
// step, which gives the game a frame to take them in.
struct Customize : EquipScreen {
    Customize() {
        open(0, 0);
        tap(350, 1050);  // the CUSTOMIZE tab
    }
    void page(int n) { tap(600, 1200 + 100 * n); }
    void name_field() { tap(200, 200); }
    void type(const std::string& s) {
        text(s);
        step();
    }
    void press(Key k) {
        key(k);
        step();
    }
};

TEST(Customization, TheNameFieldStartsTextInputAndEnterKeepsTheTypedName) {
    Customize t;
    // Confirms that the constructor's tap reached the tab; the later taps would mean something
    // else on another one.
    ASSERT_EQ(t.screen()->State_, 1);
    EXPECT_FALSE(t.device().text_input);
    t.name_field();
    EXPECT_TRUE(t.device().text_input);
    t.type("Ärger ");
    // The space typed at the end of the first piece has to survive, since trimming waits for the
    // confirmation. Backspace then takes the final a.
    t.type("Ωmega");
    t.press(Key::Backspace);
    t.press(Key::Enter);
    EXPECT_FALSE(t.device().text_input);
    EXPECT_EQ(t.g().CompanyName, "Ärger Ωmeg");
}

// A phone's browser focuses its keyboard inside the touch, from the box the screen offers: a tap
// anywhere in it must open the field, and one just outside must not.
TEST(Customization, TheOfferedFieldBoxIsWhereATapOpensTheNameField) {
    struct Case {
        const char* where;
        double dx, dy;  // from the box's corners, outwards
        bool opens;
    };
    for (const Case& c : {Case{"just inside", -3, -3, true}, Case{"just outside", 3, 3, false}}) {
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(std::string(c.where) + ", corner " + std::to_string(corner));
            Customize t;
            ASSERT_TRUE(t.device().text_field);
            const ScreenBox b = *t.device().text_field;
            const bool right = corner & 1, low = corner & 2;
            t.tap(right ? b.x2 + c.dx : b.x1 - c.dx, low ? b.y2 + c.dy : b.y1 - c.dy);
            EXPECT_EQ(t.device().text_input, c.opens);
        }
    }
    // Open, the field takes no new touch to open it: nothing is offered.
    Customize t;
    t.name_field();
    t.device().text_field.reset();
    t.step();
    EXPECT_FALSE(t.device().text_field);
}

TEST(Customization, LeavingTheFieldStopsTextInput) {
    struct Case {
        const char* how;
        std::string typed;
        std::string name;
    };
    for (const Case& c :
         {Case{"enter on an empty field", "", "ZorvaneCo"}, Case{"backspace on an empty field", "", "CompanyName"},
          Case{"a touch beside the field", "Ω", "Ω"}, Case{"another page", "Ω", "CompanyName"},
          Case{"the home icon", "Ω", "CompanyName"}}) {
        SCOPED_TRACE(c.how);
        Customize t;
        t.name_field();
        if (!c.typed.empty()) t.type(c.typed);
        const std::string how = c.how;
        if (how.starts_with("enter")) t.press(Key::Enter);
        if (how.starts_with("backspace")) t.press(Key::Backspace);
        if (how.starts_with("a touch")) t.tap(540, 1500);
        if (how.starts_with("another")) t.page(1);
        if (how.starts_with("the home")) {
            t.screen()->set_text_input(true);
            scr_Gamestate(t.game(), Idle);
        }
        EXPECT_FALSE(t.device().text_input);
        EXPECT_EQ(t.g().CompanyName, c.name);
    }
}

TEST(Customization, AFarTooLongTypedNameIsTrimmed) {
    Customize t;
    t.name_field();
    t.type(std::string(300, 'W'));
    t.press(Key::Enter);
    EXPECT_EQ(t.g().CompanyName, std::string(kCompanyNameMax, 'W'));
}

TEST(Customization, PicksChangeOnlyTheirOwnGlobalAndTheHeroWearsTheShip) {
    Customize t;
    t.tap(360 + 150 * 2 + 60, 360 + 60);  // logo cell 2
    EXPECT_EQ(t.g().CompanyLogo, 2);
    t.page(2);
    t.tap(180, 580);                            // the engineer's slot
    t.tap(360 + 150 * 1 + 60, 360 + 190 + 80);  // crew cell 5
    EXPECT_EQ(t.g().Engineer, 5);
    EXPECT_EQ(t.g().Captain, 0);
    t.page(1);
    const SpriteInfo* ship = t.world().assets().sprite_info(t.world().sprite("s_rocket"));
    ASSERT_NE(ship, nullptr);
    const double scale = std::min(1.0, (1000 - 60 - 260 - 40 - 150) / (6.0 * ship->width));
    const double cw = ship->width * scale, ch = ship->height * scale;
    t.tap(360 + (cw + 30) * 1 + cw / 2, 360 + ch / 2);  // ship cell 1
    EXPECT_EQ(t.g().Ship, 1);
    EXPECT_EQ(t.world().find(t.g().Hero)->image_index, 1);
}

TEST(Customization, TheLargeShipStaysInsideThePageLeftOfTheGrid) {
    Customize t;
    t.page(1);
    t.renderer().calls.clear();
    t.step();
    const SpriteIndex rocket = t.world().sprite("s_rocket");
    const SpriteInfo* ship = t.world().assets().sprite_info(rocket);
    ASSERT_NE(ship, nullptr);
    int large = 0;
    for (const DrawCall& c : t.renderer().calls) {
        // A scale above 1 picks out the large ship, because the grid's ships are drawn at 1 or
        // less.
        if (c.kind != DrawCall::Kind::Sprite || c.sprite != rocket || c.xscale <= 1) continue;
        ++large;
        // Panel coordinates: the page starts at 100 and the hull grid at 360.
        EXPECT_GE(c.x - ship->xorig * c.xscale, 100);
        EXPECT_LE(c.x + (ship->width - ship->xorig) * c.xscale, 360);
    }
    EXPECT_EQ(large, 1);
}

TEST(Customization, TheCompanyNameEndsInsideItsButtonAndAShortOneKeepsItsSize) {
    // A wider glyph stands in for a broad face, where a name of the field's full length
    // ran over the page title.
    for (float glyph_width : {0.5f, 1.0f, 1.5f}) {
        for (const std::string& name : {std::string("Ace"), std::string(kCompanyNameMax, 'W')}) {
            SCOPED_TRACE(name + " at glyph width " + std::to_string(glyph_width));
            Customize t;
            t.renderer().glyph_width = glyph_width;
            t.g().CompanyName = name;
            // Drops the calls already recorded, so the single step below supplies what is
            // measured.
            t.renderer().calls.clear();
            t.step();
            const SpriteIndex button = t.world().sprite("s_gui_button_0");
            const SpriteInfo* info = t.world().assets().sprite_info(button);
            ASSERT_NE(info, nullptr);
            double button_right = -1;
            // Should several of these buttons be drawn, the last one sets the edge. The start
            // value of -1 exposes a frame with none.
            for (const DrawCall& c : t.renderer().calls)
                if (c.kind == DrawCall::Kind::Sprite && c.sprite == button)
                    button_right = c.x + info->width - info->xorig;
            ASSERT_GT(button_right, 0);
            int drawn = 0;
            for (const DrawCall& c : t.renderer().calls) {
                if (c.kind != DrawCall::Kind::Text || c.text != name || c.color != c_white) continue;
                ++drawn;
                // The measured text width is unscaled, so it is multiplied by the scale the name
                // was drawn with. A long name has to shrink to pass, while the short one at the
                // narrowest glyph must stay at 1.
                EXPECT_LE(c.x + t.renderer().text_width(c.font, name) * c.xscale, button_right);
                if (name == "Ace" && glyph_width == 0.5f) {
                    EXPECT_FLOAT_EQ(c.xscale, 1);
                }
            }
            EXPECT_EQ(drawn, 1);
        }
    }
}

// The recorded name replay: what its state hash cannot show, the text input stopped
// once the field is left and the name in the save file the return to Idle writes.
TEST(Customization, TheNameReplayStopsTextInputOnLeavingAndSavesTheName) {
    const std::string dir = ZV_REPLAY_DIR;
    const std::string text = read_text(dir + "/customize_company_name.txt");
    ASSERT_FALSE(text.empty());
    const ScriptParse script = parse_touch_script(text);
    ASSERT_TRUE(script.error.empty()) << script.error;
    const ScriptHeader header = script_header(text);
    ASSERT_FALSE(header.save.empty()) << "the replay starts from a save";
    const auto saves = replay_save_folder(dir, text, "customize-name");
    {
        TestGame t(TestGameOptions{.seed = header.seed.value_or(1), .save_dir = saves});
        bool typing_seen = false;
        std::size_t next = 0;
        for (std::uint64_t f = 0; f < header.frames.value_or(0); ++f) {
            ASSERT_TRUE(play_frame(t, script, next, f));
            t.step();
            typing_seen = typing_seen || t.device().text_input;
            if (f == 230) {
                EXPECT_FALSE(t.device().text_input) << "the touch beside the field left it open";
                EXPECT_EQ(t.g().CompanyName, "Orion Salvage Co");
            }
        }
        EXPECT_TRUE(typing_seen);
        EXPECT_EQ(t.g().Gamestate, Idle);
        EXPECT_EQ(t.g().CompanyName, "Orion Salvage Co");
        const auto saved = t.storage().read(std::string(save_settings::kSaveFile));
        ASSERT_TRUE(saved.has_value());
        const auto end = saved->find_last_of('}');
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(saved->substr(0, end + 1)).value("Company", ""), "Orion Salvage Co");
    }
    std::filesystem::remove_all(saves);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The chosen crew slot shows: an outline drawn after that slot's portrait and around it,
// and around no other portrait.
TEST(Customization, TheChosenCrewSlotIsOutlinedOverItsPortrait) {
    Customize t;
    t.page(2);
    const SpriteIndex crew = t.world().sprite("spr_crew");
    const SpriteInfo* info = t.world().assets().sprite_info(crew);
    ASSERT_NE(info, nullptr);
    for (const auto& [x, y, chosen] : {std::tuple{180.0, 360.0, 0}, std::tuple{180.0, 580.0, 1}}) {
        t.tap(x, y);
        std::vector<bool> outlined;
        const auto& calls = t.renderer().calls;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& p = calls[i];
            if (p.kind != DrawCall::Kind::Sprite || p.sprite != crew) continue;
            const float left = p.x - info->xorig, top = p.y - info->yorig;
            bool around = false;
            for (std::size_t j = i + 1; j < calls.size(); ++j) {
                const DrawCall& r = calls[j];
                if (r.kind == DrawCall::Kind::Rectangle && r.count == 1 && r.x < left && r.y < top &&
                    r.x2 > left + info->width && r.y2 > top + info->height)
                    around = true;
            }
            outlined.push_back(around);
        }
        ASSERT_EQ(outlined.size(), 2u + 8u) << "the two slots and the grid's eight portraits";
        EXPECT_EQ(outlined[0], chosen == 0);
        EXPECT_EQ(outlined[1], chosen == 1);
    }
}

}  // namespace
}  // namespace zv::test
