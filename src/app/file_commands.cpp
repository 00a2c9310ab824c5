#include "app/file_commands.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QTimer>
#include <QUrl>

#include "app/app.h"
#include "app/file_types.h"
#include "inspector/inspector.h"
#include "ui_platform/busy_cursor.h"
#include "ui_platform/canvas_limits.h"
#include "ui_platform/paint_thread.h"
#include "ui_platform/seam.h"
#include "main_window/canvas.h"
#include "display/plot_builder.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "model/fossil_import.h"
#include "model/model_file.h"

namespace qd {

namespace {

constexpr char kPngMimeType[] = "image/png";

// The SVG's physical size: one canvas pixel is one CSS pixel, 1/96 inch.
constexpr int kSvgResolution = 96;

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The window now shows the model file at `path`, unchanged, and the file
// dialogs start in its folder.
void AdoptDocumentPath(Window1& window, const QString& path) {
  const QFileInfo file(path);
  window.SetDocumentName(file.fileName());
  window.setWindowModified(false);
  SetDocumentFolder(file.absolutePath());
}

}  // namespace

QString ModelFileExtension() {
  return QString::fromLatin1(kModelFileExtension.data(), static_cast<qsizetype>(kModelFileExtension.size()));
}

QString ProposedModelFileName(const QString& title) {
  const QString extension = ModelFileExtension();
  // A title shorter than the extension cannot end in it, so it always gets one.
  return title.endsWith(extension, Qt::CaseInsensitive) ? title : title + extension;
}

QString ModelFileFilter() {
  FileTypes1::Initialize();
  return FileTypes1::NameFilterFor("Quendalor/binary");
}

QString OutlineFileFilter() {
  FileTypes1::Initialize();
  return FileTypes1::NameFilterFor("text/plain") + QStringLiteral(";;All files (*)");
}

QString ManualPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kManualFileName));
}

QByteArray PlotSvg(const Shape& tree, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(kSvgResolution);
  generator.setTitle(QStringLiteral("Quendalor Plot"));
  QPainter painter;
  if (painter.begin(&generator)) {
    PaintShape(painter, tree);
    painter.end();
  }
  return buffer.data();
}

QImage PlotImage(const Shape& tree, QSize canvas, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull() || canvas.isEmpty()) return image;
  image.fill(Qt::white);
  PaintOnPoolThread([&] {
    QPainter painter(&image);
    painter.scale(static_cast<qreal>(size.width()) / canvas.width(),
                  static_cast<qreal>(size.height()) / canvas.height());
    PaintShape(painter, tree);
  });
  return image;
}

// --- The handlers ---------------------------------------------------------------

void App::RegisterFileCommands() {
  commands_.Register(QStringLiteral("EditCopy"), [this] { return EditCopy_Action(); });
  commands_.Register(QStringLiteral("FileImportTextFile"), [this] { return FileImportTextFile_Action(); });
  commands_.Register(QStringLiteral("FileSaveModel"), [this] { return FileSaveModel_Action(); });
  commands_.Register(QStringLiteral("FileOpen"), [this] { return FileOpen_Action(); });
  commands_.Register(QStringLiteral("HelpQuendalorHelp"), [this] { return HelpQuendalorHelp_Action(); });
}

bool App::FileSaveModel_Action() {
  Window1& window = MainWindow();
  const QString path =
      AskSaveFilePath(ModelFileFilter(), ProposedModelFileName(window.DocumentName()), ModelFileExtension());
  if (path.isEmpty()) return false;
  const SaveResult result = WhileBusy([&] { return SaveModelFile(LocalPath(path), model_, window); });
  if (!result.ok) {
    // Nothing was replaced: the window still names the file it named before.
    Seam().Message(QString::fromStdString(result.message));
    return false;
  }
  AdoptDocumentPath(window, path);
  return true;
}

bool App::OpenModelDocument(const QString& path) {
  Window1& window = MainWindow();
  const OpenResult result = WhileBusy([&] { return OpenModelFile(LocalPath(path), model_, window); });
  if (result.status != OpenStatus::Accepted) {
    // A foreign or damaged file has changed nothing; say why.
    Seam().Message(QString::fromStdString(result.message));
    return false;
  }
  AdoptDocumentPath(window, path);
  window.Canvas1->repaint();
  // The file brings its own styles. A palette left open shows them now: the
  // focus goes back to the main window, so no activation of the palette
  // would reload it until the user clicks into it.
  if (Inspector* palette = Palette(); palette && palette->isVisible()) palette->Event_Activate();
  return true;
}

bool App::FileOpen_Action() {
  const QString path = Seam().OpenFileName(ModelFileFilter());
  if (path.isEmpty()) return false;
  return OpenModelDocument(path);
}

bool App::FileImportTextFile_Action() {
  const QString path = Seam().OpenFileName(OutlineFileFilter());
  if (path.isEmpty()) return false;
  // On success the import itself resets the chooser and the table, checks
  // Plot > Fossil and asks for the repaint.
  const ImportResult result = WhileBusy([&] { return ImportFossilFile(LocalPath(path), model_, Observer()); });
  if (!result.ok) {
    Seam().Message(QString::fromStdString(result.message));
    return false;
  }
  // The outlines were fitted to the canvas as it is: it keeps that size.
  MainWindow().KeepCanvasSize();
  return true;
}

bool App::EditCopy_Action() {
  Window1& window = MainWindow();
  // The command belongs to the main window: with another window in front
  // (a dialog, the About window) there is nothing to copy.
  if (!window.Canvas1->isActiveWindow()) return true;

  // The whole canvas, also where the window scrolls it: the vector picture
  // costs nothing more for its size, the pixel one is scaled down to fit.
  const QSize canvas = window.Canvas1->size();
  const Shape tree = GetMyPlot(model_);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kSvgMimeType), PlotSvg(tree, canvas));
  const QImage image = PlotImage(tree, canvas, ScreenLimitedSize(window.Canvas1));
  if (!image.isNull()) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image.save(&png, "PNG")) data->setData(QString::fromLatin1(kPngMimeType), png.data());
    data->setImageData(image);
  }
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

bool App::HelpQuendalorHelp_Action() {
  const QFileInfo manual(ManualPath());
  if (!manual.isFile()) {
    // Where it was looked for, so that a misplaced manual can be found.
    Seam().Message(QString::fromLatin1(kNoManualMessage) + QStringLiteral("\n\nThe program looked for it here:\n") +
                   QDir::toNativeSeparators(manual.absoluteFilePath()));
    return true;
  }
  if (!Seam().OpenUrl(QUrl::fromLocalFile(manual.absoluteFilePath())))
    Seam().Message(QStringLiteral("The \"%1\" file could not be opened: the desktop has no program to show it.")
                       .arg(QString::fromLatin1(kManualFileName)));
  return true;
}

}  // namespace qd
