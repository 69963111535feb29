#pragma once
// The hologram: an image projected upward from a base point, built from one-pixel
// strips, with fades, a scan line, glitch bursts, artifact fragments, static noise,
// light cones and a mirrored reflection. Every hologram of the game derives from it.
#include <string>
#include <vector>

#include "core/game.hpp"

namespace zv {

class sys_Hologram : public GameObject {
    ZV_OBJECT(sys_Hologram, GameObject)
public:
    void create() override;
    void step() override { hologram_step(); }
    void alarm(int timer) override;
    void draw() override;
    void draw_gui() override;

    // The parent's per-frame update; children that replace step() call it.
    void hologram_step();
    void scr_drawHologram(double ax, double ay);
    // Developer tuning with the arrow keys (runs only in --dev games).
    void UpdateOptionsIndex();
    void UpdateOptionsValue();
    // The selected setting and its value, shown over the hologram while Debug is on.
    std::string tuning_readout() const;

    double Ax_ = 0, Ay_ = 0;
    bool drawHologram = true;
    int DrawToRoom_ = 0, DrawToScreen_ = 1;
    double MaxOpacity_ = 0.9;
    double opacity = 0;
    Color color = c_white;
    int fade = 0;
    double reflection = 0;
    double backLight = 0;
    Color backLightColor = c_white;
    double backLightScale = 0;
    double frontLight = 0;
    Color frontLightColor = c_white;
    double frontLightScale = 0;
    double static_fuzz = 0;
    double glitchSpeed = 0;
    int glitchSize = 0;
    double glitchTimeOn = 0, glitchTimeOff = 0;
    int artifactWidth = 0, artifactHeight = 0;
    int artifactSpeed = 0;
    double artifactOpacity = 0;
    double artifactTimeOn = 0, artifactTimeOff = 0;
    double scanLineOpacity = 0;
    int scanLineWidth = 0;
    Color scanLineColor = c_white;
    double scanLineSpeed = 1;
    int scanLineDir = 1;
    int skip = 0;
    double scanIteration = 0;
    int artifactIter = 0;
    int artL = 0, artT = 0, artW = 0, artH = 0, artX = 0, artY = 0;
    int optionsIndex = 0;

    // The image measures the passes use: full size and the opaque bounding box.
    struct Measures {
        double B = 0, Bw = 0;                   // image height and width
        double bt = 0, bb = 0, bl = 0, br = 0;  // bounding box rows and columns, inclusive
        double h = 0;                           // bounding box height
        double H = 0, Wd = 0, hs = 0, ws = 0;   // the same scaled
    };
    Measures measures() const;
    // The strip batch of the last draw: upright strips, then mirrored ones.
    const std::vector<Quad>& strips() const { return quads_; }

private:
    void draw_light(double ax, double ay, double strength, Color tint, double scale);
    void draw_strips(double ax, double ay, const Measures& m);
    void draw_scan_line(double ax, double ay, const Measures& m);
    void draw_artifact(double ax, double ay, const Measures& m);
    void draw_fuzz(double ax, double ay, const Measures& m);
    std::vector<Quad> quads_;  // reused every frame: the strip pass is one batch
    std::vector<Quad> fuzz_, fuzz_mirrored_;
};

// white -> cyan -> red -> white; anything else becomes white.
Color hologram_next_color(Color c);

// Registers the terminal folder's objects by name.
void register_terminal(ObjectRegistry& r);

}  // namespace zv
