// The plot leaving the program: File > Print and File > Save Plot > SVG and
// PDF, the three commands the main window serves itself.

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <limits>
#include <string>

#include "export/pdf/pdf_whole.h"
#include "export/pdf/plot_page.h"
#include "export/svg/svg_export.h"
#include "main_window/canvas.h"
#include "display/plot_builder.h"
#include "display/print_layout.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "platform/file_io.h"
#include "ui_platform/seam.h"

namespace qd {

namespace {

// The printed plot is scaled to the circle's extent, so the objects must be
// placed first, and the circle must be wide enough to be scaled to the page.
constexpr char kNothingToPrint[] = "There is nothing to print: no objects have been placed yet (Model \u25B8 Add Objects).";
constexpr char kTooSmallToPrint[] =
    "The plot cannot be printed: the circle, whose width sets the scale of the printed plot, is too small or too "
    "narrow to be scaled to the page. Rescale the objects, revert them to their undeformed state or place them "
    "again.";
constexpr char kPrintFailed[] = "The page could not be printed: the printer or the file did not accept it.";
constexpr char kPageTooSmall[] =
    "The plot cannot be printed: the printable area of the page is too small to hold it. Choose a larger paper "
    "size or smaller margins.";

// Lays the log out in lines no wider than `width`, at its print size, each
// line with the tab stops the Info tab gives it (log_tabs.h) scaled from the
// screen font to the printed size, so the columns line up on paper as on the
// screen.
class LogLines {
 public:
  LogLines(const QTextEdit& log, double width) {
    QFont font;
    font.setPixelSize(static_cast<int>(kLogTextSize));  // pixels of the point-scaled page
    const double screenSize = QFontInfo(log.font()).pixelSize();
    const double factor = screenSize > 0 ? kLogTextSize / screenSize : 1.0;
    const QTextDocument& doc = *log.document();
    QTextOption option;
    option.setTabStopDistance(doc.defaultTextOption().tabStopDistance() * factor);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Trailing empty lines print nothing.
    QTextBlock last = doc.lastBlock();
    while (last.isValid() && last.text().isEmpty()) last = last.previous();
    if (!last.isValid()) return;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
      if (tabs.isEmpty()) tabs = doc.defaultTextOption().tabs();
      for (QTextOption::Tab& tab : tabs) tab.position *= factor;
      option.setTabs(tabs);
      // A line break within a line (Shift+Return) prints as one.
      for (const QString& paragraph : block.text().split(QChar::LineSeparator)) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
          line.setLineWidth(width);
        layout->endLayout();
        layouts_.push_back(std::move(layout));
      }
      if (block == last) break;
    }
  }

  // Draws every line from `top` down, starting a new page where a line
  // would run past the page's end.
  bool Draw(QPainter& painter, QPrinter& printer, double top, double pageHeight) {
    double y = top;
    for (const auto& layout : layouts_) {
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (y + line.height() > pageHeight && y > kLogLeft) {
          if (!printer.newPage()) return false;
          y = kLogLeft;
        }
        painter.setPen(Qt::black);
        line.draw(&painter, QPointF(kLogLeft, y - line.y()));
        y += line.height();
      }
    }
    return true;
  }

 private:
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
};

// The plot in its area at the page's top left, then the log below it.
bool PrintPage(QPrinter& printer, const Shape& plot, const PrintLayout& layout, const QTextEdit& log) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // One unit is one point on every printer.
  const double dotsPerPoint = printer.resolution() / 72.0;
  painter.scale(dotsPerPoint, dotsPerPoint);
  const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);

  painter.save();
  painter.setClipRect(QRectF(0, 0, layout.areaWidth, layout.areaHeight));
  PaintShape(painter, plot, QTransform::fromTranslate(layout.inset - layout.sx, kPlotMargin - layout.sy));
  painter.restore();

  bool ok = true;
  if (!log.document()->isEmpty()) {
    LogLines lines(log, page.width() - 2 * kLogLeft);
    ok = lines.Draw(painter, printer, layout.logTop, page.height());
  }
  return painter.end() && ok;
}

// Printing into a file: the reason given when the printer's file is not a
// whole document and the system names no cause.
constexpr char kPrintNotWhole[] = "the printer did not write the whole document";

// Prints into the PDF file the print dialog chose as every save writes a
// file: into a temporary file beside it, which takes its place only once it
// is whole. Qt's printer writes straight into the file it is given and does
// not say when the disk refuses its writes, so a full disk would otherwise
// leave a broken document in place of the old one. The failure's message,
// empty when the file was printed.
std::string PrintIntoFile(QPrinter& printer, const Shape& plot, const PrintLayout& layout, const QTextEdit& log) {
  const std::string target = QFile::encodeName(printer.outputFileName()).toStdString();
  FileReplacement file;
  std::string error;
  if (!file.Begin(target, error)) return PrintFailureMessage(target, error);
  printer.setOutputFileName(QFile::decodeName(file.TempPath().c_str()));
  const bool printed = PrintPage(printer, plot, layout, log) && printer.printerState() != QPrinter::Error;
  std::string written;
  if (!file.ReadBack(written, error)) return PrintFailureMessage(target, error);
  if (!printed || !IsWholePdf(written)) {
    const std::string reason = file.WriteFailureReason();
    return PrintFailureMessage(target, reason.empty() ? std::string(kPrintNotWhole) : reason);
  }
  if (!file.Commit(error)) return PrintFailureMessage(target, error);
  return {};
}

// The save dialog for one file type, filtered as the program's file types
// filter dialogs ("application/pdf (*.pdf)"), proposing `proposedName`; a
// name chosen without an extension gets the type's. The path to write, empty
// on Cancel.
QString AskSavePath(const char* typeName, const char* extension, const char* proposedName) {
  const QString suffix = QString::fromLatin1(extension);
  const QString filter = QString::fromLatin1(typeName) + QStringLiteral(" (*") + suffix + QLatin1Char(')');
  return AskSaveFilePath(filter, QString::fromLatin1(proposedName), suffix);
}

}  // namespace

void Window1::GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const {
  qd::GetMinMax(model_, Canvas1->width(), Canvas1->height(), xmin, ymin, xmax, ymax);
}

bool Window1::FilePrint_Action() {
  // The page of the model as it stands, on paper of the printable area `page`.
  const auto layoutOn = [this](const PrintableArea& page) {
    PlotExtents extents;
    GetMinMax(extents.xmin, extents.ymin, extents.xmax, extents.ymax);
    return GetPrintLayout(extents, EllipseInk(model_), page);
  };
  // Whether there is a plot to scale at all does not hang on the paper, which
  // the print dialog has yet to choose: asked of a page without bounds.
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  constexpr PrintableArea kAnyPaper{kUnbounded, kUnbounded};
  const auto nothingToScale = [this] {
    // Objects chosen but not yet dragged out are not placed either.
    const bool placed = model_.HasObjects() && !model_.draggingObjects;
    Seam().Message(QString::fromUtf8(placed ? kTooSmallToPrint : kNothingToPrint));
    return true;
  };
  if (!layoutOn(kAnyPaper).printable) return nothingToScale();

  QPrinter printer(QPrinter::HighResolution);
  if (!Seam().PrintDialog(printer)) return true;
  // The print dialog is modal but runs the event loop, and Print leaves an
  // animation running: frames may have stepped the model while it was open.
  // So the page is laid out only now, from the model its plot and its log are
  // taken from below, with no event between them.
  const QRectF paintRect = printer.pageLayout().paintRect(QPageLayout::Point);
  const PrintLayout layout = layoutOn(PrintableArea{paintRect.width(), paintRect.height()});
  if (!layout.printable) {
    // Frames may have squeezed the circle past scaling since the first look.
    if (!layoutOn(kAnyPaper).printable) return nothingToScale();
    Seam().Message(QString::fromLatin1(kPageTooSmall));
    return true;
  }

  // The very tree the plot canvas shows, overlays included, scaled about the
  // canvas origin.
  Shape plot = GetMyPlot(model_);
  plot.scale = layout.scale;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const std::string failure = PrintIntoFile(printer, plot, layout, *TextArea1);
    if (!failure.empty()) Seam().Message(QString::fromStdString(failure));
    return true;
  }
  if (!PrintPage(printer, plot, layout, *TextArea1) || printer.printerState() == QPrinter::Error)
    Seam().Message(QString::fromLatin1(kPrintFailed));
  return true;
}

bool Window1::SavePlotSVG_Action() {
  const QString path = AskSavePath(kSvgTypeName, kSvgExtension, kSvgProposedName);
  if (path.isEmpty()) return true;

  SvgWindowState state;
  state.tab = TabPanel1->currentIndex();
  state.plotWidth = Canvas1->width();
  state.plotHeight = Canvas1->height();
  state.mohrWidth = MohrCanvas->width();
  state.mohrHeight = MohrCanvas->height();
  state.mohr = lastMohr;
  const std::string failure = SaveSVG(QFile::encodeName(path).toStdString(), model_, state, lastMohr.MohrCenter);
  if (!failure.empty()) Seam().Message(QString::fromStdString(failure));
  return true;
}

bool Window1::SavePlotPDF_Action() {
  DoSavePlotAsPDF();
  return true;
}

void Window1::DoSavePlotAsPDF() {
  // The document is complete before the dialog shows, as the plot stands now.
  const std::string document = PlotPdf(GetMyPlot(model_), static_cast<float>(Canvas1->width()),
                                       static_cast<float>(Canvas1->height()));
  const QString path = AskSavePath(kPdfTypeName, kPdfExtension, kPlotPdfProposedName);
  if (path.isEmpty()) return;
  const std::string local = QFile::encodeName(path).toStdString();
  std::string error;
  // In the words of every save: the file's name and the writer's reason,
  // which names the folder when it is the folder that refuses the file.
  if (!WriteFileAtomically(local, document.data(), document.size(), error))
    Seam().Message(QString::fromStdString(SaveFailureMessage(local, error)));
}

}  // namespace qd
