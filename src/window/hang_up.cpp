#include "window/hang_up.hpp"

#include <signal.h>
#include <unistd.h>

namespace tivora {

void hang_up() {
  ::signal(SIGHUP, SIG_DFL);
  sigset_t hang_up_only;
  sigemptyset(&hang_up_only);
  sigaddset(&hang_up_only, SIGHUP);
  ::sigprocmask(SIG_UNBLOCK, &hang_up_only, nullptr);
  ::raise(SIGHUP);
  ::_exit(128 + SIGHUP);  // not reached: the signal ends the process
}

}  // namespace tivora
