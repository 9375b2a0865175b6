// The console: the program's 80 x 25 text screen, its keyboard, its mouse,
// pauses and the end of the program. Every screen draws and reads through it.
//
// Writing, wrapping at column 80, scrolling at row 25 and clearing all happen in
// the screen model here; the Terminal only shows the model. The model is shown
// lazily, once per frame, whenever the program is about to wait for or poll
// input, so nothing half-drawn is ever seen.
#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp852.h"
#include "console/interrupt_check.h"
#include "console/number_text.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace tarel {

// The pointer as last sampled and as it was when the running screen last called
// remember_mouse, in pixels of a 640 x 200 virtual screen, 8 per cell.
struct MouseState {
  std::uint16_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t buttons = 0;
  std::uint16_t prev_x = 0;
  std::uint8_t prev_y = 0;
  std::uint8_t prev_buttons = 0;
};

// One code written as a character, whatever its value (the frame, ▲ ▼ ⌂, █).
struct Glyph {
  std::uint8_t code;
};

// Work that must not be left half done when the program ends in its middle
// (a runtime error of another file, Ctrl+Break, a signal): a file being
// replaced. The console calls abandon() before the program ends.
class Unfinished {
 public:
  virtual void abandon() = 0;

 protected:
  ~Unfinished() = default;
};

class Console final : public InterruptCheck {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Shared input state (every screen stores its keys in last_key).
  std::uint8_t last_key = 0;
  MouseState mouse;

  // ---- Screen ----
  void clear_screen();
  void move_cursor(int column, int row);  // ignored outside 1..80, 1..25
  int cursor_column() const { return screen_.cursor_column; }
  int cursor_row() const { return screen_.cursor_row; }
  void set_text_colour(int colour) { text_colour_ = static_cast<std::uint8_t>(colour & 15); }
  void set_background_colour(int colour) { background_ = static_cast<std::uint8_t>(colour & 7); }
  int text_colour() const { return text_colour_; }
  int background_colour() const { return background_; }

  // Items: std::string_view / std::string (code page 852 bytes, see "..."_cp),
  // char or Glyph (one character), any other integer (decimal), double (one
  // decimal). A bare "..." literal is refused at compile time: write "..."_cp.
  template <class... Items>
  void write_text(const Items&... items) {
    check_break();
    (write_item(items), ...);
  }
  template <class... Items>
  void write_line(const Items&... items) {
    write_text(items...);
    line_break();
  }
  // Takes back the character left of the cursor, as an echo's Backspace does:
  // one column back, a blank, one column back again. An echo that wrapped past
  // column 80 has the cursor in column 1 of the next row; the character is
  // then the last one of the row above. Nothing happens at column 1 of row 1.
  void erase_left();

  // ---- Keyboard and time ----
  bool key_waiting();
  std::uint8_t read_key();
  std::uint8_t read_key_code();
  void wait_for_enter();
  void pause_ms(std::uint16_t ms);
  // For long work that neither reads keys nor waits: takes what has arrived
  // without waiting, so that Ctrl+C, SIGINT, SIGTERM and SIGHUP still end the
  // program during it. Keys and mouse reports are kept for later. A pass over
  // records calls it every interrupt_check_period records.
  void check_interrupts() override;
  // As pause_ms, but returns as soon as a key can be read (or Ctrl+C came).
  void pause_until_key(std::uint16_t ms);
  // How many key codes have come and wait to be read (an extended key counts
  // two), taking nothing new.
  std::size_t typed_ahead() const { return keys_.size(); }
  // Monotonic milliseconds of the terminal's clock.
  std::uint64_t now_ms() { return terminal_.now_ms(); }
  // When the screen came into the user's sight (Terminal::screen_shown_since_ms).
  std::uint64_t screen_shown_since_ms() { return terminal_.screen_shown_since_ms(); }

  // ---- Mouse ----
  void show_pointer();
  void hide_pointer();
  bool pointer_visible() const { return screen_.pointer_visible; }
  std::uint16_t pointer_x() const { return driver_x_; }
  std::uint16_t pointer_y() const { return driver_y_; }
  std::uint16_t pointer_buttons() const { return driver_buttons_; }
  // Applies the next mouse report that has come (one a sample, so that a
  // press and its release are seen apart), or, with none, leaves the pointer
  // where it is. Never waits and takes no input itself: what a pass of a poll
  // sees is what the pass's key check took.
  void sample_mouse();
  // Between two passes of a poll that found nothing to act on: sleeps until
  // input comes, or until the next step of a held button is due (the star
  // list pages on under a held button); returns at once while a key, a mouse
  // report or Ctrl+C waits to be taken.
  void wait_for_input();
  bool mouse_changed() const;
  void remember_mouse();
  // Applies every mouse report still pending to the pointer at once, as a
  // driver that only knows "now" would have while no screen was sampling: a
  // click made on a screen that ignores the mouse is not replayed on the next.
  // The MouseState is left alone, so the next sample still sees the change.
  void settle_mouse();
  // True when the pointer's cell lies in columns first..last of row.
  bool pointer_in(int first_column, int last_column, int row) const;

  // ---- Program end ----
  // Shows the last frame, restores the terminal and ends with the status,
  // after abandoning whatever work is still held.
  [[noreturn]] void end_program(int status);
  // Work that the program's end must abandon until it is released.
  void hold(Unfinished& work) { unfinished_.push_back(&work); }
  void release(Unfinished& work) { std::erase(unfinished_, &work); }
  // Writes "Runtime error NNN at SSSS:OOOO." and a line break at the cursor,
  // then ends with the error number as status.
  [[noreturn]] void runtime_error(int error_number, std::uint16_t segment, std::uint16_t offset);

  const Screen& screen() const { return screen_; }
  // How many times the screen has scrolled up since the console was made.
  // Every screen is laid out so that it never scrolls; tests watch this count
  // to catch one that does.
  std::uint64_t scroll_count() const { return scrolls_; }
  Terminal& terminal() { return terminal_; }
  // Shows the model now if it changed since it was last shown.
  void present();

 private:
  void write_item(std::string_view text) {
    for (char c : text) put(static_cast<std::uint8_t>(c));
  }
  void write_item(const std::string& text) { write_item(std::string_view(text)); }
  void write_item(char c) { put(static_cast<std::uint8_t>(c)); }
  void write_item(Glyph g) { put(g.code); }
  void write_item(double value) { write_item(real_text(value)); }
  template <std::integral I>
  requires(!std::same_as<I, char> && !std::same_as<I, bool>) void write_item(I value) {
    write_item(integer_text(static_cast<std::int64_t>(value)));
  }
  template <std::size_t N>
  void write_item(const char (&)[N]) = delete;  // write "..."_cp

  void put(std::uint8_t code);
  void line_break();
  void next_row();
  void scroll_up();
  void check_break();
  // Shows the model, then waits up to timeout_ms for input and takes it.
  void pump(int timeout_ms);
  void take_input(int timeout_ms);
  bool input_pending() const;
  void pause(std::uint16_t ms, bool until_key);
  // False for a key that found no room among the keys typed ahead.
  bool take(const InputEvent& event);
  void apply_report(const InputEvent& report);

  Terminal& terminal_;
  Screen screen_;
  std::uint8_t text_colour_ = 15;
  std::uint8_t background_ = 0;
  bool dirty_ = true;
  std::uint64_t scrolls_ = 0;

  std::deque<std::uint8_t> keys_;
  std::deque<InputEvent> reports_;
  bool break_pending_ = false;
  std::uint64_t last_sample_ms_ = 0;
  std::vector<InputEvent> incoming_;
  std::vector<Unfinished*> unfinished_;

  std::uint16_t driver_x_ = 0;
  std::uint16_t driver_y_ = 0;
  std::uint16_t driver_buttons_ = 0;
};

}  // namespace tarel
