// Start-up and the application object: the state right after start, the
// plot canvas at its designed size with the model centre in its middle, the
// Windows menu's tab commands, documents handed over at start-up, quitting,
// and exceptions stopped at the dispatcher and at event delivery.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <stdexcept>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/app_test_main.h"
#include "ui_support/fake_seam.h"

using qd::MenuMark;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    seam_ = std::make_unique<qd::test::FakeSeam>();
    scoped_ = std::make_unique<qd::ScopedSeam>(*seam_);
    app_ = std::make_unique<qd::App>();
    app_->Start();
  }

  void cleanup() {
    app_.reset();
    scoped_.reset();
    seam_.reset();
  }

  void onlyPlotTabCheckedAfterStart() {
    for (QAction* action : app_->Menus().Items())
      QCOMPARE(action->isChecked(), action->objectName() == QLatin1String("WindowsPlotTab"));
    for (std::size_t i = 0; i < qd::kMenuMarkCount; ++i)
      QCOMPARE(app_->Model().marks.checked[i], static_cast<MenuMark>(i) == MenuMark::WindowsPlotTab);
    QCOMPARE(app_->MainWindow().TabPanel1->currentIndex(), 0);
  }

  void noOtherWindowAfterStart() {
    // No drag prompt, no About window, no message: only the main window.
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown << w;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front(), static_cast<QWidget*>(&app_->MainWindow()));
    QVERIFY(seam_->messages.isEmpty());
    QCOMPARE(app_->MainWindow().windowTitle(), QStringLiteral("Untitled"));
  }

  void startValues() {
    const qd::ModelState& m = app_->Model();
    QCOMPARE(m.nstep, 0);
    QCOMPARE(m.nlines, 0);
    QCOMPARE(m.nFrames, 100);
    QVERIFY(!m.HasObjects());
    QVERIFY(m.TriBisectors);
    QVERIFY(m.undeformedGray);
    QCOMPARE(m.UnDeformedOpacity, 20.0);
  }

  void canvasAtDesignSizeAndCentreInItsMiddle() {
    qd::Window1& window = app_->MainWindow();
    QCOMPARE(window.Canvas1->size(), QSize(1247, 650));
    QCOMPARE(window.MohrCanvas->size(), QSize(1247, 650));
    QCOMPARE(app_->Model().BoxCoords[0].x, 623.5);
    QCOMPARE(app_->Model().BoxCoords[0].y, 325.0);
  }

  void isEventImplemented() {
    QVERIFY(qd::App::IsEventImplemented(QStringLiteral("Open")));
    QVERIFY(qd::App::IsEventImplemented(QStringLiteral("OpenDocument")));
    QVERIFY(!qd::App::IsEventImplemented(QStringLiteral("Close")));
    QVERIFY(!qd::App::IsEventImplemented(QStringLiteral("Activate")));
  }

  void tabItemShowsItsTab() {
    qd::Window1& window = app_->MainWindow();
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    ExpectTabMarks(false, false, true);
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsMohrsCircleTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 1);
    ExpectTabMarks(false, true, false);
  }

  void tabItemOfTheShownTabDoesNothing() {
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(false));
    QCOMPARE(app_->MainWindow().TabPanel1->currentIndex(), 0);
    ExpectTabMarks(true, false, false);

    // Even when its mark was cleared meanwhile (as a model file may do).
    app_->Model().marks[MenuMark::WindowsPlotTab] = false;
    app_->MainWindow().MarksChanged();
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(false));
    ExpectTabMarks(false, false, false);
  }

  void markSetWithoutItsTabIsClearedFirst() {
    // As after opening a model file that stored the Info tab while the Plot
    // tab is shown.
    qd::ModelState& m = app_->Model();
    m.marks[MenuMark::WindowsPlotTab] = false;
    m.marks[MenuMark::WindowsInfoTab] = true;
    app_->MainWindow().MarksChanged();

    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(app_->MainWindow().TabPanel1->currentIndex(), 0);
    ExpectTabMarks(false, false, false);

    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(app_->MainWindow().TabPanel1->currentIndex(), 2);
    ExpectTabMarks(false, false, true);
  }

  void tabClicksMoveTheMarks() {
    qd::Window1& window = app_->MainWindow();
    QTabBar* bar = window.TabPanel1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    ExpectTabMarks(false, false, true);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ExpectTabMarks(false, true, false);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ExpectTabMarks(true, false, false);
  }

  void exceptionInAHandlerShowsAMessageAndTheProgramGoesOn() {
    app_->Commands().Register(QStringLiteral("WindowsAbout"),
                              []() -> bool { throw std::runtime_error("handler failed"); });
    app_->Menus().Item(QStringLiteral("WindowsAbout"))->trigger();
    QCOMPARE(seam_->messages.size(), 1);
    QVERIFY(seam_->messages.front().contains(QStringLiteral("handler failed")));

    app_->Commands().Register(QStringLiteral("WindowsInspector"), []() -> bool { throw 42; });
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsInspector")), std::nullopt);
    QCOMPARE(seam_->messages.size(), 2);

    // Still running: the next command works.
    app_->Menus().Item(QStringLiteral("WindowsInfoTab"))->trigger();
    QCOMPARE(app_->MainWindow().TabPanel1->currentIndex(), 2);
  }

  void exceptionInAnEventShowsAMessageAndTheProgramGoesOn() {
    QTimer::singleShot(0, [] { throw std::logic_error("event failed"); });
    QTRY_COMPARE(seam_->messages.size(), 1);
    QVERIFY(seam_->messages.front().contains(QStringLiteral("event failed")));

    // A paint that throws is reported too, and the window still repaints.
    qd::Window1& window = app_->MainWindow();
    bool thrown = false;
    window.Canvas1->onPaint = [&thrown](QPainter&) {
      if (!thrown) {
        thrown = true;
        throw std::runtime_error("paint failed");
      }
    };
    window.Canvas1->repaint();
    QTRY_COMPARE(seam_->messages.size(), 2);
    QVERIFY(seam_->messages.back().contains(QStringLiteral("paint failed")));
    window.Canvas1->repaint();
    QTest::qWait(20);
    QCOMPARE(seam_->messages.size(), 2);

    // Faults in a burst give one message, not a stack of boxes.
    QTimer::singleShot(0, [] { throw std::runtime_error("first"); });
    QTimer::singleShot(0, [] { throw 7; });
    QTRY_COMPARE(seam_->messages.size(), 3);
    QTest::qWait(20);
    QCOMPARE(seam_->messages.size(), 3);
  }

  void closingTheMainWindowQuits() {
    QPointer<qd::Window1> window = &app_->MainWindow();
    window->TabPanel1->setCurrentIndex(2);
    QVERIFY(window->close());
    QVERIFY(app_->QuitRequested());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QVERIFY(app_->ExistingMainWindow() == nullptr);

    // Naming it again builds a fresh one from its design values; the marks
    // stay as they were.
    qd::Window1& fresh = app_->MainWindow();
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(fresh.TabPanel1->currentIndex(), 0);
    QCOMPARE(fresh.Canvas1->size(), QSize(1247, 650));
    ExpectTabMarks(false, false, true);
  }

  void modelFileNamedAtStartIsOpenedAfterTheStartValues() {
    // As main() hands over a file named on the command line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Model.qndl"));
    QVERIFY(QFile::copy(QStringLiteral(QD_TEST_DATA_DIR "/golden_model.qndl"), path));
    app_.reset();
    app_ = std::make_unique<qd::App>();
    app_->OpenDocumentWhenReady(path);
    app_->Start();

    qd::Window1& window = app_->MainWindow();
    QVERIFY(seam_->messages.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("My Model.qndl"));
    QVERIFY(!window.isWindowModified());
    // The file's canvas size, marks and log, not the start values.
    QCOMPARE(window.Canvas1->size(), QSize(1000, 600));
    QVERIFY(app_->Model().nlines > 0);
    QVERIFY(app_->Menus().Item(QStringLiteral("PlotBox"))->isChecked());
    QVERIFY(!app_->Menus().Item(QStringLiteral("PlotCircle"))->isChecked());
    QVERIFY(app_->Menus().Item(QStringLiteral("WindowsInfoTab"))->isChecked());
    QVERIFY(!app_->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
    QCOMPARE(window.TabPanel1->currentIndex(), 0);
    QVERIFY(QString::fromStdString(window.LogText()).endsWith(QStringLiteral("Step 1: ex = 0.25\n")));
    QCOMPARE(window.PopupMenu1->itemText(0), QStringLiteral("Triangle bisector 1"));
  }

  void foreignFileKeepsUntitledAndTheModel() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.qndl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some text\n");
    file.close();

    QFileOpenEvent event(path);  // as the desktop hands a file over
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    QCOMPARE(seam_->messages, QStringList{QStringLiteral("File is not a Quendalor 3 binary file.")});
    qd::Window1& window = app_->MainWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(window.Canvas1->size(), QSize(1247, 650));
    QCOMPARE(app_->Model().BoxCoords[0].x, 623.5);
    QVERIFY(app_->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
  }

  void unreadableFileShowsItsMessage() {
    app_->Event_OpenDocument(QStringLiteral(QD_TEST_DATA_DIR "/no-such-model.qndl"));
    QCOMPARE(seam_->messages.size(), 1);
    QVERIFY(!seam_->messages.front().isEmpty());
    QCOMPARE(app_->MainWindow().windowTitle(), QStringLiteral("Untitled"));
  }

 private:
  void ExpectTabMarks(bool plot, bool mohr, bool info) {
    qd::MenuBar1& menus = app_->Menus();
    QCOMPARE(menus.Item(QStringLiteral("WindowsPlotTab"))->isChecked(), plot);
    QCOMPARE(menus.Item(QStringLiteral("WindowsMohrsCircleTab"))->isChecked(), mohr);
    QCOMPARE(menus.Item(QStringLiteral("WindowsInfoTab"))->isChecked(), info);
    QCOMPARE(app_->Model().marks[MenuMark::WindowsPlotTab], plot);
    QCOMPARE(app_->Model().marks[MenuMark::WindowsMohrsCircleTab], mohr);
    QCOMPARE(app_->Model().marks[MenuMark::WindowsInfoTab], info);
  }

  std::unique_ptr<qd::test::FakeSeam> seam_;
  std::unique_ptr<qd::ScopedSeam> scoped_;
  std::unique_ptr<qd::App> app_;
};

QD_APP_TEST_MAIN(StartupTest)
#include "startup_test.moc"
