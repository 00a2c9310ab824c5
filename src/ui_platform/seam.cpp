#include "ui_platform/seam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace qd {

namespace {

// Dialogs belong to the window in front, so that they come up over it.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// A Yes / Cancel question with the caution icon; Escape always cancels, Enter
// presses `defaultButton`.
bool AskCaution(const QString& message, const QString& explanation, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), message,
                  QMessageBox::Yes | QMessageBox::Cancel, DialogParent());
  box.setInformativeText(explanation);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Yes;
}

class QtDialogSeam final : public DialogSeam {
 public:
  void Message(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    DialogParent());
    // Messages can carry file names and text from files: never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

  bool ConfirmCaution(const QString& message, const QString& explanation) override {
    return AskCaution(message, explanation, QMessageBox::Yes);
  }

  bool ConfirmReplace(const QString& message, const QString& explanation) override {
    return AskCaution(message, explanation, QMessageBox::Cancel);
  }

  QString OpenFileName(const QString& nameFilter) override {
    return QFileDialog::getOpenFileName(DialogParent(), QString(), DialogStartFolder(), nameFilter);
  }

  QString SaveFileName(const QString& nameFilter, const QString& proposedName, const QString& extension) override {
    const QFileInfo proposed(QDir(DialogStartFolder()).filePath(proposedName));
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The desktop's own dialog would ask about the name as typed, and Qt
    // appends the extension only after it: the program asks itself, about
    // the name it writes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(extension.startsWith(u'.') ? extension.mid(1) : extension);
    dialog.setNameFilter(nameFilter);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
  }

  bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

  std::optional<QColor> SelectColor(const QColor& initial, const QString& prompt) override {
    const QColor chosen = QColorDialog::getColor(initial, DialogParent(), prompt);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }

  bool PrintDialog(QPrinter& printer) override {
    QPrintDialog dialog(&printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
  }
};

// The question before a save replaces a file, naming the file and its folder.
QString ReplaceQuestion(const QString& path) {
  const QFileInfo file(path);
  return QStringLiteral("A file named \"%1\" already exists in \"%2\".")
      .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

QString ReplaceExplanation() { return QStringLiteral("Do you want to replace it?"); }

DialogSeam* g_installed = nullptr;
QString g_documentFolder;

}  // namespace

QString DialogStartFolder() {
  if (!g_documentFolder.isEmpty() && QFileInfo(g_documentFolder).isDir()) return g_documentFolder;
  return QDir::homePath();
}

void SetDocumentFolder(const QString& folder) { g_documentFolder = folder; }

QString WithDefaultExtension(const QString& path, const QString& extension) {
  const QString name = QFileInfo(path).fileName();
  if (name.isEmpty() || name.contains(u'.')) return path;
  return path + extension;
}

QString AskSaveFilePath(const QString& nameFilter, const QString& proposedName, const QString& extension) {
  QString proposed = proposedName;
  for (;;) {
    const QString path = WithDefaultExtension(Seam().SaveFileName(nameFilter, proposed, extension), extension);
    if (path.isEmpty()) return {};
    // A folder is no file to replace: the write says why it cannot.
    const QFileInfo file(path);
    if (!file.exists() || file.isDir() || Seam().ConfirmReplace(ReplaceQuestion(path), ReplaceExplanation()))
      return path;
    proposed = path;
  }
}

DialogSeam& Seam() {
  static QtDialogSeam qtDialogs;
  return g_installed ? *g_installed : qtDialogs;
}

DialogSeam* InstallSeam(DialogSeam* seam) {
  DialogSeam* previous = g_installed;
  g_installed = seam;
  return previous;
}

}  // namespace qd
