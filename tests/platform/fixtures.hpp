/*
 * Gives tests a scratch folder that lives as long as its TempDir, plus helpers that fill an RGBA
 * image, change or read single pixels and save it as PNG. A test typically builds an image in
 * memory, then saves it to a path joined onto the folder. Pixels lie row by row, four bytes each
 * in r, g, b, a order, a layout image, set and at share.
 */
#pragma once
// Small asset folders made on the fly in a temporary directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png.hpp"
#include "platform/renderer.hpp"

namespace zv::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zv_platform_XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so path_ is taken from tmpl only afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

    void write(const std::string& rel, const std::string& data) const {
        const auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the data can be read back
        // at once.
        std::ofstream(p, std::ios::binary) << data;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(path_ / rel, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    // Without the int casts the bytes would print as characters.
    return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

inline RgbaImage image(int w, int h, Rgba fill = {0, 0, 0, 0}) {
    RgbaImage img{w, h, {}};
    img.pixels.resize(static_cast<std::size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        img.pixels[static_cast<std::size_t>(i * 4)] = fill.r;
        img.pixels[static_cast<std::size_t>(i * 4 + 1)] = fill.g;
        img.pixels[static_cast<std::size_t>(i * 4 + 2)] = fill.b;
        img.pixels[static_cast<std::size_t>(i * 4 + 3)] = fill.a;
    }
    return img;
}

inline void set(RgbaImage& img, int x, int y, Rgba c) {
    // x and y must lie inside the image; at width 16, pixel (3, 2) starts at byte (2 * 16 + 3) * 4
    // = 140.
    auto* p = &img.pixels[static_cast<std::size_t>((y * img.w + x) * 4)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

inline Rgba at(const RgbaImage& img, int x, int y) {
    const auto* p = &img.pixels[static_cast<std::size_t>((y * img.w + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

inline void save_png(const RgbaImage& img, const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::string error;
    // A failed ASSERT returns from this function only, so the caller carries on.
    ASSERT_TRUE(write_png(img, p, &error)) << error;
}

}  // namespace zv::test
