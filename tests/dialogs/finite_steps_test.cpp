// Every way of moving the objects refuses a step that would leave infinity or
// NaN in the model, with a message and before the step counter moves, and
// runs the same step just inside the range. The objects are placed in a
// 200-pixel square, so lengths overflow once a coordinate difference passes
// about 1.3e154.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "dialogs/objects/window_add_objects.h"
#include "display/animation.h"
#include "model/finite_step.h"
#include "model/strain_measures.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::test::TypeInto;

class FiniteStepsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  void sheetsAndRepeatInsideAndOutside() {
    // Each way in enters a number inside the range `times` times, then one
    // outside it. The pure shear sheet keeps the area, so one step can only
    // stretch by about 1e16 before the other axis collapses (its own
    // refusal); the tenth stretch of 1e15 is inside, the eleventh outside.
    const struct {
      const char* name;
      const char* inside;
      int times;
      const char* outside;
      std::function<void(qd::test::DialogFixture&, const QString&)> enter;
    } ways[] = {
        {"simple shear sheet", "1e150", 1, "1e153",
         [](qd::test::DialogFixture& f, const QString& value) {
           auto* d = f.Show<qd::DefineSimpleShear>("ModelSimpleShear");
           d->RadioButton2->click();
           TypeInto(d->TextField2, value);
           d->PushButton1->click();
         }},
        {"pure shear sheet", "1e15", 10, "1e15",
         [](qd::test::DialogFixture& f, const QString& value) {
           auto* d = f.Show<qd::DefinePureShear>("ModelPureShear");
           d->RadioButton[1]->click();
           TypeInto(d->TextField[1], value);
           d->PushButton1->click();
         }},
        {"general shear sheet", "1e150", 1, "1e153",
         [](qd::test::DialogFixture& f, const QString& value) {
           auto* d = f.Show<qd::DefineGeneralShear>("ModelGeneralShear");
           TypeInto(d->TextField3, QStringLiteral("2"));
           d->RadioButton2->click();
           TypeInto(d->TextField2, value);
           d->PushButton1->click();
         }},
    };
    const QString overflow =
        QString::fromUtf8(qd::kStepOverflowMessage) + QStringLiteral(" Enter a smaller number.");
    for (const auto& way : ways) {
      f_.reset();
      init();
      qd::ModelState& m = f_->Model();
      for (int i = 0; i < way.times; ++i) way.enter(*f_, QString::fromLatin1(way.inside));
      QVERIFY2(f_->seam->messages.isEmpty(), way.name);
      QCOMPARE(m.nstep, way.times);
      QVERIFY(std::isfinite(m.BoxCoords[1].x));

      // Outside: refused, nothing changes, the sheet stays up.
      const qd::ModelState before = m;
      const QString log = f_->Window().TextArea1->toPlainText();
      f_->seam->messages.clear();
      way.enter(*f_, QString::fromLatin1(way.outside));
      // (The simple sheet opens on a strain whose angle reads 90 and says so.)
      QVERIFY2(f_->seam->messages.count(overflow) == 1 && f_->seam->messages.last() == overflow, way.name);
      QCOMPARE(m.nstep, way.times);
      QCOMPARE(m.BoxCoords, before.BoxCoords);
      QCOMPARE(m.gam, before.gam);
      QCOMPARE(m.ex, before.ex);
      QCOMPARE(f_->Window().TextArea1->toPlainText(), log);
      QCOMPARE(f_->Window().Listbox1->model()->rowCount(), way.times + 1);

      // Repeat of the first step: inside until the stretch compounds.
      f_->seam->messages.clear();
      for (int i = 0; i < 3 && f_->seam->messages.isEmpty(); ++i)
        f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams"));
      if (!f_->seam->messages.isEmpty()) {
        QCOMPARE(f_->seam->messages, QStringList{QString::fromUtf8(qd::kStepOverflowMessage)});
        QVERIFY(std::isfinite(m.allLines(1, m.nstep).length));
      }
      cleanup();
    }
  }

  void animationStopsBeforeTheFrameThatWouldOverflow() {
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    qd::ApplyAnimationSetup(m, qd::PureShearAnimation(100, 1e15));
    w.Timer1->setInterval(1);
    w.StartAnimation();
    QTRY_VERIFY_WITH_TIMEOUT(!w.AnimationRunning(), 5000);
    QCOMPARE(m.nstep, 10);  // an eleventh frame would make lengths of 2e167
    QCOMPARE(f_->seam->messages, QStringList{QString::fromUtf8(qd::kStepOverflowMessage)});
    QVERIFY(w.TextArea1->toPlainText().contains(QStringLiteral("Pure shear animation:  10 frames")));
    QVERIFY(!w.TextArea1->toPlainText().contains(QStringLiteral("INF")));
  }

  void addObjectsRefusesAnInfiniteAngle() {
    qd::ModelState& m = f_->Model();
    const QString nines(10000, QLatin1Char('9'));
    for (const QString& angle : {QStringLiteral("1e999"), nines, QStringLiteral("-1e400")}) {
      f_->seam->messages.clear();
      f_->app->Dispatch(QStringLiteral("ModelAddObjects"));
      auto* d = qd::Window_AddObjects::Existing();
      QVERIFY(d);
      d->CheckBox4->setChecked(true);
      d->TextField1->setText(QStringLiteral("30"));
      d->TextField2->setText(angle);
      d->PushButton1->click();
      QCOMPARE(f_->seam->messages, QStringList{qd::Window_AddObjects::kAngleRefusal});
      QVERIFY(d->isVisible());
      QCOMPARE(d->focusWidget(), d->TextField2);
      QVERIFY(!m.draggingObjects);
      QCOMPARE(m.nlines, 2);
      QCOMPARE(m.Langle[2], -60.0);
    }
    // A large but finite angle is an angle like any other.
    auto* d = qd::Window_AddObjects::Existing();
    d->TextField2->setText(QStringLiteral("1e300"));
    d->PushButton1->click();
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(m.draggingObjects);
    QCOMPARE(m.Langle[2], 1e300);
  }

 private:
  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(FiniteStepsTest)
#include "finite_steps_test.moc"
