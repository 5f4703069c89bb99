// What the player's machine sees of the whole program, measured on the real launcher
// (this build's `wexmoor`, or the one WEXMOOR_LAUNCHER names) run as a child process:
//
// BM_StartUpToFirstFrame: wall time from starting `wexmoor --headless --frames 1` (offscreen
// GL, the start page) to its exit. The launcher prints nothing when its first frame is
// drawn, so this is the time to the first frame plus the tidy shutdown after it: an upper
// bound of the start-up time. Goal: 400 ms at most. One untimed run first, so the files
// are in the page cache as on a second launch; counters min_ms and max_ms of the runs.
//
// BM_PeakMemoryInPlay: the peak resident memory (the child's own VmHWM, read while it runs) of
// `wexmoor --headless --autoplay --level 1 --seconds 60`: a game of level 1 played by the
// bot for 60 s of game time, every frame drawn offscreen; range(0) = 0 runs it with
// --no-gl instead, the game without any graphics. Goal: 150 MB at most. The label is the
// bot's summary line.
//
// BM_SoakMemory (only with `make bench FULL=1`): the bot plays level 1 (seed 5) with --no-gl for 1 min,
// 1 h and 3 h of game time, one run each, and the peak resident memory of each run is noted:
// what a game holds after it has run that long. Goal: under 2 MB more per game hour between
// the 1 h and the 3 h run (the first minute also holds what a game builds once). A run the
// bot loses is no soak: the benchmark then fails with the bot's summary.
//
// BM_DrawCallsInPlay: the draw calls per frame of each playable level as the bot plays it
// with offscreen GL, from the bot's summary line.
//
// Each run gets a store of its own in the temporary folder, removed afterwards, so the
// player's store is never touched. Without a launcher both benchmarks skip with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string launcherPath()
{
    if (const char* chosen = std::getenv("WEXMOOR_LAUNCHER")) return chosen;
    return WEXMOOR_BUILD_DIR "/wexmoor";
}

bool launcherFound(benchmark::State& state, const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0) return true;
    state.SkipWithError(
        ("no launcher at " + path + " (build the wexmoor target, or set WEXMOOR_LAUNCHER)").c_str());
    return false;
}

// The child's peak resident set so far (VmHWM), in kilobytes, or 0 once it is gone. Read
// from the child itself: the ru_maxrss that wait4 reports also holds the peak of the
// process it was spawned from (posix_spawn shares our memory until the exec), so a child
// smaller than this benchmark program would report this program's size.
long childPeakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

struct ChildRun {
    int status = -1; // the exit status, or -1 when it did not exit normally
    double seconds = 0;
    long peakKilobytes = 0;
    std::string output; // standard output and error
    std::string error;  // why it could not be started
};

// Runs the launcher with `args` and a store of its own, and waits for it.
ChildRun runLauncher(const std::string& launcher, std::vector<std::string> args)
{
    ChildRun run;
    const std::string tag = "wexmoor-bench-" + std::to_string(getpid());
    const fs::path store = fs::temp_directory_path() / (tag + ".db");
    const fs::path output = fs::temp_directory_path() / (tag + ".out");
    args.insert(args.begin(), launcher);
    args.insert(args.end(), {"--store", store.string(), "--mute"});
    // Seed 1 unless the run names its own.
    if (std::find(args.begin(), args.end(), "--seed") == args.end()) args.insert(args.end(), {"--seed", "1"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    auto start = Clock::now();
    int spawned = posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = "cannot start " + launcher + ": " + std::strerror(spawned);
        return run;
    }
    // The peak only rises, so its last reading before the exit is the run's (but for what
    // the last 20 ms may add while the game shuts down, which frees more than it takes).
    int status = 0;
    rusage usage{};
    long peak = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        peak = std::max(peak, childPeakKilobytes(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = peak > 0 ? peak : usage.ru_maxrss;
    std::ifstream in(output);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::error_code ignored;
    fs::remove(store, ignored);
    fs::remove(output, ignored);
    return run;
}

bool succeeded(benchmark::State& state, const ChildRun& run)
{
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return false;
    }
    if (run.status != 0) {
        std::string message =
            "the launcher exited with status " + std::to_string(run.status) + ": " + run.output;
        state.SkipWithError(message.substr(0, 300).c_str());
        return false;
    }
    return true;
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    const std::string launcher = launcherPath();
    if (!launcherFound(state, launcher)) return;
    const std::vector<std::string> args = {"--headless", "--frames", "1"};
    if (!succeeded(state, runLauncher(launcher, args))) return;
    double fastest = 1e9, slowest = 0;
    for (auto _ : state) {
        ChildRun run = runLauncher(launcher, args);
        if (!succeeded(state, run)) return;
        state.SetIterationTime(run.seconds);
        fastest = std::min(fastest, run.seconds);
        slowest = std::max(slowest, run.seconds);
    }
    state.counters["min_ms"] = fastest * 1e3;
    state.counters["max_ms"] = slowest * 1e3;
    state.SetLabel("launch to exit after the first frame; goal <= 400 ms");
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The last line of the bot's output, its summary.
std::string lastLine(const std::string& text)
{
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    size_t from = trimmed.find_last_of('\n');
    return from == std::string::npos ? trimmed : trimmed.substr(from + 1);
}

void BM_PeakMemoryInPlay(benchmark::State& state)
{
    const std::string launcher = launcherPath();
    if (!launcherFound(state, launcher)) return;
    const bool graphics = state.range(0) != 0;
    std::optional<ChildRun> played;
    for (auto _ : state) {
        played = runLauncher(
            launcher, {graphics ? "--headless" : "--no-gl", "--autoplay", "--level", "1", "--seconds", "60"});
        if (!succeeded(state, *played)) return;
        state.SetIterationTime(played->seconds);
    }
    state.counters["peak_rss_mb"] = double(played->peakKilobytes) / 1024;
    state.SetLabel((graphics ? "offscreen GL: " : "no GL: ") + lastLine(played->output));
}
BENCHMARK(BM_PeakMemoryInPlay)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_SoakMemory(benchmark::State& state)
{
    const std::string launcher = launcherPath();
    if (!launcherFound(state, launcher)) return;
    struct Soak {
        const char* name;
        int seconds;
        long peakKilobytes = 0;
    };
    std::vector<Soak> soaks = {{"rss_1min_mb", 60}, {"rss_1h_mb", 3600}, {"rss_3h_mb", 3 * 3600}};
    std::string summary;
    for (auto _ : state) {
        double seconds = 0;
        for (Soak& soak : soaks) {
            // Seed 5: a game the bot keeps for the whole three hours (most seeds it loses in one).
            ChildRun run = runLauncher(launcher, {"--no-gl", "--autoplay", "--level", "1", "--seed", "5",
                                                  "--seconds", std::to_string(soak.seconds)});
            if (!succeeded(state, run)) return;
            summary = lastLine(run.output);
            if (summary.find("crashed no") == std::string::npos) {
                state.SkipWithError(("the bot lost the game: " + summary).substr(0, 300).c_str());
                return;
            }
            soak.peakKilobytes = run.peakKilobytes;
            seconds += run.seconds;
        }
        state.SetIterationTime(seconds);
    }
    for (const Soak& soak : soaks)
        state.counters[soak.name] = double(soak.peakKilobytes) / 1024;
    state.counters["growth_mb_per_hour"] = double(soaks[2].peakKilobytes - soaks[1].peakKilobytes) / 1024 / 2;
    state.SetLabel("goal: growth < 2 MB per game hour; 3 h: " + summary);
}
BENCHMARK(BM_SoakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Draw calls per frame in play: `wexmoor --headless --autoplay --level N --seconds 30`,
// the bot's summary read for its "draws median M max X" (the GL renderer's count of the
// frames drawn in play). Goal: at most 8 median, at most 100 in any frame.
void BM_DrawCallsInPlay(benchmark::State& state)
{
    const std::string launcher = launcherPath();
    if (!launcherFound(state, launcher)) return;
    const std::string level = std::to_string(state.range(0));
    std::optional<ChildRun> played;
    for (auto _ : state) {
        played = runLauncher(launcher, {"--headless", "--autoplay", "--level", level, "--seconds", "30"});
        if (!succeeded(state, *played)) return;
        state.SetIterationTime(played->seconds);
    }
    const std::string summary = lastLine(played->output);
    unsigned median = 0, most = 0;
    size_t at = summary.find("draws median ");
    if (at == std::string::npos ||
        std::sscanf(summary.c_str() + at, "draws median %u max %u", &median, &most) != 2) {
        state.SkipWithError(("no draw counts in the bot's summary: " + summary).substr(0, 300).c_str());
        return;
    }
    state.counters["draws_median"] = median;
    state.counters["draws_max"] = most;
    state.SetLabel(summary);
}
// The playable levels of the catalogue, the combat (8) and alien (10) modes among them
// (the fire level 6 is not open yet).
BENCHMARK(BM_DrawCallsInPlay)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
