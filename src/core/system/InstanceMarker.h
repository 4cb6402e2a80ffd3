#pragma once
// The mark of a running copy of the program: a system object named after the program that the system
// removes when the process ends, however it ends (a normal exit, a crash, a kill).
//
// Linux and other Unix systems: an exclusive lock held on a file in the user's runtime directory
// (XDG_RUNTIME_DIR, else a private per-user temporary directory). The lock goes with the process; the
// file is removed on a normal end and left, unlocked and harmless, by a crash. Windows: a named event
// object, removed with the last handle to it.

#include <memory>
#include <string>

namespace pianta {

class InstanceMarker {
  public:
    enum class Outcome {
        Acquired,      // this process now holds the marker
        HeldElsewhere, // another running process holds it
        Unavailable,   // the marker could not be made (no runtime directory, no rights ...)
    };

    // Takes the marker of that name. Taking and testing are one step, so of two copies started at
    // the same instant exactly one gets it. The marker is held until the object is destroyed or the
    // process ends; programs started by this one do not inherit it.
    static std::unique_ptr<InstanceMarker> acquire(const std::string& name, Outcome& outcome);

    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

  private:
    struct Handle;
    explicit InstanceMarker(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

// Where the running copy that holds the marker of that name listens for a second copy (a QLocalServer's
// name): on Unix a socket beside the marker in the user's own runtime directory, which no other user
// can enter; on Windows a pipe name. Empty when there is no runtime directory.
std::string instanceChannelName(const std::string& name);

// The file name of the marker on Unix systems: the name with "/", "%" and control characters
// percent-encoded (so that no name can leave the directory or be empty), followed by ".lock".
std::string instanceMarkerFileName(const std::string& name);

} // namespace pianta
