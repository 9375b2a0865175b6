#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/colours.h"
#include "console/keys.h"

namespace tarel {

namespace {
// A screen that reads no mouse (the settings screen, a long entry) must not
// pile up reports without end; past this many the oldest ones are applied to
// the pointer straight away, as a driver that only knows "now" would.
constexpr std::size_t max_pending_reports = 64;
// Keys typed ahead of the screen that reads them wait here, every one the
// terminal delivered, up to this many codes (an extended key takes two): as
// many as the longest read of the terminal brings (4,096 bytes, never more
// codes than bytes), so that a paste or a burst of keys always fits whole,
// while a key held down at a screen that pauses after each one (an editor's
// one-second refusal answering each Enter) cannot pile up work without end.
// A key beyond the bound is dropped with the terminal's bell, as the PC's
// keyboard beeped when its buffer was full, never silently.
constexpr std::size_t max_pending_key_codes = 4096;
// While a button is held down a screen may act on it again with no new input
// (the star list pages on under a held button): the next such step is due
// this long after the last sample.
constexpr std::uint64_t held_button_step_ms = 100;
constexpr int wait_for_input_forever = -1;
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
  for (int r = 1; r < screen_rows; ++r)
    screen_.cells[static_cast<std::size_t>(r - 1)] = screen_.cells[static_cast<std::size_t>(r)];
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

void Console::erase_left() {
  int column = screen_.cursor_column;
  int row = screen_.cursor_row;
  if (column == 1) {
    if (row == 1) return;
    column = screen_columns + 1;
    --row;
  }
  move_cursor(column - 1, row);
  write_text(' ');
  move_cursor(column - 1, row);
}

void white_on_black(Console& console) {
  console.set_text_colour(white);
  console.set_background_colour(black);
}

void Console::present() {
  if (!dirty_) return;
  terminal_.present(screen_);
  dirty_ = false;
}

// ---------------------------------------------------------------- input

bool Console::take(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::key:
      if (keys_.size() + (event.extended ? 2 : 1) > max_pending_key_codes) return false;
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
  return true;
}

void Console::pump(int timeout_ms) {
  present();
  take_input(timeout_ms);
}

void Console::take_input(int timeout_ms) {
  incoming_.clear();
  terminal_.read_input(timeout_ms, incoming_);
  bool key_dropped = false;
  for (const auto& event : incoming_) key_dropped |= !take(event);
  if (key_dropped) terminal_.ring_bell();
}

void Console::check_break() {
  if (!break_pending_) return;
  break_pending_ = false;
  write_text('^', 'C');
  line_break();
  end_program(255);
}

void Console::check_interrupts() {
  take_input(0);
  check_break();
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
  for (;;) {
    std::uint8_t code = read_key();
    if (code == 0) {  // an extended key is no text: drop its second code
      read_key();
      continue;
    }
    if (code == key_enter) break;
    if (code == key_backspace) {
      if (kept > 0) {
        --kept;
        erase_left();
      }
    } else if (code == key_esc) {
      for (; kept > 0; --kept) erase_left();
    } else if (code >= key_space && kept < 126) {
      ++kept;
      write_text(static_cast<char>(code));
    }
  }
  line_break();
}

void Console::pause_ms(std::uint16_t ms) { pause(ms, false); }

void Console::pause_until_key(std::uint16_t ms) { pause(ms, true); }

// One wait for input per arrival, each until the deadline: an idle pause
// wakes once, when its time is up.
void Console::pause(std::uint16_t ms, bool until_key) {
  present();
  if (ms == 0) return;
  std::uint64_t deadline = terminal_.now_ms() + ms;
  for (;;) {
    if (until_key && (!keys_.empty() || break_pending_)) return;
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

bool Console::input_pending() const { return !keys_.empty() || !reports_.empty() || break_pending_; }

// A poll's pass acts on what it has read and sampled. Once a pass has looked
// at everything pending and found nothing to end on, the next pass would see
// exactly the same until input comes, so the poll may sleep until then. The
// only thing that falls due without input is the next step of a held button.
// The lone Esc's short timeout is kept by the terminal, whose wait for input
// ends when it expires. The sleep comes after a pass, never before one: the
// first pass of a wait looks at once, so that a change another screen left
// (a pointer it sampled as moved, a report taken while nobody sampled) ends
// the wait at once, and a key and a report that come together in one read
// are seen by one pass, the key first, as a pass reads them.
void Console::wait_for_input() {
  if (input_pending()) return;
  if (driver_buttons_ == 0) {
    pump(wait_for_input_forever);
    return;
  }
  const std::uint64_t due = last_sample_ms_ + held_button_step_ms;
  const std::uint64_t now = terminal_.now_ms();
  if (now < due) pump(static_cast<int>(due - now));
}

void Console::sample_mouse() {
  last_sample_ms_ = terminal_.now_ms();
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
