#include "log/observing_log.h"

#include <algorithm>
#include <charconv>
#include <numbers>

namespace tarel::observing {
namespace {

template <class Entity>
const Entity* find_by_id(const std::vector<Entity>& entities, std::string_view id) {
  auto it = std::find_if(entities.begin(), entities.end(), [&](const Entity& e) { return e.id == id; });
  return it == entities.end() ? nullptr : &*it;
}

// The number of an id of the form prefix_N, or 0 (for another form, or a
// number too large to count on from).
unsigned long number_after(std::string_view id, std::string_view prefix) {
  if (!id.starts_with(prefix) || id.size() <= prefix.size() + 1 || id[prefix.size()] != '_') return 0;
  std::string_view digits = id.substr(prefix.size() + 1);
  unsigned long n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  bool whole = error == std::errc() && end == digits.data() + digits.size();
  return whole && n < 1'000'000'000 ? n : 0;
}

}  // namespace

const char* split_token(Split split) {
  switch (split) {
    case Split::yes:
      return "yes";
    case Split::no:
      return "no";
    case Split::partly:
      break;
  }
  return "partly";
}

double Angle::degrees() const {
  switch (unit) {
    case AngleUnit::arcsec:
      return value / 3600;
    case AngleUnit::arcmin:
      return value / 60;
    case AngleUnit::rad:
      return value * 180 / std::numbers::pi;
    case AngleUnit::deg:
      break;
  }
  return value;
}

const Observer* ObservingLog::find_observer(std::string_view id) const { return find_by_id(observers, id); }
const Site* ObservingLog::find_site(std::string_view id) const { return find_by_id(sites, id); }
const Session* ObservingLog::find_session(std::string_view id) const { return find_by_id(sessions, id); }
const DoubleStarTarget* ObservingLog::find_target(std::string_view id) const { return find_by_id(targets, id); }
const Scope* ObservingLog::find_scope(std::string_view id) const { return find_by_id(scopes, id); }

std::string new_id(const ObservingLog& log, std::string_view prefix) {
  // Each id of the log in turn, the kept elements' and the model's: a pass
  // over them, without a set of them all, as an import asks for an id for
  // each observation it takes.
  auto for_each_id = [&](auto&& visit) {
    for (const std::string& id : log.foreign.ids) visit(id);
    auto see = [&](const auto& entities) {
      for (const auto& e : entities) visit(e.id);
    };
    see(log.observers);
    see(log.sites);
    see(log.sessions);
    see(log.targets);
    see(log.scopes);
    see(log.observations);
  };
  unsigned long number = 0;
  for_each_id([&](std::string_view id) { number = std::max(number, number_after(id, prefix)); });
  std::string id;
  bool taken = true;
  while (taken) {
    id = std::string(prefix) + "_" + std::to_string(++number);
    taken = false;
    for_each_id([&](std::string_view other) { taken = taken || other == id; });
  }
  return id;
}

}  // namespace tarel::observing
