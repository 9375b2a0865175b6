// Taking another log's observations into this one: what each refers to
// comes along once, under ids new to this log, the same entities are not
// taken twice, and the log that results is whole and valid.
#include "log/observation_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "log/oal_reader.h"
#include "log/oal_writer.h"
#include "log_fixture.h"

namespace tarel::observing {
namespace {

using testing::fixture;
using testing::xmllint_accepts;

// Another program's log: a session with a co-observer, a telescope and a
// pair of binoculars, an eyepiece and a filter that an observation names.
constexpr const char* other_log = R"(<?xml version="1.0" encoding="UTF-8"?>
<oal:observations xmlns:oal="http://groups.google.com/group/openastronomylog" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" version="2.1">
  <observers>
    <observer id="site_1"><name>Anna</name><surname>Kowalska</surname></observer>
    <observer id="friend"><name>Jan</name><surname>Nowak</surname></observer>
  </observers>
  <sites>
    <site id="home"><name>Ogród</name><longitude unit="deg">21.0167</longitude><latitude unit="deg">52.2333</latitude><timezone>60</timezone></site>
    <site id="far"><name>Bieszczady</name><longitude unit="deg">22.6</longitude><latitude unit="deg">49.2</latitude><timezone>60</timezone></site>
  </sites>
  <sessions>
    <session id="night"><begin>2026-08-14T21:00:00+02:00</begin><end>2026-08-15T01:00:00+02:00</end><site>far</site><coObserver>friend</coObserver></session>
  </sessions>
  <targets>
    <target id="t" xsi:type="oal:deepSkyDS"><datasource>X</datasource><name>bet Cyg</name></target>
  </targets>
  <scopes>
    <scope id="dob" xsi:type="oal:scopeType"><model>Dobson</model><aperture>200</aperture><focalLength>1200</focalLength></scope>
    <scope id="bino" xsi:type="oal:fixedMagnificationOpticsType"><model>10x50</model><aperture>50</aperture><magnification>10</magnification></scope>
  </scopes>
  <eyepieces><eyepiece id="ep"><model>Plössl 10 mm</model><focalLength>10</focalLength></eyepiece></eyepieces>
  <lenses/>
  <filters><filter id="moon"><model>ND</model><type>neutral</type></filter></filters>
  <imagers/>
  <observation id="o1"><observer>site_1</observer><site>far</site><session>night</session><target>t</target><begin>2026-08-14T22:10:00+02:00</begin><scope>dob</scope><eyepiece>ep</eyepiece><filter>moon</filter><magnification>120</magnification>
    <result xsi:type="oal:findingsDeepSkyDSType" resolved="true"><description>Easy.</description><rating>1</rating></result></observation>
  <observation id="o2"><observer>friend</observer><site>home</site><session>night</session><target>t</target><begin>2026-08-14T23:10:00+02:00</begin><scope>bino</scope>
    <result xsi:type="oal:findingsDeepSkyDSType" resolved="false"><description>Too close.</description><rating>3</rating></result></observation>
</oal:observations>
)";

// This program's log: the same observer and home, a site with an id of the
// other log's, and a target of the pair.
ObservingLog own_log() {
  ObservingLog log;
  log.observers.push_back({"observer_1", "Anna", "Kowalska", {}});
  log.sites.push_back({"site_1",
                       "52°14′00″N 21°01′00″E",
                       Angle::in_degrees(21.016667),
                       Angle::in_degrees(52.233333),
                       std::nullopt,
                       60,
                       {}});
  DoubleStarTarget albireo;
  albireo.id = "target_1";
  albireo.datasource = "Tarel doubles.dat";
  albireo.name = "CYG Bet";
  log.targets.push_back(albireo);
  return log;
}

ObservingLog read(const std::string& text) {
  LogResult<ObservingLog> log = read_observing_log(text);
  EXPECT_TRUE(log) << log.problem().text();
  return log ? *log : ObservingLog{};
}

TEST(ObservationImport, BringsWhatAnObservationNamesOnceAndTheSameEntitiesNotAtAll) {
  const ObservingLog other = read(other_log);
  ObservingLog mine = own_log();
  ObservationImport import(mine, other);
  const std::string first = import.add(other.observations[0], "target_1");
  const std::string second = import.add(other.observations[1], "target_1");

  ASSERT_EQ(mine.observations.size(), 2u);
  const DoubleStarObservation& o1 = mine.observations[0];
  const DoubleStarObservation& o2 = mine.observations[1];
  EXPECT_EQ(o1.id, first);
  EXPECT_EQ(o2.id, second);
  EXPECT_NE(first, second);
  EXPECT_EQ(o1.target_id, "target_1");
  // The observer of the same name is this log's; the other is copied, once
  // for the session's co-observer and the second observation alike.
  EXPECT_EQ(o1.observer_id, "observer_1");
  ASSERT_EQ(mine.observers.size(), 2u);
  EXPECT_EQ(mine.observers[1].surname, "Nowak");
  EXPECT_EQ(o2.observer_id, mine.observers[1].id);
  // Home is this log's site (within 0.001°); the far site is new, under an
  // id this log did not have, and the session refers to it.
  EXPECT_EQ(o2.site_id, "site_1");
  ASSERT_EQ(mine.sites.size(), 2u);
  EXPECT_EQ(o1.site_id, mine.sites[1].id);
  EXPECT_NE(mine.sites[1].id, "site_1");
  ASSERT_EQ(mine.sessions.size(), 1u);
  EXPECT_EQ(o1.session_id, mine.sessions[0].id);
  EXPECT_EQ(o2.session_id, mine.sessions[0].id);
  EXPECT_EQ(mine.sessions[0].site_id, mine.sites[1].id);
  ASSERT_EQ(mine.sessions[0].kept.elements.size(), 1u);
  EXPECT_EQ(mine.sessions[0].kept.elements[0].xml, "<coObserver>" + mine.observers[1].id + "</coObserver>");
  // The telescope is modelled and copied; the binoculars, the eyepiece and
  // the filter are kept whole, each with a new id the observation names.
  ASSERT_EQ(mine.scopes.size(), 1u);
  EXPECT_EQ(o1.scope_id, mine.scopes[0].id);
  ASSERT_EQ(mine.foreign.scopes.size(), 1u);
  EXPECT_NE(mine.foreign.scopes[0].find("id=\"" + o2.scope_id + "\""), std::string::npos) << mine.foreign.scopes[0];
  EXPECT_NE(mine.foreign.scopes[0].find("<model>10x50</model>"), std::string::npos);
  ASSERT_EQ(mine.foreign.eyepieces.size(), 1u);
  ASSERT_EQ(mine.foreign.filters.size(), 1u);
  auto kept = [&](const std::string& name) {
    auto it = std::find_if(o1.kept.elements.begin(), o1.kept.elements.end(),
                           [&](const KeptElement& e) { return e.name == name; });
    return it == o1.kept.elements.end() ? std::string() : it->xml;
  };
  const std::string eyepiece_id = kept("eyepiece").substr(10, kept("eyepiece").size() - 21);
  EXPECT_NE(mine.foreign.eyepieces[0].find("id=\"" + eyepiece_id + "\""), std::string::npos)
      << kept("eyepiece") << " " << mine.foreign.eyepieces[0];
  EXPECT_TRUE(mine.foreign.ids.contains(eyepiece_id));
  EXPECT_NE(kept("filter"), "<filter>moon</filter>");

  // The whole of it is a valid log that reads back as it was.
  LogResult<std::string> written = write_observing_log(mine);
  ASSERT_TRUE(written) << written.problem().text();
  EXPECT_TRUE(xmllint_accepts(*written));
  EXPECT_EQ(read(*written), mine);
}

TEST(ObservationImport, TheSameSessionOfAnotherImportIsThisLogsOwn) {
  const ObservingLog other = read(other_log);
  ObservingLog mine = own_log();
  ObservationImport(mine, other).add(other.observations[0], "target_1");
  // A second import of the same file: its session, site, telescope and
  // observer are those the first one brought; the kept optics come anew,
  // as kept elements are not compared.
  ObservationImport(mine, other).add(other.observations[0], "target_1");
  EXPECT_EQ(mine.sessions.size(), 1u);
  EXPECT_EQ(mine.sites.size(), 2u);
  EXPECT_EQ(mine.scopes.size(), 1u);
  EXPECT_EQ(mine.observers.size(), 2u);
  EXPECT_EQ(mine.observations[0].session_id, mine.observations[1].session_id);
  EXPECT_TRUE(write_observing_log(mine));
}

TEST(ObservationImport, TheFixturesOfOtherProgramsComeWhole) {
  for (const char* name : {"other_program_oal20.xml", "other_program_oal21.xml"}) {
    SCOPED_TRACE(name);
    const ObservingLog other = read(fixture(name));
    ObservingLog mine = own_log();
    ObservationImport import(mine, other);
    for (const DoubleStarObservation& o : other.observations) import.add(o, "target_1");
    EXPECT_EQ(mine.observations.size(), other.observations.size());
    LogResult<std::string> written = write_observing_log(mine);
    ASSERT_TRUE(written) << written.problem().text();
    EXPECT_TRUE(xmllint_accepts(*written));
  }
}

TEST(ObservationImport, AReferenceTheSchemaLeavesUncheckedThatNamesNoEntityIsNotCopied) {
  // The schema checks an observation's references against the entities of
  // their kind, but a session's site and co-observer only as XML id
  // references, which libxml2 does not even look up: they may name an
  // element of another kind, or nothing. The import copies no reference to
  // nothing: a co-observer that is no observer is left out of the session,
  // and a session without its site, which a session must have, is not taken.
  struct Case {
    const char* from;
    const char* to;
    std::size_t sessions;
  };
  for (const Case& c : {Case{"<coObserver>friend</coObserver>", "<coObserver>dob</coObserver>", 1},
                        Case{"<site>far</site><coObserver>", "<site>nowhere</site><coObserver>", 0}}) {
    SCOPED_TRACE(c.to);
    std::string text = other_log;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    ASSERT_TRUE(xmllint_accepts(text));
    const ObservingLog other = read(text);
    ObservingLog mine = own_log();
    ObservationImport(mine, other).add(other.observations[0], "target_1");

    ASSERT_EQ(mine.sessions.size(), c.sessions);
    if (c.sessions) {
      EXPECT_TRUE(mine.sessions[0].kept.elements.empty());
    } else {
      EXPECT_EQ(mine.observations[0].session_id, "");
    }
    LogResult<std::string> written = write_observing_log(mine);
    ASSERT_TRUE(written) << written.problem().text();
    EXPECT_TRUE(xmllint_accepts(*written));
  }
}

}  // namespace
}  // namespace tarel::observing
