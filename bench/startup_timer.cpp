// Times the start-up of programs built on StartupRun.h: from starting the process to its first
// painted frame, which the program reports on a pipe, and, for comparison, to the end of the
// process. The end also holds the system's tearing down of the process, which is not start-up
// and varies with what the process leaves behind (its threads, its memory).
//
//   bench_startup_timer RUNS WARMUP PROGRAM...
//
// The programs take turns, one run each, in an order that reverses from turn to turn, so that a
// machine that grows busier or quieter, or a program that leaves the machine warmer for the
// next, favours none of them: WARMUP untimed turns, then RUNS timed ones. Prints, for each
// program, "NAME SECONDS" with the median time to the first frame and "NAME_end SECONDS" with
// the median time to the end of the process.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The descriptor the program writes its first frame to, and the variable that names it to the
// program, as StartupRun.h expects them.
constexpr int FrameFd = 3;
constexpr char FrameFdVariable[] = "ZAYAVKA_BENCH_FRAME_FD=";

double now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "bench_startup_timer: %s\n", what.c_str());
    std::exit(1);
}

struct Times
{
    double frame;
    double end;
};

// This process's environment with the frame's descriptor named, the same for every run.
std::vector<std::string> programEnvironment()
{
    std::vector<std::string> env {FrameFdVariable + std::to_string(FrameFd)};
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, FrameFdVariable, sizeof FrameFdVariable - 1) != 0)
            env.emplace_back(*e);
    }
    return env;
}

Times runOnce(const char *program, const std::vector<char *> &envp)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        fail(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], FrameFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    char *argv[] = {const_cast<char *>(program), nullptr};

    const double start = now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0)
        fail(std::string(program) + ": " + std::strerror(spawned));

    char byte = 0;
    ssize_t got = 0;
    do
        got = read(pipeFds[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    const double frame = now();
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    const double end = now();
    if (got != 1)
        fail(std::string(program) + " ended without reporting its first frame");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(program) + " did not end normally");
    return {frame - start, end - start};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return (values[(n - 1) / 2] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        fail("usage: bench_startup_timer RUNS WARMUP PROGRAM...");
    const int runs = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    if (runs < 1 || warmup < 0)
        fail("RUNS must be at least 1 and WARMUP at least 0");
    std::vector<const char *> programs(argv + 3, argv + argc);
    std::vector<std::vector<Times>> times(programs.size());
    std::vector<std::string> env = programEnvironment();
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    for (int turn = 0; turn < warmup + runs; ++turn) {
        for (size_t k = 0; k < programs.size(); ++k) {
            const size_t i = turn % 2 == 0 ? k : programs.size() - 1 - k;
            const Times t = runOnce(programs[i], envp);
            if (turn >= warmup)
                times[i].push_back(t);
        }
    }

    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> frames, ends;
        for (const Times &t : times[i]) {
            frames.push_back(t.frame);
            ends.push_back(t.end);
        }
        std::string name = programs[i];
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%s %.6f\n%s_end %.6f\n", name.c_str(), median(frames), name.c_str(), median(ends));
    }
    return 0;
}
