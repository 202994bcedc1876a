// One running instance per login: an exclusive lock on a file in the
// user's runtime folder, held for the life of the process.
#pragma once

#include <string>

namespace pv {

// "$XDG_RUNTIME_DIR/<name>.lock"; /tmp/<name>-<uid>.lock when the variable
// is unset.
std::string InstanceLockPath(const std::string& name);

class SingleInstance {
public:
    // Tries to take the lock without waiting.
    explicit SingleInstance(const std::string& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another process holds the lock. A lock file that cannot be
    // created (no such folder, no rights) holds nothing back.
    bool OtherRunning() const { return otherRunning_; }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool otherRunning_ = false;
};

}  // namespace pv
