"""The orbits of the catalogue's binaries, and where they put the companion
at the catalogue's epoch.

The Sixth Catalog of Orbits of Visual Binary Stars (orb6.txt) gives each
orbit's seven Campbell elements: period P, time of periastron T,
eccentricity e, semi-major axis a, inclination i, position angle of the node
(Omega) and argument of periastron (omega), with the system's WDS
designation, its discoverer designation and components, HD and HIP numbers,
the orbit's grade and its reference. The table (tools/orbits.csv, beside
this module) holds, for one SAC row each, the orbit the derivation chose for
it, its elements in years, arcseconds and degrees as orb6.txt gives them.
The separation and position angle at an epoch come from the Thiele-Innes
constants and Kepler's equation. Python 3 standard library only.
"""

import csv
import io
import math
import re
from decimal import Decimal

# The year for which the catalogue gives the separations and position angles
# of the binaries with an orbit.
EPOCH = 2027.0

COLUMNS = ("constellation", "sac_name", "component", "wds", "discoverer", "period_years",
           "periastron_year", "eccentricity", "semi_major_axis_arcsec", "inclination_deg",
           "node_deg", "periastron_argument_deg", "grade", "reference", "source")


ELEMENT_COLUMNS = ("period_years", "periastron_year", "eccentricity", "semi_major_axis_arcsec",
                   "inclination_deg", "node_deg", "periastron_argument_deg")


class Orbit:
    def __init__(self, record):
        self.con, self.name, self.comp = record["constellation"], record["sac_name"], record["component"]
        self.wds, self.discoverer = record["wds"], record["discoverer"]
        (self.period, self.periastron, self.eccentricity, self.axis, self.inclination, self.node,
         self.argument) = (float(record[c]) for c in ELEMENT_COLUMNS)
        self.grade, self.reference, self.source = record["grade"], record["reference"], record["source"]
        self.used = False

    def elements(self):
        return (self.period, self.periastron, self.eccentricity, self.axis, self.inclination, self.node,
                self.argument)

    def key(self):
        return (self.con, " ".join(self.name.split()), self.comp)

    def label(self):
        return f"{self.name} {self.comp}".strip()

    def position(self, year):
        """(separation in arcseconds, position angle in degrees from north
        through east) of the companion at the year."""
        w, node, i = (math.radians(x) for x in (self.argument, self.node, self.inclination))
        a = self.axis
        # The Thiele-Innes constants: the orbit's ellipse projected on the sky,
        # x towards the north and y towards the east.
        A = a * (math.cos(w) * math.cos(node) - math.sin(w) * math.sin(node) * math.cos(i))
        B = a * (math.cos(w) * math.sin(node) + math.sin(w) * math.cos(node) * math.cos(i))
        F = a * (-math.sin(w) * math.cos(node) - math.cos(w) * math.sin(node) * math.cos(i))
        G = a * (-math.sin(w) * math.sin(node) + math.cos(w) * math.cos(node) * math.cos(i))
        e = self.eccentricity
        E = eccentric_anomaly(2 * math.pi * (year - self.periastron) / self.period, e)
        X, Y = math.cos(E) - e, math.sqrt(1 - e * e) * math.sin(E)
        north, east = A * X + F * Y, B * X + G * Y
        return math.hypot(north, east), math.degrees(math.atan2(east, north)) % 360


def eccentric_anomaly(mean_anomaly, e):
    """E with E - e sin E = M, by Newton's method (from pi for the very
    eccentric orbits, where starting from M may overshoot). M is taken from
    0 to 2 pi: from pi, Newton's method converges for every M there and every
    e below 1, but not for a negative M, a date before the periastron, which
    may run away for e above 0.8."""
    M = math.fmod(mean_anomaly, 2 * math.pi)
    if M < 0:
        M += 2 * math.pi
    E = math.pi if e > 0.8 else M
    for _ in range(100):
        step = (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
        E -= step
        if abs(step) < 1e-12:
            break
    return E


def parse_orbits(text, stop):
    """The table's orbits by (constellation, SAC name, component); `stop`
    is called with the message for an entry that cannot be read."""
    orbits = {}
    reader = csv.DictReader(io.StringIO(text))
    if tuple(reader.fieldnames or ()) != COLUMNS:
        stop(f"orbits: the header is not {','.join(COLUMNS)}")
    for record in reader:
        try:
            o = Orbit(record)
        except (TypeError, ValueError):
            stop(f"orbits: {record.get('sac_name')} {record.get('component')}: an element is not a number")
            continue
        if not (o.period > 0 and 0 <= o.eccentricity < 1 and o.axis > 0):
            stop(f"orbits: {o.label()}: P and a must be positive and e lie in [0, 1)")
        elif not o.source.strip() or not o.reference.strip():
            stop(f"orbits: {o.label()} names no source")
        elif o.key() in orbits:
            stop(f"orbits: {o.label()} stands twice")
        else:
            orbits[o.key()] = o
    return orbits


def at_epoch(orbit, epoch=EPOCH):
    """The separation and position angle at the epoch as Decimals of six
    places, which the catalogue then rounds to its tenth of an arcsecond and
    whole degree."""
    sep, pa = orbit.position(epoch)
    return Decimal(f"{sep:.6f}"), Decimal(f"{pa:.6f}")


# ---------------------------------------------------------------- orb6.txt

# The grades of the Sixth Catalog: 1 definitive, 2 good, 3 reliable,
# 4 preliminary, 5 indeterminate; 7, 8 and 9 mark orbits of other kinds
# (astrometric, interferometric or spectroscopic) that give no usable
# visual ephemeris.
DAYS_PER_YEAR = 365.25
JULIAN_DATE_J2000 = 2451545.0
# A time of periastron given as a date: the reduced Julian date (JD - 2400000)
# for unit d, the modified one (JD - 2400000.5) for unit m.
DATE_OFFSETS = {"d": 2400000.0, "m": 2400000.5}


class CatalogOrbit:
    """One orbit of orb6.txt: the system, the pair and the elements (in years,
    arcseconds and degrees, or None where the catalogue gives none that a
    position can be computed from)."""

    def __init__(self, line, next_line):
        def col(a, b, text=line):
            return text[a - 1:b]

        self.ra, self.dec = col(1, 9), col(10, 18)
        self.wds = col(20, 29).strip()
        self.code, self.components = split_discoverer(col(31, 44))
        hd = re.match(r"[0-9]+", col(46, 51).strip())
        self.hd = int(hd.group()) if hd else None
        hip = col(46, 51, next_line.ljust(60)).strip()
        self.hip = int(hip) if hip.isdigit() else None
        self.grade = col(151, 151).strip()
        self.reference = col(160, 170).strip()
        # The pair's magnitudes (V, or another band where it has no V).
        self.magnitudes = (number(col(55, 59)), number(col(55, 59, next_line.ljust(60))))
        self.elements = read_elements(col(62, 72), col(74, 74), col(77, 85), col(86, 86), col(89, 96),
                                      col(99, 106), col(110, 120), col(122, 122), col(125, 132), col(135, 142))
        self.position = sexagesimal_position(self.ra, self.dec)

    def discoverer(self):
        """The discoverer code, number and components as orb6.txt writes
        them ("STF1110AB", "STF  73AB"), as the table of orbits cites it."""
        return (self.code or "") + self.components

    def year_of_reference(self):
        m = re.search(r"[0-9]{4}", self.reference)
        return int(m.group()) if m else 0


def split_discoverer(field):
    """The WDS discoverer designation of a pair ("STF  73AB", "STF1110AB,C",
    "H N  28AB", "A  2984") as its code and number ("STF  73", "A  2984")
    and its components ("AB", "AB,C", "Aa,Ab", ""); (None, "") where the
    field holds a star's name instead ("eps Aql", "V523 Cas")."""
    code, components = field[:7], field[7:].strip()
    if not re.fullmatch(r"[A-Za-z][A-Za-z ]{0,3} *[0-9]{1,4}", code.strip()) or \
            (components and not re.fullmatch(r"[A-Z][A-Za-z0-9]*(,[A-Z0-9][A-Za-z0-9]*)?", components)):
        return None, ""
    return code, components


def read_elements(period, period_unit, axis, axis_unit, inclination, node, periastron, periastron_unit, e, omega):
    """The elements in years, arcseconds and degrees, or None where one is
    missing ('.') or in a unit that is no visual orbit's (hours, minutes)."""
    values = [number(x) for x in (period, axis, inclination, node, periastron, e, omega)]
    if any(v is None for v in values):
        return None
    p, a, i, node, t, e, omega = values
    years = {"y": 1.0, "c": 100.0, "d": 1 / DAYS_PER_YEAR}
    if period_unit not in years or axis_unit not in ("a", "m") or periastron_unit not in ("y", "c", "d", "m"):
        return None
    p *= years[period_unit]
    a = a / 1000 if axis_unit == "m" else a
    if periastron_unit in DATE_OFFSETS:
        t = 2000.0 + (t + DATE_OFFSETS[periastron_unit] - JULIAN_DATE_J2000) / DAYS_PER_YEAR
    elif periastron_unit == "c":
        t *= 100.0
    return (p, t, e, a, i, node, omega)


def number(text):
    """A field of orb6.txt as a number, or None where it holds none ('.',
    blank, a flag): a text of digits with a sign and a point, which float
    always reads."""
    text = text.strip()
    return float(text) if re.fullmatch(r"-?[0-9]*\.?[0-9]*", text) and re.search("[0-9]", text) else None


def sexagesimal_position(ra, dec):
    """(RA, Dec) in degrees from orb6.txt's HHMMSS.ss and +DDMMSS.s."""
    try:
        hours = int(ra[0:2]) + int(ra[2:4]) / 60 + float(ra[4:]) / 3600
        degrees = int(dec[1:3]) + int(dec[3:5]) / 60 + float(dec[5:]) / 3600
    except ValueError:
        return None
    return (hours * 15, -degrees if dec[0] == "-" else degrees)


def parse_orb6(text):
    """Every orbit of orb6.txt: one line a system's orbit, the line after it
    holding the errors and the HIP number."""
    lines = text.split("\n")
    return [CatalogOrbit(line, lines[k + 1] if k + 1 < len(lines) else "")
            for k, line in enumerate(lines) if re.match(r"[0-9]{6}\.[0-9]{2}[+-][0-9]{6}", line)]


# ------------------------------------------------------- an orbit's pair

# The grades whose orbits place a row (definitive, good, reliable); the
# preliminary and indeterminate orbits (4, 5) only confirm which measure is
# the pair's. Orbits of grades 7 to 9 give no visual ephemeris.
PLACING_GRADES = ("1", "2", "3")
CONFIRMING_GRADES = ("4", "5")
# An undated measure belongs to an orbit's pair when it lies on the orbit's
# apparent ellipse: SAC 4.0 takes its figures from the observing literature,
# which quotes measures of any age back to F. G. W. Struve's of the 1820s.
# The ellipse is walked in this many steps of time.
ELLIPSE_STEPS = 720
# An orbit passes through a measure when its companion comes this close to
# where the measure puts it: max(0.3", 25 % of the separation).
PATH_TOLERANCE_ARCSEC = 0.3
PATH_TOLERANCE_FRACTION = 0.25


def valid(elements):
    return elements is not None and elements[0] > 0 and elements[3] > 0 and 0 <= elements[2] < 1


class Elements:
    """Elements without a table entry, to compute positions from."""

    def __init__(self, elements):
        (self.period, self.periastron, self.eccentricity, self.axis, self.inclination, self.node,
         self.argument) = elements

    position = Orbit.position


def position_of(orbit, year):
    """(separation, position angle) of a table's or the catalogue's orbit."""
    return orbit.position(year) if isinstance(orbit, Orbit) else Elements(orbit.elements).position(year)


def offset_between(sep1, pa1, sep2, pa2):
    """The distance between two companions' places (arcseconds), given as
    separation and position angle from one primary."""
    a, b = math.radians(pa1), math.radians(pa2)
    return math.hypot(sep1 * math.sin(a) - sep2 * math.sin(b), sep1 * math.cos(a) - sep2 * math.cos(b))


def passes_through(orbit, separation, position_angle, years=None):
    """Whether the orbit's companion comes within the tolerance of where the
    measure puts it: in one of the years, or anywhere on its apparent
    ellipse."""
    if years is None:
        o = orbit if isinstance(orbit, Orbit) else Elements(orbit.elements)
        years = [o.periastron + o.period * k / ELLIPSE_STEPS for k in range(ELLIPSE_STEPS)]
    tolerance = max(PATH_TOLERANCE_ARCSEC, PATH_TOLERANCE_FRACTION * separation)
    return any(offset_between(*position_of(orbit, y), separation, position_angle) <= tolerance for y in years)


def predicts(orbit, year, separation, position_angle):
    """Whether the orbit puts the companion where a dated measure does,
    within the tolerance."""
    return passes_through(orbit, separation, position_angle, years=(year,))


def components_of_label(label):
    """A pair's components in one spelling: SAC's 'ABxC' and orb6.txt's
    'AB,C' are 'AB,C'; an empty label (a system's only pair) and 'A,B' are
    'AB'."""
    label = label.replace("x", ",").replace("X", ",").replace("-", ",")
    if label in ("", "A,B"):
        return "AB"
    return label


def same_components(orbit_components, sac_label):
    return components_of_label(orbit_components) == components_of_label(sac_label)


# An orbit's pair and a row's have the same stars when the catalogue's
# magnitudes agree with the row's within this.
MAGNITUDE_AGREEMENT = 0.5


def same_stars(orbit, mag1, mag2):
    """Whether the orbit's two magnitudes are the row's (the catalogue gives
    both for most orbits)."""
    v1, v2 = orbit.magnitudes
    return v1 is not None and v2 is not None and abs(v1 - mag1) <= MAGNITUDE_AGREEMENT \
        and abs(v2 - mag2) <= MAGNITUDE_AGREEMENT


SOURCE = "Sixth Catalog of Orbits of Visual Binary Stars (orb6.txt, orbits published to 2023)"


def element_text(value):
    return f"{value:.10g}"


def table_text(pairs, constellations):
    """The table of orbits for (entry, catalogue orbit) pairs: header and one
    line an orbit, in the order of the constellation table and SAC's rows."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(COLUMNS)
    for e, o in sorted(pairs, key=lambda p: (constellations.index(p[0].row.con) if p[0].row.con in constellations
                                             else len(constellations), p[0].row.index)):
        writer.writerow([e.row.con, " ".join(e.row.name.split()), e.row.comp, o.wds, o.discoverer(),
                         *(element_text(x) for x in o.elements), o.grade, o.reference, SOURCE])
    return out.getvalue()
