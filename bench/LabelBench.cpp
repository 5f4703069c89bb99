// What text costs per frame: changing a label's text once its glyphs are in the atlas
// (the score and counters change text every frame; the goal is at most 50 µs for a
// 20-character change), building a new label, and submitting a screenful of labels to
// the counting renderer (no GL: the cost of the label side alone).
//
// The font is Debian's Comic Neue Bold, the base of the game's font.
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

const std::string FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

RefPtr<Label> styledLabel(const std::string& text, float size)
{
    RefPtr<Label> label = Label::createWithTTF(text, FONT, size);
    if (!label) return nullptr;
    label->enableOutline({0, 0, 0, 124}, 2);
    label->enableShadow({0, 0, 0, 255}, {1, -1});
    return label;
}

// Two 20-character texts differing in their last digits, alternated so every call
// really changes the text.
void BM_LabelSetString(benchmark::State& state)
{
    const bool styled = state.range(0) != 0;
    const std::string texts[2] = {"Aircraft landed: 123", "Aircraft landed: 124"};
    RefPtr<Label> label = styled ? styledLabel(texts[0], 25) : Label::createWithTTF(texts[0], FONT, 25);
    if (!label) {
        state.SkipWithError("font missing");
        return;
    }
    label->setString(texts[1]);
    size_t i = 0;
    for (auto _ : state) {
        label->setString(texts[++i & 1]);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.SetLabel(styled ? "outline and shadow" : "plain");
}
BENCHMARK(BM_LabelSetString)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LabelSetSameString(benchmark::State& state)
{
    RefPtr<Label> label = styledLabel("Aircraft landed: 123", 25);
    if (!label) {
        state.SkipWithError("font missing");
        return;
    }
    const std::string same = "Aircraft landed: 123";
    for (auto _ : state)
        label->setString(same);
}
BENCHMARK(BM_LabelSetSameString)->Unit(benchmark::kMicrosecond);

void BM_LabelCreateWarm(benchmark::State& state)
{
    if (!styledLabel("Score 0123456789", 25)) {
        state.SkipWithError("font missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(styledLabel("Score 9876543210", 25));
}
BENCHMARK(BM_LabelCreateWarm)->Unit(benchmark::kMicrosecond);

// Forty labels of twenty characters each, visited and submitted as a frame.
void BM_LabelFrameSubmit(benchmark::State& state)
{
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 40; ++i) {
        RefPtr<Label> label = styledLabel("Aircraft landed: " + std::to_string(100 + i), 25);
        if (!label) {
            state.SkipWithError("font missing");
            return;
        }
        label->setPosition(float(20 * (i % 8)), float(30 * (i / 8)));
        root->addChild(label);
    }
    Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        root->visit(renderer, AffineTransform::identity());
        renderer.endFrame();
    }
    state.counters["draw_calls"] = double(renderer.getLastFrameStats().drawCalls);
    state.counters["quads"] = double(renderer.getLastFrameStats().quads);
}
BENCHMARK(BM_LabelFrameSubmit)->Unit(benchmark::kMicrosecond);

} // namespace
