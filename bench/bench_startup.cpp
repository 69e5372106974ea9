// Start-up of ardo-exam, each run a fresh process: the process baseline (`--version`, no
// data read), the headless start to the loaded test selection dialog (`--script` with one
// `dump Dialog`), and the Qt desktop on the offscreen platform to the shown dialog
// (bench_startup_qt): on its default screen at scale 1, and on a 1920 x 1080 screen at
// scale 1 and at the fitted scale. Process times, wall clock.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its output discarded; returns its exit code, -1 when it could not
// run or did not exit normally.
int Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    for (char** e = environ; *e != nullptr; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnv = {}) {
    for (auto _ : state) {
        if (const int code = Run(args, extraEnv); code != 0) {
            state.SkipWithError(("exit code " + std::to_string(code)).c_str());
            break;
        }
    }
}

// A one-line script that shows the loaded dialog, in a temp file for the whole run.
const std::string& DumpScript() {
    static const std::string path = [] {
        std::random_device seed;
        fs::path p = fs::temp_directory_path() /
                     ("ardo-bench-startup-" + std::to_string(seed()) + ".script");
        std::ofstream(p) << "dump Dialog\n";
        return p.string();
    }();
    return path;
}

void BM_ProcessVersion(benchmark::State& state) {
    RunTimed(state, {ARDO_EXAM_PATH, "--version"});
}
BENCHMARK(BM_ProcessVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessToDialog(benchmark::State& state) {
    RunTimed(state, {ARDO_EXAM_PATH, "--script", DumpScript()});
}
BENCHMARK(BM_HeadlessToDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtOffscreenToDialog(benchmark::State& state) {
    RunTimed(state, {ARDO_QT_START_PATH, ARDO_SAMPLE_ROOT}, {"QT_QPA_PLATFORM=offscreen"});
}
BENCHMARK(BM_QtOffscreenToDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The offscreen platform on a 1920 x 1080 screen, described in a temp file for the run.
const std::string& WideScreen() {
    static const std::string path = [] {
        std::random_device seed;
        fs::path p =
            fs::temp_directory_path() / ("ardo-bench-screen-" + std::to_string(seed()) + ".json");
        std::ofstream(p)
            << R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, )"
            << R"("height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        return p.string();
    }();
    return path;
}

void BM_Qt1920x1080Scale1ToDialog(benchmark::State& state) {
    RunTimed(state, {ARDO_QT_START_PATH, ARDO_SAMPLE_ROOT, "1"},
             {"QT_QPA_PLATFORM=offscreen:configfile=" + WideScreen()});
}
BENCHMARK(BM_Qt1920x1080Scale1ToDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Qt1920x1080FittedToDialog(benchmark::State& state) {
    RunTimed(state, {ARDO_QT_START_PATH, ARDO_SAMPLE_ROOT, "fit"},
             {"QT_QPA_PLATFORM=offscreen:configfile=" + WideScreen()});
}
BENCHMARK(BM_Qt1920x1080FittedToDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove(DumpScript(), ec);
    fs::remove(WideScreen(), ec);
    return 0;
}
