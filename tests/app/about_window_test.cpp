// The About window: one at a time, its version line and credits, closed by a
// press and built afresh next time, and built even without its logo.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include "app/about_window.h"
#include "app/app.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

// Each test gets a fresh application fixture, so no About window outlives the test that opened it.
class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }

  void cleanup() { f_.reset(); }

  // The lower-case second dispatch is also accepted, and it reuses the first window: only one
  // AboutWindow exists as a child of the main window.
  void oneAtATime() {
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsAbout")), std::optional<bool>(true));
    QPointer<qd::AboutWindow> first = f_->app->About();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(f_->app->Dispatch(QStringLiteral("windowsabout")), std::optional<bool>(true));
    QCOMPARE(f_->app->About(), first.data());
    QCOMPARE(f_->Window().findChildren<qd::AboutWindow*>().size(), 1);
  }

  void designValues() {
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    qd::AboutWindow* about = f_->app->About();
    QCOMPARE(about->objectName(), QStringLiteral("About_Window"));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quendalor"));
    // The window has a fixed design size in pixels, with the logo well and credits area at their
    // design positions.
    QCOMPARE(about->size(), QSize(296, 423));
    QVERIFY(about->windowFlags() & Qt::Tool);
    QCOMPARE(about->Label1->text(), QStringLiteral("Quendalor"));
    QCOMPARE(about->Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
    QVERIFY(!about->ImageWell1->pixmap().isNull());
    QCOMPARE(about->ImageWell1->geometry(), QRect(20, 36, 256, 151));
    QCOMPARE(about->TextArea1->geometry(), QRect(0, 314, 296, 89));
  }

  void creditsAreReadOnlyInFiveBlocks() {
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QTextEdit* credits = f_->app->About()->TextArea1;
    QVERIFY(credits->isReadOnly());
    // Blocks are split on blank lines, so five blocks means four blank-line gaps; blocks 1, 3 and
    // 4 carry the named credits and the citation.
    const QStringList blocks = credits->toPlainText().split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 5);
    QVERIFY(blocks[1].contains(QStringLiteral("Ramsay")));
    QVERIFY(blocks[3].contains(QStringLiteral("Ramsay")));
    QVERIFY(blocks[4].contains(QStringLiteral("cite")));

    credits->setFocus();
    const QString before = credits->toPlainText();
    // Typing into the focused read-only credits must leave the text unchanged.
    QTest::keyClicks(credits, QStringLiteral("typed"));
    QCOMPARE(credits->toPlainText(), before);
  }

  void pressClosesAndNextTimeIsFresh() {
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QPointer<qd::AboutWindow> first = f_->app->About();
    // This property marks the instance, so the window after the next dispatch can be told apart
    // from a reused one.
    first->setProperty("seen", true);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!first->isVisible());
    // The QPointer becomes null only once the closed window is actually deleted, after deferred
    // deletions are processed.
    qd::test::FlushDeferredDeletes();
    QVERIFY(first.isNull());
    QVERIFY(f_->app->About() == nullptr);

    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QVERIFY(f_->app->About() != nullptr);
    QVERIFY(!f_->app->About()->property("seen").isValid());
    QCOMPARE(f_->app->About()->Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
  }

  void pressOnALabelClosesToo() {
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QPointer<qd::AboutWindow> about = f_->app->About();
    // A press on a child label closes the window too.
    QTest::mouseClick(about->Label1, Qt::LeftButton);
    QVERIFY(!about->isVisible());
  }

  void opensWithoutItsLogo() {
    // Built directly with nullptr as its second argument, the window still shows its version line,
    // and its image well stays empty.
    qd::AboutWindow about(QStringLiteral("3.7.0"), nullptr);
    about.show();
    QVERIFY(about.isVisible());
    QVERIFY(about.ImageWell1->pixmap().isNull());
    QCOMPARE(about.Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
