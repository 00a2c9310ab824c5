#pragma once
// LogArea: the Info log's text area. Students type their notes into it, and
// the program appends its entries at the end. Undo and Redo (their keys,
// Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y, and the context menu) act on the
// student's own edits alone: no program entry is ever undone, and appending
// one keeps what the student can undo and redo, the student's cursor and
// selection, and the place the student is reading (a view that shows the end
// of the log keeps showing it).
//
// The document's own undo history cannot do this: it holds every change in
// one line, and switching it off for the program's edits empties it. So the
// document keeps no history, and the area keeps one of the student's edits.
// Each change the document reports (contentsChange) is compared with a copy
// of the document as it stood before the change, which gives what the
// change removed; the copy is then brought up to date. The student's changes
// become undo steps; the program's, and those that undo and redo make, only
// update the copy. A change costs time in proportion to its own size, not to
// the log's; the copy holds the log's text a second time.
//
// The steps stay valid as entries arrive: a step covers text that stood
// before the end of the log when it was made, and the program only ever adds
// text after the end, which moves nothing before it.
//
//   log->AppendAsProgram([&](QTextDocument& doc) {
//     QTextCursor end(&doc);
//     end.movePosition(QTextCursor::End);
//     end.insertText(entry);
//   });

#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace qd {

class LogArea : public QTextEdit {
  Q_OBJECT

 public:
  explicit LogArea(QWidget* parent = nullptr);
  ~LogArea() override;

  // Runs `append` as the program's edit. It may only add text, with its
  // formats, at the end of the document, and change the formats of the
  // text it added.
  void AppendAsProgram(const std::function<void(QTextDocument&)>& append);

  // The student's edits: whether one can be undone or redone, and doing so.
  // The cursor goes to the end of the text put back.
  bool CanUndo() const;
  bool CanRedo() const;
  void UndoStudentEdit();
  void RedoStudentEdit();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The document reported a change (QTextDocument::contentsChange).
  void DocumentChanged(int from, int removed, int added);
  // Undoes (or redoes) the newest step and files it for the other way.
  void Revisit(bool undo);

  struct History;
  std::unique_ptr<History> history_;
};

}  // namespace qd
