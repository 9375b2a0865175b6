#include "support/scripted_terminal.h"

namespace tarel::testing {

namespace {
// After the script is used up the program may still poll for a while (a
// title screen counting its three seconds); a minute of virtual time without
// input, or a very long run of zero-time looks, means it waits for good.
constexpr std::uint64_t idle_limit_ms = 60'000;
constexpr std::uint64_t empty_look_limit = 1'000'000;
}  // namespace

ScriptedTerminal& ScriptedTerminal::push(std::vector<InputEvent> events) {
  script_.push_back(Item{pending_delay_, std::move(events)});
  pending_delay_ = 0;
  return *this;
}

ScriptedTerminal& ScriptedTerminal::key(std::uint8_t code) { return push({InputEvent::key_code(code)}); }
ScriptedTerminal& ScriptedTerminal::extended(std::uint8_t code) { return push({InputEvent::extended_key(code)}); }
ScriptedTerminal& ScriptedTerminal::keys(std::string_view codes) {
  for (char c : codes) key(static_cast<std::uint8_t>(c));
  return *this;
}
ScriptedTerminal& ScriptedTerminal::mouse(int column, int row, std::uint8_t buttons) {
  return push({InputEvent::mouse_at(column, row, buttons)});
}
ScriptedTerminal& ScriptedTerminal::click(int column, int row) {
  mouse(column, row, 1);
  return mouse(column, row, 0);
}
ScriptedTerminal& ScriptedTerminal::ctrl_c() { return push({InputEvent::break_key()}); }
ScriptedTerminal& ScriptedTerminal::together(std::vector<InputEvent> events) { return push(std::move(events)); }
ScriptedTerminal& ScriptedTerminal::wait(int ms) {
  pending_delay_ += static_cast<std::uint64_t>(ms);
  return *this;
}

void ScriptedTerminal::present(const Screen& screen) {
  last_frame_ = screen;
  last_frame_at_ = now_;
  ++frames_;
}

void ScriptedTerminal::read_input(int timeout_ms, std::vector<InputEvent>& out) {
  if (timeout_ms != 0) ++input_waits_;
  if (next_ < script_.size()) {
    const Item& item = script_[next_];
    std::uint64_t due = last_delivery_ + item.delay_ms;
    if (now_ < due) {
      if (timeout_ms >= 0 && now_ + static_cast<std::uint64_t>(timeout_ms) < due) {
        now_ += static_cast<std::uint64_t>(timeout_ms);
        return;
      }
      now_ = due;
    }
    out.insert(out.end(), item.events.begin(), item.events.end());
    last_delivery_ = now_;
    idle_since_ = now_;
    empty_looks_ = 0;
    ++next_;
    return;
  }
  if (timeout_ms < 0) throw ScriptExhausted{};
  now_ += static_cast<std::uint64_t>(timeout_ms);
  if (now_ - idle_since_ > idle_limit_ms || ++empty_looks_ > empty_look_limit) throw ScriptExhausted{};
}

void ScriptedTerminal::end(const Screen& last, int status) {
  last_frame_ = last;
  throw ProgramEnded{status};
}

}  // namespace tarel::testing
