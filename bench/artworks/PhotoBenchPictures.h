// Pictures for the photo generator's benchmarks, drawn by code (nothing is committed): a few
// scenes with hard edges, soft gradients and a little noise, as photos have, 404 x 404 with
// row 0 at the bottom like every picture the generator reads.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "artworks/photo/PictureData.h"

namespace PhotoBench {

// One named picture.
struct Picture {
    // The quality benchmark prints this name in its report lines.
    std::string name;
    PhotoImport::PictureData data;
};

// Takes ints because added noise can leave the byte range: 250 + 7 is stored as 255, where a plain
// cast would wrap to 1. Alpha is always opaque.
inline Engine::Color32 Rgb(int r, int g, int b) {
    const auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return Engine::Color32(byte(r), byte(g), byte(b), 255);
}

// Draws `side` x `side` pixels with `shade(u, v)`, u and v in 0..1 from the bottom left, and
// adds a small fixed noise.
template <class Shade>
PhotoImport::PictureData Draw(int side, Shade shade) {
    PhotoImport::PictureData picture;
    picture.Width = picture.Height = side;
    picture.Colors.resize(static_cast<std::size_t>(side) * side);
    // Every call starts from the same seed, so a scene is identical on each run and all scenes of
    // one size share one noise pattern.
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The generator relies on unsigned wraparound and advances once per pixel, so changing
            // the loop order would change the pictures.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0..15, shifted to -8..7. All three channels get the same
            // value, so the noise changes brightness, apart from clamping.
            const int noise = static_cast<int>(seed >> 28) - 8;
            const Engine::Color32 c = shade(float(x) / side, float(y) / side);
            picture.Colors[static_cast<std::size_t>(y) * side + x] = Rgb(c.r + noise, c.g + noise, c.b + noise);
        }
    }
    return picture;
}

// Callers pick scenes by index: the generator benchmark takes 0, the triangulation and edge map
// ones take 1. Reordering the list would change what they measure.
inline std::vector<Picture> Pictures(int side = 404) {
    std::vector<Picture> pictures;
    pictures.push_back({"shapes", Draw(side, [](float u, float v) {
        // In each scene the first matching test wins, so shapes in front must be tested before
        // what lies behind them.
        if (std::hypot(u - 0.3f, v - 0.6f) < 0.18f) return Rgb(230, 200, 40);
        if (std::hypot(u - 0.7f, v - 0.3f) < 0.12f) return Rgb(250, 250, 250);
        if (v > 0.8f && v < 0.86f) return Rgb(200, 30, 60);
        return Rgb(int(40 + 60 * u), int(60 + 50 * v), 90);
    })});
    pictures.push_back({"landscape", Draw(side, [](float u, float v) {
        const float ridge = 0.45f + 0.12f * std::sin(u * 9.0f) + 0.06f * std::sin(u * 23.0f + 1.0f);
        const float hill = 0.3f + 0.08f * std::cos(u * 5.0f + 2.0f);
        // Water in stripes 1/60 of the height: v = 0.11 gives 6, even, the lighter blue; v = 0.12
        // gives 7, the darker.
        if (v < 0.18f) return ((int(v * 60) % 2) ? Rgb(40, 90, 150) : Rgb(60, 120, 180));
        if (v < hill) return Rgb(50, 110 + int(60 * v), 40);
        if (v < ridge) return Rgb(110, 100, 120 - int(40 * u));
        if (std::hypot(u - 0.78f, v - 0.8f) < 0.08f) return Rgb(255, 230, 120);
        return Rgb(int(120 + 80 * v), int(160 + 60 * v), 240);
    })});
    pictures.push_back({"tiles", Draw(side, [](float u, float v) {
        const int cx = u < 0.22f ? 0 : u < 0.5f ? 1 : u < 0.63f ? 2 : 3;
        const int cy = v < 0.3f ? 0 : v < 0.41f ? 1 : v < 0.77f ? 2 : 3;
        // Distance to the nearest grid line, so the dark lines are 0.024 wide, nearly 10 pixels at
        // 404.
        const float border = std::min({std::fabs(u - 0.22f), std::fabs(u - 0.5f), std::fabs(u - 0.63f), std::fabs(v - 0.3f),
                                       std::fabs(v - 0.41f), std::fabs(v - 0.77f)});
        if (border < 0.012f) return Rgb(15, 15, 15);
        const int palette[5][3] = {{220, 30, 30}, {240, 220, 40}, {30, 60, 200}, {235, 235, 230}, {90, 160, 90}};
        // One column adds 3 and one row adds 2 modulo 5, so tiles sharing an edge never share a
        // colour. Column 2, row 3 gives 12 % 5 = 2, the blue.
        const int* c = palette[(cx * 3 + cy * 2) % 5];
        return Rgb(c[0], c[1], c[2]);
    })});
    pictures.push_back({"face", Draw(side, [](float u, float v) {
        // Elliptical distance from the centre: 0 in the middle, 1 on the outline. The skin below
        // uses it to darken from red 230 to 170 at the rim.
        const float face = std::hypot((u - 0.5f) / 0.3f, (v - 0.5f) / 0.38f);
        if (face > 1.0f) return Rgb(30 + int(30 * v), 35, 60);
        if (std::hypot(u - 0.39f, v - 0.6f) < 0.045f || std::hypot(u - 0.61f, v - 0.6f) < 0.045f) return Rgb(40, 30, 25);
        if (std::fabs(v - 0.33f) < 0.02f && std::fabs(u - 0.5f) < 0.12f) return Rgb(170, 50, 60);
        return Rgb(int(230 - 60 * face), int(180 - 50 * face), int(150 - 40 * face));
    })});
    return pictures;
}

} // namespace PhotoBench
