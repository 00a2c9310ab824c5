// The Model menu's commands as the menu runs them: the refusals of every
// guarded command, the items offered, Revert to Undeformed and Repeat with
// Previous Params.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <string>

#include "app/menu_bar.h"
#include "app/model_commands.h"
#include "dialogs/deformation/animate_dialog.h"
#include "dialogs/deformation/define_general_shear.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "dialogs/objects/rescale_dialog.h"
#include "dialogs/objects/rotate_dialog.h"
#include "dialogs/objects/window_add_objects.h"
#include "model/add_objects.h"
#include "support/state_compare.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

namespace mc = qd::model_commands;

namespace {

// Where Repeat finds no step defined.
enum Situation { kStartUp, kPlaced, kWaitingForDrag, kFileAfterSimpleShear, kFileAfterGeneralShear };

// Drives the Model menu's commands through App::Dispatch and real key presses on a DialogFixture,
// whose seam records the messages and confirmations shown and supplies answers through
// confirmAnswer and saveAnswers. kGuarded lists the seven commands that refuse, with a message,
// when there are no objects or while placed objects still wait for the drag; Add Objects and
// Repeat with Previous Params are not in it. Dispatch yields false alongside a refusal or a
// declined question, and true when the command ran or opened its dialog. Repeat applies whatever
// step kind and values ModelState holds, so Step sets those fields and dispatches Repeat to make
// one step of a chosen kind.
const char* const kGuarded[] = {"ModelRotateObjects", "ModelRescaleObjects", "ModelPureShear",
                                "ModelSimpleShear",   "ModelGeneralShear",   "ModelAnnimate",
                                "ModelReverttoUndeformed"};

// A refused command must open none of the step or object dialogs. Animate's dialog counts only
// when visible, while the others count as soon as Existing returns one.
bool AnySheetShown() {
  return qd::DefinePureShear::Existing() || qd::DefineSimpleShear::Existing() ||
         qd::DefineGeneralShear::Existing() || qd::RotateDialog::Existing() || qd::RescaleDialog::Existing() ||
         (qd::AnimateDialog::Existing() && qd::AnimateDialog::Existing()->isVisible());
}

}  // namespace

class ModelCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh fixture per slot, so dialogs, messages and model state from one slot never reach the
  // next.
  void init() { f_ = std::make_unique<qd::test::DialogFixture>(); }
  void cleanup() { f_.reset(); }

  // All nine items start enabled, guarded ones too: the refusals happen inside the commands, not
  // by disabling the items.
  void itemsOffered() {
    for (const char* item : {"ModelAddObjects", "ModelRotateObjects", "ModelRescaleObjects", "ModelPureShear",
                             "ModelSimpleShear", "ModelGeneralShear", "ModelAnnimate", "ModelReverttoUndeformed",
                             "ModelRepeatwithPreviousParams"})
      QVERIFY2(f_->app->Menus().Item(QString::fromLatin1(item))->isEnabled(), item);
  }

  void withoutObjectsAddObjectsIsOffered() {
    QCOMPARE(mc::kNoObjects, QStringLiteral("You need to enter some objects first!"));
    for (const char* item : kGuarded) {
      // Messages are cleared for each item, so each refusal must show exactly one message.
      f_->seam->messages.clear();
      QCOMPARE(f_->app->Dispatch(QString::fromLatin1(item)), std::optional<bool>(false));
      QCOMPARE(f_->seam->messages, QStringList{mc::kNoObjects});
      // The refusal opens the Add Objects window instead; it is hidden at the end of each pass, so
      // the next item must show it again.
      QVERIFY2(qd::Window_AddObjects::Existing() && qd::Window_AddObjects::Existing()->isVisible(), item);
      QVERIFY(!AnySheetShown());
      qd::Window_AddObjects::Existing()->hide();
    }
    // No question is asked, not even by Revert, which otherwise asks for confirmation.
    QVERIFY(f_->seam->confirmations.isEmpty());
  }

  void whilePlacingEverythingGuardedRefuses() {
    QCOMPARE(mc::kMustDrag, QStringLiteral("You must drag to add the objects before doing anything else!"));
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    m.draggingObjects = true;  // Add Objects confirmed, not yet dragged out
    // A full copy taken before the loop is used to show that no refused command applied a step.
    const qd::ModelState before = m;
    for (const char* item : kGuarded) {
      f_->seam->messages.clear();
      QCOMPARE(f_->app->Dispatch(QString::fromLatin1(item)), std::optional<bool>(false));
      QCOMPARE(f_->seam->messages, QStringList{mc::kMustDrag});
      // Unlike the refusal without objects, the drag refusal opens no Add Objects window at all.
      QVERIFY(!qd::Window_AddObjects::Existing());
      QVERIFY(!AnySheetShown());
    }
    QCOMPARE(m.nstep, before.nstep);
    QVERIFY(f_->seam->confirmations.isEmpty());
    // Add Objects itself is never refused.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelAddObjects")), std::optional<bool>(true));
    QVERIFY(qd::Window_AddObjects::Existing()->isVisible());
  }

  void revertCancelChangesOnlyTheTab() {
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    // A pure-shear step: ey is chosen so that (1 + ex) times (1 + ey) is 1.5 × (1/1.5) = 1.
    m.ex = 0.5;
    m.ey = 1 / 1.5 - 1;
    m.pureShear = true;
    // Repeat applies that step, making nstep 1 and adding a second table row.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
    // The Info tab is selected so the slot can see Revert switch back to the Plot tab.
    w.TabPanel1->setCurrentIndex(2);
    const qd::ModelState before = m;
    const QString log = w.TextArea1->toPlainText();
    // The seam answers No to Revert's question.
    f_->seam->confirmAnswer = false;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelReverttoUndeformed")), std::optional<bool>(false));
    QCOMPARE(f_->seam->confirmations,
             QStringList{QStringLiteral("Are you sure you want to revert the model to its undeformed state?\n"
                                        "you will lose the record of line lengths in the Info Tab")});
    QCOMPARE(w.TabPanel1->currentIndex(), 0);  // selected before the question
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
    // Declining keeps the step count, the box, both table rows and the log exactly as before.
    QCOMPARE(m.nstep, 1);
    QCOMPARE(m.BoxCoords, before.BoxCoords);
    QCOMPARE(w.Listbox1->model()->rowCount(), 2);
    QCOMPARE(w.TextArea1->toPlainText(), log);
  }

  void revertYesStartsANewRun() {
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    const qd::ModelState placed = m;
    m.gam = 0.4;
    m.SimpleShear = true;
    // Three simple shears of gam 0.4, each applied by Repeat.
    for (int i = 0; i < 3; ++i) f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams"));
    QCOMPARE(m.nstep, 3);
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelReverttoUndeformed")), std::optional<bool>(true));
    // Accepting resets the step count to 0 and the box to its placed coordinates, and it leaves a
    // single table row.
    QCOMPARE(m.nstep, 0);
    QCOMPARE(m.BoxCoords, placed.BoxCoords);
    QCOMPARE(w.Listbox1->model()->rowCount(), 1);
    const QString log = w.TextArea1->toPlainText();
    // The log gains a second "Start of Run" heading after the third step's "3.  Simple shear"
    // entry, rather than being cleared.
    QCOMPARE(log.count(QStringLiteral("Start of Run")), 2);
    QVERIFY(log.lastIndexOf(QStringLiteral("Start of Run")) > log.lastIndexOf(QStringLiteral("3.  Simple shear")));
  }

  void repeatAfterEachKindOfStep() {
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    struct Case {
      const char* item;
      const char* entry;
    } const cases[] = {
        {"ModelPureShear", ".  Pure shear:   extension parallel to Horizontal-axis = 50.0 %"},
        {"ModelSimpleShear", ".  Simple shear:   incremental psi = 20.0"},
        {"ModelGeneralShear", ".  General Shear:   extension parallel to Horizontal-axis = 50.0 %"},
    };
    for (const Case& c : cases) {
      QCOMPARE(f_->app->Dispatch(QString::fromLatin1(c.item)), std::optional<bool>(true));
      // The branch is chosen by which dialog exists, which works because only the dialog just
      // opened is present.
      if (auto* d = qd::DefinePureShear::Existing()) {
        qd::test::TypeInto(d->TextField[1], QStringLiteral("0.5"));
        d->PushButton1->click();
      } else if (auto* s = qd::DefineSimpleShear::Existing()) {
        qd::test::TypeInto(s->TextField1, QStringLiteral("20"));
        s->PushButton1->click();
      } else {
        auto* g = qd::DefineGeneralShear::Existing();
        // A stretch of 1.5 typed here is logged as an extension of 50.0 %, the same text that 0.5
        // typed into the pure shear's field gives.
        qd::test::TypeInto(g->TextField3, QStringLiteral("1.5"));
        g->PushButton1->click();
      }
      // The snapshot is taken after the dialog's Okay, so Repeat is compared with the state that
      // the dialog left.
      const qd::ModelState before = m;
      const qint64 rows = w.Listbox1->model()->rowCount();
      QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
      // Repeat adds exactly one step and one table row, and it leaves the step kind and its values
      // as they were.
      QCOMPARE(m.nstep, before.nstep + 1);
      QCOMPARE(w.Listbox1->model()->rowCount(), rows + 1);
      QCOMPARE(m.pureShear, before.pureShear);
      QCOMPARE(m.SimpleShear, before.SimpleShear);
      QCOMPARE(m.GeneralShear, before.GeneralShear);
      QCOMPARE(m.ex, before.ex);
      QCOMPARE(m.gam, before.gam);
      // The expected log entry opens with the number of the step Repeat just made.
      const QString entry = QString::number(m.nstep) + QString::fromLatin1(c.entry);
      QVERIFY2(w.TextArea1->toPlainText().contains(entry), qPrintable(entry));
    }
    // Across all three kinds, neither the dialogs nor Repeat showed any message.
    QVERIFY(f_->seam->messages.isEmpty());
  }

  void repeatWithNothingOrBadParamsChangesNothing() {
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    const QString log = w.TextArea1->toPlainText();
    // Right after placing, no step kind is set, so there is nothing to repeat.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages, QStringList{mc::kNothingToRepeat});
    f_->seam->messages.clear();
    // As a model file may bring: a general step without a positive stretch.
    m.GeneralShear = true;
    m.ex = -1.5;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(false));
    // The refusal leaves no step, only the first table row, and the log unchanged.
    QCOMPARE(f_->seam->messages, QStringList{mc::kRepeatRefused});
    QCOMPARE(m.nstep, 0);
    QCOMPARE(w.Listbox1->model()->rowCount(), 1);
    QCOMPARE(w.TextArea1->toPlainText(), log);
    // Repeat has no refusals of its own: it runs while placing.
    m.ex = 0.5;
    // draggingObjects would make every guarded command refuse, yet Repeat still runs.
    m.draggingObjects = true;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
    QCOMPARE(m.nstep, 1);
  }

  // Ctrl+R before any step was defined says so, and changes nothing: no
  // step, no log entry, no table row, the status field as it was.
  void repeatWithNoStepSaysSo_data() {
    // Each situation leaves no step kind set, by a different route.
    QTest::addColumn<int>("situation");
    QTest::newRow("start-up") << int(kStartUp);
    QTest::newRow("objects placed") << int(kPlaced);
    QTest::newRow("objects waiting for the drag") << int(kWaitingForDrag);
    QTest::newRow("model file after a simple shear") << int(kFileAfterSimpleShear);
    QTest::newRow("model file after a general shear") << int(kFileAfterGeneralShear);
  }

  void repeatWithNoStepSaysSo() {
    QFETCH(int, situation);
    QCOMPARE(mc::kNothingToRepeat,
             QStringLiteral("There is no step to repeat yet: apply a Pure Shear, Simple Shear or General Shear "
                            "step from the Model menu first!"));
    qd::ModelState& m = f_->Model();
    switch (situation) {
      case kStartUp: break;
      case kPlaced: f_->PlaceObjects(); break;
      case kWaitingForDrag: {
        qd::ObjectChoice choice;
        // Box and lines with one angle entered, after which AddObjects leaves the objects waiting
        // for the drag.
        choice.box = choice.lines = true;
        choice.angleTexts = {"30", "", "", ""};
        QVERIFY(qd::AddObjects(m, f_->Window(), choice));
        // The status text is set here so that the later check proves Ctrl+R leaves it alone.
        f_->Window().TextField3->setText(QStringLiteral("Drag out a square on the plot to place the objects."));
        break;
      }
      case kFileAfterSimpleShear:
      case kFileAfterGeneralShear: {
        // The file keeps only whether the last step was a pure shear.
        f_->PlaceObjects();
        // Both ex and gam are set and only one kind flag is raised; Repeat then applies that kind
        // before the save.
        m.ex = 0.5;
        m.gam = 0.4;
        (situation == kFileAfterSimpleShear ? m.SimpleShear : m.GeneralShear) = true;
        QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
        // The temporary directory lives until the end of this case block, which covers both the
        // save and the reopen.
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheared.qndl"));
        // The queued answer is the path the save dialog returns.
        f_->seam->saveAnswers << path;
        QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
        // Restart gives a fresh session, so the state after opening comes from the file alone.
        f_->Restart();
        QVERIFY(f_->OpenFile(path));
        // The file keeps the step count even though it keeps no step kind.
        QCOMPARE(f_->Model().nstep, 1);
        break;
      }
    }
    // Messages from the setup are dropped, so only Ctrl+R's message is compared.
    f_->seam->messages.clear();

    qd::Window1& w = f_->Window();
    const qd::ModelState before = f_->Model();
    const QString log = w.TextArea1->toPlainText();
    const QString status = w.TextField3->text();
    const int rows = w.Listbox1->model()->rowCount();
    w.activateWindow();
    // The shortcut reaches the menu only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(f_->seam->messages, QStringList{mc::kNothingToRepeat});
    // FirstDifference gives an empty string when the two states match in every field it compares.
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());
    QCOMPARE(w.TextArea1->toPlainText(), log);
    QCOMPARE(w.TextField3->text(), status);
    QCOMPARE(w.Listbox1->model()->rowCount(), rows);
    // The command says the same when run from the menu, and reports no step.
    f_->seam->messages.clear();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages, QStringList{mc::kNothingToRepeat});
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());
  }

  // Ctrl+R after File > Open repeats the file's last step, whatever the
  // session did before: the file keeps only whether that step was a pure
  // shear, which Repeat applies with the file's values; any other file has
  // no step to repeat. The session's last step is none, a pure, a simple or
  // a general shear, with values no file holds.
  void repeatAfterOpeningFollowsTheFile_data() {
    // Four session states crossed with four files make sixteen rows; names is indexed by LastStep
    // values, so its order must follow that enum.
    QTest::addColumn<int>("session");
    QTest::addColumn<int>("file");
    const char* const names[] = {"no step", "pure shear", "simple shear", "general shear",
                                 "simple shear after a pure one"};
    for (int session : {kNoStep, kPure, kSimple, kGeneral})
      for (int file : {kPure, kSimpleAfterPure, kGeneral, kNoStep})
        QTest::addRow("session %s, file %s", names[session], names[file]) << session << file;
  }

  void repeatAfterOpeningFollowsTheFile() {
    QFETCH(int, session);
    QFETCH(int, file);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("model.qndl"));
    f_->PlaceObjects();
    switch (file) {
      case kPure: Step(kPure, 0.25, -0.2, 0); break;
      case kSimpleAfterPure:
        Step(kPure, 0.25, -0.2, 0);
        Step(kSimple, 0.25, -0.2, 0.3);
        break;
      // A general step with a negative ex, saved so that the file holds no pure-shear flag.
      case kGeneral: Step(kGeneral, -0.5, 0, 1); break;
      default: break;
    }
    f_->seam->saveAnswers << path;
    // Saving stores the model with whatever step kind the file case left.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    // What the model's own last step, once more, makes of the box.
    Step(kPure, 0.25, -0.2, 0);
    const auto repeatedBox = f_->Model().BoxCoords;
    // A failed comparison inside Step returns only from Step, so the failure is checked here
    // before going on.
    if (QTest::currentTestFailed()) return;

    f_->Restart();
    if (session != kNoStep) {
      f_->PlaceObjects();
      // The session's values differ from every file's values, so any leftover from the session
      // would show in the results.
      Step(session, 1.0, -0.5, 0.7);
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY(f_->OpenFile(path));
    f_->seam->messages.clear();
    qd::Window1& w = f_->Window();
    const qd::ModelState opened = f_->Model();
    const QString log = w.TextArea1->toPlainText();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keySequence(&w, QKeySequence(QStringLiteral("Ctrl+R")));

    if (file == kPure) {
      QVERIFY(f_->seam->messages.isEmpty());
      QCOMPARE(f_->Model().nstep, opened.nstep + 1);
      // Only a pure-shear file repeats, and it applies the file's own values to the saved box,
      // matching the box worked out before the save.
      QVERIFY(f_->Model().BoxCoords == repeatedBox);
      // Only the text added after opening is searched.
      QVERIFY(w.TextArea1->toPlainText().mid(log.size()).contains(QStringLiteral("Pure shear")));
    } else {
      // Files whose last step was simple or general, or that had no step, keep no step kind, so
      // Repeat says so and changes nothing.
      QCOMPARE(f_->seam->messages, QStringList{mc::kNothingToRepeat});
      QCOMPARE(qd::test::FirstDifference(f_->Model(), opened), std::string());
      QCOMPARE(w.TextArea1->toPlainText(), log);
    }
  }

  void fossilsAloneAreObjects() {
    // Fossils entered with no other objects already satisfy the guards: the step and rotate
    // dialogs open with no message.
    f_->Model().FossilEntered = true;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelPureShear")), std::optional<bool>(true));
    QVERIFY(qd::DefinePureShear::Existing());
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRotateObjects")), std::optional<bool>(true));
    QVERIFY(qd::RotateDialog::Existing() && qd::RotateDialog::Existing()->isVisible());
    QVERIFY(f_->seam->messages.isEmpty());
  }

 private:
  // The last step of a model file or of a session.
  enum LastStep { kNoStep, kPure, kSimple, kGeneral, kSimpleAfterPure };

  // One step of `kind` with the given values, as the step's own Okay leaves
  // the kind behind it, applied by Repeat.
  void Step(int kind, double ex, double ey, double gam) {
    // Each flag is set from kind, so at most one of the three is true.
    qd::ModelState& m = f_->Model();
    m.pureShear = kind == kPure;
    m.SimpleShear = kind == kSimple;
    m.GeneralShear = kind == kGeneral;
    m.ex = ex;
    m.ey = ey;
    m.gam = gam;
    // A failing comparison returns only from Step, which is why callers check
    // QTest::currentTestFailed afterwards.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
  }

  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(ModelCommandsTest)
#include "model_commands_test.moc"
