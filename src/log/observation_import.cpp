#include "log/observation_import.h"

#include <libxml/tree.h>

#include <cmath>
#include <optional>
#include <vector>

#include "log/oal_values.h"
#include "log/xml_support.h"

namespace tarel::observing {
namespace {

using Kind = ObservationImport::Kind;

// The elements that refer to an entity by its id, as OAL names them in the
// entities and observations that are taken along, and the kind each names.
struct ReferenceName {
  std::string_view element;
  Kind kind;
};
constexpr ReferenceName reference_names[] = {
    {"observer", Kind::observer}, {"coObserver", Kind::observer}, {"site", Kind::site},
    {"session", Kind::session},   {"scope", Kind::scope},         {"eyepiece", Kind::eyepiece},
    {"lens", Kind::lens},         {"filter", Kind::filter},       {"imager", Kind::imager},
};

std::optional<Kind> kind_referred_to(std::string_view element) {
  for (const ReferenceName& r : reference_names)
    if (r.element == element) return r.kind;
  return std::nullopt;
}

// The prefix of the new ids of a kind: "site_3".
std::string_view prefix_of(Kind kind) {
  constexpr std::string_view prefixes[] = {"observer", "site", "session", "scope",
                                           "eyepiece", "lens", "filter",  "imager"};
  return prefixes[static_cast<std::size_t>(kind)];
}

template <class Parts>
auto foreign_container(Parts& f, Kind kind) -> decltype(&f.sites) {
  switch (kind) {
    case Kind::site:
      return &f.sites;
    case Kind::session:
      return &f.sessions;
    case Kind::scope:
      return &f.scopes;
    case Kind::eyepiece:
      return &f.eyepieces;
    case Kind::lens:
      return &f.lenses;
    case Kind::filter:
      return &f.filters;
    case Kind::imager:
      return &f.imagers;
    case Kind::observer:
      break;
  }
  return nullptr;  // every observer is modelled
}

// The kept element as a tree, and the element in it.
struct KeptTree {
  xml::Document doc;
  xmlNode* element = nullptr;
};

std::optional<KeptTree> kept_tree(const std::string& kept) {
  LogResult<xml::Document> doc = xml::parse_kept(kept);
  if (!doc) return std::nullopt;
  std::vector<xmlNode*> children = xml::child_elements(xmlDocGetRootElement(doc->get()));
  if (children.empty()) return std::nullopt;
  return KeptTree{std::move(*doc), children.front()};
}

bool same_place(const Site& a, const Site& b) {
  constexpr double tolerance_deg = 0.001;
  return std::fabs(a.latitude.degrees() - b.latitude.degrees()) <= tolerance_deg &&
         std::fabs(a.longitude.degrees() - b.longitude.degrees()) <= tolerance_deg;
}

bool same_scope(const Scope& a, const Scope& b) {
  return std::fabs(a.aperture_mm - b.aperture_mm) < 0.5 && std::fabs(a.focal_length_mm - b.focal_length_mm) < 0.5;
}

template <class Entity, class Same>
const Entity* find_same(const std::vector<Entity>& entities, Same&& same) {
  for (const Entity& e : entities)
    if (same(e)) return &e;
  return nullptr;
}

// A copy of another log's entity added to this log's, with an id that no
// element of this log holds yet (after the references in it are taken,
// which may take ids of their own).
template <class Entity>
std::string added(ObservingLog& log, std::vector<Entity>& entities, Entity copy, std::string_view prefix) {
  copy.id = new_id(log, prefix);
  entities.push_back(std::move(copy));
  return entities.back().id;
}

}  // namespace

std::string ObservationImport::add(const DoubleStarObservation& observation, const std::string& target_id) {
  DoubleStarObservation copy = observation;
  copy.observer_id = reference(Kind::observer, observation.observer_id);
  copy.site_id = reference(Kind::site, observation.site_id);
  copy.session_id = reference(Kind::session, observation.session_id);
  copy.scope_id = reference(Kind::scope, observation.scope_id);
  copy.target_id = target_id;
  copy.kept = with_references(observation.kept);
  copy.id = new_id(into_, "observation");
  into_.observations.push_back(std::move(copy));
  return into_.observations.back().id;
}

std::string ObservationImport::reference(Kind kind, const std::string& id) {
  if (id.empty()) return "";
  auto key = std::make_pair(kind, id);
  if (auto it = taken_.find(key); it != taken_.end()) return it->second;
  std::string taken = modelled(kind, id);
  if (taken.empty()) taken = foreign(kind, id);
  taken_[key] = taken;
  return taken;
}

// A modelled entity: this log's own where it has the same, else a copy.
std::string ObservationImport::modelled(Kind kind, const std::string& id) {
  switch (kind) {
    case Kind::observer: {
      const Observer* o = from_.find_observer(id);
      if (!o) return "";
      auto same = [&](const Observer& mine) { return mine.name == o->name && mine.surname == o->surname; };
      if (const Observer* mine = find_same(into_.observers, same)) return mine->id;
      return added(into_, into_.observers, *o, prefix_of(kind));
    }
    case Kind::site: {
      const Site* s = from_.find_site(id);
      if (!s) return "";
      if (const Site* mine = find_same(into_.sites, [&](const Site& m) { return same_place(m, *s); })) return mine->id;
      return added(into_, into_.sites, *s, prefix_of(kind));
    }
    case Kind::session: {
      const Session* s = from_.find_session(id);
      if (!s) return "";
      // A session must name its site; one whose site is none of the file's
      // (the schema leaves that reference unchecked) is not taken.
      std::string site = reference(Kind::site, s->site_id);
      if (site.empty()) return "";
      auto same = [&](const Session& m) {
        return m.site_id == site && same_minute(m.begin, s->begin) && same_minute(m.end, s->end);
      };
      if (const Session* mine = find_same(into_.sessions, same)) return mine->id;
      Session copy = *s;
      copy.site_id = site;
      copy.kept = with_references(s->kept);
      return added(into_, into_.sessions, std::move(copy), prefix_of(kind));
    }
    case Kind::scope: {
      const Scope* s = from_.find_scope(id);
      if (!s) return "";
      if (const Scope* mine = find_same(into_.scopes, [&](const Scope& m) { return same_scope(m, *s); }))
        return mine->id;
      return added(into_, into_.scopes, *s, prefix_of(kind));
    }
    default:
      return "";
  }
}

// A kept entity, whole: copied with a new id, the references in it made to
// this log's entities.
std::string ObservationImport::foreign(Kind kind, const std::string& id) {
  const std::vector<std::string>* from_kept = foreign_container(from_.foreign, kind);
  std::vector<std::string>* into_kept = foreign_container(into_.foreign, kind);
  if (!from_kept || !into_kept) return "";
  for (const std::string& kept : *from_kept) {
    std::optional<KeptTree> tree = kept_tree(kept);
    if (!tree || xml::attribute(tree->element, "id") != id) continue;
    // The references first: each may take an entity, and so an id; one
    // that names no entity of its kind is left out.
    for (xmlNode* child : xml::child_elements(tree->element)) {
      std::optional<Kind> referred = kind_referred_to(xml::name_of(child));
      if (!referred) continue;
      std::string taken = reference(*referred, std::string(without_space(xml::text_of(child))));
      if (taken.empty()) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        continue;
      }
      xmlNodeSetContent(child, BAD_CAST taken.c_str());
    }
    std::string taken = new_id(into_, prefix_of(kind));
    xmlSetProp(tree->element, BAD_CAST "id", BAD_CAST taken.c_str());
    into_kept->push_back(xml::element_xml(tree->doc.get(), tree->element));
    into_.foreign.ids.insert(taken);
    return taken;
  }
  return "";
}

// The kept elements that refer to an entity (an observation's eyepiece, a
// session's co-observer) made to refer to this log's. An id reference of XML
// may name an element of any kind; one that names no entity of the kind OAL
// means there is left out, as this log has nothing it could refer to.
KeptParts ObservationImport::with_references(const KeptParts& kept) {
  KeptParts mapped;
  mapped.attributes = kept.attributes;
  for (const KeptElement& e : kept.elements) {
    std::optional<Kind> kind = kind_referred_to(e.name);
    std::optional<KeptTree> tree = kind ? kept_tree(e.xml) : std::nullopt;
    if (!tree) {
      mapped.elements.push_back(e);
      continue;
    }
    std::string taken = reference(*kind, std::string(without_space(xml::text_of(tree->element))));
    if (taken.empty()) continue;
    xmlNodeSetContent(tree->element, BAD_CAST taken.c_str());
    mapped.elements.push_back({e.name, xml::element_xml(tree->doc.get(), tree->element)});
  }
  return mapped;
}

}  // namespace tarel::observing
