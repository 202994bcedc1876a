/*
 * Tests the lock across processes: forked children try to take it and report the outcome through
 * their exit status. Also tests the lock path with and without XDG_RUNTIME_DIR, and a lock that
 * cannot be created.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/instance/SingleInstance.h"

namespace pv {
namespace {

// The process id keeps separate test runs from sharing one lock file.
std::string TempLock() {
    return (std::filesystem::temp_directory_path() / ("pv-lock-" + std::to_string(getpid())))
        .string();
}

// A second process is refused while the first holds the lock, and
// succeeds once it is released.
TEST(SingleInstanceTest, OtherProcessIsRefusedUntilRelease) {
    const std::string path = TempLock();
    auto otherProcessGetsIt = [&] {
        pid_t child = fork();
        // _exit ends the child without running destructors or exit handlers inherited from the
        // parent.
        if (child == 0) _exit(SingleInstance(path).OtherRunning() ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    {
        SingleInstance first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(otherProcessGetsIt());
    }
    // Leaving the block ran first's destructor, which closed its descriptor and released the lock.
    EXPECT_TRUE(otherProcessGetsIt());
    std::filesystem::remove(path);
}

TEST(SingleInstanceTest, LockPathFollowsRuntimeFolder) {
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(InstanceLockPath("Polyverba2"), "/run/user/1234/Polyverba2.lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLockPath("Polyverba2"),
              "/tmp/Polyverba2-" + std::to_string(getuid()) + ".lock");
}

// open fails here, so the lock is neither held nor reported as taken by another process.
TEST(SingleInstanceTest, MissingFolderHoldsNothingBack) {
    SingleInstance instance("/nonexistent-folder/x.lock");
    EXPECT_FALSE(instance.Held());
    EXPECT_FALSE(instance.OtherRunning());
}

}  // namespace
}  // namespace pv
