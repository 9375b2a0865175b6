#!/usr/bin/env python3
"""Derives Tarel's double-star catalogue (data/doubles.csv) from public data.

    derive_catalogue.py SAC_DBL40_TXT BSC5_DAT HIP_SAO_HD_HR_DAT ORB6_TXT WDS_HIP_LAST_DAT OUT_CSV

Inputs: the Saguaro Astronomy Club Double Star Database 4.0 (sac_dbl40.txt),
the Yale Bright Star Catalogue, 5th revised edition (bsc5.dat), the Hipparcos
cross-identification table of HIP, SAO, HD and HR numbers (hip_sao_hd_hr.dat),
the Sixth Catalog of Orbits of Visual Binary Stars (orb6.txt), the
Washington Double Star Catalog's last measures of the Hipparcos pairs
(wds_hip_last.dat), and the project's own tables beside this script: the
corrections to SAC (tools/sac_corrections.csv), each entry with its evidence,
and the rows' orbits (tools/orbits.csv), which must be what the Sixth Catalog
gives (--write-orbits rebuilds it). The rules are those of data/README.md.
The result depends on the input files alone (no clock, no locale, no hash
order), so a rerun reproduces the CSV byte for byte. Python 3 standard library
only.
"""

import argparse
import collections
import csv
import io
import math
import os
import re
import sys
from decimal import ROUND_HALF_UP, Decimal

# The orbit table and the aperture rule live beside this script; importing
# them must leave no byte-code in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import aperture_rule  # noqa: E402
import designations  # noqa: E402
import orbits  # noqa: E402
import wds_measures  # noqa: E402

# The program's constellation table: the catalogue holds these 57, in this
# order.
CONSTELLATIONS = (
    "AND ANT AQL AQR ARI AUR BOO CAE CAM CAP CAS CEP CET CMA CNC COL COM CRB CRT CRV "
    "CVN CYG DEL DRA EQU ERI FOR GEM HER HYA LAC LEO LEP LIB LYN LYR MON OPH ORI PEG "
    "PSA PSC PUP PYX SCL SCO SCT SER SEX SGE SGR TAU TRI UMA UMI VIR VUL"
).split()

# Greek letter names as SAC spells them, and the Bright Star Catalogue's
# three-letter abbreviations (Mu, Nu, Xi, Pi keep two letters).
GREEK = {
    "Alpha": "Alp", "Beta": "Bet", "Gamma": "Gam", "Delta": "Del", "Epsilon": "Eps",
    "Zeta": "Zet", "Eta": "Eta", "Theta": "The", "Iota": "Iot", "Kappa": "Kap",
    "Lambda": "Lam", "Mu": "Mu", "Nu": "Nu", "Xi": "Xi", "Omicron": "Omi", "Pi": "Pi",
    "Rho": "Rho", "Sigma": "Sig", "Tau": "Tau", "Upsilon": "Ups", "Phi": "Phi",
    "Chi": "Chi", "Psi": "Psi", "Omega": "Ome",
}
# SAC's shortened spellings ("UPSLN CAS 1").
GREEK_SPELLINGS = {"Upsln": "Upsilon"}

COLUMNS = (
    "constellation,name,hd_number,ra_hours,ra_minutes,dec_degrees,dec_minutes,"
    "mag1,mag2,separation,position_angle,colourful,multiple,test_pair,min_aperture_mm,epoch,"
    "wds,discoverer,components,ra_j2000,dec_j2000,"
    "period_years,periastron_year,eccentricity,semi_major_axis_arcsec,inclination_deg,node_deg,"
    "periastron_argument_deg,orbit_grade,orbit_reference"
)

CATALOGUE_SIZE = 605
# The BSC stars of a designation that may be a pair's star lie within this
# distance of the SAC position (SAC positions are good to a few arcminutes,
# with a handful of rows off by up to about 25').
CONFIRM_RADIUS_ARCMIN = 30.0
# A star known by no designation of the BSC: a BSC star this close.
POSITION_MATCH_ARCMIN = 3.0
# A pair that SAC lists under a discoverer's code is a designated star's when
# its position lies this close to that BSC star (and, found by position alone,
# its primary's magnitude agrees).
NEAR_STAR_ARCMIN = 1.5
# SAC and the BSC agree on a magnitude within this, on a position within
# POSITION_AGREEMENT_ARCMIN; larger differences need a decision in the table
# of corrections.
MAGNITUDE_AGREEMENT = Decimal("0.5")
POSITION_AGREEMENT_ARCMIN = 5.0
# The BSC's V of a star whose companion stands closer than this is the light
# of both, when the companion has no entry of its own.
CLOSE_PAIR_ARCSEC = 10.0
# The separation of a binary in the BSC and in SAC may differ by this factor
# (gamma Vir: 4.1" and 1.0"), its magnitude difference staying the same.
BINARY_MOTION_FACTOR = 5.0
# Two BSC stars of one close pair (within NEAR_EQUAL_PAIR_ARCMIN) whose V
# magnitudes lie this close to the same SAC magnitude cannot be told apart by
# it: the brighter is the primary.
NEAR_EQUAL_MAGNITUDE = Decimal("0.1")
NEAR_EQUAL_PAIR_ARCMIN = 1.0
# The BSC holds a pair's companion too when a star of the designation stands
# at the pair's separation from the primary, within max(10", 50 %): the
# BSC's positions of close pairs are rough.
PAIR_TOLERANCE_ARCSEC = 10.0
PAIR_TOLERANCE_FRACTION = 0.5
# A companion is a BSC star of its own when one stands this close to where
# the separation and position angle put it: max(3", 30 % of the separation).
COMPANION_TOLERANCE_ARCSEC = 3.0
COMPANION_TOLERANCE_FRACTION = 0.3
# Two rows describe one pair when they have one primary and their
# companions' offsets from it agree within max(2", 20 % of the larger
# separation).
REPEAT_OFFSET_ARCSEC = 2.0
REPEAT_OFFSET_FRACTION = 0.2
# A row whose separation has lost or gained a digit (84.4" for 284.4") is
# still the pair of another row of its primary: the companion in the same
# direction (within this angle) and of the same magnitude (within
# MAGNITUDE_AGREEMENT), at a separation whose whole arcseconds are the
# other's with one digit more.
MISTYPED_ANGLE_DEGREES = 25.0
# The check of a row against the BSC's two stars of the pair: the separation
# from their positions agrees within this fraction and the position angle
# within this angle, or within what the positions' rounding (to 0.1 s of
# right ascension and 1" of declination) and the stars' relative proper
# motion over BSC_PAIR_YEARS allow. Closer pairs than BSC_PAIR_MIN_ARCSEC
# are not measured this way: the BSC gives their stars rough or one
# position, and binaries that close move.
BSC_PAIR_FRACTION = 0.1
BSC_PAIR_ANGLE_DEGREES = 10.0
BSC_PAIR_ROUNDING_ARCSEC = 2.0
BSC_PAIR_YEARS = 50.0
BSC_PAIR_MIN_ARCSEC = 10.0
# SAC 4.0 is dated 4 July 2008: a year in its notes from 2008 on (a year
# alone cannot be placed before July) is a forecast, not a measure.
SAC_PUBLISHED_YEAR = 2008
# A row and the WDS's last measure led by its first star are one pair when
# their companions stand within max(0.5", 20 % of the larger separation);
# within a factor of 2 in separation and 45 degrees in angle they may be, and
# the table of corrections decides.
SAME_PAIR_ARCSEC = 0.5
SAME_PAIR_FRACTION = 0.2
SAME_SEPARATION_FACTOR = 1.2
SAME_DIRECTION_DEGREES = 15.0
MOVING_PAIR_FACTOR = 1.5
MOVING_PAIR_DEGREES = 30.0
NEAR_MEASURE_FACTOR = 2.0
NEAR_MEASURE_DEGREES = 45.0
# A pair that SAC joins to a third star as one (AB in AB-C) is at most half
# as wide as that star's separation.
HIERARCHY_FACTOR = 2
# The BSC's positions of two stars tell which side of the first star the
# other lies on from this separation on (they are given to 0.1 s of right
# ascension and 1" of declination).
BSC_SIDE_MIN_ARCSEC = 3.0
TEST_PAIR_MAX_DELTA_MAG = Decimal("0.5")
TEST_PAIR_MAX_SEPARATION = Decimal("3.0")
# SAC notes that call a system a triple or more.
MULTIPLE_NOTE = re.compile(r"\b(triple|quadruple|multiple)\b", re.IGNORECASE)

CORRECTABLE_FIELDS = ("R.A.", "DEC.", "Mag", "Mag2", "SEP", "PA")
# The table's decision on a WDS measure that may be a row's pair: its SAC
# text is the measure ("2015 2.6 208": year, separation, angle), its value
# "taken" or "not taken".
MEASURE_FIELD = "WDS"
MEASURE_DECISIONS = ("taken", "not taken")


# ---------------------------------------------------------------- reading


class SacRow:
    def __init__(self, index, fields):
        (self.con, self.name, self.ra, self.dec, self.comp, self.other, self.mag1,
         self.mag2, self.sep, self.pa, self.notes, _u2k, _tirion, _bsa, self.sao) = fields
        self.index = index  # position in the SAC file, from 0

    def label(self):
        return f"{self.name} {self.comp}".strip()


def parse_sac(text, source="SAC"):
    rows = []
    for line in text.split("\n")[1:]:
        if not line.strip():
            continue
        fields = [x.strip() for x in line.split("|")[1:-1]]
        if len(fields) != 15:
            sys.exit(f"{source}: a line with {len(fields)} fields: {line!r}")
        rows.append(SacRow(len(rows), fields))
    return rows


class BscStar:
    def designation(self):
        """The BSC's own designation: Bayer letter with superscript, or the
        Flamsteed number; empty when it has neither."""
        return self.bayer + self.superscript if self.bayer else self.flamsteed


def parse_bsc(text):
    stars = []
    for line in text.split("\n"):
        if not line.strip():
            continue
        line = line.ljust(197)

        def col(a, b):
            return line[a - 1:b]

        s = BscStar()
        s.hr = int(col(1, 4))
        s.flamsteed = col(5, 7).strip()
        s.bayer = col(8, 10).strip()
        s.superscript = col(11, 11).strip()
        s.con = col(12, 14).strip().upper()
        s.hd = int(col(26, 31)) if col(26, 31).strip() else None
        v = col(103, 107).strip()
        s.vmag = Decimal(v) if v else None
        n = col(195, 196).strip()
        s.components = int(n) if n else 0
        s.pair_label = col(191, 194).strip()
        # The component letter of the star in Aitken's double-star catalogue
        # (ADS): "A", "B", "BC"; empty where it has none.
        s.ads_component = col(50, 51).strip()
        pm_ra, pm_dec = number(col(149, 154).strip()), number(col(155, 160).strip())
        s.proper_motion = (float(pm_ra or 0), float(pm_dec or 0))  # arcseconds a year
        s.pair_delta = number(col(181, 184).strip())
        sep = number(col(185, 190).strip())
        s.pair_separation = float(sep) if sep is not None else None
        s.position = None
        ra, dec = col(76, 83), col(84, 90)
        if ra.strip() and dec.strip():
            ra_deg = (int(ra[0:2]) + int(ra[2:4]) / 60 + float(ra[4:8]) / 3600) * 15
            dec_deg = int(dec[1:3]) + int(dec[3:5]) / 60 + int(dec[5:7]) / 3600
            s.position = (ra_deg, -dec_deg if dec[0] == "-" else dec_deg)
            s.ra_text, s.dec_text = ra, dec
        stars.append(s)
    return stars


def parse_hipparcos_numbers(text):
    """("HR", n), ("HD", n) or ("SAO", n) -> the HIP numbers that the
    cross-identifications give that star (the table lacks some HD numbers
    that it gives the HR and SAO numbers of: HIP 95947, Albireo)."""
    hips = {}
    for line in text.split("\n")[1:]:
        fields = line.rstrip("\r").split("\t")
        if len(fields) < 5 or not fields[0].strip().isdigit():
            continue
        for catalogue, number in (("SAO", fields[2]), ("HD", fields[3]), ("HR", fields[4])):
            if number.strip().isdigit():
                hips.setdefault((catalogue, int(number)), []).append(int(fields[0]))
    return hips


def parse_cross_identifications(text):
    """SAO number -> the HD numbers that the table gives it."""
    hd_of_sao = {}
    for line in text.split("\n")[1:]:
        fields = line.split("\t")
        if len(fields) < 4 or not fields[2].strip() or not fields[3].strip():
            continue
        hd_of_sao.setdefault(int(fields[2]), set()).add(int(fields[3]))
    return hd_of_sao


class Correction:
    """One entry of the table of corrections: SAC's text of a field of one
    row, the text used instead (the same text where SAC's value is kept
    against the BSC), and the evidence."""

    def __init__(self, record):
        self.con, self.name, self.comp = record["constellation"], record["sac_name"], record["component"]
        self.field, self.sac_value, self.value = record["field"], record["sac_value"], record["value"]
        self.evidence = record["evidence"]
        self.used = False

    def key(self):
        return (self.con, " ".join(self.name.split()), self.comp, self.field)

    def keeps(self):
        return self.value == self.sac_value


def parse_corrections(text):
    corrections = {}
    for record in csv.DictReader(io.StringIO(text)):
        c = Correction(record)
        if c.field not in CORRECTABLE_FIELDS + (MEASURE_FIELD,):
            sys.exit(f"corrections: unknown field {c.field!r} for {c.name} {c.comp}")
        if c.field == MEASURE_FIELD and c.value not in MEASURE_DECISIONS:
            sys.exit(f"corrections: {c.name} {c.comp} WDS must be " + " or ".join(MEASURE_DECISIONS))
        if not c.evidence.strip():
            sys.exit(f"corrections: {c.name} {c.comp} {c.field} gives no evidence")
        if c.key() in corrections:
            sys.exit(f"corrections: {c.name} {c.comp} {c.field} stands twice")
        corrections[c.key()] = c
    return corrections


def read_text(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read()


# ---------------------------------------------------------------- helpers


class Designation:
    """A Bayer letter (with the superscript digits SAC gives: "Theta1/2" has
    two), a Flamsteed number (or two: "16/17"), or a Latin letter, in one
    constellation."""

    def __init__(self, kind, keys, superscripts, con):
        self.kind, self.keys, self.superscripts, self.con = kind, keys, superscripts, con

    def text(self):
        return self.keys[0] + (self.superscripts[0] if len(self.superscripts) == 1 else "")


# Argelander's letters R to Z name variable stars, not Bayer stars.
LATIN_BAYER = re.compile(r"[a-zA-Q]")


def read_designation(text, sac_con, bsc_constellations):
    """The designation that a SAC name (or one of its other names) is, or None.

    "Zeta1 Ant" and "Omega 2 Aqr" are Bayer letters with a superscript,
    "Theta1/2 Ser" one with two, "PI GEM" and "UPSLN CAS 1" SAC's capital
    spellings, "26 And" and "16/17 Dra" Flamsteed numbers, "p Eri" a Latin
    letter. The constellation is the one the name is written with (35 Cam
    stands in SAC's Auriga), or SAC's CON where the name's last word is no
    constellation ("52 0ri").
    """
    words = text.split()
    superscripts = ()
    if len(words) == 3 and re.fullmatch(r"[1-9]", words[2]) and words[1].upper() in bsc_constellations:
        words, superscripts = words[:2], (words[2],)  # "UPSLN CAS 1"
    if len(words) == 3 and re.fullmatch(r"[1-9]", words[1]):
        words, superscripts = [words[0], words[2]], (words[1],)  # "Omega 2 Aqr"
    if len(words) != 2:
        return None
    con = words[1].upper()
    if con not in bsc_constellations:
        con = sac_con
    m = re.fullmatch(r"([A-Za-z]+?)([1-9](?:/[1-9])?)?", words[0])
    if m:
        letter = m.group(1).capitalize()
        letter = GREEK_SPELLINGS.get(letter, letter)
        if letter in GREEK:
            if m.group(2):
                superscripts = tuple(m.group(2).split("/"))
            return Designation("bayer", (GREEK[letter],), superscripts, con)
        if LATIN_BAYER.fullmatch(m.group(1)) and not m.group(2) and not superscripts \
                and words[1].upper() in bsc_constellations:
            return Designation("latin", (m.group(1),), (), con)
    m = re.fullmatch(r"([0-9]+)(?:/([0-9]+))?", words[0])
    if m and not superscripts:
        return Designation("flamsteed", tuple(str(int(g)) for g in m.groups() if g), (), con)
    return None


def system_key(row):
    """The rows of one SAC system share their constellation and name."""
    return (row.con, " ".join(row.name.upper().split()))


def sac_position(row):
    hours, minutes = row.ra.split()
    ra = (int(hours) + float(minutes) / 60) * 15
    sign = -1 if row.dec.startswith("-") else 1
    degrees, arcmin = row.dec.lstrip("+-").split()
    return (ra, sign * (int(degrees) + float(arcmin) / 60))


def distance_arcmin(a, b):
    ra1, d1 = math.radians(a[0]), math.radians(a[1])
    ra2, d2 = math.radians(b[0]), math.radians(b[1])
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(ra1 - ra2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c)))) * 60


def position_angle(a, b):
    """The position angle of b from a, degrees from north through east."""
    east = (b[0] - a[0]) * math.cos(math.radians(a[1]))
    return math.degrees(math.atan2(east, b[1] - a[1])) % 360


def offset_arcsec(separation, position_angle):
    """A companion's offset from its primary, east and north, in arcseconds."""
    pa = math.radians(float(position_angle))
    return (float(separation) * math.sin(pa), float(separation) * math.cos(pa))


def displaced(position, offset):
    """A position moved by an offset (east, north) in arcseconds."""
    ra, dec = position
    return (ra + offset[0] / 3600 / max(math.cos(math.radians(dec)), 1e-9), dec + offset[1] / 3600)


def number(text):
    """A SAC number field as a Decimal, or None when empty or not a number."""
    try:
        return Decimal(text) if re.fullmatch(r"-?[0-9]+(\.[0-9]*)?", text) else None
    except ArithmeticError:
        return None


def tenth(value):
    return value.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP)


def whole(value):
    return int(value.quantize(Decimal("1"), rounding=ROUND_HALF_UP))


def combined_magnitude(magnitudes):
    """The magnitude of the light of several stars together."""
    flux = sum(10 ** (-0.4 * float(m)) for m in magnitudes)
    return Decimal(repr(-2.5 * math.log10(flux)))


def vmag(star):
    return star.vmag if star is not None and star.vmag is not None else None


def label_components(comp):
    """The capital letters of a component label, its separators left out."""
    return {c for c in comp if c.isupper() and c != "X"}


def first_component(comp):
    return comp[0].upper() if comp else "A"


def is_variable(text):
    return "v" in text.lower()  # "var.", "2 v": Mira


# Dated measures in SAC's notes: "2020 2.3 sec PA 344 deg", "In 2024; then
# sep 6.7'' ; PA 118 deg", "Opens rapidly 2010 1.4s PA 24". A year is a
# four-digit number from 1900 to 2099 that no catalogue code (STF 1918)
# stands before; its measure is what follows it up to the next year.
NOTE_YEAR = re.compile(r"(?<![0-9.])(?<![A-Z]{2} )(?<![A-Z]{3} )(19[0-9]{2}|20[0-9]{2})(?![0-9])")
NOTE_SEPARATION = re.compile(r"(?<![0-9.])([0-9]+(?:\.[0-9]+)?)\s*(?:''|\"|s\b|sec\b)")
NOTE_POSITION_ANGLE = re.compile(r"\bPA\s*([0-9]+(?:\.[0-9]+)?)")


def dated_measures(notes):
    """(year, separation or None, position angle or None) for each year in
    the notes that carries a measure."""
    years = list(NOTE_YEAR.finditer(notes))
    measures = []
    for k, m in enumerate(years):
        end = years[k + 1].start() if k + 1 < len(years) else len(notes)
        segment = notes[m.end():end]
        sep = NOTE_SEPARATION.search(segment)
        pa = NOTE_POSITION_ANGLE.search(segment)
        if sep or pa:
            measures.append((int(m.group(1)), Decimal(sep.group(1)) if sep else None,
                             Decimal(pa.group(1)) if pa else None))
    return measures


def newest_measure(notes, before=None):
    """The newest dated separation and the newest dated position angle in
    the notes (each None where no year gives one), with their years; only
    those of years before `before` where it is given."""
    measures = [m for m in dated_measures(notes) if before is None or m[0] < before]
    seps = [(y, s) for y, s, _ in measures if s is not None]
    pas = [(y, p) for y, _, p in measures if p is not None]
    return (max(seps, key=lambda m: m[0]) if seps else None,
            max(pas, key=lambda m: m[0]) if pas else None)


# ---------------------------------------------------------------- the rules


class Group:
    """The rows of one SAC system (one constellation and name), with the
    designation they are read as and the BSC stars it may mean."""

    def __init__(self, rows, designation, how):
        self.rows, self.designation, self.how = rows, designation, how
        led_by_a = any(first_component(r.comp) == "A" for r in rows)
        self.lead = "A" if led_by_a else first_component(rows[0].comp)
        self.family = []       # BSC stars of the designation near the position
        self.primary = None    # the BSC star of its leading star (A), if any
        self.hd = None


class Entry:
    def __init__(self, row, group):
        self.row, self.group = row, group
        self.star = None        # the BSC star of the pair's first component
        self.companion = None   # the BSC star of its second, where it has one
        self.hd = None
        self.near_equator = False
        self.newer = []         # the note's dated measures used: "sep 2020"
        self.orbit = None       # the orbit that places the companion, if any
        self.epoch = None       # the year of the measure used, where dated
        self.pair = None        # the BSC star of the companion, where found
        self.notes = [row.notes]  # SAC's notes of the pair, from its rows
        self.confirming = []    # orbits of grade 4 or 5 of the pair
        self.measure = None     # the WDS's last measure led by the first star
        self.wds = ""           # the WDS designation of the system

    def csv(self):
        fields = [self.con, self.name, self.hd, self.ra_hours, self.ra_minutes,
                  self.dec_degrees, self.dec_minutes, self.mag1, self.mag2, self.separation,
                  self.position_angle, self.colourful, self.multiple, self.test_pair,
                  self.min_aperture_mm, "" if self.epoch is None else self.epoch,
                  self.wds_designation, self.discoverer, self.components, *self.place, *self.orbit_fields()]
        return ",".join(csv_field(f) for f in fields)

    def orbit_fields(self):
        """The elements of the orbit that places the row, as the table of
        orbits writes them, its grade and reference; empty for the other
        rows."""
        if self.orbit is None:
            return [""] * 9
        return [*(orbits.element_text(x) for x in self.orbit.elements()), self.orbit.grade, self.orbit.reference]


class Deriver:
    def __init__(self, sac, bsc, hd_of_sao, corrections, size=CATALOGUE_SIZE, catalog_orbits=None,
                 last_measures=None, hip_numbers=None, orbit_table_text="", rebuild_orbit_table=False):
        self.size = size
        # The table of orbits as its file reads (empty: no table), and its
        # orbits by row.
        self.orbit_table_text = orbit_table_text
        self.orbits = orbits.parse_orbits(orbit_table_text, sys.exit) if orbit_table_text else {}
        # The Sixth Catalog's orbits (None: the table of orbits is taken as it
        # is, unchecked), the WDS's last measures by HIP number, and the HIP
        # numbers of each HR, HD and SAO number.
        self.catalog_orbits = catalog_orbits
        self.last_measures = last_measures or {}
        self.hip_numbers = hip_numbers or {}
        self.rebuild_orbit_table = rebuild_orbit_table
        self.sac = sac
        self.bsc = bsc
        self.hd_of_sao = hd_of_sao
        self.corrections = corrections
        self.bsc_by_hd = {}
        for s in bsc:
            if s.hd is not None and s.position is not None:
                self.bsc_by_hd.setdefault(s.hd, s)
        self.bsc_constellations = {s.con for s in bsc if s.con}
        self.placed = [s for s in bsc if s.position is not None]
        # The stars by whole degree of declination and by constellation, so
        # that a search near a position reads a few bands only.
        self.bands, self.by_con = {}, {}
        for s in self.placed:
            self.bands.setdefault(math.floor(s.position[1]), []).append(s)
            self.by_con.setdefault(s.con, []).append(s)
        self.apply_corrections()
        self.sac_groups = {}
        for row in sac:
            self.sac_groups.setdefault(system_key(row), []).append(row)
        rows = {(r.con, " ".join(r.name.split()), r.comp) for r in sac}
        stray = [o for o in self.orbits.values() if o.key() not in rows]
        if stray:
            sys.exit("orbits: no SAC row for " + ", ".join(f"{o.con} {o.label()}" for o in stray))

    # The table's corrections replace SAC's texts before anything else reads
    # them; an entry whose SAC text is not the file's is a stale entry.
    def apply_corrections(self):
        attribute = {"R.A.": "ra", "DEC.": "dec", "Mag": "mag1", "Mag2": "mag2", "SEP": "sep", "PA": "pa"}
        for row in self.sac:
            for field, name in attribute.items():
                c = self.corrections.get((row.con, " ".join(row.name.split()), row.comp, field))
                if c is None:
                    continue
                if getattr(row, name) != c.sac_value:
                    sys.exit(f"corrections: {row.label()} {field} reads {getattr(row, name)!r} in SAC, "
                             f"not {c.sac_value!r}")
                setattr(row, name, c.value)
                c.used = True
        unused = [c for c in self.corrections.values() if not c.used and c.field != MEASURE_FIELD]
        if unused:
            sys.exit("corrections: no SAC row for " + ", ".join(f"{c.name} {c.comp} {c.field}" for c in unused))

    def near(self, position, radius, stars=None):
        """The stars (of the BSC, unless given) within radius arcminutes."""
        if stars is None:
            low, high = math.floor(position[1] - radius / 60), math.floor(position[1] + radius / 60)
            stars = [s for band in range(low, high + 1) for s in self.bands.get(band, ())]
        return [s for s in stars if distance_arcmin(position, s.position) <= radius]

    def stars_of(self, designation):
        """The BSC stars of a designation's letter or numbers, whatever their
        superscript (SAC's Zeta2 Lyr is the pair of zeta1 and zeta2)."""
        same = self.by_con.get(designation.con, [])
        if designation.kind == "flamsteed":
            return [s for s in same if s.flamsteed in designation.keys]
        if designation.kind == "bayer":
            return [s for s in same if s.bayer == designation.keys[0]]
        return []

    # ------------------------------------------------------------ candidates

    def groups(self):
        """The candidate systems: SAC systems in the table's constellations
        whose name is a designation, or that an other name or the position
        gives to a designated BSC star. Returns them with the report of how
        many rows each way gave."""
        groups, by_code = [], []
        for key, rows in self.sac_groups.items():
            first = rows[0]
            if first.con not in CONSTELLATIONS:
                continue
            designation = read_designation(first.name, first.con, self.bsc_constellations)
            if designation:
                groups.append(Group(rows, designation, "name"))
                continue
            position = sac_position(first)
            for other in first.other.split(";"):
                d = read_designation(other, first.con, self.bsc_constellations)
                if d and self.near(position, NEAR_STAR_ARCMIN, self.stars_of(d)):
                    groups.append(Group(rows, d, "other name"))
                    break
            else:
                by_code.append(rows)
        # SAC lists some of a system's pairs under the discoverer's code
        # alone (epsilon Hya's STF 1273): they are the system's when they
        # stand at its star, a designated BSC star or the primary of a system
        # found by name, within the agreement of positions, and the primary's
        # magnitude confirms it.
        for g in groups:
            self.identify(g)
        primaries = {id(g.primary): g for g in groups if g.primary is not None}
        for rows in by_code:
            star = self.star_at_position(rows[0], sac_position(rows[0]), primaries)
            if star is None:
                continue
            if id(star) in primaries:
                d = primaries[id(star)].designation
            elif star.bayer:
                d = Designation("bayer", (star.bayer,), (star.superscript,) if star.superscript else (), star.con)
            else:
                d = Designation("flamsteed", (star.flamsteed,), (), star.con)
            groups.append(Group(rows, d, "position"))
        return groups

    def star_at_position(self, row, position, primaries=()):
        """A BSC star within POSITION_AGREEMENT_ARCMIN, designated or the
        primary of a system found by name, whose V magnitude the row's
        primary magnitude (or the pair's combined light) confirms. A row
        without the primary's magnitude (SAC's further pairs of a star, as
        H V 20 AC of 15 Hya) is the star's within NEAR_STAR_ARCMIN."""
        m1, m2 = number(row.mag1), number(row.mag2)
        radius = POSITION_AGREEMENT_ARCMIN if m1 is not None else NEAR_STAR_ARCMIN
        for s in sorted(self.near(position, radius), key=lambda s: distance_arcmin(position, s.position)):
            known = (s.con in CONSTELLATIONS and (s.bayer or s.flamsteed)) or id(s) in primaries
            if known and s.vmag is not None and (m1 is None or magnitudes_agree(m1, m2, s)):
                return s
        return None

    # ------------------------------------------------------- identification

    def identify(self, group):
        """The BSC star of the system's component A and its HD number."""
        first = group.rows[0]
        position = sac_position(first)
        group.family = self.near(position, CONFIRM_RADIUS_ARCMIN, self.stars_of(group.designation))
        magnitude = self.lead_magnitude(group)
        if group.family:
            group.primary = self.choose_primary(group)
            group.hd = group.primary.hd
            return
        # No star of the designation near: a BSC star at the position whose
        # magnitude agrees, then SAC's SAO number through the
        # cross-identifications (unless its star stands far from the pair),
        # then any BSC star at the position.
        here = self.near(position, POSITION_MATCH_ARCMIN)
        agreeing = [s for s in here if s.vmag is not None and magnitude is not None
                    and magnitudes_agree(magnitude, number(first.mag2), s)]
        if agreeing:
            group.primary = component_a(choose(agreeing, magnitude), agreeing)
            group.hd = group.primary.hd
            return
        sao = next((int(r.sao) for r in group.rows if r.sao.isdigit()), None)
        for hd in sorted(self.hd_of_sao.get(sao, ())):
            star = self.bsc_by_hd.get(hd)
            if star is not None and distance_arcmin(position, star.position) > CONFIRM_RADIUS_ARCMIN:
                continue
            group.primary, group.hd = star, hd
            return
        if here:
            group.primary = choose(here, magnitude)
            group.hd = group.primary.hd

    def lead_row(self, group):
        """The row that gives the system's leading star its magnitude: the
        first A-led row (two-letter labels first: ABxC rows may give the
        light of AB together), or where SAC lists no A-led row (Epsilon2 Lyr
        CD), the first row."""
        if group.lead != "A":
            return group.rows[0]
        led_by_a = [r for r in group.rows if first_component(r.comp) == "A"]
        led_by_a.sort(key=lambda r: len(r.comp) > 2)
        return next((r for r in led_by_a if r.mag1), led_by_a[0])

    def lead_magnitude(self, group):
        row = self.lead_row(group)
        return None if is_variable(row.mag1) else number(row.mag1)

    def choose_primary(self, group):
        """The BSC star of the system's leading star. Where the BSC also
        holds its companion, the two stars together are matched to SAC's two
        magnitudes (59 And: SAC's 6.5 and 7.0 are the BSC's 5.63 and 6.10, not
        its 6.10 alone), and where two ways of matching fit alike, the
        brighter BSC star is the brighter SAC star; otherwise the star whose V
        is nearest SAC's magnitude."""
        candidates = self.preferred(group)
        row = self.lead_row(group)
        m1 = self.lead_magnitude(group)
        m2, sep = number(row.mag2), number(row.sep)
        if m1 is None:
            return choose(candidates, None)
        sao = {hd for r in group.rows if r.sao.isdigit() for hd in self.hd_of_sao.get(int(r.sao), ())}
        pairs = []
        # A label that joins pairs (ABxC, ABCD) gives the light of several
        # stars on a side: no two BSC stars to match.
        if m2 is not None and len(label_components(row.comp)) <= 2:
            for a in candidates:
                for b in group.family:
                    if a is b or a.vmag is None or b.vmag is None:
                        continue
                    apart = distance_arcmin(a.position, b.position) * 60
                    if sep is None or abs(apart - float(sep)) <= max(PAIR_TOLERANCE_ARCSEC,
                                                                      PAIR_TOLERANCE_FRACTION * float(sep)):
                        pairs.append((abs(a.vmag - m1) + abs(b.vmag - m2), a))
        if not pairs:
            return choose(candidates, m1)
        best = min(cost for cost, _ in pairs)
        alike = [a for cost, a in pairs if cost - best < NEAR_EQUAL_MAGNITUDE]
        sign = 1 if m1 <= m2 else -1
        best = min(alike, key=lambda a: (sign * a.vmag, a.hd not in sao, a.hr))
        # Of two stars within 0.1 mag of each other, the BSC's component A
        # (65 Psc: HR 231, V 7.1, is A; HR 230, V 7.0, its B).
        return next((a for a in alike if a.ads_component.startswith("A") and not best.ads_component.startswith("A")
                     and abs(a.vmag - best.vmag) <= NEAR_EQUAL_MAGNITUDE), best)

    def preferred(self, group):
        """The family's stars of the superscript SAC names, unless none of
        them has the system's magnitude (SAC's Zeta2 Lyr is led by zeta1)."""
        named = [s for s in group.family if s.superscript in group.designation.superscripts]
        magnitude = self.lead_magnitude(group)
        if named and (magnitude is None or any(
                s.vmag is not None and magnitudes_agree(magnitude, number(group.rows[0].mag2), s) for s in named)):
            return named
        return group.family

    def component_magnitude(self, group, letter):
        """SAC's magnitude of component `letter` of the system, from its rows:
        A's from the lead row, another's as the companion of an A-led row (AC,
        ABxC). A variable's magnitude is not a number to go by (None)."""
        if letter == "A":
            return self.lead_magnitude(group) if group.lead == "A" else None
        for r in group.rows:
            c = r.comp.upper()
            if c.startswith("A") and (c == "A" + letter or c.endswith("X" + letter)):
                m = number(r.mag2)
                if m is not None:
                    return m
        return None

    def first_star(self, entry):
        """The BSC star of the row's first component: A's for an A-led row;
        for a row led by B or C, the star of the designation whose V magnitude
        is that component's (Theta2 of SAC's Theta1/2 Ser BC), else None (the
        BSC does not hold that star on its own)."""
        group, row = entry.group, entry.row
        letter = first_component(row.comp)
        if letter == group.lead:
            return group.primary
        magnitude = self.component_magnitude(group, letter) or number(row.mag1)
        if magnitude is None or group.primary is None:
            return None
        # A star of the system: of the superscripts SAC names (Theta1 Ori's C
        # is not theta2), no farther from A than the system's widest pair.
        widest = max((float(number(r.sep)) for r in group.rows if number(r.sep) is not None), default=0.0)
        others = [s for s in group.family if s is not group.primary and s.vmag is not None
                  and (len(group.designation.superscripts) != 1 or s.superscript in group.designation.superscripts)
                  and distance_arcmin(s.position, group.primary.position) * 60 <= widest + PAIR_TOLERANCE_ARCSEC
                  and abs(s.vmag - magnitude) <= MAGNITUDE_AGREEMENT]
        return choose(others, magnitude) if others else None

    def companion_star(self, entry):
        """The BSC star where the separation and position angle put the
        companion, if the BSC has one there."""
        if entry.star is None:
            return None
        where = displaced(entry.star.position,
                          offset_arcsec(entry.separation, entry.position_angle))
        tolerance = max(COMPANION_TOLERANCE_ARCSEC, COMPANION_TOLERANCE_FRACTION * float(entry.separation))
        near = [s for s in self.near(where, tolerance / 60) if s is not entry.star]
        # The BSC gives some close pairs one position (beta Mon B and C):
        # the magnitude tells them apart.
        return choose(near, entry.mag2) if near else None

    # ---------------------------------------------------------------- values

    def magnitude1(self, entry):
        row, group = entry.row, entry.group
        if row.mag1:
            if is_variable(row.mag1):
                return vmag(entry.star)
            return number(row.mag1)
        # A row that joins a third star to a close pair (ABxC) measures from
        # the pair's light together, where SAC gives both its stars.
        pair = re.match(r"([A-Z]{2})X", row.comp.upper())
        if pair:
            close = [r for r in group.rows if r.comp.upper() == pair.group(1)]
            ab = [(number(r.mag1), number(r.mag2)) for r in close if not is_variable(r.mag1)]
            if ab and None not in ab[0]:
                return tenth(combined_magnitude(ab[0]))
        # A later row of a multiple: its first component's magnitude, else the
        # system's primary (from the rows SAC lists under the star's other
        # names too), else the BSC's V magnitude of its star.
        groups = [group] + [g for g in self.groups_of_star.get(id(group.primary), ()) if g is not group]
        for letter in (first_component(row.comp), "A"):
            for g in groups:
                m = self.component_magnitude(g, letter)
                if m is not None:
                    return m
        return vmag(entry.star)

    def derive(self):
        report = {"candidates": [], "incomplete": [], "no_hd": [], "constellation": [],
                  "repeats": [], "mismatched": [], "left_out": [], "disagreements": [], "explained": [],
                  "forecasts": [], "below_tenth": [], "measures": [], "turned": [], "other_pairs": [],
                  "orbit_measures": [],
                  "corrections": [c for c in self.corrections.values() if not c.keeps()]}
        groups = self.groups()
        for g in groups:
            self.identify(g)
        self.groups_of_star = {}
        for g in sorted(groups, key=lambda g: (g.how != "name", g.rows[0].index)):
            if g.primary is not None:
                self.groups_of_star.setdefault(id(g.primary), []).append(g)
        entries = []
        for g in groups:
            for row in g.rows:
                report["candidates"].append((row, g.how))
                e = Entry(row, g)
                if not self.complete(e, report):
                    continue
                entries.append(e)
        self.name_entries(entries)
        entries = [e for e in entries if self.in_table(e, report)]
        for e in entries:
            self.find_last_measure(e)
        wider = self.wider_pairs_separations(entries)
        entries = self.place_by_orbits(entries, wider, report)
        for e in entries:
            e.companion = self.companion_star(e)
        self.cross_check(entries, report)
        entries = self.drop_mismatched(entries, wider, report)
        kept = self.drop_repeats(entries, report)
        self.take_last_measures(kept, report)
        self.systems(kept)
        chosen = self.select(kept, report)
        # The rows of one star show one position: that of its first row.
        first_row = {}
        for e in chosen:
            first_row.setdefault(primary_identity(e), e.row)
        for e in chosen:
            self.fill(e, first_row[primary_identity(e)])
        self.name_unlabelled_pairs(chosen)
        chosen.sort(key=lambda e: (CONSTELLATIONS.index(e.con), e.ra_total_minutes,
                                   e.position[0], e.row.index))
        return chosen, report

    def name_unlabelled_pairs(self, entries):
        """SAC leaves the label of a system's main pair empty, and that pair
        is its AB. Where that cannot be so, because SAC leaves two or more
        rows of one system unlabelled (42 Ori at 1.6" and at 252") or labels
        another row of it AB (alpha2 Cap AB beside the unlabelled wide pair of
        alpha1 and alpha2), the empty label says nothing of which pair a row
        is: its components are left empty, and the separation tells the rows
        apart."""
        unlabelled = collections.Counter((e.con, e.name) for e in entries if not e.row.comp)
        labelled_ab = {(e.con, e.name) for e in entries if e.row.comp and e.components == "AB"}
        for e in entries:
            system = (e.con, e.name)
            if not e.row.comp and (unlabelled[system] > 1 or system in labelled_ab):
                e.components = ""

    def complete(self, e, report):
        """Fills the entry's star, magnitudes, separation and position angle
        as SAC gives them (with the dated measures of its notes, where any
        was measured before SAC was published); False when the record cannot
        be filled."""
        row, g = e.row, e.group
        if g.hd is None:
            report["no_hd"].append(row)
            return False
        e.star = self.first_star(e)
        e.hd = e.star.hd if e.star is not None else g.hd
        mag1, mag2 = self.magnitude1(e), number(row.mag2)
        sep, pa = number(row.sep), number(row.pa)
        forecasts = [m for m in dated_measures(row.notes) if m[0] >= SAC_PUBLISHED_YEAR]
        if forecasts:
            report["forecasts"].append((e, forecasts))
        newest_sep, newest_pa = newest_measure(row.notes, before=SAC_PUBLISHED_YEAR)
        if newest_sep is not None:
            sep = newest_sep[1]
            e.newer.append(f"separation {newest_sep[0]}")
        if newest_pa is not None:
            pa = newest_pa[1]
            e.newer.append(f"position angle {newest_pa[0]}")
        # The year of the measure: its separation's, or where the notes date
        # the position angle only, that year's ("little change in sep").
        dated = newest_sep or newest_pa
        e.epoch = dated[0] if dated else None
        if mag1 is None or mag2 is None or sep is None or pa is None or sep <= 0:
            report["incomplete"].append(row)
            return False
        e.mag1, e.mag2 = tenth(mag1), tenth(mag2)
        e.sac_measure = (sep, pa)
        e.separation, e.position_angle = tenth(sep), whole(pa) % 360
        e.position = sac_position(row)
        return True

    # ---------------------------------------------------- today's measures

    def find_last_measure(self, e):
        """The WDS's last measure led by the row's first star (through its
        HIP number: by the star's HR number, else its HD number, else, for
        a row led by the system's leading star, SAC's SAO number), and the
        WDS designation of its system."""
        e.measure, e.wds = None, ""
        led = first_component(e.row.comp) == e.group.lead
        # A row led by another star than A is that star's only where the
        # BSC star found for it has its magnitude: SAC's h 3982 BC, found at
        # P Pup (A, 4.1 mag), is led by the 9.3 mag B, which has no number.
        own = e.star is not None and (first_component(e.row.comp) == "A" or e.star.vmag is not None and
                                      magnitudes_agree(e.mag1, e.mag2, e.star, self.alone(e.star)))
        first = [("HR", e.star.hr), ("HD", e.hd)] if own else []
        if led and e.star is None:
            first += [("HD", e.hd)]
        if led and (own or e.star is None) and e.row.sao.isdigit():
            first += [("SAO", int(e.row.sao))]
        system = [("HR", e.group.primary.hr)] if e.group.primary is not None else []
        system += [("HD", e.group.hd)]
        for key in first + system:
            for hip in self.hip_numbers.get(key, ()):
                record = self.last_measures.get(hip)
                if record is None:
                    continue
                e.wds = e.wds or record.wds
                if key in first and record.dated() and e.measure is None:
                    e.measure = record

    def wider_pairs_separations(self, entries):
        """The rows whose magnitudes belong to a closer pair than their
        separation: a row of a pair (AB, BC) in a system where SAC also joins
        that pair to a third star as one (AB-C, A-BC) must be much closer
        than that wider pair, at most half its separation; a row that is not
        gives the wider pair's separation (zeta Cnc AB: A's and B's
        magnitudes at C's 6.0", its AB-C row 5.7"). Returns the caught rows'
        ids, each with the wider row."""
        joined = {}
        for e in entries:
            m = re.fullmatch(r"([A-Z]+)X([A-Z]+)", e.row.comp.upper())
            if m:
                for group in m.groups():
                    if len(group) >= 2:
                        joined.setdefault((system_identity(e), group), []).append(e)
        caught = {}
        for e in entries:
            label = orbits.components_of_label(e.row.comp.upper())
            for wide in joined.get((system_identity(e), label), ()):
                if e.separation * HIERARCHY_FACTOR > wide.separation:
                    caught[id(e)] = wide
        return caught

    def place_by_orbits(self, entries, wider, report):
        """Every row whose pair has an orbit in the table stands where the
        orbit puts it at the catalogue's epoch; where the Sixth Catalog is
        given, the table must be the orbits that it gives the rows' pairs.
        A row that an orbit brings below the catalogue's tenth of an
        arcsecond is left out."""
        if self.catalog_orbits is not None:
            chosen = {id(e): self.choose_orbit(e) for e in entries}
            wanted = orbits.table_text([(e, chosen[id(e)]) for e in entries if chosen[id(e)] is not None],
                                       CONSTELLATIONS)
            if self.rebuild_orbit_table:
                self.orbit_table_text, self.orbits = wanted, orbits.parse_orbits(wanted, sys.exit)
            else:
                self.check_orbit_table(wanted)
        kept = []
        for e in entries:
            e.orbit = self.orbits.get((e.row.con, " ".join(e.row.name.split()), e.row.comp))
            if e.orbit is not None:
                sep, pa = orbits.at_epoch(e.orbit)
                e.newer = [f"orbit {e.orbit.reference} at {orbits.EPOCH}"]
                e.epoch = orbits.EPOCH
                if tenth(sep) <= 0:
                    report["below_tenth"].append((e, sep))
                    continue
                e.separation, e.position_angle = tenth(sep), whole(pa) % 360
            kept.append(e)
        return kept

    def system_orbits(self, e):
        hds = {hd for hd in (e.hd, e.group.hd) if hd is not None}
        return [o for o in self.catalog_orbits if (e.wds and o.wds == e.wds) or o.hd in hds]

    def choose_orbit(self, e):
        """The Sixth Catalog's orbits of the row's pair: those of its system
        (its WDS designation or HD number) on whose apparent ellipse SAC's
        measure lies (whatever its age), or that name the row's components
        and give its two magnitudes (zeta Cnc AB, whose SAC separation is C's;
        7 Tau, whose SAC angle is on no orbit). Of
        those of grades 1 to 3, the best grade and then the newest places the
        row; the others confirm which measure is the pair's (e.confirming).
        Returns the placing orbit or None."""
        sep, pa = (float(x) for x in e.sac_measure)
        pair = []
        for o in self.system_orbits(e):
            if not orbits.valid(o.elements) or o.grade not in orbits.PLACING_GRADES + orbits.CONFIRMING_GRADES:
                continue
            named = orbits.same_components(o.components, e.row.comp) and \
                orbits.same_stars(o, float(e.mag1), float(e.mag2))
            if orbits.passes_through(o, sep, pa) or named:
                pair.append(o)
        placing = [o for o in pair if o.grade in orbits.PLACING_GRADES]
        best = min(placing, key=lambda o: (o.grade, -o.year_of_reference()), default=None)
        e.confirming = [o for o in pair if o is not best]
        return best

    def check_orbit_table(self, wanted):
        """The table of orbits must hold, for every row, the orbit that the
        Sixth Catalog gives its pair, with the catalogue's elements."""
        if wanted != self.orbit_table_text:
            have, want = set(self.orbit_table_text.splitlines()), set(wanted.splitlines())
            sys.exit("orbits: the table is not the Sixth Catalog's orbits of the rows' pairs (--write-orbits "
                     "rebuilds it):" + "".join(f"\n  wanted: {line}" for line in sorted(want - have))
                     + "".join(f"\n  not wanted: {line}" for line in sorted(have - want)))

    def take_last_measures(self, entries, report):
        """Each row without an orbit takes the WDS's last measure of its pair
        with its year: the newest published measure of the pair, and so never
        older than the figures SAC drew on. The measure, led by the row's
        first star, is the row's pair when the companion stands where the row
        puts it (within max(0.5", 20 %)), or on the opposite side (the row's
        angle then measured from the other star), or where an orbit of the
        row's pair of grade 4 or 5 puts it in the measure's year; of the rows
        of one star, the one whose companion is nearest. A measure of the
        opposite side is turned back where the BSC's positions of both stars
        show that its first star is the row's companion (kappa Pup: HIP 37229
        names both). A measure near the row's but outside these (within a
        factor of 2 in separation and 45 degrees in angle) is undecided: the
        table of corrections says whether it is the row's pair."""
        by_record = {}
        for e in entries:
            if e.measure is not None:
                by_record.setdefault(id(e.measure), []).append(e)
        undecided = []
        for rows in by_record.values():
            record = rows[0].measure
            sep, pa = float(record.separation), float(record.position_angle)
            for e in rows:
                if e.orbit is not None:
                    report["orbit_measures"].append((e, record, orbits.predicts(e.orbit, record.year, sep, pa)))
            matches = []
            for e in rows:
                if e.orbit is not None:
                    continue
                how = self.measure_of_pair(e, record)
                if how is not None:
                    matches.append((orbits.offset_between(float(e.separation), e.position_angle, sep,
                                                          pa if how != "opposite" else pa + 180), e, how))
            taker = min(matches, key=lambda m: m[0])[1] if matches else None
            for _, e, how in matches:
                if e is taker:
                    self.take_measure(e, record, how, report)
            for e in rows:
                if e.orbit is not None or e is taker:
                    continue
                decided = self.corrections.get(correction_key(e.row, MEASURE_FIELD))
                if decided is not None:
                    self.decide_measure(e, record, decided, report)
                elif near_measure(e, record) and taker is None:
                    undecided.append(f"{e.row.con} {e.row.label()}: {e.separation}\" at {e.position_angle} deg, "
                                     f"the WDS's {record.wds} {record.year} {record.separation}\" at "
                                     f"{record.position_angle} deg")
                else:
                    report["other_pairs"].append((e, record))
        stale = [c for c in self.corrections.values() if c.field == MEASURE_FIELD and not c.used]
        if stale:
            sys.exit("corrections: no undecided WDS measure for " + ", ".join(f"{c.name} {c.comp}" for c in stale))
        if undecided:
            sys.exit("the WDS's last measure may be the row's pair, and the table of corrections says nothing "
                     "(field WDS: 'taken' or 'not taken'):\n  " + "\n  ".join(undecided))

    def measure_of_pair(self, e, record):
        sep, pa = float(record.separation), float(record.position_angle)
        if same_place(float(e.separation), e.position_angle, sep, pa):
            return "same"
        if any(orbits.predicts(o, record.year, sep, pa) for o in e.confirming):
            return "orbit"
        if same_place(float(e.separation), e.position_angle, sep, pa + 180):
            return "opposite"
        return None

    def take_measure(self, e, record, how, report):
        pa = whole(record.position_angle) % 360
        if how == "opposite":
            bsc = self.bsc_angle(e)
            if bsc is not None and turn(bsc, pa) > 90:
                pa = (pa + 180) % 360
                how = "from the companion"
            report["turned"].append((e, record, how))
        report["measures"].append((e, record, e.separation, e.position_angle))
        e.separation, e.position_angle = tenth(record.separation), pa
        e.epoch = record.year
        e.newer = [f"WDS {record.year}"]

    def decide_measure(self, e, record, correction, report):
        correction.used = True
        if correction.sac_value != measure_text(record):
            sys.exit(f"corrections: {e.row.label()} WDS reads {measure_text(record)!r}, not {correction.sac_value!r}")
        if correction.value == "taken":
            self.take_measure(e, record, "decided", report)
        else:
            report["other_pairs"].append((e, record))

    def bsc_angle(self, e):
        """The position angle from the row's first star to its companion by
        their BSC positions, where the BSC holds both far enough apart to
        tell the side."""
        if e.star is None or e.pair is None:
            return None
        if not bsc_shows_side(distance_arcmin(e.star.position, e.pair.position) * 60, float(e.separation)):
            return None
        return position_angle(e.star.position, e.pair.position)

    # ----------------------------------------------------------------- names

    def name_entries(self, entries):
        """The name and constellation of each row, from the star of its first
        component (or, where the BSC does not hold that star on its own, of
        the system's primary): a Bayer letter before a Flamsteed number (1 Equ
        is epsilon Equ), the BSC's first, then SAC's where the BSC gives the
        star none and places SAC's letter on no other star (omicron1 Cyg, 31
        Cyg in the BSC); then the BSC's Flamsteed number; then SAC's own
        designation, unless the BSC places it elsewhere (SAC's Rho Eri is p
        Eri), when the designation among SAC's other names is taken."""
        # What SAC writes for each BSC star: whether any of its rows gives a
        # superscript, and the widest of its pairs.
        written, widest = {}, {}
        for e in entries:
            star = e.star or e.group.primary
            if star is not None:
                written[star.hr] = written.get(star.hr, False) or bool(e.group.designation.superscripts)
                widest[star.hr] = max(widest.get(star.hr, 0.0), float(e.separation))
        for e in entries:
            star = e.star or e.group.primary
            sac = e.group.designation
            if star is not None and star.bayer:
                e.con, e.name = star.con, self.bsc_name(star, written[star.hr], widest[star.hr])
            elif sac.kind == "bayer" and not self.contradicted(sac, star):
                e.con, e.name = sac.con, sac.text()
            elif star is not None and star.flamsteed:
                e.con, e.name = star.con, star.flamsteed
            else:
                d = sac
                if self.contradicted(sac, star):
                    d = self.other_designation(e.row) or sac
                e.con, e.name = d.con, d.text()
            if len(e.name) > 4:
                sys.exit(f"name {e.name!r} of {e.row.label()!r} does not fit 4 characters")

    def contradicted(self, designation, star):
        """Whether the BSC gives a SAC designation's letter or number to
        another star of the constellation (not the pair's own, nor one within
        a few arcminutes of it): SAC's Omicron4 Cnc, where the BSC's omicron1
        and omicron2 Cnc stand 17 degrees away."""
        others = [s for s in self.stars_of(designation) if s is not star]
        if star is not None:
            others = [s for s in others if distance_arcmin(s.position, star.position) > POSITION_MATCH_ARCMIN]
        return bool(others)

    def bsc_name(self, star, superscript_written, widest_arcsec):
        """A BSC star's designation as a row's name. Where SAC writes the
        letter without a superscript in every row of the star, and the BSC's
        other superscripts of that letter are this system's own stars (gamma1
        and gamma2 And are the pair itself), the superscript is left out, as
        observers write it."""
        if star.superscript and not superscript_written:
            others = [s for s in self.by_con.get(star.con, []) if s.bayer == star.bayer
                      and s.superscript != star.superscript]
            if all(distance_arcmin(star.position, s.position) * 60 <= widest_arcsec + 10 for s in others):
                return star.bayer
        return star.bayer + star.superscript

    def other_designation(self, row):
        for other in row.other.split(";"):
            d = read_designation(other, row.con, self.bsc_constellations)
            if d:
                return d
        return None

    def in_table(self, e, report):
        if e.con in CONSTELLATIONS:
            return True
        report["constellation"].append(e.row)
        return False

    # ---------------------------------------------------------- cross-check

    def cross_check(self, entries, report):
        """Every difference of more than 0.5 mag or 5' between SAC (as
        corrected) and the BSC must have its entry in the table: SAC's value
        kept, with the reason (a BSC V of two stars' light, a variable)."""
        missing = []
        for e in entries:
            row = e.row
            checks = []
            placed = e.star or e.group.primary
            if placed is not None:
                d = distance_arcmin(sac_position(row), placed.position)
                if d > POSITION_AGREEMENT_ARCMIN:
                    checks.append((("R.A.", "DEC."), f"{row.ra} {row.dec}", f"{d:.0f}' from HR {placed.hr}"))
            # The BSC's V is the pair's light together where it holds the
            # companion under no V of its own (epsilon Ari: both entries 4.63).
            together = e.companion is None or (e.star is not None and e.companion.vmag == e.star.vmag)
            compared = []
            if e.star is not None and row.mag1 and not is_variable(row.mag1) and e.star.vmag is not None:
                compared.append(("Mag", row.mag1, e.star, magnitude_agreement(
                    e.mag1, e.mag2 if together else None, e.star, self.alone(e.star))))
            if e.companion is not None and e.companion.vmag is not None:
                compared.append(("Mag2", row.mag2, e.companion, magnitude_agreement(
                    e.mag2, e.mag1 if together else None, e.companion)))
            for field, sac, star, how in compared:
                if how is None:
                    checks.append(((field,), sac, f"HR {star.hr} V {star.vmag}"))
                elif how != "V":
                    report["explained"].append((e, field, star, how))
            checks += self.pair_checks(e, missing)
            for fields, sac, bsc in checks:
                decided = [self.corrections.get((row.con, " ".join(row.name.split()), row.comp, f))
                           for f in fields]
                decided = [c for c in decided if c is not None]
                if not decided:
                    missing.append(f"{row.con} {row.label()}: {'/'.join(fields)} {sac}, BSC {bsc}")
                report["disagreements"].extend((e, c) for c in decided)
        if missing:
            sys.exit("SAC and the BSC disagree, and the table of corrections says nothing:\n  "
                     + "\n  ".join(missing))
        flagged = {id(c) for _, c in report["disagreements"]}
        stale = [c for c in self.corrections.values() if c.keeps() and id(c) not in flagged]
        if stale:
            sys.exit("corrections: SAC's value is kept where SAC and the BSC agree: "
                     + ", ".join(f"{c.name} {c.comp} {c.field}" for c in stale))

    def pair_star(self, e):
        """The BSC star of the row's companion, wherever the BSC holds both
        stars of the pair: the star where the separation and position angle
        put it; else, within twice the separation, a star whose V is the
        companion's magnitude, or for a row led by the system's leading star,
        a star of its designation within 0.5 mag of the first star's V (a
        near-equal pair, or the BSC's V of both stars together: delta Ser).
        SAC's numbers may be the ones that are wrong: 11 Cam's companion is
        12 Cam, 180" away, not 108.5"."""
        if e.star is None:
            return None
        if e.companion is not None:
            return e.companion
        radius = 2 * float(e.separation) + PAIR_TOLERANCE_ARCSEC
        led = first_component(e.row.comp) == e.group.lead
        named = e.group.designation.superscripts
        family = {id(s) for s in e.group.family if led and (not named or s.superscript in named)}
        near = [s for s in self.near(e.star.position, radius / 60) if s is not e.star and s.vmag is not None
                and (abs(s.vmag - e.mag2) <= MAGNITUDE_AGREEMENT
                     or (id(s) in family and e.star.vmag is not None
                         and abs(s.vmag - e.star.vmag) <= MAGNITUDE_AGREEMENT))]
        if not near:
            return None
        where = displaced(e.star.position, offset_arcsec(e.separation, e.position_angle))
        return min(near, key=lambda s: (distance_arcmin(where, s.position), s.hr))

    def pair_checks(self, e, missing):
        """The row against the BSC's two stars of its pair: the separation and
        position angle that their positions give, and its first star, which
        must be the brighter or the BSC's component A. Returns the
        disagreements that the table of corrections may decide (SEP, PA);
        a first star that is not the primary is added to `missing`: the rules
        that find the star decide it, not an entry."""
        pair = self.pair_star(e)
        if pair is None:
            return []
        star, row = e.star, e.row
        e.pair = pair
        checks = []
        # Of a near-equal pair (within 0.1 mag), the BSC's component A.
        star_a, pair_a = star.ads_component.startswith("A"), pair.ads_component.startswith("A")
        brighter = star.vmag is not None and pair.vmag is not None and star.vmag < pair.vmag - NEAR_EQUAL_MAGNITUDE
        fainter = star.vmag is not None and pair.vmag is not None and pair.vmag < star.vmag - NEAR_EQUAL_MAGNITUDE
        if not star_a and not brighter and (pair_a or fainter):
            why = "component A" if pair_a else "the brighter"
            missing.append(f"{row.con} {row.label()}: the first star HR {star.hr} (HD {star.hd}, V {star.vmag}), "
                           f"while HR {pair.hr} (HD {pair.hd}, V {pair.vmag}) is {why}")
        apart = distance_arcmin(star.position, pair.position) * 60
        if apart < BSC_PAIR_MIN_ARCSEC:
            # Too close to measure by the positions, but not to tell on which
            # side of the first star the other lies: an angle from the other
            # star (kappa Pup) shows.
            angle = position_angle(star.position, pair.position)
            if bsc_shows_side(apart, float(e.separation)) and turn(e.position_angle, angle) > 90:
                checks.append((("PA",), row.pa, f"{angle:.0f} deg from HR {star.hr} to HR {pair.hr}, "
                               "the other side"))
            return checks
        angle = position_angle(star.position, pair.position)
        motion = math.dist(star.proper_motion, pair.proper_motion) * BSC_PAIR_YEARS
        slack = BSC_PAIR_ROUNDING_ARCSEC + motion
        sep = float(e.separation)
        # The BSC's own separation of the pair, where it gives one that
        # agrees with the row, is the better measure: its positions are then
        # off by the difference (zeta1 Ant: 8.0" in the BSC and in SAC, 11.3"
        # between the positions), and their angle no closer than that.
        own = [s.pair_separation for s in (star, pair) if s.pair_separation
               and abs(s.pair_separation - sep) <= BSC_PAIR_FRACTION * sep]
        if own:
            slack += abs(apart - own[0])
        elif abs(apart - sep) > max(BSC_PAIR_FRACTION * sep, slack):
            given = [s.pair_separation for s in (star, pair) if s.pair_separation]
            checks.append((("SEP",), row.sep, f'{apart:.1f}" from HR {star.hr} to HR {pair.hr}'
                           + (f' (its pair {given[0]}")' if given else "")))
        if turn(e.position_angle, angle) > max(BSC_PAIR_ANGLE_DEGREES, math.degrees(math.atan2(slack, apart))):
            checks.append((("PA",), row.pa, f"{angle:.0f} deg from HR {star.hr} to HR {pair.hr}"))
        return checks

    def alone(self, star):
        """The V magnitude of a BSC star without its close companion, where
        the BSC's V is the light of both: its brightest pair is closer than
        CLOSE_PAIR_ARCSEC and the companion has no entry of its own."""
        if star.pair_delta is None or star.pair_separation is None or star.pair_separation > CLOSE_PAIR_ARCSEC:
            return None
        if any(s is not star and distance_arcmin(star.position, s.position) * 60 <= star.pair_separation + 3
               for s in self.near(star.position, 1.0)):
            return None
        return star.vmag + Decimal(repr(2.5 * math.log10(1 + 10 ** (-0.4 * float(star.pair_delta)))))

    # -------------------------------------------------------------- repeats

    @staticmethod
    def drop_mismatched(entries, wider, report):
        """Leaves out the rows whose magnitudes belong to a closer pair than
        their separation (wider_pairs_separations), unless an orbit of that
        closer pair placed the row at its own separation (zeta Cnc AB). What
        SAC's notes of such a row say of the pair at that separation (a
        colour contrast) go with the wider pair's row, whether or not an
        orbit keeps the row."""
        kept = []
        for e in entries:
            wide = wider.get(id(e))
            if wide is not None:
                wide.notes += e.notes
                e.notes = []
                if e.orbit is None:
                    report["mismatched"].append((e.row, wide.row))
                    continue
            kept.append(e)
        return kept

    def drop_repeats(self, entries, report):
        """Leaves out a row that describes the pair of an earlier one: the
        same primary, and the companion at the same offset from it."""
        # A row of a system that SAC names by its designation goes before
        # one that it lists under a discoverer's code (24 Cnc, STF 1224).
        kept = []
        for e in sorted(entries, key=lambda e: (e.group.how != "name", e.row.index)):
            earlier = next((k for k in kept if same_pair(k, e)), None)
            if earlier is not None:
                report["repeats"].append((e.row, earlier.row))
                continue
            kept.append(e)
        return sorted(kept, key=lambda e: e.row.index)

    # -------------------------------------------------------------- systems

    def systems(self, entries):
        """Joins the rows of one system: the rows of one SAC system, and the
        rows whose first component (or companion) is one BSC star, under
        whatever name SAC lists them."""
        parent = {}

        def find(x):
            while parent.setdefault(x, x) != x:
                x = parent[x]
            return x

        def join(a, b):
            parent[find(a)] = find(b)

        for e in entries:
            join(("row", e.row.index), ("sac", system_key(e.row)))
            join(("row", e.row.index), ("hd", e.hd))
            if e.group.hd is not None:
                join(("row", e.row.index), ("hd", e.group.hd))
            if e.companion is not None and e.companion.hd is not None:
                join(("row", e.row.index), ("hd", e.companion.hd))
        members = {}
        for e in entries:
            members.setdefault(find(("row", e.row.index)), []).append(e)
        for system in members.values():
            for e in system:
                e.system = system

    def multiple(self, e):
        """2 where the sources show three or more stars: two or more pairs of
        one system (every SAC row of it counts, also those that the record
        cannot hold), a component label naming a third star, SAC's notes
        calling it a triple or more, or the BSC's own label of its brightest
        pair joining a third star to a pair (AxBC)."""
        sac_rows = {r.index: r for x in e.system for r in self.sac_groups[system_key(x.row)]}
        stars = set()
        for r in sac_rows.values():
            stars |= label_components(r.comp) or {"A", "B"}
        if len(e.system) > 1 or len(stars) > 2:
            return 2
        if any(MULTIPLE_NOTE.search(r.notes) for r in sac_rows.values()):
            return 2
        stars_of_system = {id(s): s for x in e.system for s in (x.star, x.group.primary) if s is not None}
        for s in stars_of_system.values():
            if "x" in s.pair_label.lower():
                return 2
            # A close companion that the BSC gives and SAC does not: a third
            # star, and too close to the bright star to be a chance alignment.
            if self.unlisted_close_companion(s, sac_rows.values()):
                return 2
        return 0

    @staticmethod
    def unlisted_close_companion(star, rows):
        """Whether the BSC's brightest pair of a star is a close pair (within
        CLOSE_PAIR_ARCSEC, too close for a chance alignment) that no SAC row
        of the system is: none has its separation and magnitude difference
        (a binary's older separation, gamma Vir's 4.1" in the BSC against
        SAC's 1.0", with one magnitude difference, is still its pair)."""
        if star.pair_separation is None or star.pair_delta is None or not 0 < star.pair_separation <= CLOSE_PAIR_ARCSEC:
            return False
        for r in rows:
            sep, m1, m2 = number(r.sep), number(r.mag1), number(r.mag2)
            if sep is None:
                continue
            same_separation = abs(star.pair_separation - float(sep)) <= max(
                REPEAT_OFFSET_ARCSEC, REPEAT_OFFSET_FRACTION * float(sep))
            # A binary's separation changes this much between the BSC's
            # measure and SAC's; its magnitude difference does not.
            same_binary = m1 is not None and m2 is not None \
                and abs(abs(m2 - m1) - star.pair_delta) <= MAGNITUDE_AGREEMENT \
                and max(star.pair_separation, float(sep)) <= BINARY_MOTION_FACTOR * min(star.pair_separation, float(sep))
            if same_separation or same_binary:
                return False
        return True

    # ----------------------------------------------------------------- fill

    def fill(self, e, place):
        row = e.row
        # Right ascension to whole minutes, 60 minutes carried into the hour.
        hours, minutes = place.ra.split()
        total = int(hours) * 60 + whole(Decimal(minutes))
        e.ra_total_minutes = total
        e.ra_hours, e.ra_minutes = (total // 60) % 24, total % 60

        # Declination to whole arcminutes, 60 carried into the degree. The
        # sign lives on the degrees, so -0 deg m' cannot be held: it becomes
        # the nearest value the record can hold, -1 deg 0' for m >= 30 and
        # 0 deg 0' below.
        negative = place.dec.startswith("-")
        degrees, arcmin = place.dec.lstrip("+-").split()
        total = int(degrees) * 60 + whole(Decimal(arcmin))
        d, m = total // 60, total % 60
        if negative and d == 0 and m > 0:
            d, m = (1, 0) if m >= 30 else (0, 0)
            e.near_equator = True
        e.dec_degrees = -d if negative else d
        e.dec_minutes = m

        e.colourful = 1 if any("coco" in n.lower() for n in e.notes) else 0
        e.multiple = self.multiple(e)

        delta = abs(e.mag2 - e.mag1)
        close = e.separation <= TEST_PAIR_MAX_SEPARATION
        e.test_pair = 3 if close and delta <= TEST_PAIR_MAX_DELTA_MAG else 0

        e.min_aperture_mm = minimum_aperture(e.mag1, e.mag2, e.separation)
        self.name_the_pair(e)
        self.place_to_the_second(e)

    def name_the_pair(self, e):
        """The WDS designation of the system (the WDS's, through the first
        star's HIP number, else the orbit's), the discoverer designation of
        the pair (the orbit's, else SAC's) and SAC's components."""
        pair_orbits = ([e.orbit] if e.orbit is not None else []) + e.confirming
        e.wds_designation = e.wds or next((o.wds for o in pair_orbits if o.wds), "")
        e.discoverer = ""
        for o in pair_orbits:
            code = o.code if isinstance(o, orbits.CatalogOrbit) else orbits.split_discoverer(o.discoverer)[0]
            if code:
                e.discoverer = designations.discoverer_of_orbit(code)
                break
        e.discoverer = e.discoverer or designations.discoverer_of_row(e.row)
        e.components = designations.components(e.row.comp)

    def place_to_the_second(self, e):
        """The J2000 place of the row's first star: the BSC's, else (for a
        star the BSC lacks) the Sixth Catalog's of its system, else SAC's."""
        star = e.star or e.group.primary
        if star is not None and star.position is not None:
            e.place, e.place_source = sexagesimal_place(star.ra_text, star.dec_text), "BSC"
            return
        system = [o for o in self.system_orbits(e) if o.position is not None] if self.catalog_orbits else []
        if system:
            e.place, e.place_source = sexagesimal_place(system[0].ra, system[0].dec), "ORB6"
            return
        hours, minutes = e.row.ra.split()
        degrees, arcmin = e.row.dec.lstrip("+-").split()
        e.place = (designations.right_ascension_text(int(hours), 0, Decimal(minutes) * 60),
                   designations.declination_text(e.row.dec.startswith("-"), int(degrees), int(arcmin), Decimal(0)))
        e.place_source = "SAC"

    # ------------------------------------------------------------ selection

    def select(self, entries, report):
        """Down to the catalogue's size. Every system keeps its main pair (its
        first row in SAC's order); the further rows of multiples are left out
        first, the faintest companion first (then the largest magnitude
        difference, then the later SAC row)."""
        excess = len(entries) - self.size
        if excess < 0:
            sys.exit(f"only {len(entries)} pairs qualify, {self.size} are needed")
        main = {id(min(e.system, key=lambda x: x.row.index)) for e in entries}
        order = sorted(entries, key=lambda e: (id(e) in main, -e.mag2, -abs(e.mag2 - e.mag1), -e.row.index))
        dropped = {id(e) for e in order[:excess]}
        report["left_out"] = order[:excess]
        return [e for e in entries if id(e) not in dropped]


def magnitude_agreement(magnitude, other, star, alone=None):
    """How a SAC magnitude of one star of a pair agrees with the BSC star's:
    "V" within 0.5 of its V; "together" where the BSC measured the pair as
    one star and the pair's light together (the other star's magnitude
    given) is; "alone" where the BSC's V less the light of its own close
    companion is; None where it does not."""
    v = star.vmag
    if abs(magnitude - v) <= MAGNITUDE_AGREEMENT:
        return "V"
    if alone is not None and abs(magnitude - alone) <= MAGNITUDE_AGREEMENT:
        return "alone"
    if other is not None and abs(tenth(combined_magnitude([magnitude, other])) - v) <= MAGNITUDE_AGREEMENT:
        return "together"
    return None


def magnitudes_agree(magnitude, other, star, alone=None):
    return magnitude_agreement(magnitude, other, star, alone) is not None


def choose(stars, magnitude):
    """The star whose V magnitude is nearest the SAC magnitude; of two that
    lie within 0.1 of it alike (a near-equal pair), the brighter. Without a
    magnitude, the brightest."""
    def v(s):
        return s.vmag if s.vmag is not None else Decimal(99)

    if magnitude is None:
        return min(stars, key=lambda s: (v(s), s.hr))
    ranked = sorted(stars, key=lambda s: (abs(v(s) - magnitude), s.hr))
    best = ranked[0]
    for s in ranked[1:]:
        if abs(v(s) - magnitude) - abs(v(best) - magnitude) < NEAR_EQUAL_MAGNITUDE and v(s) < v(best) \
                and distance_arcmin(s.position, best.position) <= NEAR_EQUAL_PAIR_ARCMIN:
            best = s
    return best


def component_a(star, stars):
    """The BSC's component A where it and the star chosen are one close
    pair and within 0.5 mag of each other (N Hya: HR 4444, V 5.64, is A,
    HR 4443, V 5.81, its B), else the star chosen."""
    if star.ads_component.startswith("A"):
        return star
    for s in stars:
        if s is not star and s.ads_component.startswith("A") and s.vmag is not None and star.vmag is not None \
                and abs(s.vmag - star.vmag) <= MAGNITUDE_AGREEMENT \
                and distance_arcmin(s.position, star.position) <= NEAR_EQUAL_PAIR_ARCMIN:
            return s
    return star


def same_pair(a, b):
    """Whether two entries describe one pair: the same primary (one BSC star,
    or where the BSC does not hold it, the same HD number and component) and
    the companion at the same offset from it, within 2" or 20 % of the larger
    separation, whichever is larger."""
    if primary_identity(a) != primary_identity(b):
        return False
    oa = offset_arcsec(a.separation, a.position_angle)
    ob = offset_arcsec(b.separation, b.position_angle)
    tolerance = max(REPEAT_OFFSET_ARCSEC, REPEAT_OFFSET_FRACTION * float(max(a.separation, b.separation)))
    return math.dist(oa, ob) <= tolerance or mistyped_repeat(a, b)


def bsc_shows_side(apart, separation):
    """Whether the BSC's positions of two stars, `apart` arcseconds apart,
    tell on which side of the first star the other lies: far enough apart
    for their rounding, and as far apart as the row's separation within it
    or 30 % (the BSC gives some close pairs rough positions: zeta Aqr's two
    stars 6.1" apart for a 2.5" pair)."""
    return apart >= BSC_SIDE_MIN_ARCSEC and abs(apart - separation) <= max(BSC_PAIR_ROUNDING_ARCSEC, 0.3 * separation)


def csv_field(value):
    """A field of the CSV, in double quotes where it holds a comma or one."""
    text = str(value)
    return '"' + text.replace('"', '""') + '"' if any(c in text for c in ',"') else text


def sexagesimal_place(ra, dec):
    """A place as the BSC and orb6.txt write it, HHMMSS.s and +DDMMSS with
    or without a fraction, to the second."""
    return (designations.right_ascension_text(int(ra[0:2]), int(ra[2:4]), Decimal(ra[4:])),
            designations.declination_text(dec[0] == "-", int(dec[1:3]), int(dec[3:5]), Decimal(dec[5:])))


def system_identity(e):
    """The system of a row: the BSC star of its leading star (A), under
    whatever name SAC lists the row."""
    g = e.group
    return ("HR", g.primary.hr) if g.primary is not None else ("HD", g.hd)


def measure_text(record):
    """A WDS measure as the table of corrections cites it: year, separation
    and position angle as the file gives them."""
    return f"{record.year} {record.separation} {record.position_angle}"


def correction_key(row, field):
    return (row.con, " ".join(row.name.split()), row.comp, field)


def same_place(sep1, pa1, sep2, pa2):
    """Whether two measures from one star put its companion at one place:
    within max(0.5", 20 % of the larger separation), or at a separation
    within 20 % in a direction within 15 degrees; for a pair closer than
    10", whose binary motion over the decades between the catalogues can be
    larger, also within a factor of 1.5 in separation and 30 degrees in
    angle."""
    if orbits.offset_between(sep1, pa1, sep2, pa2) <= max(SAME_PAIR_ARCSEC, SAME_PAIR_FRACTION * max(sep1, sep2)):
        return True
    if max(sep1, sep2) <= SAME_SEPARATION_FACTOR * min(sep1, sep2) and turn(pa1, pa2) <= SAME_DIRECTION_DEGREES:
        return True
    return max(sep1, sep2) < CLOSE_PAIR_ARCSEC and max(sep1, sep2) <= MOVING_PAIR_FACTOR * min(sep1, sep2) \
        and turn(pa1, pa2) <= MOVING_PAIR_DEGREES


def near_measure(e, record):
    """Whether the WDS's measure of a pair closer than 10" may be the row's
    pair though it is not within the tolerance of one: within a factor of 2
    in separation and 45 degrees in angle, on either side. (Beyond 10" the
    pairs barely move, and a measure outside the tolerance is of another
    companion.)"""
    sep, ratio = float(record.separation), float(record.separation) / float(e.separation)
    angle = min(turn(float(record.position_angle), e.position_angle),
                turn(float(record.position_angle) + 180, e.position_angle))
    return max(sep, float(e.separation)) < CLOSE_PAIR_ARCSEC and 1 / NEAR_MEASURE_FACTOR <= ratio <= NEAR_MEASURE_FACTOR \
        and angle <= NEAR_MEASURE_DEGREES


def turn(a, b):
    """The angle between two position angles, 0 to 180 degrees."""
    return abs((a - b + 180) % 360 - 180)


def same_separation(a, b):
    """Whether two separations agree within max(2", 20 % of the larger)."""
    return abs(float(a) - float(b)) <= max(REPEAT_OFFSET_ARCSEC, REPEAT_OFFSET_FRACTION * float(max(a, b)))


def mistyped_repeat(a, b):
    """Whether two rows of one primary are one pair whose separation one of
    them gives with a digit lost: the companion in the same direction, of
    the same magnitude, at a separation whose whole arcseconds are the
    other's with one digit left out (17 CVn's 84.4" for the 284" of SAC's
    15/17 CVn; 2.5" for 12.5", 6.1" for 61"), a factor of 1.1 to 10 or
    more."""
    short, long = sorted((str(int(a.separation)), str(int(b.separation))), key=len)
    dropped = len(long) == len(short) + 1 and any(long[:k] + long[k + 1:] == short for k in range(len(long)))
    return dropped and turn(a.position_angle, b.position_angle) <= MISTYPED_ANGLE_DEGREES \
        and abs(a.mag2 - b.mag2) <= MAGNITUDE_AGREEMENT


def primary_identity(e):
    if e.star is not None:
        return ("HR", e.star.hr)
    return ("HD", e.hd, first_component(e.row.comp))


def minimum_aperture(mag1, mag2, separation):
    """The smallest aperture that shows the pair split (tools/aperture_rule.py)."""
    return aperture_rule.minimum_aperture(mag1, mag2, separation)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sac", help="sac_dbl40.txt")
    parser.add_argument("bsc", help="bsc5.dat")
    parser.add_argument("cross_identifications", help="hip_sao_hd_hr.dat")
    parser.add_argument("orb6", help="orb6.txt")
    parser.add_argument("last_measures", help="wds_hip_last.dat")
    parser.add_argument("output", help="the CSV to write")
    parser.add_argument("--corrections", help="the table of corrections to SAC",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "sac_corrections.csv"))
    parser.add_argument("--orbits", help="the table of the rows' orbits",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "orbits.csv"))
    parser.add_argument("--write-orbits", action="store_true",
                        help="rebuild the table of orbits from orb6.txt instead of checking it")
    parser.add_argument("--quiet", action="store_true", help="print no summary")
    args = parser.parse_args()

    with open(args.corrections, encoding="utf-8", newline="") as f:
        corrections = parse_corrections(f.read())
    orbit_table_text = ""
    if os.path.exists(args.orbits) or not args.write_orbits:
        with open(args.orbits, encoding="utf-8", newline="") as f:
            orbit_table_text = f.read()
    cross = read_text(args.cross_identifications)
    deriver = Deriver(parse_sac(read_text(args.sac), args.sac), parse_bsc(read_text(args.bsc)),
                      parse_cross_identifications(cross), corrections,
                      catalog_orbits=orbits.parse_orb6(read_text(args.orb6)),
                      last_measures=wds_measures.parse_last_measures(read_text(args.last_measures), sys.exit),
                      hip_numbers=parse_hipparcos_numbers(cross), orbit_table_text=orbit_table_text,
                      rebuild_orbit_table=args.write_orbits)
    entries, report = deriver.derive()
    if args.write_orbits:
        with open(args.orbits, "w", encoding="utf-8", newline="") as f:
            f.write(deriver.orbit_table_text)
    text = COLUMNS + "\n" + "".join(e.csv() + "\n" for e in entries)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)

    if not args.quiet:
        print_report(entries, report)


def print_report(entries, report):
    def names(rows):
        return ", ".join(f"{r.con} {r.label()}" for r in rows)

    ways = {}
    for row, how in report["candidates"]:
        ways[how] = ways.get(how, 0) + 1
    print(f"candidates: {len(report['candidates'])} ("
          + ", ".join(f"{n} by {how}" for how, n in sorted(ways.items())) + ")")
    print(f"left out, a value missing ({len(report['incomplete'])}): {names(report['incomplete'])}")
    print(f"left out, no HD number ({len(report['no_hd'])}): {names(report['no_hd'])}")
    print(f"left out, outside the table ({len(report['constellation'])}): {names(report['constellation'])}")
    print(f"left out, a pair listed twice ({len(report['repeats'])}): "
          + ", ".join(f"{r.con} {r.label()} (as {k.label()})" for r, k in report["repeats"]))
    print(f"left out, the magnitudes of a close pair with the separation of a wider one "
          f"({len(report['mismatched'])}): "
          + ", ".join(f"{r.con} {r.label()} (as {k.label()})" for r, k in report["mismatched"]))
    print(f"left out by the selection ({len(report['left_out'])}): "
          + ", ".join(f"{e.con} {e.name} {e.row.comp} {e.mag2}".replace("  ", " ") for e in report["left_out"]))
    print(f"rows: {len(entries)}")
    print(f"colourful: {sum(e.colourful == 1 for e in entries)}")
    print(f"multiple: {sum(e.multiple == 2 for e in entries)}")
    print(f"test pairs: {sum(e.test_pair == 3 for e in entries)}")
    print(f"declinations between 0 and -1 degree: {sum(e.near_equator for e in entries)}")
    chosen = {id(e) for e in entries}

    def label(e):
        return f"{e.con} {e.name} {e.row.comp}".strip()

    moved = [e for e in entries if e.orbit is not None]
    print(f"rows at {orbits.EPOCH} from their orbits ({len(moved)}): "
          + "; ".join(f"{label(e)} {e.sac_measure[0]}\" {e.sac_measure[1]} deg -> {e.separation}\" "
                      f"{e.position_angle} deg ({e.orbit.discoverer}, {e.orbit.reference}, grade {e.orbit.grade})"
                      for e in moved))
    print(f"left out, an orbit's separation below the catalogue's tenth ({len(report['below_tenth'])}): "
          + ", ".join(f"{label(e)} ({sep}\")" for e, sep in report["below_tenth"]))
    measured = [(e, record, sep, pa) for e, record, sep, pa in report["measures"] if id(e) in chosen]
    years = sorted(record.year for _, record, _, _ in measured)
    print(f"rows at the WDS's last measure ({len(measured)}, median year "
          f"{years[len(years) // 2] if years else '-'}): "
          + "; ".join(f"{label(e)} {sep}\" {pa} deg -> {e.separation}\" {e.position_angle} deg ({record.year})"
                      for e, record, sep, pa in measured))
    print(f"rows from SAC alone ({sum(e.epoch is None for e in entries)}): "
          + ", ".join(label(e) for e in entries if e.epoch is None))
    print(f"position angles turned by the WDS's measure ({sum(id(e) in chosen for e, *_ in report['turned'])}): "
          + "; ".join(f"{label(e)} {e.sac_measure[1]} deg -> {e.position_angle} deg ({how})"
                      for e, record, how in report["turned"] if id(e) in chosen))
    print(f"orbits against the WDS's last measure of their pair: "
          + "; ".join(f"{label(e)} {record.year} {record.separation}\" {record.position_angle} deg, the orbit "
                      + "{:.2f}\" {:.0f} deg".format(*orbits.position_of(e.orbit, record.year))
                      for e, record, agrees in report["orbit_measures"] if agrees and id(e) in chosen))
    print(f"SAC's dated notes from {SAC_PUBLISHED_YEAR} on, forecasts not used ({len(report['forecasts'])}): "
          + ", ".join(f"{label(e)} ({', '.join(str(m[0]) for m in measures)})" for e, measures in report["forecasts"]))
    kept = {id(c): c for _, c in report["disagreements"] if c.keeps()}.values()
    print(f"corrections ({len(report['corrections'])}): "
          + "; ".join(f"{c.con} {c.name} {c.comp} {c.field} {c.sac_value or '(none)'} -> {c.value}".replace("  ", " ")
                      for c in report["corrections"]))
    print(f"SAC's value kept against the BSC ({len(kept)}): "
          + "; ".join(f"{c.con} {c.name} {c.comp} {c.field} {c.sac_value}".replace("  ", " ") for c in kept))
    print(f"SAC's magnitude more than 0.5 from the BSC's V, agreeing once a companion's light is counted "
          f"({sum(id(e) in chosen for e, *_ in report['explained'])}): "
          + "; ".join(f"{e.con} {e.name} {e.row.comp} {field} {e.mag1 if field == 'Mag' else e.mag2}, HR {star.hr} "
                      f"V {star.vmag} ({'the pair together' if how == 'together' else 'less its close companion'})"
                      .replace("  ", " ") for e, field, star, how in report["explained"] if id(e) in chosen))


if __name__ == "__main__":
    main()
