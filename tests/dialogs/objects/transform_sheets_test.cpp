// The Rotate Objects and Rescale Objects sheets: design and opening values,
// Okay that moves the model, repaints the plot and discards the sheet,
// Cancel that leaves the saved model byte for byte, the refusals that keep
// the sheet open, the check box that keeps the undeformed copies.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "dialogs/objects/rescale_dialog.h"
#include "dialogs/objects/rotate_dialog.h"
#include "main_window/canvas.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"
#include "ui_support/paint_counter.h"
#include "ui_support/road.h"
#include "support/state_compare.h"

using qd::ObjectTransformSheet;
using qd::RescaleDialog;
using qd::RotateDialog;

// Exercises the Rotate and Rescale sheets through their shared ObjectTransformSheet base, so one
// Open(bool) helper lets each test pick either sheet. init places objects first, so a box, circle
// and lines exist for the sheets to move. design runs once per data row and checks layout, opening
// values and tab order. The other tests check that Okay transforms the model without counting a
// step and discards the sheet, and that Cancel leaves a saved file identical byte for byte. They
// also check that bad numbers are refused with the sheet kept open, and that the unticked check
// box leaves the Init copies untouched. Save writes through the File Save Model command into dir_,
// which lasts for the whole test object.
class TransformSheetsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  // Two rows, so design runs once for rotate (true) and once for rescale (false).
  void design_data() {
    QTest::addColumn<bool>("rotate");
    QTest::newRow("rotate") << true;
    QTest::newRow("rescale") << false;
  }

  void design() {
    QFETCH(bool, rotate);
    ObjectTransformSheet* d = Open(rotate);
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->objectName(), rotate ? QStringLiteral("RotateDialog") : QStringLiteral("RescaleDialog"));
    QCOMPARE(d->windowTitle(), rotate ? QStringLiteral("Rotate Objects") : QStringLiteral("Rescale Objects"));
    QCOMPARE(d->size(), QSize(353, 205));
    // Equal minimum and maximum sizes make the sheet fixed in size.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QVERIFY(!(d->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(d->PushButton1->text(), QStringLiteral("Okay"));
    QCOMPARE(d->PushButton1->geometry(), QRect(253, 165, 80, 20));
    QCOMPARE(d->PushButton2->geometry(), QRect(20, 165, 80, 20));
    QVERIFY(d->PushButton1->isDefault());
    if (rotate) {
      QVERIFY(d->Label1->text().startsWith(QStringLiteral("Define the vertical axis rotation of all the objects")));
      QCOMPARE(d->Label1->geometry(), QRect(20, 24, 313, 70));
      QCOMPARE(d->TextField1->geometry(), QRect(189, 99, 80, 22));
      QCOMPARE(d->Label2->text(), QStringLiteral("Rotation angle ="));
      QCOMPARE(d->CheckBox1->text(), QStringLiteral("also rotate initial objects"));
      QCOMPARE(d->CheckBox1->geometry(), QRect(63, 132, 186, 20));
    } else {
      QVERIFY(d->Label1->text().endsWith(QStringLiteral("one < 100 will shrink the model.")));
      QCOMPARE(d->Label1->geometry(), QRect(20, 24, 313, 53));
      QCOMPARE(d->TextField1->geometry(), QRect(168, 89, 80, 22));
      QCOMPARE(d->Label2->text(), QStringLiteral("Scale factor ="));
      QCOMPARE(d->CheckBox1->text(), QStringLiteral("also rescale initial objects"));
      QCOMPARE(RescaleDialog::Existing()->Label3->text(), QStringLiteral("%"));
      QCOMPARE(RescaleDialog::Existing()->Label3->geometry(), QRect(260, 90, 19, 20));
    }
    // Rotation opens on 0 degrees and rescaling on 100 percent. The value is focused and selected,
    // so typing replaces it instead of appending, which the later tests rely on.
    const QString opening = rotate ? QStringLiteral("0") : QStringLiteral("100");
    QCOMPARE(d->TextField1->text(), opening);
    QCOMPARE(d->focusWidget(), d->TextField1);
    QCOMPARE(d->TextField1->selectedText(), opening);
    QVERIFY(d->CheckBox1->isChecked());
    // The tab order is the creation order.
    QWidget* next = d->PushButton1;
    for (QWidget* expected : {static_cast<QWidget*>(d->PushButton2), static_cast<QWidget*>(d->TextField1),
                              static_cast<QWidget*>(d->CheckBox1)}) {
      do next = next->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus));
      QCOMPARE(next, expected);
    }
  }

  void okayMovesTheModelRepaintsAndCloses() {
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    const qd::ModelState before = m;
    const QString log = w.TextArea1->toPlainText();
    const int rows = w.Listbox1->model()->rowCount();
    const qd::Vertex c = m.BoxCoords[0];
    qd::test::PaintCounter plot(w.Canvas1);
    qd::test::PaintCounter mohr(w.MohrCanvas);
    // Paints from setting up are let through first, then the counters are zeroed, so only paints
    // caused by the transform count.
    qd::test::Settle();
    plot.count = mohr.count = 0;

    ObjectTransformSheet* d = Open(true);
    QTest::keyClicks(d->TextField1, QStringLiteral("90"));  // replaces the selected 0
    // Return triggers Okay because it is the default button.
    QTest::keyClick(d->TextField1, Qt::Key_Return);
    QVERIFY(!RotateDialog::Existing());
    // The top right corner, up and right of the centre, turns to down and right.
    const qd::Vertex& corner = before.BoxCoords[2];
    // A 90 degree turn about c maps an offset (dx, dy) to (-dy, dx). With y growing downward, an
    // offset of (100, -100) (up and right) becomes (100, 100) (down and right).
    QVERIFY(std::abs(m.BoxCoords[2].x - (c.x - (corner.y - c.y))) < 1e-9);
    QVERIFY(std::abs(m.BoxCoords[2].y - (c.y + (corner.x - c.x))) < 1e-9);
    // The check box is ticked on opening, so the undeformed copy moves with the box.
    QCOMPARE(m.InitBoxCoords[2].x, m.BoxCoords[2].x);
    QTRY_VERIFY(plot.count > 0);
    // The Mohr tab is not chosen here, so its canvas gets no repaint.
    QCOMPARE(mohr.count, 0);

    d = Open(false);
    QCOMPARE(d->TextField1->text(), QStringLiteral("100"));
    // "150abc" is taken as 150: the leading number is read and the trailing letters ignored, so
    // the radius grows by 1.5.
    qd::test::TypeInto(d->TextField1, QStringLiteral("150abc"));
    d->PushButton1->click();
    QVERIFY(!RescaleDialog::Existing());
    QCOMPARE(m.circRad, 1.5 * before.circRad);

    // Neither is a step: nothing recorded, logged or listed.
    QCOMPARE(m.nstep, before.nstep);
    QVERIFY(m.allLines == before.allLines);
    QCOMPARE(w.TextArea1->toPlainText(), log);
    QCOMPARE(w.Listbox1->model()->rowCount(), rows);
    QVERIFY(f_->seam->messages.isEmpty());
  }

  // Unlike the previous test, the Mohr tab is chosen after one pure shear step, so a rotation must
  // repaint the diagram. The recorded scaleFactor must stay the same, since turning the objects
  // does not change the strain.
  void turningOnTheMohrTabRepaintsTheDiagram() {
    // The diagram places the lines by their angle from the ellipse's long
    // axis, which turns with the objects.
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    qd::test::ApplyPureShearOfOne(*f_->app);
    QCOMPARE(m.nstep, 1);
    qd::test::Choose(*f_->app, "WindowsMohrsCircleTab");
    qd::test::PaintCounter mohr(w.MohrCanvas);
    qd::test::Settle();
    const double scale = w.lastMohr.scaleFactor;
    QVERIFY(mohr.count > 0);
    mohr.count = 0;

    ObjectTransformSheet* d = Open(true);
    QTest::keyClicks(d->TextField1, QStringLiteral("30"));
    d->PushButton1->click();
    QVERIFY(!RotateDialog::Existing());
    QTRY_VERIFY(mohr.count > 0);
    QCOMPARE(w.lastMohr.scaleFactor, scale);
  }

  void cancelLeavesTheSavedModelAlone() {
    qd::ModelState& m = f_->Model();
    // A pure shear set by hand and applied through Repeat, so the saved file holds a deformed
    // model and not just the placed one.
    m.ex = 0.25;
    m.ey = -0.2;
    m.pureShear = true;
    f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams"));
    const QByteArray saved = Save(QStringLiteral("before.qndl"));
    // Guards against a failed save, which returns an empty array and would make the later
    // comparison pass on two empties.
    QVERIFY(!saved.isEmpty());

    for (const bool rotate : {true, false}) {
      ObjectTransformSheet* d = Open(rotate);
      qd::test::TypeInto(d->TextField1, QStringLiteral("33"));
      d->CheckBox1->click();
      // Rotate is dismissed with Escape and rescale with Cancel, so both routes are covered. The
      // typed value and flipped check box must leave no trace in the file.
      if (rotate)
        QTest::keyClick(d, Qt::Key_Escape);
      else
        d->PushButton2->click();
      QVERIFY(rotate ? !RotateDialog::Existing() : !RescaleDialog::Existing());
      QCOMPARE(Save(QStringLiteral("after.qndl")), saved);
      // A fresh sheet again, with its opening values.
      d = Open(rotate);
      QCOMPARE(d->TextField1->text(), rotate ? QStringLiteral("0") : QStringLiteral("100"));
      QVERIFY(d->CheckBox1->isChecked());
      // Closed with Cancel so the next pass opens a fresh sheet too.
      d->PushButton2->click();
    }
  }

  void refusedNumbersKeepTheSheetOpen() {
    qd::ModelState& m = f_->Model();
    const qd::ModelState before = m;
    struct Case {
      bool rotate;
      const char* text;
    } const cases[] = {{false, "0"}, {false, ""}, {false, "abc"}, {false, "1e999"}, {true, "-1e999"}};
    for (const Case& c : cases) {
      f_->seam->messages.clear();
      ObjectTransformSheet* d = Open(c.rotate);
      qd::test::TypeInto(d->TextField1, QString::fromLatin1(c.text));
      // For the empty case, Backspace deletes the selected opening value, so the field really ends
      // empty, as the next check confirms.
      if (!*c.text) QTest::keyClick(d->TextField1, Qt::Key_Backspace);  // the selected text deleted
      QCOMPARE(d->TextField1->text(), QString::fromLatin1(c.text));
      d->PushButton1->click();
      QCOMPARE(f_->seam->messages, QStringList{c.rotate ? RotateDialog::kRefusal : RescaleDialog::kRefusal});
      QVERIFY2(d->isVisible(), c.text);
      QCOMPARE(d->focusWidget(), d->TextField1);
      // FirstDifference returns an empty string only when no field of the model has changed.
      QCOMPARE(qd::test::FirstDifference(m, before), std::string());
      // Cancel before the next case, so each case starts from a sheet with its opening values.
      d->PushButton2->click();
    }
  }

  // Unticked with 50 percent: the live box changes and the radius halves, while the Init box,
  // triangle and line coordinates stay exactly as before.
  void uncheckedKeepsTheUndeformedCopies() {
    qd::ModelState& m = f_->Model();
    const qd::ModelState before = m;
    ObjectTransformSheet* d = Open(false);
    qd::test::TypeInto(d->TextField1, QStringLiteral("50"));
    d->CheckBox1->click();
    d->PushButton1->click();
    QVERIFY(m.InitBoxCoords == before.InitBoxCoords);
    QVERIFY(m.InitTriCoords == before.InitTriCoords);
    QVERIFY(m.InitLnCoords == before.InitLnCoords);
    QVERIFY(m.BoxCoords != before.BoxCoords);
    QCOMPARE(m.circRad, before.circRad / 2);
  }

 private:
  ObjectTransformSheet* Open(bool rotate) {
    // Each branch dispatches its own menu command and returns the sheet as the shared base type.
    if (rotate) return f_->Show<RotateDialog>("ModelRotateObjects");
    return f_->Show<RescaleDialog>("ModelRescaleObjects");
  }

  // The model as File > Save Model writes it.
  QByteArray Save(const QString& name) {
    const QString path = dir_.filePath(name);
    // Queues the path as the answer the save command will receive for its file name.
    f_->seam->saveAnswers << path;
    // Returns an empty array when the command does not report success, and also when the file
    // cannot be read back.
    if (f_->app->Dispatch(QStringLiteral("FileSaveModel")) != std::optional<bool>(true)) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  std::unique_ptr<qd::test::DialogFixture> f_;
  // Outlives single tests, so "after.qndl" is simply overwritten on each pass.
  QTemporaryDir dir_;
};

QD_APP_TEST_MAIN(TransformSheetsTest)
#include "transform_sheets_test.moc"
