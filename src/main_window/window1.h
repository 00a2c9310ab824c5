#pragma once
// Window1: the program's one document window. A tab panel holds the plot
// canvas with its read-outs ("Plot"), the Mohr canvas with its read-outs
// ("Mohrs Circle") and the log, the per-step table and its line chooser
// ("Info"); the animation timer sits outside the tabs.
//
// Controls are public members named as the rest of the program knows them
// (Canvas1, TabPanel1, Listbox1, ...), each carrying its name as objectName.
// They keep their designed places: every control has a designed rectangle and
// the window edges it is anchored to, and the window lays them out itself
// whenever it is resized.
//
// The two canvases sit in scroll areas in the canvas's designed place. Their
// pixels are the model's coordinates, so a canvas never becomes smaller than
// the canvas the model's objects were laid out on (a model file's canvas, or
// the canvas as it stood when objects were placed or outlines imported):
// where the window shows less, the canvas scrolls. Otherwise it fills what
// the window shows, and grows with the window.
//
// The window is the model's observer: the core fills the table and the
// chooser, appends to the log, asks for repaints and reports changed menu
// marks through the ModelObserver interface.

#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

#include "display/canvas_logic.h"
#include "display/mohr_diagram.h"
#include "main_window/log_area.h"
#include "main_window/plot_frame.h"
#include "main_window/status_field.h"
#include "main_window/window_host.h"
#include "model/model_state.h"
#include "model/observer.h"

class QAction;
class QPainter;
class QScrollArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;

namespace qd {

class Canvas;
class InfoTableModel;
class PressLatch;

class Window1 : public QMainWindow, public ModelObserver {
  Q_OBJECT

 public:
  // The designed size of both canvases; the window is sized around it.
  static constexpr int kDesignCanvasWidth = 1247;
  static constexpr int kDesignCanvasHeight = 650;

  Window1(ModelState& model, WindowHost& host, QWidget* parent = nullptr);
  ~Window1() override;

  // --- Controls, in creation order -----------------------------------------
  QTabWidget* TabPanel1 = nullptr;  // tabs 0 "Plot", 1 "Mohrs Circle", 2 "Info"
  QLineEdit* TextField1 = nullptr;  // Plot: pointer position
  QLineEdit* TextField2 = nullptr;  // Plot: size or length and angle
  Canvas* Canvas1 = nullptr;        // Plot: the plot canvas; model coordinates are its pixels
  LogArea* TextArea1 = nullptr;     // Info: the log (styled, editable)
  StatusField* TextField3 = nullptr;  // Plot: status line of the log writer (read-only)
  QTableView* Listbox1 = nullptr;   // Info: one row per step, formatted when shown
  QComboBox* PopupMenu1 = nullptr;  // Info: the line or bisector the table shows
  QLabel* Label1 = nullptr;         // Info: "Line to display:"
  Canvas* MohrCanvas = nullptr;     // Mohrs Circle: the Mohr diagram
  QLineEdit* TextField5 = nullptr;  // Mohrs Circle: read-out
  QLineEdit* TextField4 = nullptr;  // Mohrs Circle: read-out
  QTimer* Timer1 = nullptr;         // the animation timer: off, 100 ms

  // --- Members -------------------------------------------------------------
  std::int64_t initX = 0;          // last press on either canvas
  std::int64_t initY = 0;
  bool draggingLine = false;       // a measuring drag on the plot canvas
  std::int64_t Xnow = 0;           // current drag position on either canvas
  std::int64_t Ynow = 0;
  bool draggingMohrLine = false;   // a measuring drag on the Mohr canvas
  // scaleFactor, xOffset, yOffset and MohrCenter of the Mohr diagram painted
  // last, for the read-outs and the SVG writer.
  MohrGeometry lastMohr;

  // The extents of the circle that set the printed plot's scale: the
  // deformed circle's points, widened right and down to the undeformed
  // circle's edges, starting from the plot canvas's size.
  void GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const;

  // The menu item of that name, from the shared menu bar (case-insensitive).
  QAction* MenuItem(const QString& name) const;

  // Resizes the window so that it shows width x height of the plot canvas,
  // the window kept within 64..32000 on each side and within the available
  // area of its screen (less of the canvas then), and moved back onto that
  // area if it runs past it. The canvas fills what the window shows, or
  // keeps the larger size the model's objects need. The window must be laid
  // out (shown) for an exact fit.
  void FitPlotCanvasTo(int width, int height);

  // The canvas keeps at least the size it now has, however small the window
  // is made: what was just laid out on it (placed objects, imported
  // outlines) stays within reach.
  void KeepCanvasSize();

  // The name of the open document as the title shows it ("Untitled", a file
  // name). Any "[*]" in it shows as it is, not as the changed-contents mark.
  void SetDocumentName(const QString& name);
  QString DocumentName() const { return documentName_; }

  // A rebuilt window shows what the model holds: the chooser's entries and
  // the table of the chosen entry.
  void RefillFromModel();

  // --- Export -----------------------------------------------------------------
  // The plot as a one-page PDF document of the plot canvas's size (one pixel
  // one point) on white, composed before the save dialog asks for the file
  // (PDF files, proposing "Quendalor Plot.pdf"), then written atomically.
  // Cancel writes nothing; a file that cannot be written gets a message and
  // the file already there stays as it was.
  void DoSavePlotAsPDF();

  // --- Animation ---------------------------------------------------------------
  // Starts Timer1 repeating at its period; a press anywhere in the program or
  // Esc ends the animation at the next tick.
  void StartAnimation();
  // Ends a running animation now, as a press would at a tick (the timer off,
  // its "Animation" log entry); does nothing when none runs. Whatever resets
  // the model calls it first, so that no tick moves the objects of a model
  // that is gone.
  void StopAnimation();
  bool AnimationRunning() const;

  // How many times the plot canvas's ground picture (the white ground with
  // the undeformed objects) has been drawn, and how many of its paints were
  // frames drawn off the window's thread rather than the plot drawn straight.
  int PlotGroundDraws() const { return frame_.GroundDraws(); }
  int PlotFrameDraws() const { return frame_.FrameDraws(); }

  // --- ModelObserver ----------------------------------------------------------
  void ClearTable() override;
  int TableRowCount() const override;
  void ShowTableRows(std::int64_t record, std::int64_t rows) override;
  void SetChooserRows(const std::vector<std::string>& rows) override;
  int ChooserIndex() const override;
  void SelectChooserRow(int index) override;
  void RecordStep(LogEntryKind kind) override;
  void AppendLogText(std::string_view utf8) override;
  std::string LogText() const override;
  CanvasSize PlotCanvasSize() const override;
  void RestorePlotCanvasSize(int width, int height) override;
  void InvalidatePlot() override;
  void InvalidateMohr() override;
  void MarksChanged() override;

 signals:
  // The user closed the window; the program ends with it.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void AddMenuHandlers();
  void LayoutContent();
  void LayoutPages(const QRect& pageRect);
  // Gives both canvases their size in their scroll areas as laid out.
  void SizeCanvases();
  // The largest window (frame excluded) the available area of its screen holds.
  QSize RoomOnScreen() const;
  // Moves the window so that its frame lies within the available area.
  void KeepOnScreen();
  // The frame the window manager puts around the window, as far as known.
  QSize FrameExtent() const;
  // Fits the window again once the window manager's frame is known, as long
  // as the window still has the size the last fit gave it.
  void RefitForFrame();

  // File > Print: the plot and the log on paper (or into a PDF file), from
  // any tab. File > Save Plot > SVG: the plot, or the Mohr diagram while its
  // tab shows, as an SVG file. File > Save Plot > PDF: DoSavePlotAsPDF. All
  // report handled, also on Cancel.
  bool FilePrint_Action();
  bool SavePlotSVG_Action();
  bool SavePlotPDF_Action();

  // Control events.
  void TabPanel1_Change(int index);
  void PopupMenu1_Change();
  void Timer1_Action();

  // The plot canvas: the plot, placing the objects by a drag, measuring.
  void Canvas1_Paint(QPainter& g);
  void Canvas1_MouseDrag(int x, int y);
  void Canvas1_MouseUp(int x, int y);
  void Canvas1_MouseMove(int x, int y);
  // The plot, through the frame painter where it can.
  void PaintPlot(QPainter& g);
  // The plot under a measuring drag's band, from the picture of the plot made
  // for the drag; false when the canvas cannot use such a picture.
  bool PaintPlotUnderBand(QPainter& g);
  // The part of the plot canvas its scroll area shows, in canvas pixels.
  QRect ShownPlot() const;

  // The Mohr canvas: the diagram, its read-outs and measuring drag.
  void MohrCanvas_Paint(QPainter& g);
  void MohrCanvas_MouseDrag(int x, int y);
  void MohrCanvas_MouseUp(int x, int y);
  void MohrCanvas_MouseMove(int x, int y);

  // A press on either canvas: where it began, for the drag that follows.
  bool Canvas_MouseDown(int x, int y);
  // Gives the keyboard focus to the tab bar, where it stands at start-up: no
  // text field has it, so Ctrl+C copies the plot rather than a read-out.
  void LeaveReadouts();

  // A release on the plot canvas after a placing drag that built a square
  // with a side: the drag prompt closes, then the run starts with the box as
  // it stands.
  void EndPlacingMode();
  // A release that placed nothing while objects wait to be dragged out:
  // placing goes on, and the status field says what to do.
  void KeepWaitingForDrag();

  // Writes the log entry of a kind for the model as it stands, and the
  // status field's text; the kinds the log does not record write nothing.
  void WriteLogEntry(LogEntryKind kind);

  ModelState& model_;
  WindowHost& host_;
  QWidget* content_ = nullptr;
  std::array<QWidget*, 3> pages_{};
  QScrollArea* plotScroll_ = nullptr;  // holds Canvas1; MohrCanvas has one like it
  // The size below which the canvases do not shrink with the window.
  QSize canvasFloor_{0, 0};
  PlacingDrag placingDrag_;  // the press on the plot canvas in placing mode

  struct Placement {
    QWidget* widget;
    QRect design;  // in the designed content area or page
    Qt::Edges anchors;
  };
  std::vector<Placement> pagePlacements_;
  bool layingOut_ = false;
  PressLatch* pressLatch_ = nullptr;  // made by the first animation
  InfoTableModel* tableModel_ = nullptr;  // Listbox1's rows, read from the model

  // While measuring only the band moves over an unchanged plot. The part of
  // the plot the window shows (bandPlotArea_) is painted once into bandPlot_;
  // a move repaints just the areas of the old and the new band (bandAreas_,
  // gathered until the next paint) from that picture.
  QImage bandPlot_;
  QRect bandPlotArea_;
  // The plot's frames: the white ground with the undeformed objects drawn
  // once for the frames of an animation rather than at each, the rest drawn
  // over it off the window's thread.
  PlotFrame frame_;
  bool BandPictureFits() const;
  QRect bandAreas_;

  QString documentName_;
  // The last fit: the canvas asked for, the window size it gave and the
  // frame it counted. A window manager frames a window only after it is
  // shown, so a fit made before that counted no frame.
  QSize fitCanvas_;
  QSize fitWindow_;
  QSize fitFrame_;
  bool fitFromFile_ = false;  // the last fit was a model file's canvas
};

}  // namespace qd
