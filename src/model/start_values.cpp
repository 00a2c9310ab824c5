#include "model/start_values.h"

namespace qd {

namespace {

// The filled objects (box, circle, triangle, fossils) share one look and
// differ only in their fill colour. Fields not named keep what they hold.
void SetObjectStyle(Style& s, Colour fill) {
  s.weight = 1.0f;
  s.fillColor = fill;
  s.fillOpacity = 50.0;
  s.borderColor = 0x000000;
  s.borderOpacity = 100.0;
}

void SetStrokeStyle(Style& s, float weight, Colour colour, double opacity) {
  s.weight = weight;
  s.borderColor = colour;
  s.borderOpacity = opacity;
}

}  // namespace

void ApplyStartValues(ModelState& m, double canvasWidth, double canvasHeight) {
  m.nlines = 0;
  m.ex = 0.0;
  m.ey = 0.0;
  m.gam = 0.0;
  m.box = false;
  m.circle = false;
  m.lines = false;
  m.triangle = false;
  m.pureShear = false;
  m.TriBisectors = true;
  m.nFrames = 100;
  m.nstep = 0;
  m.ShowUndeformed = true;
  m.UnDeformedOpacity = 20.0;
  m.noColorByStrain = false;

  // Only the Plot tab's mark: every Plot layer starts switched off.
  m.marks = MenuMarks{};
  m.marks[MenuMark::WindowsPlotTab] = true;

  m.FossilEntered = false;
  m.undeformedGray = true;

  m.BoxCoords[0].x = canvasWidth * 0.5;
  m.BoxCoords[0].y = canvasHeight * 0.5;

  SetObjectStyle(m.boxStyle, 0xB3B3B3);
  SetObjectStyle(m.fossilStyle, 0x800000);
  SetObjectStyle(m.circleStyle, 0xB3B3B3);
  SetObjectStyle(m.triStyle, 0xB3B3B3);
  // Element 0 is no line but gets the same style, so that any index reads sanely.
  for (Style& s : m.lineStyle) SetStrokeStyle(s, 1.0f, 0x000000, 100.0);
  SetStrokeStyle(m.PaxesStyle, 3.0f, 0x8000FF, 30.0);
  SetStrokeStyle(m.LNFEstyle, 3.0f, 0x4C4C4C, 30.0);

  m.shortStyle.borderColor = 0x0000FF;
  m.shortStyle.linePattern = 0;
  m.lengStyle.borderColor = 0x00FF00;
  m.lengStyle.linePattern = 0;
  m.longStyle.borderColor = 0xFF0000;
  m.longStyle.linePattern = 0;
}

}  // namespace qd
