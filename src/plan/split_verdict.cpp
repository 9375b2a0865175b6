#include "plan/split_verdict.h"

#include <algorithm>

namespace tarel::plan {

double telescope_limiting_magnitude(int aperture_mm) {
  return limiting_magnitude(aperture_mm > 0 ? aperture_mm : pupil_mm);
}

SplitAssessment assess_split(double mag1, double mag2, double separation_arcsec, int catalogue_aperture_mm,
                             int aperture_mm, double seeing_arcsec) {
  SplitAssessment a;
  a.limiting_magnitude = telescope_limiting_magnitude(aperture_mm);
  SmallestAperture rule = smallest_aperture(mag1, mag2, separation_arcsec);
  a.needed_by = rule.term;
  a.catalogue_asks_more = catalogue_aperture_mm > rule.millimetres;
  a.needed_aperture_mm = std::max(rule.millimetres, catalogue_aperture_mm);
  double needed = a.needed_aperture_mm;
  double faint = std::max(mag1, mag2);
  double aperture = aperture_mm;

  auto decide = [&](Verdict v, SplitFactor f) {
    a.verdict = v;
    a.factor = f;
    return a;
  };
  if (faint > a.limiting_magnitude) return decide(Verdict::not_for_this_telescope, SplitFactor::companion_beyond_limit);
  if (aperture < needed) return decide(Verdict::not_for_this_telescope, SplitFactor::aperture);
  if (separation_arcsec < seeing_arcsec) return decide(Verdict::at_limit, SplitFactor::seeing);
  if (aperture < 1.5 * needed) return decide(Verdict::at_limit, SplitFactor::aperture);
  if (faint > a.limiting_magnitude - 1) return decide(Verdict::at_limit, SplitFactor::companion_near_limit);
  if (separation_arcsec < 2 * seeing_arcsec) return decide(Verdict::clear, SplitFactor::seeing);
  if (aperture < 3 * needed) return decide(Verdict::clear, SplitFactor::aperture);
  return decide(Verdict::easy, separation_arcsec < 4 * seeing_arcsec ? SplitFactor::seeing : SplitFactor::aperture);
}

}  // namespace tarel::plan
