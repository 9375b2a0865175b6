#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tarel {

namespace {
// A screen that reads no mouse (the settings screen, a long entry) must not
// pile up reports without end; past this many the oldest ones are applied to
// the pointer straight away, as a driver that only knows "now" would.
constexpr std::size_t max_pending_reports = 64;
// Keys typed ahead of the screen that reads them wait here, up to this many
// codes (an extended key takes two); further keys are dropped until the screen
// catches up, as a PC's keyboard buffer drops them. Unbounded, a key held down
// at a screen that pauses after every few keys (an editor's one-second refusal
// answering each Enter) would pile up work that goes on long after the key is
// let go.
constexpr std::size_t max_pending_key_codes = 32;
constexpr int idle_sample_wait_ms = 15;
// After about a second with nothing new, an idle sample waits longer: input
// still ends the wait at once, so only the idle wake-ups become fewer (64 a
// second cost about 0.5 % of a core on a busy machine, 10 a second 0.05 %).
constexpr int long_idle_sample_wait_ms = 100;
constexpr std::uint32_t samples_before_long_idle = 64;
}  // namespace

// ---------------------------------------------------------------- screen

void Console::clear_screen() {
  check_break();
  for (auto& row : screen_.cells)
    for (auto& cell : row) cell = Cell{' ', text_colour_, background_};
  screen_.cursor_column = 1;
  screen_.cursor_row = 1;
  dirty_ = true;
}

void Console::move_cursor(int column, int row) {
  if (column < 1 || column > screen_columns || row < 1 || row > screen_rows) return;
  screen_.cursor_column = column;
  screen_.cursor_row = row;
  dirty_ = true;
}

void Console::scroll_up() {
  ++scrolls_;
  for (int r = 1; r < screen_rows; ++r) screen_.cells[static_cast<std::size_t>(r - 1)] = screen_.cells[static_cast<std::size_t>(r)];
  for (auto& cell : screen_.cells[screen_rows - 1]) cell = Cell{' ', text_colour_, background_};
}

void Console::next_row() {
  screen_.cursor_column = 1;
  if (screen_.cursor_row == screen_rows)
    scroll_up();
  else
    ++screen_.cursor_row;
}

void Console::line_break() {
  check_break();
  next_row();
  dirty_ = true;
}

void Console::put(std::uint8_t code) {
  dirty_ = true;
  switch (code) {
    case 7:  // the PC beeps; a terminal program stays quiet
      return;
    case 8:
      if (screen_.cursor_column > 1) --screen_.cursor_column;
      return;
    case 10:
      if (screen_.cursor_row == screen_rows)
        scroll_up();
      else
        ++screen_.cursor_row;
      return;
    case 13:
      screen_.cursor_column = 1;
      return;
    default:
      break;
  }
  screen_.at(screen_.cursor_column, screen_.cursor_row) = Cell{code, text_colour_, background_};
  if (screen_.cursor_column == screen_columns)
    next_row();
  else
    ++screen_.cursor_column;
}

void Console::present() {
  if (!dirty_) return;
  terminal_.present(screen_);
  dirty_ = false;
}

// ---------------------------------------------------------------- input

void Console::take(const InputEvent& event) {
  ++arrivals_;
  switch (event.kind) {
    case InputEvent::Kind::key:
      if (keys_.size() + (event.extended ? 2 : 1) > max_pending_key_codes) break;
      if (event.extended) keys_.push_back(0);
      keys_.push_back(event.code);
      break;
    case InputEvent::Kind::mouse: {
      InputEvent report = event;
      report.column = static_cast<std::uint8_t>(std::clamp<int>(report.column, 1, screen_columns));
      report.row = static_cast<std::uint8_t>(std::clamp<int>(report.row, 1, screen_rows));
      // Runs of pure motion merge into the last; a press, a release or a drag
      // step is kept so that every sample sees it.
      if (!reports_.empty() && reports_.back().buttons == 0 && report.buttons == 0)
        reports_.back() = report;
      else
        reports_.push_back(report);
      while (reports_.size() > max_pending_reports) {
        apply_report(reports_.front());
        reports_.pop_front();
      }
      break;
    }
    case InputEvent::Kind::brk:
      break_pending_ = true;
      break;
    case InputEvent::Kind::terminate:
      end_program(event.code);
  }
}

void Console::pump(int timeout_ms) {
  present();
  incoming_.clear();
  terminal_.read_input(timeout_ms, incoming_);
  for (const auto& event : incoming_) take(event);
}

void Console::check_break() {
  if (!break_pending_) return;
  break_pending_ = false;
  write_text('^', 'C');
  line_break();
  end_program(255);
}

bool Console::key_waiting() {
  check_break();
  if (keys_.empty()) pump(0);
  check_break();
  return !keys_.empty();
}

std::uint8_t Console::read_key() {
  check_break();
  if (keys_.empty()) {
    // A screen that waits for a key is not looking at the mouse: what the
    // mouse does meanwhile only moves the pointer, and is not replayed as
    // clicks to the next screen that samples it.
    settle_mouse();
    while (keys_.empty()) {
      pump(-1);
      check_break();
      settle_mouse();
    }
  }
  std::uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

std::uint8_t Console::read_key_code() {
  std::uint8_t code = read_key();
  if (code == 0) code = read_key();
  return code;
}

void Console::wait_for_enter() {
  std::size_t kept = 0;
  auto erase_one = [this] {
    if (screen_.cursor_column > 1) {
      move_cursor(screen_.cursor_column - 1, screen_.cursor_row);
      write_text(' ');
      move_cursor(screen_.cursor_column - 1, screen_.cursor_row);
    } else if (screen_.cursor_row > 1) {  // the echo had wrapped to this row
      int row = screen_.cursor_row - 1;
      move_cursor(screen_columns, row);
      write_text(' ');
      move_cursor(screen_columns, row);
    }
  };
  for (;;) {
    std::uint8_t code = read_key();
    if (code == 0) {  // an extended key is no text: drop its second code
      read_key();
      continue;
    }
    if (code == 13) break;
    if (code == 8) {
      if (kept > 0) {
        --kept;
        erase_one();
      }
    } else if (code == 27) {
      for (; kept > 0; --kept) erase_one();
    } else if (code >= 32 && kept < 126) {
      ++kept;
      write_text(static_cast<char>(code));
    }
  }
  line_break();
}

void Console::pause_ms(std::uint16_t ms) {
  present();
  if (ms == 0) return;
  std::uint64_t deadline = terminal_.now_ms() + ms;
  for (;;) {
    std::uint64_t now = terminal_.now_ms();
    if (now >= deadline) return;
    pump(static_cast<int>(deadline - now));
  }
}

// ---------------------------------------------------------------- mouse

void Console::show_pointer() {
  if (!screen_.pointer_visible) dirty_ = true;
  screen_.pointer_visible = true;
}

void Console::hide_pointer() {
  if (screen_.pointer_visible) dirty_ = true;
  screen_.pointer_visible = false;
}

void Console::apply_report(const InputEvent& report) {
  driver_x_ = static_cast<std::uint16_t>(8 * (report.column - 1));
  driver_y_ = static_cast<std::uint16_t>(8 * (report.row - 1));
  driver_buttons_ = report.buttons;
}

void Console::sample_mouse() {
  // Nothing at all since the last sample: the screen is idle, so wait a little
  // for input here rather than let its poll loop spin.
  bool idle = reports_.empty() && arrivals_ == arrivals_at_last_sample_;
  if (!idle)
    idle_samples_ = 0;
  else if (idle_samples_ <= samples_before_long_idle)
    ++idle_samples_;
  if (reports_.empty())
    pump(!idle ? 0 : idle_samples_ > samples_before_long_idle ? long_idle_sample_wait_ms : idle_sample_wait_ms);
  arrivals_at_last_sample_ = arrivals_;
  if (!reports_.empty()) {
    apply_report(reports_.front());
    reports_.pop_front();
  }
  mouse.x = pointer_x();
  mouse.y = static_cast<std::uint8_t>(pointer_y() & 0xFF);
  mouse.buttons = static_cast<std::uint8_t>(pointer_buttons() & 0xFF);
}

bool Console::mouse_changed() const {
  return mouse.x != mouse.prev_x || mouse.y != mouse.prev_y || mouse.buttons != mouse.prev_buttons;
}

void Console::remember_mouse() {
  mouse.prev_x = mouse.x;
  mouse.prev_y = mouse.y;
  mouse.prev_buttons = mouse.buttons;
}

void Console::settle_mouse() {
  for (const auto& report : reports_) apply_report(report);
  reports_.clear();
}

bool Console::pointer_in(int first_column, int last_column, int row) const {
  int column = mouse.x / 8 + 1;
  return first_column <= column && column <= last_column && mouse.y / 8 + 1 == row;
}

// ---------------------------------------------------------------- end

void Console::end_program(int status) {
  while (!unfinished_.empty()) {
    Unfinished* work = unfinished_.back();
    unfinished_.pop_back();
    work->abandon();
  }
  dirty_ = false;
  terminal_.end(screen_, status);
  std::abort();  // a Terminal's end never returns
}

void Console::runtime_error(int error_number, std::uint16_t segment, std::uint16_t offset) {
  break_pending_ = false;
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.", error_number, segment, offset);
  write_line(std::string_view(text));
  end_program(error_number);
}

}  // namespace tarel
