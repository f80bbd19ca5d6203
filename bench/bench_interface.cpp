// The interface on a busy screen: a grid of buttons, each an image with a label, like the
// world map's level buttons. Measures one headless frame (layout of every canvas plus the
// buttons' frame hooks), one tap (hit testing through every button, topmost first), and
// laying out a long credits text.
#include <benchmark/benchmark.h>

#include "platform/interface/Button.h"
#include "platform/interface/Canvas.h"
#include "platform/interface/CanvasScaler.h"
#include "platform/core/Engine.h"

#include "BenchConfig.h"
#include "platform/interface/Image.h"
#include "platform/interface/Interface.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"

namespace {

eng::EngineConfig config() {
    eng::log::setEcho(false);
    return benchConfig();
}

// count buttons in rows of 20 under one scaled canvas (rows past the screen's bottom are laid
// out and hit tested all the same); labels have no text so only layout is timed.
void buildGrid(eng::Engine& engine, int count) {
    engine.loadSceneFromJson(R"({"objects":[]})", "Bench");
    eng::Node* canvas = engine.createNode("Canvas");
    canvas->add<eng::CanvasScaler>()->referenceResolution = {1280, 720};
    canvas->add<eng::Canvas>();
    for (int i = 0; i < count; ++i) {
        eng::Node* b = engine.createNode("Level-" + std::to_string(i), canvas);
        auto* r = b->add<eng::UIRect>();
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        r->anchoredPosition = {10.0f + 60 * (i % 20), -10.0f - 60 * float(i / 20)};
        r->sizeDelta = {50, 50};
        b->add<eng::Image>();
        b->add<eng::Button>();
        eng::Node* label = engine.createNode("Label", b);
        label->add<eng::UIRect>()->stretchToParent();
        label->add<eng::Text>()->raycastTarget = false;
    }
    engine.runFrames(2);
}

void BM_InterfaceFrame(benchmark::State& state) {
    eng::Engine engine(config());
    buildGrid(engine, int(state.range(0)));
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["ns_per_button"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterfaceFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InterfaceTap(benchmark::State& state) {
    eng::Engine engine(config());
    buildGrid(engine, int(state.range(0)));
    eng::Interface* ui = engine.service<eng::Interface>();
    int clicks = 0;
    engine.find("Canvas/Level-0")->get<eng::Button>()->onClick.addListener([&] { ++clicks; });
    for (auto _ : state) {
        ui->injectPointer(0, {30, 30}, true);
        ui->injectPointer(0, {30, 30}, false);
    }
    if (clicks != int(state.iterations())) state.SkipWithError("taps missed the button");
}
BENCHMARK(BM_InterfaceTap)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CreditsTextLayout(benchmark::State& state) {
    eng::Engine engine(config());
    engine.loadSceneFromJson(R"({"objects":[{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Credits", "components": [{"type": "UIRect", "sizeDelta": [600, 100]}, {"type": "Text", "fontSize": 24}]}]}]})",
                             "Bench");
    eng::Text* text = engine.find("Canvas/Credits")->get<eng::Text>();
    std::string body;
    for (int i = 0; body.size() < 3000; ++i) body += "Level design and art by the jungle crew, chapter " + std::to_string(i) + ".\n";
    int lines = 0, round = 0;
    for (auto _ : state) {
        text->text = body + std::to_string(++round);  // a new text each time: no cache hit
        lines = int(text->lines().size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_CreditsTextLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
