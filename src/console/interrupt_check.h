// What a long piece of work that neither reads keys nor waits (a pass over a
// large catalogue) calls now and then, so that Ctrl+C and the ending signals
// still end the program during it. The console is one; work that must not
// know of a screen takes it as this.
#pragma once

#include <cstdint>

namespace tarel {

class InterruptCheck {
 public:
  // A pass over records checks every this many records (about 0.2 ms of
  // reading).
  static constexpr std::uint32_t interrupt_check_period = 4096;

  // Takes what has arrived without waiting and ends the program if it was
  // Ctrl+C or an ending signal.
  virtual void check_interrupts() = 0;

 protected:
  ~InterruptCheck() = default;
};

}  // namespace tarel
