// The style palette: its form, the reload on showing and activation that
// writes nothing, every edit landing in its own model value with its repaint,
// the colour swatches and the picker, the Lines rows, and the palette's life
// under Windows > Inspector, its close button and the program's quit.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/menu_bar.h"
#include "inspector/colour_swatch.h"
#include "main_window/canvas.h"
#include "inspector/inspector.h"
#include "display/plot_builder.h"
#include "model/model_file.h"
#include "model/shear_steps.h"
#include "model/start_values.h"
#include "support/fake_observer.h"
#include "ui_support/app_test_main.h"
#include "ui_support/dialog_fixture.h"
#include "ui_support/paint_counter.h"

using qd::ColourSwatch;
using qd::ControlKind;
using qd::ControlDefinition;
using qd::Inspector;
using qd::MenuMark;
using qd::ModelState;
using qd::StyleField;
using qd::StyleOf;

namespace {

std::vector<std::uint8_t> Saved(const ModelState& m) { return qd::WriteBinaryStream(m, {1247, 650}, "log"); }

std::vector<ControlDefinition> ControlsOfKind(ControlKind kind) {
  std::vector<ControlDefinition> found;
  for (const ControlDefinition& definition : qd::InspectorControls())
    if (definition.kind == kind) found.push_back(definition);
  return found;
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

// The designed top left of a group box, in window coordinates.
QPoint GroupPlace(const char* group) {
  for (const ControlDefinition& g : qd::InspectorControls())
    if (std::string_view(g.name) == group) return g.place.topLeft();
  return {};
}

}  // namespace

class InspectorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    seam_ = std::make_unique<qd::test::FakeSeam>();
    scoped_ = std::make_unique<qd::ScopedSeam>(*seam_);
    qd::ApplyStartValues(model_, 1247, 650);
    palette_ = std::make_unique<Inspector>(model_, [this]() -> qd::ModelObserver& { return observer_; }, nullptr);
    palette_->ShowPalette();
    Reset();
  }
  void cleanup() {
    palette_.reset();
    scoped_.reset();
    seam_.reset();
    model_ = ModelState{};
  }

  // --- The form ---------------------------------------------------------------------

  void formFollowsItsTable() {
    Inspector& p = *palette_;
    QCOMPARE(p.windowTitle(), QStringLiteral("Inspector"));
    QCOMPARE(p.size(), QSize(312, 417));
    QCOMPARE(p.minimumSize(), p.maximumSize());
    QVERIFY(p.windowFlags() & Qt::Tool);
    QVERIFY(p.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(p.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(Inspector::IsEventImplemented(QStringLiteral("activate")));
    QVERIFY(Inspector::IsEventImplemented(QStringLiteral("CancelClose")));
    QVERIFY(!Inspector::IsEventImplemented(QStringLiteral("Open")));
    QCOMPARE(p.TabPanel1->count(), 3);
    QCOMPARE(p.TabPanel1->tabText(0), QStringLiteral("Objects"));
    QCOMPARE(p.TabPanel1->tabText(1), QStringLiteral("More Objects"));
    QCOMPARE(p.TabPanel1->tabText(2), QStringLiteral("Strain"));
    QCOMPARE(p.TabPanel1->currentIndex(), 0);
    QCOMPARE(p.TabPanel1->size(), QSize(286, 389));
    QCOMPARE(qd::InspectorControls().size(), std::size_t{75});  // with the tab panel, 76

    // Each control: its kind, page, group, size and place relative to its
    // group box (or to the other controls on its page), and its caption.
    for (const ControlDefinition& definition : qd::InspectorControls()) {
      QWidget* w = p.Control<QWidget>(definition.name);
      QVERIFY2(w, definition.name);
      // A pop-up menu may be wider than designed, so that its longest row
      // shows whole; it keeps its height and still covers its designed place.
      const bool popup = definition.kind == ControlKind::PopupMenu;
      const QRect designed(definition.place.topLeft() - (definition.group ? GroupPlace(definition.group) : QPoint()),
                           definition.place.size());
      if (popup) {
        QCOMPARE(w->height(), definition.place.height());
        QVERIFY2(w->width() >= w->sizeHint().width(), definition.name);
        if (definition.group) QVERIFY2(w->geometry().contains(designed), definition.name);
        QVERIFY2(w->geometry().right() < w->parentWidget()->width() - 2, definition.name);
        for (const QWidget* sibling : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (sibling != w && sibling->isVisibleTo(&p))
            QVERIFY2(!sibling->geometry().intersects(w->geometry()),
                     qPrintable(QString::fromLatin1(definition.name) + u' ' + sibling->objectName()));
      } else {
        QCOMPARE(w->size(), definition.place.size());
      }
      // On its page: the page widget is an ancestor.
      QVERIFY2(p.TabPanel1->widget(static_cast<int>(definition.page))->isAncestorOf(w), definition.name);
      if (definition.group) {
        QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(definition.group));
        if (!popup) QCOMPARE(w->pos(), designed.topLeft());
      } else {
        const QWidget* page = p.TabPanel1->widget(static_cast<int>(definition.page));
        QCOMPARE(w->parentWidget(), page);
      }
      const QString text = QString::fromLatin1(definition.text);
      switch (definition.kind) {
        case ControlKind::GroupBox:
          QVERIFY(qobject_cast<QGroupBox*>(w));
          QCOMPARE(static_cast<QGroupBox*>(w)->title(), text);
          QVERIFY(w->font().bold());
          break;
        case ControlKind::Label:
          QVERIFY(qobject_cast<QLabel*>(w));
          QCOMPARE(static_cast<QLabel*>(w)->text(), text);
          QVERIFY(!w->font().bold());
          break;
        case ControlKind::TextField: QVERIFY(qobject_cast<QLineEdit*>(w)); break;
        case ControlKind::Swatch: QVERIFY(qobject_cast<ColourSwatch*>(w)); break;
        case ControlKind::PopupMenu:
          QVERIFY(qobject_cast<QComboBox*>(w));
          QCOMPARE(static_cast<QComboBox*>(w)->count(), text.split(u'|').size());
          QCOMPARE(static_cast<QComboBox*>(w)->itemText(0), text.split(u'|').front());
          break;
        case ControlKind::CheckBox: QVERIFY(qobject_cast<QCheckBox*>(w)); QCOMPARE(static_cast<QCheckBox*>(w)->text(), text); break;
        case ControlKind::RadioButton: QVERIFY(qobject_cast<QRadioButton*>(w)); QCOMPARE(static_cast<QRadioButton*>(w)->text(), text); break;
      }
    }
    // Controls on a page keep their designed distances from each other.
    const QPoint objectsShift = p.Control<QWidget>("GroupBox5")->pos() - QPoint(13, 70);
    QCOMPARE(p.Control<QWidget>("Label41")->pos() - objectsShift, QPoint(82, 67));
    QCOMPARE(p.Control<QWidget>("GroupBox14")->pos() - objectsShift, QPoint(13, 286));
    const QPoint strainShift = p.Control<QWidget>("GroupBox8")->pos() - QPoint(13, 55);
    QCOMPARE(p.Control<QWidget>("GroupBox7")->pos() - strainShift, QPoint(13, 249));
    QVERIFY(strainShift.y() >= -55 && p.Control<QWidget>("GroupBox7")->geometry().bottom() <
                                         p.TabPanel1->widget(2)->height() + 2);

    // Keyboard focus order on each page.
    for (const std::vector<const char*>& order : qd::InspectorFocusOrder()) {
      for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget* next = p.Control<QWidget>(order[i - 1])->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        QCOMPARE(next, p.Control<QWidget>(order[i]));
      }
    }
  }

  // No caption is cut off in the toolkit's font: every label's text, every
  // check box's and radio button's caption beside its mark, and every row of
  // a popup beside its arrow fits the room the control has.
  void captionsFitTheirControls() {
    Inspector& p = *palette_;
    for (const ControlDefinition& definition : qd::InspectorControls()) {
      QWidget* w = p.Control<QWidget>(definition.name);
      const QFontMetrics metrics = w->fontMetrics();
      if (auto* label = qobject_cast<QLabel*>(w)) {
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(), definition.name);
      } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect room = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(), definition.name);
      } else if (auto* popup = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(popup);
        const QRect room =
            popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
        // The row's text is drawn a pixel in from the field's edge.
        for (int row = 0; row < popup->count(); ++row)
          QVERIFY2(metrics.horizontalAdvance(popup->itemText(row)) + 1 <= room.width(), definition.name);
      }
    }
  }

  void buildingWritesNothingAndShowsTheStartValues() {
    const ModelState start = model_;
    Inspector fresh(model_, [this]() -> qd::ModelObserver& { return observer_; }, nullptr);
    // Before it is shown: the design values.
    QVERIFY(fresh.Control<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(!fresh.Control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!fresh.Control<QRadioButton>("RadioButton2")->isChecked());
    QCOMPARE(fresh.Control<QLineEdit>("TextField24")->text(), QStringLiteral("0"));
    QCOMPARE(fresh.Control<ColourSwatch>("Rectangle10")->Fill(), 0xFF0202u);
    QCOMPARE(Saved(model_), Saved(start));

    // Shown (palette_): the start values.
    Inspector& p = *palette_;
    const struct {
      const char* field;
      const char* text;
    } texts[] = {{"TextField10", "1"},  {"TextField23", "100"}, {"TextField24", "50"}, {"TextField28", "1"},
                 {"TextField31", "1"},  {"TextField14", "20"},  {"TextField11", "1"},  {"TextField33", "50"},
                 {"TextField19", "3"},  {"TextField20", "30"},  {"TextField22", "3"},  {"TextField21", "30"}};
    for (const auto& t : texts) QCOMPARE(p.Control<QLineEdit>(t.field)->text(), QString::fromLatin1(t.text));
    QVERIFY(p.Control<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(!p.Control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!p.Control<QCheckBox>("CheckBox5")->isChecked());
    QVERIFY(p.Control<QCheckBox>("CheckBox1")->isChecked());
    for (const char* popup : {"PopupMenu2", "PopupMenu3", "PopupMenu4"})
      QCOMPARE(p.Control<QComboBox>(popup)->currentText(), QStringLiteral("solid"));
    QCOMPARE(p.Control<ColourSwatch>("Rectangle15")->Fill(), 0xB3B3B3u);
    QCOMPARE(p.Control<ColourSwatch>("Rectangle21")->Fill(), 0x800000u);
    QCOMPARE(p.Control<ColourSwatch>("Rectangle10")->Fill(), 0x8000FFu);
    QCOMPARE(p.Control<ColourSwatch>("Rectangle9")->Fill(), 0x00FF00u);
    QCOMPARE(Saved(model_), Saved(start));
    QCOMPARE(observer_.plotInvalidations, 0);
  }

  // The reload shows and never writes: no value cut to its shown digits, no
  // "All lines" weight copied over single lines, no repaint.
  void reloadLeavesTheModelByteIdentical() {
    Inspector& p = *palette_;
    model_.nlines = 2;
    model_.lineStyle[2].weight = 4.0f;
    model_.lineStyle[0].weight = 1.25f;
    model_.boxStyle.borderOpacity = 12.3456789012345;
    model_.lengStyle.linePattern = 1;
    model_.longStyle.linePattern = 7;  // only a foreign file holds such a pattern
    model_.TriBisectors = false;
    model_.undeformedGray = false;
    p.Control<QComboBox>("PopupMenu5")->setCurrentIndex(2);
    const std::vector<std::uint8_t> before = Saved(model_);

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&p, &activate);
    p.hide();
    p.ShowPalette();
    p.ShowPalette();  // while visible: brought forward, reloaded

    QCOMPARE(Saved(model_), before);
    QCOMPARE(observer_.plotInvalidations + observer_.mohrInvalidations, 0);
    QCOMPARE(p.Control<QComboBox>("PopupMenu5")->currentIndex(), 0);
    QCOMPARE(p.Control<QLineEdit>("TextField31")->text(), QStringLiteral("1.25"));
    QCOMPARE(p.Control<QLineEdit>("TextField23")->text(), QStringLiteral("12.34568"));
    QCOMPARE(p.Control<QComboBox>("PopupMenu3")->currentText(), QStringLiteral("dashed"));
    QCOMPARE(p.Control<QComboBox>("PopupMenu4")->currentIndex(), -1);
    // The bisector switch follows the model, so it never contradicts an opened file.
    QVERIFY(!p.Control<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(p.Control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!p.Control<QRadioButton>("RadioButton2")->isChecked());
  }

  // --- Edits ---------------------------------------------------------------------------

  void everyFieldWritesItsValueWithOneRepaintPerEdit() {
    Inspector& p = *palette_;
    for (const ControlDefinition& definition : ControlsOfKind(ControlKind::TextField)) {
      QLineEdit* field = p.Control<QLineEdit>(definition.name);
      p.TabPanel1->setCurrentIndex(static_cast<int>(definition.page));
      const bool mohr = qd::RepaintAfter(definition.target) == qd::Repaint::PlotAndMohr;
      const bool weight = qd::KindOf(definition.target) == qd::ValueKind::Float32;
      // Stored as drawn: a weight of at least 0, an opacity within 0..100.
      const struct {
        const char* typed;
        const char* weight;
        const char* opacity;
      } cases[] = {{"2.5x", "2.5", "2.5"}, {"-3", "0", "0"}, {"150", "150", "100"}, {"", "0", "0"}};
      for (const auto& c : cases) {
        Reset();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        const int edits = 1 + static_cast<int>(std::strlen(c.typed));
        QVERIFY2(qd::NumberText(model_, definition.target) == (weight ? c.weight : c.opacity), definition.name);
        QCOMPARE(observer_.plotInvalidations, edits);
        QCOMPARE(observer_.mohrInvalidations, mohr ? edits : 0);
      }
    }
    // Weights are held as floats, opacities as doubles.
    qd::test::TypeInto(p.Control<QLineEdit>("TextField10"), QStringLiteral("0.1"));
    qd::test::TypeInto(p.Control<QLineEdit>("TextField23"), QStringLiteral("0.1"));
    QCOMPARE(model_.boxStyle.weight, 0.1f);
    QCOMPARE(model_.boxStyle.borderOpacity, 0.1);
  }

  // A number beyond a field's range is held to the nearest end of it however
  // far beyond it lies, past the 32-bit floats (1e39) and past the doubles
  // (1e400, read as infinite) too, and is never refused. Typed key by key or
  // pasted in one go, the same text stores the same value: every edit is
  // stored and repainted, the text stays as entered until the edit ends, and
  // the field then shows the value stored.
  void numbersBeyondTheRangeAreHeldTypedOrPasted_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("weight");   // stored and shown
    QTest::addColumn<QString>("opacity");
    const struct {
      const char* entered;
      const char* weight;
      const char* opacity;
    } cases[] = {{"1e39", "1000", "100"}, {"-1e39", "0", "0"},     {"1e400", "1000", "100"},
                 {"-1e400", "0", "0"},    {"5000", "1000", "100"}, {"150", "150", "100"},
                 {"-3", "0", "0"}};
    for (const auto& c : cases)
      for (const bool typed : {true, false})
        QTest::addRow("%s %s", c.entered, typed ? "typed" : "pasted")
            << QString::fromLatin1(c.entered) << typed << QString::fromLatin1(c.weight)
            << QString::fromLatin1(c.opacity);
  }

  void numbersBeyondTheRangeAreHeldTypedOrPasted() {
    QFETCH(QString, entered);
    QFETCH(bool, typed);
    QFETCH(QString, weight);
    QFETCH(QString, opacity);
    Inspector& p = *palette_;
    for (const ControlDefinition& definition : ControlsOfKind(ControlKind::TextField)) {
      QLineEdit* field = p.Control<QLineEdit>(definition.name);
      p.TabPanel1->setCurrentIndex(static_cast<int>(definition.page));
      const QString shown = qd::KindOf(definition.target) == qd::ValueKind::Float32 ? weight : opacity;
      const bool mohr = qd::RepaintAfter(definition.target) == qd::Repaint::PlotAndMohr;
      const int edits = typed ? static_cast<int>(entered.size()) : 1;
      Reset();
      if (typed)
        qd::test::TypeInto(field, entered);
      else
        qd::test::PasteInto(field, entered);
      QVERIFY2(QString::fromStdString(qd::NumberText(model_, definition.target)) == shown, definition.name);
      QCOMPARE(field->text(), entered);  // as entered until the edit ends
      QCOMPARE(observer_.plotInvalidations, edits);
      QCOMPARE(observer_.mohrInvalidations, mohr ? edits : 0);
      QTest::keyClick(field, Qt::Key_Return);
      QVERIFY2(field->text() == shown, definition.name);
      QVERIFY2(QString::fromStdString(qd::NumberText(model_, definition.target)) == shown, definition.name);
    }
  }

  // The Lines row shows, once the edit ends, the line it wrote, not the
  // "All lines" weight.
  void linesRowShowsTheHeldWeightOfItsLine() {
    Inspector& p = *palette_;
    p.TabPanel1->setCurrentIndex(1);
    model_.lineStyle[2].weight = 4.0f;
    p.Control<QComboBox>("PopupMenu5")->setCurrentIndex(2);
    QLineEdit* lines = p.Control<QLineEdit>("TextField31");
    qd::test::PasteInto(lines, QStringLiteral("1e39"));
    QTest::keyClick(lines, Qt::Key_Return);
    QCOMPARE(lines->text(), QStringLiteral("1000"));
    QCOMPARE(model_.lineStyle[2].weight, 1000.0f);
    QCOMPARE(model_.lineStyle[0].weight, 1.0f);
  }

  // Typed key by key, a number is stored at every key, so the plot follows
  // the typing, but the field keeps the text as typed: a value held to the
  // range is not written back in front of the keys that follow. The stored
  // value shows when the edit ends, by Tab, Enter or the focus going
  // elsewhere.
  void typedTextStaysUntilTheEditEnds() {
    Inspector& p = *palette_;
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    p.TabPanel1->setCurrentIndex(0);
    const struct {
      const char* field;
      const char* typed;
      const char* storedAfter;  // the value stored after each key, the last one kept
      const char* shown;        // the field once the edit has ended
      const char* endedBy;      // "tab", "enter" or "focus"
    } cases[] = {
        // Box border opacity: "-1" is held to 0, and stays typed.
        {"TextField23", "-1e39", "0|0|0|0|0", "0", "tab"},
        // Box weight: up to 1000.
        {"TextField10", "2000", "2|20|200|1000", "1000", "enter"},
        // Circle fill opacity: "150" held to 100 on the way to 15; the
        // field then shows the value stored, in the program's own form.
        {"TextField27", "150e-1", "1|15|100|100|100|15", "15", "focus"},
        // Text the lenient reading cuts short gives way to what it stored.
        {"TextField27", "2.5x", "2|2|2.5|2.5", "2.5", "tab"},
        // Box weight: "1e39", which no 32-bit float holds, is held to 1000
        // like "1e3" on the way to it.
        {"TextField10", "1e39", "1|1|1000|1000", "1000", "tab"},
    };
    for (const auto& c : cases) {
      QLineEdit* field = p.Control<QLineEdit>(c.field);
      const ControlDefinition* definition = nullptr;
      for (const ControlDefinition& s : qd::InspectorControls())
        if (std::string_view(s.name) == c.field) definition = &s;
      QVERIFY(definition);
      field->setFocus();
      QVERIFY(field->hasFocus());
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      const QString typed = QString::fromLatin1(c.typed);
      const QStringList stored = QString::fromLatin1(c.storedAfter).split(u'|');
      QCOMPARE(stored.size(), typed.size());
      for (int i = 0; i < typed.size(); ++i) {
        Reset();
        QTest::keyClick(field, typed.at(i).toLatin1());
        const QString trace = QStringLiteral("%1 after \"%2\"").arg(QString::fromLatin1(c.field), typed.left(i + 1));
        QCOMPARE(field->text(), typed.left(i + 1));
        QVERIFY2(QString::fromStdString(qd::NumberText(model_, definition->target)) == stored.at(i), qPrintable(trace));
      }
      QCOMPARE(field->text(), typed);

      const std::string_view end(c.endedBy);
      if (end == "tab")
        QTest::keyClick(field, Qt::Key_Tab);
      else if (end == "enter")
        QTest::keyClick(field, Qt::Key_Return);
      else
        p.Control<QLineEdit>("TextField25")->setFocus();
      QCOMPARE(field->hasFocus(), end == "enter");
      QCOMPARE(field->text(), QString::fromLatin1(c.shown));
      QCOMPARE(QString::fromStdString(qd::NumberText(model_, definition->target)), stored.back());
    }
  }

  void linesRowsChooseTheLinesWritten() {
    Inspector& p = *palette_;
    p.TabPanel1->setCurrentIndex(1);
    model_.nlines = 2;
    QLineEdit* weight = p.Control<QLineEdit>("TextField31");
    QComboBox* row = p.Control<QComboBox>("PopupMenu5");

    qd::test::TypeInto(weight, QStringLiteral("3"));  // "All lines"
    for (int i = 0; i <= 4; ++i) QCOMPARE(model_.lineStyle[i].weight, i <= 2 ? 3.0f : 1.0f);

    row->setCurrentIndex(4);  // "Line #4": no line 4 yet, stored all the same
    qd::test::TypeInto(weight, QStringLiteral("5"));
    QCOMPARE(model_.lineStyle[4].weight, 5.0f);
    QCOMPARE(model_.lineStyle[0].weight, 3.0f);
    QCOMPARE(model_.lineStyle[3].weight, 1.0f);

    row->setCurrentIndex(2);
    seam_->colorAnswers << QColor(0x12, 0x34, 0x56);
    Click(p.Control<QWidget>("Rectangle2"));
    for (int i = 0; i <= 4; ++i) QCOMPARE(model_.lineStyle[i].borderColor, i == 2 ? 0x123456u : 0u);

    row->setCurrentIndex(0);
    seam_->colorAnswers << QColor(0xAB, 0xCD, 0xEF);
    Click(p.Control<QWidget>("Rectangle2"));
    for (int i = 0; i <= 4; ++i) QCOMPARE(model_.lineStyle[i].borderColor, i <= 2 ? 0xABCDEFu : 0u);

    // Choosing a row alone writes nothing.
    const std::vector<std::uint8_t> before = Saved(model_);
    row->setCurrentIndex(3);
    QCOMPARE(Saved(model_), before);
  }

  void swatchesPickThroughTheSeam() {
    Inspector& p = *palette_;
    for (const ControlDefinition& definition : ControlsOfKind(ControlKind::Swatch)) {
      p.TabPanel1->setCurrentIndex(static_cast<int>(definition.page));
      auto* swatch = p.Control<ColourSwatch>(definition.name);
      const qd::Colour shown = swatch->Fill();
      seam_->colorRequests.clear();
      Reset();

      // Pressed look while the button is down, raised before the picker opens.
      QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
      QVERIFY(swatch->Pressed());
      QCOMPARE(swatch->TopLeftColor(), swatch->palette().color(QPalette::Dark));
      seam_->colorAnswers << QColor(0x10, 0x20, 0x30);
      QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(80, 40));  // released outside: picks all the same
      QVERIFY(!swatch->Pressed());
      QCOMPARE(swatch->TopLeftColor(), swatch->palette().color(QPalette::Light));
      QCOMPARE(seam_->colorRequests.size(), 1);
      QCOMPARE(seam_->colorRequests.front().prompt, QStringLiteral("Select a Color"));
      QCOMPARE(seam_->colorRequests.front().initial.rgb() & 0xFFFFFF, shown & 0xFFFFFF);
      QCOMPARE(swatch->Fill(), 0x102030u);  // opaque: transparency byte 0
      QCOMPARE(qd::ColourOf(model_, definition.target), 0x102030u);
      QCOMPARE(observer_.plotInvalidations, 1);

      // A cancelled pick changes nothing and repaints nothing.
      const std::vector<std::uint8_t> before = Saved(model_);
      Reset();
      Click(swatch);
      QCOMPARE(seam_->colorRequests.size(), 2);
      QCOMPARE(Saved(model_), before);
      QCOMPARE(observer_.plotInvalidations + observer_.mohrInvalidations, 0);
      QCOMPARE(swatch->Fill(), 0x102030u);
    }
    // A colour with transparency keeps it by the model's rule.
    seam_->colorAnswers << QColor(0xFF, 0, 0, 0x80);
    Click(p.Control<QWidget>("Rectangle1"));
    QCOMPARE(model_.boxStyle.borderColor, 0x7FFF0000u);
  }

  void switchesRadiosAndPatterns() {
    Inspector& p = *palette_;
    p.TabPanel1->setCurrentIndex(1);
    Click(p.Control<QWidget>("RadioButton1"));
    QVERIFY(!model_.undeformedGray);
    QCOMPARE(observer_.plotInvalidations, 1);
    Click(p.Control<QWidget>("RadioButton2"));
    QVERIFY(model_.undeformedGray);
    QCOMPARE(observer_.plotInvalidations, 2);

    p.TabPanel1->setCurrentIndex(0);
    Click(p.Control<QWidget>("CheckBox1"));
    QVERIFY(!model_.TriBisectors);
    QCOMPARE(observer_.plotInvalidations, 3);  // the bisectors go at once

    p.TabPanel1->setCurrentIndex(2);
    Click(p.Control<QWidget>("CheckBox5"));
    QVERIFY(model_.noColorByStrain);
    QCOMPARE(observer_.plotInvalidations, 4);

    // A pattern is stored and repaints nothing: no drawing reads it.
    Reset();
    QComboBox* pattern = p.Control<QComboBox>("PopupMenu3");
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Down);
    QCOMPARE(pattern->currentText(), QStringLiteral("dashed"));
    QCOMPARE(model_.lengStyle.linePattern, 1);
    QCOMPARE(model_.shortStyle.linePattern, 0);
    QCOMPARE(observer_.plotInvalidations + observer_.mohrInvalidations, 0);
  }

 private:
  void Reset() { observer_.plotInvalidations = observer_.mohrInvalidations = 0; }

  std::unique_ptr<qd::test::FakeSeam> seam_;
  std::unique_ptr<qd::ScopedSeam> scoped_;
  ModelState model_;
  qd::test::FakeObserver observer_{model_};
  std::unique_ptr<Inspector> palette_;
};

// The palette in the running program, under Windows > Inspector.
class InspectorInAppTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::DialogFixture>(); }
  void cleanup() { f_.reset(); }

  void windowsInspectorShowsOnePalette() {
    QAction* item = f_->app->Menus().Item(QStringLiteral("WindowsInspector"));
    QVERIFY(item->isEnabled());
    QVERIFY(!f_->app->Palette());
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInspector")), std::optional<bool>(true));
    Inspector* p = f_->app->Palette();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->parentWidget(), &f_->Window());
    // First shown centred over the main window.
    const QPoint mainCentre = f_->Window().mapToGlobal(f_->Window().rect().center());
    QVERIFY((p->mapToGlobal(p->rect().center()) - mainCentre).manhattanLength() <= 40);
    QVERIFY(!item->isChecked());  // showing leaves the mark alone

    f_->Model().marks[MenuMark::WindowsInspector] = true;  // as a file may set it
    f_->Window().MarksChanged();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("WindowsInspector")), std::optional<bool>(true));
    QCOMPARE(f_->app->Palette(), p);
    QVERIFY(item->isChecked());
  }

  void openingAFileShowsItsStylesInTheVisiblePalette() {
    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    Inspector* p = f_->app->Palette();
    qd::test::Settle();
    QCOMPARE(p->Control<QLineEdit>("TextField10")->text(), QStringLiteral("1"));
    ModelState other = f_->Model();
    other.boxStyle.weight = 4;
    other.UnDeformedOpacity = 60;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("styled.qndl"));
    const std::vector<std::uint8_t> bytes = Saved(other);
    QVERIFY(qd::test::WriteFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<qsizetype>(bytes.size()))));
    // The file dialog hands the focus back to the main window, not to the
    // palette: no activation reloads it.
    QVERIFY(f_->OpenFile(path));
    QCOMPARE(p->Control<QLineEdit>("TextField10")->text(), QStringLiteral("4"));
    QCOMPARE(p->Control<QLineEdit>("TextField14")->text(), QStringLiteral("60"));
  }

  void closeHidesAndKeepsTheTab() {
    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    Inspector* p = f_->app->Palette();
    f_->Model().marks[MenuMark::WindowsInspector] = true;
    f_->Window().MarksChanged();
    p->TabPanel1->setCurrentIndex(2);
    p->Control<QComboBox>("PopupMenu5")->setCurrentIndex(3);

    QVERIFY(!p->close());  // the close is cancelled: hidden, kept
    qd::test::FlushDeferredDeletes();
    QCOMPARE(f_->app->Palette(), p);
    QVERIFY(!p->isVisible());
    QVERIFY(!f_->Model().marks[MenuMark::WindowsInspector]);
    QVERIFY(!f_->app->Menus().Item(QStringLiteral("WindowsInspector"))->isChecked());

    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    QCOMPARE(f_->app->Palette(), p);
    QVERIFY(p->isVisible());
    QCOMPARE(p->TabPanel1->currentIndex(), 2);
    QCOMPARE(p->Control<QComboBox>("PopupMenu5")->currentIndex(), 0);
    QVERIFY(!f_->Model().marks[MenuMark::WindowsInspector]);
  }

  // An edit of what the Mohr diagram shows repaints it while it is showing;
  // other edits leave it alone.
  void editsRepaintTheMohrDiagramWhereItShowsThem() {
    f_->PlaceObjects();
    qd::Window1& w = f_->Window();
    f_->app->Dispatch(QStringLiteral("WindowsMohrsCircleTab"));
    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    Inspector* p = f_->app->Palette();
    qd::test::PaintCounter mohrPaints(w.MohrCanvas);
    qd::test::Settle();
    mohrPaints.count = 0;
    qd::test::TypeInto(p->Control<QLineEdit>("TextField10"), QStringLiteral("4"));  // box weight
    qd::test::Settle();
    QCOMPARE(mohrPaints.count, 0);
    p->TabPanel1->setCurrentIndex(1);
    qd::test::TypeInto(p->Control<QLineEdit>("TextField31"), QStringLiteral("6"));  // all lines
    qd::test::Settle();
    QVERIFY(mohrPaints.count >= 1);
    QCOMPARE(f_->Model().lineStyle[1].weight, 6.0f);
    QCOMPARE(f_->Model().lineStyle[2].weight, 6.0f);
  }

  // With "do not color by state of strain" the plot draws the lines in
  // their own colours after a step.
  void noStrainColoursAfterAStep() {
    f_->PlaceObjects();
    ModelState& m = f_->Model();
    ++m.nstep;
    m.ex = 0.5;
    m.ey = 1 / 1.5 - 1;
    qd::PureT(m, f_->Window());
    bool anyStrainColour = false;
    const qd::Shape before = qd::GetLinesGroup(m);
    for (int i = 1; i <= m.nlines; ++i)
      anyStrainColour |= before.children[static_cast<std::size_t>(2 * (i - 1))].borderColor != m.lineStyle[i].borderColor;
    QVERIFY(anyStrainColour);

    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    Inspector* p = f_->app->Palette();
    p->TabPanel1->setCurrentIndex(2);
    Click(p->Control<QWidget>("CheckBox5"));
    QVERIFY(m.noColorByStrain);
    const qd::Shape after = qd::GetLinesGroup(m);
    for (int i = 1; i <= m.nlines; ++i)
      QCOMPARE(after.children[static_cast<std::size_t>(2 * (i - 1))].borderColor, m.lineStyle[i].borderColor);
  }

  // Quitting with the palette showing: the palette gives way and the program ends.
  void quittingWithThePaletteVisibleQuits() {
    f_->app->Dispatch(QStringLiteral("WindowsInspector"));
    QPointer<Inspector> p = f_->app->Palette();
    f_->Model().marks[MenuMark::WindowsInspector] = true;
    QVERIFY(p->isVisible());
    QTimer::singleShot(0, f_->app.get(), [this] { f_->app->Menus().Item(QStringLiteral("FileQuit"))->trigger(); });
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&timedOut] {
      timedOut = true;
      QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
    QVERIFY(f_->app->QuitRequested());
    QVERIFY(!p || !p->isVisible());
    QVERIFY(!f_->Model().marks[MenuMark::WindowsInspector]);
  }

 private:
  std::unique_ptr<qd::test::DialogFixture> f_;
};

int main(int argc, char* argv[]) {
  qd::test::OwnUserFolders ownFolders;
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
  qd::Application app(argc, argv);
  int failures = 0;
  {
    InspectorTest palette;
    QTEST_SET_MAIN_SOURCE_PATH
    failures += QTest::qExec(&palette, argc, argv);
  }
  {
    InspectorInAppTest inApp;
    failures += QTest::qExec(&inApp, argc, argv);
  }
  return failures;
}

#include "inspector_test.moc"
