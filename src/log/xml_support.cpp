#include "log/xml_support.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace tarel::observing::xml {
namespace {

std::string trimmed_message(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

struct ParserContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// The line of a <!DOCTYPE> in the bytes (1 where it is not found as ASCII).
int doctype_line(std::string_view bytes) {
  std::size_t at = bytes.find("<!DOCTYPE");
  if (at == std::string_view::npos) return 1;
  int line = 1;
  for (char c : bytes.substr(0, at)) line += c == '\n';
  return line;
}

bool has_document_type(const xmlDoc* doc) { return doc->intSubset != nullptr || doc->extSubset != nullptr; }

// A parser's errors come with the parser's context, whose SAX handlers need
// it as their user data: the collector rides in its _private field.
void record_parser_error(void* context, xmlError* error) {
  FirstError::record(static_cast<xmlParserCtxt*>(context)->_private, error);
}

void say_nothing(void*, const char*, ...) {}

}  // namespace

QuietLibxml::QuietLibxml()
    : generic_(xmlGenericError),
      generic_context_(xmlGenericErrorContext),
      structured_(xmlStructuredError),
      structured_context_(xmlStructuredErrorContext) {
  prepare_libxml();
  xmlSetGenericErrorFunc(nullptr, &say_nothing);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
}

QuietLibxml::~QuietLibxml() {
  xmlSetGenericErrorFunc(generic_context_, generic_);
  xmlSetStructuredErrorFunc(structured_context_, structured_);
}

void prepare_libxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    LIBXML_TEST_VERSION;
    xmlInitParser();
  });
}

OalRoot new_oal_root() {
  prepare_libxml();
  OalRoot r{Document(xmlNewDoc(BAD_CAST "1.0"))};
  r.root = xmlNewDocNode(r.doc.get(), nullptr, BAD_CAST "observations", nullptr);
  xmlDocSetRootElement(r.doc.get(), r.root);
  xmlSetNs(r.root, xmlNewNs(r.root, BAD_CAST oal_namespace.data(), BAD_CAST "oal"));
  r.xsi = xmlNewNs(r.root, BAD_CAST xsi_namespace.data(), BAD_CAST "xsi");
  return r;
}

void FirstError::record(void* self, xmlError* error) {
  auto* first = static_cast<FirstError*>(self);
  if (first->problem_ || error == nullptr || error->level < XML_ERR_ERROR) return;
  first->problem_ = LogProblem{first->kind, error->line, trimmed_message(error->message)};
}

LogResult<Document> parse_document(std::string_view bytes) {
  prepare_libxml();
  std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
  if (!context) return Refusal{LogProblem{ProblemKind::not_well_formed, 0, "out of memory"}};
  FirstError first;
  context->sax->serror = &record_parser_error;
  context->_private = &first;
  // No network, no external entities or DTDs (they are never loaded without
  // XML_PARSE_NOENT and XML_PARSE_DTDLOAD), lines beyond 65,535 counted.
  int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    return Refusal{LogProblem{ProblemKind::not_well_formed, 0, "the document is larger than 2 GiB"}};
  Document doc(
      xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
  if (first.problem()) return Refusal{*first.problem()};
  if (!doc || !context->wellFormed) {
    const xmlError* last = xmlCtxtGetLastError(context.get());
    return Refusal{LogProblem{ProblemKind::not_well_formed, last ? last->line : 0,
                              last ? trimmed_message(last->message) : "the document is not well-formed XML"}};
  }
  if (has_document_type(doc.get()))
    return Refusal{LogProblem{ProblemKind::document_type, doctype_line(bytes),
                              "a document type declaration (<!DOCTYPE>), which an OAL document does not have"}};
  return doc;
}

LogResult<Document> parse_kept(std::string_view kept) {
  std::string wrapped = "<kept xmlns:oal=\"" + std::string(oal_namespace) + "\" xmlns:xsi=\"" +
                        std::string(xsi_namespace) + "\">" + std::string(kept) + "</kept>";
  return parse_document(wrapped);
}

std::string element_xml(xmlDoc* doc, xmlNode* element) {
  std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> buffer(xmlBufferCreate(), &xmlBufferFree);
  xmlNodeDump(buffer.get(), doc, element, 0, 0);
  return reinterpret_cast<const char*>(xmlBufferContent(buffer.get()));
}

std::string_view name_of(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::vector<xmlNode*> child_elements(const xmlNode* node) {
  std::vector<xmlNode*> children;
  for (xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) children.push_back(child);
  return children;
}

std::string text_of(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::optional<std::string> attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
  if (!value) return std::nullopt;
  std::string text = reinterpret_cast<const char*>(value);
  xmlFree(value);
  return text;
}

bool is_oal_namespace(const xmlChar* href) {
  if (!href) return false;
  std::string_view h = reinterpret_cast<const char*>(href);
  return h == oal_namespace || h == oal_namespace_2015;
}

std::string oal_type(const xmlNode* node) {
  xmlChar* value = xmlGetNsProp(node, BAD_CAST "type", BAD_CAST xsi_namespace.data());
  if (!value) return "";
  std::string qname = reinterpret_cast<const char*>(value);
  xmlFree(value);
  // The schema has been checked: the value is a QName whose prefix is
  // declared (or absent, for the default namespace).
  std::size_t colon = qname.find(':');
  std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
  xmlNs* ns = xmlSearchNs(node->doc, const_cast<xmlNode*>(node), prefix.empty() ? nullptr : BAD_CAST prefix.c_str());
  if (!ns || !is_oal_namespace(ns->href)) return "";
  return colon == std::string::npos ? qname : qname.substr(colon + 1);
}

}  // namespace tarel::observing::xml
