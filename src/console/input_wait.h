// The two ways a screen waits for input: polling the keyboard and the mouse
// until something it acts on happens, and reading keys until one it takes.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/keys.h"

namespace tarel {

// What ends a poll on the mouse's side, judged on the state just sampled.
using MouseEnds = bool (*)(const Console& console);

// Sets last_key to neutral, then polls: each pass reads a key into last_key
// if one is waiting (an extended key by its second code), then samples the
// mouse. Returns after the pass that read one of stop_keys or after which the
// mouse state has changed (mouse_changed), or, where mouse_ends is given,
// after which it holds. Any other key read stays in last_key meanwhile.
void poll_for_event(Console& console, std::uint8_t neutral, const KeySet& stop_keys);
void poll_for_event(Console& console, std::uint8_t neutral, const KeySet& stop_keys, MouseEnds mouse_ends);

// Reads keys (an extended key by its second code) into last_key until one of
// accepted comes, and returns it; the others are dropped. The mouse is not
// looked at.
std::uint8_t read_accepted_key(Console& console, const KeySet& accepted);

}  // namespace tarel
