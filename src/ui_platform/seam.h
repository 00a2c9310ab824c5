#pragma once
// Every message box, confirmation, file and colour dialog and hand-off to the desktop
// goes through this seam, so that tests can answer them without a modal loop.
// The program installs nothing: Seam() falls back to the Qt dialogs. A test
// installs a recording fake with ScopedSeam.

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

class QPrinter;

namespace qd {

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;

  // A modal message box with one text and an OK button.
  virtual void Message(const QString& text) = 0;
  // A modal confirmation with the caution icon, the message, an explanation
  // below it, a default "Yes" and a Cancel button. True for Yes.
  virtual bool ConfirmCaution(const QString& message, const QString& explanation) = 0;
  // The question before a file is replaced: the caution icon, the message,
  // the explanation, a Yes and a Cancel button. Cancel is both the
  // default and the Escape button, so that Enter pressed once too often after
  // the save dialog keeps the old file. True for Yes.
  virtual bool ConfirmReplace(const QString& message, const QString& explanation) = 0;
  // The open-file dialog offering files that match the name filter
  // ("Quendalor/binary (*.qndl)"). The chosen path, empty on Cancel.
  virtual QString OpenFileName(const QString& nameFilter) = 0;
  // The save-file dialog with the name filter, a proposed file name and the
  // file type's extension (".qndl"), which the dialog appends to a name typed
  // without one. It does not ask whether to replace a file: AskSaveFilePath
  // asks that about the name that will be written. The chosen path, empty on
  // Cancel.
  virtual QString SaveFileName(const QString& nameFilter, const QString& proposedName, const QString& extension) = 0;
  // Opens a file or web address with the desktop's default application (never
  // through a shell). False when the desktop could not open it.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // The modal colour picker, offering `initial`, with a prompt and no
  // transparency control. The chosen colour, nullopt on Cancel.
  virtual std::optional<QColor> SelectColor(const QColor& initial, const QString& prompt) = 0;
  // The print dialog for one document on `printer`, which it sets up (the
  // printer, the page, or a file to print into). False on Cancel.
  virtual bool PrintDialog(QPrinter& printer) = 0;
};

// The folder the file dialogs open in: the folder of the current model file
// once one has been opened or saved (SetDocumentFolder), else the user's home
// folder; never the folder the program was started from.
QString DialogStartFolder();
void SetDocumentFolder(const QString& folder);

// `path` with `extension` (".svg") appended when its file name has no
// extension of its own, that is no point at all, the rule of the file dialogs
// too; a name that has one keeps it ("plot.v2" stays as it is).
QString WithDefaultExtension(const QString& path, const QString& extension);

// Where to save a file of one type: the save dialog (SaveFileName), the
// type's extension appended to a name chosen without one, then, when a file
// of that final name exists, the question whether to replace it; Cancel
// there goes back to the dialog at that name. Every save asks through here.
// The path to write, empty when the user cancelled the dialog.
QString AskSaveFilePath(const QString& nameFilter, const QString& proposedName, const QString& extension);

// The seam in force: the installed one, else the Qt dialogs.
DialogSeam& Seam();

// Installs a seam (nullptr: back to the Qt dialogs) and returns the previous
// one. The caller keeps ownership.
DialogSeam* InstallSeam(DialogSeam* seam);

// Installs a seam for the lifetime of the guard object.
class ScopedSeam {
 public:
  explicit ScopedSeam(DialogSeam& seam) : previous_(InstallSeam(&seam)) {}
  ~ScopedSeam() { InstallSeam(previous_); }
  ScopedSeam(const ScopedSeam&) = delete;
  ScopedSeam& operator=(const ScopedSeam&) = delete;

 private:
  DialogSeam* previous_;
};

}  // namespace qd
