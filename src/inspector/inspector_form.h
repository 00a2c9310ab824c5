#pragma once
// The style palette's form as one table: every control with its name (its
// objectName), kind, tab page, the group box it sits in, its designed place,
// its caption or design text, its design state and the model value it edits.
// The palette builds its controls from the table in table order, which is
// their creation order, and binds every editing control to one generic
// handler of its kind; its reload walks the same table.
//
// Places are designed in the window's content coordinates (312 x 417), also
// for controls inside a group box or on a tab page.

#include <QRect>
#include <array>
#include <vector>

#include "model/style_edits.h"

namespace qd {

enum class ControlKind { GroupBox, Label, TextField, Swatch, PopupMenu, CheckBox, RadioButton };

// The tab pages, in their order.
enum class InspectorPage { Objects = 0, MoreObjects = 1, Strain = 2 };

struct ControlDefinition {
  const char* name;
  ControlKind kind;
  InspectorPage page;
  const char* group;  // the group box holding the control; nullptr: on the page
  QRect place;        // window content coordinates
  const char* text;   // caption or design text; a popup's rows joined by '|'
  bool centred = false;    // labels: centred column heading, else left-aligned
  bool bold = false;       // group boxes: a bold caption
  int captionSize = 0;     // group boxes: caption size, 0 for the toolkit's default
  bool designOn = false;   // check boxes: ticked at design
  Colour designFill = 0;   // swatches
  bool edits = false;      // bound to `target`
  StyleTarget target{StyleOf::Display, StyleField::TriBisectors};
  bool inverted = false;   // a radio button that stands for the flag's negation
};

// All 75 controls inside the tab panel, in creation order.
const std::vector<ControlDefinition>& InspectorControls();

// The window's design.
inline constexpr int kInspectorWidth = 312;
inline constexpr int kInspectorHeight = 417;
inline constexpr QRect kTabPanelPlace{13, 14, 286, 389};
inline constexpr std::array<const char*, 3> kPageCaptions = {"Objects", "More Objects", "Strain"};

// The Lines chooser, whose row says which line styles the Lines row writes.
inline constexpr const char* kLineChooserName = "PopupMenu5";

// The keyboard focus order of each page.
const std::array<std::vector<const char*>, 3>& InspectorFocusOrder();

}  // namespace qd
