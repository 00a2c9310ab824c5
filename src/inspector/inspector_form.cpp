#include "inspector/inspector_form.h"

namespace qd {

namespace {

using P = InspectorPage;
using O = StyleOf;
using F = StyleField;

constexpr int kLabelHeight = 20;
constexpr int kFieldWidth = 50;
constexpr int kFieldHeight = 22;
constexpr int kSwatchWidth = 53;
constexpr int kSwatchHeight = 22;
constexpr int kGroupX = 13;
constexpr int kGroupWidth = 286;
constexpr int kStrainRowLabelWidth = 152;

ControlDefinition Group(const char* name, P page, int y, int height, const char* caption, int captionSize = 12) {
  ControlDefinition c{name, ControlKind::GroupBox, page, nullptr, QRect(kGroupX, y, kGroupWidth, height), caption};
  c.bold = true;
  c.captionSize = captionSize;
  return c;
}

ControlDefinition Label(const char* name, P page, const char* group, int x, int y, int width, const char* text,
                        bool centred) {
  ControlDefinition c{name, ControlKind::Label, page, group, QRect(x, y, width, kLabelHeight), text};
  c.centred = centred;
  return c;
}

ControlDefinition Heading(const char* name, P page, const char* group, int x, int y, const char* text) {
  return Label(name, page, group, x, y, kFieldWidth, text, true);
}

ControlDefinition Field(const char* name, P page, const char* group, int x, int y, const char* text,
                        StyleTarget target) {
  ControlDefinition c{name, ControlKind::TextField, page, group, QRect(x, y, kFieldWidth, kFieldHeight), text};
  c.edits = true;
  c.target = target;
  return c;
}

ControlDefinition Swatch(const char* name, P page, const char* group, int x, int y, Colour fill, StyleTarget target) {
  ControlDefinition c{name, ControlKind::Swatch, page, group, QRect(x, y, kSwatchWidth, kSwatchHeight), ""};
  c.designFill = fill;
  c.edits = true;
  c.target = target;
  return c;
}

// 66 wide rather than 62: the toolkit's arrow takes room that "dashed" needs,
// and the popup still ends inside the group box's frame.
constexpr int kPatternWidth = 66;

ControlDefinition Pattern(const char* name, int y, StyleOf of) {
  ControlDefinition c{name, ControlKind::PopupMenu, P::Strain, "GroupBox7",
                      QRect(231, y, kPatternWidth, kLabelHeight), "solid|dashed"};
  c.edits = true;
  c.target = {of, F::LinePattern};
  return c;
}

ControlDefinition Check(const char* name, P page, const char* group, QRect place, const char* caption, bool on,
                        StyleField flag) {
  ControlDefinition c{name, ControlKind::CheckBox, page, group, place, caption};
  c.designOn = on;
  c.edits = true;
  c.target = {O::Display, flag};
  return c;
}

ControlDefinition Radio(const char* name, int x, int width, const char* caption, bool inverted) {
  ControlDefinition c{name, ControlKind::RadioButton, P::MoreObjects, "GroupBox1",
                      QRect(x, 305, width, kLabelHeight), caption};
  c.edits = true;
  c.target = {O::Display, F::UndeformedGray};
  c.inverted = inverted;
  return c;
}

// The four object groups share one layout: a border row (label, weight,
// swatch, opacity) and a fill row (label, swatch, opacity) under it.
constexpr int kRowLabelX = 20;
constexpr int kWeightX = 82;
constexpr int kSwatchX = 154;
constexpr int kOpacityX = 230;

// The names of one object group's controls, in their creation order; a
// group without a "Fill:" label has none.
struct ObjectGroupNames {
  const char* group;
  const char* borderLabel;
  const char* weight;
  const char* borderSwatch;
  const char* fillLabel;
  const char* fillSwatch;
  const char* borderOpacity;
  const char* fillOpacity;
};

void AddObjectGroup(std::vector<ControlDefinition>& t, P page, int y0, int height, const char* caption, StyleOf of,
                    const ObjectGroupNames& n) {
  const char* g = n.group;
  t.push_back(Group(g, page, y0, height, caption));
  t.push_back(Label(n.borderLabel, page, g, kRowLabelX, y0 + 26, 50, "Border:", false));
  t.push_back(Field(n.weight, page, g, kWeightX, y0 + 26, "1", {of, F::Weight}));
  t.push_back(Swatch(n.borderSwatch, page, g, kSwatchX, y0 + 29, 0x000000, {of, F::BorderColor}));
  if (n.fillLabel) t.push_back(Label(n.fillLabel, page, g, kRowLabelX, y0 + 55, 50, "Fill:", false));
  t.push_back(Swatch(n.fillSwatch, page, g, kSwatchX, y0 + 55, 0x000000, {of, F::FillColor}));
  t.push_back(Field(n.borderOpacity, page, g, kOpacityX, y0 + 28, "100", {of, F::BorderOpacity}));
  t.push_back(Field(n.fillOpacity, page, g, kOpacityX, y0 + 55, "0", {of, F::FillOpacity}));
}

std::vector<ControlDefinition> BuildTable() {
  std::vector<ControlDefinition> t;
  auto add = [&t](ControlDefinition c) { t.push_back(c); };

  AddObjectGroup(t, P::Objects, 70, 84, "Box", O::Box,
                 {"GroupBox5", "Label6", "TextField10", "Rectangle1", "Label31", "Rectangle15", "TextField23",
                  "TextField24"});
  // "Principal Axes", on Strain.
  {
    const char* g = "GroupBox8";
    add(Group(g, P::Strain, 55, 80, "Principal Axes"));
    add(Heading("Label21", P::Strain, g, 31, 76, "Weight:"));
    add(Field("TextField19", P::Strain, g, 31, 100, "1", {O::PrincipalAxes, F::Weight}));
    add(Heading("Label22", P::Strain, g, 126, 76, "Color"));
    add(Swatch("Rectangle10", P::Strain, g, 126, 100, 0xFF0202, {O::PrincipalAxes, F::BorderColor}));
    add(Heading("Label23", P::Strain, g, 212, 76, "Opacity"));
    add(Field("TextField20", P::Strain, g, 212, 100, "1", {O::PrincipalAxes, F::BorderOpacity}));
  }
  // "Lines of No Finite Elongation", on Strain: its swatch stands 3 pixels
  // left of its heading.
  {
    const char* g = "GroupBox12";
    add(Group(g, P::Strain, 147, 81, "Lines of No Finite Elongation"));
    add(Heading("Label28", P::Strain, g, 31, 171, "Weight:"));
    add(Heading("Label29", P::Strain, g, 126, 171, "Color"));
    add(Swatch("Rectangle13", P::Strain, g, 123, 194, 0x0000FF, {O::LNFE, F::BorderColor}));
    add(Field("TextField22", P::Strain, g, 31, 194, "1", {O::LNFE, F::Weight}));
    add(Heading("Label24", P::Strain, g, 212, 171, "Opacity"));
    add(Field("TextField21", P::Strain, g, 212, 194, "1", {O::LNFE, F::BorderOpacity}));
  }
  // "Color Change with Strain", on Strain.
  {
    const char* g = "GroupBox7";
    add(Group(g, P::Strain, 249, 154, "Color Change with Strain"));
    add(Heading("Label18", P::Strain, g, 174, 265, "Color"));
    add(Swatch("Rectangle8", P::Strain, g, 172, 286, 0xFF0202, {O::Shortening, F::BorderColor}));
    add(Label("Label19", P::Strain, g, 20, 288, 142, "shortening lines i(-), f(-):", false));
    add(Swatch("Rectangle9", P::Strain, g, 172, 314, 0x0000FF, {O::Lengthening, F::BorderColor}));
    // The two "Length..." captions are 152 wide rather than 149, up to the
    // swatches: the toolkit's font needs the room for their last characters.
    add(Label("Label20", P::Strain, g, 20, 316, kStrainRowLabelWidth, "Lengthening lines i(+), f(-):", false));
    add(Check("CheckBox5", P::Strain, g, QRect(20, 377, 265, kLabelHeight), "do not color by state of strain", false,
              F::NoColorByStrain));
    add(Pattern("PopupMenu2", 288, O::Shortening));
    add(Pattern("PopupMenu3", 316, O::Lengthening));
    add(Pattern("PopupMenu4", 345, O::Lengthened));
    add(Swatch("Rectangle14", P::Strain, g, 172, 343, 0x0000FF, {O::Lengthened, F::BorderColor}));
    add(Label("Label30", P::Strain, g, 20, 345, kStrainRowLabelWidth, "Lengthened lines i(+), f(+):", false));
  }
  // The column headings of Objects, on the page itself.
  add(Heading("Label32", P::Objects, nullptr, kOpacityX, 67, "Opacity"));
  add(Heading("Label7", P::Objects, nullptr, kSwatchX, 67, "Color"));
  add(Heading("Label41", P::Objects, nullptr, kWeightX, 67, "Weight"));
  AddObjectGroup(t, P::Objects, 177, 84, "Circle", O::Circle,
                 {"GroupBox13", "Label42", "TextField25", "Rectangle16", "Label43", "Rectangle17", "TextField26",
                  "TextField27"});
  // "Triangle", on Objects: the bisector switch stands where "Fill:" would.
  AddObjectGroup(t, P::Objects, 286, 86, "Triangle", O::Triangle,
                 {"GroupBox14", "Label44", "TextField28", "Rectangle18", nullptr, "Rectangle19", "TextField29",
                  "TextField30"});
  // 132 wide rather than 126: the caption needs the room in the toolkit's
  // font, and the box still ends short of the swatch beside it.
  add(Check("CheckBox1", P::Objects, "GroupBox14", QRect(kRowLabelX, 341, 132, kLabelHeight), "show Perp bisectors",
            true, F::TriBisectors));
  // "Lines", on More Objects: the chooser decides which line styles the
  // weight and the swatch write; it edits nothing itself.
  {
    const char* g = "GroupBox9";
    add(Group(g, P::MoreObjects, 166, 69, "Lines"));
    add(Heading("Label45", P::MoreObjects, g, 154, 182, "Weight:"));
    add(Field("TextField31", P::MoreObjects, g, 154, 204, "1", {O::Lines, F::Weight}));
    add(Heading("Label8", P::MoreObjects, g, 230, 182, "Color:"));
    add(Swatch("Rectangle2", P::MoreObjects, g, 227, 204, 0x000000, {O::Lines, F::BorderColor}));
    add(ControlDefinition{kLineChooserName, ControlKind::PopupMenu, P::MoreObjects, g,
                          QRect(18, 204, 104, kLabelHeight), "All lines|Line #1|Line #2|Line #3|Line #4"});
  }
  // "Undeformed Objects", on More Objects: its caption at the default size.
  {
    const char* g = "GroupBox1";
    add(Group(g, P::MoreObjects, 273, 96, "Undeformed Objects", 0));
    add(Field("TextField14", P::MoreObjects, g, 227, 335, "20", {O::Display, F::UndeformedOpacity}));
    // 160 wide rather than 156, for the caption's colon in the toolkit's font.
    add(Label("Label1", P::MoreObjects, g, 20, 337, 160, "Undeformed objects opacity:", false));
    add(Radio("RadioButton2", 20, 113, "show all as gray", false));
    add(Radio("RadioButton1", 154, 120, "use object colors", true));
  }
  add(Heading("Label46", P::MoreObjects, nullptr, kSwatchX, 67, "Color"));
  add(Heading("Label47", P::MoreObjects, nullptr, kWeightX, 67, "Weight"));
  AddObjectGroup(t, P::MoreObjects, 70, 84, "Fossils", O::Fossils,
                 {"GroupBox6", "Label25", "TextField11", "Rectangle20", "Label48", "Rectangle21", "TextField32",
                  "TextField33"});
  add(Heading("Label33", P::MoreObjects, nullptr, kOpacityX, 67, "Opacity"));
  return t;
}

}  // namespace

const std::vector<ControlDefinition>& InspectorControls() {
  static const std::vector<ControlDefinition> table = BuildTable();
  return table;
}

const std::array<std::vector<const char*>, 3>& InspectorFocusOrder() {
  static const std::array<std::vector<const char*>, 3> order = {{
      {"TextField10", "TextField23", "TextField24", "TextField25", "TextField26", "TextField27", "TextField28",
       "TextField29", "TextField30", "CheckBox1"},
      {"TextField31", "PopupMenu5", "TextField14", "RadioButton2", "RadioButton1", "TextField11", "TextField32",
       "TextField33"},
      {"TextField19", "TextField20", "TextField22", "TextField21", "CheckBox5", "PopupMenu2", "PopupMenu3",
       "PopupMenu4"},
  }};
  return order;
}

}  // namespace qd
