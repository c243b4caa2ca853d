// One frame of a help screen tutorial: the cube brought on by a thirtieth of a second and
// drawn into its picture, at the picture sizes of a 540x960 window, a 1080x1920 one and a
// HiDPI landscape one (target: under 5 ms at 340 pixels, so that the two tutorials a screen
// shows at once leave most of a 30 fps frame to the rest; pauses are not drawn at all).
#include <benchmark/benchmark.h>

#include "ui/tutorial_cube.h"

namespace {

void BM_TutorialFrame(benchmark::State& state) {
    ui::TutorialCube tutorial(ui::SolutionTutorial());
    const int side = static_cast<int>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 30;
        tutorial.SeekTo(t);
        tutorial.Draw({side, side}, false);
        benchmark::DoNotOptimize(tutorial.picture()->rgba.data);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TutorialFrame)->Arg(170)->Arg(340)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace
