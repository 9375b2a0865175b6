#include "search/engine/search_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/program.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/star_list_view.h"
#include "console/colours.h"
#include "search/engine/result_sort.h"
#include "search/engine/selection.h"

namespace tarel {

namespace {

// White on black, as the search form leaves the colours; set here so that the
// screen reads the same whatever ran before it.
void show_none_found(Console& console) {
  white_on_black(console);
  console.clear_screen();
  console.move_cursor(25, 12);
  console.write_text("Nie znaleziono żadnych gwiazd podwójnych."_cp);
  console.move_cursor(25, 13);
  console.write_text("  Spróbuj zmienić warunki wyszukiwania."_cp);
  console.wait_for_enter();
}

}  // namespace

void run_search(Program& program) {
  const SearchCriteria& criteria = program.criteria;
  ResultSet& results = program.results;

  CatalogueFile catalogue(program.console, program.directory);
  catalogue.open_catalogue();
  const std::int32_t star_count = catalogue.read_star_count();
  catalogue.seek_record(1);

  // The context is worked out afresh on every run, whether or not visible_now
  // is set: the criteria's date and time may have changed since the last one.
  const Selection selection(criteria, compute_sidereal_context(criteria));

  // A count below 1 reads nothing. A catalogue shorter than its count ends the
  // program in read_star before anything is shown. Once the set holds 65,535
  // stars, the limit of its 16-bit count, further matches are left out; the
  // pass still reads every record.
  results.count = 0;
  // Room for every star the header counts, taken once: growing by doubling
  // would hold the old and the new copy of a large set at the same time.
  // Untouched room costs no memory, so a count the file does not bear out
  // costs nothing either.
  if (star_count > 0)
    results.slots.reserve(std::min<std::size_t>(static_cast<std::size_t>(star_count), ResultSet::capacity));
  for (std::int64_t k = 1; k <= star_count; ++k) {
    // A catalogue of many millions of records keeps the pass reading for
    // seconds: Ctrl+C and the ending signals must not wait for its end.
    if (k % Console::interrupt_check_period == 0) program.console.check_interrupts();
    StarRecord star = catalogue.read_star();
    if (selection.matches(star)) results.append(star);
  }
  catalogue.close_catalogue();

  reverse_results(results);
  sort_results(results, criteria.sort_code);

  if (results.count > 0)
    show_star_list(program.console, program.directory, ListedStars::of_results(results, results.count),
                   criteria.show_position_angle);
  else
    show_none_found(program.console);
}

}  // namespace tarel
