#include "main_window/window1.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "main_window/canvas.h"
#include "display/animation.h"
#include "display/canvas_logic.h"
#include "display/log_entry.h"
#include "display/plot_builder.h"
#include "main_window/info_table_model.h"
#include "main_window/log_tabs.h"
#include "main_window/plot_frame.h"
#include "main_window/press_latch.h"
#include "main_window/shape_painter.h"
#include "model/finite_step.h"
#include "model/info_table.h"
#include "ui_platform/paint_thread.h"
#include "ui_platform/seam.h"

namespace qd {

namespace {

// The designed content area (below the menu bar) and the tab panel in it.
constexpr QSize kDesignContent(1290, 747);
constexpr QRect kTabPanelDesign(20, 14, 1250, 713);

// The designed tab page: the controls on the tabs are designed in content
// coordinates, and the page area starts at (21, 50) of the content and is
// 1247 x 675. The canvases fill its width and all of its height but the row
// of read-outs below them.
constexpr QPoint kPageOrigin(21, 50);
constexpr QSize kDesignPage(1247, 675);

// The window's size limits on each side, whatever a model file asks for.
constexpr QSize kSmallestWindow(64, 64);
constexpr QSize kLargestWindow(32000, 32000);

constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// A designed rectangle given in content coordinates, as a rectangle of the page.
QRect OnPage(int left, int top, int width, int height) {
  return QRect(left - kPageOrigin.x(), top - kPageOrigin.y(), width, height);
}

// Where a control anchored to the given edges of its container goes when the
// container measures `now` instead of `designed`: anchored to both opposite
// edges it stretches, anchored to the far edge only it moves with it.
QRect Anchored(const QRect& design, Qt::Edges anchors, QSize designed, QSize now) {
  const int dx = now.width() - designed.width();
  const int dy = now.height() - designed.height();
  int x = design.x(), y = design.y(), w = design.width(), h = design.height();
  if ((anchors & Qt::LeftEdge) && (anchors & Qt::RightEdge))
    w += dx;
  else if (anchors & Qt::RightEdge)
    x += dx;
  if ((anchors & Qt::TopEdge) && (anchors & Qt::BottomEdge))
    h += dy;
  else if (anchors & Qt::BottomEdge)
    y += dy;
  return QRect(x, y, std::max(0, w), std::max(0, h));
}


// The size of a canvas in `area` whose model needs at least `floor`: the
// floor, widened to fill what the area shows beside the scroll bars such a
// canvas needs. A scroll bar takes room across the other direction, which
// may then need its own.
QSize CanvasSizeIn(const QScrollArea& area, QSize floor) {
  const QSize room = area.size();
  const int barWidth = area.verticalScrollBar()->sizeHint().width();
  const int barHeight = area.horizontalScrollBar()->sizeHint().height();
  bool across = floor.width() > room.width();
  bool down = floor.height() > room.height();
  if (across && !down) down = floor.height() > room.height() - barHeight;
  if (down && !across) across = floor.width() > room.width() - barWidth;
  const QSize shown(room.width() - (down ? barWidth : 0), room.height() - (across ? barHeight : 0));
  return floor.expandedTo(shown);
}

// The one conversion of the core's UTF-8 text into Qt's.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends the text at the end of the document as plain, unstyled text, gives
// the lines it touched their tab stops and returns the position where it
// starts.
int AppendPlainText(QTextCursor& cursor, std::string_view utf8) {
  cursor.movePosition(QTextCursor::End);
  const int start = cursor.position();
  const int firstBlock = cursor.blockNumber();
  cursor.insertText(FromUtf8(utf8), QTextCharFormat());
  SetLogTabStops(*cursor.document(), firstBlock);
  return start;
}

}  // namespace

Window1::Window1(ModelState& model, WindowHost& host, QWidget* parent)
    : QMainWindow(parent), model_(model), host_(host) {
  setObjectName(QStringLiteral("Window1"));
  setAttribute(Qt::WA_DeleteOnClose);
  host_.InstallMenusOn(menuBar());
  menuBar()->setNativeMenuBar(false);
  SetDocumentName(QStringLiteral("Untitled"));
  setMinimumSize(kSmallestWindow);
  setMaximumSize(kLargestWindow);
  CreateControls();
  resize(kDesignContent.width(), kDesignContent.height() + menuBar()->sizeHint().height());
  AddMenuHandlers();
}

Window1::~Window1() { host_.UnregisterWindowCommands(); }

void Window1::CreateControls() {
  content_ = new QWidget(this);
  setCentralWidget(content_);
  content_->installEventFilter(this);

  TabPanel1 = new QTabWidget(content_);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  const char* const tabNames[] = {"Plot", "Mohrs Circle", "Info"};
  for (int i = 0; i < 3; ++i) {
    pages_[i] = new QWidget;
    pages_[i]->setObjectName(QStringLiteral("TabPanel1Page%1").arg(i));
    TabPanel1->addTab(pages_[i], QString::fromLatin1(tabNames[i]));
    pages_[i]->installEventFilter(this);
  }
  TabPanel1->setCurrentIndex(0);

  auto place = [this](QWidget* widget, const char* name, QRect design, Qt::Edges anchors) {
    widget->setObjectName(QString::fromLatin1(name));
    pagePlacements_.push_back({widget, design, anchors});
  };
  auto field = [&](auto* f, const char* name, QRect design, Qt::Edges anchors) {
    f->setAttribute(Qt::WA_MacShowFocusRect, false);
    place(f, name, design, anchors);
    return f;
  };
  const Qt::Edges leftBottom = Qt::LeftEdge | Qt::BottomEdge;
  const Qt::Edges topRight = Qt::TopEdge | Qt::RightEdge;

  // A canvas in a scroll area of the canvas's designed place; SizeCanvases
  // sizes it. The area has no frame, so a canvas the window shows whole
  // stands exactly where the area does.
  auto canvas = [&](const char* name, int page, const char* areaName) {
    auto* area = new QScrollArea(pages_[page]);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(false);
    auto* c = new Canvas;
    c->setObjectName(QString::fromLatin1(name));
    area->setWidget(c);
    c->setAutoFillBackground(false);  // it paints its own white ground
    place(area, areaName, OnPage(21, 50, kDesignCanvasWidth, kDesignCanvasHeight), kAllEdges);
    return std::pair{area, c};
  };

  TextField1 = field(new QLineEdit(pages_[0]), "TextField1", OnPage(21, 703, 239, 22), leftBottom);
  TextField2 = field(new QLineEdit(pages_[0]), "TextField2", OnPage(266, 703, 292, 22), leftBottom);

  std::tie(plotScroll_, Canvas1) = canvas("Canvas1", 0, "Canvas1Scroll");

  // The log is the students' notebook too: they type their notes between the
  // entries, and the model file keeps them.
  TextArea1 = new LogArea(pages_[2]);
  TextArea1->setReadOnly(false);
  TextArea1->setAcceptRichText(false);
  TextArea1->setTabChangesFocus(false);
  TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The log's columns are tab-separated; every appended line gets stops of
  // its own (log_tabs.h). A tab the user types steps on by four digits.
  TextArea1->setTabStopDistance(QFontMetricsF(TextArea1->font()).horizontalAdvance(QStringLiteral("0000")));
  place(TextArea1, "TextArea1", OnPage(21, 52, 683, 673), kAllEdges);

  TextField3 = field(new StatusField(pages_[0]), "TextField3", OnPage(564, 703, 704, 22), leftBottom | Qt::RightEdge);

  Listbox1 = new QTableView(pages_[2]);
  tableModel_ = new InfoTableModel(model_, Listbox1);
  Listbox1->setModel(tableModel_);
  Listbox1->setItemDelegate(new InfoTableDelegate(Listbox1));
  Listbox1->setHorizontalHeader(new InfoTableHeader(Listbox1));
  Listbox1->verticalHeader()->hide();
  // Every row is one line high, so the view places rows by arithmetic and
  // never measures the millions it does not show.
  Listbox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Listbox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Listbox1->horizontalHeader()->setSectionsClickable(false);
  Listbox1->horizontalHeader()->setSectionsMovable(false);
  Listbox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Listbox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Listbox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Listbox1->setDragEnabled(false);
  Listbox1->setSortingEnabled(false);
  Listbox1->setShowGrid(true);
  Listbox1->setGridStyle(Qt::DotLine);
  Listbox1->setWordWrap(false);
  place(Listbox1, "Listbox1", OnPage(724, 94, 544, 631), topRight | Qt::BottomEdge);

  PopupMenu1 = new QComboBox(pages_[2]);
  PopupMenu1->addItems({QStringLiteral("Triangular bisector 1"), QStringLiteral("Triangular bisector 2"),
                        QStringLiteral("Triangular bisector 3")});
  PopupMenu1->setCurrentIndex(0);
  place(PopupMenu1, "PopupMenu1", OnPage(836, 52, 179, 20), topRight);

  Label1 = new QLabel(QStringLiteral("Line to display:"), pages_[2]);
  Label1->setTextInteractionFlags(Qt::NoTextInteraction);
  Label1->setWordWrap(false);
  Label1->setAutoFillBackground(true);
  {
    // A wider font may need more room: the label grows to the left, away
    // from the chooser it captions.
    const int width = std::max(100, Label1->sizeHint().width());
    place(Label1, "Label1", OnPage(724 + 100 - width, 53, width, 20), topRight);
  }

  MohrCanvas = canvas("MohrCanvas", 1, "MohrCanvasScroll").second;
  TextField5 = field(new QLineEdit(pages_[1]), "TextField5", OnPage(266, 703, 292, 22), leftBottom);
  TextField4 = field(new QLineEdit(pages_[1]), "TextField4", OnPage(21, 703, 239, 22), leftBottom);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  Timer1->setSingleShot(false);

  // Keyboard focus order within each tab.
  setTabOrder(TextField1, TextField2);
  setTabOrder(TextField2, TextField3);
  setTabOrder(TextArea1, Listbox1);
  setTabOrder(Listbox1, PopupMenu1);
  setTabOrder(TextField5, TextField4);

  // Until the window is shown and laid out, the controls stand at their
  // designed places, so the canvases already measure their designed size.
  LayoutPages(QRect(QPoint(0, 0), kDesignPage));

  // Events are bound only now: the designed tab and chooser row raise no
  // change event.
  connect(TabPanel1, &QTabWidget::currentChanged, this, &Window1::TabPanel1_Change);
  connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this](int) { PopupMenu1_Change(); });
  connect(Timer1, &QTimer::timeout, this, &Window1::Timer1_Action);
  // The canvases set the cross-hair themselves whenever the pointer enters.
  Canvas1->onPaint = [this](QPainter& g) { Canvas1_Paint(g); };
  Canvas1->LeaveGroundToPaint();
  Canvas1->onMouseDown = [this](int x, int y) {
    placingDrag_.Press();
    return Canvas_MouseDown(x, y);
  };
  Canvas1->onMouseDrag = [this](int x, int y) { Canvas1_MouseDrag(x, y); };
  Canvas1->onMouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };
  Canvas1->onMouseMove = [this](int x, int y) { Canvas1_MouseMove(x, y); };
  MohrCanvas->onPaint = [this](QPainter& g) { MohrCanvas_Paint(g); };
  MohrCanvas->onMouseDown = [this](int x, int y) { return Canvas_MouseDown(x, y); };
  MohrCanvas->onMouseDrag = [this](int x, int y) { MohrCanvas_MouseDrag(x, y); };
  MohrCanvas->onMouseUp = [this](int x, int y) { MohrCanvas_MouseUp(x, y); };
  MohrCanvas->onMouseMove = [this](int x, int y) { MohrCanvas_MouseMove(x, y); };
}

void Window1::AddMenuHandlers() {
  // The window serves File > Print and File > Save Plot > SVG and PDF itself,
  // through its host, so that they come before the application's handlers
  // and go away with the window.
  host_.RegisterWindowCommand(QStringLiteral("FilePrint"), [this] { return FilePrint_Action(); });
  host_.RegisterWindowCommand(QStringLiteral("SavePlotSVG"), [this] { return SavePlotSVG_Action(); });
  host_.RegisterWindowCommand(QStringLiteral("SavePlotPDF"), [this] { return SavePlotPDF_Action(); });
}

QAction* Window1::MenuItem(const QString& name) const { return host_.MenuItem(name); }

// --- Layout -------------------------------------------------------------------

bool Window1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == content_) {
      LayoutContent();
    } else if (std::find(pages_.begin(), pages_.end(), watched) != pages_.end()) {
      LayoutPages(static_cast<QWidget*>(watched)->geometry());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Window1::LayoutContent() {
  TabPanel1->setGeometry(Anchored(kTabPanelDesign, kAllEdges, kDesignContent, content_->size()));
}

void Window1::LayoutPages(const QRect& pageRect) {
  if (layingOut_) return;
  layingOut_ = true;
  // The tab panel sizes only the page it shows; the others get the same
  // rectangle here, so that a canvas on a hidden tab still reports its size.
  for (QWidget* page : pages_)
    if (page->geometry() != pageRect) page->setGeometry(pageRect);
  for (const Placement& p : pagePlacements_)
    p.widget->setGeometry(Anchored(p.design, p.anchors, kDesignPage, pageRect.size()));
  SizeCanvases();
  layingOut_ = false;
}

void Window1::SizeCanvases() {
  // Both canvases measure the same, as the Mohr diagram is built for the
  // size the plot has; their scroll areas share one place on their pages.
  const QSize size = CanvasSizeIn(*plotScroll_, canvasFloor_);
  Canvas1->resize(size);
  MohrCanvas->resize(size);
}

void Window1::KeepCanvasSize() { canvasFloor_ = canvasFloor_.expandedTo(Canvas1->size()); }

void Window1::FitPlotCanvasTo(int width, int height) {
  const QSize wanted(width, height);
  // What the menu bar, the tab bar, the frames and the read-outs take around
  // the canvas's place depends on the style and the fonts; measure it rather
  // than assume it. One pass settles it; the second confirms.
  for (int pass = 0; pass < 3; ++pass) {
    const QSize around = size() - plotScroll_->size();
    const QSize asked = (wanted + around).expandedTo(kSmallestWindow).boundedTo(kLargestWindow);
    const QSize target = asked.boundedTo(RoomOnScreen());
    if (target == size()) break;
    resize(target);
    if (!isVisible()) break;  // laid out when shown
  }
  fitFromFile_ = false;
  fitCanvas_ = wanted;
  fitWindow_ = size();
  fitFrame_ = FrameExtent();
  KeepOnScreen();
}

QSize Window1::FrameExtent() const {
  return isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
}

void Window1::RefitForFrame() {
  if (!fitCanvas_.isValid() || !isVisible() || isMaximized() || isFullScreen()) return;
  // A size the user chose stays; only the program's own fit is made again.
  if (size() != fitWindow_ || FrameExtent() == fitFrame_) return;
  if (fitFromFile_)
    RestorePlotCanvasSize(fitCanvas_.width(), fitCanvas_.height());
  else
    FitPlotCanvasTo(fitCanvas_.width(), fitCanvas_.height());
}

void Window1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RefitForFrame();
}

void Window1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RefitForFrame();
}

QSize Window1::RoomOnScreen() const {
  const QScreen* shownOn = screen();
  if (!shownOn) return kLargestWindow;
  // The frame the window manager adds is known once the window is framed.
  return (shownOn->availableGeometry().size() - FrameExtent()).expandedTo(kSmallestWindow);
}

void Window1::KeepOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn || !isVisible()) return;
  const QRect area = shownOn->availableGeometry();
  const QRect frame = frameGeometry();
  if (area.contains(frame)) return;
  const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
  const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  move(left, top);
}

void Window1::SetDocumentName(const QString& name) {
  documentName_ = name;
  // A "[*]" of its own would be taken for the changed-contents mark; doubled,
  // Qt shows it as it is.
  QString title = name;
  title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  setWindowTitle(title);
}

void Window1::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) emit closing();
}

// --- Control events -------------------------------------------------------------

void Window1::TabPanel1_Change(int index) {
  if (index < 0 || index > 2) return;
  // Leaving a page that held the focus hands it to the first field of the
  // page shown; on the plot and Mohr pages those are read-outs the user did
  // not pick, and the editing keys would act on them rather than the plot.
  if (index < 2 && pages_[static_cast<std::size_t>(index)]->isAncestorOf(focusWidget())) LeaveReadouts();
  model_.marks[MenuMark::WindowsPlotTab] = index == 0;
  model_.marks[MenuMark::WindowsMohrsCircleTab] = index == 1;
  model_.marks[MenuMark::WindowsInfoTab] = index == 2;
  MarksChanged();
}

void Window1::PopupMenu1_Change() { RefillInfoTable(model_, *this); }

void Window1::Timer1_Action() {
  // One animation frame per tick; the animation set-up starts the timer.
  const bool pressed = pressLatch_ && pressLatch_->Pressed();
  const FrameResult frame = AnimationFrame(model_, *this, TabPanel1->currentIndex(), pressed);
  if (frame == FrameResult::Running) return;
  StopAnimation();
  // Told after the timer is off, so no tick runs behind the message.
  if (frame == FrameResult::Overflow) Seam().Message(QString::fromUtf8(kStepOverflowMessage));
}

void Window1::StartAnimation() {
  if (!pressLatch_) pressLatch_ = new PressLatch(this);
  pressLatch_->Arm();
  Timer1->start();
}

void Window1::StopAnimation() {
  if (!Timer1->isActive()) return;
  Timer1->stop();
  if (pressLatch_) pressLatch_->Disarm();
  FinishAnimation(model_, *this);
}

bool Window1::AnimationRunning() const { return Timer1->isActive(); }

// --- Canvases ------------------------------------------------------------------

namespace {

// Window members are 64-bit; the core's pixel functions take whole pixels of
// the canvas, which a press always is.
int Pixel(std::int64_t v) { return static_cast<int>(v); }

// The pixels the plot canvas's rubber band from `from` to `to` can touch. The
// band is drawn with the canvas's pen, one pixel wide and not antialiased; the
// margin would also hold the spread of an antialiased pen.
QRect BandArea(QPoint from, QPoint to) {
  constexpr int kMargin = 3;
  return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
               QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
      .adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

}  // namespace

bool Window1::BandPictureFits() const {
  // Only whole device pixels map the picture one to one onto the canvas; on
  // other screens a measuring drag repaints the canvas whole.
  const qreal ratio = Canvas1->devicePixelRatioF();
  return ratio == std::round(ratio);
}

QRect Window1::ShownPlot() const {
  // Scrolling moves the canvas to negative positions in its viewport.
  return QRect(-Canvas1->pos(), plotScroll_->viewport()->size()).intersected(Canvas1->rect());
}

void Window1::Canvas1_Paint(QPainter& g) {
  // The canvas has set the pen to black; the ground is the plot's to paint.
  const bool measuring = draggingLine && !model_.draggingObjects;
  if (!measuring || !PaintPlotUnderBand(g)) {
    bandPlot_ = QImage();
    PaintPlot(g);
  }
  bandAreas_ = QRect();
  if (measuring) g.drawLine(QPoint(Pixel(initX), Pixel(initY)), QPoint(Pixel(Xnow), Pixel(Ynow)));
}

void Window1::PaintPlot(QPainter& g) {
  // The undeformed objects lie under everything else and no step moves them:
  // where they are many, they come from the frame's ground picture, which
  // redraws itself when they change. A frame covers the area, ground and all.
  const Shape originals = PlotLayersOf(model_).originals ? GetInitObjectsGroup(model_) : Shape::Group();
  const Shape over = GetPlotOverOriginals(model_);
  if (frame_.Paint(g, *Canvas1, Canvas1->PaintArea(), originals, over)) return;
  // The same primitives as GetMyPlot's tree, straight onto the canvas.
  Canvas1->FillGround(g);
  PaintShape(g, originals);
  PaintShape(g, over);
}

bool Window1::PaintPlotUnderBand(QPainter& g) {
  if (!BandPictureFits()) return false;
  // The picture holds what the window shows of the canvas, however large
  // the canvas is.
  const QRect shown = ShownPlot();
  if (shown.isEmpty()) return false;
  const qreal ratio = Canvas1->devicePixelRatioF();
  const QSize pixels = shown.size() * ratio;
  // Anything but the bands' own areas to repaint (the first paint of the
  // drag, a changed plot, an uncovered or scrolled window) paints the plot
  // afresh.
  const bool current = !bandPlot_.isNull() && bandPlotArea_ == shown && bandPlot_.size() == pixels &&
                       bandPlot_.devicePixelRatio() == ratio && bandAreas_.contains(Canvas1->PaintArea());
  if (!current) {
    // The picture is painted as the canvas paints itself: white ground,
    // black pen, the canvas's font and resolution, no clip but its bounds.
    bandPlotArea_ = shown;
    bandPlot_ = CanvasImage(pixels, ratio, QImage::Format_RGB32, Canvas1->logicalDpiX(), Canvas1->logicalDpiY());
    const Shape plot = GetMyPlot(model_);
    const QFont font = Canvas1->font();
    const Qt::LayoutDirection direction = Canvas1->layoutDirection();
    PaintOnPoolThread([&] {
      QPainter p(&bandPlot_);
      StartAsCanvas(p, font, direction);
      p.translate(-shown.topLeft());
      PaintShape(p, plot);
    });
  }
  Canvas1->FillGround(g);
  g.drawImage(shown.topLeft(), bandPlot_);
  return true;
}

void Window1::LeaveReadouts() { TabPanel1->tabBar()->setFocus(Qt::OtherFocusReason); }

bool Window1::Canvas_MouseDown(int x, int y) {
  // The canvases take no keyboard focus, but a press on one leaves any
  // read-out field: Ctrl+C then copies the plot again.
  LeaveReadouts();
  // Both canvases claim every press; the drag and the release that follow
  // measure from here.
  initX = x;
  initY = y;
  return true;
}

void Window1::Canvas1_MouseDrag(int x, int y) {
  // A move of a measuring drag repaints the areas of the old and the new
  // band; the first drag of a press and every placing drag repaint all.
  const bool bandShown = draggingLine && !model_.draggingObjects;
  const QPoint from(Pixel(initX), Pixel(initY));
  const QPoint before(Pixel(Xnow), Pixel(Ynow));
  draggingLine = true;
  Xnow = x;
  Ynow = y;
  if (bandShown && BandPictureFits()) {
    const QRect areas = BandArea(from, before).united(BandArea(from, QPoint(x, y)));
    bandAreas_ = bandAreas_.united(areas);
    Canvas1->update(areas);
  } else {
    Canvas1->update();
  }
  TextField1->setText(FromUtf8(PositionReadout(x, y)));
  if (model_.draggingObjects) {
    placingDrag_.Drag(model_, Pixel(initX), Pixel(initY), x, y);
    TextField2->setText(FromUtf8(SizeReadout(model_)));
  } else {
    TextField2->setText(FromUtf8(MeasureReadout(Pixel(initX), Pixel(initY), x, y)));
  }
}

void Window1::Canvas1_MouseUp(int, int) {
  // Only a drag that built a square with a side places the objects; after
  // any other release they are back as the press found them.
  if (placingDrag_.Release(model_))
    EndPlacingMode();
  else
    KeepWaitingForDrag();
  draggingLine = false;
  Canvas1->update();  // erases the band; the picture goes at that paint
}

void Window1::Canvas1_MouseMove(int x, int y) { TextField1->setText(FromUtf8(PositionReadout(x, y))); }

void Window1::MohrCanvas_Paint(QPainter& g) {
  // Without objects the canvas stays white and the last diagram's scale and
  // origin stand, for the read-outs and the SVG writer.
  if (!model_.HasObjects()) return;
  const MohrDiagram diagram = GetMyMohrCircle(model_, MohrCanvas->width(), MohrCanvas->height());
  lastMohr = diagram.geometry;
  PaintShape(g, diagram.group);
  // One pixel up and to the left of the pointer positions, unlike the plot
  // canvas's line; drawn while placing too.
  if (draggingMohrLine)
    g.drawLine(QPoint(Pixel(initX) - 1, Pixel(initY) - 1), QPoint(Pixel(Xnow) - 1, Pixel(Ynow) - 1));
}

void Window1::MohrCanvas_MouseDrag(int x, int y) {
  draggingMohrLine = true;
  Xnow = x;
  Ynow = y;
  TextField4->setText(FromUtf8(MohrPositionReadout(lastMohr, x, y)));
  TextField5->setText(FromUtf8(MohrDragReadout(lastMohr, Pixel(initX), Pixel(initY), x, y)));
  MohrCanvas->update();
}

void Window1::MohrCanvas_MouseUp(int, int) {
  // The objects are placed by a drag on the plot only.
  KeepWaitingForDrag();
  draggingMohrLine = false;
  MohrCanvas->update();
}

void Window1::MohrCanvas_MouseMove(int x, int y) {
  TextField4->setText(FromUtf8(MohrPositionReadout(lastMohr, x, y)));
}

void Window1::EndPlacingMode() {
  if (!model_.draggingObjects) return;
  host_.PlacingEnded();
  if (TextField3->text() == FromUtf8(kDragToPlaceHint)) TextField3->clear();
  EndPlacing(model_, *this);
  KeepCanvasSize();
}

void Window1::KeepWaitingForDrag() {
  if (model_.draggingObjects) TextField3->setText(FromUtf8(kDragToPlaceHint));
}

// --- Info log -------------------------------------------------------------------------

void Window1::WriteLogEntry(LogEntryKind kind) {
  // One moment for the date and the time, in the user's short forms.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  const std::string date = locale.toString(now.date(), QLocale::ShortFormat).toStdString();
  const std::string time = locale.toString(now.time(), QLocale::ShortFormat).toStdString();
  const LogEntry entry = BuildLogEntry(model_, kind, date, time);
  if (!entry.written) return;

  // Plain text with formats, never markup: the entry goes in unstyled, then
  // its spans are styled by position. Positions of the document count UTF-16
  // units, a line end one, as the spans do.
  TextArea1->AppendAsProgram([&entry](QTextDocument& log) {
    QTextCursor cursor(&log);
    const int start = AppendPlainText(cursor, entry.text);
    for (const LogSpan& span : entry.spans) {
      QTextCharFormat format;
      if (span.bold) format.setFontWeight(QFont::Bold);
      if (span.underline) format.setFontUnderline(true);
      format.setForeground(ToQColor(span.colour, 100));
      cursor.setPosition(start + static_cast<int>(span.start));
      cursor.setPosition(start + static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(format);
    }
  });

  if (entry.status) {
    TextField3->setText(FromUtf8(*entry.status));
    if (entry.redrawStatusNow) TextField3->repaint();
  }
}

void Window1::RefillFromModel() {
  if (model_.HasObjects()) ResetChooser(model_, *this);
}

// --- ModelObserver ------------------------------------------------------------------

void Window1::ClearTable() { tableModel_->Clear(); }

int Window1::TableRowCount() const { return tableModel_->rowCount(); }

void Window1::ShowTableRows(std::int64_t record, std::int64_t rows) { tableModel_->Show(record, rows); }

void Window1::SetChooserRows(const std::vector<std::string>& rows) {
  const QSignalBlocker blocker(PopupMenu1);
  const int previous = PopupMenu1->currentIndex();
  PopupMenu1->clear();
  for (const std::string& row : rows) PopupMenu1->addItem(FromUtf8(row));
  PopupMenu1->setCurrentIndex(previous < static_cast<int>(rows.size()) ? previous : -1);
}

int Window1::ChooserIndex() const { return PopupMenu1->currentIndex(); }

void Window1::SelectChooserRow(int index) {
  {
    const QSignalBlocker blocker(PopupMenu1);
    PopupMenu1->setCurrentIndex(index);
  }
  PopupMenu1_Change();
}

void Window1::RecordStep(LogEntryKind kind) { WriteLogEntry(kind); }

void Window1::AppendLogText(std::string_view utf8) {
  TextArea1->AppendAsProgram([utf8](QTextDocument& log) {
    QTextCursor cursor(&log);
    AppendPlainText(cursor, utf8);
  });
}

std::string Window1::LogText() const { return TextArea1->toPlainText().toStdString(); }

CanvasSize Window1::PlotCanvasSize() const { return {Canvas1->width(), Canvas1->height()}; }

void Window1::RestorePlotCanvasSize(int width, int height) {
  // The model's objects lie on a canvas of this size: where the screen
  // cannot show it whole, it keeps its size and scrolls.
  canvasFloor_ = QSize(std::max(width, 0), std::max(height, 0));
  SizeCanvases();
  FitPlotCanvasTo(width, height);
  fitFromFile_ = true;
}

void Window1::InvalidatePlot() {
  bandPlot_ = QImage();  // a measuring drag's picture of the plot is out of date
  Canvas1->update();
}

void Window1::InvalidateMohr() { MohrCanvas->update(); }

void Window1::MarksChanged() { host_.SyncMenuMarks(); }

}  // namespace qd
