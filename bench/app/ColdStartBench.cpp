// A cold start of the executable: `velmora --headless --until-playable` on a fresh data
// folder whose preferences already hold the player's consent (so no popup waits), timed
// from the process start to the first frame the first match takes a drag. Headless frames
// are stepped without pacing, so the wall time is the start-up's own work; the game time of
// that frame is reported as "game_time_s" (the start-up's fixed waits and the match's
// opening, in 1/60 s frames) with the frame count as "frames". Goal: wall time <= 0.5 s.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The consent flow's record of a player who answered both popups inside the EEA.
constexpr const char* CONSENTED_PREFS =
    R"({"int":{"is_last_position_in_europe":1,"is_user_consent_available":1,"was_privacy_popups_shown":1}})";

struct StartResult {
    bool ok = false;
    int frame = 0;
    double gameTime = 0.0;
    std::string output;
};

// Runs the executable on `folder` and reads its report line.
StartResult RunOnce(const std::filesystem::path& folder) {
    StartResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string dataDir = folder.string();
    std::vector<std::string> args = {VELMORA_EXECUTABLE, "--headless", "--until-playable", "--frames", "3600", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"VELMORA_HEADLESS=1"};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("VELMORA_HEADLESS=", 0) != 0) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t line = result.output.find("velmora: playable at frame ");
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && line != std::string::npos &&
                std::sscanf(result.output.c_str() + line, "velmora: playable at frame %d, game time %lf s", &result.frame,
                            &result.gameTime) == 2;
    return result;
}

void BM_ColdStart(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("velmora-coldstart-" + std::to_string(getpid()));
    StartResult last;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = root / std::to_string(run++);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json") << CONSENTED_PREFS;
        state.ResumeTiming();
        last = RunOnce(folder);
        if (!last.ok) {
            state.SkipWithError(("the executable did not report a playable frame: " + last.output).c_str());
            break;
        }
    }
    std::filesystem::remove_all(root);
    state.counters["game_time_s"] = last.gameTime;
    state.counters["frames"] = last.frame;
}

BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
