// The Info tab with the real window: log entries inserted as plain text with
// the run header styled by position, the status field, and the step table as
// the core fills and rebuilds it.

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "app/app.h"
#include "display/canvas_logic.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/line_records.h"
#include "model/shear_steps.h"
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
    QVERIFY(lost.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Cannot be measured")));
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
