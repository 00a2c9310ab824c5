// The general shear sheet: design, the linked stretches and shear measures,
// the type switch, Okay computing with the type shown and refusing what no
// step can apply, an empty stretch read as no pure shear, the model written
// only by Okay, hidden after Okay and discarded by Cancel.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "main_window/window1.h"
#include "model/observer.h"
#include "model/shear_steps.h"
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
    d->RadioButton4->click();
    QCOMPARE(d->focusWidget(), d->TextField4);
    QCOMPARE(d->TextField3->text(), QStringLiteral("2"));  // choosing changes no text
    QSignalSpy spy(d->TextField3, &QLineEdit::textChanged);
    qd::test::TypeInto(d->TextField4, QStringLiteral("4"));
    QCOMPARE(d->TextField3->text(), QStringLiteral("0.25"));
    QCOMPARE(spy.count(), 1);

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
    // Typed while the strain is the input, the angle becomes the input and
    // is refused as it is typed.
    d->RadioButton2->click();
    QVERIFY(!d->RadioButton1->isChecked());
    qd::test::TypeInto(d->TextField1, QStringLiteral("90"));
    QVERIFY(d->RadioButton1->isChecked());
    QCOMPARE(f_->seam->messages.size(), 3);
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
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
    d->RadioButton6->click();  // no stretch yet: nothing to convert, the flags follow
    QVERIFY(d->SP && !d->PS && !d->EF);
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

  // Okay applies the stretch and the shear the sheet shows, read in the
  // type chosen before anything was typed. An empty stretch field is no pure
  // shear, whatever step came before: a simple shear of the shear shown. The
  // rows with a typed stretch are the control: they read as they always did.
  void okayAppliesWhatTheSheetShows_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("vertical");  // "Vertical stretch:" chosen
    QTest::addColumn<QString>("stretch");  // typed into the chosen stretch field
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("gam");
    QTest::addColumn<QString>("extension");  // as the log gives them
    QTest::addColumn<QString>("psi");

    const char* const starts[] = {"fresh", "b_pure", "b_pure + simple 30"};
    const char* const entries[] = {"angle shown", "angle 10 typed", "strain 0.5 typed"};
    const char* const types[] = {"pure, simple", "simple, pure", "effective"};
    const double tan10 = std::tan(10 / 57.2957795131), tan30 = std::tan(30 / 57.2957795131);
    const double shown[] = {0, 0, tan30};
    const char* const shownPsi[] = {".0", ".0", "30.0"};
    for (int start : {kFresh, kPure, kPureSimple30})
      for (int entry : {kShown, kAngle, kStrain})
        for (int type : {kPS, kSP, kEF}) {
          const double gam = entry == kShown ? shown[start] : entry == kAngle ? tan10 : 0.5;
          const char* psi = entry == kShown ? shownPsi[start] : entry == kAngle ? "10.0" : "26.6";
          QTest::addRow("%s, empty, %s, %s", starts[start], entries[entry], types[type])
              << start << false << QString() << entry << type << 0.0 << gam << QStringLiteral(".0")
              << QString::fromLatin1(psi);
        }
    for (int type : {kPS, kSP, kEF})
      QTest::addRow("b_pure, vertical empty, angle 10 typed, %s", types[type])
          << int(kPure) << true << QString() << int(kAngle) << type << 0.0 << tan10 << QStringLiteral(".0")
          << QStringLiteral("10.0");

    // The reading: 1.2 with psi 30 under "pure, simple" logs 25.6.
    const char* const psi12[] = {"25.6", "34.6", "29.9"};
    for (int type : {kPS, kSP, kEF})
      QTest::addRow("b_pure + simple 30, stretch 1.2, angle shown, %s", types[type])
          << int(kPureSimple30) << false << QStringLiteral("1.2") << int(kShown) << type << 1.2 - 1
          << GamOf(1.2, tan30, type) << QStringLiteral("20.0") << QString::fromLatin1(psi12[type]);
    // Vertical 2 typed: the horizontal stretch reads 0.5 from its field.
    const char* const psiV2[] = {"42.7", "13.0", "24.8"};
    for (int type : {kPS, kSP, kEF})
      QTest::addRow("b_pure, vertical 2, strain 0.5 typed, %s", types[type])
          << int(kPure) << true << QStringLiteral("2") << int(kStrain) << type << -0.5 << GamOf(0.5, 0.5, type)
          << QStringLiteral("-50.0") << QString::fromLatin1(psiV2[type]);
  }

  void okayAppliesWhatTheSheetShows() {
    QFETCH(int, start);
    QFETCH(bool, vertical);
    QFETCH(QString, stretch);
    QFETCH(int, entry);
    QFETCH(int, type);
    QFETCH(double, ex);
    QFETCH(double, gam);
    QFETCH(QString, extension);
    QFETCH(QString, psi);
    qd::ModelState& m = f_->Model();
    if (start != kFresh) {
      f_->ApplyPureShearOf20Percent();
      QCOMPARE(m.ex, 0.2);
    }
    if (start == kPureSimple30) ApplySimpleShearOf30Degrees();

    DefineGeneralShear* d = Open();
    if (vertical) d->RadioButton4->click();
    QRadioButton* const typeRadios[] = {d->RadioButton5, d->RadioButton6, d->RadioButton7};
    typeRadios[type]->click();
    QLineEdit* const input = vertical ? d->TextField4 : d->TextField3;
    if (!stretch.isEmpty()) qd::test::TypeInto(input, stretch);
    if (entry == kAngle) qd::test::TypeInto(d->TextField1, QStringLiteral("10"));
    if (entry == kStrain) {
      d->RadioButton2->click();
      qd::test::TypeInto(d->TextField2, QStringLiteral("0.5"));
    }
    if (stretch.isEmpty()) QVERIFY(d->TextField3->text().isEmpty() && d->TextField4->text().isEmpty());

    const qd::ModelState before = m;
    const QString logBefore = f_->Window().TextArea1->toPlainText();
    d->PushButton1->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(m.nstep, before.nstep + 1);
    QVERIFY(!m.pureShear && !m.SimpleShear && m.GeneralShear);
    QCOMPARE(m.ex, ex);
    if (stretch.isEmpty()) QCOMPARE(m.ey, 0.0);
    QVERIFY2(std::abs(m.gam - gam) <= 1e-6 * std::max(1.0, std::abs(gam)), qPrintable(QString::number(m.gam)));

    // The objects moved as that step moves them: without a stretch, a simple
    // shear of the shear shown.
    qd::ModelState expected = before;
    expected.ex = ex;
    expected.gam = m.gam;
    qd::NullObserver observer;
    if (stretch.isEmpty())
      qd::SimpleT(expected, observer);
    else
      qd::GeneralT(expected, observer);
    QCOMPARE(m.BoxCoords, expected.BoxCoords);

    const QString entryText = f_->Window().TextArea1->toPlainText().mid(logBefore.size());
    QVERIFY2(entryText.contains(QStringLiteral("General Shear:   extension parallel to Horizontal-axis = ") +
                                extension + QStringLiteral(" %")),
             qPrintable(entryText));
    QVERIFY2(entryText.contains(QStringLiteral("incremental psi = ") + psi + QStringLiteral("\u00B0;")),
             qPrintable(entryText));
  }

  // The stretch fields never show the reciprocal of an empty field.
  void emptyStretchLeavesTheOtherFieldEmpty() {
    DefineGeneralShear* d = Open();
    qd::test::TypeInto(d->TextField3, QStringLiteral("2"));
    QCOMPARE(d->TextField4->text(), QStringLiteral("0.5"));
    QTest::keyClick(d->TextField3, Qt::Key_Backspace);
    QVERIFY(d->TextField4->text().isEmpty());

    d->RadioButton4->click();
    qd::test::TypeInto(d->TextField4, QStringLiteral("4"));
    QCOMPARE(d->TextField3->text(), QStringLiteral("0.25"));
    QTest::keyClick(d->TextField4, Qt::Key_Backspace);
    QVERIFY(d->TextField3->text().isEmpty());
    QVERIFY(f_->seam->messages.isEmpty());
  }

  // Without a stretch the three readings are one: a type switch changes the
  // type and nothing shown, under either stretch choice.
  void typeSwitchWithoutAStretchConvertsNothing() {
    DefineGeneralShear* d = Open();
    for (QRadioButton* stretchChoice : {d->RadioButton3, d->RadioButton4}) {
      stretchChoice->click();
      qd::test::TypeInto(d->TextField1, QStringLiteral("10"));
      const QString strain = d->TextField2->text();
      for (QRadioButton* radio : {d->RadioButton6, d->RadioButton7, d->RadioButton5}) {
        radio->click();
        QCOMPARE(d->PS, radio == d->RadioButton5);
        QCOMPARE(d->SP, radio == d->RadioButton6);
        QCOMPARE(d->EF, radio == d->RadioButton7);
        QCOMPARE(d->TextField1->text(), QStringLiteral("10"));
        QCOMPARE(d->TextField2->text(), strain);
        QCOMPARE(d->sx, 1.0);
        QCOMPARE(d->exValue, 0.0);
        QCOMPARE(d->gammaPS, d->gamValue);
        QCOMPARE(d->gammaSP, d->gamValue);
        QCOMPARE(d->gammaEF, d->gamValue);
        QCOMPARE(d->focusWidget(), d->TextField1);
      }
      QCOMPARE(d->gamValue, std::tan(10 / 57.2957795131));
    }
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
  enum Start { kFresh, kPure, kPureSimple30 };
  enum Entry { kShown, kAngle, kStrain };
  enum Type { kPS, kSP, kEF };

  // The step's gam for a stretch sx and the shear gamma read in `type`: the
  // shear after the pure shear is gamma, sx^2 gamma or sx gamma.
  static double GamOf(double sx, double gamma, int type) {
    const double gammaPS = type == kPS ? gamma : type == kSP ? sx * sx * gamma : sx * gamma;
    return 2 * std::log(sx) * gammaPS / (sx * sx - 1);
  }

  DefineGeneralShear* Open() { return f_->Show<DefineGeneralShear>("ModelGeneralShear"); }

  void ApplySimpleShearOf30Degrees() {
    qd::DefineSimpleShear* simple = f_->Show<qd::DefineSimpleShear>("ModelSimpleShear");
    qd::test::TypeInto(simple->TextField1, QStringLiteral("30"));
    simple->PushButton1->click();
    QVERIFY(f_->Model().SimpleShear);
  }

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
