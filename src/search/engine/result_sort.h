// Ordering the search result in place by one of the twenty sort codes.
//
// The order is that of a selection sort framed by reversals: the set, as the
// pass found it, is reversed first, then each selection step takes the first
// position, counting from the step's start, that holds the greatest (or least)
// key and swaps it forward; some codes reverse the set once more. Equal keys
// therefore end up in a fixed, not a stable, order, and both ways of sorting
// below produce it exactly. Each sort below makes the first reversal itself:
// it takes the set in the order the pass found it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/result_set.h"

namespace tarel {

// Reverses positions 1 to count.
void reverse_results(ResultSet& set);

// Exchanges the whole records at positions i and j.
void swap_records(ResultSet& set, std::size_t i, std::size_t j);

// Reverses positions 1 to count, then orders them by sort_code (1 to 20); any
// other code leaves them reversed. Uses the grouped pass.
void sort_results(ResultSet& set, std::uint8_t sort_code);

// The reversal and the plain selection pass: count - 1 scans over the rest of
// the set, about count^2 / 2 key comparisons. The reference for the order.
void sort_results_by_selection(ResultSet& set, std::uint8_t sort_code);

// The reversal and the same permutation in O(count log count): the picks of
// the plain pass are replayed one run of equal keys at a time, then the
// records are moved once.
void sort_results_by_key_groups(ResultSet& set, std::uint8_t sort_code);

}  // namespace tarel
