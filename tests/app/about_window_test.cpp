// The About window: one at a time, its version line and credits, closed by a
// press and built afresh next time, and built even without its logo.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include "app/about_window.h"
#include "app/app.h"
#include "main_window/window1.h"
#include "ui_support/app_test_main.h"
#include "ui_support/fake_seam.h"

class AboutWindowTest : public QObject {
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

  void oneAtATime() {
    QCOMPARE(app_->Dispatch(QStringLiteral("WindowsAbout")), std::optional<bool>(true));
    QPointer<qd::AboutWindow> first = app_->About();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(app_->Dispatch(QStringLiteral("windowsabout")), std::optional<bool>(true));
    QCOMPARE(app_->About(), first.data());
    QCOMPARE(app_->MainWindow().findChildren<qd::AboutWindow*>().size(), 1);
  }

  void designValues() {
    app_->Dispatch(QStringLiteral("WindowsAbout"));
    qd::AboutWindow* about = app_->About();
    QCOMPARE(about->objectName(), QStringLiteral("About_Window"));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quendalor"));
    QCOMPARE(about->size(), QSize(296, 423));
    QVERIFY(about->windowFlags() & Qt::Tool);
    QCOMPARE(about->Label1->text(), QStringLiteral("Quendalor"));
    QCOMPARE(about->Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
    QVERIFY(!about->ImageWell1->pixmap().isNull());
    QCOMPARE(about->ImageWell1->geometry(), QRect(20, 36, 256, 151));
    QCOMPARE(about->TextArea1->geometry(), QRect(0, 314, 296, 89));
  }

  void creditsAreReadOnlyInFiveBlocks() {
    app_->Dispatch(QStringLiteral("WindowsAbout"));
    QTextEdit* credits = app_->About()->TextArea1;
    QVERIFY(credits->isReadOnly());
    const QStringList blocks = credits->toPlainText().split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 5);
    QVERIFY(blocks[1].contains(QStringLiteral("Ramsay")));
    QVERIFY(blocks[3].contains(QStringLiteral("Ramsay")));
    QVERIFY(blocks[4].contains(QStringLiteral("cite")));

    credits->setFocus();
    const QString before = credits->toPlainText();
    QTest::keyClicks(credits, QStringLiteral("typed"));
    QCOMPARE(credits->toPlainText(), before);
  }

  void pressClosesAndNextTimeIsFresh() {
    app_->Dispatch(QStringLiteral("WindowsAbout"));
    QPointer<qd::AboutWindow> first = app_->About();
    first->setProperty("seen", true);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(app_->About() == nullptr);

    app_->Dispatch(QStringLiteral("WindowsAbout"));
    QVERIFY(app_->About() != nullptr);
    QVERIFY(!app_->About()->property("seen").isValid());
    QCOMPARE(app_->About()->Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
  }

  void pressOnALabelClosesToo() {
    app_->Dispatch(QStringLiteral("WindowsAbout"));
    QPointer<qd::AboutWindow> about = app_->About();
    QTest::mouseClick(about->Label1, Qt::LeftButton);
    QVERIFY(!about->isVisible());
  }

  void opensWithoutItsLogo() {
    qd::AboutWindow about(QStringLiteral("3.7.0"), nullptr);
    about.show();
    QVERIFY(about.isVisible());
    QVERIFY(about.ImageWell1->pixmap().isNull());
    QCOMPARE(about.Label2->text(), QStringLiteral("v. 3.7.0 (64 bit)"));
  }

 private:
  std::unique_ptr<qd::test::FakeSeam> seam_;
  std::unique_ptr<qd::ScopedSeam> scoped_;
  std::unique_ptr<qd::App> app_;
};

QD_APP_TEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
