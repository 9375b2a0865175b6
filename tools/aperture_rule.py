"""The smallest aperture that shows a double star split, as observers find it.

The separation a pair needs grows with the magnitude difference dm. The rule
asks the largest of four apertures, and never less than the eye's own
pupil (7 mm):

- Lord's criterion for unequal pairs (C. Lord 1994, "A Report on the Analysis
  of the Telescopic Resolution of Unequal Binaries", Brayebrook Observatory):
  a pair is split at a separation of 1.033 * 10^((dm - 0.1) / n) resolving
  radii, here with the resolving radius 140 / D arcseconds (D in mm, close to
  Rayleigh's limit) and the performance index n = 10, the value that fits
  what observers report for the unequal pairs of data/README.md's table;
- the glare of a very unequal pair: the envelope of the diffraction rings of
  a circular aperture falls as the cube of the distance, 8 / (pi v^3) of the
  central intensity at v = 3.83 times the distance in resolving radii (the
  Airy pattern's asymptote), so the companion's peak, 10^(-0.4 dm) of the
  primary's, stands GLARE_CONTRAST times above the rings at
  GLARE_RADII * 10^(dm / 7.5) resolving radii. It decides only beyond
  about 8 magnitudes (Sirius);
- the faint companion in that glare: a companion fainter than the faintest
  star the aperture shows to direct (photopic) vision, 5 log10 D - 0.68
  (C. Lord, "Limit of Telescopic Photopic Vision", Brayebrook Observatory),
  is lost in the glare sooner: the separation the glare asks grows by
  10^(5/8 (m2 - that limit)), the rate at which H. H. Peterson found the
  separation of unequal pairs to grow with the companion's faintness near
  the limit (Sky & Telescope, September 1954, p. 396). Averted vision
  finds such a companion only where the primary's own glare in the eye
  leaves the retina about it dark: within GLARE_REACH(m1) of a star of
  magnitude m1 (below) the companion must be seen directly, and the
  aperture must bring it to that limit. This decides for a faint companion
  beside a bright star (Polaris, Vega's companions);
- the aperture whose limiting magnitude, 2.7 + 5 log10 D, reaches the
  companion.
"""

import math

# A telescope of D mm separates equal pairs down to 140 / D arcseconds.
RESOLVING_CONSTANT = 140.0
# Lord's criterion: 1.033 * 10^((dm - 0.1) / n) resolving radii.
LORD_FACTOR = 1.033
LORD_OFFSET = 0.1
LORD_INDEX = 10.0
# The glare term: where the companion's peak is four times the envelope of
# the primary's rings, (4 * 8 / (pi * 3.8317^3))^(1/3) = 0.566 resolving
# radii times 10^(dm / 7.5), the rings falling 7.5 magnitudes (a factor of
# 10^3) for every tenfold distance.
GLARE_CONTRAST = 4.0
GLARE_RADII = (GLARE_CONTRAST * 8 / (math.pi * 3.8317 ** 3)) ** (1 / 3)
GLARE_MAGNITUDES_PER_DECADE = 7.5
# The faintest star that an aperture of D mm shows to direct vision,
# 5 log10 D - 0.68 (Lord), and the growth of the glare's separation, a
# factor of 10 for every 8/5 magnitude that the companion lies below it
# (Peterson).
PHOTOPIC_LIMIT_ZERO = -0.68
FAINTNESS_SLOPE = 5 / 8
# The reach of a star's glare in the eye. Through a telescope at the
# resolving magnification of one power a millimetre (P. Couteau, Observing
# Visual Double Stars, 1981), a star of magnitude m1 lights the eye with an
# illuminance of 2.54e-6 lux * 10^(-0.4 m1) * (D / 7 mm)^2 (a star of V 0
# gives 2.54e-6 lux, Allen's Astrophysical Quantities; all its light enters
# the dark-adapted 7 mm pupil), which the eye scatters into a veil of
# 10 E / theta^2 cd/m^2 at theta degrees from it (the Stiles-Holladay
# disability-glare formula, as the CIE gives it). At theta = D * separation,
# D cancels: the veil at the companion is above the cones' threshold,
# 1e-3 cd/m^2, where rod vision alone ends (A. Stockman and L. T. Sharpe
# 2006, Ophthalmic Physiol. Opt. 26, p. 225, after Hood and Finkelstein
# 1986), within 3600 * sqrt(10 * 2.54e-6 / (7^2 * 1e-3)) = 82.0 arcseconds
# * 10^(-0.2 m1) of the star.
STILES_HOLLADAY = 10.0
ZERO_MAGNITUDE_LUX = 2.54e-6
CONE_THRESHOLD_CD_M2 = 1e-3
# Limiting magnitude of an aperture of D mm: 2.7 + 5 log10 D.
LIMITING_MAGNITUDE_ZERO = 2.7
# The dark-adapted eye's pupil: no aperture is smaller.
PUPIL_MM = 7


def glare_reach(bright):
    """How far (arcseconds) the glare of a star of magnitude `bright`
    lights the eye beyond rod vision alone."""
    return 3600 * math.sqrt(STILES_HOLLADAY * ZERO_MAGNITUDE_LUX / (PUPIL_MM ** 2 * CONE_THRESHOLD_CD_M2)) * \
        10 ** (-0.2 * bright)


def lord_radii(delta):
    """The separation, in resolving radii, that Lord's criterion asks for a
    magnitude difference `delta`: never less than one."""
    return max(1.0, LORD_FACTOR * 10 ** ((delta - LORD_OFFSET) / LORD_INDEX))


def glare_radii(delta):
    return GLARE_RADII * 10 ** (delta / GLARE_MAGNITUDES_PER_DECADE)


def glare_aperture(delta, bright, faint, separation):
    """The aperture at which the companion stands clear of the primary's
    glare. Where that aperture would not show the companion to direct
    vision, the companion within the glare's reach in the eye must be seen
    directly all the same; beyond it, seen askance, the glare's separation
    grows by 10^(5/8 (faint - (5 log10 D - 0.68))), so that
    140 G 10^(5/8 (faint + 0.68)) / D^(33/8) must reach the separation."""
    radii = glare_radii(delta)
    clear = RESOLVING_CONSTANT * radii / separation
    direct_vision = 10 ** ((faint - PHOTOPIC_LIMIT_ZERO) / 5)
    if clear >= direct_vision:
        return clear
    if separation <= glare_reach(bright):
        return direct_vision
    grown = RESOLVING_CONSTANT * radii * 10 ** (FAINTNESS_SLOPE * (faint - PHOTOPIC_LIMIT_ZERO)) / separation
    return grown ** (1 / (1 + 5 * FAINTNESS_SLOPE))


def minimum_aperture(mag1, mag2, separation):
    """Whole millimetres, rounded up: the largest of the aperture that splits
    the pair, the aperture whose glare leaves the companion clear, the
    aperture that shows the fainter star, and the pupil."""
    delta = abs(float(mag2) - float(mag1))
    bright, faint = min(float(mag1), float(mag2)), max(float(mag1), float(mag2))
    separation = float(separation)
    split = RESOLVING_CONSTANT * lord_radii(delta) / separation
    clear = glare_aperture(delta, bright, faint, separation)
    show = 10 ** ((faint - LIMITING_MAGNITUDE_ZERO) / 5)
    # Rounded to a micrometre first, so that 140 / 0.7 is 200, not 201 (by
    # floor(x + 0.5), which the program's own rule computes alike).
    return max(PUPIL_MM, math.ceil(math.floor(max(split, clear, show) * 1000 + 0.5) / 1000))
