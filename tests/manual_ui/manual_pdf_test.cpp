// The manual as the build makes it, beside the program: Help hands it to the
// desktop, it is a sound PDF, it names every menu command with the shortcut
// the menus have, it holds the outline example, and its figure pages show
// the plot. This program is built into the program's own folder, so that it
// finds the manual where Help does.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/file_commands.h"
#include "app/menu_table.h"
#include "manual/markup.h"
#include "manual/render.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

namespace {

const QString kManualSource = QStringLiteral(QD_MANUAL_SOURCE);

QString BuiltManual() { return QDir(QStringLiteral(QD_PROGRAM_DIR)).filePath(QStringLiteral("Quendalor3Manual.pdf")); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a tool; its standard output, or a null array when it failed.
QByteArray Run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  if (exitCode) *exitCode = p.exitCode();
  if (p.exitStatus() != QProcess::NormalExit) return {};
  return p.readAllStandardOutput();
}

// The text of the manual with every run of white space made one blank, so
// that a phrase broken over two lines is still found.
QString ManualText() {
  const QByteArray out = Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), BuiltManual(),
                                                           QStringLiteral("-")});
  return QString::fromUtf8(out).simplified();
}

}  // namespace

class ManualPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }
  void cleanup() { f_.reset(); }

  void helpHandsTheBuiltManualToTheDesktop() {
    QCOMPARE(QCoreApplication::applicationDirPath(), QFileInfo(QStringLiteral(QD_PROGRAM_DIR)).absoluteFilePath());
    QCOMPARE(qd::ManualPath(), BuiltManual());
    QVERIFY(ReadAll(BuiltManual()).startsWith("%PDF-1."));

    QCOMPARE(f_->app->Dispatch(QStringLiteral("HelpQuendalorHelp")), std::optional<bool>(true));
    QCOMPARE(f_->seam->openedUrls, QList<QUrl>{QUrl::fromLocalFile(BuiltManual())});
    QVERIFY(f_->seam->messages.isEmpty());
  }

  void theManualIsASoundPdf() {
    int code = -1;
    const QByteArray out = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), BuiltManual()}, &code);
    QVERIFY2(code == 0, out.constData());
    QVERIFY(out.contains("No syntax or stream encoding errors"));
  }

  // Every command of the menus by its caption as shown, with its shortcut as
  // the menus show it where it has one: "Open (Ctrl+O)".
  void theManualNamesEveryMenuCommand() {
    const QString text = ManualText();
    QVERIFY(text.size() > 10000);
    int commands = 0;
    for (const qd::MenuEntry& e : qd::MenuTable()) {
      if (e.kind != qd::MenuItemKind::Command && e.kind != qd::MenuItemKind::Quit &&
          e.kind != qd::MenuItemKind::AppMenu)
        continue;
      ++commands;
      const QString caption = QString::fromLatin1(e.caption.data(), static_cast<int>(e.caption.size())).remove(u'&');
      const QKeySequence keys = qd::ShortcutFromText(e.shortcut);
      const QString expected =
          keys.isEmpty() ? caption : caption + QStringLiteral(" (") + keys.toString(QKeySequence::PortableText) + u')';
      QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("not in the manual: ") + expected));
    }
    QCOMPARE(commands, 39);
  }

  // The outline example, as the source holds it, vertex by vertex.
  void theManualHoldsTheOutlineExample() {
    const qd::manual::Document doc = qd::manual::ParseMarkup(ReadAll(kManualSource).toStdString());
    QVERIFY(doc.ok());
    QStringList example;
    for (const auto& b : doc.blocks) {
      if (b.kind != qd::manual::BlockKind::Preformatted) continue;
      for (const std::string& line : b.lines) example << QString::fromStdString(line);
      break;
    }
    QVERIFY(example.size() >= 8);
    QVERIFY(ManualText().contains(example.join(u' ').simplified()));
  }

  // Each page with a figure shows coloured plot ink (the strain colours,
  // the axes); a page of text alone shows none.
  void figurePagesShowThePlot() {
    const qd::manual::Manual manual = qd::manual::MakeManual(ReadAll(kManualSource).toStdString());
    QVERIFY(manual.ok());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int figurePages = 0;
    for (int i = 0; i < static_cast<int>(manual.pages.size()); ++i) {
      const bool hasFigure = !manual.pages[static_cast<std::size_t>(i)].figures.empty();
      if (!hasFigure && i != 0) continue;
      const QString prefix = dir.filePath(QStringLiteral("page%1").arg(i + 1));
      const QString page = QString::number(i + 1);
      Run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), page, QStringLiteral("-l"), page, QStringLiteral("-r"),
                                       QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                       BuiltManual(), prefix});
      const QImage image(prefix + QStringLiteral(".png"));
      QVERIFY2(!image.isNull(), qPrintable(prefix));
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
          if (spread > 80) ++ink;
        }
      if (hasFigure) {
        ++figurePages;
        QVERIFY2(ink > 100, qPrintable(QStringLiteral("page %1: %2 coloured pixels").arg(i + 1).arg(ink)));
      } else {
        QCOMPARE(ink, 0);
      }
    }
    QVERIFY(figurePages >= 3);
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(ManualPdfTest)
#include "manual_pdf_test.moc"
