/*
 * Runs a program with pipes on its standard input and output and a file behind its standard error,
 * and ends it again. The constructor does all the starting; when a pipe or the fork fails, pid and
 * both descriptors stay negative and the other methods return without touching a process. Output
 * collects in pending until readLine finds a whole line there. Once exitCode is set the child has
 * been reaped, and wait and kill leave its pid alone from then on.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <fstream>
#include <thread>

namespace tests {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& errorLog)
    : errorFile(errorLog) {
    int toChild[2], fromChild[2];
    // Close-on-exec removes the original pipe ends from the new program, while the copies dup2
    // makes stay open. Otherwise the child would hold a write end of its own input and never see
    // it end.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    const int errorFd = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Everything the child needs is made before the fork: after it only async-signal-safe calls are allowed.
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so that vector must be complete before this
    // loop and unchanged until execv.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the prctl call sends no death signal; the changed parent id
        // shows that case.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // Without a log file the child keeps the test's own standard error.
        if (errorFd >= 0) ::dup2(errorFd, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The child's ends are closed above because the output would never report its end while this
    // process still held a write end.
    if (errorFd >= 0) ::close(errorFd);
    input = toChild[1];
    output = fromChild[0];
    if (pid < 0) {
        ::close(input);
        ::close(output);
        input = output = -1;
    }
}

ChildProcess::~ChildProcess() {
    kill();
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
    // One fixed deadline for the whole call, so output that trickles in without a line end cannot
    // stretch the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        // One read may bring several lines or part of one. From "a\nb" this returns "a" and keeps
        // "b" for later calls. Looking here first also hands out buffered lines after the output
        // has ended.
        if (const auto newline = pending.find('\n'); newline != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return line;
        }
        if (ended || output < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{output, POLLIN, 0};
        // Waits in slices of at most 200 ms; a timeout or an interrupting signal goes back to the
        // top, where the time left is worked out again.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n > 0) {
            pending.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ended = true;
        }
    }
}

bool ChildProcess::writeLine(const std::string& line) {
    if (input < 0) return false;
    const std::string text = line + "\n";
    return ::write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit) {
    // waitpid reports a child's end only once, so the code is kept for later calls.
    if (exitCode) return exitCode;
    if (pid <= 0) return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // SIGKILL is signal 9, so a killed child gives 137.
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ChildProcess::kill() {
    // The system may give a reaped pid to another process, which must not get this signal.
    if (pid <= 0 || exitCode) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid) exitCode = 128 + SIGKILL;
}

std::string ChildProcess::errorTail(int lines) const {
    std::ifstream in(errorFile);
    // Holds no more than `lines` entries while the file is read through, so a long log is never in
    // memory whole.
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string text;
    for (const std::string& line : last) text += "    " + line + "\n";
    return text;
}

}  // namespace tests
