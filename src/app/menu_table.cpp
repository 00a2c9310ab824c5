/*
 * Holds the menu bar as one constant table of 55 entries and answers two questions about it:
 * whether a named command ends a running animation, and which key sequence a shortcut text stands
 * for. The table's order is the bar's order. Each entry's parent must be listed before it, since
 * the bar finds parents by name while building. A compile-time check keeps every Model menu
 * command marked as ending the run.
 */
#include "app/menu_table.h"

#include <QString>
#include <QStringList>

namespace qd {

namespace {

using K = MenuItemKind;

// Entries without a sixth value keep DuringAnimation::Continues, so only the commands listed with
// kEndsRun stop an animation. More entries than kMenuItemCount would not compile.
constexpr std::array<MenuEntry, kMenuItemCount> kTable{{
    {"FileMenu", "", K::Menu, "&File", ""},
    {"FileNew", "FileMenu", K::Command, "New", "Cmd+N"},
    {"FileOpen", "FileMenu", K::Command, "Open", "Cmd+O", kEndsRun},
    {"FileImportTextFile", "FileMenu", K::Command, "Import Text File", "Cmd+Shift+O", kEndsRun},
    {"UntitledSeparator4", "FileMenu", K::Separator, "-", ""},
    {"FileSaveModel", "FileMenu", K::Command, "Save Model", "Cmd+S", kEndsRun},
    {"FileSavePlot", "FileMenu", K::Submenu, "Save Plot", ""},
    {"SavePlotPDF", "FileSavePlot", K::Command, "PDF", ""},
    {"SavePlotSVG", "FileSavePlot", K::Command, "SVG", ""},
    {"UntitledSeparator3", "FileMenu", K::Separator, "-", ""},
    {"FilePrint", "FileMenu", K::Command, "Print", "Cmd+P"},
    {"FileQuit", "FileMenu", K::Quit, "&Quit", "Cmd+Q"},

    {"EditMenu", "", K::Menu, "&Edit", ""},
    {"EditUndo", "EditMenu", K::Command, "&Undo", "Cmd+Z"},
    {"UntitledMenu1", "EditMenu", K::Separator, "-", ""},
    {"EditCut", "EditMenu", K::Command, "Cu&t", "Cmd+X"},
    {"EditCopy", "EditMenu", K::Command, "&Copy", "Cmd+C"},
    {"EditPaste", "EditMenu", K::Command, "&Paste", "Cmd+V"},
    {"EditClear", "EditMenu", K::Command, "&Delete", ""},
    {"UntitledMenu0", "EditMenu", K::Separator, "-", ""},
    {"EditSelectAll", "EditMenu", K::Command, "Select &All", "Cmd+A"},

    {"ModelMenu", "", K::Menu, "&Model", ""},
    {"ModelAddObjects", "ModelMenu", K::Command, "Add Objects", "Cmd+Shift+N", kEndsRun},
    {"ModelRotateObjects", "ModelMenu", K::Command, "Rotate Objects", "Cmd+Option+R", kEndsRun},
    {"ModelRescaleObjects", "ModelMenu", K::Command, "Rescale Objects", "Cmd+Shift+R", kEndsRun},
    {"ModelReverttoUndeformed", "ModelMenu", K::Command, "Revert to Undeformed", "", kEndsRun},
    {"UntitledSeparator1", "ModelMenu", K::Separator, "-", ""},
    {"ModelPureShear", "ModelMenu", K::Command, "Pure Shear", "Cmd+Shift+E", kEndsRun},
    {"ModelSimpleShear", "ModelMenu", K::Command, "Simple Shear", "Cmd+Shift+W", kEndsRun},
    {"ModelGeneralShear", "ModelMenu", K::Command, "General Shear", "Cmd+Shift+G", kEndsRun},
    {"UntitledSeparator2", "ModelMenu", K::Separator, "-", ""},
    {"ModelAnnimate", "ModelMenu", K::Command, "Animate", "Cmd+M", kEndsRun},
    {"ModelRepeatwithPreviousParams", "ModelMenu", K::Command, "Repeat with Previous Params", "Cmd+R", kEndsRun},

    {"PlotMenu", "", K::Menu, "&Plot", ""},
    {"PlotCircle", "PlotMenu", K::Command, "Circle", "Cmd+E"},
    {"PlotBox", "PlotMenu", K::Command, "Box", "Cmd+B"},
    {"PlotTriangle", "PlotMenu", K::Command, "Triangle", "Cmd+T"},
    {"PlotLines", "PlotMenu", K::Command, "Lines", "Cmd+L"},
    {"PlotFossil", "PlotMenu", K::Command, "Fossil", "Cmd+F"},
    {"UntitledSeparator", "PlotMenu", K::Separator, "-", ""},
    {"PlotPrincipalAxes", "PlotMenu", K::Command, "Principal Axes", "Cmd+Shift+P"},
    {"PlotLNFE", "PlotMenu", K::Command, "LNFE", "Cmd+Shift+L"},
    {"PlotParticlePaths", "PlotMenu", K::Command, "Particle Paths", ""},
    {"UntitledSeparator0", "PlotMenu", K::Separator, "-", ""},
    {"PlotShowOriginalObjects", "PlotMenu", K::Command, "Show Original Objects", "Cmd+J"},
    {"PlotHideDeformedObjects", "PlotMenu", K::Command, "Hide Deformed Objects", "Cmd+H"},

    {"WindowsMenu", "", K::Menu, "&Windows", ""},
    {"WindowsPlotTab", "WindowsMenu", K::Command, "Plot Tab", "Cmd+1"},
    {"WindowsMohrsCircleTab", "WindowsMenu", K::Command, "Mohrs Circle Tab", "Cmd+2"},
    {"WindowsInfoTab", "WindowsMenu", K::Command, "Info Tab", "Cmd+3"},
    {"UntitledSeparator5", "WindowsMenu", K::Separator, "-", ""},
    {"WindowsInspector", "WindowsMenu", K::Command, "Inspector", "Cmd+Shift+I"},

    {"HelpMenu", "", K::Menu, "&Help", ""},
    {"HelpQuendalorHelp", "HelpMenu", K::Command, "Quendalor Help", ""},
    // Linux has no application menu: the About item closes the Help menu, as
    // desktop programs there have it. It keeps its name.
    {"WindowsAbout", "HelpMenu", K::AppMenu, "About", ""},
}};

// Every Model menu command changes the model: a new one cannot be added
// that lets an animation run on under it.
constexpr bool EveryModelCommandEndsTheRun() {
  // This is evaluated at compile time by the static_assert below, so a Model menu Command lacking
  // kEndsRun stops the build. Separators and the menu entry itself are not checked.
  for (const MenuEntry& entry : kTable)
    if (entry.parent == "ModelMenu" && entry.kind == K::Command && entry.animation != kEndsRun) return false;
  return true;
}
static_assert(EveryModelCommandEndsTheRun(), "a Model menu command must end a running animation");

}  // namespace

const std::array<MenuEntry, kMenuItemCount>& MenuTable() { return kTable; }

bool EndsRunningAnimation(const QString& itemName) {
  // A linear search that matches ignoring case, because handlers are registered in other spellings
  // such as Plotfossil; the first match decides. For example, "modelpureshear" finds
  // ModelPureShear and gives true, while "PlotBox" finds an entry left at Continues and gives
  // false.
  for (const MenuEntry& entry : kTable)
    if (itemName.compare(QLatin1String(entry.name.data(), static_cast<qsizetype>(entry.name.size())),
                         Qt::CaseInsensitive) == 0)
      return entry.animation == kEndsRun;
  // A name that matches no entry does not end the animation.
  return false;
}

QKeySequence ShortcutFromText(std::string_view text) {
  // An empty QKeySequence sets no shortcut on the action.
  if (text.empty()) return {};
  // Splitting on '+' lets each modifier be renamed on its own, while the final key part passes
  // through unchanged.
  QStringList parts = QString::fromLatin1(text.data(), static_cast<int>(text.size())).split(u'+');
  for (QString& part : parts) {
    if (part == QLatin1String("Cmd"))
      part = QStringLiteral("Ctrl");
    else if (part == QLatin1String("Option"))
      part = QStringLiteral("Alt");
  }
  // PortableText parses the English modifier names regardless of locale. For example,
  // "Cmd+Shift+O" becomes Ctrl+Shift+O, which Qt shows as the Command key on macOS.
  return QKeySequence::fromString(parts.join(u'+'), QKeySequence::PortableText);
}

}  // namespace qd
