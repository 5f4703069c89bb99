#include "objects/RunwaySymbol.h"

#include "data/LevelCatalogue.h"
#include "data/LevelFileData.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Color3B;
using Matrix = std::array<std::array<double, 3>, 3>;

// sRGB to linear light, and the relative luminance of a colour.
double linear(double channel)
{
    channel /= 255;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b)
{
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Full protanopia and deuteranopia on linear RGB (Machado, Oliveira and Fernandes, 2009).
constexpr Matrix PROTANOPIA{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

// CIE L*a*b* of a colour as a viewer with that deficiency sees it.
std::array<double, 3> seenLab(Color3B colour, const Matrix& deficiency)
{
    const double in[3] = {linear(colour.r), linear(colour.g), linear(colour.b)};
    double rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(deficiency[i][0] * in[0] + deficiency[i][1] * in[1] + deficiency[i][2] * in[2],
                            0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.9505;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.089;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double seenDistance(Color3B a, Color3B b, const Matrix& deficiency)
{
    const auto p = seenLab(a, deficiency), q = seenLab(b, deficiency);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Each playable level of the shipped catalogue: the mean luminance of its ground and the
// runway colours its airports use.
struct LevelColours {
    std::string folder;
    double ground = 0;
    std::set<std::string> names;
};

std::vector<LevelColours> shippedLevels()
{
    engine::Files files(WEXMOOR_BUILD_DIR "/assets", "xxhdpi");
    std::vector<LevelColours> levels;
    for (const LevelRecord& record : LevelCatalogue::read(files)) {
        if (!record.active) continue;
        const LevelFileData level = LevelFileData::read(files, record.folder);
        LevelColours entry;
        entry.folder = record.folder;
        engine::Image ground;
        std::string error;
        EXPECT_TRUE(ground.load(files.fullPath(level.bgTexture), &error)) << level.bgTexture << ": " << error;
        const uint8_t* pixel = ground.getData();
        const size_t count = size_t(ground.getWidth()) * size_t(ground.getHeight());
        double sum = 0;
        for (size_t i = 0; i < count; ++i, pixel += 4)
            sum += luminance(pixel[0], pixel[1], pixel[2]);
        entry.ground = count ? sum / double(count) : 0;
        for (const AirportData& airport : level.airports)
            for (const RunwayData& runway : airport.runways)
                entry.names.insert(runway.color);
        levels.push_back(entry);
    }
    return levels;
}

// Runways and aircraft in the default palette stand out from the ground of every level that
// uses them: luminance contrast 1.5 or more, so the colour is seen by lightness, not by hue
// alone. The figures are printed for the record.
TEST(RunwaySymbolTest, every_runway_colour_stands_out_from_every_levels_ground)
{
    const std::vector<LevelColours> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const LevelColours& level : levels) {
        std::string figures;
        for (const std::string& name : level.names) {
            for (bool colourBlind : {false, true}) {
                const Color3B colour = RunwaySymbol::colourForName(name, colourBlind);
                const double ratio = contrast(luminance(colour.r, colour.g, colour.b), level.ground);
                if (!colourBlind) {
                    EXPECT_GE(ratio, 1.5) << name << " on the ground of " << level.folder;
                }
                char text[64];
                std::snprintf(text, sizeof text, " %s %.2f%s", name.c_str(), ratio,
                              colourBlind ? "(cb)" : "");
                figures += text;
            }
        }
        std::printf("[ contrast ] %s (ground %.3f):%s\n", level.folder.c_str(), level.ground,
                    figures.c_str());
    }
}

// The colour-blind palette keeps every two colours of one level apart as protanopes and
// deuteranopes see them (CIE76 distance in L*a*b* of the simulated colours), where the
// default palette relies on its symbols.
TEST(RunwaySymbolTest, the_colour_blind_palette_stays_apart_under_protanopia_and_deuteranopia)
{
    constexpr double APART = 30;
    double closest = 1e9, closestDefault = 1e9;
    for (const LevelColours& level : shippedLevels()) {
        for (auto a = level.names.begin(); a != level.names.end(); ++a) {
            for (auto b = std::next(a); b != level.names.end(); ++b) {
                for (const Matrix* deficiency : {&PROTANOPIA, &DEUTERANOPIA}) {
                    const double d = seenDistance(RunwaySymbol::colourForName(*a, true),
                                                  RunwaySymbol::colourForName(*b, true), *deficiency);
                    EXPECT_GE(d, APART) << *a << " and " << *b << " on " << level.folder
                                        << (deficiency == &PROTANOPIA ? " (protanopia)" : " (deuteranopia)");
                    closest = std::min(closest, d);
                    closestDefault = std::min(
                        closestDefault, seenDistance(RunwaySymbol::colourForName(*a, false),
                                                     RunwaySymbol::colourForName(*b, false), *deficiency));
                }
                // And each pair has two shapes.
                EXPECT_NE(RunwaySymbol::shapeForName(*a), RunwaySymbol::shapeForName(*b)) << *a << " " << *b;
            }
        }
    }
    std::printf("[ colour-blind ] closest pair: %.1f (default palette %.1f)\n", closest, closestDefault);
}

TEST(RunwaySymbolTest, names_map_to_their_colours_and_shapes_and_unknown_ones_to_white)
{
    EXPECT_EQ(RunwaySymbol::colourForName("YELLOW", false), (Color3B{255, 255, 100}));
    EXPECT_EQ(RunwaySymbol::colourForName("PURPLE", false), Color3B::WHITE);
    EXPECT_EQ(RunwaySymbol::colourForName("PURPLE", true), Color3B::WHITE);
    EXPECT_EQ(RunwaySymbol::shapeForName("RED"), RunwaySymbol::shapeForName("RED_NIGHT"));
    EXPECT_EQ(RunwaySymbol::shapeForName("YELLOW"), RunwaySymbol::TRIANGLE);
    EXPECT_EQ(RunwaySymbol::shapeForName("PURPLE"), RunwaySymbol::CIRCLE);

    engine::RefPtr<RunwaySymbol> symbol = RunwaySymbol::createRunwaySymbol(RunwaySymbol::STAR, {1, 2, 3}, 12);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->getShape(), RunwaySymbol::STAR);
    EXPECT_EQ(symbol->getFillColour(), (Color3B{1, 2, 3}));
    EXPECT_FLOAT_EQ(symbol->getRadius(), 12);
}

} // namespace
