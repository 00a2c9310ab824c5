#include "main_window/log_area.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace qd {

namespace {

// One run of a stretch of content: text in one character format, or a
// paragraph break with the formats of the paragraph that it begins (a
// paragraph's formats belong to the break before it: removing the break
// joins the paragraph to the one before, which keeps its own).
struct Piece {
  QString text;
  QTextCharFormat format;  // a break's: the new paragraph's character format
  bool paragraph = false;
  QTextBlockFormat blockFormat;

  bool operator==(const Piece& o) const {
    return paragraph == o.paragraph && text == o.text && format == o.format && blockFormat == o.blockFormat;
  }
};

// A stretch of a document's content, as much as a log has: text with its
// character formats and the paragraph breaks in it.
struct Stretch {
  std::vector<Piece> pieces;
  int length = 0;  // document positions it covers
  // A stretch that starts a paragraph also holds that paragraph's formats,
  // which no break inside it carries.
  bool startsParagraph = false;
  QTextBlockFormat headBlock;
  QTextCharFormat headChar;

  bool HasBreak() const {
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.paragraph; });
  }
  bool SameHead(const Stretch& o) const { return headBlock == o.headBlock && headChar == o.headChar; }
  bool operator==(const Stretch& o) const {
    return length == o.length && startsParagraph == o.startsParagraph && SameHead(o) && pieces == o.pieces;
  }

  void AddText(const QString& text, const QTextCharFormat& format) {
    // Typing adds a character at a time: one run per format, not per key.
    if (!pieces.empty() && !pieces.back().paragraph && pieces.back().format == format)
      pieces.back().text += text;
    else
      pieces.push_back({text, format, false, {}});
    length += static_cast<int>(text.size());
  }
  void AddBreak(const QTextBlock& paragraph) {
    pieces.push_back({QString(), paragraph.charFormat(), true, paragraph.blockFormat()});
    ++length;
  }
  // The content of `more` after this; the paragraph formats stay this one's.
  void Append(const Stretch& more) {
    for (const Piece& p : more.pieces) {
      if (p.paragraph) {
        pieces.push_back(p);
        ++length;
      } else {
        AddText(p.text, p.format);
      }
    }
  }
};

// Positions [from, to) of the document; `to` at most the position of the
// document's closing break, which is no content.
Stretch Read(const QTextDocument& doc, int from, int to) {
  Stretch s;
  QTextBlock block = doc.findBlock(from);
  if (block.position() == from) {
    s.startsParagraph = true;
    s.headBlock = block.blockFormat();
    s.headChar = block.charFormat();
  }
  for (; block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int a = std::max(fragment.position(), from);
      const int b = std::min(fragment.position() + fragment.length(), to);
      if (a < b) s.AddText(fragment.text().mid(a - fragment.position(), b - a), fragment.charFormat());
    }
    const int breakAt = block.position() + block.length() - 1;
    if (breakAt >= from && breakAt < to) s.AddBreak(block.next());
  }
  return s;
}

// Replaces `length` positions from `at` with the stretch, in one edit, and
// gives the paragraph at `at` the stretch's formats where `setHead`.
void Replace(QTextDocument& doc, int at, int length, const Stretch& s, bool setHead) {
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  cursor.setPosition(at);
  cursor.setPosition(at + length, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  for (const Piece& p : s.pieces) {
    if (p.paragraph)
      cursor.insertBlock(p.blockFormat, p.format);
    else
      cursor.insertText(p.text, p.format);
  }
  if (setHead && s.startsParagraph) {
    QTextCursor head(&doc);
    head.setPosition(at);
    if (head.blockFormat() != s.headBlock) head.setBlockFormat(s.headBlock);
    if (head.blockCharFormat() != s.headChar) head.setBlockCharFormat(s.headChar);
  }
  cursor.endEditBlock();
}

// One edit of the student's: `before` stood at `at`, `after` stands there.
struct Step {
  int at = 0;
  Stretch before;
  Stretch after;
};

// Typing on at the end of the last step, or deleting on next to it, makes
// one step of it, as editors do; a paragraph break ends the run.
bool Merge(Step& last, const Step& next) {
  const bool lastTypes = last.before.length == 0 && !last.after.HasBreak();
  const bool nextTypes = next.before.length == 0 && next.after.length > 0 && !next.after.HasBreak();
  if (lastTypes && nextTypes && next.at == last.at + last.after.length) {
    last.after.Append(next.after);
    return true;
  }
  const bool lastDeletes = last.after.length == 0 && !last.before.HasBreak();
  const bool nextDeletes = next.after.length == 0 && next.before.length > 0 && !next.before.HasBreak();
  if (!lastDeletes || !nextDeletes) return false;
  if (next.at == last.at) {  // Delete: the text after the last one
    last.before.Append(next.before);
    return true;
  }
  if (next.at + next.before.length == last.at) {  // Backspace: the text before it
    Stretch before = next.before;
    before.Append(last.before);
    last.before = std::move(before);
    last.after = next.after;
    last.at = next.at;
    return true;
  }
  return false;
}

}  // namespace

struct LogArea::History {
  // Who makes the change the document reports.
  enum class Writer { Student, Program, Revisit };

  // Marks the changes made while it lives as one writer's.
  class As {
   public:
    As(History& h, Writer writer) : h_(h), old_(h.writer) { h.writer = writer; }
    ~As() { h_.writer = old_; }
    As(const As&) = delete;
    As& operator=(const As&) = delete;

   private:
    History& h_;
    Writer old_;
  };

  // The document as it stood before the change being reported; the same as
  // the document otherwise.
  QTextDocument copy;
  std::vector<Step> undo;
  std::vector<Step> redo;
  Writer writer = Writer::Student;
  // Whether the last undo step may take in the student's next change.
  bool mergeable = false;
};

LogArea::LogArea(QWidget* parent) : QTextEdit(parent), history_(std::make_unique<History>()) {
  // The document's own history would hold the program's entries too; the
  // area keeps the student's.
  setUndoRedoEnabled(false);
  history_->copy.setUndoRedoEnabled(false);
  connect(document(), &QTextDocument::contentsChange, this, &LogArea::DocumentChanged);
}

void LogArea::DocumentChanged(int from, int removed, int added) {
  History& h = *history_;
  QTextDocument& doc = *document();
  // Both counts may take in the closing break of the document, which is no
  // content.
  const int oldEnd = h.copy.characterCount() - 1;
  const int newEnd = doc.characterCount() - 1;
  const int oldTo = std::min(from + removed, oldEnd);
  const int newTo = std::min(from + added, newEnd);
  if (from < 0 || from > oldTo || from > newTo || oldEnd - oldTo != newEnd - newTo) {
    // A report that does not fit the copy: start again from the document as
    // it stands, without steps that might no longer fit it.
    h.undo.clear();
    h.redo.clear();
    h.mergeable = false;
    h.copy.clear();
    Replace(h.copy, 0, 0, Read(doc, 0, newEnd), true);
    return;
  }
  Step step;
  step.at = from;
  if (h.writer == History::Writer::Student) step.before = Read(h.copy, from, oldTo);
  step.after = Read(doc, from, newTo);
  Replace(h.copy, from, oldTo - from, step.after, true);
  if (h.writer != History::Writer::Student || step.before == step.after) return;
  h.redo.clear();
  if (h.mergeable && !h.undo.empty() && Merge(h.undo.back(), step)) return;
  h.undo.push_back(std::move(step));
  h.mergeable = true;
}

LogArea::~LogArea() {
  // The document outlives the history by a little: it goes with the text
  // edit's parts.
  disconnect(document(), nullptr, this, nullptr);
}

void LogArea::AppendAsProgram(const std::function<void(QTextDocument&)>& append) {
  QScrollBar* bar = verticalScrollBar();
  const int reading = bar->value();
  const bool atEnd = reading >= bar->maximum();
  const int anchor = textCursor().anchor();
  const int position = textCursor().position();
  {
    const History::As marked(*history_, History::Writer::Program);
    QTextCursor edit(document());
    edit.beginEditBlock();  // one change to report
    append(*document());
    edit.endEditBlock();
  }
  history_->mergeable = false;

  // Text added at the cursor carries it along: put it back.
  if (textCursor().anchor() != anchor || textCursor().position() != position) {
    QTextCursor cursor(document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
  }
  // A view of the end follows the log; any other stays on its text.
  if (atEnd) {
    document()->documentLayout()->documentSize();  // lays out the new entry
    bar->setValue(bar->maximum());
  } else {
    bar->setValue(reading);
  }
}

bool LogArea::CanUndo() const { return !history_->undo.empty(); }

bool LogArea::CanRedo() const { return !history_->redo.empty(); }

void LogArea::UndoStudentEdit() { Revisit(true); }

void LogArea::RedoStudentEdit() { Revisit(false); }

void LogArea::Revisit(bool undo) {
  History& h = *history_;
  std::vector<Step>& from = undo ? h.undo : h.redo;
  if (from.empty()) return;
  Step step = std::move(from.back());
  from.pop_back();
  const Stretch& gone = undo ? step.after : step.before;
  const Stretch& back = undo ? step.before : step.after;
  {
    const History::As marked(h, History::Writer::Revisit);
    // The paragraph's formats only where the step changed them: the
    // program may have set them since.
    Replace(*document(), step.at, gone.length, back, !step.before.SameHead(step.after));
  }
  h.mergeable = false;
  QTextCursor cursor(document());
  cursor.setPosition(step.at + back.length);
  setTextCursor(cursor);
  (undo ? h.redo : h.undo).push_back(std::move(step));
}

namespace {

// Redo is Ctrl+Shift+Z and Ctrl+Y, as the manual gives it, whatever the
// desktop's key scheme: the Linux schemes bind Redo to Ctrl+Shift+Z alone.
bool IsRedoKey(const QKeyEvent* event) {
  if (event->matches(QKeySequence::Redo)) return true;
  return event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

bool LogArea::event(QEvent* event) {
  // The log's own keys come before any shortcut of the window that might
  // take the same key; the text edit claims Undo and the scheme's Redo itself.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly() && IsRedoKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QTextEdit::event(event);
}

void LogArea::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && event == QKeySequence::Undo) {
    UndoStudentEdit();
    event->accept();
  } else if (!isReadOnly() && IsRedoKey(event)) {
    RedoStudentEdit();
    event->accept();
  } else {
    QTextEdit::keyPressEvent(event);
  }
}

void LogArea::contextMenuEvent(QContextMenuEvent* event) {
  // The standard menu, with Undo and Redo acting on the student's edits.
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  const auto ours = [this, &menu](const char* name, bool enabled, void (LogArea::*slot)()) {
    QAction* standard = menu->findChild<QAction*>(QString::fromLatin1(name));
    if (!standard) return;
    auto* action = new QAction(standard->icon(), standard->text(), menu.get());
    action->setObjectName(standard->objectName());
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
    menu->insertAction(standard, action);
    delete standard;
  };
  ours("edit-undo", CanUndo(), &LogArea::UndoStudentEdit);
  ours("edit-redo", CanRedo(), &LogArea::RedoStudentEdit);
  menu->exec(event->globalPos());
}

}  // namespace qd
