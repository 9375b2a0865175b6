#include "log/oal_writer.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "log/finding_description.h"
#include "log/oal_schema.h"
#include "log/oal_values.h"
#include "log/star_names.h"
#include "log/xml_support.h"

namespace tarel::observing {
namespace {

using Order = std::span<const std::string_view>;

// The children of each element in the schema's order, where both the
// model's fields and the kept elements go.
constexpr std::string_view observer_order[] = {"name", "surname", "contact", "DSL", "account", "fstOffset"};
constexpr std::string_view site_order[] = {"name", "longitude", "latitude", "elevation", "timezone", "code"};
constexpr std::string_view session_order[] = {"begin",   "end",       "site",     "coObserver",
                                              "weather", "equipment", "comments", "image"};
constexpr std::string_view target_order[] = {
    "datasource",    "observer", "name",   "alias",      "position", "constellation", "notes", "smallDiameter",
    "largeDiameter", "visMag",   "surfBr", "separation", "pa",       "magComp"};
constexpr std::string_view scope_order[] = {"model",      "type",        "vendor",     "aperture",
                                            "lightGrasp", "orientation", "focalLength"};
constexpr std::string_view observation_order[] = {
    "observer", "site",        "session",  "target", "begin",  "end",           "faintestStar", "sky-quality", "seeing",
    "scope",    "accessories", "eyepiece", "lens",   "filter", "magnification", "imager",       "result",      "image"};
constexpr std::string_view finding_order[] = {"description", "smallDiameter", "largeDiameter",
                                              "rating",      "colorMain",     "colorCompanion"};

constexpr std::string_view schema_location = "http://groups.google.com/group/openastronomylog oal21.xsd";

// Whether the text is UTF-8 of characters that XML 1.0 can carry: no
// control codes but tab, line feed and carriage return, no surrogates, no
// U+FFFE or U+FFFF.
bool xml_can_carry(std::string_view text) {
  for (std::size_t k = 0; k < text.size();) {
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    std::uint8_t lead = byte(k);
    std::uint32_t code = 0;
    std::size_t length = 0;
    if (lead < 0x80) {
      code = lead;
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      length = 4;
    } else {
      return false;
    }
    if (k + length > text.size()) return false;
    for (std::size_t j = 1; j < length; ++j) {
      if ((byte(k + j) & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte(k + j) & 0x3F);
    }
    constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length]) return false;
    bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                   (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return false;
    k += length;
  }
  return true;
}

const xmlChar* x(const std::string& text) { return BAD_CAST text.c_str(); }

class LogWriter;

// The children of one element, written in the schema's order: the model's
// fields as the writer gives them (in that order), each kept element before
// the first field that the schema puts after it.
class Children {
 public:
  Children(LogWriter& writer, xmlNode* element, const KeptParts& kept, Order order);
  ~Children();
  Children(const Children&) = delete;
  Children& operator=(const Children&) = delete;

  xmlNode* text(std::string_view name, std::string_view text);
  xmlNode* number(std::string_view name, double value) { return text(name, format_double(value)); }
  xmlNode* angle(std::string_view name, const Angle& angle);
  xmlNode* element(std::string_view name);

 private:
  std::size_t slot_of(std::string_view name) const;
  void keep_up_to(std::size_t slot);

  LogWriter& writer_;
  xmlNode* element_;
  const KeptParts& kept_;
  Order order_;
  std::vector<std::size_t> waiting_;  // kept elements not yet written, by slot
  std::size_t next_ = 0;
};

class LogWriter {
 public:
  LogWriter() {
    xml::OalRoot r = xml::new_oal_root();
    doc_ = std::move(r.doc);
    root_ = r.root;
    xsi_ = r.xsi;
    xmlNewProp(root_, BAD_CAST "version", BAD_CAST "2.1");
    xmlNewNsProp(root_, xsi_, BAD_CAST "schemaLocation", BAD_CAST schema_location.data());
  }

  LogResult<std::string> write(const ObservingLog& log) {
    const ForeignParts& foreign = log.foreign;
    container("observers", log.observers, {}, &LogWriter::observer);
    container("sites", log.sites, foreign.sites, &LogWriter::site);
    container("sessions", log.sessions, foreign.sessions, &LogWriter::session);
    container("targets", log.targets, foreign.targets, &LogWriter::target);
    container("scopes", log.scopes, foreign.scopes, &LogWriter::scope);
    kept_container("eyepieces", foreign.eyepieces);
    kept_container("lenses", foreign.lenses);
    kept_container("filters", foreign.filters);
    kept_container("imagers", foreign.imagers);
    for (const DoubleStarObservation& o : log.observations) observation(o);
    context_ = "a kept observation";
    for (const std::string& xml : foreign.observations) add_kept(root_, xml);
    if (problem_) return Refusal{*problem_};
    return checked(serialized());
  }

  // A child with text: the text checked, since libxml2 would write what XML
  // cannot carry and cut it at a NUL.
  xmlNode* text_child(xmlNode* parent, std::string_view name, std::string_view text) {
    check_text(name, text);
    xmlNode* node = child(parent, name);
    xmlAddChild(node, xmlNewDocTextLen(doc_.get(), BAD_CAST text.data(), static_cast<int>(text.size())));
    return node;
  }

  // An element of no namespace, as all but OAL's root are (xmlNewChild would
  // put it in its parent's).
  xmlNode* child(xmlNode* parent, std::string_view name) {
    return xmlAddChild(parent, xmlNewDocNode(doc_.get(), nullptr, x(std::string(name)), nullptr));
  }

  void set_attribute(xmlNode* element, const std::string& name, const std::string& value) {
    check_text(name, value);
    if (name.starts_with("xsi:"))
      xmlSetNsProp(element, xsi_, x(name.substr(4)), x(value));
    else
      xmlSetProp(element, x(name), x(value));
  }

  void set_type(xmlNode* element, std::string_view type) {
    xmlSetNsProp(element, xsi_, BAD_CAST "type", x("oal:" + std::string(type)));
  }

  // A kept element: parsed where the written root's namespaces are declared,
  // then put under parent.
  void add_kept(xmlNode* parent, const std::string& kept) {
    LogResult<xml::Document> part = xml::parse_kept(kept);
    if (!part) {
      fail(ProblemKind::written_not_valid,
           context_ + " holds a kept element that is not XML: " + part.problem().detail);
      return;
    }
    for (xmlNode* node = xmlDocGetRootElement(part->get())->children; node; node = node->next) {
      xmlNode* copy = nullptr;
      if (xmlDOMWrapCloneNode(nullptr, part->get(), node, &copy, doc_.get(), parent, 1, 0) == 0 && copy)
        xmlAddChild(parent, copy);
    }
  }

 private:
  template <class Entity>
  void container(const char* name, const std::vector<Entity>& entities, const std::vector<std::string>& kept,
                 void (LogWriter::*write_one)(xmlNode*, const Entity&)) {
    xmlNode* node = child(root_, name);
    for (const Entity& e : entities) (this->*write_one)(node, e);
    kept_entities(node, name, kept);
  }

  void kept_container(const char* name, const std::vector<std::string>& kept) {
    kept_entities(child(root_, name), name, kept);
  }

  void kept_entities(xmlNode* container, const char* name, const std::vector<std::string>& kept) {
    context_ = std::string("the kept ") + name;
    for (const std::string& xml : kept) add_kept(container, xml);
  }

  xmlNode* entity(xmlNode* parent, const char* name, const std::string& id, const char* what) {
    context_ = std::string(what) + " " + id;
    xmlNode* node = child(parent, name);
    if (!id.empty()) set_attribute(node, "id", id);
    return node;
  }

  void observer(xmlNode* parent, const Observer& o) {
    xmlNode* node = entity(parent, "observer", o.id, "observer");
    Children c(*this, node, o.kept, observer_order);
    c.text("name", o.name);
    c.text("surname", o.surname);
  }

  void site(xmlNode* parent, const Site& s) {
    xmlNode* node = entity(parent, "site", s.id, "site");
    Children c(*this, node, s.kept, site_order);
    c.text("name", s.name);
    c.angle("longitude", s.longitude);
    c.angle("latitude", s.latitude);
    if (s.elevation_m) c.number("elevation", *s.elevation_m);
    c.text("timezone", std::to_string(s.timezone_minutes));
  }

  void session(xmlNode* parent, const Session& s) {
    xmlNode* node = entity(parent, "session", s.id, "session");
    Children c(*this, node, s.kept, session_order);
    c.text("begin", format_date_time(s.begin));
    c.text("end", format_date_time(s.end));
    c.text("site", s.site_id);
  }

  // The designations in the forms they are read back from ("J19307+2758" as
  // "19307+2758", "STFA  43" as "STFA 43"), then the other aliases.
  static std::vector<std::string> aliases_of(const DoubleStarTarget& t) {
    std::vector<std::string> aliases;
    std::optional<WdsDesignation> wds = parse_wds(t.wds);
    std::optional<DiscovererDesignation> code = parse_discoverer(t.discoverer);
    std::string wds_text = wds ? wds->wds : t.wds;
    std::string code_text = code ? code->discoverer : t.discoverer;
    if (!wds_text.empty()) aliases.push_back(wds_alias({wds_text, code_text.empty() ? t.components : ""}));
    if (!code_text.empty()) aliases.push_back(discoverer_alias({code_text, t.components}));
    aliases.insert(aliases.end(), t.aliases.begin(), t.aliases.end());
    return aliases;
  }

  void target(xmlNode* parent, const DoubleStarTarget& t) {
    xmlNode* node = entity(parent, "target", t.id, "target");
    set_type(node, "deepSkyDS");
    Children c(*this, node, t.kept, target_order);
    if (!t.observer_id.empty())
      c.text("observer", t.observer_id);
    else
      c.text("datasource", t.datasource);
    c.text("name", t.name);
    for (const std::string& alias : aliases_of(t)) c.text("alias", alias);
    if (t.position) {
      xmlNode* position = c.element("position");
      angle_child(position, "ra", t.position->ra);
      angle_child(position, "dec", t.position->dec);
      if (t.position->frame) {
        xmlNode* frame = child(position, "frame");
        text_child(frame, "origin", t.position->frame->origin);
        text_child(frame, "equinox", t.position->frame->equinox);
      }
    }
    if (!t.constellation.empty()) c.text("constellation", t.constellation);
    if (!t.notes.empty()) c.text("notes", t.notes);
    if (t.magnitude) c.number("visMag", *t.magnitude);
    if (t.separation) c.angle("separation", *t.separation);
    if (t.position_angle_deg) c.text("pa", std::to_string(*t.position_angle_deg));
    if (t.companion_magnitude) c.number("magComp", *t.companion_magnitude);
  }

  void scope(xmlNode* parent, const Scope& s) {
    xmlNode* node = entity(parent, "scope", s.id, "scope");
    set_type(node, "scopeType");
    Children c(*this, node, s.kept, scope_order);
    c.text("model", s.model);
    if (!s.type.empty()) c.text("type", s.type);
    c.number("aperture", s.aperture_mm);
    c.number("focalLength", s.focal_length_mm);
  }

  void observation(const DoubleStarObservation& o) {
    xmlNode* node = entity(root_, "observation", o.id, "observation");
    Children c(*this, node, o.kept, observation_order);
    c.text("observer", o.observer_id);
    if (!o.site_id.empty()) c.text("site", o.site_id);
    if (!o.session_id.empty()) c.text("session", o.session_id);
    c.text("target", o.target_id);
    c.text("begin", format_date_time(o.begin));
    if (o.seeing) c.text("seeing", std::to_string(*o.seeing));
    if (!o.scope_id.empty()) c.text("scope", o.scope_id);
    if (o.magnification) c.number("magnification", *o.magnification);
    finding(c.element("result"), o.finding);
  }

  void finding(xmlNode* node, const DoubleStarFinding& f) {
    set_type(node, "findingsDeepSkyDSType");
    if (!f.lang.empty()) set_attribute(node, "lang", f.lang);
    if (f.split) set_attribute(node, "resolved", *f.split == Split::yes ? "true" : "false");
    Children c(*this, node, f.kept, finding_order);
    c.text("description", compose_description({f.note, f.pa_estimate_deg, f.split == Split::partly}));
    c.text("rating", std::to_string(f.rating));
    if (f.main_colour) c.text("colorMain", star_colour_text(*f.main_colour));
    if (f.companion_colour) c.text("colorCompanion", star_colour_text(*f.companion_colour));
  }

  xmlNode* angle_child(xmlNode* parent, std::string_view name, const Angle& angle) {
    xmlNode* node = text_child(parent, name, format_double(angle.value));
    xmlNewProp(node, BAD_CAST "unit", x(std::string(angle_unit_text(angle.unit))));
    return node;
  }

  void check_text(std::string_view name, std::string_view text) {
    if (!xml_can_carry(text))
      fail(ProblemKind::unwritable_text,
           "the " + std::string(name) + " of " + context_ + " holds a character that XML cannot carry");
  }

  void fail(ProblemKind kind, std::string detail) {
    if (!problem_) problem_ = LogProblem{kind, 0, std::move(detail)};
  }

  std::string serialized() {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc_.get(), &bytes, &size, "UTF-8", 1);
    std::string text(reinterpret_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(size) : 0);
    xmlFree(bytes);
    return text;
  }

  static LogResult<std::string> checked(std::string bytes) {
    if (std::optional<LogProblem> problem = check_oal_document(bytes))
      return Refusal{LogProblem{ProblemKind::written_not_valid, 0,
                                "the log to be written is not valid OAL 2.1: " + problem->detail}};
    return bytes;
  }

  friend class Children;
  xml::Document doc_;
  xmlNode* root_ = nullptr;
  xmlNs* xsi_ = nullptr;
  std::string context_;
  std::optional<LogProblem> problem_;
};

Children::Children(LogWriter& writer, xmlNode* element, const KeptParts& kept, Order order)
    : writer_(writer), element_(element), kept_(kept), order_(order), waiting_(kept.elements.size()) {
  for (const KeptAttribute& a : kept.attributes) writer.set_attribute(element, a.name, a.value);
  std::iota(waiting_.begin(), waiting_.end(), std::size_t{0});
  std::stable_sort(waiting_.begin(), waiting_.end(), [&](std::size_t a, std::size_t b) {
    return slot_of(kept.elements[a].name) < slot_of(kept.elements[b].name);
  });
}

Children::~Children() { keep_up_to(order_.size() + 1); }

std::size_t Children::slot_of(std::string_view name) const {
  auto it = std::find(order_.begin(), order_.end(), name);
  return static_cast<std::size_t>(it - order_.begin());
}

void Children::keep_up_to(std::size_t slot) {
  while (next_ < waiting_.size() && slot_of(kept_.elements[waiting_[next_]].name) < slot)
    writer_.add_kept(element_, kept_.elements[waiting_[next_++]].xml);
}

xmlNode* Children::text(std::string_view name, std::string_view text) {
  keep_up_to(slot_of(name));
  return writer_.text_child(element_, name, text);
}

xmlNode* Children::angle(std::string_view name, const Angle& angle) {
  keep_up_to(slot_of(name));
  return writer_.angle_child(element_, name, angle);
}

xmlNode* Children::element(std::string_view name) {
  keep_up_to(slot_of(name));
  return writer_.child(element_, name);
}

}  // namespace

LogResult<std::string> write_observing_log(const ObservingLog& log) {
  xml::QuietLibxml quiet;
  return LogWriter().write(log);
}

}  // namespace tarel::observing
