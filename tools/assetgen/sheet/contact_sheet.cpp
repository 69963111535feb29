// contact_sheet --assets <dir> --out <file.png> [--scale S] [--width W] [NAME]...
// Lays every frame of the named sprites (all of them when none is named) out on the
// game's own backdrop at game scale, labelled, to judge the art as a player sees it.
// contact_sheet --assets <dir> --out <file.png> --scene <file> [--scale S]
// Draws a mock 1080 x 1920 frame instead: a backdrop line `backdrop NAME`, then one
// sprite a line, `NAME FRAME X Y [ANGLE] [SCALE] [ALPHA]`, `#` comments.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace {

using Surface = assetgen::SurfacePtr;
using Context = assetgen::ContextPtr;

// One sprite ready for layout. The strip holds its frames side by side, each w by h, and the
// origin is measured in pixels within a frame.
struct Item {
    std::string name;
    Surface strip;
    int frames, w, h;
    double xorig, yorig;
};

// Cairo reports a failed load through the surface's status and not with a null pointer, so the
// status has to be checked before use.
Surface load_png(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + path);
    return s;
}

// A sprite's strip as the game puts it together: stretched back to full size, lights added.
Surface load_strip(const std::string& dir, const nlohmann::json& s) {
    Surface small = load_png(dir + "/" + s["file"].get<std::string>());
    const int k = s.value("texel", 1), w = s["width"].get<int>() * s["frames"].get<int>(), h = s["height"];
    Surface full(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    Context cr(cairo_create(full.get()));
    cairo_scale(cr.get(), k, k);
    cairo_set_source_surface(cr.get(), small.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr.get());
    if (s.contains("lights")) {
        Surface light = load_png(dir + "/" + s["lights"].get<std::string>());
        cairo_identity_matrix(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_ADD);
        cairo_set_source_surface(cr.get(), light.get(), 0, 0);
        cairo_paint(cr.get());
    }
    return full;
}

// Returns a reference into j, so j has to outlive the result; a name that is not found throws.
const nlohmann::json& find_sprite(const nlohmann::json& j, const std::string& name, const std::string& dir) {
    for (const auto& s : j["sprites"])
        if (s["name"] == name) return s;
    throw std::runtime_error(name + ": not in " + dir + "/manifest.json");
}

void draw_scene(const nlohmann::json& j, const std::string& dir, const std::string& scene, const std::string& out,
                double scale) {
    std::ifstream in(scene);
    if (!in) throw std::runtime_error(scene + ": cannot read");
    const int w = static_cast<int>(1080 * scale), h = static_cast<int>(1920 * scale);
    Surface frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    Context cr(cairo_create(frame.get()));
    cairo_scale(cr.get(), scale, scale);
    std::string text;
    int line_no = 0;
    while (std::getline(in, text)) {
        ++line_no;
        std::istringstream ls(text);
        std::string name;
        if (!(ls >> name) || name[0] == '#') continue;
        if (name == "backdrop") {
            ls >> name;
            Surface back = load_strip(dir, find_sprite(j, name, dir));
            cairo_set_source_surface(cr.get(), back.get(), 0, 0);
            cairo_paint(cr.get());
            continue;
        }
        int f = 0;
        double x = 0, y = 0, angle = 0, k = 1, alpha = 1;
        if (!(ls >> f >> x >> y))
            throw std::runtime_error(scene + ":" + std::to_string(line_no) + ": want NAME FRAME X Y");
        ls >> angle >> k >> alpha;
        const auto& s = find_sprite(j, name, dir);
        const int sw = s["width"], sh = s["height"];
        Surface strip = load_strip(dir, s);
        Surface one(cairo_surface_create_for_rectangle(strip.get(), f * sw, 0, sw, sh));
        cairo_save(cr.get());
        cairo_translate(cr.get(), x, y);
        cairo_rotate(cr.get(), -angle * 3.14159265358979 / 180.0);  // the game's angles turn counterclockwise
        cairo_scale(cr.get(), k, k);
        cairo_set_source_surface(cr.get(), one.get(), -s["xorig"].get<double>(), -s["yorig"].get<double>());
        cairo_paint_with_alpha(cr.get(), alpha);
        cairo_restore(cr.get());
    }
    if (cairo_surface_write_to_png(frame.get(), out.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + out);
    std::cout << out << ": scene " << w << "x" << h << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out;
    double scale = 1.0;
    int width = 2400;
    std::vector<std::string> names;
    std::string scene;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--scene" && i + 1 < argc)
            scene = argv[++i];
        else if (a == "--width" && i + 1 < argc)
            width = std::atoi(argv[++i]);
        else
            names.push_back(a);
    }
    if (dir.empty() || out.empty() || scale <= 0) {
        std::cerr << "usage: contact_sheet --assets <dir> --out <file.png> [--scale S] [--width W] [NAME]...\n";
        return 2;
    }
    try {
        std::ifstream f(dir + "/manifest.json");
        if (!f) throw std::runtime_error(dir + "/manifest.json: missing (run assetgen first)");
        const auto j = nlohmann::json::parse(f);
        if (!scene.empty()) {
            draw_scene(j, dir, scene, out, scale);
            return 0;
        }
        std::vector<Item> items;
        auto add = [&](const nlohmann::json& s) {
            items.push_back(
                {s["name"], load_strip(dir, s), s["frames"], s["width"], s["height"], s["xorig"], s["yorig"]});
        };
        if (names.empty()) {
            for (const auto& s : j["sprites"]) add(s);
        } else {
            for (const auto& entry : names) {
                // "a+b": b drawn over frame 0 of a, origins on one point.
                const auto plus = entry.find('+');
                const std::string n = entry.substr(0, plus);
                auto it = std::find_if(j["sprites"].begin(), j["sprites"].end(),
                                       [&](const nlohmann::json& s) { return s["name"] == n; });
                if (it == j["sprites"].end()) throw std::runtime_error(n + ": not in " + dir + "/manifest.json");
                add(*it);
                if (plus != std::string::npos) {
                    const std::string top = entry.substr(plus + 1);
                    auto jt = std::find_if(j["sprites"].begin(), j["sprites"].end(),
                                           [&](const nlohmann::json& s) { return s["name"] == top; });
                    if (jt == j["sprites"].end()) throw std::runtime_error(top + ": not in " + dir + "/manifest.json");
                    Item over{top,           load_strip(dir, *jt), 1, (*jt)["width"], (*jt)["height"], (*jt)["xorig"],
                              (*jt)["yorig"]};
                    Item& base = items.back();
                    const double x0 = std::max(base.xorig, over.xorig), y0 = std::max(base.yorig, over.yorig);
                    const int w = static_cast<int>(x0 + std::max(base.w - base.xorig, over.w - over.xorig));
                    const int h = static_cast<int>(y0 + std::max(base.h - base.yorig, over.h - over.yorig));
                    Surface both(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
                    Context c(cairo_create(both.get()));
                    cairo_rectangle(c.get(), x0 - base.xorig, y0 - base.yorig, base.w, base.h);
                    cairo_clip(c.get());
                    cairo_set_source_surface(c.get(), base.strip.get(), x0 - base.xorig, y0 - base.yorig);
                    cairo_paint(c.get());
                    cairo_reset_clip(c.get());
                    cairo_rectangle(c.get(), x0 - over.xorig, y0 - over.yorig, over.w, over.h);
                    cairo_clip(c.get());
                    cairo_set_source_surface(c.get(), over.strip.get(), x0 - over.xorig, y0 - over.yorig);
                    cairo_paint(c.get());
                    base = Item{entry, std::move(both), 1, w, h, x0, y0};
                }
            }
        }

        // Rows of frames, wrapped at the sheet width.
        const double pad = 18, label = 22;
        struct Cell {
            const Item* item;
            int frame;
            double x, y;
        };
        std::vector<Cell> cells;
        double x = pad, y = pad + label, row_h = 0;
        for (const auto& it : items) {
            for (int k = 0; k < it.frames; ++k) {
                double cw = it.w * scale, ch = it.h * scale;
                if (x + cw > width - pad && x > pad) {
                    x = pad;
                    y += row_h + pad + label;
                    row_h = 0;
                }
                cells.push_back({&it, k, x, y});
                x += cw + pad;
                row_h = std::max(row_h, ch);
            }
            x += pad * 2;
        }
        const int height = static_cast<int>(y + row_h + pad);

        Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        Context cr(cairo_create(sheet.get()));
        cairo_set_source_rgb(cr.get(), 0.02, 0.02, 0.05);
        cairo_paint(cr.get());
        auto bkg = std::find_if(j["sprites"].begin(), j["sprites"].end(),
                                [](const nlohmann::json& s) { return s["name"] == "s_bkg_0"; });
        if (bkg != j["sprites"].end()) {
            Surface back = load_strip(dir, *bkg);
            cairo_pattern_t* p = cairo_pattern_create_for_surface(back.get());
            cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
            cairo_set_source(cr.get(), p);
            cairo_paint(cr.get());
            cairo_pattern_destroy(p);
        }
        cairo_select_font_face(cr.get(), "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr.get(), 14);
        for (const auto& c : cells) {
            if (c.frame == 0) {
                cairo_set_source_rgb(cr.get(), 0.8, 0.85, 0.9);
                cairo_move_to(cr.get(), c.x, c.y - 6);
                cairo_show_text(cr.get(), c.item->name.c_str());
            }
            cairo_save(cr.get());
            cairo_translate(cr.get(), c.x, c.y);
            cairo_scale(cr.get(), scale, scale);
            // One frame as its own surface, so scaling never samples the next frame.
            Surface frame(
                cairo_surface_create_for_rectangle(c.item->strip.get(), c.frame * c.item->w, 0, c.item->w, c.item->h));
            cairo_set_source_surface(cr.get(), frame.get(), 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
            cairo_rectangle(cr.get(), 0, 0, c.item->w, c.item->h);
            cairo_fill(cr.get());
            cairo_restore(cr.get());
        }
        if (cairo_surface_write_to_png(sheet.get(), out.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + out);
        std::cout << out << ": " << items.size() << " sprites, " << width << "x" << height << "\n";
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
