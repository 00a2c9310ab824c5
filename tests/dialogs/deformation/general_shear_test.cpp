// The general shear sheet: design, the linked stretches and shear measures,
// the type switch, Okay computing with the type shown and refusing what no
// step can apply, the model written only by Okay, hidden after Okay and
// discarded by Cancel.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::DefineGeneralShear;

class GeneralShearTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  void designAndOpening() {
    f_->Model().gam = 1;
    DefineGeneralShear* d = Open();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Define General Shear"));
    QCOMPARE(d->size(), QSize(353, 452));
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(d->GroupBox2->title(), QStringLiteral("Pure Shear"));
    QVERIFY(d->GroupBox2->font().bold());
    QCOMPARE(d->GroupBox1->title(), QStringLiteral("Simple Shear"));
    QCOMPARE(d->GroupBox3->title(), QStringLiteral("Shear type"));
    QVERIFY(d->GroupBox3->font().italic());
    QVERIFY(!d->RadioButton5->font().italic());
    QCOMPARE(d->RadioButton7->text(), QStringLiteral("effective shear strain"));
    // Designed places are in window coordinates, also inside group boxes.
    QCOMPARE(QRect(d->TextField3->mapTo(d, QPoint(0, 0)), d->TextField3->size()), QRect(221, 135, 80, 22));
    QCOMPARE(QRect(d->RadioButton6->mapTo(d, QPoint(0, 0)), d->RadioButton6->size()), QRect(196, 336, 100, 20));
    QCOMPARE(d->PushButton1->geometry(), QRect(253, 412, 80, 20));
    QVERIFY(d->RadioButton3->isChecked() && d->RadioButton1->isChecked() && d->RadioButton5->isChecked());
    QVERIFY(d->TextField3->text().isEmpty() && d->TextField4->text().isEmpty());
    QCOMPARE(d->TextField1->text(), QStringLiteral("45"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("1"));
    QCOMPARE(d->focusWidget(), d->TextField3);
  }

  void linkedStretchesAndShears() {
    DefineGeneralShear* d = Open();
    qd::test::TypeInto(d->TextField3, QStringLiteral("2"));
    QCOMPARE(d->TextField4->text(), QStringLiteral("0.5"));
    QSignalSpy spy(d->TextField4, &QLineEdit::textChanged);
    qd::test::TypeInto(d->TextField4, QStringLiteral("9"));
    QCOMPARE(d->TextField4->text(), QStringLiteral("0.5"));
    QCOMPARE(spy.count(), 2);
    d->RadioButton4->click();
    QCOMPARE(d->focusWidget(), d->TextField4);
    qd::test::TypeInto(d->TextField4, QStringLiteral("4"));
    QCOMPARE(d->TextField3->text(), QStringLiteral("0.25"));

    qd::test::TypeInto(d->TextField1, QStringLiteral("9"));
    QTest::keyClicks(d->TextField1, QStringLiteral("0"));
    QCOMPARE(f_->seam->messages, QStringList{qd::DefineSimpleShear::kNinetyDegrees});
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
    // The simple shear sheet's rule: any text that reads as a right angle.
    d->TextField1->selectAll();
    d->TextField1->insert(QStringLiteral(" -270.0"));
    QCOMPARE(f_->seam->messages.size(), 2);
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
    f_->seam->messages.removeLast();
    d->RadioButton2->click();
    QVERIFY(!d->RadioButton1->isChecked());
    qd::test::TypeInto(d->TextField1, QStringLiteral("90"));  // not the input: replaced, not refused
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(f_->seam->messages.size(), 1);
  }

  void typeSwitchShowsTheSameShearAndWritesNothing() {
    qd::ModelState& m = f_->Model();
    DefineGeneralShear* d = Open();
    Enter(d);
    const double ex = m.ex, gam = m.gam;
    d->RadioButton6->click();  // "simple, pure"
    QVERIFY(d->SP && !d->PS && !d->EF);
    QCOMPARE(d->TextField2->text(), QStringLiteral("0.25"));
    QCOMPARE(d->TextField1->text(), QStringLiteral("14.03624"));
    QCOMPARE(d->gammaPS, 1.0);
    QCOMPARE(d->gammaSP, 0.25);
    QCOMPARE(d->gammaEF, 0.5);
    QCOMPARE(d->focusWidget(), d->TextField2);
    // Computed into the sheet's own values only.
    QCOMPARE(m.ex, ex);
    QCOMPARE(m.gam, gam);
    QVERIFY(std::abs(d->gamValue - 2 * std::log(2.0) / 3) < 1e-12);

    d->RadioButton7->click();
    QCOMPARE(d->TextField2->text(), QStringLiteral("0.5"));
    // Okay applies the deformation entered before the switches.
    d->PushButton1->click();
    QCOMPARE(m.ex, 1.0);
    QCOMPARE(m.ey, -0.5);
    QVERIFY(std::abs(m.gam - 2 * std::log(2.0) / 3) < 1e-12);
    QCOMPARE(m.nstep, 1);
    QVERIFY(!m.pureShear && !m.SimpleShear && m.GeneralShear);
  }

  void eachTypeGivesItsShearTerm() {
    const struct {
      int radio;
      double gammaPS;
    } cases[] = {{5, 1}, {6, 4}, {7, 2}};
    for (const auto& c : cases) {
      qd::ModelState& m = f_->Model();
      DefineGeneralShear* d = Open();
      QRadioButton* radio = c.radio == 5 ? d->RadioButton5 : c.radio == 6 ? d->RadioButton6 : d->RadioButton7;
      radio->click();
      Enter(d);
      d->PushButton1->click();
      QVERIFY(std::abs(m.gam - 2 * std::log(2.0) * c.gammaPS / 3) < 1e-12);
      QCOMPARE(d->gammaPS, c.gammaPS);
      // One choice in each group, however the groups nest.
      QVERIFY(d->RadioButton2->isChecked() && !d->RadioButton1->isChecked());
      QVERIFY(d->RadioButton3->isChecked());
      QVERIFY(radio->isChecked());
    }
  }

  void okayTakesTheTypeShownWhenTheStretchWasEmpty() {
    qd::ModelState& m = f_->Model();
    DefineGeneralShear* d = Open();
    d->RadioButton6->click();  // no stretch yet: the flags stay
    QVERIFY(d->PS);
    Enter(d);
    d->PushButton1->click();
    QVERIFY(d->SP);
    QVERIFY(std::abs(m.gam - 2 * std::log(2.0) * 4 / 3) < 1e-12);
  }

  void okayHidesAndKeepsCancelDiscardsAndWritesNothing() {
    qd::ModelState& m = f_->Model();
    DefineGeneralShear* d = Open();
    Enter(d);
    d->RadioButton7->click();
    d->PushButton1->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(DefineGeneralShear::Existing(), d);
    m.gam = 3;  // changed elsewhere: the hidden sheet is not refilled
    QCOMPARE(Open(), d);
    QCOMPARE(d->TextField3->text(), QStringLiteral("2"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0.5"));
    QVERIFY(d->RadioButton2->isChecked() && d->RadioButton7->isChecked());
    QCOMPARE(d->focusWidget(), d->TextField3);

    const qd::ModelState before = m;
    qd::test::TypeInto(d->TextField3, QStringLiteral("5"));
    d->RadioButton5->click();  // computes, but writes nothing
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!DefineGeneralShear::Existing());
    QCOMPARE(m.ex, before.ex);
    QCOMPARE(m.ey, before.ey);
    QCOMPARE(m.gam, before.gam);
    QCOMPARE(m.nstep, before.nstep);

    DefineGeneralShear* fresh = Open();
    QVERIFY(fresh != d);
    QVERIFY(fresh->TextField3->text().isEmpty());
    QVERIFY(fresh->RadioButton5->isChecked() && fresh->RadioButton1->isChecked());
    QCOMPARE(fresh->TextField2->text(), QStringLiteral("3"));
  }

  void emptyStretchAppliesTheModelsParameters() {
    qd::ModelState& m = f_->Model();
    m.ex = 0.5;
    m.gam = 0;
    DefineGeneralShear* d = Open();
    qd::test::TypeInto(d->TextField1, QStringLiteral("30"));
    const double width = m.BoxCoords[2].x - m.BoxCoords[1].x;
    d->PushButton1->click();
    QCOMPARE(m.nstep, 1);
    QCOMPARE(m.BoxCoords[2].x - m.BoxCoords[1].x, 1.5 * width);
  }

  void stretchesNoStepCanApplyAreRefused() {
    qd::ModelState& m = f_->Model();
    DefineGeneralShear* d = Open();
    const qd::ModelState before = m;
    for (const char* text : {"0", "-2", "abc", " ", "1e999"}) {
      qd::test::TypeInto(d->TextField3, QString::fromLatin1(text));
      d->PushButton1->click();
      QVERIFY2(d->isVisible(), text);
    }
    QCOMPARE(f_->seam->messages.size(), 5);
    for (const QString& message : f_->seam->messages) QCOMPARE(message, DefineGeneralShear::kRefusal);
    QCOMPARE(m.nstep, 0);
    QCOMPARE(m.ex, before.ex);
    QCOMPARE(m.gam, before.gam);
    QCOMPARE(m.BoxCoords, before.BoxCoords);
  }

 private:
  DefineGeneralShear* Open() { return f_->Show<DefineGeneralShear>("ModelGeneralShear"); }

  // Horizontal stretch 2, shear strain 1, as typed.
  void Enter(DefineGeneralShear* d) {
    qd::test::TypeInto(d->TextField3, QStringLiteral("2"));
    d->RadioButton2->click();
    qd::test::TypeInto(d->TextField2, QStringLiteral("1"));
  }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(GeneralShearTest)
#include "general_shear_test.moc"
