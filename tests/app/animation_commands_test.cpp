// Commands chosen during an animation, by their keys as a user presses them
// (by the menu where an item has no key): a command that changes the model,
// its log or its file ends the run first, with the animation's log entry,
// and shows nothing while frames go on; a command that only changes the view
// leaves the run going.

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "app/menu_bar.h"
#include "model/strain_measures.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"

namespace {

struct Case {
  const char* item;
  const char* key;  // empty: chosen from the menu
  bool endsRun;
  int tab = -1;  // the tab shown after it, where it selects one
};

// Written out from what each command does, independently of the program's
// table: every enabled command of the bar but Quit.
const Case kCases[] = {
    {"FileOpen", "Ctrl+O", true},
    {"FileImportTextFile", "Ctrl+Shift+O", true},
    {"FileSaveModel", "Ctrl+S", true},
    {"ModelAddObjects", "Ctrl+Shift+N", true},
    {"ModelRotateObjects", "Ctrl+Alt+R", true},
    {"ModelRescaleObjects", "Ctrl+Shift+R", true},
    {"ModelReverttoUndeformed", "", true},
    {"ModelPureShear", "Ctrl+Shift+E", true},
    {"ModelSimpleShear", "Ctrl+Shift+W", true},
    {"ModelGeneralShear", "Ctrl+Shift+G", true},
    {"ModelAnnimate", "Ctrl+M", true},
    {"ModelRepeatwithPreviousParams", "Ctrl+R", true},
    {"SavePlotSVG", "", false},
    {"SavePlotPDF", "", false},
    {"FilePrint", "Ctrl+P", false},
    {"EditCopy", "Ctrl+C", false},
    {"PlotCircle", "Ctrl+E", false},
    {"PlotBox", "Ctrl+B", false},
    {"PlotTriangle", "Ctrl+T", false},
    {"PlotLines", "Ctrl+L", false},
    {"PlotFossil", "Ctrl+F", false},
    {"PlotPrincipalAxes", "Ctrl+Shift+P", false},
    {"PlotLNFE", "Ctrl+Shift+L", false},
    {"PlotParticlePaths", "", false},
    {"PlotShowOriginalObjects", "Ctrl+J", false},
    {"PlotHideDeformedObjects", "Ctrl+H", false},
    {"WindowsPlotTab", "Ctrl+1", false, 0},
    {"WindowsMohrsCircleTab", "Ctrl+2", false, 1},
    {"WindowsInfoTab", "Ctrl+3", false, 2},
    {"WindowsInspector", "Ctrl+Shift+I", false},
    {"HelpQuendalorHelp", "", false},
    {"WindowsAbout", "", false},
};

// Records every dialog the program asks for through the seam, and every
// window it shows, while the animation runs.
class RunWatch : public QObject, public qd::test::FakeSeam {
 public:
  explicit RunWatch(std::function<bool()> running) : running_(std::move(running)) {
    qApp->installEventFilter(this);
  }
  ~RunWatch() override { qApp->removeEventFilter(this); }

  void Message(const QString& text) override {
    Note(QStringLiteral("message"));
    FakeSeam::Message(text);
  }
  bool ConfirmCaution(const QString& message, const QString& explanation) override {
    Note(QStringLiteral("confirmation"));
    return FakeSeam::ConfirmCaution(message, explanation);
  }
  bool ConfirmReplace(const QString& message, const QString& explanation) override {
    Note(QStringLiteral("confirmation"));
    return FakeSeam::ConfirmReplace(message, explanation);
  }
  QString OpenFileName(const QString& nameFilter) override {
    Note(QStringLiteral("open dialog"));
    return FakeSeam::OpenFileName(nameFilter);
  }
  QString SaveFileName(const QString& nameFilter, const QString& proposedName, const QString& extension) override {
    Note(QStringLiteral("save dialog"));
    return FakeSeam::SaveFileName(nameFilter, proposedName, extension);
  }

  QStringList shownWhileRunning;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
        Note(QString::fromLatin1(widget->metaObject()->className()));
    return false;
  }

 private:
  void Note(const QString& what) {
    if (running_()) shownWhileRunning << what;
  }

  std::function<bool()> running_;
};

}  // namespace

class AnimationCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::DialogFixture>(); }
  void cleanup() { f_.reset(); }

  // The table above holds every command the menu offers.
  void everyCommandIsInTheTable() {
    QSet<QString> offered, listed;
    for (QAction* action : f_->app->Menus().Items())
      if (action->isEnabled() && !action->isSeparator() && !QMenu::menuInAction(action) &&
          action->objectName() != QLatin1String("FileQuit"))
        offered << action->objectName();
    for (const Case& c : kCases) listed << QString::fromLatin1(c.item);
    QCOMPARE(listed, offered);
  }

  void duringAnimation_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) QTest::newRow(kCases[i].item) << i;
  }

  void duringAnimation() {
    QFETCH(int, row);
    const Case& c = kCases[row];
    qd::ModelState& m = f_->Model();
    qd::Window1& w = f_->Window();
    f_->PlaceObjects();
    RunWatch watch([&w] { return w.AnimationRunning(); });
    qd::ScopedSeam scoped(watch);
    watch.printAnswer = false;
    QStringList chosen;
    connect(&f_->app->Menus(), &qd::MenuBar1::Chosen, &watch, [&chosen](const QString& name) { chosen << name; });
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Frames of 1 degree of simple shear, as many as it takes.
    qd::ApplyAnimationSetup(m, qd::SimpleShearAnimation(1000, 1));
    w.Timer1->setInterval(10);
    w.StartAnimation();
    QTRY_VERIFY_WITH_TIMEOUT(m.kFrame >= 2, 5000);
    const qint64 frames = m.kFrame;
    QCOMPARE(m.nstep, frames);

    if (*c.key)
      QTest::keySequence(&w, QKeySequence(QString::fromLatin1(c.key)));
    else
      f_->app->Menus().Item(QString::fromLatin1(c.item))->trigger();
    QCOMPARE(chosen, QStringList{QString::fromLatin1(c.item)});

    const QString log = w.TextArea1->toPlainText();
    if (!c.endsRun) {
      QVERIFY(w.AnimationRunning());
      QTRY_VERIFY_WITH_TIMEOUT(m.kFrame > frames, 5000);
      QVERIFY(!log.contains(QStringLiteral("animation:")));
      if (c.tab >= 0) QCOMPARE(w.TabPanel1->currentIndex(), c.tab);
      w.StopAnimation();
      return;
    }

    QVERIFY(!w.AnimationRunning());
    QCOMPARE(watch.shownWhileRunning, QStringList());
    // The animation's entry, with the frames it ran, before the command's.
    const QString entry = QStringLiteral("Simple shear animation:  %1 frames, steps 0 to %1").arg(frames);
    QCOMPARE(log.count(QStringLiteral("animation:")), 1);
    const qsizetype at = log.indexOf(entry);
    QVERIFY2(at >= 0, qPrintable(log));
    const QString item = QString::fromLatin1(c.item);
    if (item == QLatin1String("ModelRepeatwithPreviousParams")) {
      QCOMPARE(m.nstep, frames + 1);
      QVERIFY(log.indexOf(QStringLiteral("%1.  Simple shear").arg(frames + 1)) > at);
    } else if (item == QLatin1String("ModelReverttoUndeformed")) {
      QCOMPARE(m.nstep, 0);
      QVERIFY(log.lastIndexOf(QStringLiteral("Start of Run")) > at);
    } else {
      QCOMPARE(m.nstep, frames);
    }
    // No frame after the end.
    const qint64 steps = m.nstep;
    QTest::qWait(50);
    QCOMPARE(m.nstep, steps);
  }

 private:
  std::unique_ptr<qd::test::DialogFixture> f_;
};

QD_APP_TEST_MAIN(AnimationCommandsTest)
#include "animation_commands_test.moc"
