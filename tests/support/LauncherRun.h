#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace test {

// The launcher of this build, for the tests that run it as a player would.
inline std::filesystem::path launcherPath()
{
    return std::filesystem::path(WEXMOOR_BUILD_DIR) / "wexmoor";
}

// What a run of a program left: its exit status (128 + the signal when one ended it, -1 when
// it could not be started), its standard output and, when asked for, its standard error.
struct LaunchResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command line through the shell and reads its standard output to the end. The test
// makes the whole line; nothing in it comes from outside. With `errFile`, standard error goes
// to that file and is read back into `err`.
inline LaunchResult runCommand(const std::string& command, const std::filesystem::path& errFile = {})
{
    LaunchResult run;
    const std::string line = errFile.empty() ? command : command + " 2>" + errFile.string();
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    if (!errFile.empty()) {
        std::ifstream in(errFile);
        std::stringstream text;
        text << in.rdbuf();
        run.err = text.str();
    }
    return run;
}

} // namespace test
