// The Plot menu's commands. Each item's check mark is the switch of one layer
// of the plot; the builders read the marks on every repaint, so a command only
// flips its mark and asks the canvases that show the layer to repaint. The
// Mohr diagram reads the Triangle, Lines and LNFE marks, so those three also
// repaint the Mohr canvas, whichever tab is showing.

#include "app/app.h"
#include "main_window/window1.h"

namespace qd {

namespace {

enum class Repaint { Plot, PlotAndMohr };

bool ToggleLayer(App& app, MenuMark mark, Repaint repaint) {
  ModelState& model = app.Model();
  model.marks[mark] = !model.marks[mark];
  Window1& window = app.MainWindow();
  window.MarksChanged();
  window.InvalidatePlot();
  if (repaint == Repaint::PlotAndMohr) window.InvalidateMohr();
  return true;
}

}  // namespace

void App::RegisterPlotCommands() {
  commands_.Register(QStringLiteral("PlotBox"), [this] { return PlotBox_Action(); });
  commands_.Register(QStringLiteral("PlotCircle"), [this] { return PlotCircle_Action(); });
  commands_.Register(QStringLiteral("PlotLines"), [this] { return PlotLines_Action(); });
  commands_.Register(QStringLiteral("PlotLNFE"), [this] { return PlotLNFE_Action(); });
  commands_.Register(QStringLiteral("PlotPrincipalAxes"), [this] { return PlotPrincipalAxes_Action(); });
  commands_.Register(QStringLiteral("PlotTriangle"), [this] { return PlotTriangle_Action(); });
  commands_.Register(QStringLiteral("PlotShowOriginalObjects"), [this] { return PlotShowOriginalObjects_Action(); });
  commands_.Register(QStringLiteral("PlotParticlePaths"), [this] { return PlotParticlePaths_Action(); });
  // Registered in this spelling; names are matched ignoring case, so it
  // serves the item PlotFossil.
  commands_.Register(QStringLiteral("Plotfossil"), [this] { return Plotfossil_Action(); });
  commands_.Register(QStringLiteral("PlotHideDeformedObjects"), [this] { return PlotHideDeformedObjects_Action(); });
}

bool App::PlotCircle_Action() { return ToggleLayer(*this, MenuMark::PlotCircle, Repaint::Plot); }
bool App::PlotBox_Action() { return ToggleLayer(*this, MenuMark::PlotBox, Repaint::Plot); }
bool App::PlotTriangle_Action() { return ToggleLayer(*this, MenuMark::PlotTriangle, Repaint::PlotAndMohr); }
bool App::PlotLines_Action() { return ToggleLayer(*this, MenuMark::PlotLines, Repaint::PlotAndMohr); }
bool App::PlotPrincipalAxes_Action() { return ToggleLayer(*this, MenuMark::PlotPrincipalAxes, Repaint::Plot); }
bool App::PlotLNFE_Action() { return ToggleLayer(*this, MenuMark::PlotLNFE, Repaint::PlotAndMohr); }

bool App::PlotShowOriginalObjects_Action() {
  return ToggleLayer(*this, MenuMark::PlotShowOriginalObjects, Repaint::Plot);
}

bool App::PlotHideDeformedObjects_Action() {
  return ToggleLayer(*this, MenuMark::PlotHideDeformedObjects, Repaint::Plot);
}

bool App::Plotfossil_Action() {
  // Without imported outlines there is no layer to switch: nothing happens.
  if (!model_.FossilEntered) return true;
  return ToggleLayer(*this, MenuMark::PlotFossil, Repaint::Plot);
}

bool App::PlotParticlePaths_Action() {
  // Paths belong to the lines' ends: without lines the mark stays as it is,
  // but the plot is repainted all the same.
  if (model_.nlines >= 1) return ToggleLayer(*this, MenuMark::PlotParticlePaths, Repaint::Plot);
  MainWindow().InvalidatePlot();
  return true;
}

}  // namespace qd
