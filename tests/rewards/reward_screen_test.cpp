#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "rewards/o_gotcoin.hpp"
#include "rewards/o_reward_video.hpp"
#include "rewards/sys_reward.hpp"

namespace zv::test {
namespace {

// Ends the fight inside a frame, as the combat director does.
class FightWon final : public GameObject {
    ZV_OBJECT(FightWon, GameObject)
public:
    // Fetches the game before destroying itself, so the state change needs nothing more from this
    // object. Destroying itself also makes the change happen once.
    void step() override {
        Game& gm = game();
        world().destroy(id());
        scr_Gamestate(gm, Reward);
    }
};

// A game past its start-up with a 150-coin bounty won: the reward screen comes with
// the next frame.
struct Fought : TestGame {
    explicit Fought(bool online = true) {
        // Set before the first frames run, so start-up itself already happens online or offline as
        // asked.
        device().connected = online;
        step(4);
        Bounty b;
        b.coin = 150;
        g().LIST_Overworld = {b};
        g().Overworld_Selected = 0;
        g().Coin = 1000;
        g().Gamestate = Combat;
        world().registry().add<FightWon>();
        world().create<FightWon>(0, 0);
    }
};

// The same with the reward screen's first frame run.
struct Won : Fought {
    explicit Won(bool online = true) : Fought(online) { step(); }
    sys_Reward* screen() { return find<sys_Reward>(); }
    // A button's centre on the screen: 0 the video button, 1 "Continue".
    double button_x() { return screen()->panel_x() + sys_Reward::kButtonX; }
    double button_y(int which) {
        return screen()->panel_y() + sys_Reward::kButtonY + which * sys_Reward::kContinueDrop;
    }
    // Runs two frames, one with the finger down and one after it lifts. A button acts in the frame
    // of the press, and the release lets the next tap count as a new press.
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    // Compares whole texts, so "Continue" is not found in "Continue2", nor "150" in "Bounty Reward
    // : 150".
    bool drew(const std::string& s) {
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text == s) return true;
        return false;
    }
    int popups() { return static_cast<int>(count("o_gotcoin")); }
};

TEST(RewardScreen, EntryPaysTheBountyAndItsPopupShowsFor200Frames) {
    Won t;
    EXPECT_EQ(t.g().Coin, 1150);
    ASSERT_NE(t.screen(), nullptr);
    EXPECT_EQ(t.screen()->CoinGain_, 150);
    EXPECT_TRUE(t.drew("Bounty Reward : 150"));
    EXPECT_FALSE(t.drew("150")) << "the panel waits out its first frame";
    t.step();
    EXPECT_TRUE(t.drew("150"));
    int shown = 2;  // the frames run so far
    // Counts a frame only if the popup outlived it, so the step that removes it is left out. The
    // limit of 400 ends the loop if the popup never goes.
    while (t.popups() > 0 && shown < 400) {
        t.step();
        if (t.popups() > 0) ++shown;
    }
    EXPECT_EQ(shown, 200);
    EXPECT_EQ(t.g().Coin, 1150) << "paid once";
}

// What a frame's texts and the video icon cover on the screen.
struct Box {
    std::string what;
    float left, top, right, bottom;
    // Strict comparisons, so boxes that only share an edge do not overlap.
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::vector<Box> covered(Won& t) {
    std::vector<Box> out;
    RecordingRenderer& r = t.renderer();
    const SpriteIndex icon = t.world().sprite("s_gui_videoplay");
    for (const DrawCall& c : r.calls) {
        if (c.kind == DrawCall::Kind::Text && !(c.color == c_black)) {  // shadows lie under their own text
            const float w = r.text_width(c.font, c.text) * c.xscale, h = r.text_height(c.font, c.text) * c.yscale;
            // halign and valign count half sizes: 0 puts the point at the left or top edge, 1 in
            // the middle, 2 at the right or bottom. A centred text 100 wide at x 500 starts at 500
            // - 100 * 1 / 2 = 450.
            const float left = c.x - w * static_cast<float>(c.halign) / 2,
                        top = c.y - h * static_cast<float>(c.valign) / 2;
            out.push_back({c.text, left, top, left + w, top + h});
        } else if (c.kind == DrawCall::Kind::Sprite && c.sprite == icon) {
            const SpriteInfo* s = t.world().assets().sprite_info(icon);
            // The origin is scaled with the sprite, since it is the origin that lands on the draw
            // position.
            const float left = c.x - s->xorig * c.xscale, top = c.y - s->yorig * c.yscale;
            out.push_back({"video icon", left, top, left + s->width * c.xscale, top + s->height * c.yscale});
        }
    }
    return out;
}

TEST(RewardScreen, PopupsPanelTextsAndTheVideoIconNeverCoverEachOther) {
    struct Case {
        const char* name;
        bool online;
        int reports;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"online", true, 0, {"Bounty Reward : 150", "150", "WATCH  x2", "video icon", "Continue"}},
        {"offline", false, 0, {"Bounty Reward : 150", "150", "Continue"}},
        {"video credited", true, 1, {"Bounty Reward : 150", "Bounty Reward : 300", "300", "Continue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Won t(c.online);
        for (int i = 0; i < c.reports; ++i) {
            scr_adreward(t.game());
            t.step();
        }
        t.step(2);
        const std::vector<Box> boxes = covered(t);
        for (const std::string& want : c.shown) {
            const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.what == want; });
            EXPECT_TRUE(found) << want;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
                    << '"' << boxes[i].what << "\" and \"" << boxes[j].what << '"';
    }
}

TEST(RewardScreen, ACreditedVideoShowsTheMultipliedRewardAndPaysItOnceOnTop) {
    struct Case {
        int reports;  // times the service reports a watched video
        int coin_after, shown;
    };
    for (const Case c : {Case{0, 1150, 150}, Case{1, 1450, 300}, Case{2, 1450, 600}}) {
        Won t;
        for (int i = 0; i < c.reports; ++i) {
            scr_adreward(t.game());
            t.step();
        }
        t.step(3);
        SCOPED_TRACE(c.reports);
        EXPECT_EQ(t.g().Coin, c.coin_after);
        EXPECT_EQ(t.screen()->CoinGain_, c.shown);
        EXPECT_TRUE(t.drew(std::to_string(c.shown)));
        EXPECT_EQ(t.popups(), c.reports == 0 ? 1 : 2);
        EXPECT_EQ(t.drew("WATCH  x2"), c.reports == 0) << "the video button goes once a video is credited";
    }
}

TEST(RewardScreen, ContinueIsDimmedWhileTheVideoButtonShowsOnThePanelsOwnBackdrop) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Won t(online);
        t.step();
        std::vector<const DrawCall*> buttons;
        int backdrops = 0, plain_backdrops = 0;
        for (const DrawCall& c : t.renderer().calls) {
            if (c.kind != DrawCall::Kind::Sprite) continue;
            if (c.sprite == t.world().sprite("s_gui_button_0")) buttons.push_back(&c);
            backdrops += c.sprite == t.world().sprite("s_holoback1");
            plain_backdrops += c.sprite == t.world().sprite("s_holoback") && c.frame == 0;
        }
        EXPECT_GE(backdrops, 1) << "the reward panel stands on its own backdrop";
        EXPECT_EQ(plain_backdrops, 0);
        ASSERT_EQ(buttons.size(), online ? 2u : 1u);
        const DrawCall* lowest = *std::max_element(buttons.begin(), buttons.end(),
                                                   [](const DrawCall* a, const DrawCall* b) { return a->y < b->y; });
        EXPECT_FLOAT_EQ(lowest->alpha, online ? 0.5f : 1.0f) << "Continue, under the video button";
    }
}

TEST(RewardScreen, OfflineThereIsNoVideoButtonAndContinueLeadsToIdle) {
    Won t(false);
    t.step();
    EXPECT_FALSE(t.drew("WATCH  x2"));
    EXPECT_TRUE(t.drew("Continue"));
    t.tap(t.button_x(), t.button_y(0));  // where the video button would be
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    EXPECT_EQ(t.g().Gamestate, Reward);

    t.device().connected = true;  // seen online later: the button appears and stays
    t.step();
    t.device().connected = false;
    t.step();
    EXPECT_TRUE(t.drew("WATCH  x2"));

    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.screen(), nullptr);
    EXPECT_EQ(t.g().Coin, 1150);
}

TEST(RewardScreen, TheVideoKeepsTheScreenOpenAndCreditsOnlyWhenPlayedToTheEnd) {
    Won t;
    t.tap(t.button_x(), t.button_y(0));
    ASSERT_EQ(t.count("o_reward_video"), 1u);
    EXPECT_EQ(t.g().Gamestate, Reward) << "the screen waits for the video";
    ASSERT_NE(t.screen(), nullptr);

    // Under the video, the screen's buttons take no touch.
    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Reward);
    EXPECT_EQ(t.g().Coin, 1150);

    // The taps above have already used some of the video's frames, so kLength more are enough to
    // reach its end.
    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    EXPECT_EQ(t.g().Coin, 1450);
    EXPECT_TRUE(t.screen()->x2_Reward_);
    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.g().Coin, 1450);
}

TEST(RewardScreen, AClosedVideoOrAClosedScreenPaysNothingExtra) {
    Won t;
    t.tap(t.button_x(), t.button_y(0));
    auto* v = t.find<o_reward_video>();
    ASSERT_NE(v, nullptr);
    t.tap(v->close_x(), v->close_y());
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.g().Coin, 1150);
    EXPECT_FALSE(t.screen()->Video_);
    EXPECT_TRUE(t.drew("WATCH  x2")) << "the video can still be watched";

    // Leaving while a video plays ends it uncredited, and a late report finds no screen.
    t.tap(t.button_x(), t.button_y(0));
    ASSERT_EQ(t.count("o_reward_video"), 1u);
    scr_Gamestate(t.game(), Idle);
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    scr_adreward(t.game());
    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.g().Coin, 1150);
}

TEST(RewardScreen, TheFirstFrameIgnoresTouches) {
    Fought t;
    // No screen exists yet to give its position, so the place of "Continue" is worked out from the
    // globals. It has to agree with panel_x and panel_y, or the touch would land beside the
    // button.
    const double x = t.g().ScreenW / 2 - 500 + sys_Reward::kButtonX;
    const double y = t.g().TerminalDrawData.terminaly - 800 + sys_Reward::kButtonY;
    t.touch_down(x, y + sys_Reward::kContinueDrop);
    t.step();
    ASSERT_NE(t.find<sys_Reward>(), nullptr);
    EXPECT_EQ(t.g().Gamestate, Reward);
    t.step();  // still held: a touch acts only in the frame it is pressed
    EXPECT_EQ(t.g().Gamestate, Reward);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Once the game's boss is beaten a fight has nothing to fly: it hands on to its reward at
// once, and the screen is the reward's alone, with none of the fight's HUD over it.
TEST(RewardScreen, AWonFightIsAtItsRewardWithNoFightHud) {
    Won t;
    t.step(2);
    EXPECT_EQ(t.g().Gamestate, Reward);
    EXPECT_NE(t.find<sys_Reward>(), nullptr);
    const SpriteIndex hull = t.world().sprite("s_gui_hp");
    for (const DrawCall& c : t.renderer().calls) EXPECT_FALSE(c.kind == DrawCall::Kind::Sprite && c.sprite == hull);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The video's film keeps its pictures inside its frame while the coin ship crosses it.
TEST(RewardScreen, TheVideoDrawsItsPicturesInsideItsFilm) {
    Won t;
    t.tap(t.button_x(), t.button_y(0));
    ASSERT_EQ(t.count("o_reward_video"), 1u);
    const double x1 = t.g().ScreenW / 2 - o_reward_video::kPanelW / 2, x2 = x1 + o_reward_video::kPanelW;
    for (int frame = 7; frame < o_reward_video::kLength - 2; frame += 7) {
        t.step(7);
        bool in_film = false;
        for (const DrawCall& c : t.renderer().calls) {
            if (c.kind == DrawCall::Kind::Rectangle && c.count == 0 && c.x == static_cast<float>(x1) && c.alpha == 1)
                in_film = true;  // the film's dark ground: its pictures follow
            if (!in_film) continue;
            if (c.kind == DrawCall::Kind::Text) break;  // the titles: the film's pictures are done
            float left = 0, right = 0;
            if (c.kind == DrawCall::Kind::Sprite) {
                const SpriteInfo* info = t.world().assets().sprite_info(c.sprite);
                if (!info) continue;
                left = c.x - info->xorig * c.xscale, right = left + info->width * c.xscale;
            } else if (c.kind == DrawCall::Kind::SpritePart) {
                left = c.x, right = c.x + (c.part.right - c.part.left) * c.xscale;
            } else {
                continue;
            }
            EXPECT_GE(left, x1 - 0.5) << "frame " << frame;
            EXPECT_LE(right, x2 + 0.5) << "frame " << frame;
        }
        ASSERT_TRUE(in_film);
    }
}

}  // namespace
}  // namespace zv::test
