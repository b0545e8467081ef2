#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tests {

// Another program run by a test: arguments in, lines of its standard output read back with a time limit,
// lines written to its standard input, its standard error kept in a file. Killed when the object goes, and
// when the test process dies, so a failed or hung test leaves nothing running.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& errorLog);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    pid_t processId() const { return pid; }

    // The next line of its output (without the line end); none when it ends or the time is up first.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    bool writeLine(const std::string& line);
    // Its exit code (128 + signal when a signal ended it); none when the time is up first.
    std::optional<int> wait(std::chrono::milliseconds limit);
    void kill();

    // The last `lines` lines of its error log, for a failure message.
    std::string errorTail(int lines = 40) const;

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string pending;
    bool ended = false;
    std::optional<int> exitCode;
    std::filesystem::path errorFile;
};

}  // namespace tests
