// The seven file types: every field exactly as declared, their order, and the
// dialog filters made from them.

#include <QTest>

#include "app/file_types.h"
#include "ui_support/app_test_main.h"

using qd::FileType;
using qd::FileTypes1;

// Checks the process-wide set of file types in FileTypes1. Before Initialize the set is empty and
// every accessor returns null; after it, seven entries hold exactly the tabled fields in a fixed
// order. Each later slot calls Initialize itself, and a second call keeps the same entries at the
// same addresses, so pointers taken from the accessors stay valid. The last slot checks the dialog
// name filters built from each type's semicolon-separated extension list, with look-up by name
// ignoring case.
class FileTypesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs private slots in declaration order, so this slot must stay first: every later
  // slot calls Initialize on the shared set, and nothing here resets it.
  void nothingBeforeInitialize() {
    // This program initializes the set only in the next test.
    QVERIFY(FileTypes1::AllFileTypes().empty());
    QVERIFY(FileTypes1::Text() == nullptr);
    QVERIFY(FileTypes1::QuendalorBinary() == nullptr);
    QVERIFY(FileTypes1::ImageSvg() == nullptr);
    // With no types loaded, a look-up by a known name gives an empty filter rather than failing.
    QVERIFY(FileTypes1::NameFilterFor("Quendalor/binary").isEmpty());
  }

  void everyFieldExact_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extensions");
    QTest::addColumn<QString>("macType");
    QTest::addColumn<QString>("macCreator");
    QTest::addColumn<QString>("uti");
    // The index column is the expected position in AllFileTypes. An empty uti means the type
    // declares none. Text and ImageSvg share "public.text", so the uti alone cannot tell types
    // apart.
    QTest::newRow("Text") << 0 << "text/plain"
                          << ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt"
                          << "TEXT" << "????" << "public.text";
    QTest::newRow("Pdf") << 1 << "application/pdf" << ".pdf" << "PDF " << "prvw" << "com.adobe.pdf";
    QTest::newRow("QuendalorBinary") << 2 << "Quendalor/binary" << ".qndl" << "TEXT" << "qndl" << "";
    QTest::newRow("ImageXPict") << 3 << "image/x-pict" << ".mac;.pict;.pic;.pct" << "PICT" << "????" << "";
    QTest::newRow("ImagePict") << 4 << "image/pict" << ".pict;.pic;.pct" << "PICT" << "ttxt" << "com.apple.pict";
    QTest::newRow("Png") << 5 << "image/png" << ".png" << "PNGf" << "ogle" << "public.png";
    QTest::newRow("ImageSvg") << 6 << "image/svg" << ".svg" << "SVG" << "text" << "public.text";
  }

  void everyFieldExact() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, extensions);
    QFETCH(QString, macType);
    QFETCH(QString, macCreator);
    QFETCH(QString, uti);
    FileTypes1::Initialize();
    const auto& all = FileTypes1::AllFileTypes();
    // The size is checked on every row, so an added or dropped type fails all seven rows, not just
    // one.
    QCOMPARE(all.size(), std::size_t{7});
    // Because the position comes from the data row, swapping two types in the program's table
    // fails both of their rows.
    const FileType* t = all[static_cast<std::size_t>(index)];
    QCOMPARE(QString::fromStdString(t->name), name);
    QCOMPARE(QString::fromStdString(t->extensions), extensions);
    QCOMPARE(QString::fromStdString(t->macType), macType);  // "PDF " keeps its blank, "SVG" has three letters
    QCOMPARE(QString::fromStdString(t->macCreator), macCreator);
    QCOMPARE(QString::fromStdString(t->uti), uti);
    // Fields outside the table are pinned too: no MIME type, no conformance list, and every type
    // is both imported and registered.
    QVERIFY(t->mimeType.empty());
    QVERIFY(t->conformsTo.empty());
    QVERIFY(t->imported);
    QVERIFY(t->registered);
  }

  void accessorsFollowTheOrder() {
    FileTypes1::Initialize();
    const auto& all = FileTypes1::AllFileTypes();
    const FileType* expected[] = {FileTypes1::Text(),       FileTypes1::Pdf(),       FileTypes1::QuendalorBinary(),
                                  FileTypes1::ImageXPict(), FileTypes1::ImagePict(), FileTypes1::Png(),
                                  FileTypes1::ImageSvg()};
    // These are pointer comparisons: each accessor must return the very object stored at that
    // slot, not an equal copy.
    for (std::size_t i = 0; i < 7; ++i) QCOMPARE(all[i], expected[i]);
  }

  void initializingTwiceChangesNothing() {
    FileTypes1::Initialize();
    const FileType* binary = FileTypes1::QuendalorBinary();
    FileTypes1::Initialize();
    QCOMPARE(FileTypes1::AllFileTypes().size(), std::size_t{7});
    // The same address after the second call shows that Initialize neither replaced nor duplicated
    // the entries.
    QCOMPARE(FileTypes1::QuendalorBinary(), binary);
  }

  void dialogFilters() {
    FileTypes1::Initialize();
    // NameFilter puts the type's name before its extensions turned into glob patterns, so ".qndl"
    // becomes "*.qndl" inside the parentheses.
    QCOMPARE(FileTypes1::QuendalorBinary()->NameFilter(), QStringLiteral("Quendalor/binary (*.qndl)"));
    QCOMPARE(FileTypes1::NameFilterFor("Quendalor/binary"), QStringLiteral("Quendalor/binary (*.qndl)"));
    QCOMPARE(FileTypes1::NameFilterFor("QUENDALOR/BINARY"), QStringLiteral("Quendalor/binary (*.qndl)"));
    QCOMPARE(FileTypes1::Pdf()->NameFilter(), QStringLiteral("application/pdf (*.pdf)"));
    QCOMPARE(FileTypes1::ImageSvg()->NameFilter(), QStringLiteral("image/svg (*.svg)"));
    // Several extensions keep their table order and are separated by single spaces:
    // ".mac;.pict;.pic;.pct" becomes "*.mac *.pict *.pic *.pct".
    QCOMPARE(FileTypes1::ImageXPict()->NameFilter(), QStringLiteral("image/x-pict (*.mac *.pict *.pic *.pct)"));

    const auto patterns = FileTypes1::Text()->Patterns();
    // The Text list splits into 17 patterns, each ".x" turned into "*.x": the first is from ".asc"
    // and the last from ".txt".
    QCOMPARE(patterns.size(), std::size_t{17});
    QCOMPARE(patterns.front(), QStringLiteral("*.asc"));
    QCOMPARE(patterns.back(), QStringLiteral("*.txt"));
    QVERIFY(FileTypes1::NameFilterFor("text/plain").startsWith(QStringLiteral("text/plain (*.asc *.ascii *.bas ")));
    // A name with no type gives an empty filter, the same as before Initialize.
    QVERIFY(FileTypes1::NameFilterFor("image/jpeg").isEmpty());
  }
};

QD_QT_TEST_MAIN(FileTypesTest, QCoreApplication)
#include "file_types_test.moc"
