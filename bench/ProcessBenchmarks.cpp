// The whole process, from its start to its window shown (offscreen), beside a
// bare Qt dialog program of 40 controls built alike: library loading and
// everything before main count, which the in-process start-up figures miss.
//   process/<program>/cpu      processor time of the whole process (all threads)
//   process/<program>/elapsed  elapsed time from fork to the process's end
//   template/noctilog/<clock>  the form's template shown by a program that does
//                              nothing else, beside the same bare dialog: what
//                              the form's controls alone cost
// A probe loaded with LD_PRELOAD ends each process as soon as its first window
// has been exposed and painted. Both programs start in a folder holding the four
// equipment lists, a few lines each. Starts of the programs alternate, so a
// busy moment of the shared machine falls on all; each figure is the median of
// NOCTILOG_BENCH_STARTS starts (61 unless told).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Start {
    bool ok = false;
    double cpu = 0;     // seconds
    double elapsed = 0; // seconds
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One start of the program in the folder, ended by the probe.
Start startOnce(const char* program, const char* folder)
{
    Start start;
    const double begin = now();
    const pid_t child = fork();
    if (child < 0)
        return start;
    if (child == 0) {
        if (chdir(folder) != 0)
            _exit(126);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LD_PRELOAD", SHOWN_PROBE, 1);
        alarm(60); // kept across exec: a program that never shows ends anyway
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return start;
    start.elapsed = now() - begin;
    start.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    start.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum Program { Noctilog, Baseline, Template, Programs };

struct Figures {
    bool ok = true;
    double cpu[Programs] = {};
    double elapsed[Programs] = {};
};

void writeList(const std::string& path, const char* bytes)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs(bytes, f);
        std::fclose(f);
    }
}

// The programs measured once, their starts alternating.
const Figures& figures()
{
    static const Figures measured = [] {
        Figures result;
        char folderTemplate[] = "/tmp/noctilog-process-bench-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        if (!folder) {
            result.ok = false;
            return result;
        }
        const std::string dir(folder);
        writeList(dir + "/telescope.txt", "Newton 200\r\r\n*Mak 127\r\r\nLunette 80\r\r\n");
        writeList(dir + "/oculaire.txt", "Plössl 25\r\r\n*Nagler 9\r\r\n");
        writeList(dir + "/webcam.txt", "*ToUcam Pro\r\r\nVesta Pro\r\r\n");
        writeList(dir + "/filtre.txt", "Rouge\r\r\n*Vert\r\r\nBleu\r\r\nIR bloquant\r\r\n");
        const char* starts = std::getenv("NOCTILOG_BENCH_STARTS");
        const int count = std::max(1, starts ? std::atoi(starts) : 61);
        const char* programs[Programs] = {NOCTILOG_PROGRAM, BARE_FORM_PROGRAM, TEMPLATE_FORM_PROGRAM};
        std::vector<double> cpu[Programs], elapsed[Programs];
        for (int i = 0; i < count && result.ok; ++i) {
            for (int p = 0; p < Programs; ++p) {
                const Start start = startOnce(programs[p], folder);
                result.ok = result.ok && start.ok;
                cpu[p].push_back(start.cpu);
                elapsed[p].push_back(start.elapsed);
            }
        }
        for (int p = 0; p < Programs && result.ok; ++p) {
            result.cpu[p] = median(cpu[p]);
            result.elapsed[p] = median(elapsed[p]);
        }
        for (const char* list : {"telescope.txt", "oculaire.txt", "webcam.txt", "filtre.txt"})
            std::remove((dir + "/" + list).c_str());
        rmdir(folder);
        return result;
    }();
    return measured;
}

void Report(benchmark::State& state, Program program, bool processorTime)
{
    const Figures& f = figures();
    for (auto _ : state) {
        if (!f.ok) {
            state.SkipWithError("a start did not show its window");
            break;
        }
        state.SetIterationTime(processorTime ? f.cpu[program] : f.elapsed[program]);
    }
}

// Each figure under its name: the group and program name the row it goes in.
void Register(const char* name, Program program, bool processorTime)
{
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) { Report(state, program, processorTime); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    Register("process/noctilog/cpu", Noctilog, true);
    Register("process/baseline/cpu", Baseline, true);
    Register("process/noctilog/elapsed", Noctilog, false);
    Register("process/baseline/elapsed", Baseline, false);
    Register("template/noctilog/cpu", Template, true);
    Register("template/baseline/cpu", Baseline, true);
    Register("template/noctilog/elapsed", Template, false);
    Register("template/baseline/elapsed", Baseline, false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
