#include "inspector/inspector.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

#include "inspector/colour_swatch.h"
#include "ui_platform/design_font.h"

namespace qd {

namespace {

constexpr int kControlPoints = 11;

QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The pattern pop-ups are designed 62 pixels wide, less than the toolkit
// needs for "dashed" beside its arrow, which then shows as "dashe". A pop-up
// narrower than its rows need widens: first into the room its parent has to
// its right (clear of the parent's frame), then to the left, into the gap
// the design leaves before it.
void WidenToRows(QComboBox* popup) {
  constexpr int kFrameClearance = 3;
  QRect place = popup->geometry();
  const int need = popup->sizeHint().width() - place.width();
  if (need <= 0) return;
  const int rightRoom = std::max(0, popup->parentWidget()->width() - kFrameClearance - 1 - place.right());
  const int right = std::min(need, rightRoom);
  place.setRight(place.right() + right);
  place.setLeft(place.left() - (need - right));
  popup->setGeometry(place);
}

}  // namespace

Inspector::Inspector(ModelState& model, ObserverSource observer, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model),
      observer_(std::move(observer)) {
  // A tool window floats above the window that owns it.
  setObjectName(QStringLiteral("Inspector"));
  setWindowTitle(QStringLiteral("Inspector"));
  setFixedSize(kInspectorWidth, kInspectorHeight);
  CreateControls();
  SetFocusOrder();
  // The program's quit closes every window; the close must then go ahead.
  QCoreApplication::instance()->installEventFilter(this);
}

Inspector::~Inspector() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// --- Building the form ----------------------------------------------------------------

void Inspector::CreateControls() {
  const QFont small = DesignFont(font(), kControlPoints);
  TabPanel1 = new QTabWidget(this);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  TabPanel1->setFont(small);
  // Without a frame the pages are as wide as the panel, as the group boxes
  // on them are designed.
  TabPanel1->setDocumentMode(true);
  TabPanel1->setGeometry(kTabPanelPlace);
  std::array<QWidget*, 3> pages{};
  for (int i = 0; i < 3; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(QStringLiteral("TabPanel1Page%1").arg(i));
    TabPanel1->addTab(pages[i], Latin1(kPageCaptions[i]));
  }
  TabPanel1->setCurrentIndex(0);

  // Places are designed in window coordinates; a page starts below the tab
  // bar, a group box where it stands.
  const QPoint pageOrigin = kTabPanelPlace.topLeft() + QPoint(0, TabPanel1->tabBar()->sizeHint().height());
  QHash<QString, std::pair<QWidget*, QPoint>> groups;
  for (const ControlDefinition& definition : InspectorControls()) {
    QWidget* parent = pages[static_cast<int>(definition.page)];
    QPoint origin = pageOrigin;
    if (definition.group) {
      const auto found = groups.constFind(Latin1(definition.group));
      if (found != groups.cend()) std::tie(parent, origin) = *found;
    }
    QWidget* control = Build(definition, parent, origin);
    if (definition.kind == ControlKind::GroupBox)
      groups.insert(Latin1(definition.name), {control, definition.place.topLeft()});
    if (definition.edits) {
      Bind(definition, control);
      loaded_.emplace_back(&definition, control);
    }
  }
  lineChooser_ = Control<QComboBox>(kLineChooserName);
}

QWidget* Inspector::Build(const ControlDefinition& definition, QWidget* parent, QPoint origin) {
  // Set outright, so that nothing inside a group box takes its bold caption.
  QFont small = DesignFont(font(), kControlPoints);
  small.setBold(false);
  QWidget* control = nullptr;
  switch (definition.kind) {
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(Latin1(definition.text), parent);
      QFont caption = definition.captionSize > 0 ? DesignFont(font(), definition.captionSize) : font();
      caption.setBold(definition.bold);
      box->setFont(caption);
      control = box;
      break;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(Latin1(definition.text), parent);
      label->setTextFormat(Qt::PlainText);
      label->setTextInteractionFlags(Qt::NoTextInteraction);
      label->setAlignment((definition.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
      QPalette colours = label->palette();
      colours.setColor(QPalette::WindowText, Qt::black);
      label->setPalette(colours);
      control = label;
      break;
    }
    case ControlKind::TextField: {
      auto* field = new QLineEdit(Latin1(definition.text), parent);
      field->setMaxLength(std::numeric_limits<int>::max());
      QPalette colours = field->palette();
      colours.setColor(QPalette::Base, Qt::white);
      colours.setColor(QPalette::Text, Qt::black);
      field->setPalette(colours);
      control = field;
      break;
    }
    case ControlKind::Swatch: {
      auto* swatch = new ColourSwatch(parent);
      swatch->SetFill(definition.designFill);
      control = swatch;
      break;
    }
    case ControlKind::PopupMenu: {
      auto* popup = new QComboBox(parent);
      popup->addItems(Latin1(definition.text).split(u'|'));
      popup->setCurrentIndex(0);
      control = popup;
      break;
    }
    case ControlKind::CheckBox: {
      auto* check = new QCheckBox(Latin1(definition.text), parent);
      check->setChecked(definition.designOn);
      control = check;
      break;
    }
    case ControlKind::RadioButton:
      // Radio buttons of one group box release each other.
      control = new QRadioButton(Latin1(definition.text), parent);
      break;
  }
  control->setObjectName(Latin1(definition.name));
  if (definition.kind != ControlKind::GroupBox) control->setFont(small);
  control->setGeometry(definition.place.translated(-origin));
  if (definition.kind == ControlKind::PopupMenu) WidenToRows(static_cast<QComboBox*>(control));
  return control;
}

void Inspector::Bind(const ControlDefinition& definition, QWidget* control) {
  // Only the user's edits reach these handlers (typing, a chosen row, a
  // click, a picked colour), never a value set by the reload.
  const StyleTarget target = definition.target;
  switch (definition.kind) {
    case ControlKind::TextField: {
      auto* field = static_cast<QLineEdit*>(control);
      // Every keystroke stores its number, so the plot follows the typing.
      // The text stays as typed until the edit ends: a number on its way
      // may pass through values out of range ("150" of "150e-1" in an
      // opacity field), and the held value written back at once would stand
      // in front of what is typed next ("100e-1").
      struct Typed {
        bool edited = false;     // typed into since the last edit ended
        int row = kAllLinesRow;  // the Lines row the edit wrote
      };
      auto typed = std::make_shared<Typed>();
      connect(field, &QLineEdit::textEdited, this, [this, target, typed](const QString& text) {
        typed->row = LineRow();
        typed->edited = true;
        const NumberEntry entry = WriteNumberText(model_, target, text.toStdString(), typed->row);
        if (entry != NumberEntry::Refused) RepaintAfterEdit(target);
      });
      // Enter, Tab or the focus going elsewhere: the text makes way for the
      // value the model holds, so that a number held to its range ("1e39" in
      // a weight field shows "1000") or text the lenient reading cut short
      // ("2.5x") never stays in front of a value it does not show. Setting
      // the text is no user edit, so nothing is written again.
      connect(field, &QLineEdit::editingFinished, this, [this, field, target, typed] {
        if (!typed->edited) return;
        typed->edited = false;
        field->setText(QString::fromStdString(NumberText(model_, target, typed->row)));
      });
      return;
    }
    case ControlKind::Swatch:
      connect(static_cast<ColourSwatch*>(control), &ColourSwatch::picked, this, [this, target](Colour colour) {
        WriteColour(model_, target, colour, LineRow());
        RepaintAfterEdit(target);
      });
      return;
    case ControlKind::PopupMenu:
      connect(static_cast<QComboBox*>(control), &QComboBox::activated, this, [this, target](int row) {
        WritePattern(model_, target, row);
        RepaintAfterEdit(target);
      });
      return;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      const bool inverted = definition.inverted;
      connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, this,
              [this, target, inverted](bool checked) {
                WriteFlag(model_, target, checked != inverted);
                RepaintAfterEdit(target);
              });
      return;
    }
    case ControlKind::GroupBox:
    case ControlKind::Label: return;
  }
}

void Inspector::SetFocusOrder() {
  for (const ControlDefinition& definition : InspectorControls()) {
    const ControlKind kind = definition.kind;
    if (kind == ControlKind::GroupBox || kind == ControlKind::Label || kind == ControlKind::Swatch)
      if (QWidget* w = Control<QWidget>(definition.name)) w->setFocusPolicy(Qt::NoFocus);
  }
  for (const std::vector<const char*>& page : InspectorFocusOrder())
    for (std::size_t i = 1; i < page.size(); ++i)
      setTabOrder(Control<QWidget>(page[i - 1]), Control<QWidget>(page[i]));
}

// --- Showing, reloading, closing ----------------------------------------------------

bool Inspector::IsEventImplemented(const QString& eventName) {
  return eventName.compare(QLatin1String("Activate"), Qt::CaseInsensitive) == 0 ||
         eventName.compare(QLatin1String("CancelClose"), Qt::CaseInsensitive) == 0;
}

void Inspector::ShowPalette() {
  if (!placed_) {
    // First shown centred over the main window.
    placed_ = true;
    if (QWidget* owner = parentWidget()) {
      const QPoint centre = owner->mapToGlobal(owner->rect().center());
      move(centre - rect().center());
    }
  }
  const bool wasVisible = isVisible();
  show();
  raise();
  activateWindow();
  // Shown before: no show event; the window manager may not activate it.
  if (wasVisible) Event_Activate();
}

void Inspector::Event_Activate() {
  // The Lines row shows the "All lines" values, so the chooser goes back to
  // "All lines" whichever line was chosen.
  if (lineChooser_) lineChooser_->setCurrentIndex(kAllLinesRow);
  for (const auto& [definition, control] : loaded_) Load(*definition, control);
}

void Inspector::Load(const ControlDefinition& definition, QWidget* control) const {
  const StyleTarget t = definition.target;
  switch (definition.kind) {
    case ControlKind::TextField: {
      auto* field = static_cast<QLineEdit*>(control);
      const QString text = QString::fromStdString(NumberText(model_, t));
      if (field->text() != text) field->setText(text);
      return;
    }
    case ControlKind::Swatch: static_cast<ColourSwatch*>(control)->SetFill(ColourOf(model_, t)); return;
    case ControlKind::PopupMenu: {
      // A pattern the rows do not offer (only a foreign file holds one)
      // shows no row rather than a wrong one.
      const std::int64_t pattern = PatternOf(model_, t);
      auto* popup = static_cast<QComboBox*>(control);
      popup->setCurrentIndex(pattern >= 0 && pattern < popup->count() ? static_cast<int>(pattern) : -1);
      return;
    }
    case ControlKind::CheckBox: static_cast<QCheckBox*>(control)->setChecked(FlagOf(model_, t)); return;
    case ControlKind::RadioButton:
      // Checking one releases the other; an exclusive button cannot be
      // unchecked on its own.
      if (FlagOf(model_, t) != definition.inverted) static_cast<QRadioButton*>(control)->setChecked(true);
      return;
    case ControlKind::GroupBox:
    case ControlKind::Label: return;
  }
}

bool Inspector::Event_CancelClose(bool quitting) {
  hide();
  model_.marks[MenuMark::WindowsInspector] = isVisible();
  observer_().MarksChanged();
  return !quitting;
}

bool Inspector::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return QWidget::event(event);
}

void Inspector::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Event_Activate();
}

void Inspector::closeEvent(QCloseEvent* event) { event->setAccepted(!Event_CancelClose(quitting_)); }

bool Inspector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
    // The quit closes the windows while this event is handled. Should it be
    // refused, the palette is an ordinary palette again afterwards.
    quitting_ = true;
    QTimer::singleShot(0, this, [this] { quitting_ = false; });
  }
  return QWidget::eventFilter(watched, event);
}

// --- Edits ---------------------------------------------------------------------------

int Inspector::LineRow() const { return lineChooser_ ? lineChooser_->currentIndex() : kAllLinesRow; }

void Inspector::RepaintAfterEdit(StyleTarget target) {
  const qd::Repaint r = RepaintAfter(target);
  if (r == qd::Repaint::None) return;
  ModelObserver& observer = observer_();
  observer.InvalidatePlot();
  if (r == qd::Repaint::PlotAndMohr) observer.InvalidateMohr();
}

}  // namespace qd
