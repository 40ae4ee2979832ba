// Costs of text labels: a frame of 200 labels in which nothing changed (which should be close
// to no work), wrapping a 1,000-character text, and rebuilding the glyph mesh of 1,000
// characters with outline and shadow. Beside them, for scale, stb_truetype's baked-quad
// generator laying out the same text from a baked atlas.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/TextLabel.h"
#include "ui/TextLabelLayout.h"

namespace {

// About `count` characters of words of varied length, ASCII only so the peer can lay them out.
std::string Prose(std::size_t count) {
    static const char* const words[] = {"the", "sphere", "turns", "until", "every", "piece", "lines", "up", "into",
                                        "a", "picture", "of", "1 000", "fragments", "coloured", "low-poly"};
    std::string text;
    for (std::size_t i = 0; text.size() < count; ++i) {
        if (!text.empty()) text.push_back(' ');
        text += words[(i * 7) % (sizeof(words) / sizeof(words[0]))];
    }
    text.resize(count);
    return text;
}

struct LabelScene {
    LabelScene() {
        harness = std::make_unique<Engine::Harness>();
        font = Engine::Font::Load("Fonts/PT_Sans-Regular");
    }
    TextLabel* Label(const std::string& text) {
        auto* label = Engine::GameObject::Create("label")->AddComponent<TextLabel>();
        label->SetFont(font);
        label->SetText(text);
        return label;
    }
    std::unique_ptr<Engine::Harness> harness;
    Engine::Font* font = nullptr;
};

void BM_TextLabelSteadyFrame(benchmark::State& state) {
    LabelScene scene;
    std::vector<TextLabel*> labels;
    for (int i = 0; i < state.range(0); ++i) labels.push_back(scene.Label("Label number " + std::to_string(i)));
    scene.harness->Step(2);  // built once; from here on nothing changes
    int rebuilds = 0;
    for (TextLabel* label : labels) rebuilds += label->RebuildCount();
    for (auto _ : state) scene.harness->Step();
    int after = 0;
    for (TextLabel* label : labels) after += label->RebuildCount();
    state.counters["rebuilds"] = after - rebuilds;
}
BENCHMARK(BM_TextLabelSteadyFrame)->Arg(200);

void BM_TextLabelWrap(benchmark::State& state) {
    LabelScene scene;
    const std::string text = Prose(static_cast<std::size_t>(state.range(0)));
    scene.font->RequestCharactersInTexture(text, 24);
    const std::u32string codepoints = Engine::Utf8::Decode(text);
    TextLayoutSettings settings;
    settings.maxWidth = 300;
    const FontGlyphSource source(*scene.font, 24);
    for (auto _ : state) {
        auto info = TextLabelLayout::Wrap(codepoints, source, settings);
        benchmark::DoNotOptimize(info);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLabelWrap)->Arg(1000);

void BM_TextLabelRebuildOutlineShadow(benchmark::State& state) {
    LabelScene scene;
    TextLabel* label = scene.Label(Prose(static_cast<std::size_t>(state.range(0))));
    label->SetMaxWidth(300);
    label->SetEffect(TextLabel::TextEffect::OutlineAndShadow);
    label->SetOutlineSize(2);
    scene.harness->Step();
    for (auto _ : state) label->RebuildMesh();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextLabelRebuildOutlineShadow)->Arg(1000);

// The peer: stb_truetype bakes the ASCII range once, then lays the text out quad by quad
// (no wrapping, no copies): the floor of what placing glyph quads can cost.
void BM_StbBakedQuads(benchmark::State& state) {
    std::vector<unsigned char> ttf;
    const std::string path = std::string(VELMORA_GENERATED_RESOURCES) + "/Fonts/PT_Sans-Regular.ttf";
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) ttf.insert(ttf.end(), buffer, buffer + n);
        std::fclose(file);
    }
    if (ttf.empty()) {
        state.SkipWithError("PT Sans not found");
        return;
    }
    std::vector<unsigned char> atlas(512 * 512);
    stbtt_bakedchar baked[96];
    stbtt_BakeFontBitmap(ttf.data(), 0, 24.0f, atlas.data(), 512, 512, 32, 96, baked);
    const std::string text = Prose(static_cast<std::size_t>(state.range(0)));
    std::vector<stbtt_aligned_quad> quads(text.size());
    for (auto _ : state) {
        float x = 0, y = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            stbtt_GetBakedQuad(baked, 512, 512, static_cast<unsigned char>(text[i]) - 32, &x, &y, &quads[i], 1);
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StbBakedQuads)->Arg(1000);

} // namespace
