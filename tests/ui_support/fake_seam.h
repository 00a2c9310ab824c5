#pragma once
// A recording stand-in for the message boxes, file and colour dialogs and desktop
// hand-offs: it records every request and answers from its members, so no
// test ever blocks on a modal dialog. Install it with qd::ScopedSeam.

#include <QColor>
#include <QEventLoop>
#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "ui_platform/seam.h"

namespace qd::test {

class FakeSeam : public DialogSeam {
 public:
  struct FileRequest {
    QString nameFilter;
    QString proposedName;
    QString extension;  // the save dialog's default extension
  };

  void Message(const QString& text) override { messages << text; }

  bool ConfirmCaution(const QString& message, const QString& explanation) override {
    confirmations << (message + u'\n' + explanation);
    return confirmAnswer;
  }

  // Recorded with the other confirmations, in the order asked; counted too,
  // so that a test can tell the replace question from a caution.
  bool ConfirmReplace(const QString& message, const QString& explanation) override {
    ++replaceQuestions;
    confirmations << (message + u'\n' + explanation);
    return confirmAnswer;
  }

  QString OpenFileName(const QString& nameFilter) override {
    openRequests.append({nameFilter, {}, {}});
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
  }

  // Answers as the user typed it: the dialog's own appending of the
  // extension is left to the program's rule, which must append it too.
  QString SaveFileName(const QString& nameFilter, const QString& proposedName, const QString& extension) override {
    saveRequests.append({nameFilter, proposedName, extension});
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
  }

  bool OpenUrl(const QUrl& url) override {
    openedUrls << url;
    return openUrlAnswer;
  }

  std::optional<QColor> SelectColor(const QColor& initial, const QString& prompt) override {
    colorRequests.append({initial, prompt});
    if (colorAnswers.isEmpty()) return std::nullopt;
    return colorAnswers.takeFirst();
  }

  struct ColorRequest {
    QColor initial;
    QString prompt;
  };

  // Prints into the PDF file printPdfPath, on the paper printPage where one
  // is given, or cancels while printAnswer is false. Where printOpenMs is
  // given the dialog first stays open that long, or until printClosesWhen
  // holds, running the event loop as a modal dialog does: timers, a running
  // animation's among them, go on ticking behind it.
  bool PrintDialog(QPrinter& printer) override {
    ++printRequests;
    if (printOpenMs > 0) {
      QEventLoop open;
      QTimer closing;
      QObject::connect(&closing, &QTimer::timeout, &open, [&] {
        if (printClosesWhen && printClosesWhen()) open.quit();
      });
      closing.start(5);
      QTimer::singleShot(printOpenMs, &open, &QEventLoop::quit);
      open.exec();
    }
    if (!printAnswer) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printPdfPath);
    if (printPage) printer.setPageLayout(*printPage);
    return true;
  }

  QStringList messages;
  QStringList confirmations;
  bool confirmAnswer = true;
  int replaceQuestions = 0;
  QList<FileRequest> openRequests;
  QStringList openAnswers;  // taken in turn; Cancel when empty
  QList<FileRequest> saveRequests;
  QStringList saveAnswers;
  QList<QUrl> openedUrls;
  bool openUrlAnswer = true;
  QList<ColorRequest> colorRequests;
  QList<QColor> colorAnswers;  // taken in turn; Cancel when empty
  int printRequests = 0;
  bool printAnswer = true;
  QString printPdfPath;
  std::optional<QPageLayout> printPage;
  int printOpenMs = 0;
  std::function<bool()> printClosesWhen;
};

}  // namespace qd::test
