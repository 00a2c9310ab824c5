// The program as the desktop sees it: the icon on every window, the desktop
// file name that links the windows to the installed entry, the About window
// in the Help menu and closed by Escape, and file dialogs that open in the
// model file's folder, else in the home folder.

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "app/about_window.h"
#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/window1.h"
#include "ui_platform/seam.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }
  void cleanup() { f_.reset(); }

  void windowsCarryTheIconAndTheDesktopName() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.quendalor.Quendalor"));
    QVERIFY(!QGuiApplication::windowIcon().isNull());
    QVERIFY(!f_->Window().windowIcon().isNull());
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QVERIFY(!f_->app->About()->windowIcon().isNull());
    QCOMPARE(f_->app->About()->windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
  }

  void aboutSitsInTheHelpMenu() {
    QMenu* help = f_->app->Menus().Menu(QStringLiteral("HelpMenu"));
    QVERIFY(help->actions().contains(f_->app->Menus().Item(QStringLiteral("WindowsAbout"))));
    QMenu* windows = f_->app->Menus().Menu(QStringLiteral("WindowsMenu"));
    QVERIFY(!windows->actions().contains(f_->app->Menus().Item(QStringLiteral("WindowsAbout"))));
  }

  void escapeClosesAbout_data() {
    QTest::addColumn<bool>("focusOnCredits");
    QTest::newRow("window") << false;
    QTest::newRow("credits") << true;
  }

  void escapeClosesAbout() {
    QFETCH(bool, focusOnCredits);
    f_->app->Dispatch(QStringLiteral("WindowsAbout"));
    QPointer<qd::AboutWindow> about = f_->app->About();
    QVERIFY(about->isVisible());
    QWidget* target = focusOnCredits ? static_cast<QWidget*>(about->TextArea1) : about.data();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!about || !about->isVisible());
  }

  void fileDialogsOpenInTheModelsFolder() {
    QCOMPARE(qd::DialogStartFolder(), QDir::homePath());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("model.qndl"));
    QVERIFY(QFile::copy(qd::test::GoldenModelPath(), path));
    QVERIFY(f_->OpenFile(path));
    QCOMPARE(qd::DialogStartFolder(), QFileInfo(path).absolutePath());

    // Saved elsewhere: that folder from then on.
    QTemporaryDir other;
    f_->seam->saveAnswers << QDir(other.path()).filePath(QStringLiteral("copy.qndl"));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    QCOMPARE(qd::DialogStartFolder(), QFileInfo(other.path()).absoluteFilePath());

    // A refused file changes nothing; a new run starts from home again.
    QVERIFY(!f_->OpenFile(QStringLiteral("/dev/null")));
    QCOMPARE(qd::DialogStartFolder(), QFileInfo(other.path()).absoluteFilePath());
    f_->Restart();
    QCOMPARE(qd::DialogStartFolder(), QDir::homePath());
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
