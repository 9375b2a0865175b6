// Any bytes as an OpenAstronomyLog document. They are either refused, with a
// problem that says what and, where it names a line, one of theirs; or read,
// and then the log they give is written (a log read is always one that can
// be written), what is written reads back as the same log, and writing that
// gives the same bytes again.
//
// Every observation of a log read is then taken into another log, and into a
// copy of itself, whose ids it shares: each brings all it refers to, so that
// both logs are written as well.
//
// An input that begins with the byte 0x01 is values (between bytes 0x1f) put
// into a valid log of one double star and one galaxy, which reach the
// reader and the writer far more often than mutated documents do; any other
// is the document itself.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "log/oal_reader.h"
#include "log/oal_writer.h"
#include "log/observation_import.h"

const char* const tarel::fuzzing::target_name = "OAL reader";

namespace tarel::observing {
namespace {

using fuzzing::expect;

void check_refusal(const LogProblem& problem, std::string_view bytes) {
  auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  expect(!problem.detail.empty(), "a refusal without its reason", problem.text());
  expect(problem.line >= 0 && problem.line <= lines, "a refusal naming a line the document does not have",
         problem.text());
  expect(problem.kind != ProblemKind::unwritable_text && problem.kind != ProblemKind::written_not_valid,
         "a refusal of reading as one of writing", problem.text());
}

// Why a step was refused, for a failure's report; "" where it was not.
template <class Value>
std::string refusal_text(const LogResult<Value>& result) {
  return result ? std::string() : result.problem().text();
}

void check_accepted(const ObservingLog& log) {
  LogResult<std::string> written = write_observing_log(log);
  expect(static_cast<bool>(written), "a log read that cannot be written", refusal_text(written));
  LogResult<ObservingLog> back = read_observing_log(*written);
  expect(static_cast<bool>(back), "a written log that is refused", refusal_text(back) + "\n" + *written);
  expect(*back == log, "a written log that reads as another", *written);
  LogResult<std::string> again = write_observing_log(*back);
  expect(again && *again == *written, "the same log written as other bytes", *written);
}

void check_taken_into(ObservingLog into, const ObservingLog& from) {
  DoubleStarTarget pair;
  pair.id = new_id(into, "target");
  pair.datasource = "Tarel doubles.dat";
  pair.name = "CYG Bet";
  into.targets.push_back(pair);
  ObservationImport import(into, from);
  for (const DoubleStarObservation& o : from.observations) import.add(o, pair.id);
  LogResult<std::string> written = write_observing_log(into);
  expect(static_cast<bool>(written), "a log that an import took observations into cannot be written",
         refusal_text(written));
}

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// The values, escaped, in a log where each {} takes the next (an empty
// value past the last).
std::string filled_log(std::string_view values) {
  std::vector<std::string> fields;
  for (std::size_t start = 0; start <= values.size();) {
    std::size_t end = std::min(values.find('\x1f', start), values.size());
    fields.push_back(escaped(values.substr(start, end - start)));
    start = end + 1;
  }
  static constexpr std::string_view skeleton =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<oal:observations xmlns:oal=\"http://groups.google.com/group/openastronomylog\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"2.1\">"
      "<observers><observer id=\"o\"><name>{}</name><surname>{}</surname></observer></observers>"
      "<sites><site id=\"s\"><name>{}</name><longitude unit=\"{}\">{}</longitude><latitude unit=\"deg\">{}</latitude>"
      "<timezone>{}</timezone></site></sites>"
      "<sessions><session id=\"n\"><begin>{}</begin><end>{}</end><site>s</site></session></sessions>"
      "<targets><target id=\"t\" xsi:type=\"oal:deepSkyDS\"><datasource>{}</datasource><name>{}</name>"
      "<alias>{}</alias><alias>{}</alias><position><ra unit=\"rad\">{}</ra><dec unit=\"deg\">{}</dec></position>"
      "<separation unit=\"arcsec\">{}</separation><pa>{}</pa><magComp>{}</magComp></target>"
      "<target id=\"g\" xsi:type=\"oal:deepSkyGX\"><datasource>{}</datasource><name>{}</name></target></targets>"
      "<scopes><scope id=\"c\" xsi:type=\"oal:scopeType\"><model>{}</model><aperture>{}</aperture>"
      "<focalLength>{}</focalLength></scope></scopes><eyepieces/><lenses/><filters/><imagers/>"
      "<observation id=\"b\"><observer>o</observer><site>s</site><session>n</session><target>t</target>"
      "<begin>{}</begin><seeing>{}</seeing><scope>c</scope><magnification>{}</magnification>"
      "<result xsi:type=\"oal:findingsDeepSkyDSType\" lang=\"{}\" resolved=\"{}\"><description>{}</description>"
      "<rating>{}</rating><colorMain>{}</colorMain></result></observation>"
      "<observation><observer>o</observer><target>g</target><begin>{}</begin>"
      "<result><description>{}</description></result></observation>"
      "</oal:observations>\n";
  std::string document;
  std::size_t next = 0;
  for (std::size_t k = 0; k < skeleton.size(); ++k) {
    if (skeleton.substr(k, 2) == "{}") {
      document += next < fields.size() ? fields[next++] : "";
      ++k;
    } else {
      document += skeleton[k];
    }
  }
  return document;
}

}  // namespace
}  // namespace tarel::observing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarel::observing;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes = input.starts_with('\x01') ? filled_log(input.substr(1)) : std::string(input);
  LogResult<ObservingLog> log = read_observing_log(bytes);
  if (log) {
    check_accepted(*log);
    check_taken_into(ObservingLog{}, *log);
    check_taken_into(*log, *log);
  } else
    check_refusal(log.problem(), bytes);
  return 0;
}
