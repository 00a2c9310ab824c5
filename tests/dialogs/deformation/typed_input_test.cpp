// What is typed is what is applied, in the three shear sheets: typing,
// pasting or deleting in a field whose radio button is not chosen chooses it,
// the text stays as typed, the other fields follow it and Okay applies it.
// And the general shear sheet puts the cursor in the chosen stretch's field
// each time it shows and after a refused Okay.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "main_window/window1.h"
#include "model/observer.h"
#include "model/shear_steps.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

namespace {

enum Sheet { kPure, kSimple, kGeneral };
enum How { kType, kPaste, kDelete };

constexpr double kDeg = 57.2957795131;

// The step's gam of a general shear with horizontal stretch sx and the
// shear strain gamma read as "pure, simple".
double GeneralGam(double sx, double gamma) { return 2 * std::log(sx) * gamma / (sx * sx - 1); }

}  // namespace

class TypedInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  void theFieldTypedIntoIsTheInput_data() {
    QTest::addColumn<int>("sheet");
    // Done first, as a user would: "RadioButtonN" is clicked, "TextFieldN=text"
    // typed into its field.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("field");  // whose radio button is not chosen
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chosen");  // the radio button chosen after the edit
    QTest::addColumn<QString>("was");     // the one chosen before it
    QTest::addColumn<QString>("follower");
    QTest::addColumn<QString>("followerText");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");
    QTest::addColumn<double>("gam");
    QTest::addColumn<QStringList>("log");  // in the step's log entry

    const QString pureHead = QStringLiteral("Pure shear:   extension parallel to Horizontal-axis = ");
    const QString generalHead = QStringLiteral("General Shear:   extension parallel to Horizontal-axis = ");
    const QString psi = QStringLiteral("incremental psi = %1\u00B0;");

    QTest::newRow("pure: 1.5 typed as the horizontal stretch")
        << int(kPure) << QStringList{} << "TextField3" << int(kType) << "1.5" << "RadioButton3" << "RadioButton1"
        << "TextField1" << "0.5" << 0.5 << 1 / 1.5 - 1 << 0.0 << QStringList{pureHead + "50.0 %"};
    QTest::newRow("pure: 4 typed as the vertical quadratic elongation")
        << int(kPure) << QStringList{"TextField1=0.2"} << "TextField6" << int(kType) << "4" << "RadioButton6"
        << "RadioButton1" << "TextField3" << "0.5" << -0.5 << 1.0 << 0.0 << QStringList{pureHead + "-50.0 %"};
    QTest::newRow("pure: -0.2 pasted as the vertical extension")
        << int(kPure) << QStringList{} << "TextField2" << int(kPaste) << "-0.2" << "RadioButton2" << "RadioButton1"
        << "TextField1" << "0.25" << 1 / 0.8 - 1 << -0.2 << 0.0 << QStringList{pureHead + "25.0 %"};

    QTest::newRow("simple: 0.5 typed as the shear strain")
        << int(kSimple) << QStringList{"TextField1=10"} << "TextField2" << int(kType) << "0.5" << "RadioButton2"
        << "RadioButton1" << "TextField1" << "26.56505" << 0.0 << 0.0 << 0.5
        << QStringList{QStringLiteral("Simple shear:   ") + psi.arg("26.6")};
    QTest::newRow("simple: 30 typed as the angle")
        << int(kSimple) << QStringList{"RadioButton2", "TextField2=1"} << "TextField1" << int(kType) << "30"
        << "RadioButton1" << "RadioButton2" << "TextField2" << "0.5773503" << 0.0 << 0.0 << std::tan(30 / kDeg)
        << QStringList{QStringLiteral("Simple shear:   ") + psi.arg("30.0")};

    QTest::newRow("general: 2 typed as the vertical stretch")
        << int(kGeneral) << QStringList{"TextField3=1.25"} << "TextField4" << int(kType) << "2" << "RadioButton4"
        << "RadioButton3" << "TextField3" << "0.5" << -0.5 << 1.0 << 0.0
        << QStringList{generalHead + "-50.0 %", psi.arg(".0")};
    QTest::newRow("general: 0.5 typed as the shear strain")
        << int(kGeneral) << QStringList{"TextField3=2", "TextField1=10"} << "TextField2" << int(kType) << "0.5"
        << "RadioButton2" << "RadioButton1" << "TextField1" << "26.56505" << 1.0 << -0.5 << GeneralGam(2, 0.5)
        << QStringList{generalHead + "100.0 %", psi.arg("13.0")};
    QTest::newRow("general: 10 typed as the angle, no stretch")
        << int(kGeneral) << QStringList{"RadioButton2", "TextField2=1"} << "TextField1" << int(kType) << "10"
        << "RadioButton1" << "RadioButton2" << "TextField2" << "0.176327" << 0.0 << 0.0 << std::tan(10 / kDeg)
        << QStringList{generalHead + ".0 %", psi.arg("10.0")};
    // Emptied, the vertical stretch is the input, and an empty input is no
    // pure shear: the horizontal field is emptied too, and Okay applies a
    // simple shear of the angle shown.
    QTest::newRow("general: the vertical stretch deleted")
        << int(kGeneral) << QStringList{"TextField3=2", "TextField1=10"} << "TextField4" << int(kDelete) << ""
        << "RadioButton4" << "RadioButton3" << "TextField3" << "" << 0.0 << 0.0 << std::tan(10 / kDeg)
        << QStringList{generalHead + ".0 %", psi.arg("10.0")};
  }

  void theFieldTypedIntoIsTheInput() {
    QFETCH(int, sheet);
    QFETCH(QStringList, before);
    QFETCH(QString, field);
    QFETCH(int, how);
    QFETCH(QString, text);
    QFETCH(QString, chosen);
    QFETCH(QString, was);
    QFETCH(QString, follower);
    QFETCH(QString, followerText);
    QFETCH(double, ex);
    QFETCH(double, ey);
    QFETCH(double, gam);
    QFETCH(QStringList, log);

    qd::SheetDialog* d = Show(sheet);
    QVERIFY(d);
    for (const QString& step : before) {
      const QStringList parts = step.split(QLatin1Char('='));
      if (parts.size() == 1)
        Child<QRadioButton>(d, parts[0])->click();
      else
        qd::test::TypeInto(Child<QLineEdit>(d, parts[0]), parts[1]);
    }
    QRadioButton* const chosenRadio = Child<QRadioButton>(d, chosen);
    QRadioButton* const wasRadio = Child<QRadioButton>(d, was);
    QVERIFY(!chosenRadio->isChecked() && wasRadio->isChecked());

    QLineEdit* const edited = Child<QLineEdit>(d, field);
    if (how == kType) qd::test::TypeInto(edited, text);
    if (how == kPaste) qd::test::PasteInto(edited, text);
    if (how == kDelete) {
      edited->selectAll();
      QTest::keyClick(edited, Qt::Key_Backspace);
    }
    QVERIFY(chosenRadio->isChecked());
    QVERIFY(!wasRadio->isChecked());
    QCOMPARE(edited->text(), text);
    QCOMPARE(Child<QLineEdit>(d, follower)->text(), followerText);
    QVERIFY(f_->seam->messages.isEmpty());

    qd::ModelState& m = f_->Model();
    const qd::ModelState start = m;
    const QString logBefore = f_->Window().TextArea1->toPlainText();
    d->PushButton1->click();
    QVERIFY(f_->seam->messages.isEmpty());
    QCOMPARE(m.nstep, start.nstep + 1);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    if (sheet != kSimple) {
      QVERIFY2(near(m.ex, ex), qPrintable(QString::number(m.ex, 'g', 17)));
      QVERIFY2(near(m.ey, ey), qPrintable(QString::number(m.ey, 'g', 17)));
    }
    if (sheet != kPure) QVERIFY2(near(m.gam, gam), qPrintable(QString::number(m.gam, 'g', 17)));

    // The objects moved as the step of those parameters moves them.
    qd::ModelState expected = start;
    expected.ex = m.ex;
    expected.ey = m.ey;
    expected.gam = m.gam;
    qd::NullObserver observer;
    if (sheet == kPure) qd::PureT(expected, observer);
    if (sheet == kSimple) qd::SimpleT(expected, observer);
    if (sheet == kGeneral) qd::GeneralT(expected, observer);
    QCOMPARE(m.BoxCoords, expected.BoxCoords);
    QCOMPARE(m.LnCoords, expected.LnCoords);

    const QString entry = f_->Window().TextArea1->toPlainText().mid(logBefore.size());
    for (const QString& part : log) QVERIFY2(entry.contains(part), qPrintable(entry));
  }

  // A user's session: vertical 0.8 applied, the sheet shown again on the
  // vertical stretch, and what is typed at the cursor, without a click,
  // goes into it, also after a refused Okay.
  void generalShearTypesIntoTheChosenStretch() {
    f_->ApplyPureShearOf20Percent();
    QCOMPARE(f_->Model().ex, 0.2);
    auto* d = f_->Show<qd::DefineGeneralShear>("ModelGeneralShear");
    d->RadioButton4->click();
    qd::test::TypeInto(d->TextField4, QStringLiteral("0.8"));
    qd::test::TypeInto(d->TextField1, QStringLiteral("0"));
    QCOMPARE(ExtensionLogged([d] { d->PushButton1->click(); }), QStringLiteral("25.0 %"));
    QVERIFY(!d->isVisible());

    QCOMPARE(f_->Show<qd::DefineGeneralShear>("ModelGeneralShear"), d);
    QVERIFY(d->RadioButton4->isChecked());
    QCOMPARE(d->focusWidget(), d->TextField4);
    QCOMPARE(d->TextField4->selectedText(), QStringLiteral("0.8"));

    // Refused (a vertical stretch of 0): the cursor is back, the text selected.
    QTest::keyClicks(d->focusWidget(), QStringLiteral("0"));
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    QCOMPARE(f_->seam->messages, QStringList{qd::DefineGeneralShear::kRefusal});
    QVERIFY(d->isVisible());
    QCOMPARE(d->focusWidget(), d->TextField4);
    QCOMPARE(d->TextField4->selectedText(), QStringLiteral("0"));

    QTest::keyClicks(d->focusWidget(), QStringLiteral("0.5"));
    QCOMPARE(d->TextField4->text(), QStringLiteral("0.5"));
    QCOMPARE(d->TextField3->text(), QStringLiteral("2"));
    QCOMPARE(ExtensionLogged([d] { QTest::keyClick(d->focusWidget(), Qt::Key_Return); }), QStringLiteral("100.0 %"));
    QCOMPARE(f_->Model().ex, 1.0);
  }

 private:
  qd::SheetDialog* Show(int sheet) {
    if (sheet == kPure) return f_->Show<qd::DefinePureShear>("ModelPureShear");
    if (sheet == kSimple) return f_->Show<qd::DefineSimpleShear>("ModelSimpleShear");
    return f_->Show<qd::DefineGeneralShear>("ModelGeneralShear");
  }

  template <class Control>
  static Control* Child(QWidget* d, const QString& name) {
    Control* c = d->findChild<Control*>(name);
    if (c == nullptr) qFatal("no control %s", qPrintable(name));
    return c;
  }

  // The extension that the general shear step logs when `okay` runs.
  QString ExtensionLogged(const std::function<void()>& okay) {
    const QString logBefore = f_->Window().TextArea1->toPlainText();
    okay();
    const QString entry = f_->Window().TextArea1->toPlainText().mid(logBefore.size());
    const QString head = QStringLiteral("General Shear:   extension parallel to Horizontal-axis = ");
    const int at = entry.indexOf(head);
    if (at < 0) return entry;
    return entry.mid(at + head.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
  }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(TypedInputTest)
#include "typed_input_test.moc"
