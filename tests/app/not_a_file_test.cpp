// Paths that name no regular file (a named pipe, a device, a socket, a
// folder), handed over in each of the three ways a file comes in: from the
// command line or the desktop, through File > Open and through Import Text
// File. Each is refused at once with a message naming it; the open model and
// the window's title stay as they were, and nothing blocks.

#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "app/app.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

class NotAFileTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("pipe.qndl"))).constData(), 0600) == 0);
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.qndl")));
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socket_ >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(dir_.filePath(QStringLiteral("socket.qndl")));
    QVERIFY(static_cast<std::size_t>(path.size()) < sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.constData());
    QVERIFY(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
  }

  void cleanupTestCase() { ::close(socket_); }

  void refusedWithItsNameAndNothingChanges_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("path");
    const QStringList ways{QStringLiteral("command line"), QStringLiteral("FileOpen"),
                           QStringLiteral("FileImportTextFile")};
    for (const QString& way : ways) {
      const QStringList paths{dir_.filePath(QStringLiteral("pipe.qndl")), QStringLiteral("/dev/zero"),
                              dir_.filePath(QStringLiteral("socket.qndl")),
                              dir_.filePath(QStringLiteral("folder.qndl"))};
      for (const QString& path : paths)
        QTest::newRow(qPrintable(way + u' ' + QFileInfo(path).fileName())) << way << path;
    }
  }

  void refusedWithItsNameAndNothingChanges() {
    QFETCH(QString, way);
    QFETCH(QString, path);
    qd::test::AppFixture f;
    QVERIFY(f.OpenFile(qd::test::GoldenModelPath()));
    const QString title = f.Window().windowTitle();
    const std::int64_t nstep = f.Model().nstep;
    const std::string log = f.Window().LogText();
    f.seam->messages.clear();

    if (way == QLatin1String("command line")) {
      f.app->Event_OpenDocument(path);
    } else {
      f.seam->openAnswers << path;
      QCOMPARE(f.app->Dispatch(way), std::optional<bool>(false));
    }

    QCOMPARE(f.seam->messages.size(), 1);
    QVERIFY2(f.seam->messages.front().contains(QFileInfo(path).fileName()), qPrintable(f.seam->messages.front()));
    QCOMPARE(f.Window().windowTitle(), title);
    QCOMPARE(f.Model().nstep, nstep);
    QCOMPARE(f.Window().LogText(), log);
  }

 private:
  QTemporaryDir dir_;
  int socket_ = -1;
};

QD_APP_TEST_MAIN(NotAFileTest)
#include "not_a_file_test.moc"
