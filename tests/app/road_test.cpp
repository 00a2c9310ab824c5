// The road of one request, walked end to end as a user would: start, add the
// objects, drag them out, apply a pure shear of horizontal extension 1; the
// plot, the Mohr diagram, the log and the table show it. Around it: the
// refusals on the way, a Cancel and a refused degenerate measure.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "app/model_commands.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/objects/window_add_objects.h"
#include "dialogs/objects/window_waiting_for_drag.h"
#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/road.h"

using qd::DefinePureShear;
using qd::test::Choose;

namespace {

const QPoint kFrom(523, 225);
const QPoint kTo(723, 425);  // a square of side 200 about (623, 325)

// The extent of a figure's points: width and height.
QSizeF Extent(const qd::Shape& figure) {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const qd::PointF& p : figure.points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return QSizeF(maxX - minX, maxY - minY);
}

}  // namespace

class RoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }
  void cleanup() { f_.reset(); }

  void pureShearOfOneEndToEnd() {
    qd::App& app = *f_->app;
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();

    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    QVERIFY(!m.draggingObjects);
    QVERIFY(!qd::Window_WaitingForDrag::Existing());  // the release closed the prompt
    QCOMPARE(m.nlines, 2);
    QCOMPARE(m.Langle[1], 30.0);
    QCOMPARE(m.Langle[2], -60.0);
    QCOMPARE(m.circRad, 100.0);

    qd::test::ApplyPureShearOfOne(app);
    QVERIFY(!DefinePureShear::Existing());
    QVERIFY(f_->seam->messages.isEmpty());
    QCOMPARE(m.ex, 1.0);
    QCOMPARE(m.ey, -0.5);
    QCOMPARE(m.nstep, 1);
    QVERIFY(m.pureShear);

    // The plot tree holds the box stretched to twice its width and half its height.
    const qd::Shape plot = qd::GetMyPlot(m);
    QVERIFY(plot.Count() >= 4);
    const qd::Shape& box = plot.children[0];
    QCOMPARE(box.kind, qd::ShapeKind::Figure);
    QCOMPARE(Extent(box), QSizeF(400, 100));
    const qd::Shape& circle = plot.children[1];
    QCOMPARE(circle.kind, qd::ShapeKind::Figure);
    QVERIFY(qAbs(Extent(circle).width() - 400) < 1);
    QVERIFY(qAbs(Extent(circle).height() - 100) < 1);

    // The log: the run's start, then the step's entry.
    const QString log = w.TextArea1->toPlainText();
    const qsizetype start = log.indexOf(QStringLiteral("Start of Run"));
    const qsizetype step = log.indexOf(
        QStringLiteral("\n1.  Pure shear:   extension parallel to Horizontal-axis = 100.0 %\n"));
    QVERIFY(start >= 0);
    QVERIFY(step > start);
    QVERIFY(log.indexOf(QStringLiteral("     Largest Principal Axis:"), step) > step);

    // The table: steps 0 and 1 of the first bisector.
    QCOMPARE(w.Listbox1->model()->rowCount(), 2);
    QCOMPARE(w.Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(w.Listbox1->model()->index(1, 0).data().toString(), QStringLiteral("1"));

    // The Mohr diagram is built when its canvas paints.
    Choose(app, "WindowsMohrsCircleTab");
    QCOMPARE(w.TabPanel1->currentIndex(), 1);
    w.MohrCanvas->grab();
    const qd::MohrDiagram diagram = qd::GetMyMohrCircle(m, w.MohrCanvas->width(), w.MohrCanvas->height());
    QVERIFY(diagram.group.Count() > 0);
    QCOMPARE(w.lastMohr.scaleFactor, diagram.geometry.scaleFactor);
    QVERIFY(w.lastMohr.MohrCenter[1] > 0);
  }

  void refusalsOnTheWay() {
    qd::App& app = *f_->app;
    namespace mc = qd::model_commands;
    Choose(app, "ModelPureShear");
    QCOMPARE(f_->seam->messages, QStringList{mc::kNoObjects});
    QVERIFY(qd::Window_AddObjects::Existing()->isVisible());
    QVERIFY(!DefinePureShear::Existing());
    QTest::mouseClick(qd::Window_AddObjects::Existing()->PushButton1, Qt::LeftButton);
    QVERIFY(qd::Window_WaitingForDrag::Existing()->isVisible());

    Choose(app, "ModelPureShear");
    QCOMPARE(f_->seam->messages, (QStringList{mc::kNoObjects, mc::kMustDrag}));
    QVERIFY(!DefinePureShear::Existing());
    qd::test::DragOnCanvas(f_->Window().Canvas1, kFrom, kTo);
    Choose(app, "ModelPureShear");
    QVERIFY(DefinePureShear::Existing());
    QCOMPARE(f_->seam->messages.size(), 2);
  }

  void cancelAndADegenerateMeasureChangeNothing() {
    qd::App& app = *f_->app;
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    const qd::ModelState before = m;
    const QString log = w.TextArea1->toPlainText();

    Choose(app, "ModelPureShear");
    QTest::keyClicks(DefinePureShear::Existing()->TextField[1], QStringLiteral("1"));
    QTest::mouseClick(DefinePureShear::Existing()->PushButton2, Qt::LeftButton);
    QVERIFY(!DefinePureShear::Existing());

    Choose(app, "ModelPureShear");
    DefinePureShear* d = DefinePureShear::Existing();
    QTest::mouseClick(d->RadioButton[3], Qt::LeftButton);
    QTest::keyClicks(d->TextField[3], QStringLiteral("0"));
    QTest::mouseClick(d->PushButton1, Qt::LeftButton);
    QCOMPARE(f_->seam->messages, QStringList{DefinePureShear::kRefusal});
    QVERIFY(d->isVisible());

    QCOMPARE(m.nstep, before.nstep);
    QCOMPARE(m.ex, before.ex);
    QCOMPARE(m.BoxCoords, before.BoxCoords);
    QCOMPARE(m.circCoords, before.circCoords);
    QCOMPARE(w.Listbox1->model()->rowCount(), 1);
    QCOMPARE(w.TextArea1->toPlainText(), log);
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(RoadTest)
#include "road_test.moc"
