// The Info tab with the real window: log entries inserted as plain text with
// the run header styled by position, the status field, and the step table as
// the core fills and rebuilds it.

#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

#include "app/app.h"
#include "display/canvas_logic.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/line_records.h"
#include "model/shear_steps.h"
#include "platform/number_text.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/log_runs.h"

namespace {

using qd::test::IsHeaderStyle;
using qd::test::Run;
using qd::test::Runs;

bool IsPlain(const QTextCharFormat& f) {
  return f.fontWeight() != QFont::Bold && !f.fontUnderline() && !f.hasProperty(QTextFormat::ForegroundBrush);
}

const QString k32Blanks(32, u' ');

const QString kStepLnfe = QStringLiteral("Step      Angles of Lines of No Finite Elongation:  ");
const QString kAnimationLnfe = QStringLiteral("     Angles of Lines of No Finite Elongation:  ");

// The field as it shows on the screen.
QImage Drawn(QLineEdit& field) {
  QImage image(field.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  field.render(&image);
  return image;
}

// For every column of the field's inside, whether its text puts ink there:
// any pixel of the column clearly darker than the field's ground. Faint
// edges of glyphs count, so gaps are measured at their narrowest.
QList<bool> InkColumns(QLineEdit& field) {
  const QImage image = Drawn(field);
  const int ground = qGray(field.palette().base().color().rgb());
  constexpr int kFrame = 3;  // the frame, which is no text
  QList<bool> ink(image.width(), false);
  for (int y = kFrame; y < image.height() - kFrame; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = kFrame; x < image.width() - kFrame; ++x)
      if (qGray(row[x]) < ground - 40) ink[x] = true;
  }
  return ink;
}

// The blank columns between the last ink of the text before the TAB of
// `line` and the first ink after it, as `field` draws the line; -1 when
// nothing is drawn after the TAB.
int InkGapAtTab(QLineEdit& field, const QString& line) {
  field.setText(line.left(line.indexOf(u'\t') + 1));
  const QList<bool> before = InkColumns(field);
  field.setText(line);
  const QList<bool> whole = InkColumns(field);
  const int end = static_cast<int>(before.lastIndexOf(true));
  const int start = static_cast<int>(whole.indexOf(true, end + 1));
  return end < 0 || start < 0 ? -1 : start - end - 1;
}

}  // namespace

class InfoTabTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::AppFixture>();
    w_ = &f_->Window();
  }

  void cleanup() { f_.reset(); }

  // --- Log ---------------------------------------------------------------------

  void startOfRunHeaderIsTheOnlyStyledText() {
    // Text before the entry with a character outside the basic plane: the
    // header's positions must still land on the header.
    w_->AppendLogText("\xF0\x9D\x9B\x8C = 1/\xCE\xBB\n");
    Place(2);
    const QString dateBefore = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    w_->RecordStep(qd::LogEntryKind::StartOfRun);
    const QString dateAfter = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    const QString log = QString::fromStdString(w_->LogText());
    const QRegularExpression header(QStringLiteral("\n\n(%1Start of Run \\| (.+) at .+%1)\ncircle radius = 100\\.0\n")
                                        .arg(k32Blanks));
    const QRegularExpressionMatch match = header.match(log);
    QVERIFY2(match.hasMatch(), qPrintable(log));
    QVERIFY(match.captured(2) == dateBefore || match.captured(2) == dateAfter);

    const QList<Run> runs = Runs(*w_->TextArea1->document());
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[1].text, match.captured(1) + u'\n');  // the header with its trailing blanks
    QVERIFY(IsHeaderStyle(runs[1].format));
    QVERIFY(IsPlain(runs[0].format));
    QVERIFY(IsPlain(runs[2].format));
    QVERIFY(runs[2].text.startsWith(QStringLiteral("circle radius = ")));
    QVERIFY(runs[2].text.contains(QStringLiteral("Initial line lengths and angles:   ")));

    // An entry after it is plain again, however the document carries styles on.
    w_->RecordStep(qd::LogEntryKind::StartOfRun);
    const QList<Run> again = Runs(*w_->TextArea1->document());
    QCOMPARE(again.size(), 5);
    QVERIFY(IsHeaderStyle(again[3].format));
    QVERIFY(IsPlain(again[4].format));
  }

  void stepAndAnimationEntriesSetTheStatus() {
    Place(2);
    qd::ModelState& m = Model();
    m.gam = 0.5;
    ++m.nstep;
    qd::SimpleT(m, *w_);
    m.SimpleShear = true;
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString log = QString::fromStdString(w_->LogText());
    QVERIFY(log.startsWith(QStringLiteral("\n1.  Simple shear:   incremental psi = 26.6\u00B0;   cumulative psi = ")));
    QVERIFY(w_->TextField3->text().startsWith(QStringLiteral("Step      Angles of Lines of No Finite Elongation:  ")));
    for (const Run& run : Runs(*w_->TextArea1->document())) QVERIFY(IsPlain(run.format));

    w_->RecordStep(qd::LogEntryKind::Animation);
    QVERIFY(w_->TextField3->text().startsWith(QStringLiteral("     Angles of Lines of No Finite Elongation:  ")));
    QVERIFY(QString::fromStdString(w_->LogText()).contains(QStringLiteral("\nSimple shear animation:  ")));
  }

  void rotateAndRescaleWriteNothing() {
    Place(2);
    w_->AppendLogText("before\n");
    w_->TextField3->setText(QStringLiteral("status"));
    for (qd::LogEntryKind kind : {qd::LogEntryKind::RotateObjects, qd::LogEntryKind::RescaleObjects}) {
      w_->RecordStep(kind);
      QCOMPARE(w_->LogText(), std::string("before\n"));
      QCOMPARE(w_->TextField3->text(), QStringLiteral("status"));
    }
  }

  // --- Status field ------------------------------------------------------------

  // The two angles of the status line stand apart however wide the first
  // one is: between the first's last ink and the second's first ink lies at
  // least the width of two blanks of the field's own font. Qt's own tab
  // stops, 80 pixels apart, left "7.63" and "66.8" touching.
  void statusAnglesStandApart() {
    qd::StatusField& field = *w_->TextField3;
    const int twoBlanks = static_cast<int>(QFontMetricsF(field.font()).horizontalAdvance(QStringLiteral("  ")));
    QVERIFY(twoBlanks >= 4);

    QList<QString> lines;
    for (const QString& prefix : {kStepLnfe, kAnimationLnfe}) {
      for (const auto& [first, second] : {std::pair{"7.63", "66.8"}, {"-89.99", "-0.01"}, {"0.0", "0.0"},
                                           {"45.0", "-45.0"}, {"-3.21", "86.79"}, {"10.0", "-80.0"}})
        lines.append(prefix + QLatin1String(first) + u'\t' + QLatin1String(second));
      // First angles of every width, ending at many places between two stops.
      for (int hundredths = -8999; hundredths <= 8999; hundredths += 61) {
        const QString first = QString::fromStdString(qd::FormatMask(hundredths / 100.0, "-#0.0#"));
        lines.append(prefix + first + QStringLiteral("\t-12.34"));
      }
    }
    for (const QString& line : lines) {
      const int gap = InkGapAtTab(field, line);
      QVERIFY2(gap >= twoBlanks, qPrintable(QStringLiteral("%1 blank columns in \"%2\"").arg(gap).arg(line)));
      QCOMPARE(field.text(), line);  // the text is the log's line, TAB and all
    }

    // A step's own line, as the log writer sets it.
    Place(2);
    Model().gam = 0.5;
    ++Model().nstep;
    qd::SimpleT(Model(), *w_);
    w_->RecordStep(qd::LogEntryKind::SingleStep);
    const QString status = field.text();
    QVERIFY(status.startsWith(kStepLnfe));
    QCOMPARE(status.count(u'\t'), 1);
    QVERIFY(QString::fromStdString(w_->LogText()).contains(status.mid(5) + u'\n'));
    QVERIFY(InkGapAtTab(field, status) >= twoBlanks);
  }

  // What the field shows stands where a plain QLineEdit of the same place
  // puts it: a line without a TAB is QLineEdit's own drawing, the text before
  // a TAB is drawn as QLineEdit draws it, and a selection is QLineEdit's.
  void statusTextStandsWhereQLineEditPutsIt_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("selected");
    const QString lost = kStepLnfe + QStringLiteral("the strain ellipse cannot be measured any more");
    QTest::newRow("lost ellipse") << lost << false;
    QTest::newRow("drag hint") << QStringLiteral("Drag out a square on the plot to place the objects.") << false;
    QTest::newRow("up to the TAB") << kStepLnfe + QStringLiteral("7.63\t") << false;
    QTest::newRow("animation, up to the TAB") << kAnimationLnfe + QStringLiteral("-89.99\t") << false;
    QTest::newRow("selected") << kStepLnfe + QStringLiteral("7.63\t66.8") << true;
  }

  void statusTextStandsWhereQLineEditPutsIt() {
    QFETCH(QString, line);
    QFETCH(bool, selected);
    qd::StatusField& field = *w_->TextField3;
    QVERIFY(field.isReadOnly());  // the program's output
    QLineEdit plain(field.parentWidget());
    plain.setGeometry(field.geometry());
    plain.setReadOnly(true);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&field), &plain}) {
      edit->setText(line);
      if (selected) edit->setSelection(3, 60);
    }
    QCOMPARE(Drawn(field), Drawn(plain));
    QVERIFY(InkColumns(field).contains(true));
  }

  // A field too narrow for its line shows the line's end, as QLineEdit does,
  // with the angles apart as in a wide field.
  void narrowStatusFieldShowsTheEnd() {
    qd::StatusField& field = *w_->TextField3;
    const QString line = kStepLnfe + QStringLiteral("7.63\t66.8");
    field.setText(line);
    const QList<bool> wide = InkColumns(field);
    field.resize(180, field.height());
    field.setText(line);
    const QList<bool> narrow = InkColumns(field);
    const qsizetype wideEnd = wide.lastIndexOf(true);
    const qsizetype narrowEnd = narrow.lastIndexOf(true);
    QVERIFY(narrowEnd > 0);
    // The last 120 columns up to the end of the ink match.
    for (qsizetype k = 0; k < 120; ++k) QCOMPARE(narrow[narrowEnd - k], wide[wideEnd - k]);
  }

  // --- Table ---------------------------------------------------------------------

  void tableIsRebuiltWhenOutOfStep() {
    Place(1);
    qd::ModelState& m = Model();
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    // Whoever reset the counter left a row behind: the next step rebuilds.
    w_->ShowTableRows(1, 2);
    m.gam = 0.2;
    ++m.nstep;
    qd::SimpleT(m, *w_);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 2);
    QCOMPARE(w_->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(w_->Listbox1->model()->index(1, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(w_->Listbox1->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF6, 0xF6, 0xF6));

    // In step: one row more per step, for the chosen line.
    w_->SelectChooserRow(3);  // "Line 1"
    ++m.nstep;
    qd::SimpleT(m, *w_);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 3);
    QCOMPARE(w_->Listbox1->model()->index(2, 2).data().toString(), QString::fromStdString(qd::TableCells(2, m.allLines(4, 2))[2]));
  }

  void refillWhilePlacingReadsMissingRecordsAsZeros() {
    Place(0);  // the history holds the three bisectors only
    qd::ModelState& m = Model();
    m.nlines = 4;
    m.lines = true;
    m.draggingObjects = true;
    w_->SetChooserRows(qd::ChooserEntries(m.nlines));
    w_->SelectChooserRow(6);  // "Line 4": no record yet
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    const qd::TableRowCells zeros = qd::TableCells(0, qd::LineData{});
    for (int c = 0; c < 5; ++c)
      QCOMPARE(w_->Listbox1->model()->index(0, c).data().toString(), QString::fromStdString(zeros[static_cast<std::size_t>(c)]));

    // The user's choice refills too; none chosen is harmless.
    w_->PopupMenu1->setCurrentIndex(5);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    w_->PopupMenu1->setCurrentIndex(-1);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    QCOMPARE(w_->Listbox1->model()->index(0, 1).data().toString(), QString::fromStdString(zeros[1]));
  }

  void collapsedLineShowsTheMarkWithItsReason() {
    Place(0);
    qd::ModelState& m = Model();
    // The vertical bisector shrinks five times a step until its ends meet.
    for (int i = 0; i < 25; ++i) {
      m.ex = 4;
      m.ey = -0.8;
      ++m.nstep;
      qd::PureT(m, *w_);
    }
    w_->SelectChooserRow(2);  // "Triangle bisector 3"
    QAbstractItemModel* table = w_->Listbox1->model();
    QCOMPARE(table->rowCount(), 26);
    const QString mark = QString::fromUtf8(qd::kUnmeasuredMark.data(), static_cast<int>(qd::kUnmeasuredMark.size()));
    const QModelIndex lost = table->index(25, 2);
    QCOMPARE(lost.data().toString(), mark);
    // Each column says its own reason: an angle is compared with no other
    // step, an extension names the one it is compared with.
    const QString angleTip = lost.data(Qt::ToolTipRole).toString();
    QVERIFY(angleTip.startsWith(QStringLiteral("Cannot be measured")));
    QVERIFY2(!angleTip.contains(QStringLiteral("compare")), qPrintable(angleTip));
    QCOMPARE(table->index(25, 3).data().toString(), mark);
    QVERIFY(table->index(25, 3).data(Qt::ToolTipRole).toString().contains(QStringLiteral("the step before")));
    // A value that is measured has no tip.
    QCOMPARE(table->index(1, 2).data().toString(), QStringLiteral("90.0"));
    QVERIFY(table->index(1, 2).data(Qt::ToolTipRole).isNull());
  }

 private:
  qd::ModelState& Model() { return f_->Model(); }

  // Objects placed as a drag on the plot canvas places them, with step 0
  // recorded in the table but no log entry (the tests write those).
  void Place(int nlines) {
    qd::ModelState& m = Model();
    m.box = m.circle = m.triangle = true;
    m.lines = nlines > 0;
    m.nlines = nlines;
    for (int i = 1; i <= nlines; ++i) m.Langle[static_cast<std::size_t>(i)] = 20.0 * i;
    m.nstep = 0;
    w_->SetChooserRows(qd::ChooserEntries(m.nlines));
    w_->SelectChooserRow(0);
    w_->ClearTable();
    m.draggingObjects = true;
    qd::PlaceObjectsDrag(m, 400, 200, 600, 400);
    m.draggingObjects = false;
    m.InitBoxCoords = m.BoxCoords;
    qd::AddtoAllLines(m, *w_);
  }

  std::unique_ptr<qd::test::AppFixture> f_;
  qd::Window1* w_ = nullptr;
};

QD_APP_TEST_MAIN(InfoTabTest)
#include "info_tab_test.moc"
