// Build-time generator of the game's artworks: renders colour emoji from the Noto Color
// Emoji font through FreeType, scales them down to pixel art, draws a few pictures in code,
// turns each picture into an artwork mesh (one quad per visible pixel) written as a ".mesh"
// file, and writes the "guids" map of every resource file.
//
//   artgen --font NotoColorEmoji.ttf --resources OUT --sources assets/Resources --streaming DIR
//
// Writes OUT/Artworks/<name>.mesh for every artwork and DIR/guids: one line per file under
// the source resources and OUT, "<32 hex digits>Assets/Resources/<path>", sorted, LF endings.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <iostream>
#include <string>
#include <vector>

#include "QuadMesh.h"

namespace fs = std::filesystem;
using ArtGen::Picture;

namespace {

// One artwork: an emoji code point at a size, or a picture drawn in code.
struct ArtworkSource {
    std::string name;
    int size;
    char32_t emoji;
    std::function<Picture(int)> draw;
};

constexpr int MAX_PIECES = 2500;

// ---- emoji ------------------------------------------------------------------------------

// The emoji's colour bitmap scaled into a size × size picture (aspect kept, centred); pixels
// at least half covered become opaque, the others transparent.
bool RenderEmoji(FT_Face face, char32_t codePoint, int size, Picture& out) {
    if (FT_Load_Char(face, codePoint, FT_LOAD_COLOR) != 0) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return false;
    const int bw = static_cast<int>(bitmap.width);
    const int bh = static_cast<int>(bitmap.rows);
    const double scale = static_cast<double>(std::max(bw, bh)) / size;
    const int w = std::max(1, static_cast<int>(std::lround(bw / scale)));
    const int h = std::max(1, static_cast<int>(std::lround(bh / scale)));
    const int offsetX = (size - w) / 2;
    const int offsetY = (size - h) / 2;
    out = Picture{size, size, std::vector<std::uint8_t>(4u * size * size, 0)};
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            // Box filter over the source pixels of this target pixel (premultiplied BGRA).
            const int x0 = static_cast<int>(tx * scale), x1 = std::max(x0 + 1, static_cast<int>((tx + 1) * scale));
            const int y0 = static_cast<int>(ty * scale), y1 = std::max(y0 + 1, static_cast<int>((ty + 1) * scale));
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = y0; sy < std::min(y1, bh); ++sy) {
                const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(sy) * bitmap.pitch;
                for (int sx = x0; sx < std::min(x1, bw); ++sx) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[4 * sx + c];
                    ++count;
                }
            }
            if (count == 0) continue;
            const double alpha = sum[3] / count;
            if (alpha < 128) continue;
            // Bitmap rows run top-down; picture rows bottom-up.
            const int px = offsetX + tx;
            const int py = size - 1 - (offsetY + ty);
            std::uint8_t* pixel = &out.rgba[4u * (static_cast<std::size_t>(py) * size + px)];
            auto channel = [&](int c) { return static_cast<std::uint8_t>(std::clamp(sum[c] / count * 255.0 / alpha, 0.0, 255.0)); };
            pixel[0] = channel(2);
            pixel[1] = channel(1);
            pixel[2] = channel(0);
            pixel[3] = 255;
        }
    }
    return true;
}

// ---- pictures drawn in code -------------------------------------------------------------

void Put(Picture& p, int x, int y, double r, double g, double b) {
    std::uint8_t* pixel = &p.rgba[4u * (static_cast<std::size_t>(y) * p.width + x)];
    pixel[0] = static_cast<std::uint8_t>(std::clamp(r, 0.0, 1.0) * 255);
    pixel[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0, 1.0) * 255);
    pixel[2] = static_cast<std::uint8_t>(std::clamp(b, 0.0, 1.0) * 255);
    pixel[3] = 255;
}

Picture Blank(int size) { return Picture{size, size, std::vector<std::uint8_t>(4u * size * size, 0)}; }

// A vertical sunset: violet at the top through orange to yellow at the bottom.
Picture SunsetGradient(int size) {
    Picture p = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double t = static_cast<double>(y) / (size - 1);
            Put(p, x, y, 1.0 - 0.45 * t, 0.85 - 0.7 * t, 0.2 + 0.5 * t);
        }
    return p;
}

// A disc whose hue turns around its centre.
Picture RainbowDisc(int size) {
    Picture p = Blank(size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > c * c) continue;
            const double hue = (std::atan2(dy, dx) + std::numbers::pi) / (2 * std::numbers::pi) * 6.0;
            const double f = hue - std::floor(hue);
            const int i = static_cast<int>(hue) % 6;
            const double rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
            Put(p, x, y, rgb[i][0], rgb[i][1], rgb[i][2]);
        }
    return p;
}

// A five-pointed star emblem, gold on a deep blue shield.
Picture StarEmblem(int size) {
    Picture p = Blank(size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c;
            const double r = std::sqrt(dx * dx + dy * dy) / c;
            if (r > 1.0) continue;
            const double angle = std::atan2(dy, dx) - std::numbers::pi / 2;
            const double spike = 0.5 + 0.5 * std::cos(5 * angle);
            const bool star = r < 0.38 + 0.45 * std::pow(spike, 3);
            if (star) Put(p, x, y, 1.0, 0.8 - 0.2 * r, 0.1);
            else Put(p, x, y, 0.1, 0.2 + 0.1 * r, 0.55);
        }
    return p;
}

// A heart emblem shaded from pink to red.
Picture HeartEmblem(int size) {
    Picture p = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x - (size - 1) / 2.0) / (size / 2.2);
            const double v = (y - size * 0.45) / (size / 2.2);
            const double a = u * u + v * v - 1;
            if (a * a * a - u * u * v * v * v > 0) continue;
            Put(p, x, y, 0.95, 0.25 + 0.35 * (v + 1) / 2, 0.4);
        }
    return p;
}

// Concentric rings, alternating teal and cream.
Picture RingsEmblem(int size) {
    Picture p = Blank(size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x - c, y - c);
            if (r > c) continue;
            if (static_cast<int>(r / (size / 10.0)) % 2 == 0) Put(p, x, y, 0.1, 0.6, 0.6);
            else Put(p, x, y, 0.98, 0.94, 0.8);
        }
    return p;
}

// A diagonal sea: light to dark blue from the top left to the bottom right.
Picture SeaGradient(int size) {
    Picture p = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double t = (x + (size - 1 - y)) / (2.0 * (size - 1));
            Put(p, x, y, 0.5 - 0.45 * t, 0.85 - 0.5 * t, 1.0 - 0.3 * t);
        }
    return p;
}

// The artworks of the catalogue (Library/ArtworksLibrary names them by these names).
std::vector<ArtworkSource> Sources() {
    return {
        // Tutorial matches: small and quick.
        {"tutorial_apple", 16, U'\U0001F34E', {}},
        {"tutorial_strawberry", 16, U'\U0001F353', {}},
        {"tutorial_cherries", 16, U'\U0001F352', {}},
        // First pack.
        {"sunflower", 24, U'\U0001F33B', {}},
        {"cactus", 24, U'\U0001F335', {}},
        {"cat", 28, U'\U0001F431', {}},
        {"dog", 28, U'\U0001F436', {}},
        {"mushroom", 24, U'\U0001F344', {}},
        {"sunset", 20, 0, SunsetGradient},
        // Second pack.
        {"fox", 32, U'\U0001F98A', {}},
        {"frog", 32, U'\U0001F438', {}},
        {"penguin", 32, U'\U0001F427', {}},
        {"butterfly", 32, U'\U0001F98B', {}},
        {"turtle", 32, U'\U0001F422', {}},
        {"rainbow_disc", 28, 0, RainbowDisc},
        // Third pack.
        {"rocket", 36, U'\U0001F680', {}},
        {"balloon", 36, U'\U0001F388', {}},
        {"watermelon", 36, U'\U0001F349', {}},
        {"octopus", 40, U'\U0001F419', {}},
        {"whale", 40, U'\U0001F433', {}},
        {"star_emblem", 32, 0, StarEmblem},
        // Opened by videos, likes and follows.
        {"unicorn", 44, U'\U0001F984', {}},
        {"doughnut", 40, U'\U0001F369', {}},
        {"moon", 40, U'\U0001F319', {}},
        {"heart_emblem", 32, 0, HeartEmblem},
        {"rings_emblem", 36, 0, RingsEmblem},
        {"sea", 48, 0, SeaGradient},
        {"rainbow", 48, U'\U0001F308', {}},
    };
}

// ---- output -----------------------------------------------------------------------------

bool WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// 32 hex digits of two FNV-1a hashes of the project path: stable for a path across builds.
std::string GuidOf(const std::string& path) {
    auto fnv = [&](std::uint64_t hash) {
        for (unsigned char c : path) hash = (hash ^ c) * 0x100000001b3ULL;
        return hash;
    };
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(fnv(0xcbf29ce484222325ULL)),
                  static_cast<unsigned long long>(fnv(0x84222325cbf29ce4ULL)));
    return text;
}

// Every file under the roots as "Assets/Resources/<relative path>", sorted, each once.
std::vector<std::string> ResourcePaths(const std::vector<fs::path>& roots) {
    std::vector<std::string> paths;
    for (const fs::path& root : roots) {
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            paths.push_back("Assets/Resources/" + fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace

int main(int argc, char** argv) {
    fs::path font, resources, sources, streaming;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--font") font = argv[i + 1];
        else if (flag == "--resources") resources = argv[i + 1];
        else if (flag == "--sources") sources = argv[i + 1];
        else if (flag == "--streaming") streaming = argv[i + 1];
    }
    if (font.empty() || resources.empty() || streaming.empty()) {
        std::cerr << "usage: artgen --font FONT --resources OUT --sources DIR --streaming DIR\n";
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font.c_str(), 0, &face) != 0) {
        std::cerr << "artgen: cannot open the emoji font " << font << "\n";
        return 1;
    }
    // The colour emoji font has bitmap strikes only.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);

    int failures = 0;
    for (const ArtworkSource& source : Sources()) {
        Picture picture;
        if (source.draw) {
            picture = source.draw(source.size);
        } else if (!RenderEmoji(face, source.emoji, source.size, picture)) {
            std::cerr << "artgen: the font has no colour glyph for " << source.name << "\n";
            ++failures;
            continue;
        }
        const Engine::MeshAssetData mesh = ArtGen::BuildQuadMesh(picture, source.name);
        const std::size_t pieces = mesh.positions.size() / 4;
        if (pieces == 0 || pieces > MAX_PIECES) {
            std::cerr << "artgen: " << source.name << " has " << pieces << " pieces\n";
            ++failures;
            continue;
        }
        if (!WriteIfChanged(resources / "Artworks" / (source.name + ".mesh"), mesh.Serialize())) {
            std::cerr << "artgen: cannot write " << source.name << "\n";
            ++failures;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::string guids;
    for (const std::string& path : ResourcePaths({sources, resources})) guids += GuidOf(path) + path + "\n";
    if (!WriteIfChanged(streaming / "guids", std::vector<std::uint8_t>(guids.begin(), guids.end()))) {
        std::cerr << "artgen: cannot write the guids file\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
