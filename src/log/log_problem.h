// Why a log could not be read or written, with the line of the document it
// concerns, for the front end to put in its own words: the kind says what
// went wrong, the detail (libxml2's English, or the library's) says where and
// how.
#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"

namespace tarel::observing {

enum class ProblemKind : std::uint8_t {
  not_well_formed,    // not XML: cut short, a tag not closed, bytes that are not its encoding
  document_type,      // a <!DOCTYPE>, which no OAL document has and whose entities are not read
  not_oal,            // XML, but its root is not OAL's <observations>
  not_valid,          // OAL's root, but not valid against the OAL 2.1 schema
  unwritable_text,    // a text of the model that XML cannot carry (a control code, bytes not UTF-8)
  written_not_valid,  // what the writer made is not valid OAL 2.1: a value out of the schema's range
};

struct LogProblem {
  ProblemKind kind = ProblemKind::not_well_formed;
  int line = 0;  // of the document; 0 where none applies
  std::string detail;

  // "line 12: Element 'seeing': ..." (or the detail alone without a line).
  std::string text() const;
};

// A value, or the problem that stopped it.
template <class Value>
using LogResult = Result<Value, LogProblem>;

}  // namespace tarel::observing
