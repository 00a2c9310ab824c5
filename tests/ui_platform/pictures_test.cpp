// The picture accessors: loaded once and then held, tried again while loads
// fail; the two shipped pictures and the cursor's hot spot.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "ui_platform/pictures.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

// Tests the picture accessors: a HeldPicture loads its file on the first Get, then returns that
// same pixmap, and Loads counts every load it tried. A missing or unreadable file gives null and
// is tried again on each Get. The shipped pictures and the cross-hair cursor are checked for size,
// identity and hot spot.
class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void heldAfterTheFirstLoad() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));

    qd::HeldPicture held(path);
    const QPixmap* first = held.Get();
    QVERIFY(first != nullptr);
    QCOMPARE(first->size(), QSize(4, 3));
    QCOMPARE(held.Get(), first);
    QCOMPARE(held.Loads(), 1);

    // Once held, the file no longer matters.
    QVERIFY(QFile::remove(path));
    QCOMPARE(held.Get(), first);
    QCOMPARE(held.Loads(), 1);
  }

  void triedAgainWhileLoadsFail() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("late.png"));
    qd::HeldPicture held(path);
    QVERIFY(held.Get() == nullptr);
    QVERIFY(held.Get() == nullptr);
    QCOMPARE(held.Loads(), 2);

    // Text bytes under a .png name exist but do not decode, so this is the third failed load.
    QVERIFY(qd::test::WriteFile(path, "not a picture"));
    QVERIFY(held.Get() == nullptr);
    QCOMPARE(held.Loads(), 3);

    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, "PNG"));
    QVERIFY(held.Get() != nullptr);
    // The fourth load succeeds; the next Get returns the held picture and leaves the count at 4.
    QCOMPARE(held.Loads(), 4);
    QVERIFY(held.Get() != nullptr);
    QCOMPARE(held.Loads(), 4);
  }

  void shippedPictures() {
    const QPixmap* logo = qd::QuendalorLogo();
    QVERIFY(logo != nullptr);
    QCOMPARE(logo->size(), QSize(256, 151));
    QCOMPARE(qd::QuendalorLogo(), logo);

    const QPixmap* cross = qd::crossCursImg();
    QVERIFY(cross != nullptr);
    QCOMPARE(cross->size(), QSize(17, 17));
    QCOMPARE(qd::crossCursImg(), cross);

    const QCursor cursor = qd::CrossHairCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    // (8, 8) is the middle pixel of a 17 by 17 picture, counting from 0.
    QCOMPARE(cursor.hotSpot(), QPoint(8, 8));
  }
};

QD_QT_TEST_MAIN(PicturesTest, QApplication)
#include "pictures_test.moc"
