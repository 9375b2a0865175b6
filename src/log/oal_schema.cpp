#include "log/oal_schema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <set>
#include <string>
#include <vector>

namespace tarel::observing {
namespace {

constexpr std::string_view main_schema = "oal21.xsd";
constexpr std::string_view xsd_namespace = "http://www.w3.org/2001/XMLSchema";

struct SchemaParserFree {
  void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct SchemaFree {
  void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct ValidatorFree {
  void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};

LogProblem schema_fault(std::string detail) {
  return {ProblemKind::not_valid, 0, "the built-in OAL 2.1 schema cannot be used: " + detail};
}

std::optional<std::string_view> schema_file(std::string_view name) {
  for (const EmbeddedFile& file : oal_schema_files())
    if (file.name == name) return file.bytes;
  return std::nullopt;
}

// A schemaLocation relative to the folder of the file that names it, as a
// name among the built-in files: "./openastronomylog21/oal_Base.xsd" from
// oal21.xsd, "oal_Base.xsd" from openastronomylog21/ext_DeepSky.xsd.
std::string resolve_location(std::string_view folder, std::string_view location) {
  std::vector<std::string> parts;
  auto add = [&](std::string_view path) {
    while (!path.empty()) {
      std::size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    }
  };
  add(folder);
  add(location);
  std::string name;
  for (const std::string& part : parts) {
    if (!name.empty()) name += '/';
    name += part;
  }
  return name;
}

std::string_view folder_of(std::string_view name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? "" : name.substr(0, slash);
}

bool is_include(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE && xml::name_of(node) == "include" && node->ns &&
         reinterpret_cast<const char*>(node->ns->href) == xsd_namespace;
}

LogResult<xml::Document> parse_schema_file(std::string_view name) {
  std::optional<std::string_view> bytes = schema_file(name);
  if (!bytes) return Refusal{schema_fault("it has no file " + std::string(name))};
  LogResult<xml::Document> doc = xml::parse_document(*bytes);
  if (!doc) return Refusal{schema_fault(std::string(name) + ": " + doc.problem().text())};
  return doc;
}

// Puts the top-level components of each file that the schema root includes
// in place of its xsd:include, each file once: one schema document, whose
// includes need no file system.
std::optional<LogProblem> splice_includes(xmlDoc* target, xmlNode* root, std::string_view folder,
                                          std::set<std::string>& included) {
  xmlNode* next = nullptr;
  for (xmlNode* node = root->children; node; node = next) {
    next = node->next;
    if (!is_include(node)) continue;
    std::optional<std::string> location = xml::attribute(node, "schemaLocation");
    std::string name = resolve_location(folder, location.value_or(""));
    if (included.insert(name).second) {
      LogResult<xml::Document> part = parse_schema_file(name);
      if (!part) return part.problem();
      xmlNode* part_root = xmlDocGetRootElement(part->get());
      if (auto problem = splice_includes(part->get(), part_root, folder_of(name), included)) return problem;
      for (xmlNode* component = part_root->children; component; component = component->next) {
        if (component->type != XML_ELEMENT_NODE) continue;
        xmlNode* copy = nullptr;
        if (xmlDOMWrapCloneNode(nullptr, part->get(), component, &copy, target, root, 1, 0) != 0 || !copy)
          return schema_fault("cannot copy the components of " + name);
        xmlAddPrevSibling(node, copy);
      }
    }
    xmlUnlinkNode(node);
    xmlFreeNode(node);
  }
  return std::nullopt;
}

void record_schema_error(void* first, xmlError* error) { xml::FirstError::record(first, error); }

// The document's first error against the schema.
std::optional<LogProblem> validate(xmlDoc* doc) {
  LogResult<xml::Document> schema_doc = parse_schema_file(main_schema);
  if (!schema_doc) return schema_doc.problem();
  std::set<std::string> included{std::string(main_schema)};
  if (auto problem = splice_includes(schema_doc->get(), xmlDocGetRootElement(schema_doc->get()), "", included))
    return problem;

  xml::FirstError schema_errors;
  std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(xmlSchemaNewDocParserCtxt(schema_doc->get()));
  if (!parser) return schema_fault("out of memory");
  xmlSchemaSetParserStructuredErrors(parser.get(), &record_schema_error, &schema_errors);
  std::unique_ptr<xmlSchema, SchemaFree> schema(xmlSchemaParse(parser.get()));
  if (!schema) return schema_fault(schema_errors.problem() ? schema_errors.problem()->text() : "it does not compile");

  xml::FirstError first;
  first.kind = ProblemKind::not_valid;
  std::unique_ptr<xmlSchemaValidCtxt, ValidatorFree> validator(xmlSchemaNewValidCtxt(schema.get()));
  if (!validator) return schema_fault("out of memory");
  xmlSchemaSetValidStructuredErrors(validator.get(), &record_schema_error, &first);
  int result = xmlSchemaValidateDoc(validator.get(), doc);
  if (first.problem()) return first.problem();
  if (result != 0) return LogProblem{ProblemKind::not_valid, 0, "the document is not valid OAL 2.1"};
  return std::nullopt;
}

// The namespace of 2015 to 2018 declared as OAL's own, wherever it is.
void take_2015_namespace_as_oal(xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    for (xmlNs* ns = node->nsDef; ns; ns = ns->next) {
      if (ns->href && reinterpret_cast<const char*>(ns->href) == xml::oal_namespace_2015) {
        xmlFree(const_cast<xmlChar*>(ns->href));
        ns->href = xmlStrdup(BAD_CAST xml::oal_namespace.data());
      }
    }
    take_2015_namespace_as_oal(node->children);
  }
}

}  // namespace

LogResult<xml::Document> parse_oal_document(std::string_view bytes) {
  xml::QuietLibxml quiet;
  LogResult<xml::Document> doc = xml::parse_document(bytes);
  if (!doc) return doc;
  xmlNode* root = xmlDocGetRootElement(doc->get());
  if (!root || xml::name_of(root) != "observations" || !root->ns || !xml::is_oal_namespace(root->ns->href)) {
    std::string name = root ? std::string(xml::name_of(root)) : "";
    std::string ns = root && root->ns ? reinterpret_cast<const char*>(root->ns->href) : "no namespace";
    return Refusal{
        LogProblem{ProblemKind::not_oal, root ? static_cast<int>(xmlGetLineNo(root)) : 0,
                   "the document's root is <" + name + "> of " + ns + ", not OpenAstronomyLog's <observations>"}};
  }
  take_2015_namespace_as_oal(root);
  if (auto problem = validate(doc->get())) return Refusal{*problem};
  return doc;
}

std::optional<LogProblem> check_oal_document(std::string_view bytes) {
  LogResult<xml::Document> doc = parse_oal_document(bytes);
  if (!doc) return doc.problem();
  return std::nullopt;
}

}  // namespace tarel::observing
