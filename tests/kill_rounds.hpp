#pragma once
// Kills a child process in the middle of its work, for tests of files that
// must survive a kill at any moment. The child runs `work` (which never
// returns) and calls `ready()` once its first whole step is done; the parent
// waits for that, lets it go on for `delay_us`, then kills it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace test_support {

// False when the child never got to its first whole step.
inline bool run_and_kill(const std::function<void(const std::function<void()>& ready)>& work, useconds_t delay_us) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ready[0]);
        work([fd = ready[1]] {
            const char go = 1;
            (void)!::write(fd, &go, 1);
        });
        ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    const bool started = ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    ::usleep(delay_us);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return started;
}

}  // namespace test_support
