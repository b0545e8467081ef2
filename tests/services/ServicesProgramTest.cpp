/*
 * Starts the real services program as a child process and judges it from outside, by its first
 * output line, its HTTP answers and its exit code. launch() hands back the process id and the read
 * end of a pipe on the child's standard output; firstLine() reads from that pipe and exitCode()
 * reaps the child. A test closes the output descriptor itself once it is done.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/services/HttpTestClient.h"

extern char** environ;

namespace {

struct Program {
    pid_t pid = -1;
    int output = -1;
};

// On failure pid stays or becomes -1, which the tests check before they use the process. The
// caller owns output.
Program launch(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all = {TALLOWMIR_SERVICES_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Takes pointers into the strings of all, so all must be complete before this loop and outlive
    // the spawn.
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Program program;
    // posix_spawn returns an error number and may leave pid unspecified on failure, hence the
    // reset.
    if (posix_spawn(&program.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) program.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end; otherwise a read would never see end of file after the child
    // exits.
    close(pipeEnds[1]);
    program.output = pipeEnds[0];
    return program;
}

// The first line the program prints, waiting at most a few seconds.
std::string firstLine(int fd) {
    // The 5000 ms limit applies to the wait for each character. A timeout, end of file or read
    // error returns whatever has arrived so far.
    std::string line;
    char c = 0;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, 5000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Blocks until the child ends. Death by a signal gives -1, so an unhandled SIGTERM would not pass
// for a clean exit with 0.
int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServicesProgram, ServesOnTheGivenPortAndStopsOnSignal) {
    // The process id in the name keeps test runs at the same time apart.
    const auto folder = std::filesystem::temp_directory_path() / ("tallowmir-program-" + std::to_string(getpid()));
    const Program program = launch({"--port", "0", "--data-dir", folder.string()});
    ASSERT_GT(program.pid, 0);
    const std::string line = firstLine(program.output);
    const auto colon = line.rfind(':', line.find(", data"));
    ASSERT_NE(colon, std::string::npos) << line;
    const int port = std::stoi(line.substr(colon + 1));
    EXPECT_NE(line.find("http://127.0.0.1:"), std::string::npos) << "loopback by default: " << line;

    tests::HttpTestClient client(static_cast<std::uint16_t>(port));
    const auto answer = client.postJson("/Client/LoginWithCustomID", {{"CustomId", "window-1"}, {"CreateAccount", true}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(std::filesystem::exists(folder / "backend.sqlite"));

    kill(program.pid, SIGTERM);
    EXPECT_EQ(exitCode(program.pid), 0);
    close(program.output);
    std::filesystem::remove_all(folder);
}

TEST(ServicesProgram, RefusesUnknownArguments) {
    // An unknown option, a port above 65535, an option without its value, and a number with
    // letters after it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--colour", "red"}, {"--port", "70000"}, {"--port"}, {"--port", "12ab"}}) {
        const Program program = launch(arguments);
        ASSERT_GT(program.pid, 0);
        EXPECT_EQ(exitCode(program.pid), 2) << arguments[0];
        close(program.output);
    }
}

}  // namespace
