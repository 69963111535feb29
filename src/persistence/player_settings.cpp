#include "persistence/player_settings.hpp"

#include <nlohmann/json.hpp>

#include "persistence/keep_aside.hpp"
#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv {

using nlohmann::json;

std::string player_settings_text(const PlayerSettings& s) {
    nlohmann::ordered_json j{{"version", 1},
                             {"music_volume", s.music_volume},
                             {"sound_volume", s.sound_volume},
                             {"screen_shake", s.screen_shake},
                             {"vibration", s.vibration}};
    if (s.window)
        j["window"] = {{"x", s.window->x},
                       {"y", s.window->y},
                       {"w", s.window->w},
                       {"h", s.window->h},
                       {"fullscreen", s.window->fullscreen}};
    return j.dump(1) + "\n";
}

std::string parse_player_settings(std::string_view text, PlayerSettings& out) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not valid JSON";
    if (!j.is_object()) return "not a JSON object";
    if (!j.contains("version") || j["version"] != 1) return "unknown version (expected \"version\": 1)";
    PlayerSettings s;
    const auto volume = [&](const char* key, int& v) -> std::string {
        if (!j.contains(key)) return {};
        const json& x = j[key];
        if (!x.is_number_integer() || x.get<long>() < 0 || x.get<long>() > 100)
            return std::string("\"") + key + "\" must be a whole number from 0 to 100";
        v = x.get<int>();
        return {};
    };
    const auto flag = [&](const json& o, const char* key, bool& v) -> std::string {
        if (!o.contains(key)) return {};
        if (!o[key].is_boolean()) return std::string("\"") + key + "\" must be true or false";
        v = o[key].get<bool>();
        return {};
    };
    for (const std::string& e : {volume("music_volume", s.music_volume), volume("sound_volume", s.sound_volume),
                                 flag(j, "screen_shake", s.screen_shake), flag(j, "vibration", s.vibration)})
        if (!e.empty()) return e;
    if (j.contains("window")) {
        const json& w = j["window"];
        WindowPlace p;
        bool ok = w.is_object();
        for (auto [key, v] : {std::pair{"x", &p.x}, {"y", &p.y}, {"w", &p.w}, {"h", &p.h}}) {
            ok = ok && w.contains(key) && w[key].is_number_integer() && std::abs(w[key].get<long>()) <= 65536;
            if (ok) *v = w[key].get<int>();
        }
        if (!ok || p.w < 1 || p.h < 1) return "\"window\" needs whole numbers x, y, w and h (w and h above 0)";
        if (const std::string e = flag(w, "fullscreen", p.fullscreen); !e.empty()) return e;
        s.window = p;
    }
    out = s;
    return {};
}

SettingsLoad load_player_settings(Storage& storage) {
    SettingsLoad r;
    const std::string file(kSettingsFile);
    storage.remove_stale_temporaries(file);
    if (!storage.exists(file)) return r;
    const auto text = storage.read(file);
    const std::string problem = text ? parse_player_settings(*text, r.settings) : "cannot be read";
    if (problem.empty()) return r;
    const std::string path = shown(storage.dir() / file);
    r.kept_as = keep_aside(storage, file, kSettingsDamagedSuffix);
    log::warn(path + ": " + problem + "; using the default settings" +
              (r.kept_as.empty() ? std::string() : ", the file kept as " + shown(storage.dir() / r.kept_as)));
    return r;
}

bool save_player_settings(Storage& storage, const PlayerSettings& s) {
    if (storage.write(std::string(kSettingsFile), player_settings_text(s))) return true;
    log::warn(shown(storage.dir() / kSettingsFile) + ": the settings could not be written");
    return false;
}

}  // namespace zv
