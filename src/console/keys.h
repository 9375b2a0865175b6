// The key codes the screens read, PC style: an ordinary key by its code page
// 852 code, an extended key as 0 followed by its second code, which names it
// here. The terminal's input parser makes them and the screens compare with
// them; neither needs the console for it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace tarel {

inline constexpr std::uint8_t key_backspace = 8;
inline constexpr std::uint8_t key_enter = 13;
inline constexpr std::uint8_t key_esc = 27;
inline constexpr std::uint8_t key_space = 32;

// Second codes of extended keys. F1 to F10 are 59 to 68.
inline constexpr std::uint8_t key_shift_tab = 15;
inline constexpr std::uint8_t key_f1 = 59;
inline constexpr std::uint8_t key_home = 71;
inline constexpr std::uint8_t key_up = 72;
inline constexpr std::uint8_t key_page_up = 73;
inline constexpr std::uint8_t key_left = 75;
inline constexpr std::uint8_t key_right = 77;
inline constexpr std::uint8_t key_end = 79;
inline constexpr std::uint8_t key_down = 80;
inline constexpr std::uint8_t key_page_down = 81;
inline constexpr std::uint8_t key_insert = 82;
inline constexpr std::uint8_t key_delete = 83;
inline constexpr std::uint8_t key_f11 = 133;
inline constexpr std::uint8_t key_f12 = 134;

// The keys a screen waits for. An extended key is its second code here, as
// read_key_code gives it, so Up and a capital H are the same key.
class KeySet {
 public:
  constexpr KeySet(std::initializer_list<std::uint8_t> keys) {
    for (std::uint8_t key : keys) add(key);
  }
  // The same keys and every code from first to last.
  constexpr KeySet with_range(std::uint8_t first, std::uint8_t last) const {
    KeySet set = *this;
    for (int key = first; key <= last; ++key) set.add(static_cast<std::uint8_t>(key));
    return set;
  }
  constexpr bool contains(std::uint8_t key) const { return (bits_[key / 64] >> (key % 64)) & 1u; }

 private:
  constexpr void add(std::uint8_t key) { bits_[key / 64] |= std::uint64_t{1} << (key % 64); }
  std::array<std::uint64_t, 4> bits_{};
};

}  // namespace tarel
