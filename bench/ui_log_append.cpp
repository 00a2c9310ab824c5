// The Info log with a long run behind it (100, 1 000 and 10 000 step
// entries) while the student works in it: one more step entry, which every
// single step and an animation's end pay; a key typed in the middle of the
// log; and Undo with Redo of the student's note at its top. Each with the
// repaint that follows. Run with QT_QPA_PLATFORM=offscreen.
//
// The log keeps the student's undo history beside a copy of its text. The
// entry and the key also run with that history switched off (second
// argument 0: the area's handler of document changes disconnected), which
// leaves what Qt itself spends. Targets: an entry costs about the same at
// any length (10 000 entries within 3x of 100), and the history adds at
// most a fifth to Qt's own work. A key or an undo near the top of a long
// log costs Qt a new layout of the text below it, whatever keeps the history.
//
// A step entry also sets the status field under the plot, whichever tab
// shows. Target: the entry with the Plot tab showing and a step with the
// Mohr tab showing each cost at most 1.03 times what they cost at commit
// bd45dff, where the field was a QLineEdit, timed in alternate rounds with
// a build of that commit (this file copied in), pinned to one core.
//
// The times are the process's CPU time, all its threads together: the
// repaints may hand blends to Qt's pool or run on one of its threads.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "app/app.h"
#include "bench_support.h"
#include "display/canvas_logic.h"
#include "main_window/window1.h"
#include "model/add_objects.h"
#include "model/single_step.h"

namespace {

// A started program whose log holds `entries` single step entries, read in
// at once as a model file's log is, with the Info tab showing; the student
// has typed a note at the top, selected a few characters in the middle and
// reads there.
struct LongLog {
  qd::App app;
  qd::Window1* window = nullptr;
  qd::LogArea* log = nullptr;

  LongLog(int entries, bool history) {
    app.Start();
    window = &app.MainWindow();
    qd::ObjectChoice choice;
    choice.box = choice.circle = choice.triangle = choice.lines = true;
    choice.angleTexts = {"30", "-60", "", ""};
    qd::AddObjects(app.Model(), *window, choice);
    qd::PlaceObjectsDrag(app.Model(), 523, 225, 723, 425);
    qd::EndPlacing(app.Model(), *window);
    log = window->TextArea1;
    if (!history) QObject::disconnect(log->document(), &QTextDocument::contentsChange, log, nullptr);
    const std::string run = window->LogText();
    window->RecordStep(qd::LogEntryKind::SingleStep);
    const std::string entry = window->LogText().substr(run.size());
    std::string text;
    for (int i = 1; i < entries; ++i) text += entry;
    window->AppendLogText(text);

    window->TabPanel1->setCurrentIndex(2);
    window->show();
    QCoreApplication::processEvents();
    log->setFocus();
    log->moveCursor(QTextCursor::Start);
    for (const char c : std::string("my note")) Key(c);
    QTextCursor middle(log->document());
    middle.setPosition(log->document()->characterCount() / 2);
    middle.setPosition(middle.position() + 5, QTextCursor::KeepAnchor);
    log->setTextCursor(middle);
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
  }

  void Key(char c) const {
    // Qt's key codes of letters and the blank are their upper-case ASCII.
    QKeyEvent press(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(log, &press);
  }
};

void Entries(benchmark::internal::Benchmark* b) {
  for (const int entries : {100, 1000, 10000}) b->Args({entries, 1});
}
void EntriesWithAndWithout(benchmark::internal::Benchmark* b) {
  for (const int entries : {100, 1000, 10000})
    for (const int history : {1, 0}) b->Args({entries, history});
}

// One more step entry behind the student's work, and the repaint after it.
void BM_EntryOnALongLog(benchmark::State& state) {
  LongLog f(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    f.window->RecordStep(qd::LogEntryKind::SingleStep);
    QCoreApplication::processEvents();
  }
  state.counters["chars"] = f.log->document()->characterCount();
}
BENCHMARK(BM_EntryOnALongLog)
    ->Apply(EntriesWithAndWithout)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// A key typed into the middle of the log, and the repaint after it.
void BM_KeyInALongLog(benchmark::State& state) {
  LongLog f(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    f.Key('x');
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_KeyInALongLog)
    ->Apply(EntriesWithAndWithout)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The same entry with the Plot tab showing, where the status field under
// the plot shows the entry's line: the line is the one it already shows, as
// it is whenever a step leaves the lines of no finite elongation where they
// were, and costs no repaint of the field.
void BM_EntryOnThePlotTab(benchmark::State& state) {
  LongLog f(100, true);
  f.window->TabPanel1->setCurrentIndex(0);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    f.window->RecordStep(qd::LogEntryKind::SingleStep);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_EntryOnThePlotTab)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A simple shear step with the Mohr tab showing: the step, its entry, and
// the repaint of the Mohr circle. The status field on the hidden Plot tab
// still takes the step's line, which here changes with every step, as the
// steps shear back and forth between two states.
void BM_StepOnTheMohrTab(benchmark::State& state) {
  LongLog f(100, true);
  qd::ModelState& m = f.app.Model();
  m.gam = 0.5;
  qd::ApplySingleStep(m, *f.window, qd::StepKind::Simple);
  f.window->TabPanel1->setCurrentIndex(1);
  QCoreApplication::processEvents();
  double gamma = 0.25;
  for (auto _ : state) {
    m.gam = gamma;
    gamma = -gamma;
    qd::ApplySingleStep(m, *f.window, qd::StepKind::Simple);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_StepOnTheMohrTab)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Undo and Redo of the note at the top of the log.
void BM_UndoRedoInALongLog(benchmark::State& state) {
  LongLog f(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    f.log->UndoStudentEdit();
    f.log->RedoStudentEdit();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_UndoRedoInALongLog)->Apply(Entries)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

QD_BENCHMARK_QT_MAIN()
