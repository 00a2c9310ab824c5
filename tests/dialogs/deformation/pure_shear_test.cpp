// The pure shear sheet: its design, the six linked measures and the end of
// their cascade, Okay's single step with its refusal of degenerate measures,
// Cancel, and a fresh sheet at every showing.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/app.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::DefinePureShear;

namespace {

// Reads the six measure fields in order, indices 1 to 6, so slot 0 of the control arrays is never
// read and each list lines up with the captions below.
QStringList Texts(const DefinePureShear& d) {
  QStringList texts;
  for (int k = 1; k <= 6; ++k) texts << d.TextField[k]->text();
  return texts;
}

}  // namespace

// Each slot gets a fresh DialogFixture from init and drops it in cleanup, so no sheet or model
// state carries from one test to the next.
class PureShearTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  // Resetting the fixture here tears down the window and model before the next init builds new
  // ones.
  void cleanup() { f_.reset(); }

  // Dispatching the command must report true and leave exactly the sheet that Existing() returns,
  // window-modal over the fixture's main window.
  void designAndOpening() {
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelPureShear")), std::optional<bool>(true));
    DefinePureShear* d = DefinePureShear::Existing();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&f_->Window()));
    QCOMPARE(d->objectName(), QStringLiteral("DefinePureShear"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Define Pure Shear"));
    QCOMPARE(d->size(), QSize(335, 323));
    QCOMPARE(d->PushButton1->text(), QStringLiteral("Okay"));
    QVERIFY(d->PushButton1->isDefault());
    QCOMPARE(d->PushButton1->geometry(), QRect(235, 283, 80, 20));
    QCOMPARE(d->PushButton2->text(), QStringLiteral("Cancel"));
    // Captions are indexed from 1 to match RadioButton[k], and the empty entry at 0 is never
    // compared.
    const char* captions[] = {"", "Horizontal extension", "Vertical extension:", "Horzontal stretch:",
                              "Vertical stretch:", "Hz. quadratic elong:", "Vt. quadratic elong:"};
    for (int k = 1; k <= 6; ++k) {
      QCOMPARE(d->RadioButton[k]->objectName(), QStringLiteral("RadioButton%1").arg(k));
      QCOMPARE(d->RadioButton[k]->text(), QString::fromLatin1(captions[k]));
      QCOMPARE(d->TextField[k]->objectName(), QStringLiteral("TextField%1").arg(k));
      // Only the first measure starts chosen.
      QCOMPARE(d->RadioButton[k]->isChecked(), k == 1);
    }
    QCOMPARE(d->TextField[4]->geometry(), QRect(212, 171, 80, 22));
    QCOMPARE(d->Label1->text(), QStringLiteral("Define the pure shear deformation to apply to the objects."));
    // Start values: the input 0 and the five measures that follow.
    QCOMPARE(Texts(*d), (QStringList{"0", "0", "1", "1", "1", "1"}));
    // The cursor starts in the first field with its text selected, so typing replaces the 0 at
    // once.
    QCOMPARE(d->focusWidget(), d->TextField[1]);
    QCOMPARE(d->TextField[1]->selectedText(), QStringLiteral("0"));
  }

  // Derived values for an input extension e: horizontal stretch 1+e, vertical stretch 1/(1+e),
  // vertical extension 1/(1+e)-1, and the two quadratic elongations are the stretches squared.
  void typingTheInputRewritesTheOthersOnce() {
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The spies attach after Show, so they count only edits made by the typing below.
    for (int k = 1; k <= 6; ++k) spies.push_back(std::make_unique<QSignalSpy>(d->TextField[k], &QLineEdit::textChanged));
    qd::test::TypeInto(d->TextField[1], QStringLiteral("1"));
    QCOMPARE(Texts(*d), (QStringList{"1", "-0.5", "2", "0.5", "4", "0.25"}));
    // The cascade ends: each derived field changed exactly once.
    for (int k = 0; k < 6; ++k) QCOMPARE(spies[static_cast<std::size_t>(k)]->count(), 1);

    qd::test::TypeInto(d->TextField[1], QStringLiteral("-3"));
    // For -3 the stretch is -2, the vertical stretch 1/-2 = -0.5 and the vertical extension -1.5,
    // while the squares stay 4 and 0.25.
    QCOMPARE(Texts(*d), (QStringList{"-3", "-1.5", "-2", "-0.5", "4", "0.25"}));
    qd::test::TypeInto(d->TextField[1], QStringLiteral("-1"));
    // An extension of -1 makes the stretch 0, so every quantity divided by it is shown as INF.
    QCOMPARE(Texts(*d), (QStringList{"-1", "INF", "0", "INF", "0", "INF"}));
    qd::test::TypeInto(d->TextField[1], QStringLiteral("1.50"));  // the input keeps its text as typed
    QCOMPARE(d->TextField[1]->text(), QStringLiteral("1.50"));
    // 1.50 still yields the stretch 1 + 1.5, written as 2.5.
    QCOMPARE(d->TextField[3]->text(), QStringLiteral("2.5"));
  }

  // Typing into another field makes it the input: its text stays, and the
  // cascade from it ends as from the first input.
  void typingAnotherFieldMakesItTheInput() {
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    qd::test::TypeInto(d->TextField[1], QStringLiteral("1"));
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 1; k <= 6; ++k) spies.push_back(std::make_unique<QSignalSpy>(d->TextField[k], &QLineEdit::textChanged));
    qd::test::TypeInto(d->TextField[4], QStringLiteral("2"));
    QVERIFY(d->RadioButton[4]->isChecked() && !d->RadioButton[1]->isChecked());
    QCOMPARE(Texts(*d), (QStringList{"-0.5", "1", "0.5", "2", "0.25", "4"}));
    for (int k = 0; k < 6; ++k) QCOMPARE(spies[static_cast<std::size_t>(k)]->count(), 1);
  }

  // Clicking a radio button only moves the choice and selects that field's text; the values change
  // once that field is typed into.
  void anotherInputRecomputesOnlyWhenTyped() {
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    qd::test::TypeInto(d->TextField[1], QStringLiteral("1"));
    d->RadioButton[4]->click();
    QVERIFY(d->RadioButton[4]->isChecked());
    QVERIFY(!d->RadioButton[1]->isChecked());
    QCOMPARE(d->focusWidget(), d->TextField[4]);
    QCOMPARE(d->TextField[4]->selectedText(), QStringLiteral("0.5"));
    QCOMPARE(Texts(*d), (QStringList{"1", "-0.5", "2", "0.5", "4", "0.25"}));
    qd::test::TypeInto(d->TextField[4], QStringLiteral("2"));
    QCOMPARE(Texts(*d), (QStringList{"-0.5", "1", "0.5", "2", "0.25", "4"}));
    d->RadioButton[6]->click();
    qd::test::TypeInto(d->TextField[6], QStringLiteral("-4"));
    // A negative vertical quadratic elongation has no real stretch, so every other field shows NAN
    // and the typed -4 stays.
    QCOMPARE(Texts(*d), (QStringList{"NAN", "NAN", "NAN", "NAN", "NAN", "-4"}));
  }

  // A horizontal quadratic elongation of 4 means a stretch of 2, so ex is 1, ey is 1/2 - 1 = -0.5,
  // and the box doubles in width.
  void okayAppliesTheSelectedMeasureAndCloses() {
    qd::ModelState& m = f_->Model();
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    d->RadioButton[5]->click();
    qd::test::TypeInto(d->TextField[5], QStringLiteral("4"));
    // Setting SimpleShear first shows that Okay clears the other shear flags rather than only
    // setting pureShear.
    m.SimpleShear = true;
    const double width = m.BoxCoords[2].x - m.BoxCoords[1].x;
    QTest::keyClick(d->TextField[5], Qt::Key_Return);  // Return presses Okay
    QCOMPARE(m.ex, 1.0);
    QCOMPARE(m.ey, -0.5);
    QCOMPARE(m.nstep, 1);
    QVERIFY(m.pureShear && !m.SimpleShear && !m.GeneralShear);
    QCOMPARE(m.BoxCoords[2].x - m.BoxCoords[1].x, 2 * width);
    // The list grows from one row to two, one for the step applied.
    QCOMPARE(f_->Window().Listbox1->model()->rowCount(), 2);
    QVERIFY(!d->isVisible());
    QVERIFY(!DefinePureShear::Existing());
    QVERIFY(f_->seam->messages.isEmpty());

    // The next showing is a fresh sheet from the model, on the first measure.
    DefinePureShear* again = f_->Show<DefinePureShear>("ModelPureShear");
    // The new sheet is a different object and is refilled from the model's ex = 1, so it shows the
    // same six values as after typing 1.
    QVERIFY(again && again != d);
    QVERIFY(again->RadioButton[1]->isChecked());
    QCOMPARE(Texts(*again), (QStringList{"1", "-0.5", "2", "0.5", "4", "0.25"}));
  }

  void negativeStretchIsApplied() {
    qd::ModelState& m = f_->Model();
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    d->RadioButton[3]->click();
    qd::test::TypeInto(d->TextField[3], QStringLiteral("-2"));
    d->PushButton1->click();
    // A stretch of -2 gives ex = -2 - 1 = -3 and ey = 1/-2 - 1 = -1.5, and Okay applies this
    // without a message.
    QCOMPARE(m.ex, -3.0);
    QCOMPARE(m.ey, -1.5);
    QCOMPARE(m.nstep, 1);
    QVERIFY(f_->seam->messages.isEmpty());
  }

  // Covers a zero stretch, an extension of -1, a negative quadratic elongation, empty text, an
  // overflowing number and non-numeric text, each entered as its own chosen measure.
  void degenerateMeasuresAreRefused() {
    qd::ModelState& m = f_->Model();
    DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
    // A full copy of the model is taken so that coordinates, flags and extensions can be checked
    // after all six refusals.
    const qd::ModelState before = m;
    const QString log = f_->Window().TextArea1->toPlainText();
    const struct {
      int k;
      const char* text;
    } cases[] = {{3, "0"}, {1, "-1"}, {6, "-0.25"}, {5, ""}, {2, "1e999"}, {4, "x"}};
    for (const auto& c : cases) {
      d->RadioButton[c.k]->click();
      qd::test::TypeInto(d->TextField[c.k], QString::fromLatin1(c.text));
      d->PushButton1->click();
      // After each refusal the same sheet stays open; the case text labels which entry failed.
      QVERIFY2(DefinePureShear::Existing() == d && d->isVisible(), c.text);
      QCOMPARE(m.nstep, 0);
    }
    // Exactly one kRefusal message is expected per case, and nothing is added to the list or to
    // the text log.
    QCOMPARE(f_->seam->messages.size(), 6);
    for (const QString& message : f_->seam->messages) QCOMPARE(message, DefinePureShear::kRefusal);
    QCOMPARE(m.ex, before.ex);
    QCOMPARE(m.ey, before.ey);
    QCOMPARE(m.BoxCoords, before.BoxCoords);
    QCOMPARE(m.pureShear, before.pureShear);
    QCOMPARE(f_->Window().Listbox1->model()->rowCount(), 1);
    QCOMPARE(f_->Window().TextArea1->toPlainText(), log);
  }

  // Tried three ways: the Cancel button, Escape and closing the window, each after typing 3, which
  // must not reach the model.
  void cancelEscapeAndCloseChangeNothing() {
    qd::ModelState& m = f_->Model();
    m.ex = 0.5;
    // The vertical extension that matches ex = 0.5: 1/1.5 - 1.
    m.ey = 1 / 1.5 - 1;
    const qd::ModelState before = m;
    for (int way = 0; way < 3; ++way) {
      DefinePureShear* d = f_->Show<DefinePureShear>("ModelPureShear");
      qd::test::TypeInto(d->TextField[1], QStringLiteral("3"));
      if (way == 0) d->PushButton2->click();
      if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
      if (way == 2) d->close();
      QVERIFY(!DefinePureShear::Existing());
      QVERIFY(!d->isVisible());
      QCOMPARE(m.ex, before.ex);
      QCOMPARE(m.ey, before.ey);
      QCOMPARE(m.nstep, before.nstep);
      QCOMPARE(m.BoxCoords, before.BoxCoords);
    }
    // Reopened on the model's extension.
    f_->app->Dispatch(QStringLiteral("ModelPureShear"));
    // Reopened after the three dismissals, the sheet is rebuilt from ex = 0.5, so the horizontal
    // stretch reads 1.5 and the typed 3 is gone.
    QCOMPARE(DefinePureShear::Existing()->TextField[1]->text(), QStringLiteral("0.5"));
    QCOMPARE(DefinePureShear::Existing()->TextField[3]->text(), QStringLiteral("1.5"));
  }

 private:
  // The fixture for the current slot, which owns the app, the main window, the model and the
  // message seam.
  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(PureShearTest)
#include "pure_shear_test.moc"
