#include "rewards/o_gotcoin.hpp"
#include "rewards/o_reward_video.hpp"
#include "rewards/sys_reward.hpp"

namespace zv {

void register_rewards(ObjectRegistry& r) {
    r.add<sys_Reward>();
    r.add<o_gotcoin>();
    r.add<o_reward_video>();
}

}  // namespace zv
