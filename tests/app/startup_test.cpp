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
#include <memory>
#include <stdexcept>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

using qd::MenuMark;

// Checks the application and main window that a fresh fixture builds: the menu marks, which
// windows are visible, the model's start values, the canvas geometry, the tab commands, exception
// reporting, quitting, and documents opened at start-up. Each test gets its own AppFixture from
// init and drops it in cleanup, so no state carries from one test to the next. Commands go through
// app->Dispatch, which passes back the handler's true or false, or nullopt when the handler threw.
// Every user message lands in the fixture's seam->messages list, and the tests count it to check
// that each fault was reported exactly once.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // A new fixture for each test, so the marks, the window and the messages left by one test never
  // reach the next.
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }

  void cleanup() { f_.reset(); }

  void onlyPlotTabCheckedAfterStart() {
    // Walks every menu item; only the Plot tab item may be checked, and the loop below checks that
    // the model's mark array says the same.
    for (QAction* action : f_->app->Menus().Items())
      QCOMPARE(action->isChecked(), action->objectName() == QLatin1String("WindowsPlotTab"));
    // Indexes the mark array by the enum's value, covering all kMenuMarkCount marks.
    for (std::size_t i = 0; i < qd::kMenuMarkCount; ++i)
      QCOMPARE(f_->Model().marks.checked[i], static_cast<MenuMark>(i) == MenuMark::WindowsPlotTab);
    // Index 0 is the Plot tab; the tab tests below use 1 for Mohr's circle and 2 for Info.
    QCOMPARE(f_->Window().TabPanel1->currentIndex(), 0);
  }

  void noOtherWindowAfterStart() {
    // No drag prompt, no About window, no message: only the main window.
    QWidgetList shown;
    // Open menus are top-level widgets too, so they are left out; otherwise a popup would count as
    // a second window.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown << w;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front(), static_cast<QWidget*>(&f_->Window()));
    QVERIFY(f_->seam->messages.isEmpty());
    QCOMPARE(f_->Window().windowTitle(), QStringLiteral("Untitled"));
  }

  void startValues() {
    const qd::ModelState& m = f_->Model();
    QCOMPARE(m.nstep, 0);
    QCOMPARE(m.nlines, 0);
    QCOMPARE(m.nFrames, 100);
    QVERIFY(!m.HasObjects());
    QVERIFY(m.TriBisectors);
    QVERIFY(m.undeformedGray);
    QCOMPARE(m.UnDeformedOpacity, 20.0);
  }

  void canvasAtDesignSizeAndCentreInItsMiddle() {
    qd::Window1& window = f_->Window();
    QCOMPARE(window.Canvas1->size(), QSize(1247, 650));
    QCOMPARE(window.MohrCanvas->size(), QSize(1247, 650));
    // 623.5 and 325.0 are half of 1247 and 650, which puts BoxCoords[0] in the middle of the
    // canvas.
    QCOMPARE(f_->Model().BoxCoords[0].x, 623.5);
    QCOMPARE(f_->Model().BoxCoords[0].y, 325.0);
  }

  void isEventImplemented() {
    QVERIFY(qd::App::IsEventImplemented(QStringLiteral("Open")));
    QVERIFY(qd::App::IsEventImplemented(QStringLiteral("OpenDocument")));
    QVERIFY(!qd::App::IsEventImplemented(QStringLiteral("Close")));
    QVERIFY(!qd::App::IsEventImplemented(QStringLiteral("Activate")));
  }

  void tabItemShowsItsTab() {
    qd::Window1& window = f_->Window();
    // ExpectTabMarks takes the Plot, Mohr's circle and Info marks in that order, so Info at index
    // 2 reads (false, false, true).
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    f_->ExpectTabMarks(false, false, true);
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsMohrsCircleTab")), std::optional<bool>(true));
    QCOMPARE(window.TabPanel1->currentIndex(), 1);
    f_->ExpectTabMarks(false, true, false);
  }

  void tabItemOfTheShownTabDoesNothing() {
    // The Plot tab is already shown, so the handler returns false and leaves its mark set.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(false));
    QCOMPARE(f_->Window().TabPanel1->currentIndex(), 0);
    f_->ExpectTabMarks(true, false, false);

    // Even when its mark was cleared meanwhile (as a model file may do).
    f_->Model().marks[MenuMark::WindowsPlotTab] = false;
    // MarksChanged pushes the model's marks out to the menu; the dispatch that follows still
    // returns false and does not set the mark again.
    f_->Window().MarksChanged();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsPlotTab")), std::optional<bool>(false));
    f_->ExpectTabMarks(false, false, false);
  }

  void markSetWithoutItsTabIsClearedFirst() {
    // As after opening a model file that stored the Info tab while the Plot
    // tab is shown.
    qd::ModelState& m = f_->Model();
    m.marks[MenuMark::WindowsPlotTab] = false;
    m.marks[MenuMark::WindowsInfoTab] = true;
    f_->Window().MarksChanged();

    // The first dispatch finds Info marked while Plot is shown, so it clears the mark and returns
    // true without switching; only the second dispatch moves to index 2.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(f_->Window().TabPanel1->currentIndex(), 0);
    f_->ExpectTabMarks(false, false, false);

    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInfoTab")), std::optional<bool>(true));
    QCOMPARE(f_->Window().TabPanel1->currentIndex(), 2);
    f_->ExpectTabMarks(false, false, true);
  }

  void tabClicksMoveTheMarks() {
    qd::Window1& window = f_->Window();
    QTabBar* bar = window.TabPanel1->tabBar();
    // Clicks on tab centres go through the tab bar rather than the dispatcher, and the marks still
    // follow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    f_->ExpectTabMarks(false, false, true);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    f_->ExpectTabMarks(false, true, false);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    f_->ExpectTabMarks(true, false, false);
  }

  void exceptionInAHandlerShowsAMessageAndTheProgramGoesOn() {
    // Replaces the WindowsAbout handler with one that throws; triggering the menu item gives one
    // message that carries the exception's text.
    f_->app->Commands().Register(QStringLiteral("WindowsAbout"),
                              []() -> bool { throw std::runtime_error("handler failed"); });
    f_->app->Menus().Item(QStringLiteral("WindowsAbout"))->trigger();
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(f_->seam->messages.front().contains(QStringLiteral("handler failed")));

    // An exception that is not a std::exception is caught as well: Dispatch gives nullopt and a
    // second message is added.
    f_->app->Commands().Register(QStringLiteral("WindowsInspector"), []() -> bool { throw 42; });
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInspector")), std::nullopt);
    QCOMPARE(f_->seam->messages.size(), 2);

    // Still running: the next command works.
    f_->app->Menus().Item(QStringLiteral("WindowsInfoTab"))->trigger();
    QCOMPARE(f_->Window().TabPanel1->currentIndex(), 2);
  }

  void exceptionInAnEventShowsAMessageAndTheProgramGoesOn() {
    // This throw comes from the event loop, not from a command; QTRY_COMPARE keeps the loop
    // running until the message shows.
    QTimer::singleShot(0, [] { throw std::logic_error("event failed"); });
    QTRY_COMPARE(f_->seam->messages.size(), 1);
    QVERIFY(f_->seam->messages.front().contains(QStringLiteral("event failed")));

    // A paint that throws is reported too, and the window still repaints.
    qd::Window1& window = f_->Window();
    bool thrown = false;
    // Throws only on the first paint; the second repaint must then draw without a new message,
    // which the count staying at 2 shows.
    window.Canvas1->onPaint = [&thrown](QPainter&) {
      if (!thrown) {
        thrown = true;
        throw std::runtime_error("paint failed");
      }
    };
    window.Canvas1->repaint();
    QTRY_COMPARE(f_->seam->messages.size(), 2);
    QVERIFY(f_->seam->messages.back().contains(QStringLiteral("paint failed")));
    window.Canvas1->repaint();
    RunQueuedCalls();
    QCOMPARE(f_->seam->messages.size(), 2);

    // Faults in a burst give one message, not a stack of boxes.
    auto raised = std::make_shared<int>(0);
    // Both timers fire in the same pass and both run, so raised reaches 2, yet only one message is
    // added: the count goes to 3, not 4. The shared_ptr keeps the counter alive for as long as the
    // lambdas live.
    QTimer::singleShot(0, [raised] {
      ++*raised;
      throw std::runtime_error("first");
    });
    QTimer::singleShot(0, [raised] {
      ++*raised;
      throw 7;
    });
    QTRY_COMPARE(f_->seam->messages.size(), 3);
    QTRY_COMPARE(*raised, 2);
    RunQueuedCalls();
    QCOMPARE(f_->seam->messages.size(), 3);
  }

  void closingTheMainWindowQuits() {
    // A QPointer turns null when its object is deleted, so the isNull check shows that closing
    // destroys the window rather than hiding it.
    QPointer<qd::Window1> window = &f_->Window();
    // Showing Info sets its mark before the close; the fresh window then opens on tab 0 while the
    // marks still name Info.
    window->TabPanel1->setCurrentIndex(2);
    QVERIFY(f_->CloseMainWindow());
    QVERIFY(f_->app->QuitRequested());
    QVERIFY(window.isNull());
    QVERIFY(f_->app->ExistingMainWindow() == nullptr);

    // Naming it again builds a fresh one from its design values; the marks
    // stay as they were.
    qd::Window1& fresh = f_->Window();
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(fresh.TabPanel1->currentIndex(), 0);
    QCOMPARE(fresh.Canvas1->size(), QSize(1247, 650));
    f_->ExpectTabMarks(false, false, true);
  }

  void modelFileNamedAtStartIsOpenedAfterTheStartValues() {
    // As main() hands over a file named on the command line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Model.qndl"));
    QVERIFY(QFile::copy(QStringLiteral(QD_TEST_DATA_DIR "/golden_model.qndl"), path));
    // Replaces the fixture's App with a new one, then posts OpenDocument with zero delay so that
    // it runs after Start has set the start values; the app context drops the call if the App is
    // gone first.
    f_->app.reset();
    f_->app = std::make_unique<qd::App>();
    f_->app->Start();
    qd::App* app = f_->app.get();
    QTimer::singleShot(0, app, [app, path] { app->Event_OpenDocument(path); });
    QCoreApplication::processEvents();

    qd::Window1& window = f_->Window();
    QVERIFY(f_->seam->messages.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("My Model.qndl"));
    QVERIFY(!window.isWindowModified());
    // The file's canvas size, marks and log, not the start values.
    QCOMPARE(window.Canvas1->size(), QSize(1000, 600));
    QVERIFY(f_->Model().nlines > 0);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("PlotBox"))->isChecked());
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("PlotCircle"))->isChecked());
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsInfoTab"))->isChecked());
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
    // The file's Info mark is read in, yet the shown tab stays at index 0.
    QCOMPARE(window.TabPanel1->currentIndex(), 0);
    QVERIFY(QString::fromStdString(window.LogText()).endsWith(QStringLiteral("Step 1: ex = 0.25\n")));
    QCOMPARE(window.PopupMenu1->itemText(0), QStringLiteral("Triangle bisector 1"));
  }

  void foreignFileKeepsUntitledAndTheModel() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.qndl"));
    QVERIFY(qd::test::WriteFile(path, "just some text\n"));

    // Sending a QFileOpenEvent to the application instance follows the same path as a file handed
    // over by the desktop. A file without the expected content gives exactly one message and
    // leaves the untitled model, its canvas and its marks as they were.
    QFileOpenEvent event(path);  // as the desktop hands a file over
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    QCOMPARE(f_->seam->messages, QStringList{QStringLiteral("File is not a Quendalor 3 binary file.")});
    qd::Window1& window = f_->Window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(window.Canvas1->size(), QSize(1247, 650));
    QCOMPARE(f_->Model().BoxCoords[0].x, 623.5);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsPlotTab"))->isChecked());
  }

  void unreadableFileShowsItsMessage() {
    // A missing file gives one message; only that it is non-empty is checked, not its wording.
    f_->app->Event_OpenDocument(QStringLiteral(QD_TEST_DATA_DIR "/no-such-model.qndl"));
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(!f_->seam->messages.front().isEmpty());
    QCOMPARE(f_->Window().windowTitle(), QStringLiteral("Untitled"));
  }

 private:
  // Runs the calls queued so far (a fault is reported by one) and what they
  // queue in turn.
  static void RunQueuedCalls() {
    // Three rounds, so a call queued up to two levels deep by earlier calls also runs; anything
    // queued deeper is left waiting.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(StartupTest)
#include "startup_test.moc"
