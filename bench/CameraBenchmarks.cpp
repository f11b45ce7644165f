// The camera library's entries on the emulated USB bus, each figure the time of
// the entry's call alone (the client process around it is not counted):
//   webcam/live     OnWebCam on a camera that answers every request
//   webcam/silent   OnWebCam on a camera that never answers (real time-outs)
//   webcam/uvc      OnWebCam on a UVC camera, read through its video node
//   scan/<n>        OnScanUSB over n devices
// Each ".../noctilog/..." figure has its baseline ".../baseline/...": the same
// work done with the USB library alone (BareCamera.cpp).
#include "tests/emulation/ClientRun.h"
#include "tests/emulation/EmulatedBus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Every run starts a process on the emulated bus: a handful is enough.
int repetitions()
{
    const char* quick = std::getenv("NOCTILOG_BENCH_ITERATIONS");
    return quick ? std::max(1, std::atoi(quick)) : 5;
}

void timeEntry(benchmark::State& state, EmulatedBus&, const char* command, const char* library, ClientSetup setup = {})
{
    setup.library = library;
    for (auto _ : state) {
        const ClientRun run = RunClient(command, setup);
        if (run.exitStatus != 0) {
            state.SkipWithError(("the client failed: " + run.clientStderr).c_str());
            return;
        }
        if (command == std::string("webcam") && run.number("result") != 0) {
            state.SkipWithError("OnWebCam reached no camera");
            return;
        }
        state.SetIterationTime(double(run.number("elapsed_us")) / 1e6);
    }
}

void Webcam(benchmark::State& state, bool silent, const char* library)
{
    EmulatedBus bus;
    ScriptedDevice& camera = bus.addCamera(0x0471, 0x0311);
    if (silent)
        camera.stopAnswering();
    timeEntry(state, bus, "webcam", library);
}

void UvcWebcam(benchmark::State& state, const char* library)
{
    EmulatedBus bus;
    bus.addUvcCamera(0x046D, 0x0825);
    ClientSetup setup;
    setup.wctDevice = "46d,825"; // no webcam list: the variable names the camera
    timeEntry(state, bus, "webcam", library, setup);
}

void Scan(benchmark::State& state, const char* library)
{
    EmulatedBus bus;
    bus.addCamera(0x0471, 0x0311, "SN1");
    for (int i = 1; i < state.range(0); ++i) {
        if (i % 2)
            bus.addKeyboard();
        else
            bus.addHub();
    }
    timeEntry(state, bus, "scan", library);
}

void register_all()
{
    const int n = repetitions();
    for (const auto& [name, library] : {std::pair{"noctilog", SENSORA_LIBRARY}, std::pair{"baseline", BARE_LIBRARY}}) {
        benchmark::RegisterBenchmark((std::string("webcam/") + name + "/live").c_str(), Webcam, false, library)
            ->UseManualTime()
            ->Iterations(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("webcam/") + name + "/silent").c_str(), Webcam, true, library)
            ->UseManualTime()
            ->Iterations(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("webcam/") + name + "/uvc").c_str(), UvcWebcam, library)
            ->UseManualTime()
            ->Iterations(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("scan/") + name).c_str(), Scan, library)
            ->Arg(1)
            ->Arg(16)
            ->Arg(127)
            ->UseManualTime()
            ->Iterations(n)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
