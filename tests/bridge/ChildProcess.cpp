/*
 * Runs the current test binary again with a gtest filter and added environment variables, and
 * returns its exit code and combined output. The call blocks until the child has closed its output
 * and ended. The child learns its role from the environment through childRole, and javacPath
 * locates a compiler.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace bridge_test {

ChildResult runChild(const std::string& filter,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
    ChildResult result;
    std::vector<std::string> envTexts;
    for (char** e = environ; *e; ++e) envTexts.push_back(*e);
    for (const auto& [name, value] : environment) envTexts.push_back(name + "=" + value);
    // Pointers into envTexts, taken only once it is complete, because growing the vector can move
    // the strings.
    std::vector<char*> envp;
    for (std::string& t : envTexts) envp.push_back(t.data());
    envp.push_back(nullptr);

    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArg = "--gtest_filter=" + filter;
    char* argv[] = {self.data(), filterArg.data(), nullptr};

    int fds[2];
    // If the pipe or the spawn fails, exitCode keeps its -1.
    if (pipe(fds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never see the end of the output.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
    close(fds[0]);
    int status = 0;
    // Waits only after the output is drained; a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    // Death by signal maps to 128 plus its number, so an abort (6) gives 134.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string childRole() {
    const char* role = std::getenv(kRoleVariable);
    return role ? role : "";
}

std::string javacPath() {
    // <jdk>/lib/server/libjvm.so
    std::filesystem::path jdk =
        std::filesystem::path(MORROWVANE_JVM_LIBRARY).parent_path().parent_path().parent_path();
    // The VM's own directory wins; JAVA_HOME is tried only if that has no javac.
    if (!std::filesystem::exists(jdk / "bin" / "javac") && std::getenv("JAVA_HOME")) {
        jdk = std::getenv("JAVA_HOME");
    }
    const std::filesystem::path javac = jdk / "bin" / "javac";
    return std::filesystem::exists(javac) ? javac.string() : "";
}

}  // namespace bridge_test
