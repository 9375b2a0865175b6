#!/usr/bin/env python3
"""The rules of tools/derive_catalogue.py on small made-up catalogues.

    derive_catalogue_test.py [DERIVE_SCRIPT]

Each test writes a few SAC rows, BSC stars and cross-identifications of its
own, derives the catalogue from them and looks at the rows it gives.
"""

import importlib.util
import math
import os
import sys
import types
import unittest
from decimal import Decimal

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "derive_catalogue.py")
module_source = importlib.util.spec_from_file_location("derive_catalogue", SCRIPT)
dc = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(dc)

SAC_HEADER = "|CON|NAME|R.A.|DEC.|COMP|OTHER NAMES|Mag|Mag2|SEP|PA|NOTES|U2K|TIR|BSA|SAO|"
CORRECTIONS_HEADER = "constellation,sac_name,component,field,sac_value,value,evidence\n"
ORBITS_HEADER = ",".join(dc.orbits.COLUMNS) + "\n"
SHIPPED_ORBITS = os.path.join(os.path.dirname(os.path.abspath(SCRIPT)), "orbits.csv")


def sac(con, name, ra, dec, comp="", mag1="", mag2="", sep="", pa="", notes="", sao="", other=""):
    return "|" + "|".join([con, name, ra, dec, comp, other, mag1, mag2, sep, pa, notes, "", "", "", sao]) + "|"


def bsc(hr, hd, ra, dec, v, flamsteed="", bayer="", superscript="", con="", pair=("", "", ""), count="", ads=""):
    """A BSC line: RA as HHMMSS.S, Dec as +DDMMSS; pair is the magnitude
    difference, separation and label of the star's brightest pair, ads the
    star's component letter in the ADS."""
    line = [" "] * 196

    def put(first, last, text, left=False):
        width = last - first + 1
        line[first - 1:last] = text.ljust(width) if left else text.rjust(width)

    put(1, 4, str(hr))
    put(5, 7, flamsteed)
    put(8, 10, bayer, left=True)
    put(11, 11, superscript)
    put(12, 14, con, left=True)
    put(26, 31, str(hd))
    put(50, 51, ads, left=True)
    put(76, 83, ra)
    put(84, 90, dec)
    put(103, 107, v)
    put(181, 184, pair[0])
    put(185, 190, pair[1])
    put(191, 194, pair[2], left=True)
    put(195, 196, count)
    return "".join(line)


def east_of(ra, dec, arcsec):
    """The BSC right ascension (HHMMSS.S) of a point `arcsec` east of one."""
    seconds = int(ra[0:2]) * 3600 + int(ra[2:4]) * 60 + float(ra[4:8])
    dec_deg = int(dec[1:3]) + int(dec[3:5]) / 60
    seconds += arcsec / 15 / math.cos(math.radians(dec_deg))
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{int(h):02d}{int(m):02d}{s:04.1f}"


def cross_identifications(cross):
    """The cross-identification table of (SAO, HD) pairs, or of (SAO, HD, HR,
    HIP) where a test needs the star's HR or HIP number."""
    lines = "HIP\t\tSAO\tHD\tHR\n"
    for entry in cross:
        sao, hd, hr, hip = (tuple(entry) + ("", 1))[:4] if len(entry) == 2 else entry
        lines += f"{hip}\t\t{sao}\t{hd}\t{hr}\n"
    return lines


def derive_all(sac_rows, bsc_lines, cross=(), corrections="", orbit_table="", orb6=None, measures=(),
               rebuild=False, size=None):
    """Every row that qualifies, none left out for the catalogue's size. With
    `orb6` (lines of orb6.txt) the table of orbits is checked against it, or
    rebuilt from it; `measures` are lines of wds_hip_last.dat."""
    def run(size):
        table = ORBITS_HEADER + orbit_table
        deriver = dc.Deriver(dc.parse_sac(SAC_HEADER + "\n" + "\n".join(sac_rows) + "\n"),
                             dc.parse_bsc("\n".join(bsc_lines) + "\n"),
                             dc.parse_cross_identifications(cross_identifications(cross)),
                             dc.parse_corrections(CORRECTIONS_HEADER + corrections), size=size,
                             catalog_orbits=None if orb6 is None else dc.orbits.parse_orb6("\n".join(orb6) + "\n"),
                             last_measures=dc.wds_measures.parse_last_measures(
                                 "# HIP, WDS, year, PA, separation\n" + "".join(m + "\n" for m in measures), sys.exit),
                             hip_numbers=dc.parse_hipparcos_numbers(cross_identifications(cross)),
                             orbit_table_text=table, rebuild_orbit_table=rebuild)
        return deriver.derive() + (deriver,)

    if size is not None:
        return run(size)[:2]
    entries, report, _ = run(0)
    entries, report, deriver = run(len(entries) + len(report["left_out"]))
    return (entries, report, deriver) if rebuild else (entries, report)


def orb6(wds, code, components, hd, v1, v2, period, axis, inclination, node, periastron, e, omega, grade, reference,
         ra="000000.00", dec="+000000.0", hip=""):
    """An orbit of orb6.txt, its two lines in the catalogue's columns:
    period, axis and periastron as (value, unit) pairs."""
    line = [" "] * 170

    def put(first, last, text, left=False):
        width = last - first + 1
        line[first - 1:last] = text.ljust(width) if left else text.rjust(width)

    put(1, 9, ra)
    put(10, 18, dec)
    put(20, 29, wds)
    put(31, 44, code.ljust(7) + components, left=True)
    put(46, 51, str(hd), left=True)
    put(55, 59, v1, left=True)
    put(62, 72, period[0], left=True)
    put(74, 74, period[1])
    put(77, 85, axis[0], left=True)
    put(86, 86, axis[1])
    put(89, 96, inclination, left=True)
    put(99, 106, node, left=True)
    put(110, 120, periastron[0], left=True)
    put(122, 122, periastron[1])
    put(125, 132, e, left=True)
    put(135, 142, omega, left=True)
    put(151, 151, grade)
    put(160, 170, reference, left=True)
    second = " " * 45 + str(hip).ljust(6) + "   " + v2.ljust(5)
    return ["".join(line).rstrip(), second]


def exit_message(test, function):
    with test.assertRaises(SystemExit) as caught:
        function()
    return str(caught.exception.code)


class ThePrimaryOfAPairThatTheBscHoldsTwice(unittest.TestCase):
    """Both stars of the pair carry the designation in the BSC; the row's HD
    number is the primary's, whatever SAC's SAO number says."""

    def pair(self, sac_name, mag1, mag2, v1, v2, sup1="", sup2="", sep=13.4, sao_to=None, pa="90", ads=("", ""),
             corrections=""):
        # The star of V v1 at the position, the one of v2 `sep` east of it.
        ra, dec = "141330.0", "+514700"
        stars = [bsc(5328, 1001, ra, dec, v1, "17", "Kap", sup1, "Boo", ads=ads[0]),
                 bsc(5329, 1002, east_of(ra, dec, sep), dec, v2, "17", "Kap", sup2, "Boo", ads=ads[1])]
        rows = [sac("BOO", sac_name, "14 13.5", "+51 47", "", mag1, mag2, str(sep), pa, sao="29045")]
        cross = [(29045, sao_to)] if sao_to else []
        entries, _ = derive_all(rows, stars, cross, corrections)
        return entries[0]

    def test_the_star_whose_magnitudes_are_sacs_is_the_primary(self):
        cases = [
            # name, SAC's magnitudes, the BSC's V at the position and east, superscripts: HD, name
            ("Kappa Boo", "4.6", "6.6", "6.69", "4.54", "1", "2", 1002, "Kap"),      # SAO names B
            ("Kappa Boo", "4.6", "6.6", "4.54", "6.69", "2", "1", 1001, "Kap"),
            ("59 And", "6.5", "7", "6.10", "5.63", "", "", 1002, "Kap"),            # both off by 0.9
            ("Zeta2 Boo", "4.3", "5.9", "4.36", "5.73", "1", "2", 1001, "Kap1"),    # SAC's digit is B's
            ("Kappa Boo", "5.1", "5.1", "5.11", "5.07", "", "", 1002, "Kap"),       # near-equal: the brighter
            ("Kappa1/2 Boo", "5.6", "4.5", "5.58", "4.30", "1", "2", 1001, "Kap1"),  # the fainter, the BSC's A
        ]
        for name, m1, m2, v1, v2, s1, s2, hd, shown in cases:
            with self.subTest(name=name, magnitudes=(m1, m2), bsc=(v1, v2)):
                # SAC's position angle runs from the primary to the other star.
                e = self.pair(name.replace("59 And", "Kappa Boo").replace("Zeta2", "Kappa2"), m1, m2, v1, v2,
                              s1, s2, sao_to=1001, pa="90" if hd == 1001 else "270",
                              ads=("A", "B") if name == "Kappa1/2 Boo" else ("", ""),
                              # 59 And's magnitudes are each 0.9 off the BSC's: kept here.
                              corrections="".join(f'BOO,Kappa Boo,,{f},{m},{m},"kept"\n' for f, m in
                                                  (("Mag", m1), ("Mag2", m2))) if name == "59 And" else "")
                self.assertEqual((e.hd, e.name), (hd, shown))

    def test_the_rows_led_by_another_star_carry_that_stars_number_and_name(self):
        ra, dec = "185613.2", "+041213"
        stars = [bsc(7141, 175638, ra, dec, "4.62", "63", "The", "1", "Ser"),
                 bsc(7142, 175639, east_of(ra, dec, 22), dec, "4.98", "63", "The", "2", "Ser")]
        rows = [sac("SER", "Theta1/2 Ser", "18 56.2", "+04 12", "AB", "4.6", "5", "22", "90", sao="124068"),
                sac("SER", "Theta1/2 Ser", "18 56.2", "+04 12", "BC", "5", "8", "14", "56")]
        entries, _ = derive_all(rows, stars, [(124068, 175639)])
        self.assertEqual([(e.con, e.name, e.hd, e.multiple) for e in entries],
                         [("SER", "The1", 175638, 2), ("SER", "The2", 175639, 2)])


    def test_of_a_near_equal_pair_the_bscs_component_a_leads_and_a_fainter_first_star_stops(self):
        # delta Ser: the BSC gives both stars V 3.80 (their light together);
        # SAC's SAO number is B's, and A is 6" north of it.
        stars = [bsc(5788, 138917, "153448.1", "+103215", "3.80", "13", "Del", "", "Ser", ads="B"),
                 bsc(5789, 138918, "153448.1", "+103221", "3.80", "13", "Del", "", "Ser", ads="A")]
        rows = [sac("SER", "Delta Ser", "15 34.5", "+10 32", "", "4.2", "5.2", "3.9", "178", sao="101623")]
        entries, _ = derive_all(rows, stars, [(101623, 138917)])
        self.assertEqual([e.hd for e in entries], [138918])
        # SAC's magnitudes make the fainter star the primary, and the BSC
        # names neither star A: no entry of the table can decide that.
        message = exit_message(self, lambda: self.pair("Kappa1/2 Boo", "5.6", "4.5", "5.58", "4.30", "1", "2"))
        self.assertIn("BOO Kappa1/2 Boo: the first star HR 5328 (HD 1001, V 5.58), while HR 5329 (HD 1002, V 4.30) "
                      "is the brighter", message)


class NamesThatAreDesignations(unittest.TestCase):
    CONSTELLATIONS = {"SER", "BOO", "DRA", "GEM", "CAS", "UMA", "AQR", "AND", "ERI", "CAM", "ORI", "MON", "HYA"}

    def test_the_forms_sac_writes_them_in(self):
        cases = [
            ("Zeta1 Ant", "ANT", ("bayer", ("Zet",), ("1",), "ANT")),
            ("Omega 2 Aqr", "AQR", ("bayer", ("Ome",), ("2",), "AQR")),
            ("Theta1/2 Ser", "SER", ("bayer", ("The",), ("1", "2"), "SER")),
            ("Mu1/2 Boo", "BOO", ("bayer", ("Mu",), ("1", "2"), "BOO")),
            ("PI GEM", "GEM", ("bayer", ("Pi",), (), "GEM")),
            ("UPSILON UMA", "UMA", ("bayer", ("Ups",), (), "UMA")),
            ("UPSLN CAS 1", "CAS", ("bayer", ("Ups",), ("1",), "CAS")),
            ("26 And", "AND", ("flamsteed", ("26",), (), "AND")),
            ("16/17 Dra", "DRA", ("flamsteed", ("16", "17"), (), "DRA")),
            ("35 Cam", "AUR", ("flamsteed", ("35",), (), "CAM")),  # written with its own constellation
            ("52 0ri", "ORI", ("flamsteed", ("52",), (), "ORI")),  # a misspelt one: SAC's CON
            ("p Eri", "ERI", ("latin", ("p",), (), "ERI")),
            ("N Hya", "HYA", ("latin", ("N",), (), "HYA")),
        ]
        for text, con, want in cases:
            with self.subTest(text):
                d = dc.read_designation(text, con, self.CONSTELLATIONS | {"ANT"})
                self.assertIsNotNone(d)
                self.assertEqual((d.kind, d.keys, d.superscripts, d.con), want)

    def test_discoverers_codes_and_variable_stars_are_not_designations(self):
        for text in ("STF 1918", "J 781", "h 3216", "S Mon", "Burnham  105", "Alkalurops", "H V 20"):
            with self.subTest(text):
                self.assertIsNone(dc.read_designation(text, "MON", self.CONSTELLATIONS))

    def test_a_bayer_letter_goes_before_a_flamsteed_number_and_a_misplaced_letter_gives_way(self):
        stars = [bsc(8, 199766, "205904.6", "+041802", "5.23", "1", "Eps", "", "Equ"),
                 bsc(486, 10360, "013947.5", "-561210", "5.80"),  # p Eri: no designation in the BSC
                 bsc(907, 18784, "030209.0", "-074133", "5.75", "", "Rho", "1", "Eri")]
        rows = [sac("EQU", "1 Equ", "20 59", "+04 18", "ABxC", "5.4", "7.4", "9.9", "66"),
                sac("ERI", "Rho Eri", "01 39.8", "-56 12", "", "5.8", "5.8", "11.4", "191", other="p Eri")]
        entries, _ = derive_all(rows, stars)
        self.assertEqual(sorted((e.con, e.name, e.hd) for e in entries),
                         [("EQU", "Eps", 199766), ("ERI", "p", 10360)])

    def test_a_pair_under_a_discoverers_code_is_found_by_an_other_name_or_by_its_position(self):
        stars = [bsc(3731, 81146, "092440.0", "+261058", "4.46", "1", "Kap", "", "Leo"),
                 bsc(6445, 156897, "172100.4", "-210646", "4.39", "40", "Xi", "", "Oph")]
        rows = [sac("LEO", "Burnham  105", "09 24.7", "+26 11", "AB", "4.5", "10.3", "2.1", "208",
                    other="Kappa 1 Leo"),
                sac("OPH", "DON 832", "17 21.0", "-21 07", "", "4.4", "8.9", "3.9", "44"),
                sac("OPH", "DON 999", "17 21.0", "-21 07", "", "9.4", "9.9", "3.9", "44")]  # not xi's magnitude
        entries, report = derive_all(rows, stars)
        self.assertEqual(sorted((e.con, e.name, e.hd) for e in entries),
                         [("LEO", "Kap", 81146), ("OPH", "Xi", 156897)])
        self.assertEqual(sorted(how for _, how in report["candidates"]), ["other name", "position"])

    def test_a_systems_pairs_under_discoverers_codes_are_its_candidates_too(self):
        stars = [bsc(1, 1001, "120000.0", "+300000", "4.00", "", "Alp", "", "Com")]
        rows = [sac("COM", "Alpha Com", "12 00.0", "+30 00", "AB", "4", "8", "2", "90"),
                # A further pair of the star, without the primary's magnitude.
                sac("COM", "H V 20", "12 00.0", "+30 00", "AC", "", "9.6", "45.7", "358"),
                # 4' from the star, with its magnitude; SAC's position is off.
                sac("COM", "STF 9998", "12 00.0", "+30 04", "AD", "4.1", "10.5", "70", "200"),
                sac("COM", "STF 9997", "12 00.0", "+30 04", "AE", "", "11", "80", "300"),  # 4' off, no magnitude
                sac("COM", "STF 9996", "12 00.0", "+30 03", "", "7", "8", "3", "10")]     # another star's
        entries, report = derive_all(rows, stars)
        self.assertEqual([(e.row.label(), e.name, e.mag1) for e in entries],
                         [("Alpha Com AB", "Alp", 4), ("H V 20 AC", "Alp", 4), ("STF 9998 AD", "Alp", Decimal("4.1"))])
        self.assertEqual([how for _, how in report["candidates"]], ["name", "position", "position"])


class ThePairListedTwice(unittest.TestCase):
    def test_a_repeat_under_a_second_name_is_left_out_and_other_pairs_of_the_star_stay(self):
        stars = [bsc(8, 199766, "205904.6", "+041802", "5.23", "1", "Eps", "", "Equ")]
        rows = [sac("EQU", "1 Equ", "20 59", "+04 18", "ABxC", "5.4", "7.4", "9.9", "66", sao="126429"),
                sac("EQU", "Epsilon Equ", "20 59.1", "+04 18", "AB", "6", "6.3", "0.9", "285"),
                sac("EQU", "Epsilon Equ", "20 59.1", "+04 18", "ABxC", "", "7.1", "10.7", "70")]
        entries, report = derive_all(rows, stars)
        self.assertEqual([(e.name, e.separation) for e in entries], [("Eps", Decimal("9.9")), ("Eps", Decimal("0.9"))])
        self.assertEqual([(r.label(), k.label()) for r, k in report["repeats"]],
                         [("Epsilon Equ ABxC", "1 Equ ABxC")])

    def test_a_close_pairs_row_with_the_separation_of_a_wider_one_is_left_out(self):
        # zeta Cnc: SAC's AB gives A's and B's magnitudes at the 6.0" of C,
        # its ABxC row's 5.7"; epsilon Hya: SAC's AB gives the 2.9" of STF
        # 1273's AB-C, measured from C. The row kept measures from the light
        # of A and B together and keeps the note's colour contrast.
        cases = [
            ([bsc(3208, 68257, "081212.7", "+173852", "5.63", "16", "Zet", "1", "Cnc")],
             [sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "AB", "5.6", "6", "6", "72", "CoCo"),
              sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "ABXC", "", "6.2", "5.7", "88")],
             [("Zeta Cnc ABXC", Decimal("5.0"), Decimal("5.7"), 88, 1)], [("Zeta Cnc AB", "Zeta Cnc ABXC")]),
            ([bsc(3482, 74874, "084646.6", "+062508", "3.38", "11", "Eps", "", "Hya")],
             [sac("HYA", "Epsilon Hya", "08 46.8", "+06 25", "AB", "3.8", "4.7", "2.7", "113", "CoCo"),
              sac("HYA", "STF 1273", "08 47.0", "+06 25", "ABxC", "3.3", "6.4", "2.9", "291")],
             [("STF 1273 ABxC", Decimal("3.3"), Decimal("2.9"), 291, 1)], [("Epsilon Hya AB", "STF 1273 ABxC")]),
            # In any direction: A and B, which SAC joins as one against C,
            # cannot stand as far apart as C.
            ([bsc(3208, 68257, "081212.7", "+173852", "5.63", "16", "Zet", "1", "Cnc")],
             [sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "AB", "5.6", "6", "6", "340"),
              sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "ABXC", "", "6.2", "5.7", "88")],
             [("Zeta Cnc ABXC", Decimal("5.0"), Decimal("5.7"), 88, 0)], [("Zeta Cnc AB", "Zeta Cnc ABXC")]),
            # A close pair at its own, closer separation is a pair of its own.
            ([bsc(3208, 68257, "081212.7", "+173852", "5.63", "16", "Zet", "1", "Cnc")],
             [sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "AB", "5.6", "6", "1.1", "340", "CoCo"),
              sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "ABXC", "", "6.2", "5.7", "88")],
             [("Zeta Cnc AB", Decimal("5.6"), Decimal("1.1"), 340, 1),
              ("Zeta Cnc ABXC", Decimal("5.0"), Decimal("5.7"), 88, 0)], []),
            # The same on the other side of a joined label: B and C, joined as
            # one against A, closer than A.
            ([bsc(8858, 219449, "231554.3", "-090515", "4.49", "91", "Psi", "1", "Aqr")],
             [sac("AQR", "Psi1 Aqr", "23 15.9", "-09 05", "AxBC", "4.5", "10", "49.6", "312"),
              sac("AQR", "Psi1 Aqr", "23 15.9", "-09 05", "BC", "10", "10.6", "30", "120")],
             [("Psi1 Aqr AxBC", Decimal("4.5"), Decimal("49.6"), 312, 0)], [("Psi1 Aqr BC", "Psi1 Aqr AxBC")]),
        ]
        for stars, rows, kept, mismatched in cases:
            with self.subTest(rows[0]):
                entries, report = derive_all(rows, stars)
                self.assertEqual([(e.row.label(), e.mag1, e.separation, e.position_angle, e.colourful)
                                  for e in entries], kept)
                self.assertEqual([(r.label(), k.label()) for r, k in report["mismatched"]], mismatched)

    def test_a_repeat_with_a_digit_of_its_separation_lost_is_left_out(self):
        stars = [bsc(4971, 114447, "131003.2", "+382956", "5.91", "17", "", "", "CVn")]
        rows = [sac("CVN", "17 CVn", "13 10.1", "+38 30", "AB", "6", "6.3", "284", "297"),
                sac("CVN", "17 CVn", "13 10.1", "+38 30", "AC", "6", "6.2", "84.4", "297")]
        entries, report = derive_all(rows, stars)
        self.assertEqual([e.separation for e in entries], [Decimal("284.0")])
        self.assertEqual([(r.label(), k.label()) for r, k in report["repeats"]], [("17 CVn AC", "17 CVn AB")])

    def test_the_pairs_of_two_stars_of_one_system_are_two_pairs_however_alike(self):
        # nu Sco: A with B at 0.9", and C, 41" away, with D at 2.3".
        a_ra, dec = "161159.7", "-192738"
        stars = [bsc(6027, 145502, a_ra, dec, "4.01", "14", "Nu", "", "Sco"),
                 bsc(6026, 145501, "161158.6", "-192659", "6.30", "14", "Nu", "", "Sco")]
        rows = [sac("SCO", "Nu Sco", "16 12.0", "-19 28", "AB", "4.3", "6.8", "0.9", "2"),
                sac("SCO", "Nu Sco", "16 12.0", "-19 28", "AC", "", "6.4", "41.1", "336"),
                sac("SCO", "Nu Sco", "16 12.0", "-19 28", "CD", "", "7.8", "2.3", "51")]
        entries, report = derive_all(rows, stars)
        self.assertEqual([(e.row.comp, e.hd) for e in entries], [("AB", 145502), ("AC", 145502), ("CD", 145501)])
        self.assertEqual(report["repeats"], [])

    def test_one_pair_is_the_same_primary_and_the_companion_within_2_arcsec_or_20_percent(self):
        a_star, c_star = types.SimpleNamespace(hr=1), types.SimpleNamespace(hr=2)

        class Pair:
            def __init__(self, sep, pa, star=a_star, mag2="9.0"):
                self.separation, self.position_angle, self.star = Decimal(sep), pa, star
                self.mag2 = Decimal(mag2)

        cases = [
            (("6.0", 72), ("5.7", 88), True),     # zeta Cnc's AB and ABxC: 1.6" apart
            (("6.0", 72), ("6.0", 100), False),   # 2.9" apart
            (("100", 10), ("110", 15), True),     # 13" apart, within 20 % of 110"
            (("100", 10), ("100", 30), False),    # 35" apart
            (("0.9", 2), ("2.3", 51), True),      # at one primary these would be one pair
            # A digit of the separation lost: the same direction and magnitude.
            (("284", 297), ("84.4", 297), True),  # 15/17 CVn and 17 CVn
            (("12.5", 40), ("2.5", 55), True),
            (("284", 297), ("84.4", 330), False),  # another direction
            (("284", 297), ("84.4", 297, a_star, "11.0"), False),  # another companion's magnitude
            (("50.5", 184), ("129.9", 186), False),  # 17 CMa AC and AD: no digit apart
        ]
        for a, b, same in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(dc.same_pair(Pair(*a), Pair(*b)), same)
        self.assertFalse(dc.same_pair(Pair("0.9", 2), Pair("2.3", 51, star=c_star)))


class DatedMeasuresInTheNotes(unittest.TestCase):
    def test_the_newest_dated_separation_and_position_angle(self):
        cases = [
            ("A4; very slowly closing; 2020 2.3 sec PA 344 deg", (2020, "2.3"), (2020, "344")),
            ("CoCo; Y/RO; In 2024; then sep 6.7'' ; PA 118 deg", (2024, "6.7"), (2024, "118")),
            ("Famous Matched Pair; Opens rapidly 2010 1.4s PA 24", (2010, "1.4"), (2010, "24")),
            ("Opening; 2010 sep 9.0s ; PA 90 deg; 2014 10s PA 81; difficult", (2014, "10"), (2014, "81")),
            ("Opening until 2007; 2011 sep 2.3'' ; PA 57.5 deg", (2011, "2.3"), (2011, "57.5")),
            ("CoCo; Closing; 2011 5.9 '' ; PA 307 deg", (2011, "5.9"), (2011, "307")),
            ("Opens until 2008; little change in sep; PA 36 deg", None, (2008, "36")),
            ("STF 1918 rej. A is a sp-bin.", None, None),
            ("Period 224 yr; Closing", None, None),
        ]
        for notes, sep, pa in cases:
            with self.subTest(notes):
                newest_sep, newest_pa = dc.newest_measure(notes)
                self.assertEqual(newest_sep, sep and (sep[0], Decimal(sep[1])))
                self.assertEqual(newest_pa, pa and (pa[0], Decimal(pa[1])))

    def test_a_note_dated_after_sac_was_published_is_a_forecast_and_one_before_a_measure(self):
        # SAC 4.0 is of July 2008: its notes' years from 2008 on foretell.
        star = bsc(6415, 156266, "171636.7", "-002645", "4.73", "41", "", "", "Oph")
        cases = [
            ("Slowly closing; 2020 0.9s PA 20 deg", (Decimal("1.0"), 13, 258, None), [2020]),
            ("Opens until 2008; little change in sep; PA 36 deg", (Decimal("1.0"), 13, 258, None), [2008]),
            ("Measured 1995 0.9s PA 20 deg; 2010 0.8s PA 25", (Decimal("0.9"), 20, 286, 1995), [2010]),
            ("Period 224 yr; Closing", (Decimal("1.0"), 13, 258, None), None),
        ]
        for notes, (sep, pa, aperture, epoch), forecasts in cases:
            with self.subTest(notes):
                rows = [sac("OPH", "41 Oph", "17 16.6", "-00 27", "", "4.9", "7.5", "1", "13", notes)]
                entries, report = derive_all(rows, [star])
                e = entries[0]
                self.assertEqual((e.separation, e.position_angle, e.min_aperture_mm, e.epoch), (sep, pa, aperture, epoch))
                self.assertEqual([[m[0] for m in found] for _, found in report["forecasts"]],
                                 [forecasts] if forecasts else [])
                # The epoch is the sixteenth column: empty where no measure is dated.
                self.assertEqual(e.csv().split(",")[15], "" if epoch is None else str(epoch))
        self.assertTrue(dc.COLUMNS.endswith(",min_aperture_mm,epoch,wds,discoverer,components,ra_j2000,dec_j2000,"
                                            "period_years,periastron_year,eccentricity,semi_major_axis_arcsec,"
                                            "inclination_deg,node_deg,periastron_argument_deg,orbit_grade,"
                                            "orbit_reference"))


class TheCrossCheckWithTheBsc(unittest.TestCase):
    STARS = [bsc(2564, 50635, "065438.7", "+131040", "4.65", "38", "", "", "Gem", ("2.9", "7.0", "AB"))]
    ROW = sac("GEM", "38 Gem", "06 54.6", "+13 11", "", "7.4", "7.7", "7.1", "145")

    def test_a_magnitude_off_by_more_than_half_a_magnitude_needs_an_entry_in_the_table(self):
        message = exit_message(self, lambda: derive_all([self.ROW], self.STARS))
        self.assertIn("GEM 38 Gem: Mag 7.4, BSC HR 2564 V 4.65", message)

    def test_the_entry_corrects_the_value_or_keeps_sacs_with_its_reason(self):
        corrected, report = derive_all([self.ROW], self.STARS, corrections='GEM,38 Gem,,Mag,7.4,4.7,"BSC V 4.65"\n')
        self.assertEqual((corrected[0].mag1, corrected[0].min_aperture_mm), (Decimal("4.7"), 48))
        self.assertEqual([c.field for c in report["corrections"]], ["Mag"])
        kept, report = derive_all([self.ROW], self.STARS, corrections='GEM,38 Gem,,Mag,7.4,7.4,"SAC is right"\n')
        self.assertEqual(kept[0].mag1, Decimal("7.4"))
        self.assertEqual([c.field for _, c in report["disagreements"]], ["Mag"])

    def test_stale_or_needless_entries_are_refused(self):
        cases = [
            ('GEM,38 Gem,,Mag,7.3,4.7,"BSC V 4.65"\n', "reads '7.4' in SAC, not '7.3'"),
            ('GEM,38 Gem,,Mag2,7.7,7.7,"kept"\n', "kept where SAC and the BSC agree"),
            ('GEM,39 Gem,,Mag,7.4,4.7,"BSC V 4.65"\n', "no SAC row for 39 Gem"),
            ('GEM,38 Gem,,Mag,7.4,4.7,\n', "gives no evidence"),
        ]
        for corrections, wanted in cases:
            with self.subTest(corrections):
                rows = [self.ROW] if "Mag2" not in corrections else [self.ROW.replace("|7.4|", "|4.7|")]
                self.assertIn(wanted, exit_message(self, lambda: derive_all(rows, self.STARS,
                                                                            corrections=corrections)))

    def test_the_light_of_a_close_pair_together_is_no_disagreement(self):
        cases = [
            # epsilon Ari: the BSC gives both stars the V of the two together.
            (bsc(887, 18520, "025912.7", "+212025", "4.63", "48", "Eps", "", "Ari"), "5.2", "5.5"),
            # iota Lib: the BSC's V holds a 0.1" companion that SAC does not list.
            (bsc(5652, 134759, "151213.3", "-194730", "4.54", "24", "Iot", "1", "Lib", ("0.6", "0.1", "AP")),
             "5.1", "9.4"),
        ]
        for star, m1, m2 in cases:
            with self.subTest(star=star[:14]):
                con = star[11:14].upper()
                name = {"ARI": "Epsilon Ari", "LIB": "Iota Lib"}[con]
                ra, dec = star[75:83], star[83:90]
                row = sac(con, name, f"{ra[0:2]} {int(ra[2:4]) + float(ra[4:8]) / 60:04.1f}",
                          f"{dec[0:3]} {dec[3:5]}", "AB", m1, m2, "1.5", "208")
                entries, report = derive_all([row], [star])
                self.assertEqual(entries[0].mag1, Decimal(m1))
                self.assertEqual(report["disagreements"], [])

    def test_a_position_more_than_5_arcmin_off_needs_an_entry_too(self):
        star = bsc(1652, 32831, "050424.4", "-352900", "4.55", "", "Gam", "1", "Cae")
        row = sac("CAE", "Gamma Cae", "05 02.6", "-35 33", "", "4.7", "8.5", "2.9", "310")
        self.assertIn("R.A./DEC. 05 02.6 -35 33, BSC 22' from HR 1652",
                      exit_message(self, lambda: derive_all([row], [star])))
        corrections = ('CAE,Gamma Cae,,R.A.,05 02.6,05 04.41,"BSC HR 1652"\n'
                       'CAE,Gamma Cae,,DEC.,-35 33,-35 29.0,"BSC HR 1652"\n')
        entries, _ = derive_all([row], [star], corrections=corrections)
        e = entries[0]
        self.assertEqual((e.ra_hours, e.ra_minutes, e.dec_degrees, e.dec_minutes), (5, 4, -35, 29))


    def test_the_separation_and_position_angle_of_a_pair_the_bsc_holds_both_stars_of(self):
        cases = [
            # 11 Cam: the companion is 12 Cam, 180" away; no star at SAC's 108.5".
            ([bsc(1622, 32343, "050608.5", "+585821", "5.08", "11", "", "", "Cam"),
              bsc(1623, 32357, "050612.2", "+590116", "6.08", "12", "", "", "Cam")],
             sac("CAM", "11 Cam", "05 06.1", "+58 58", "AB", "5.4", "6.5", "108.5", "8"),
             'CAM 11 Cam AB: SEP 108.5, BSC 177.3" from HR 1622 to HR 1623',
             'CAM,11 Cam,AB,SEP,108.5,180.5,"BSC"\n', ("separation", Decimal("180.5"))),
            # 27 Tau: Pleione stands north of Atlas, not south.
            ([bsc(1178, 23850, "034909.7", "+240312", "3.63", "27", "", "", "Tau"),
              bsc(1180, 23862, "034911.2", "+240812", "5.09", "28", "", "", "Tau")],
             sac("TAU", "27 Tau", "03 49.2", "+24 03", "", "3.7", "5", "300", "180"),
             "TAU 27 Tau: PA 180, BSC 4 deg from HR 1178 to HR 1180",
             'TAU,27 Tau,,PA,180,4,"BSC"\n', ("position_angle", 4)),
        ]
        for stars, row, message, correction, (field, value) in cases:
            with self.subTest(message):
                self.assertIn(message, exit_message(self, lambda: derive_all([row], stars)))
                entries, _ = derive_all([row], stars, corrections=correction)
                self.assertEqual(getattr(entries[0], field), value)

    def test_the_bscs_own_separation_of_the_pair_outweighs_its_rough_positions(self):
        # zeta1 Ant: 8.0" in the BSC's pair and in SAC, 11.3" between the
        # BSC's positions, whose angle is then no better than 25 degrees.
        stars = [bsc(3781, 82384, "093046.1", "-315322", "6.18", "", "Zet", "1", "Ant", ("0.7", "8.0", "")),
                 bsc(3780, 82383, "093045.4", "-315329", "7.00", "", "Zet", "1", "Ant")]
        row = sac("ANT", "Zeta1 Ant", "09 30.8", "-31 53", "", "6.2", "7.1", "8", "212")
        entries, report = derive_all([row], stars)
        self.assertEqual((entries[0].separation, entries[0].pair.hr), (Decimal("8.0"), 3780))


class TheMultipleFlag(unittest.TestCase):
    def flag(self, rows, pair=("", "", ""), count="4"):
        star = bsc(1, 1001, "120000.0", "+300000", "4.00", "", "Alp", "", "Com", pair, count)
        entries, _ = derive_all(rows, [star])
        return [e.multiple for e in entries]

    def test_three_stars_need_evidence_beyond_the_bscs_count(self):
        one = sac("COM", "Alpha Com", "12 00.0", "+30 00", "", "4", "6", "10", "90")
        cases = [
            ("a pair, whatever the BSC counts", [one], ("2.0", "10.0", "AB"), [0]),
            ("two SAC rows", [one, sac("COM", "Alpha Com", "12 00.0", "+30 00", "AC", "4", "9", "60", "10")],
             ("", "", ""), [2, 2]),
            ("a label naming a third star", [sac("COM", "Alpha Com", "12 00.0", "+30 00", "ABxC", "4", "6", "10", "90")],
             ("", "", ""), [2]),
            ("SAC's notes", [sac("COM", "Alpha Com", "12 00.0", "+30 00", "", "4", "6", "10", "90", "Famous triple")],
             ("", "", ""), [2]),
            ("the BSC's close companion that SAC does not list", [one], ("0.5", "0.3", "AP"), [2]),
            ("the BSC's label joining a pair to a third star", [one], ("2.0", "10.0", "AxBC"), [2]),
            ("the BSC's older separation of the same binary",
             [sac("COM", "Alpha Com", "12 00.0", "+30 00", "", "3.5", "3.5", "1", "35")], ("0.1", "4.1", "AB"), [0]),
        ]
        for why, rows, pair, flags in cases:
            with self.subTest(why):
                self.assertEqual(self.flag(rows, pair), flags)


class TheSelection(unittest.TestCase):
    def test_every_system_keeps_its_first_pair_and_the_faintest_further_companions_go(self):
        stars = [bsc(1, 1001, "120000.0", "+300000", "4.00", "", "Alp", "", "Com"),
                 bsc(2, 1002, "130000.0", "+300000", "5.00", "", "Bet", "", "Com")]
        rows = [sac("COM", "Alpha Com", "12 00.0", "+30 00", "AB", "4", "13.5", "30", "90"),
                sac("COM", "Alpha Com", "12 00.0", "+30 00", "AC", "4", "11", "60", "10"),
                sac("COM", "Alpha Com", "12 00.0", "+30 00", "AD", "4", "12", "90", "200"),
                sac("COM", "Beta Com", "13 00.0", "+30 00", "", "5", "14", "20", "45")]
        every, _ = derive_all(rows, stars)
        self.assertEqual(len(every), 4)
        deriver = dc.Deriver(dc.parse_sac(SAC_HEADER + "\n" + "\n".join(rows) + "\n"),
                             dc.parse_bsc("\n".join(stars) + "\n"), {}, {}, size=2)
        chosen, report = deriver.derive()
        self.assertEqual([e.row.label() for e in chosen], ["Alpha Com AB", "Beta Com"])
        self.assertEqual([e.row.label() for e in report["left_out"]], ["Alpha Com AD", "Alpha Com AC"])


def orbit(con, name, comp, period, periastron, e, a, i, node, argument):
    return f"{con},{name},{comp},00000+0000,STF 1,{period},{periastron},{e},{a},{i},{node},{argument},2,Xyz2000,made up\n"


class TheOrbitsOfTheFastBinaries(unittest.TestCase):
    def test_the_position_on_orbits_worked_by_hand(self):
        # Face-on circles run round at a and a constant rate from the node
        # plus the periastron's argument; an edge-on circle stays on the line
        # of nodes; an eccentric face-on orbit is at a(1 - e) at periastron
        # and a(1 + e) half a period later.
        cases = [
            ((100, 2000, 0, 2.0, 0, 30, 20), 2000, (2.0, 50)),
            ((100, 2000, 0, 2.0, 0, 30, 20), 2025, (2.0, 140)),
            ((100, 2000, 0, 2.0, 180, 30, 20), 2025, (2.0, 280)),     # retrograde: from node - argument, falling
            ((100, 2000, 0, 2.0, 90, 30, 0), 2025, (0.0, None)),      # edge-on: in front of the primary
            ((100, 2000, 0, 2.0, 90, 30, 0), 2050, (2.0, 210)),
            ((40, 1990, 0.6, 1.0, 0, 0, 0), 1990, (0.4, 0)),
            ((40, 1990, 0.6, 1.0, 0, 0, 0), 2010, (1.6, 180)),
            ((40, 1990, 0.985, 1.0, 0, 0, 0), 2010, (1.985, 180)),   # very eccentric: Kepler's equation converges
        ]
        for elements, year, (sep, pa) in cases:
            with self.subTest(elements=elements, year=year):
                o = dc.orbits.parse_orbits(ORBITS_HEADER + orbit("VIR", "Gamma Vir", "", *elements), sys.exit)
                got_sep, got_pa = next(iter(o.values())).position(year)
                self.assertAlmostEqual(got_sep, sep, places=6)
                if pa is not None:
                    self.assertAlmostEqual((got_pa - pa + 180) % 360 - 180, 0, places=6)

    def test_a_very_eccentric_orbit_before_its_periastron_comes_round_again(self):
        # A date before the periastron gives a negative mean anomaly, from
        # which Newton's method, started at pi for e above 0.8, ran away: the
        # place must be that of a period later.
        o = next(iter(dc.orbits.parse_orbits(ORBITS_HEADER + orbit("VIR", "Gamma Vir", "", 40, 1990, 0.95, 1.0, 30,
                                                                   40, 50), sys.exit).values()))
        for year in (1957.89, 1961.24, 1966.94, 1985.0):
            with self.subTest(year=year):
                sep, pa = o.position(year)
                later_sep, later_pa = o.position(year + 40)
                self.assertAlmostEqual(sep, later_sep, places=9)
                self.assertAlmostEqual((pa - later_pa + 180) % 360 - 180, 0, places=9)

    def test_the_shipped_orbits_give_the_wds_last_measures_of_their_pairs(self):
        # The WDS's last measures (wds_hip_last.dat) of some of the rows with
        # an orbit: within 0.25" and 8 degrees.
        with open(SHIPPED_ORBITS, encoding="utf-8") as f:
            table = dc.orbits.parse_orbits(f.read(), sys.exit)
        cases = [
            (("AND", "36 And", ""), 2019, 1.2, 338),
            (("BOO", "Zeta Boo", ""), 2019, 0.3, 282),
            (("BOO", "44 Boo", ""), 2019, 0.3, 95),
            (("HER", "Zeta Her", ""), 2019, 1.6, 110),
            (("LEO", "Iota Leo", ""), 2019, 2.2, 93),
            (("OPH", "41 Oph", ""), 2019, 0.7, 24),
            (("ORI", "14 Ori", ""), 2019, 1.0, 283),
            (("SCO", "Xi Sco", "AB"), 2019, 1.1, 11),
            (("UMA", "78 UMa", ""), 2019, 0.7, 141),
            (("TAU", "7 Tau", ""), 2019, 0.8, 351),
        ]
        for key, year, sep, pa in cases:
            with self.subTest(key):
                got_sep, got_pa = table[key].position(year)
                self.assertLess(abs(got_sep - sep), 0.25)
                self.assertLess(abs((got_pa - pa + 180) % 360 - 180), 8)

    ROW = sac("VIR", "Gamma Vir", "12 41.7", "-01 27", "", "3.5", "3.5", "1", "35",
              "Opens rapidly 2010 1.4s PA 24")
    STAR = bsc(4825, 110379, "124139.6", "-012658", "2.74", "29", "Gam", "", "Vir")

    def test_a_binary_with_an_orbit_stands_where_it_puts_it_at_the_epoch_and_its_aperture_follows(self):
        elements = ("VIR", "Gamma Vir", "", 169.104, 2005.511, 0.8815, 3.639, 149.46, 35.34, 255.02)
        entries, _ = derive_all([self.ROW], [self.STAR], orbit_table=orbit(*elements))
        e = entries[0]
        self.assertEqual((e.separation, e.position_angle, e.min_aperture_mm), (Decimal("3.7"), 350, 39))
        self.assertEqual(e.newer, ["orbit Xyz2000 at 2027.0"])
        self.assertEqual(e.csv().split(",")[9:16], ["3.7", "350", "0", "0", "0", "39", "2027.0"], e.csv())
        # The orbit goes into the catalogue, element by element as the table
        # writes it, with its grade and reference.
        self.assertEqual(e.csv().split(",")[21:], ["169.104", "2005.511", "0.8815", "3.639", "149.46", "35.34",
                                                   "255.02", "2", "Xyz2000"], e.csv())
        # Without it, SAC's measure: its note of 2010 is a forecast, and the
        # row's orbit columns are empty.
        entries, _ = derive_all([self.ROW], [self.STAR])
        self.assertEqual((entries[0].separation, entries[0].position_angle, entries[0].epoch), (Decimal("1.0"), 35, None))
        self.assertEqual(entries[0].csv().split(",")[21:], [""] * 9)

    def test_an_orbit_of_a_row_sac_does_not_have_or_with_bad_elements_stops_the_derivation(self):
        cases = [
            (orbit("VIR", "Gamma Vir", "AB", 169, 2005, 0.88, 3.6, 149, 35, 255), "no SAC row for VIR Gamma Vir AB"),
            (orbit("VIR", "Gamma Vir", "", 169, 2005, 1.2, 3.6, 149, 35, 255), "e lie in [0, 1)"),
            (orbit("VIR", "Gamma Vir", "", "x", 2005, 0.8, 3.6, 149, 35, 255), "an element is not a number"),
            (orbit("VIR", "Gamma Vir", "", 169, 2005, 0.8, 3.6, 149, 35, 255) * 2, "stands twice"),
        ]
        for table, wanted in cases:
            with self.subTest(wanted):
                self.assertIn(wanted, exit_message(self, lambda: derive_all([self.ROW], [self.STAR],
                                                                            orbit_table=table)))


class TheSmallestAperture(unittest.TestCase):
    def test_observers_figures_for_the_showpieces(self):
        # Magnitudes and separations of the catalogue's rows; the range is
        # what observers report, widened by a fifth where the rule is known
        # to fall a little outside it (see data/README.md).
        cases = [
            ("epsilon2 Lyr", "5.2", "5.5", "2.4", 60, 75),
            ("epsilon Boo", "2.5", "4.9", "2.9", 75, 100),
            ("delta Cyg", "2.9", "6.3", "2.5", 100, 150),
            ("Antares", "1.2", "5.4", "2.9", 100, 150),
            ("Rigel", "0.1", "6.8", "9.7", 50, 72),
            ("Polaris", "2.0", "9.0", "18.4", 76, 90),
            # G. P. Serviss (Pleasures of the Telescope, 1901) looked for
            # Vega's companion, then 50" away, with a 4-inch: the 3-inch
            # "too severe a test".
            ("Vega's companion", "0.0", "9.5", "50.0", 80, 120),
            ("Sirius", "-1.5", "8.5", "11.0", 150, 400),
        ]
        for name, m1, m2, sep, low, high in cases:
            with self.subTest(name):
                aperture = dc.minimum_aperture(Decimal(m1), Decimal(m2), Decimal(sep))
                self.assertGreaterEqual(aperture, low)
                self.assertLessEqual(aperture, high)

    def test_the_terms_of_the_rule(self):
        cases = [
            ("equal close pair: Lord's 1.009 radii", "5.0", "5.0", "0.7", 202),
            ("Lord's criterion: 1.033 * 10^(2.9/10) radii", "5.0", "8.0", "1.0", 282),
            ("glare: 0.566 * 10^(10/7.5) radii", "0.0", "10.0", "10.0", 171),
            ("the companion's light: 2.7 + 5 log D reaches 12.7", "12.7", "12.7", "600.0", 100),
            ("never below the pupil", "3.0", "3.5", "60.0", 7),
            # Below the direct-vision limit, 5 log D - 0.68, within the reach
            # of the primary's glare in the eye, 82.0" * 10^(-0.2 m1): the
            # aperture must show the companion directly.
            ("Polaris: the faint companion in the glare", "2.0", "9.0", "18.4", 87),
            ("a 13th-magnitude companion 8\" from a 4th-magnitude star", "4.4", "13.4", "7.9", 655),
            ("the same rule whichever star is the brighter", "9.0", "2.0", "18.4", 87),
            # Beyond that reach it is seen askance: the glare's separation
            # grows by 10^(5/8 (m2 - that limit)).
            ("Castor C, 72.5\" from a 1.9 star, beyond the 34\" reach", "1.9", "9.0", "72.5", 51),
            ("a faint equal pair", "10.0", "10.0", "2.0", 102),
        ]
        for why, m1, m2, sep, aperture in cases:
            with self.subTest(why):
                self.assertEqual(dc.minimum_aperture(Decimal(m1), Decimal(m2), Decimal(sep)), aperture)


class TheOrbitsOfTheSixthCatalog(unittest.TestCase):
    # 44 Boo: SAC's 2.4" at 56 deg lies on both orbits of the pair; the
    # newer of two of one grade places the row.
    STAR = bsc(5618, 133640, "150348.0", "+473916", "4.76", "44", "", "", "Boo")
    ROW = sac("BOO", "44 Boo", "15 03.8", "+47 39", "", "5.3", "6.2", "2.4", "56", sao="45357")
    NEW = orb6("15038+4739", "STF1909", "", 133640, "5.3", "6.2", ("214.7628", "y"), ("3.70131", "a"), "83.708",
               "56.678", ("2011.9704", "y"), "0.5145", "39.146", "2", "Izm2019")
    OLD = orb6("15038+4739", "STF1909", "", 133640, "5.3", "6.2", ("206.", "y"), ("3.8", "a"), "84.", "57.",
               ("2013.", "y"), "0.55", "45.", "2", "Sod1999")

    def test_the_catalogues_units_codes_and_numbers_are_read(self):
        lines = orb6("00550+2338", "STF  73", "AB", "144069J", "6.0", "6.4", ("61183.", "d"), ("983.7", "m"), "44.57",
                     "173.66", ("35543.", "m"), "0.30603", "358.62", "2", "Mut2010b", "005458.27", "+233742.5", 4288)
        o = dc.orbits.parse_orb6("\n".join(lines) + "\n")[0]
        self.assertEqual((o.wds, o.code, o.components, o.hd, o.hip, o.grade, o.reference, o.magnitudes),
                         ("00550+2338", "STF  73", "AB", 144069, 4288, "2", "Mut2010b", (6.0, 6.4)))
        p, t, e, a, i, node, omega = o.elements
        self.assertAlmostEqual(p, 61183 / 365.25)                     # days
        self.assertAlmostEqual(a, 0.9837)                             # milliarcseconds
        self.assertAlmostEqual(t, 1956.1903, places=4)                # a modified Julian date
        self.assertEqual(dc.orbits.split_discoverer("eps Aql       "), (None, ""))
        self.assertIsNone(dc.orbits.parse_orb6("\n".join(orb6("1", "A  1", "", 1, "5", "6", (".", "y"), ("1", "a"),
                                                                   "1", "1", ("2000", "y"), "0.1", "1", "9", "X"))
                                               + "\n")[0].elements)

    def test_the_best_grade_and_then_the_newest_orbit_of_the_pair_places_the_row(self):
        cases = [
            ("the newer of one grade", self.OLD + self.NEW, "Izm2019", (Decimal("1.0"), 223)),
            ("the better grade", self.OLD + [self.NEW[0].replace("   2 ", "   3 "), self.NEW[1]], "Sod1999",
             (Decimal("1.4"), 228)),
            ("a preliminary orbit only confirms", [self.NEW[0].replace("   2 ", "   4 "), self.NEW[1]], None,
             (Decimal("2.4"), 56)),
        ]
        for why, catalogue, reference, place in cases:
            with self.subTest(why):
                entries, _, deriver = derive_all([self.ROW], [self.STAR], orb6=catalogue, rebuild=True)
                e = entries[0]
                self.assertEqual(e.orbit.reference if e.orbit else None, reference)
                self.assertEqual((e.separation, e.position_angle), place)
                if reference:
                    self.assertIn(f"BOO,44 Boo,,15038+4739,STF1909,", deriver.orbit_table_text)
                    self.assertEqual(e.epoch, 2027.0)

    def test_a_table_that_is_not_the_catalogues_choice_stops_the_derivation(self):
        stale = orbit("BOO", "44 Boo", "", 206, 2013, 0.55, 3.8, 84, 57, 45)
        message = exit_message(self, lambda: derive_all([self.ROW], [self.STAR], orbit_table=stale,
                                                        orb6=self.OLD + self.NEW))
        self.assertIn("--write-orbits", message)
        self.assertIn("wanted: BOO,44 Boo,,15038+4739,STF1909,214.7628,2011.9704,0.5145,3.70131", message)
        self.assertIn("not wanted: BOO,44 Boo,,00000+0000,STF 1,206", message)

    def test_an_orbit_is_the_rows_pair_by_its_ellipse_or_by_its_components_and_magnitudes(self):
        # zeta Cnc AB: SAC gives C's separation, on no orbit of A and B; the
        # orbit names AB and gives A's and B's magnitudes. An inner pair of
        # the star (Aa,Ab) with other magnitudes is not the row's.
        star = bsc(3208, 68257, "081212.7", "+173852", "5.63", "16", "Zet", "1", "Cnc")
        rows = [sac("CNC", "Zeta Cnc", "08 12.2", "+17 39", "AB", "5.6", "6", "6", "72")]
        ab = orb6("08122+1739", "STF1196", "AB", 68257, "5.6", "6.0", ("59.4252", "y"), ("0.85272", "a"), "173.574",
                  "67.744", ("1929.5282", "y"), "0.31435", "239.232", "1", "Izm2019")
        inner = orb6("08122+1739", "HU  1", "Aa,Ab", 68257, "5.6", "9.0", ("5.0", "y"), ("0.05", "a"), "90", "10",
                     ("2000", "y"), "0.1", "10", "1", "Xyz2020")
        entries, _, _ = derive_all(rows, [star], orb6=ab + inner, rebuild=True)
        self.assertEqual((entries[0].orbit.discoverer, entries[0].separation, entries[0].position_angle),
                         ("STF1196AB", Decimal("1.1"), 340))
        entries, _, _ = derive_all(rows, [star], orb6=inner, rebuild=True)
        self.assertIsNone(entries[0].orbit)

    def test_a_row_that_its_orbit_brings_below_a_tenth_of_an_arcsecond_is_left_out(self):
        star = bsc(1, 1001, "120000.0", "+300000", "6.00", "", "Alp", "", "Com")
        rows = [sac("COM", "Alpha Com", "12 00.0", "+30 00", "AB", "6", "6.3", "12", "3"),
                sac("COM", "Alpha Com", "12 00.0", "+30 00", "ABxC", "", "8", "12.4", "267")]
        close = orb6("12000+3000", "BU  1", "AB", 1001, "6.0", "6.3", ("52.7", "y"), ("0.154", "a"), "124", "127",
                     ("1974.9", "y"), "0.653", "309", "2", "FMR2008")
        entries, report, _ = derive_all(rows, [star], orb6=close, rebuild=True)
        self.assertEqual([e.row.comp for e in entries], ["ABxC"])
        self.assertEqual([e.row.comp for e, _ in report["below_tenth"]], ["AB"])


class TheLastMeasuresOfTheWds(unittest.TestCase):
    # A star whose HR, HD and HIP numbers the cross-identifications join.
    STAR = bsc(1999, 38710, "054800.0", "+062715", "6.10", "52", "", "", "Ori")
    CROSS = [(113150, 38710, 1999, 27386)]

    def row(self, sep="1.6", pa="210", comp="", mag2="6.1"):
        return sac("ORI", "52 Ori", "05 48.0", "+06 27", comp, "6.1", mag2, sep, pa, sao="113150")

    def derive(self, rows, measures, orb6_lines=None, corrections="", stars=None):
        return derive_all(rows, stars or [self.STAR], self.CROSS, measures=measures, orb6=orb6_lines,
                          corrections=corrections, rebuild=orb6_lines is not None)[:2]

    def test_a_row_takes_the_measure_of_its_pair_with_its_year_and_its_aperture_and_flags_follow(self):
        cases = [
            # SAC, the WDS: taken (separation, angle, epoch, aperture, test pair)
            ("within 20 %", ("5.0", "30"), "27386\t05480+0627\t2016\t33\t5.6", (Decimal("5.6"), 33, 2016, 26, 0)),
            ("a close pair moved", ("1.6", "210"), "27386\t05480+0627\t2019\t230\t1.2",
             (Decimal("1.2"), 230, 2019, 118, 3)),
            ("a test pair no longer", ("2.8", "210"), "27386\t05480+0627\t2019\t215\t3.3",
             (Decimal("3.3"), 215, 2019, 43, 0)),
            ("another companion", ("1.6", "210"), "27386\t05480+0627\t2015\t103\t39.0",
             (Decimal("1.6"), 210, None, 89, 3)),
            ("no measure in the file", ("1.6", "210"), "27386\t05480+0627\t-1\t-1\t-1.0",
             (Decimal("1.6"), 210, None, 89, 3)),
            ("a placeholder", ("1.6", "210"), "27386\t05480+0627\t1999\t359\t999.9",
             (Decimal("1.6"), 210, None, 89, 3)),
        ]
        for why, (sep, pa), measure, (new_sep, new_pa, epoch, aperture, test_pair) in cases:
            with self.subTest(why):
                entries, _ = self.derive([self.row(sep, pa)], [measure])
                e = entries[0]
                self.assertEqual((e.separation, e.position_angle, e.epoch, e.min_aperture_mm, e.test_pair),
                                 (new_sep, new_pa, epoch, aperture, test_pair))
                self.assertEqual(e.wds_designation, "05480+0627")

    def test_a_preliminary_orbit_of_the_pair_confirms_a_measure_far_from_sacs(self):
        # 52 Ori: SAC's 1.6" at 210 deg, the WDS's 1.0" at 221 deg in 2019,
        # which the grade-4 orbit also gives.
        orbit_lines = orb6("05480+0627", "STF 795", "", 38710, "5.99", "6.1", ("1260.0996", "y"), ("1.77086", "a"),
                           "71.178", "46.733", ("2089.8555", "y"), "0.79717", "279.646", "4", "Izm2019")
        measure = "27386\t05480+0627\t2019\t221\t1.0"
        catalogue_orbit = dc.orbits.parse_orb6("\n".join(orbit_lines))[0]
        self.assertTrue(dc.orbits.passes_through(catalogue_orbit, 1.6, 210))
        self.assertTrue(dc.orbits.predicts(catalogue_orbit, 2019, 1.0, 221))
        with_orbit, _ = self.derive([self.row()], [measure], orbit_lines)
        self.assertEqual((with_orbit[0].separation, with_orbit[0].epoch, with_orbit[0].discoverer),
                         (Decimal("1.0"), 2019, "STF 795"))
        self.assertIn("ORI 52 Ori: 1.6\" at 210 deg, the WDS's 05480+0627 2019 1.0\" at 221 deg",
                      exit_message(self, lambda: self.derive([self.row()], [measure])))

    def test_of_two_rows_of_one_star_the_nearer_takes_the_measure(self):
        rows = [self.row("5.0", "30", "AB"), self.row("10.0", "120", "AC", "8.0")]
        entries, report = self.derive(rows, ["27386\t05480+0627\t2016\t118\t9.6"])
        self.assertEqual([(e.row.comp, e.separation, e.epoch) for e in entries],
                         [("AB", Decimal("5.0"), None), ("AC", Decimal("9.6"), 2016)])

    def test_a_measure_on_the_other_side_turns_the_rows_angle(self):
        # tau Ori: SAC's 36.2" at 60 deg, the WDS's 33.3" at 251 deg from the
        # star, whose companion the BSC does not hold.
        entries, report = self.derive([self.row("36.2", "60", mag2="11.0")], ["27386\t05480+0627\t2011\t251\t33.3"])
        self.assertEqual((entries[0].separation, entries[0].position_angle, entries[0].epoch), (Decimal("33.3"), 251, 2011))
        self.assertEqual([how for _, _, how in report["turned"]], ["opposite"])

    def test_the_bscs_positions_decide_which_star_the_measure_runs_from(self):
        # kappa Pup: one HIP number names both stars, and the WDS's 318 deg
        # runs from the companion; the BSC's positions put it at 136 deg from
        # the row's first star.
        a_ra, dec = "073849.3", "-264806"
        stars = [bsc(2948, 61555, a_ra, dec, "4.50", "", "Kap", "", "Pup", ads="A"),
                 bsc(2949, 61556, east_of(a_ra, dec, 6.7), "-264813", "4.62", "", "Kap", "", "Pup", ads="B")]
        row = sac("PUP", "Kappa Pup", "07 38.8", "-26 48", "AB", "4.5", "4.6", "8.8", "318")
        cross = [(174198, 61555, 2948, 37229)]
        measure = ["37229\t07388-2648\t2016\t318\t9.9"]
        stopped = exit_message(self, lambda: derive_all([row], stars, cross, measures=measure))
        self.assertIn("PUP Kappa Pup AB: PA 318, BSC 136 deg from HR 2948 to HR 2949, the other side", stopped)
        fixed = 'PUP,Kappa Pup,AB,PA,318,138,"BSC positions"\n'
        entries, report = derive_all([row], stars, cross, measures=measure, corrections=fixed)
        self.assertEqual((entries[0].separation, entries[0].position_angle, entries[0].epoch), (Decimal("9.9"), 138, 2016))
        self.assertEqual([how for _, _, how in report["turned"]], ["from the companion"])

    def test_a_measure_near_the_rows_but_not_its_place_is_decided_by_the_table(self):
        row = self.row("2.8", "330")
        measure = ["27386\t05480+0627\t2017\t10\t2.7"]
        self.assertIn("ORI 52 Ori: 2.8\" at 330 deg, the WDS's 05480+0627 2017 2.7\" at 10 deg",
                      exit_message(self, lambda: self.derive([row], measure)))
        for decision, place in (("taken", (Decimal("2.7"), 10, 2017)), ("not taken", (Decimal("2.8"), 330, None))):
            with self.subTest(decision):
                entries, _ = self.derive([row], measure, corrections=f'ORI,52 Ori,,WDS,2017 2.7 10,{decision},"why"\n')
                self.assertEqual((entries[0].separation, entries[0].position_angle, entries[0].epoch), place)
        cases = [
            ('ORI,52 Ori,,WDS,2017 2.7 11,taken,"why"\n', "WDS reads '2017 2.7 10', not '2017 2.7 11'"),
            ('ORI,52 Ori,,WDS,2017 2.7 10,perhaps,"why"\n', "WDS must be taken or not taken"),
            ('ORI,52 Ori,AB,WDS,2017 2.7 10,taken,"why"\n', "no undecided WDS measure for 52 Ori AB"),
        ]
        for correction, wanted in cases:
            with self.subTest(wanted):
                self.assertIn(wanted, exit_message(self, lambda: self.derive([row], measure, corrections=correction)))

    def test_a_row_led_by_a_star_without_a_number_takes_no_measure_of_the_primarys(self):
        # SAC's h 3982 BC of P Pup: B (9.3 mag) is no BSC star, and the
        # WDS's measure led by A (HIP) is A's pair.
        star = bsc(2922, 60863, "073522.9", "-282210", "4.11", "", "P", "", "Pup")
        rows = [sac("PUP", "P Pup", "07 35.4", "-28 22", "AB", "4.6", "9.3", "38.4", "156", sao="174081"),
                sac("PUP", "h 3982", "07 35.4", "-28 22", "BC", "", "10", "42.2", "130")]
        entries, _ = derive_all(rows, [star], [(174081, 60863, 2922, 36917)],
                                measures=["36917\t07354-2822\t2009\t141\t36.9"])
        self.assertEqual(sorted((e.row.comp, e.separation, e.epoch) for e in entries),
                         [("AB", Decimal("36.9"), 2009), ("BC", Decimal("42.2"), None)])

    def test_the_designation_is_found_through_the_hr_number_where_the_hd_number_has_no_hip(self):
        # Albireo: the cross-identifications give HIP 95947 its HR number
        # (7417) and SAO number, not its HD number.
        star = bsc(7417, 183912, "193043.3", "+275735", "3.08", "6", "Bet", "1", "Cyg")
        row = sac("CYG", "Beta Cyg", "19 30.7", "+27 58", "", "3.1", "5.1", "34.4", "54", other="Albireo", sao="87301")
        entries, _ = derive_all([row], [star], [(87301, "", 7417, 95947)],
                                measures=["95947\t19307+2758\t2017\t341\t65.6"])
        e = entries[0]
        self.assertEqual((e.wds_designation, e.separation, e.epoch, e.components, e.place),
                         ("19307+2758", Decimal("34.4"), None, "AB", ("19:30:43", "+27:57:35")))


class TheDesignationsAndPlaces(unittest.TestCase):
    def test_an_empty_label_is_ab_only_where_no_other_row_of_the_system_can_be(self):
        # SAC leaves a system's main pair unlabelled: its AB, unless another
        # row of the system is unlabelled too or labelled AB.
        albireo = bsc(7417, 183912, "193043.3", "+275735", "3.08", "6", "Bet", "1", "Cyg")
        mizar = bsc(5054, 116656, "132355.5", "+545531", "2.27", "79", "Zet", "", "UMa")
        gamma = bsc(603, 12533, "020354.0", "+421947", "2.26", "57", "Gam", "", "And")
        rows = [sac("CYG", "Beta Cyg", "19 30.7", "+27 58", "", "3.1", "5.1", "34.4", "54"),
                sac("CYG", "Beta Cyg", "19 30.7", "+27 58", "", "3.1", "9.5", "120", "100"),
                sac("UMA", "Zeta UMa", "13 23.9", "+54 56", "AB", "2.3", "4.0", "14.4", "152"),
                sac("UMA", "Zeta1/2 UMa", "13 23.9", "+54 56", "", "2.3", "4.0", "708", "71"),
                sac("AND", "Gamma And", "02 03.9", "+42 20", "", "2.3", "5.0", "9.6", "63")]
        entries, _ = derive_all(rows, [albireo, mizar, gamma])
        self.assertEqual(sorted((e.con, float(e.separation), e.components) for e in entries),
                         [("AND", 9.6, "AB"), ("CYG", 34.4, ""), ("CYG", 120.0, ""), ("UMA", 14.4, "AB"),
                          ("UMA", 708.0, "")])

    def test_discoverer_codes_as_the_wds_writes_them(self):
        cases = [
            (dc.designations.discoverer_of_sac, "STF 1273", "STF 1273"),
            (dc.designations.discoverer_of_sac, "Burnham  105", "BU 105"),
            (dc.designations.discoverer_of_sac, "h 3216", "HJ 3216"),
            (dc.designations.discoverer_of_sac, "Sh 291", "SHJ 291"),
            (dc.designations.discoverer_of_sac, "South  717", "S 717"),
            (dc.designations.discoverer_of_sac, "H V 20", "H 5 20"),
            (dc.designations.discoverer_of_sac, "STF   795", "STF 795"),
            (dc.designations.discoverer_of_sac, "Alpha And", ""),
            (dc.designations.discoverer_of_sac, "Burnham  pm", ""),
            (dc.designations.discoverer_of_sac, "Albireo", ""),
            (dc.designations.discoverer_of_orbit, "STF  73", "STF 73"),
            (dc.designations.discoverer_of_orbit, "STF1110", "STF 1110"),
            (dc.designations.discoverer_of_orbit, "A  2984", "A 2984"),
            (dc.designations.discoverer_of_orbit, "H N  28", "H N 28"),
        ]
        for function, text, code in cases:
            with self.subTest(text):
                self.assertEqual(function(text), code)

    def test_components_and_places_to_the_second(self):
        for label, written in (("", "AB"), ("AB", "AB"), ("ABxC", "AB-C"), ("ABXC", "AB-C"), ("AxBC", "A-BC"),
                               ("ABCD", "AB-CD"), ("BC", "BC"), ("Aa-D", "Aa-D")):
            with self.subTest(label):
                self.assertEqual(dc.designations.components(label), written)
        ra, dec = dc.designations.right_ascension_text, dc.designations.declination_text
        self.assertEqual(ra(7, 34, Decimal("59.5")), "07:35:00")
        self.assertEqual(ra(23, 59, Decimal("59.5")), "00:00:00")
        self.assertEqual(dec(True, 0, 26, Decimal("43.4")), "-00:26:43")
        self.assertEqual(dec(True, 0, 0, Decimal("0.4")), "+00:00:00")
        self.assertEqual(dec(False, 89, 59, Decimal("59.6")), "+90:00:00")

    def test_a_rows_names_come_from_its_orbit_else_from_sac_and_its_place_from_the_bsc_else_the_catalogue(self):
        star = bsc(5618, 133640, "150348.0", "+473916", "4.76", "44", "", "", "Boo")
        rows = [sac("BOO", "44 Boo", "15 03.8", "+47 39", "", "5.3", "6.2", "2.4", "56", other="STF 1909"),
                sac("BOO", "STF 9999", "14 00.0", "+10 00", "ABxC", "8", "9", "10", "45")]
        orbit_lines = TheOrbitsOfTheSixthCatalog.NEW
        entries, _, _ = derive_all(rows[:1], [star], orb6=orbit_lines, rebuild=True)
        self.assertEqual((entries[0].discoverer, entries[0].wds_designation, entries[0].place, entries[0].place_source),
                         ("STF 1909", "15038+4739", ("15:03:48", "+47:39:16"), "BSC"))
        # A star fainter than the BSC, found by SAC's SAO number: the
        # catalogue's place of its system, to a hundredth of a second, else
        # SAC's, to a tenth of a minute.
        faint = [sac("COM", "Alpha Com", "12 00.3", "+30 00", "", "8", "9", "10", "45", sao="62000")]
        system = orb6("12003+3000", "STF 9999", "", 5555, "8.0", "9.0", ("500", "y"), ("10", "a"), "0", "45",
                      ("2000", "y"), "0", "0", "5", "Xyz2020", "120018.44", "+295959.6")
        cases = [(system, ("12:00:18", "+30:00:00", "ORB6")), (None, ("12:00:18", "+30:00:00", "SAC"))]
        for catalogue, (ra, dec_text, source) in cases:
            with self.subTest(source):
                entries = derive_all(faint, [], [(62000, 5555)], orb6=catalogue, rebuild=catalogue is not None)[0]
                self.assertEqual((entries[0].hd, entries[0].place, entries[0].place_source), (5555, (ra, dec_text), source))

if __name__ == "__main__":
    unittest.main()
