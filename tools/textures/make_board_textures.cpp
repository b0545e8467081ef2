// Writes the board themes' table and grid textures and the grids' shop pictures as PNG files:
//   make_board_textures <output folder>
// Every picture is computed from a fixed formula and seed, so a build always gives the same files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "services/http/PngEncoder.h"

namespace {

// Channels run from 0 to 255, kept as floats so that blending loses nothing until write turns them
// into bytes.
struct Rgb {
    float r, g, b;
};

// Clamping t lets shaders pass sums above 1, which simply give b.
Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Splits 0xRRGGBB: 0xd9c7a3 becomes 217, 199, 163.
Rgb hex(uint32_t v) {
    return {static_cast<float>((v >> 16) & 255), static_cast<float>((v >> 8) & 255), static_cast<float>(v & 255)};
}

// Smooth value noise in [0, 1] on a lattice of `cell` pixels.
float hashAt(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // still give the same value on each platform.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    // Multiplication carries bits upwards only; the shifts bring the high bits back down, as the
    // result is taken from the low 16.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Coordinates are in lattice cells, so callers divide pixels by the feature size they want. The
// four corner values are blended with 3t² - 2t³ weights, whose slope is zero at the corners, so no
// creases show between cells.
float noise(float x, float y, uint32_t seed) {
    // Floor instead of a plain cast, which would round negative coordinates towards zero and push
    // fx out of [0, 1).
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hashAt(x0, y0, seed), b = hashAt(x0 + 1, y0, seed);
    const float c = hashAt(x0, y0 + 1, seed), d = hashAt(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float fractal(float x, float y, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, frequency = 1;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * noise(x * frequency, y * frequency, seed + static_cast<uint32_t>(octave));
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by it restores the full
    // range of 0 to 1.
    return sum / 0.9375f;
}

using Shader = std::function<Rgb(int x, int y)>;

// Calls the shader row by row and packs three bytes per pixel. A file that cannot be opened leaves
// the stream failed, so the result is false.
bool write(const std::filesystem::path& file, int width, int height, const Shader& shader) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = shader(x, y);
            // The clamp must precede the cast, since converting a float outside the byte's range
            // is undefined.
            rgb.push_back(static_cast<uint8_t>(std::clamp(c.r, 0.0f, 255.0f)));
            rgb.push_back(static_cast<uint8_t>(std::clamp(c.g, 0.0f, 255.0f)));
            rgb.push_back(static_cast<uint8_t>(std::clamp(c.b, 0.0f, 255.0f)));
        }
    std::ofstream out(file, std::ios::binary);
    out << services::http::PngEncoder::encodeRgb(width, height, rgb);
    return static_cast<bool>(out);
}

// Captures by value, because the returned shader outlives these arguments. A stripe repeats every
// 2 * rings pixels, 36 for rings = 18, and the warp bends it by up to three repeats. The noise is
// stretched along y, so the grain runs vertically.
Shader wood(Rgb dark, Rgb light, uint32_t seed, float rings) {
    return [=](int x, int y) {
        const float warp = fractal(x / 60.0f, y / 240.0f, seed) * 6;
        const float grain = 0.5f + 0.5f * std::sin((x / rings + warp) * 3.14159f);
        return mix(dark, light, grain * 0.7f + fractal(x / 6.0f, y / 40.0f, seed + 9) * 0.3f);
    };
}

Shader speckled(Rgb base, Rgb other, uint32_t seed, float scale) {
    return [=](int x, int y) { return mix(base, other, fractal(x / scale, y / scale, seed)); };
}

Shader veined(Rgb base, Rgb vein, uint32_t seed) {
    return [=](int x, int y) {
        // The sine crosses zero along slanted, warped lines, and those become the veins.
        const float v = std::abs(std::sin((x * 0.02f + y * 0.012f + fractal(x / 70.0f, y / 70.0f, seed) * 5) * 3.14159f));
        // The fourth root keeps veins thin: at v = 0.0625 the colour is already halfway to the
        // base.
        return mix(vein, base, std::pow(v, 0.25f));
    };
}

Shader night(uint32_t seed) {
    return [=](int x, int y) {
        // The gradient spans 960 rows, the height main gives the tables; a different height would
        // need a new divisor.
        Rgb c = mix(hex(0x0d1b3a), hex(0x1f3566), y / 960.0f + fractal(x / 120.0f, y / 120.0f, seed) * 0.3f);
        // Hashing single pixels, without smoothing, lights about 0.15% of them as separate stars.
        if (hashAt(x, y, seed + 5) > 0.9985f) c = mix(c, hex(0xfff6d0), 0.9f);
        return c;
    };
}

Shader ripples(Rgb base, Rgb crest, uint32_t seed) {
    return [=](int x, int y) {
        const float wave = 0.5f + 0.5f * std::sin((y / 14.0f + fractal(x / 90.0f, y / 90.0f, seed) * 8));
        // The weights reach 0.85 at most, so the pure crest colour is never used.
        return mix(base, crest, wave * 0.6f + fractal(x / 3.0f, y / 3.0f, seed + 3) * 0.25f);
    };
}

// A frame picture with the cells of a 5 x 5 board laid over it, for the board page.
Shader gridPreview(Shader frame) {
    return [=](int x, int y) {
        const int size = 250, margin = 9, gap = 6;
        // (250 - 18 - 24) / 5 = 41.6 pixels per cell, so a new one starts every 47.6.
        const float cell = (size - 2 * margin - 4 * gap) / 5.0f;
        const float fx = static_cast<float>(x - margin), fy = static_cast<float>(y - margin);
        const float span = cell + gap;
        // Keeps the margins clear: fmod of a negative offset is negative and would pass the cell
        // test below.
        const bool inside = fx >= 0 && fy >= 0 && fx < size - 2 * margin && fy < size - 2 * margin;
        if (inside && std::fmod(fx, span) < cell && std::fmod(fy, span) < cell) return hex(0xd9c7a3);
        return frame(x, y);
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_board_textures <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    struct Picture {
        const char* name;
        Shader shader;
    };
    const Picture tables[] = {
        {"Felt", speckled(hex(0x2b4a36), hex(0x3a6448), 11, 9)},
        {"Oak", wood(hex(0x6b4423), hex(0xa8743f), 21, 18)},
        {"Stone", speckled(hex(0x4c4f55), hex(0x8a8d92), 31, 40)},
        {"Night", night(41)},
        {"Sand", ripples(hex(0xc9a86a), hex(0xe8d3a0), 51)},
        {"Marble", veined(hex(0xe9e6e1), hex(0x8e8a86), 61)},
    };
    const Picture grids[] = {
        {"Walnut", wood(hex(0x3e2614), hex(0x6a4326), 71, 8)},
        {"Maple", wood(hex(0xb68650), hex(0xe2bd86), 81, 8)},
        {"Slate", speckled(hex(0x2c3036), hex(0x4d535c), 91, 12)},
        {"Brass", veined(hex(0xd9b45a), hex(0x8a6a23), 101)},
        {"Ice", speckled(hex(0x9fd3e6), hex(0xe6f7fc), 111, 20)},
        {"Ruby", speckled(hex(0x6e0f1c), hex(0xa8243a), 121, 16)},
    };
    bool ok = true;
    // &= does not short-circuit, so one failed picture does not stop the others from being
    // written.
    for (const Picture& p : tables) ok &= write(folder / (std::string("Table_") + p.name + ".png"), 540, 960, p.shader);
    for (const Picture& p : grids) {
        ok &= write(folder / (std::string("Grid_") + p.name + ".png"), 256, 256, p.shader);
        // The size must match the 250 that gridPreview lays its cells out for.
        ok &= write(folder / (std::string("GridPreview_") + p.name + ".png"), 250, 250, gridPreview(p.shader));
    }
    if (!ok) {
        std::cerr << "make_board_textures: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
