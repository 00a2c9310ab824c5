// The animation sheet and the animation it starts: design and first filling,
// the speeds, a run of frames with its one log entry, a press or Esc that
// stops it, refused increments, Cancel, a sheet that keeps its entries, and
// every reset of the model ending a running animation first.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "dialogs/deformation/animate_dialog.h"
#include "dialogs/objects/window_add_objects.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::AnimateDialog;

// Drives the animation sheet through the DialogFixture. The sheet opens through the ModelAnnimate
// command, is filled from the model only at its first showing, and is then kept, hidden, across
// closes. Okay hides it, writes the kind and increment into the model and starts the main window's
// Timer1; each tick applies one frame as a step, and a single log line sums up the whole run when
// it ends. The speed radios 3, 4 and 5 set the timer period to 200, 80 and 30 ms, while a timer
// that was never started keeps 100. The tests follow a run through m.kFrame, m.nstep, the Listbox1
// row count and the TextArea1 log.
class AnimateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    // Gives the model objects to deform, so the box coordinates move with each frame.
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  void designAndFirstShowing() {
    AnimateDialog* d = Open();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Animate Dialog"));
    QCOMPARE(d->size(), QSize(396, 314));
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(d->GroupBox1->title(), QStringLiteral("Deformation"));
    QCOMPARE(d->GroupBox2->title(), QStringLiteral("Speed"));
    QCOMPARE(d->RadioButton1->text(), QStringLiteral("Simple Shear:"));
    QCOMPARE(d->RadioButton2->text(), QStringLiteral("Pure Shear:"));
    QCOMPARE(d->Label4->text(), QStringLiteral("Hz. ext."));
    // TextField4 sits inside a group box, so its position is mapped into the dialog's coordinates
    // before it is compared with the designed rectangle.
    QCOMPARE(QRect(d->TextField4->mapTo(d, QPoint(0, 0)), d->TextField4->size()), QRect(234, 159, 80, 22));
    QCOMPARE(d->PushButton1->geometry(), QRect(296, 274, 80, 20));
    // Simple shear at the start values: 100 frames of 0 degrees, medium.
    QVERIFY(d->RadioButton1->isChecked());
    QCOMPARE(d->TextField1->text(), QStringLiteral("100"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
    QVERIFY(d->TextField3->text().isEmpty() && d->TextField4->text().isEmpty());
    QVERIFY(d->RadioButton4->isChecked());
    QCOMPARE(d->focusWidget(), d->TextField1);
    // The speed and the deformation are chosen independently.
    d->RadioButton3->click();
    QVERIFY(d->RadioButton1->isChecked());
    // Resized, the buttons keep to the bottom corners.
    d->resize(500, 400);
    QCOMPARE(d->PushButton1->geometry(), QRect(400, 360, 80, 20));
    QCOMPARE(d->PushButton2->geometry(), QRect(20, 360, 80, 20));
  }

  void firstShowingAfterAPureStep() {
    qd::ModelState& m = f_->Model();
    // After a pure step, the sheet opens on pure shear with nFrames in TextField3 and ex in
    // TextField4, and leaves the simple-shear frame count empty.
    m.pureShear = true;
    m.ex = 0.2;
    m.nFrames = 7;
    AnimateDialog* d = Open();
    QVERIFY(d->RadioButton2->isChecked());
    QCOMPARE(d->TextField3->text(), QStringLiteral("7"));
    QCOMPARE(d->TextField4->text(), QStringLiteral("0.2"));
    QVERIFY(d->TextField1->text().isEmpty());
  }

  void fiveFramesAddFiveRowsAndOneEntry() {
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    m.SimpleShear = true;
    // SimpleShear is set beforehand to show that starting a pure animation clears it.
    StartPure(QStringLiteral("5"), QStringLiteral("0.1"));
    QVERIFY(!AnimateDialog::Existing()->isVisible());
    QVERIFY(w.AnimationRunning());
    QCOMPARE(w.Timer1->interval(), AnimateDialog::kFastMs);
    QCOMPARE(m.ex, 0.1);
    // With a horizontal stretch of 1.1, the vertical stretch is its reciprocal, so ey = 1/1.1 − 1
    // ≈ −0.0909.
    QCOMPARE(m.ey, 1 / 1.1 - 1);
    // The animation's kind is recorded as a single step's is: Repeat with
    // Previous Params then applies one more frame.
    QVERIFY(m.pureShear);
    QVERIFY(!m.SimpleShear);
    QVERIFY(!m.GeneralShear);
    QCOMPARE(m.nstep, 0);  // the ticks apply the frames

    QTRY_VERIFY_WITH_TIMEOUT(!w.AnimationRunning(), 5000);
    QCOMPARE(m.nstep, 5);
    // kFrame returns to 1 once the run ends.
    QCOMPARE(m.kFrame, 1);
    // One row for each step from 0 to 5.
    QCOMPARE(w.Listbox1->model()->rowCount(), 6);
    QCOMPARE(AnimationEntries(), 1);
    QVERIFY(w.TextArea1->toPlainText().contains(
        QStringLiteral("Pure shear animation:  5 frames, steps 0 to 5; increment of horiz ext = 10.0 %")));
    // The box width grows by 1.1 each frame from 200: 200 × 1.1^5 ≈ 322.1.
    QVERIFY(qAbs(m.BoxCoords[2].x - m.BoxCoords[1].x - 200 * std::pow(1.1, 5)) < 1e-6);
    // The period set by the speed stays.
    QCOMPARE(w.Timer1->interval(), 30);
  }

  void speeds() {
    const struct {
      int radio;
      int ms;
    } cases[] = {{3, 200}, {4, 80}, {5, 30}};
    for (const auto& c : cases) {
      AnimateDialog* d = Open();
      (c.radio == 3 ? d->RadioButton3 : c.radio == 4 ? d->RadioButton4 : d->RadioButton5)->click();
      qd::test::TypeInto(d->TextField1, QStringLiteral("1"));
      d->PushButton1->click();
      QCOMPARE(f_->Window().Timer1->interval(), c.ms);
      // Waits for each one-frame run to end before the sheet is opened again.
      QTRY_VERIFY_WITH_TIMEOUT(!f_->Window().AnimationRunning(), 5000);
    }
  }

  void simpleShearFramesAndTruncatedCount() {
    qd::ModelState& m = f_->Model();
    AnimateDialog* d = Open();
    // 3.9 is cut down to 3 frames, not rounded up to 4.
    qd::test::TypeInto(d->TextField1, QStringLiteral("3.9"));
    qd::test::TypeInto(d->TextField2, QStringLiteral("45"));
    d->RadioButton5->click();
    const double ex = m.ex;
    d->PushButton1->click();
    QCOMPARE(m.nFrames, 3);
    // 45 degrees gives gam = tan 45° = 1, within rounding.
    QVERIFY(std::abs(m.gam - 1) < 1e-11);
    QVERIFY(!m.pureShear);
    // A simple shear animation leaves ex alone.
    QCOMPARE(m.ex, ex);
    QTRY_VERIFY_WITH_TIMEOUT(!f_->Window().AnimationRunning(), 5000);
    QCOMPARE(m.nstep, 3);
    QVERIFY(f_->Window().TextArea1->toPlainText().contains(
        QStringLiteral("Simple shear animation:  3 frames, steps 0 to 3; increment of angular shear = 45.0")));
  }

  void pressOrEscStopsARunningAnimation() {
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    for (int way = 0; way < 2; ++way) {
      StartPure(QStringLiteral("0"), QStringLiteral("0.001"));  // no count: runs until stopped
      // Waits for a second frame, so the stop cuts into a run that is already going.
      QTRY_VERIFY_WITH_TIMEOUT(m.kFrame >= 2, 5000);
      QVERIFY(w.AnimationRunning());
      if (way == 0)
        QTest::mouseClick(w.TextField2, Qt::LeftButton);  // any window of the program
      else
        QTest::keyClick(&w, Qt::Key_Escape);
      QTRY_VERIFY_WITH_TIMEOUT(!w.AnimationRunning(), 5000);
      QCOMPARE(m.kFrame, 1);
      // Each stop logs one entry, so the total after loop pass `way` is way + 1.
      QCOMPARE(AnimationEntries(), way + 1);
      const qint64 steps = m.nstep;
      QCoreApplication::processEvents();
      QCOMPARE(m.nstep, steps);  // nothing after the stop
      // Step 0 has its own row, so there are steps + 1 rows.
      QCOMPARE(w.Listbox1->model()->rowCount(), steps + 1);
    }
  }

  void refusedIncrementStartsNothing() {
    qd::ModelState& m = f_->Model();
    const qd::ModelState before = m;
    StartPure(QStringLiteral("5"), QStringLiteral("-1"));
    // A negative increment gives only kRefusal; the sheet stays open and the timer keeps its
    // untouched period of 100 ms.
    QCOMPARE(f_->seam->messages, QStringList{AnimateDialog::kRefusal});
    QVERIFY(AnimateDialog::Existing()->isVisible());
    QVERIFY(!f_->Window().AnimationRunning());
    QCOMPARE(m.ex, before.ex);
    QCOMPARE(m.nFrames, before.nFrames);
    QCOMPARE(m.pureShear, before.pureShear);
    QCOMPARE(f_->Window().Timer1->interval(), 100);
  }

  void cancelChangesNothingAndTheSheetKeepsItsEntries() {
    qd::ModelState& m = f_->Model();
    AnimateDialog* d = Open();
    d->RadioButton2->click();
    qd::test::TypeInto(d->TextField3, QStringLiteral("12"));
    d->RadioButton3->click();
    const qd::ModelState before = m;
    d->close();  // the close button means Cancel
    QVERIFY(!d->isVisible());
    // Closing hides the sheet but keeps it: Existing still returns the same object.
    QCOMPARE(AnimateDialog::Existing(), d);
    QCOMPARE(m.nFrames, before.nFrames);
    QCOMPARE(m.pureShear, before.pureShear);
    QVERIFY(!f_->Window().AnimationRunning());
    QCOMPARE(f_->Window().Timer1->interval(), 100);

    // The kept sheet shows its own entries, so TextField1 still reads 100, not 50.
    m.nFrames = 50;  // not refilled from the model
    QCOMPARE(Open(), d);
    QVERIFY(d->RadioButton2->isChecked() && d->RadioButton3->isChecked());
    QCOMPARE(d->TextField3->text(), QStringLiteral("12"));
    QCOMPARE(d->TextField1->text(), QStringLiteral("100"));
  }

  void resetsEndARunningAnimationFirst() {
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    // Add Objects' Okay.
    StartPure(QStringLiteral("0"), QStringLiteral("0.001"));
    QTRY_VERIFY_WITH_TIMEOUT(m.kFrame >= 1, 5000);
    // Add Objects' Okay stops the run before it resets: one entry is logged, nstep goes back to 0
    // and the list is empty.
    f_->app->Dispatch(QStringLiteral("ModelAddObjects"));
    qd::Window_AddObjects::Existing()->PushButton1->click();
    QVERIFY(!w.AnimationRunning());
    QCOMPARE(AnimationEntries(), 1);
    QCOMPARE(m.nstep, 0);
    // Runs pending events to show that no late tick advances the model after the reset.
    QCoreApplication::processEvents();
    QCOMPARE(m.nstep, 0);
    QCOMPARE(w.Listbox1->model()->rowCount(), 0);

    // Revert's Yes.
    f_->PlaceObjects();
    StartPure(QStringLiteral("0"), QStringLiteral("0.001"));
    QTRY_VERIFY_WITH_TIMEOUT(m.kFrame >= 1, 5000);
    // Revert stops the run and logs a second entry, leaving one row, step 0.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelReverttoUndeformed")), std::optional<bool>(true));
    QVERIFY(!w.AnimationRunning());
    QCOMPARE(AnimationEntries(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(m.nstep, 0);
    QCOMPARE(w.Listbox1->model()->rowCount(), 1);
  }

 private:
  AnimateDialog* Open() { return f_->Show<AnimateDialog>("ModelAnnimate"); }

  // A pure shear animation of `frames` frames of extension `increment`, fast.
  void StartPure(const QString& frames, const QString& increment) {
    AnimateDialog* d = Open();
    d->RadioButton2->click();
    qd::test::TypeInto(d->TextField3, frames);
    qd::test::TypeInto(d->TextField4, increment);
    d->RadioButton5->click();
    d->PushButton1->click();
  }

  // Both "Pure shear animation:" and "Simple shear animation:" contain this text, so the count
  // covers either kind.
  int AnimationEntries() { return f_->Window().TextArea1->toPlainText().count(QStringLiteral("shear animation:")); }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(AnimateTest)
#include "animate_test.moc"
