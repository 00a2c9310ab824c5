// The Add Objects sheet and the drag prompt: design, Okay's record of the
// choice with placing mode and the prompt, Cancel, a sheet that keeps its
// entries, one prompt at a time, none at start.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/menu_bar.h"
#include "dialogs/objects/window_add_objects.h"
#include "dialogs/objects/window_waiting_for_drag.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

using qd::MenuMark;
using qd::Window_AddObjects;
using qd::Window_WaitingForDrag;

// Drives the Add Objects sheet and the drag prompt through the application's own commands, on a
// fresh DialogFixture per test that places no objects, so the model starts empty and no prompt
// exists. Each test gets the sheet from the private Open helper, which dispatches
// "ModelAddObjects". Because a later Open must return the same object, the tests can prove that
// Okay and Cancel only hide the sheet and that its ticks and text survive. What Okay writes is
// checked in three places: the model's flags and line angles, the Plot menu items and the popup
// and list on the main window.
class AddObjectsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::DialogFixture>(); }
  void cleanup() { f_.reset(); }

  void designValues() {
    QVERIFY(!Window_WaitingForDrag::Existing());  // none at start
    Window_AddObjects* d = Open();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->objectName(), QStringLiteral("Window_AddObjects"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Objects"));
    QCOMPARE(d->size(), QSize(296, 312));
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
    // Expected caption, geometry and opening tick for each check box; only Circle starts ticked.
    const struct {
      QCheckBox* box;
      const char* caption;
      QRect place;
      bool checked;
    } boxes[] = {{d->CheckBox1, "Box", {20, 51, 80, 20}, false},
                 {d->CheckBox2, "Circle", {108, 51, 80, 20}, true},
                 {d->CheckBox3, "Triangle", {196, 51, 80, 20}, false},
                 {d->CheckBox4, "Lines", {20, 97, 80, 20}, false}};
    for (const auto& b : boxes) {
      QCOMPARE(b.box->text(), QString::fromLatin1(b.caption));
      QCOMPARE(b.box->geometry(), b.place);
      QCOMPARE(b.box->isChecked(), b.checked);
    }
    QCOMPARE(d->TextField4->geometry(), QRect(196, 185, 80, 22));
    QCOMPARE(d->Label2->text(), QStringLiteral("line #2:"));
    QCOMPARE(d->Label5->text(), QStringLiteral("Select the objects to be drawn and deformed"));
    QCOMPARE(d->PushButton1->geometry(), QRect(196, 272, 80, 20));
    QCOMPARE(d->PushButton2->geometry(), QRect(20, 272, 80, 20));
    QVERIFY(d->PushButton1->isDefault());
    for (QLineEdit* field : {d->TextField1, d->TextField2, d->TextField3, d->TextField4})
      QVERIFY(field->text().isEmpty());
  }

  void okayStartsPlacing() {
    qd::Window1& w = f_->Window();
    Window_AddObjects* d = Open();
    d->CheckBox1->setChecked(true);
    d->CheckBox3->setChecked(true);
    d->CheckBox4->setChecked(true);
    qd::test::TypeInto(d->TextField1, QStringLiteral("30"));
    qd::test::TypeInto(d->TextField3, QStringLiteral("-60"));
    // The fossil mark is set by hand and table rows are shown before Okay, so the checks below can
    // see that Okay keeps that mark checked and leaves Listbox1 with no rows.
    f_->Model().marks[MenuMark::PlotFossil] = true;
    w.ShowTableRows(1, 4);
    d->PushButton1->click();

    const qd::ModelState& m = f_->Model();
    // With Lines ticked, the angles come from TextField1 and TextField3: 30 into Langle[1] and -60
    // into Langle[2], giving two lines, while nstep stays 0.
    QVERIFY(m.box && m.circle && m.triangle && m.lines);
    QCOMPARE(m.nlines, 2);
    QCOMPARE(m.Langle[1], 30.0);
    QCOMPARE(m.Langle[2], -60.0);
    QVERIFY(m.draggingObjects);
    QCOMPARE(m.nstep, 0);
    for (const char* item : {"PlotBox", "PlotCircle", "PlotTriangle", "PlotLines", "PlotFossil"})
      QVERIFY2(f_->app->Menus().Item(QString::fromLatin1(item))->isChecked(), item);
    QCOMPARE(w.PopupMenu1->count(), 5);
    QCOMPARE(w.PopupMenu1->itemText(3), QStringLiteral("Line 1"));
    QCOMPARE(w.PopupMenu1->currentIndex(), 0);
    QCOMPARE(w.Listbox1->model()->rowCount(), 0);

    QVERIFY(!d->isVisible());
    // Hidden but still the one instance Existing hands out.
    QCOMPARE(Window_AddObjects::Existing(), d);  // hidden, not closed
    Window_WaitingForDrag* prompt = Window_WaitingForDrag::Existing();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->windowTitle(), QStringLiteral("Waiting for mouse drag"));
    QCOMPARE(prompt->size(), QSize(267, 84));
    QVERIFY(prompt->windowFlags() & Qt::Tool);
    QCOMPARE(prompt->Label1->text(),
             QStringLiteral("Drag the mouse in the window to set the initial position and size of the objects"));

    // Shown again: the same sheet with what the user left in it.
    QCOMPARE(Open(), d);
    QVERIFY(d->CheckBox4->isChecked());
    QCOMPARE(d->TextField3->text(), QStringLiteral("-60"));

    // A second Okay (placing mode allows it) keeps one prompt.
    d->CheckBox4->setChecked(false);
    d->PushButton1->click();
    QCOMPARE(Window_WaitingForDrag::Existing(), prompt);
    int prompts = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<Window_WaitingForDrag*>(widget) && widget->isVisible()) ++prompts;
    QCOMPARE(prompts, 1);
    QVERIFY(m.boxLines);  // Lines unticked: the two box lines
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("PlotLines"))->isChecked());
    QCOMPARE(m.Langle[1], 45.0);
  }

  // Escape acts as Cancel. The model's flags, line count and marks are compared with a copy taken
  // before the ticks were changed, yet those changed ticks are still on the sheet when it is
  // opened again.
  void cancelChangesNothingAndKeepsTheTicks() {
    Window_AddObjects* d = Open();
    const qd::ModelState before = f_->Model();
    d->CheckBox2->setChecked(false);
    d->CheckBox1->setChecked(true);
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(f_->Model().box, before.box);
    QCOMPARE(f_->Model().circle, before.circle);
    QCOMPARE(f_->Model().nlines, before.nlines);
    QVERIFY(!f_->Model().draggingObjects);
    QCOMPARE(f_->Model().marks, before.marks);
    QVERIFY(!Window_WaitingForDrag::Existing());
    QCOMPARE(Open(), d);
    QVERIFY(d->CheckBox1->isChecked());
    QVERIFY(!d->CheckBox2->isChecked());
  }

  void openEventClosesThePrompt() {
    Window_AddObjects* d = Open();
    d->PushButton1->click();
    QVERIFY(Window_WaitingForDrag::Existing());
    // An open event destroys the prompt rather than hiding it, since Existing then returns null; a
    // second call with no prompt must not create one.
    f_->app->Event_Open();
    QVERIFY(!Window_WaitingForDrag::Existing());
    f_->app->Event_Open();  // with none showing: still none, nothing made
    QVERIFY(!Window_WaitingForDrag::Existing());
  }

 private:
  // Returns the sheet the fixture shows after dispatching the Add Objects command.
  Window_AddObjects* Open() { return f_->Show<Window_AddObjects>("ModelAddObjects"); }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(AddObjectsTest)
#include "add_objects_test.moc"
