// The simple shear sheet: its design, the linked angle and strain with the
// refused right angles, Okay's single step, Cancel, a fresh sheet at every
// showing.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "dialogs/deformation/define_simple_shear.h"
#include "platform/number_text.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::DefineSimpleShear;

class SimpleShearTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::DialogFixture>();
    f_->PlaceObjects();
  }
  void cleanup() { f_.reset(); }

  void designAndOpening() {
    DefineSimpleShear* d = Open();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Define Simple Shear"));
    QCOMPARE(d->size(), QSize(353, 216));
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(d->RadioButton1->text(), QStringLiteral("Angular shear:"));
    QCOMPARE(d->RadioButton2->text(), QStringLiteral("Shear strain:"));
    QCOMPARE(d->TextField2->geometry(), QRect(210, 137, 80, 22));
    QCOMPARE(d->PushButton1->geometry(), QRect(253, 176, 80, 20));
    QVERIFY(d->PushButton1->isDefault());
    QVERIFY(d->RadioButton1->isChecked());
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
    QCOMPARE(d->focusWidget(), d->TextField1);
    QCOMPARE(d->TextField1->selectedText(), QStringLiteral("0"));
  }

  void linkedFields() {
    DefineSimpleShear* d = Open();
    qd::test::TypeInto(d->TextField1, QStringLiteral("45"));
    QCOMPARE(d->TextField2->text(), QString::fromStdString(qd::NumberToText(std::tan(45 / 57.2957795131))));
    QCOMPARE(d->TextField2->text(), QStringLiteral("1"));

    d->RadioButton2->click();
    QVERIFY(!d->RadioButton1->isChecked());
    QCOMPARE(d->focusWidget(), d->TextField2);
    QCOMPARE(d->TextField1->text(), QStringLiteral("45"));  // switching changes no text
    qd::test::TypeInto(d->TextField2, QStringLiteral("90"));  // no refusal for a strain
    QCOMPARE(d->TextField1->text(), QStringLiteral("89.36341"));
    QVERIFY(f_->seam->messages.isEmpty());
  }

  void ninetyDegreesIsRefusedWhileTyped() {
    DefineSimpleShear* d = Open();
    qd::test::TypeInto(d->TextField1, QStringLiteral("12"));
    qd::test::TypeInto(d->TextField1, QStringLiteral("9"));
    QTest::keyClicks(d->TextField1, QStringLiteral("0"));
    QCOMPARE(f_->seam->messages, QStringList{DefineSimpleShear::kNinetyDegrees});
    QCOMPARE(DefineSimpleShear::kNinetyDegrees,
             QStringLiteral("90 degrees will give you infinite shear. Enter a different number."));
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
    // Typed from the left, -90 stops at its last digit too.
    qd::test::TypeInto(d->TextField1, QStringLiteral("-90"));
    QCOMPARE(f_->seam->messages.size(), 2);
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
  }

  // Texts put in one piece, as a paste does: refused by the value read
  // leniently, as Okay would read it, whatever its spelling; a right angle
  // give or take half turns, since angles beyond 90 count by their tangent.
  void rightAnglesAreRefusedWhateverTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("strain");  // shown when taken
    for (const char* text : {"90", "90.0", "90.000", "-90", " 90", "+90", "90abc", "9e1", "270", "450", "-270"})
      QTest::newRow(text) << QString::fromLatin1(text) << true << QStringLiteral("0");
    QTest::newRow("100 reads as -80") << QStringLiteral("100") << false
                                      << QString::fromStdString(qd::NumberToText(std::tan(100 / 57.2957795131)));
    QTest::newRow("89.9") << QStringLiteral("89.9") << false
                          << QString::fromStdString(qd::NumberToText(std::tan(89.9 / 57.2957795131)));
    QTest::newRow("900 is five half turns") << QStringLiteral("900") << false
                                            << QString::fromStdString(qd::NumberToText(std::tan(900 / 57.2957795131)));
    QTest::newRow("abc90 reads as 0") << QStringLiteral("abc90") << false << QStringLiteral("0");
  }

  void rightAnglesAreRefusedWhateverTheText() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QString, strain);
    DefineSimpleShear* d = Open();
    d->TextField1->selectAll();
    d->TextField1->insert(text);
    QCOMPARE(f_->seam->messages, refused ? QStringList{DefineSimpleShear::kNinetyDegrees} : QStringList{});
    QCOMPARE(d->TextField1->text(), refused ? QStringLiteral("0") : text);
    QCOMPARE(d->TextField2->text(), strain);
  }

  void openingAngleOfNinetyIsRefusedToo() {
    // A strain so large that its angle is written "90", as a step from the
    // angle 90.0 leaves it.
    f_->Model().gam = std::tan(90.0 / 57.2957795131);
    DefineSimpleShear* d = Open();
    QCOMPARE(f_->seam->messages, QStringList{DefineSimpleShear::kNinetyDegrees});
    QCOMPARE(d->TextField1->text(), QStringLiteral("0"));
    QCOMPARE(d->TextField2->text(), QStringLiteral("0"));
  }

  void okayReadsOnlyTheInput() {
    qd::ModelState& m = f_->Model();
    DefineSimpleShear* d = Open();
    qd::test::TypeInto(d->TextField1, QStringLiteral("30"));
    m.pureShear = true;
    const qd::Vertex topLeft = m.BoxCoords[1];
    d->PushButton1->click();
    QCOMPARE(m.gam, std::tan(30 / 57.2957795131));
    QCOMPARE(m.nstep, 1);
    QVERIFY(!m.pureShear && m.SimpleShear && !m.GeneralShear);
    QVERIFY(m.BoxCoords[1].x > topLeft.x);  // the upper side moves right
    QVERIFY(!DefineSimpleShear::Existing());

    // Strain as input: exactly the strain typed.
    d = Open();
    QCOMPARE(d->TextField1->text(), QStringLiteral("30"));
    d->RadioButton2->click();
    qd::test::TypeInto(d->TextField2, QStringLiteral("0.123456789"));
    d->PushButton1->click();
    QCOMPARE(m.gam, 0.123456789);
    QCOMPARE(m.nstep, 2);
    QCOMPARE(f_->Window().Listbox1->model()->rowCount(), 3);

    // The next showing starts again on the angle.
    d = Open();
    QVERIFY(d->RadioButton1->isChecked());
  }

  void cancelAndRefusalChangeNothing() {
    qd::ModelState& m = f_->Model();
    m.gam = 0.25;
    DefineSimpleShear* d = Open();
    QCOMPARE(d->TextField1->text(), QStringLiteral("14.03624"));
    // The strain follows the angle as written, up to the digits it lost.
    QCOMPARE(d->TextField2->text(), QStringLiteral("0.2499999"));
    qd::test::TypeInto(d->TextField1, QStringLiteral("10"));
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!DefineSimpleShear::Existing());
    QCOMPARE(m.gam, 0.25);
    QCOMPARE(m.nstep, 0);

    d = Open();
    d->RadioButton2->click();
    qd::test::TypeInto(d->TextField2, QStringLiteral("1e400"));
    d->PushButton1->click();
    QCOMPARE(f_->seam->messages, QStringList{DefineSimpleShear::kRefusal});
    QVERIFY(d->isVisible());
    QCOMPARE(m.gam, 0.25);
    QCOMPARE(m.nstep, 0);
  }

 private:
  DefineSimpleShear* Open() { return f_->Show<DefineSimpleShear>("ModelSimpleShear"); }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(SimpleShearTest)
#include "simple_shear_test.moc"
