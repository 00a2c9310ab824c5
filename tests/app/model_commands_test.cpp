// The Model menu's commands as the menu runs them: the refusals of every
// guarded command, the items offered, Revert to Undeformed and Repeat with
// Previous Params.

#include <QAction>
#include <QTabWidget>
#include <QTest>

#include "app/menu_bar.h"
#include "app/model_commands.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/objects/window_add_objects.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

namespace mc = qd::model_commands;

namespace {

const char* const kGuarded[] = {"ModelPureShear"};

bool AnySheetShown() { return qd::DefinePureShear::Existing(); }

}  // namespace

class ModelCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::DialogFixture>(); }
  void cleanup() {
    f_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void itemsOffered() {
    for (const char* item : {"ModelAddObjects", "ModelPureShear"})
      QVERIFY2(f_->app->Menus().Item(QString::fromLatin1(item))->isEnabled(), item);
    // Rotating and rescaling come later.
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("ModelRotateObjects"))->isEnabled());
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("ModelRescaleObjects"))->isEnabled());
  }

  void withoutObjectsAddObjectsIsOffered() {
    QCOMPARE(mc::kNoObjects, QStringLiteral("You need to enter some objects first!"));
    for (const char* item : kGuarded) {
      f_->seam->messages.clear();
      QCOMPARE(f_->app->Dispatch(QString::fromLatin1(item)), std::optional<bool>(false));
      QCOMPARE(f_->seam->messages, QStringList{mc::kNoObjects});
      QVERIFY2(qd::Window_AddObjects::Existing() && qd::Window_AddObjects::Existing()->isVisible(), item);
      QVERIFY(!AnySheetShown());
      qd::Window_AddObjects::Existing()->hide();
    }
    QVERIFY(f_->seam->confirmations.isEmpty());
  }

  void whilePlacingEverythingGuardedRefuses() {
    QCOMPARE(mc::kMustDrag, QStringLiteral("You must drag to add the objects before doing anything else!"));
    f_->PlaceObjects();
    qd::ModelState& m = f_->Model();
    m.draggingObjects = true;  // Add Objects confirmed, not yet dragged out
    const qd::ModelState before = m;
    for (const char* item : kGuarded) {
      f_->seam->messages.clear();
      QCOMPARE(f_->app->Dispatch(QString::fromLatin1(item)), std::optional<bool>(false));
      QCOMPARE(f_->seam->messages, QStringList{mc::kMustDrag});
      QVERIFY(!qd::Window_AddObjects::Existing());
      QVERIFY(!AnySheetShown());
    }
    QCOMPARE(m.nstep, before.nstep);
    QVERIFY(f_->seam->confirmations.isEmpty());
    // Add Objects itself is never refused.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelAddObjects")), std::optional<bool>(true));
    QVERIFY(qd::Window_AddObjects::Existing()->isVisible());
  }

  void fossilsAloneAreObjects() {
    f_->Model().FossilEntered = true;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("ModelPureShear")), std::optional<bool>(true));
    QVERIFY(qd::DefinePureShear::Existing());
    QVERIFY(f_->seam->messages.isEmpty());
  }

 private:
  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(ModelCommandsTest)
#include "model_commands_test.moc"
