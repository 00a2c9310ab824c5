#pragma once
// Reading back the PDF files the program writes, through poppler's pdftoppm.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qd::test {

// The first page of the PDF at 72 dots per inch (one point one pixel),
// written to `stem`.png and read back; a null image when poppler cannot
// render it.
inline QImage FirstPdfPage(const QString& pdf, const QString& stem) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace qd::test
