#include "app_icon.hpp"

#include <cairo.h>

#include <stdexcept>

#include "draw_helpers.hpp"

namespace assetgen {

// The home-screen icon: the ship's silhouette in the interface's green, in a chamfered
// hologram frame on the deep-space colour of the page.
void write_app_icon(const std::string& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 512.0, size / 512.0);

    cairo_rectangle(cr, 0, 0, 512, 512);
    auto space = radial_gradient(256, 230, 10, 360, {{0, rgb(40, 16, 48)}, {1, rgb(5, 6, 15)}});
    cairo_set_source(cr, space.get());
    cairo_fill(cr);

    // Inside the central 80 %, which a round or squircle mask leaves whole.
    chamfer_path(cr, 78, 78, 434, 434, 46);
    set_color(cr, green(0.10f));
    cairo_fill_preserve(cr);
    set_color(cr, green(0.85f));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);

    const std::vector<Pt> ship =
        mirrored({{0, 128}, {34, 236}, {96, 318}, {88, 356}, {38, 336}, {22, 380}, {0, 360}}, 256);
    polygon(cr, ship);
    auto hull = linear_gradient(0, 128, 0, 380, {{0, rgb(220, 255, 220)}, {1, rgb(90, 200, 110)}});
    cairo_set_source(cr, hull.get());
    cairo_fill(cr);
    circle_path(cr, 256, 250, 20);
    set_color(cr, rgb(5, 6, 15));
    cairo_fill(cr);

    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file + ": " + cairo_status_to_string(status));
}

}  // namespace assetgen
