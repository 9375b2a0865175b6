#include "log/oal_reader.h"

#include <libxml/tree.h>

#include <set>
#include <string>

#include "log/finding_description.h"
#include "log/oal_schema.h"
#include "log/oal_values.h"
#include "log/star_names.h"
#include "log/xml_support.h"

namespace tarel::observing {
namespace {

// What a child element is to the entity being read.
enum class Taken { field, kept, unreadable };

// A kept element as XML that needs no namespace declaration of its own in a
// log written by oal_writer.h: its xsi:type names OAL's types with the
// prefix oal, and the schema instance's attributes have the prefix xsi, as
// the written root declares them.
class KeptXml {
 public:
  KeptXml() : scratch_(xml::new_oal_root()) {}

  // The element as XML, the ids it holds added to ids.
  std::string of(xmlNode* node, std::set<std::string>& ids) {
    name_types_by_oal_prefix(node);
    xmlNode* copy = nullptr;
    xmlDoc* doc = scratch_.doc.get();
    if (xmlDOMWrapCloneNode(nullptr, node->doc, node, &copy, doc, scratch_.root, 1, 0) != 0 || !copy) return "";
    xmlAddChild(scratch_.root, copy);
    drop_layout(copy);
    collect_ids(copy, ids);
    std::string xml = xml::element_xml(doc, copy);
    xmlUnlinkNode(copy);
    xmlFreeNode(copy);
    return xml;
  }

 private:
  // xsi:type="o:deepSkyGX" as "oal:deepSkyGX", whatever prefix the document
  // gave OAL, in the element and all inside it; a type of another namespace
  // keeps its prefix, declared on the element itself.
  static void name_types_by_oal_prefix(xmlNode* element) {
    xmlChar* value = xmlGetNsProp(element, BAD_CAST "type", BAD_CAST xml::xsi_namespace.data());
    if (value) {
      std::string qname = reinterpret_cast<const char*>(value);
      xmlFree(value);
      std::string type = xml::oal_type(element);
      if (!type.empty()) {
        xmlNs* xsi = xmlSearchNsByHref(element->doc, element, BAD_CAST xml::xsi_namespace.data());
        xmlSetNsProp(element, xsi, BAD_CAST "type", BAD_CAST("oal:" + type).c_str());
      } else if (std::size_t colon = qname.find(':'); colon != std::string::npos) {
        std::string prefix = qname.substr(0, colon);
        xmlNs* ns = xmlSearchNs(element->doc, element, BAD_CAST prefix.c_str());
        if (ns) xmlNewNs(element, ns->href, ns->prefix);
      }
    }
    for (xmlNode* child : xml::child_elements(element)) name_types_by_oal_prefix(child);
  }

  // The white space between elements, which is the document's layout: the
  // writer lays the log out afresh. Text that is an element's content stays.
  static void drop_layout(xmlNode* element) {
    bool has_elements = false;
    for (xmlNode* child = element->children; child; child = child->next)
      has_elements |= child->type == XML_ELEMENT_NODE;
    xmlNode* next = nullptr;
    for (xmlNode* child = element->children; child; child = next) {
      next = child->next;
      if (child->type == XML_ELEMENT_NODE) {
        drop_layout(child);
      } else if (has_elements && child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      }
    }
  }

  static void collect_ids(const xmlNode* element, std::set<std::string>& ids) {
    if (auto id = xml::attribute(element, "id")) ids.insert(*id);
    for (xmlNode* child : xml::child_elements(element)) collect_ids(child, ids);
  }

  xml::OalRoot scratch_;
};

// An IDREF's or an enumeration's value, without the white space XML Schema
// collapses.
std::string token_of(const xmlNode* node) { return std::string(without_space(xml::text_of(node))); }

std::optional<Angle> angle_of(const xmlNode* node) {
  std::optional<std::string> unit_text = xml::attribute(node, "unit");
  std::optional<AngleUnit> unit = parse_angle_unit(without_space(unit_text.value_or("")));
  std::optional<double> value = parse_double(xml::text_of(node));
  if (!unit || !value) return std::nullopt;
  return Angle{*value, *unit};
}

// How good a result is as the double-star finding of an observation: 0 for
// findingsDeepSkyDSType, 1 for a deep-sky finding, 2 for a plain one, none
// for the findings of other kinds of target.
std::optional<int> finding_rank(const xmlNode* result) {
  std::string type = xml::oal_type(result);
  if (type == "findingsDeepSkyDSType") return 0;
  if (type == "findingsDeepSkyType") return 1;
  if (type.empty() && !xmlHasNsProp(result, BAD_CAST "type", BAD_CAST xml::xsi_namespace.data())) return 2;
  return std::nullopt;
}

class LogReader {
 public:
  ObservingLog read(xmlNode* root) {
    // The containers of the entities, then the observations.
    for (xmlNode* child : xml::child_elements(root)) {
      std::string_view name = xml::name_of(child);
      if (name == "observation")
        add_or_keep(observation(child), log_.observations, log_.foreign.observations, child);
      else
        for (xmlNode* entity : xml::child_elements(child)) read_entity(name, entity);
    }
    return std::move(log_);
  }

 private:
  void read_entity(std::string_view container, xmlNode* node) {
    if (container == "observers")
      log_.observers.push_back(observer(node));
    else if (container == "sites")
      add_or_keep(site(node), log_.sites, log_.foreign.sites, node);
    else if (container == "sessions")
      add_or_keep(session(node), log_.sessions, log_.foreign.sessions, node);
    else if (container == "targets")
      add_or_keep(xml::oal_type(node) == "deepSkyDS" ? target(node) : std::nullopt, log_.targets, log_.foreign.targets,
                  node);
    else if (container == "scopes")
      add_or_keep(xml::oal_type(node) == "scopeType" ? scope(node) : std::nullopt, log_.scopes, log_.foreign.scopes,
                  node);
    else if (container == "eyepieces")
      log_.foreign.eyepieces.push_back(whole(node));
    else if (container == "lenses")
      log_.foreign.lenses.push_back(whole(node));
    else if (container == "filters")
      log_.foreign.filters.push_back(whole(node));
    else if (container == "imagers")
      log_.foreign.imagers.push_back(whole(node));
  }

  template <class Entity>
  void add_or_keep(std::optional<Entity> entity, std::vector<Entity>& modelled, std::vector<std::string>& foreign,
                   xmlNode* node) {
    if (entity)
      modelled.push_back(std::move(*entity));
    else
      foreign.push_back(whole(node));
  }

  std::string whole(xmlNode* node) { return kept_xml_.of(node, log_.foreign.ids); }

  // Reads the children through field, keeping those it does not take.
  // False where a value cannot be held.
  template <class Field>
  bool read_children(xmlNode* element, KeptParts& kept, Field&& field) {
    for (xmlNode* child : xml::child_elements(element)) {
      std::string name(xml::name_of(child));
      Taken taken = field(name, child);
      if (taken == Taken::unreadable) return false;
      if (taken == Taken::kept) kept.elements.push_back({name, kept_xml_.of(child, log_.foreign.ids)});
    }
    return true;
  }

  // Reads the attributes but the id and the xsi:type, which the writer gives
  // itself, through field, keeping those it does not take.
  template <class Field>
  void read_attributes(const xmlNode* element, KeptParts& kept, Field&& field) {
    for (xmlAttr* a = element->properties; a; a = a->next) {
      std::string name = reinterpret_cast<const char*>(a->name);
      bool of_xsi = a->ns && reinterpret_cast<const char*>(a->ns->href) == xml::xsi_namespace;
      if ((of_xsi && name == "type") || (!a->ns && name == "id")) continue;
      std::string value = xml::text_of(reinterpret_cast<const xmlNode*>(a));
      if (of_xsi)
        kept.attributes.push_back({"xsi:" + name, value});
      else if (!field(name, value))
        kept.attributes.push_back({name, value});
    }
  }

  static bool no_attribute_fields(const std::string&, const std::string&) { return false; }

  // An observer has no value the model cannot hold.
  Observer observer(xmlNode* node) {
    Observer o;
    o.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, o.kept, no_attribute_fields);
    read_children(node, o.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "name")
        o.name = xml::text_of(child);
      else if (name == "surname")
        o.surname = xml::text_of(child);
      else
        return Taken::kept;
      return Taken::field;
    });
    return o;
  }

  std::optional<Site> site(xmlNode* node) {
    Site s;
    s.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, s.kept, no_attribute_fields);
    bool readable = read_children(node, s.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "name") {
        s.name = xml::text_of(child);
      } else if (name == "longitude" || name == "latitude") {
        std::optional<Angle> angle = angle_of(child);
        if (!angle) return Taken::unreadable;
        (name == "longitude" ? s.longitude : s.latitude) = *angle;
      } else if (name == "elevation") {
        s.elevation_m = parse_double(xml::text_of(child));
        if (!s.elevation_m) return Taken::unreadable;
      } else if (name == "timezone") {
        std::optional<int> minutes = parse_integer(xml::text_of(child));
        if (!minutes) return Taken::unreadable;
        s.timezone_minutes = *minutes;
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable) return std::nullopt;
    return s;
  }

  std::optional<Session> session(xmlNode* node) {
    Session s;
    s.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, s.kept, no_attribute_fields);
    bool readable = read_children(node, s.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "begin" || name == "end") {
        std::optional<DateTime> time = parse_date_time(xml::text_of(child));
        if (!time) return Taken::unreadable;
        (name == "begin" ? s.begin : s.end) = *time;
      } else if (name == "site") {
        s.site_id = token_of(child);
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable) return std::nullopt;
    return s;
  }

  std::optional<Scope> scope(xmlNode* node) {
    Scope s;
    s.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, s.kept, no_attribute_fields);
    bool readable = read_children(node, s.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "model") {
        s.model = xml::text_of(child);
      } else if (name == "type") {
        s.type = xml::text_of(child);
      } else if (name == "aperture" || name == "focalLength") {
        std::optional<double> mm = parse_double(xml::text_of(child));
        if (!mm) return Taken::unreadable;
        (name == "aperture" ? s.aperture_mm : s.focal_length_mm) = *mm;
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable) return std::nullopt;
    return s;
  }

  static std::optional<EquatorialPosition> position_of(const xmlNode* node) {
    EquatorialPosition p;
    bool has_ra = false;
    bool has_dec = false;
    for (xmlNode* child : xml::child_elements(node)) {
      std::string_view name = xml::name_of(child);
      if (name == "ra" || name == "dec") {
        std::optional<Angle> angle = angle_of(child);
        if (!angle) return std::nullopt;
        (name == "ra" ? p.ra : p.dec) = *angle;
        (name == "ra" ? has_ra : has_dec) = true;
      } else if (name == "frame") {
        ReferenceFrame frame;
        for (xmlNode* part : xml::child_elements(child))
          (xml::name_of(part) == "origin" ? frame.origin : frame.equinox) = token_of(part);
        p.frame = frame;
      }
    }
    if (!has_ra || !has_dec) return std::nullopt;
    return p;
  }

  // An alias in the exact form the writer gives a WDS designation or a
  // discoverer code, read into those fields; any other is an alias.
  static void read_alias(DoubleStarTarget& t, const std::string& alias) {
    auto components_fit = [&](const std::string& components) {
      return components.empty() || t.components.empty() || components == t.components;
    };
    if (std::optional<WdsDesignation> wds = parse_wds(alias);
        wds && t.wds.empty() && wds_alias(*wds) == alias && components_fit(wds->components)) {
      t.wds = wds->wds;
      if (!wds->components.empty()) t.components = wds->components;
    } else if (std::optional<DiscovererDesignation> d = parse_discoverer(alias);
               d && t.discoverer.empty() && discoverer_alias(*d) == alias && components_fit(d->components)) {
      t.discoverer = d->discoverer;
      if (!d->components.empty()) t.components = d->components;
    } else {
      t.aliases.push_back(alias);
    }
  }

  std::optional<DoubleStarTarget> target(xmlNode* node) {
    DoubleStarTarget t;
    t.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, t.kept, no_attribute_fields);
    bool readable = read_children(node, t.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "datasource") {
        t.datasource = xml::text_of(child);
      } else if (name == "observer") {
        t.observer_id = token_of(child);
      } else if (name == "name") {
        t.name = xml::text_of(child);
      } else if (name == "alias") {
        read_alias(t, xml::text_of(child));
      } else if (name == "position") {
        t.position = position_of(child);
        if (!t.position) return Taken::unreadable;
      } else if (name == "constellation") {
        t.constellation = xml::text_of(child);
      } else if (name == "notes") {
        t.notes = xml::text_of(child);
      } else if (name == "visMag" || name == "magComp") {
        std::optional<double> magnitude = parse_double(xml::text_of(child));
        if (!magnitude) return Taken::unreadable;
        (name == "visMag" ? t.magnitude : t.companion_magnitude) = magnitude;
      } else if (name == "separation") {
        t.separation = angle_of(child);
        if (!t.separation) return Taken::unreadable;
      } else if (name == "pa") {
        t.position_angle_deg = parse_integer(xml::text_of(child));
        if (!t.position_angle_deg) return Taken::unreadable;
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable) return std::nullopt;
    return t;
  }

  std::optional<DoubleStarFinding> finding(xmlNode* node) {
    DoubleStarFinding f;
    std::optional<bool> resolved;
    bool readable_attributes = true;
    read_attributes(node, f.kept, [&](const std::string& name, const std::string& value) {
      if (name == "lang") {
        f.lang = value;
      } else if (name == "resolved") {
        resolved = parse_boolean(value);
        readable_attributes = resolved.has_value();
      } else {
        return false;
      }
      return true;
    });
    std::string description;
    bool readable = read_children(node, f.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "description") {
        description = xml::text_of(child);
      } else if (name == "rating") {
        std::optional<int> rating = parse_integer(xml::text_of(child));
        if (!rating) return Taken::unreadable;
        f.rating = *rating;
      } else if (name == "colorMain" || name == "colorCompanion") {
        std::optional<StarColour> colour = parse_star_colour(token_of(child));
        if (!colour) return Taken::unreadable;
        (name == "colorMain" ? f.main_colour : f.companion_colour) = colour;
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable || !readable_attributes) return std::nullopt;
    DescriptionParts parts = parse_description(description);
    f.note = parts.note;
    f.pa_estimate_deg = parts.pa_estimate_deg;
    // The attribute, which every program shows and edits, decides a yes; the
    // phrase makes a no (or nothing) a partly.
    if (resolved == true)
      f.split = Split::yes;
    else if (parts.partly)
      f.split = Split::partly;
    else if (resolved == false)
      f.split = Split::no;
    return f;
  }

  std::optional<DoubleStarObservation> observation(xmlNode* node) {
    DoubleStarObservation o;
    // The double-star finding: the first of the best kind.
    xmlNode* chosen = nullptr;
    int chosen_rank = 3;
    for (xmlNode* child : xml::child_elements(node)) {
      if (xml::name_of(child) != "result") continue;
      std::optional<int> rank = finding_rank(child);
      if (rank && *rank < chosen_rank) {
        chosen = child;
        chosen_rank = *rank;
      }
    }
    if (!chosen) return std::nullopt;
    o.id = xml::attribute(node, "id").value_or("");
    read_attributes(node, o.kept, no_attribute_fields);
    bool readable = read_children(node, o.kept, [&](const std::string& name, xmlNode* child) {
      if (name == "observer") {
        o.observer_id = token_of(child);
      } else if (name == "site") {
        o.site_id = token_of(child);
      } else if (name == "session") {
        o.session_id = token_of(child);
      } else if (name == "target") {
        o.target_id = token_of(child);
        if (!log_.find_target(o.target_id)) return Taken::unreadable;
      } else if (name == "begin") {
        std::optional<DateTime> begin = parse_date_time(xml::text_of(child));
        if (!begin) return Taken::unreadable;
        o.begin = *begin;
      } else if (name == "seeing") {
        o.seeing = parse_integer(xml::text_of(child));
        if (!o.seeing) return Taken::unreadable;
      } else if (name == "scope") {
        o.scope_id = token_of(child);
      } else if (name == "magnification") {
        o.magnification = parse_double(xml::text_of(child));
        if (!o.magnification) return Taken::unreadable;
      } else if (child == chosen) {
        std::optional<DoubleStarFinding> f = finding(child);
        if (!f) return Taken::unreadable;
        o.finding = std::move(*f);
      } else {
        return Taken::kept;
      }
      return Taken::field;
    });
    if (!readable) return std::nullopt;
    return o;
  }

  KeptXml kept_xml_;
  ObservingLog log_;
};

}  // namespace

LogResult<ObservingLog> read_observing_log(std::string_view bytes) {
  xml::QuietLibxml quiet;
  LogResult<xml::Document> doc = parse_oal_document(bytes);
  if (!doc) return Refusal{doc.problem()};
  return LogReader().read(xmlDocGetRootElement(doc->get()));
}

}  // namespace tarel::observing
