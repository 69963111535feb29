// Every screen at the three shapes a phone comes in: nothing a player reads is cut,
// covered or crossing a button's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "data/equipment_catalogue.hpp"
#include "data/mission_texts.hpp"
#include "equipment/sys_equipment.hpp"
#include "layout_game.hpp"
#include "platform/host.hpp"
#include "terminal/holo_screen.hpp"
#include "tutorial/dialog.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv::test {
namespace {

std::string shape_name(Shape s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

TEST(Layout, EveryScreenReadsWholeAtEveryShape) {
    for (const Shape shape : kShapes)
        for (const ScreenCase& c : every_screen()) {
            SCOPED_TRACE(std::string(c.name) + " at " + shape_name(shape));
            LayoutGame t(shape);
            c.reach(t);
            t.g().Debug = false;  // its outlines and values are no part of the screen
            if (auto* e = t.find<sys_Equipment>()) e->UpdateScreen_ = 1;  // its panel drawn in the frame read
            t.step();
            EXPECT_FALSE(t.renderer().calls.empty()) << "nothing drawn: the screen was not reached";
            for (const std::string& f : t.faults()) ADD_FAILURE() << f;
        }
}

// Every objective sentence ends on the WANTED poster, its last word inside the display art.
TEST(Layout, EveryObjectiveShowsWholeOnThePoster) {
    LayoutGame t(kShapes[0]);
    t.start_play();
    t.key(Key::N);
    t.step(30);
    for (const std::string& objective : mission_descriptions_table()) {
        SCOPED_TRACE(objective);
        show_record(t, 2, false, 0, objective);
        const Frame f = t.frame();
        Drawn text, poster;
        ASSERT_TRUE(find_text(f, objective, text));
        for (const Drawn& s : f.sprites)
            if (s.what == "s_bounty_display") poster = s;
        ASSERT_GT(poster.box.w(), 0) << "no poster drawn";
        EXPECT_LE(text.box.b, poster.box.b);
        EXPECT_GE(text.box.t, poster.box.t);
        EXPECT_GT(text.box.h(), 100) << "shrunk past reading";
    }
}

class Talker final : public o_dialogPar {
    ZV_OBJECT(Talker, o_dialogPar)
};

// A line being typed breaks where the whole line will: every frame, each typed line is the
// start of the finished text's line of the same number, and all but the last are whole.
TEST(Layout, TypedDialogWrapsWhereTheWholeLineWill) {
    LayoutGame t(kShapes[0]);
    t.start_play();
    t.world().registry().add<Talker>();
    auto& source = *t.world().find<Talker>(t.world().create<Talker>(0, 0));
    scr_add_dialog(source, "Contact", contact_warning_text());
    scr_start_dialog(source, 0);
    std::vector<DrawCall> typed;
    for (int frame = 0; frame < 700; ++frame) {
        t.step();
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text.rfind("Contact: ", 0) == 0) typed.push_back(c);
    }
    ASSERT_GT(typed.size(), 100u);
    const DrawCall& done = typed.back();
    const std::vector<std::string> whole = t.renderer().text_lines(done.font, done.text, done.wrap);
    ASSERT_GT(whole.size(), 2u) << "a line long enough to wrap";
    for (const DrawCall& c : typed) {
        const std::vector<std::string> lines = t.renderer().text_lines(c.font, c.text, c.wrap);
        ASSERT_LE(lines.size(), whole.size()) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 < lines.size())
                EXPECT_EQ(lines[i], whole[i]) << "typed so far: " << c.text;
            else
                EXPECT_EQ(whole[i].rfind(lines[i], 0), 0u) << "typed so far: " << c.text;
        }
    }
}

// Rows between top and bottom (in the middle of the panel's width) where img differs from
// what the screen showed before the panel: the rows the hologram has drawn.
int rows_drawn(const RgbaImage& img, const RgbaImage& before, int left, int right, int top, int bottom) {
    int rows = 0;
    for (int y = std::max(0, top); y < std::min(img.h, bottom); ++y)
        for (int x = left; x < right; ++x) {
            const auto i = static_cast<std::size_t>((y * img.w + x) * 4);
            if (std::abs(img.pixels[i] - before.pixels[i]) + std::abs(img.pixels[i + 1] - before.pixels[i + 1]) +
                    std::abs(img.pixels[i + 2] - before.pixels[i + 2]) >
                6) {
                ++rows;
                break;
            }
        }
    return rows;
}

// The star map's panel rises from its base: every frame shows more rows, about forty more,
// until the panel stands whole (a few rows above it change with the star map's opening).
TEST(HologramReveal, APanelRisesFromItsBaseFortyRowsAFrameInRealPixels) {
    HostConfig config;
    config.headless = true;
    const std::unique_ptr<Host> host = make_sdl_host(config, assets());
    LayoutGame t(kShapes[0], 1, &host->renderer());
    t.start_play();
    if (Instance* hero = t.world().find(t.g().Hero)) hero->visible = false;  // as the star map hides it
    t.step();
    const auto before = host->renderer().read_screen();
    ASSERT_TRUE(before.has_value());
    t.key(Key::N);
    const int base = static_cast<int>(t.g().TerminalDrawData.terminaly), mid = static_cast<int>(t.g().ScreenW / 2);
    std::vector<int> rows;
    std::string seen;
    for (int frame = 0; frame < 24; ++frame) {
        t.step();
        const auto img = host->renderer().read_screen();
        ASSERT_TRUE(img.has_value());
        rows.push_back(rows_drawn(*img, *before, mid - 250, mid + 250, base - 800, base));
        seen += std::to_string(rows.back()) + " ";
    }
    SCOPED_TRACE("rows per frame: " + seen);
    for (std::size_t k = 2; k < 18; ++k) {
        EXPECT_GT(rows[k], rows[k - 1]) << "frame " << k;
        EXPECT_LE(rows[k] - rows[k - 1], 60) << "frame " << k;
    }
    EXPECT_GE(rows.back(), 760) << "the panel stands whole";
}

// Characters a face lacks (a company name in simplified or traditional Chinese, Korean or
// kana, in Greek, Cyrillic, Vietnamese, Armenian or Georgian, the common symbols) come from
// the fallback faces: drawn, they are not the '?' marks of as many unknown ones (each text
// is two characters, as "??" is).
TEST(Fonts, WhatAFaceLacksIsDrawnFromTheFallbackNotAsQuestionMarks) {
    HostConfig config;
    config.headless = true;
    const std::unique_ptr<Host> host = make_sdl_host(config, assets());
    Renderer& r = host->renderer();
    r.set_screen_size(1080, 1920);
    const auto drawn = [&](FontIndex font, const std::string& text) {
        r.begin_frame();
        r.clear(c_black, 1);
        TextDraw d;
        d.font = font;
        d.text = text;
        d.x = 100, d.y = 100;
        r.text(d);
        r.end_frame();
        return r.read_screen().value_or(RgbaImage{}).pixels;
    };
    for (const char* font : {"fnt_VT323", "fnt_dialog", "fnt_Aero_small", "fnt_Aero_large", "fnt_atomic"})
        for (const std::string text :
             {"星船", "龍艦", "한글", "カナ", "ÄΩ", "Жў", "Ơặ", "Ճա", "ქა", "★♥", "→✓", "€™"}) {
            SCOPED_TRACE(std::string(font) + " " + text);
            const FontIndex f = assets().font(font);
            ASSERT_NE(f, kNoAsset);
            EXPECT_NE(drawn(f, text), drawn(f, "??"));
            EXPECT_NE(drawn(f, text), drawn(f, ""));
        }
}

// Each slot's label (what the slot holds) stands level with its own cell of the slot column.
TEST(Layout, SlotLabelsStandBesideTheirCells) {
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        LayoutGame t(shape);
        for (const ScreenCase& c : every_screen())
            if (std::string(c.name) == "equipment") c.reach(t);
        const Frame f = t.frame();
        for (int slot = 0; slot < 3; ++slot) {
            Drawn label, icon;
            ASSERT_TRUE(find_text(f, std::string(equip_slot_label(slot)), label));
            const std::string art = "s_equip_" + std::to_string(slot);
            for (const Drawn& s : f.sprites)
                if (s.what == art && s.target == kNoAsset && s.box.l < label.box.r + 100) icon = s;
            ASSERT_GT(icon.box.w(), 0) << "slot " << slot << " shows no item";
            const float mid = (label.box.t + label.box.b) / 2;
            EXPECT_GE(mid, icon.box.t) << "slot " << slot;
            EXPECT_LE(mid, icon.box.b) << "slot " << slot;
        }
    }
}

// The screen reached by one of every_screen()'s ways.
void reach(LayoutGame& t, const std::string& name) {
    for (const ScreenCase& c : every_screen())
        if (name == c.name) return c.reach(t);
    ADD_FAILURE() << "no screen " << name;
}

// The boxes of the outlined rectangles drawn on target, in draw order.
std::vector<Box> outlined(const Frame& f, bool in_surface) {
    std::vector<Box> out;
    for (const Drawn& p : f.panels)
        if (p.what == "outlined box" && (p.target != kNoAsset) == in_surface) out.push_back(p.box);
    return out;
}

bool has_box_at(const std::vector<Box>& boxes, float l, float t, float r, float b) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& x) {
        return std::abs(x.l - l) < 1.5f && std::abs(x.t - t) < 1.5f && std::abs(x.r - r) < 1.5f &&
               std::abs(x.b - b) < 1.5f;
    });
}

// Where the screens' parts stand, read from what was drawn against the places the screens
// are laid out at (not the code's own constants, so a part moved to a wrong place fails).
TEST(Layout, PartsStandWhereTheirScreensPutThem) {
    {
        SCOPED_TRACE("pause rows");
        LayoutGame t(kShapes[0]);
        reach(t, "pause");
        const auto rows = outlined(t.frame(), false);
        for (int i = 0; i < 5; ++i) {
            if (i == 3) continue;  // Restart Game, selected, is a filled bar
            const float cy = 150.0f + 145.0f * static_cast<float>(i);
            EXPECT_TRUE(has_box_at(rows, 190, cy - 50, 890, cy + 50)) << "row " << i;
        }
    }
    {
        SCOPED_TRACE("dialog box");
        LayoutGame t(kShapes[0]);
        reach(t, "dialog");
        Drawn frame;
        for (const Drawn& s : t.frame().sprites)
            if (s.what == "s_dialog_frame") frame = s;
        EXPECT_NEAR(frame.box.l, 250, 1);
        EXPECT_NEAR(frame.box.t, 430, 1);
    }
    {
        SCOPED_TRACE("stat panels");
        LayoutGame t(kShapes[0]);
        reach(t, "equipment, upgrade affordable");
        t.step();
        const auto boxes = outlined(t.frame(), true);
        EXPECT_TRUE(has_box_at(boxes, 325, 50, 975, 300));
        EXPECT_TRUE(has_box_at(boxes, 325, 325, 975, 575));
    }
    {
        SCOPED_TRACE("craft button");
        LayoutGame t(kShapes[0]);
        reach(t, "equipment, craft");
        t.step();
        Drawn button;
        for (const Drawn& s : t.frame().buttons)
            if (s.target != kNoAsset) button = s;
        EXPECT_NEAR((button.box.l + button.box.r) / 2, 550, 1);
        EXPECT_NEAR((button.box.t + button.box.b) / 2, 400, 1);
    }
    {
        SCOPED_TRACE("the upgrade hold's picture");
        LayoutGame t(kShapes[0]);
        reach(t, "equipment, upgrade affordable");
        const auto* holo = t.find<holo_Screen>();
        ASSERT_NE(holo, nullptr);
        // The first stat's upgrade button, in the panel's top right (panel point 795, 125).
        t.touch_down(holo->Ax_ - 500 + 795, holo->Ay_ - 800 + 125);
        t.step(30);
        const SpriteIndex display = t.world().sprite("s_equipDisplay_1");
        const DrawCall* effect = nullptr;
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::SpritePart && c.sprite == display && c.target == kNoAsset) effect = &c;
        ASSERT_NE(effect, nullptr) << "no hold picture";
        // It fills the item's picture, which the panel shows at its point (0, 125).
        EXPECT_NEAR(effect->x + effect->dx, holo->Ax_ - 500, 1);
        EXPECT_NEAR(effect->y + effect->dy - effect->part.top, holo->Ay_ - 800 + 125, 1);
        t.touch_up();
    }
    for (const Shape shape : kShapes) {
        SCOPED_TRACE("the tabs at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
        LayoutGame t(shape);
        reach(t, "equipment");
        const TerminalDrawData& terminal = t.g().TerminalDrawData;
        const float mid = static_cast<float>(terminal.screenx + terminal.screenw / 2);
        Drawn customize, equipment;
        ASSERT_TRUE(find_text(t.frame(), "CUSTOMIZE", customize));
        ASSERT_TRUE(find_text(t.frame(), "EQUIPMENT", equipment));
        // Two tabs side by side, 370 px apart, about the screen's middle.
        EXPECT_NEAR(equipment.box.l - customize.box.l, 370, 2);
        EXPECT_NEAR(customize.box.l, mid - 300, 4) << "the CUSTOMIZE tab 340 px left of the middle";
    }
}

// Steers the miner across the rock for two seconds, calling `each` after every frame; says
// whether the camera followed.
template <class Each>
bool steer_across_the_rock(LayoutGame& t, Each each) {
    bool moved = false;
    for (int frame = 0; frame < 120; ++frame) {
        const double view = t.world().view_x + t.world().view_y;
        t.touch_down(200 + frame * 5, 1500);
        t.step();
        moved = moved || std::abs(t.world().view_x + t.world().view_y - view) > 0.01;
        each(frame);
    }
    t.touch_up();
    return moved;
}

// The mining run, the camera following the miner: drifting backdrop rocks behind the
// asteroid, and an empty power-up slot dark inside, showing none of the rock behind it.
TEST(Layout, TheMiningRunDrawsTheRockWholeAndInFront) {
    LayoutGame t(kShapes[0]);
    reach(t, "mining");
    const InstanceId rock = t.world().create_by_name("o_prop_rock", t.g().ScreenW / 2, t.world().view_y + 1500);
    if (Instance* r = t.world().find(rock)) r->depth = t.g().L_structure + 5;  // as the backdrop spawns them
    const bool moved = steer_across_the_rock(t, [&](int) {
        const auto& calls = t.renderer().calls;
        const SpriteIndex tiles = t.world().sprite("s_asteroid_tiles"), prop = t.world().sprite("s_prop_rock");
        const SpriteIndex slot = t.world().sprite("s_powerup_ui");
        std::size_t first_tiles = calls.size(), last_rock = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& c = calls[i];
            if (c.kind == DrawCall::Kind::Quads && c.sprite == tiles) first_tiles = std::min(first_tiles, i);
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == prop) last_rock = i;
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == slot) {
                ASSERT_GT(i, 0u);
                const DrawCall& ground = calls[i - 1];
                EXPECT_TRUE(ground.kind == DrawCall::Kind::Rectangle && ground.count == 0 && ground.alpha == 1 &&
                            std::abs((ground.x + ground.x2) / 2 - c.x) < 1 &&
                            std::abs((ground.y + ground.y2) / 2 - c.y) < 1)
                    << "a slot with no dark ground under it";
            }
        }
        ASSERT_LT(first_tiles, calls.size()) << "no asteroid drawn";
        if (t.world().exists(rock)) {
            EXPECT_LT(last_rock, first_tiles) << "a backdrop rock over the asteroid";
        }
    });
    EXPECT_TRUE(moved) << "the camera never moved";
}

// What a frame drew, in one string: two frames that differ in it showed the player something different.
std::string drawn_signature(const RecordingRenderer& r) {
    std::ostringstream o;
    for (const DrawCall& c : r.calls)
        o << static_cast<int>(c.kind) << ' ' << c.sprite << ' ' << c.frame << ' ' << c.x + c.dx << ' ' << c.y + c.dy
          << ' ' << c.x2 << ' ' << c.y2 << ' ' << c.xscale << ' ' << c.yscale << ' ' << c.alpha << ' ' << c.text << ' '
          << c.target << '\n';
    return o.str();
}

// The screen boxes of the buttons a frame shows: those drawn on the screen, and those drawn into
// a surface that is then drawn whole on the screen, moved and scaled as it is.
std::vector<Drawn> buttons_on_screen(const Frame& f, const RecordingRenderer& r) {
    std::vector<Drawn> out;
    for (const Drawn& b : f.buttons) {
        if (b.target == kNoAsset) {
            out.push_back(b);
            continue;
        }
        for (const DrawCall& c : r.calls)
            if (c.kind == DrawCall::Kind::Surface && !c.composed && c.sprite == b.target && c.target == kNoAsset) {
                const float x = c.x + c.dx, y = c.y + c.dy;
                Drawn s = b;
                s.box =
                    Box{x + b.box.l * c.xscale, y + b.box.t * c.yscale, x + b.box.r * c.xscale, y + b.box.b * c.yscale};
                s.target = kNoAsset;
                out.push_back(s);
            }
    }
    // A page laid over the screen after a button hides it.
    const auto page = [&](const Drawn& p) { return p.box.w() * p.box.h() >= 0.5f * f.screen_w * f.screen_h; };
    std::erase_if(out, [&](const Drawn& b) {
        return std::any_of(f.fills.begin(), f.fills.end(), [&](const Drawn& p) {
            return p.target == kNoAsset && p.order > b.order && page(p) && p.box.l <= b.box.l && p.box.t <= b.box.t &&
                   p.box.r >= b.box.r && p.box.b >= b.box.b;
        });
    });
    return out;
}

// Every button answers over the whole of its picture: a tap a few pixels inside each edge of what
// is drawn (left, right, top and bottom, at the picture's middle) changes what the screen shows
// from what it shows with no tap at all. Each probe is a game of its own, reached as the player does.
TEST(Layout, EveryButtonAnswersOverAllOfItsPicture) {
    constexpr float kInset = 8;
    for (const Shape shape : kShapes)
        for (const ScreenCase& c : every_screen()) {
            SCOPED_TRACE(std::string(c.name) + " at " + shape_name(shape));
            const auto reached = [&](LayoutGame& t) {
                c.reach(t);
                t.g().Debug = false;
                t.step();
            };
            LayoutGame control(shape);
            reached(control);
            const std::vector<Drawn> buttons = buttons_on_screen(control.frame(), control.renderer());
            if (buttons.empty()) continue;
            control.step(3);
            const std::string untouched = drawn_signature(control.renderer());
            for (const Drawn& b : buttons) {
                const float mx = (b.box.l + b.box.r) / 2, my = (b.box.t + b.box.b) / 2;
                const std::pair<float, float> probes[] = {
                    {b.box.l + kInset, my}, {b.box.r - kInset, my}, {mx, b.box.t + kInset}, {mx, b.box.b - kInset}};
                for (const auto& [x, y] : probes) {
                    if (x < 0 || y < 0 || x >= static_cast<float>(shape.w) || y >= static_cast<float>(shape.h))
                        continue;
                    LayoutGame t(shape);
                    reached(t);
                    t.tap(x, y);
                    t.step();
                    EXPECT_NE(drawn_signature(t.renderer()), untouched)
                        << b.what << " drawn at (" << std::lround(b.box.l) << "," << std::lround(b.box.t) << ")-("
                        << std::lround(b.box.r) << "," << std::lround(b.box.b) << ") does not answer a tap at ("
                        << std::lround(x) << "," << std::lround(y) << ")";
                }
            }
        }
}

// The craft view's cost row: the coin picture starts at panel x 400 with its amount at 450, the
// scrap picture at 600 with its amount at 650, all four on one row (read from what the panel drew).
TEST(Layout, TheCraftCostRowStandsInItsColumns) {
    for (const char* screen : {"equipment, craft", "equipment, craft too dear"}) {
        SCOPED_TRACE(screen);
        LayoutGame t(kShapes[0]);
        reach(t, screen);
        t.step();
        const Frame f = t.frame();
        const EquipmentEntry* e = equip_entry(t.g().EquipmentData, 1, 2);
        ASSERT_NE(e, nullptr);
        const auto picture = [&](const std::string& name) {
            for (const Drawn& s : f.sprites)
                if (s.what == name && s.target != kNoAsset) return s.box;
            ADD_FAILURE() << "no " << name << " in the panel";
            return Box{};
        };
        const auto amount = [&](int value, float right_of) {
            for (const Drawn& s : f.texts)
                if (s.what == std::to_string(value) && s.target != kNoAsset && s.box.l >= right_of) return s.box;
            ADD_FAILURE() << "no amount " << value << " in the panel";
            return Box{};
        };
        const Box coin = picture("s_gui_coin"), scrap = picture("s_gui_scrap");
        const Box coin_n = amount(e->coin, coin.r - 1), scrap_n = amount(e->scrap, scrap.r - 1);
        // The pictures' ink starts a few pixels in from their columns, as the glyphs' does.
        EXPECT_NEAR(coin.l, 405, 3);
        EXPECT_NEAR(scrap.l, 607, 3);
        EXPECT_NEAR(coin_n.l, 452, 6);
        EXPECT_NEAR(scrap_n.l, 652, 6);
        EXPECT_LT(coin_n.r, scrap.l) << "the coin amount runs into the scrap picture";
        for (const Box& b : {coin, scrap, coin_n, scrap_n}) EXPECT_NEAR((b.t + b.b) / 2, 275, 6);
    }
}

// The power-up slots belong to the screen: at its left, the first slot's picture at the height of
// the screen's middle, whatever the camera did before the run began and as it follows the miner.
TEST(Layout, ThePowerUpSlotsStayWithTheScreen) {
    for (const double shake : {0.0, 37.5}) {
        SCOPED_TRACE("view off by " + std::to_string(shake) + " px when the run begins");
        LayoutGame t(kShapes[0]);
        t.start_play();
        t.world().destroy_all("sys_Camera");  // it would set the view back
        t.world().view_x = shake, t.world().view_y = -shake;
        t.key(Key::M);
        t.step(60);
        const SpriteIndex slot = t.world().sprite("s_powerup_ui");
        const SpriteInfo* art = t.world().assets().sprite_info(slot);
        ASSERT_NE(art, nullptr);
        const bool moved = steer_across_the_rock(t, [&](int frame) {
            int seen = 0;
            for (const DrawCall& c : t.renderer().calls)
                if (c.kind == DrawCall::Kind::Sprite && c.sprite == slot && c.frame == 0) {
                    ++seen;
                    EXPECT_NEAR(c.x + c.dx, art->width, 0.5) << "frame " << frame;
                    EXPECT_NEAR(c.y + c.dy, t.g().ScreenH / 2, 0.5) << "frame " << frame;
                }
            EXPECT_EQ(seen, 1) << "frame " << frame;
        });
        EXPECT_TRUE(moved) << "the camera never moved";
    }
}

// The rock's tile map stands at whole pixels of the view as the camera follows the miner: a tile
// edge between pixels is blended with what is behind it, a dark seam through the rock.
TEST(Layout, TheRocksTilesStandAtWholePixelsAsTheCameraMoves) {
    LayoutGame t(kShapes[0]);
    reach(t, "mining");
    const SpriteIndex tiles = t.world().sprite("s_asteroid_tiles");
    int fractional_views = 0, drawn = 0;
    steer_across_the_rock(t, [&](int frame) {
        const double vx = t.world().view_x, vy = t.world().view_y;
        if (vx != std::floor(vx) || vy != std::floor(vy)) ++fractional_views;
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::Quads && c.sprite == tiles)
                for (const Quad& q : c.quads) {
                    ++drawn;
                    for (int k = 0; k < 4; ++k) {
                        const float x = q.x[k] + c.dx, y = q.y[k] + c.dy;
                        ASSERT_NEAR(x, std::round(x), 1e-3) << "frame " << frame << ", view x " << vx;
                        ASSERT_NEAR(y, std::round(y), 1e-3) << "frame " << frame << ", view y " << vy;
                    }
                }
    });
    EXPECT_GT(fractional_views, 10) << "the view never stood between pixels";
    EXPECT_GT(drawn, 0) << "no rock drawn";
}

}  // namespace
}  // namespace zv::test
