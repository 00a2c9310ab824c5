// The menu bar: every item with its name, caption, shortcut and enabled state
// in one table; look-up by name ignoring case; dispatch by name; the check
// marks mirroring the model; one bar shared with the main window.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "app/app.h"
#include "app/menu_bar.h"
#include "main_window/window1.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

using qd::MenuMark;

namespace {

// Checks the application's menu bar against a table written by hand: each item's name, parent
// menu, caption, shortcut, enabled state and checkability, in the order MenuBar1::Items lists
// them. A fresh AppFixture is built before each slot and dropped after it, so handlers, check
// marks and windows never carry over between slots. Other slots cover look-up by name ignoring
// case and dispatch through the command table. There a window-owned handler wins, and a command
// item is enabled while a handler is registered for it. Further slots cover check marks kept in
// step with the model's marks, one bar shared by the main window, and keyboard access by mnemonic
// and by shortcut.
struct Expected {
  const char* name;
  const char* parent;  // "" for a top-level menu
  const char* caption;
  const char* shortcut;  // portable text, "" for none
  bool enabledAtStart;
  bool checkable;
};

// Written out independently of the program's table. Enabled at start are
// the menus, the submenu, the separators, Quit and the commands whose
// handlers are registered so far.
const Expected kExpected[] = {
    {"FileMenu", "", "&File", "", true, false},
    {"FileNew", "FileMenu", "New", "Ctrl+N", false, false},
    {"FileOpen", "FileMenu", "Open", "Ctrl+O", true, false},
    {"FileImportTextFile", "FileMenu", "Import Text File", "Ctrl+Shift+O", true, false},
    {"UntitledSeparator4", "FileMenu", "", "", true, false},
    {"FileSaveModel", "FileMenu", "Save Model", "Ctrl+S", true, false},
    {"FileSavePlot", "FileMenu", "Save Plot", "", true, false},
    {"SavePlotPDF", "FileSavePlot", "PDF", "", true, false},
    {"SavePlotSVG", "FileSavePlot", "SVG", "", true, false},
    {"UntitledSeparator3", "FileMenu", "", "", true, false},
    {"FilePrint", "FileMenu", "Print", "Ctrl+P", true, false},
    {"FileQuit", "FileMenu", "&Quit", "Ctrl+Q", true, false},
    {"EditMenu", "", "&Edit", "", true, false},
    {"EditUndo", "EditMenu", "&Undo", "Ctrl+Z", false, false},
    {"UntitledMenu1", "EditMenu", "", "", true, false},
    {"EditCut", "EditMenu", "Cu&t", "Ctrl+X", false, false},
    {"EditCopy", "EditMenu", "&Copy", "Ctrl+C", true, false},
    {"EditPaste", "EditMenu", "&Paste", "Ctrl+V", false, false},
    {"EditClear", "EditMenu", "&Delete", "", false, false},
    {"UntitledMenu0", "EditMenu", "", "", true, false},
    {"EditSelectAll", "EditMenu", "Select &All", "Ctrl+A", false, false},
    {"ModelMenu", "", "&Model", "", true, false},
    {"ModelAddObjects", "ModelMenu", "Add Objects", "Ctrl+Shift+N", true, false},
    {"ModelRotateObjects", "ModelMenu", "Rotate Objects", "Ctrl+Alt+R", true, false},
    {"ModelRescaleObjects", "ModelMenu", "Rescale Objects", "Ctrl+Shift+R", true, false},
    {"ModelReverttoUndeformed", "ModelMenu", "Revert to Undeformed", "", true, false},
    {"UntitledSeparator1", "ModelMenu", "", "", true, false},
    {"ModelPureShear", "ModelMenu", "Pure Shear", "Ctrl+Shift+E", true, false},
    {"ModelSimpleShear", "ModelMenu", "Simple Shear", "Ctrl+Shift+W", true, false},
    {"ModelGeneralShear", "ModelMenu", "General Shear", "Ctrl+Shift+G", true, false},
    {"UntitledSeparator2", "ModelMenu", "", "", true, false},
    {"ModelAnnimate", "ModelMenu", "Animate", "Ctrl+M", true, false},
    {"ModelRepeatwithPreviousParams", "ModelMenu", "Repeat with Previous Params", "Ctrl+R", true, false},
    {"PlotMenu", "", "&Plot", "", true, false},
    {"PlotCircle", "PlotMenu", "Circle", "Ctrl+E", true, true},
    {"PlotBox", "PlotMenu", "Box", "Ctrl+B", true, true},
    {"PlotTriangle", "PlotMenu", "Triangle", "Ctrl+T", true, true},
    {"PlotLines", "PlotMenu", "Lines", "Ctrl+L", true, true},
    {"PlotFossil", "PlotMenu", "Fossil", "Ctrl+F", true, true},
    {"UntitledSeparator", "PlotMenu", "", "", true, false},
    {"PlotPrincipalAxes", "PlotMenu", "Principal Axes", "Ctrl+Shift+P", true, true},
    {"PlotLNFE", "PlotMenu", "LNFE", "Ctrl+Shift+L", true, true},
    {"PlotParticlePaths", "PlotMenu", "Particle Paths", "", true, true},
    {"UntitledSeparator0", "PlotMenu", "", "", true, false},
    {"PlotShowOriginalObjects", "PlotMenu", "Show Original Objects", "Ctrl+J", true, true},
    {"PlotHideDeformedObjects", "PlotMenu", "Hide Deformed Objects", "Ctrl+H", true, true},
    {"WindowsMenu", "", "&Windows", "", true, false},
    {"WindowsPlotTab", "WindowsMenu", "Plot Tab", "Ctrl+1", true, true},
    {"WindowsMohrsCircleTab", "WindowsMenu", "Mohrs Circle Tab", "Ctrl+2", true, true},
    {"WindowsInfoTab", "WindowsMenu", "Info Tab", "Ctrl+3", true, true},
    {"UntitledSeparator5", "WindowsMenu", "", "", true, false},
    {"WindowsInspector", "WindowsMenu", "Inspector", "Ctrl+Shift+I", true, true},
    {"HelpMenu", "", "&Help", "", true, false},
    {"HelpQuendalorHelp", "HelpMenu", "Quendalor Help", "", true, false},
    {"WindowsAbout", "HelpMenu", "About", "", true, false},  // no application menu on Linux
};

// The menu that shows an action, by its name ("" for the bar itself).
QString ParentName(qd::MenuBar1& menus, QAction* action) {
  // Only items that own a menu are searched: the six top menus and Save Plot. Top menus sit in no
  // menu's action list, so they fall through to the empty name, matching "" in the table.
  for (QAction* candidate : menus.Items()) {
    if (QMenu* menu = QMenu::menuInAction(candidate); menu && menu->actions().contains(action))
      return menu->objectName();
  }
  return {};
}

}  // namespace

class MenuBarTest : public QObject {
  Q_OBJECT

 private slots:
  // A fresh fixture per slot undoes the handler registrations, marks and window changes that
  // earlier slots make.
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }

  void cleanup() { f_.reset(); }

  void everyItem_data() {
    QTest::addColumn<int>("row");
    // Each data row carries only its index into kExpected and takes the item's name as its tag, so
    // the table stays the single source of expected values.
    for (int i = 0; i < static_cast<int>(std::size(kExpected)); ++i) QTest::newRow(kExpected[i].name) << i;
  }

  void everyItem() {
    QFETCH(int, row);
    const Expected& e = kExpected[row];
    qd::MenuBar1& menus = f_->app->Menus();
    // The count is checked on every row, so a missing or extra item fails all of them.
    QCOMPARE(menus.Items().size(), std::size(kExpected));
    // The row index selects both the expected entry and the item, so Items must list items in
    // exactly the table's order.
    QAction* action = menus.Items()[static_cast<std::size_t>(row)];
    QCOMPARE(action->objectName(), QString::fromLatin1(e.name));
    // Look-up by the exact name must give back the same pointer as the positional item.
    QCOMPARE(menus.Item(QString::fromLatin1(e.name)), action);
    QCOMPARE(ParentName(menus, action), QString::fromLatin1(e.parent));
    // Separators are recognised only by the "Untitled" prefix, which covers UntitledMenu0 and
    // UntitledMenu1 as well; their text is not compared.
    const bool separator = QString::fromLatin1(e.name).startsWith(QLatin1String("Untitled"));
    QCOMPARE(action->isSeparator(), separator);
    if (!separator) QCOMPARE(action->text(), QString::fromLatin1(e.caption));
    // Portable text keeps the comparison independent of the platform's key names; an item without
    // a shortcut gives "".
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(e.shortcut));
    QCOMPARE(action->isEnabled(), e.enabledAtStart);
    QCOMPARE(action->isCheckable(), e.checkable);
    QVERIFY(action->isVisible());
    // An item that owns a menu must share its name with that menu, because ParentName reports
    // parents by the menu's objectName.
    if (QMenu* menu = QMenu::menuInAction(action)) QCOMPARE(menu->objectName(), QString::fromLatin1(e.name));
  }

  void barShape() {
    qd::MenuBar1& menus = f_->app->Menus();
    QStringList top;
    for (QMenu* menu : menus.TopMenus()) top << menu->objectName();
    // The order of the top menus is also the order the window's bar is expected to show.
    QCOMPARE(top, (QStringList{"FileMenu", "EditMenu", "ModelMenu", "PlotMenu", "WindowsMenu", "HelpMenu"}));
    int separators = 0, commands = 0, submenus = 0;
    for (QAction* a : menus.Items()) {
      if (a->isSeparator())
        ++separators;
      else if (QMenu::menuInAction(a))
        ++submenus;
      else
        ++commands;
    }
    // 9 separators, 39 commands and 7 submenus add up to the 55 rows of kExpected, so every item
    // falls into exactly one class.
    QCOMPARE(separators, 9);
    QCOMPARE(commands, 39);
    QCOMPARE(submenus, 7);  // six menus and Save Plot
    // QuitRole lets Qt move Quit into a platform application menu where one exists.
    QCOMPARE(menus.Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
  }

  // Every key sequence on any item, not just the first shortcut, must be claimed by only one item.
  void noTwoShortcutsCollide() {
    QSet<QString> seen;
    for (QAction* a : f_->app->Menus().Items()) {
      for (const QKeySequence& key : a->shortcuts()) {
        const QString text = key.toString(QKeySequence::PortableText);
        // On a clash the message names the key and the second item that claims it.
        QVERIFY2(!seen.contains(text), qPrintable(text + " on " + a->objectName()));
        seen.insert(text);
      }
    }
    // Ctrl+R, Ctrl+Shift+R and Ctrl+Alt+R belong to Repeat, Rescale and Rotate; finding all three
    // confirms that modifiers keep them apart.
    QVERIFY(seen.contains(QStringLiteral("Ctrl+R")));
    QVERIFY(seen.contains(QStringLiteral("Ctrl+Shift+R")));
    QVERIFY(seen.contains(QStringLiteral("Ctrl+Alt+R")));
  }

  void namesIgnoreCase() {
    qd::MenuBar1& menus = f_->app->Menus();
    QCOMPARE(menus.Item(QStringLiteral("plotfossil")), menus.Item(QStringLiteral("PlotFossil")));
    QCOMPARE(menus.Item(QStringLiteral("savepLOTsvg")), menus.Item(QStringLiteral("SavePlotSVG")));
    // A name with no item gives null.
    QVERIFY(menus.Item(QStringLiteral("NoSuchItem")) == nullptr);
  }

  void handlerFoundIgnoringCaseEnablesItsItem() {
    QAction* fossil = f_->app->Menus().Item(QStringLiteral("PlotFossil"));
    // The program's own handler is registered as "Plotfossil".
    QVERIFY(fossil->isEnabled());
    // Unregister matches the name ignoring case, so "plotFOSSIL" removes the handler registered as
    // "Plotfossil", and the item is disabled at once.
    f_->app->Commands().Unregister(QStringLiteral("plotFOSSIL"));
    QVERIFY(!fossil->isEnabled());
    int runs = 0;
    // The comma expression counts the run and then returns true.
    f_->app->Commands().Register(QStringLiteral("Plotfossil"), [&runs] { return ++runs, true; });
    // Registering a handler again re-enables the item without any further call.
    QVERIFY(fossil->isEnabled());
    fossil->trigger();
    QCOMPARE(runs, 1);
    f_->app->Commands().Unregister(QStringLiteral("PLOTFOSSIL"));
    QVERIFY(!fossil->isEnabled());
    fossil->trigger();  // disabled: nothing runs
    // The count still at one shows that the disabled item ran nothing.
    QCOMPARE(runs, 1);
  }

  void windowHandlersComeFirst() {
    QStringList order;
    f_->app->Commands().Register(QStringLiteral("FilePrint"), [&] { return order << "app", true; });
    // Both registrations name the same item with different case; the second one is owned by the
    // window.
    f_->app->Commands().Register(QStringLiteral("fileprint"), [&] { return order << "window", true; },
                              qd::CommandTable::Owner::Window);
    f_->app->Menus().Item(QStringLiteral("FilePrint"))->trigger();
    // Only "window" is recorded: once the window's handler returns true, the application's handler
    // does not run.
    QCOMPARE(order, QStringList{"window"});
  }

  void marksMirrorTheModelBothWays() {
    qd::ModelState& model = f_->Model();
    QAction* box = f_->app->Menus().Item(QStringLiteral("PlotBox"));
    model.marks[MenuMark::PlotBox] = true;
    QVERIFY(!box->isChecked());
    // Writing the model's mark alone leaves the action unchecked; the window's MarksChanged copies
    // the marks onto the check states.
    f_->Window().MarksChanged();
    QVERIFY(box->isChecked());

    QAction* lnfe = f_->app->Menus().Item(QStringLiteral("PlotLNFE"));
    // The other direction needs no call: checking or unchecking the action writes the model's mark
    // at once.
    lnfe->setChecked(true);
    QVERIFY(model.marks[MenuMark::PlotLNFE]);
    lnfe->setChecked(false);
    QVERIFY(!model.marks[MenuMark::PlotLNFE]);
  }

  void choosingAnItemLeavesItsMarkToTheHandler() {
    qd::ModelState& model = f_->Model();
    QAction* circle = f_->app->Menus().Item(QStringLiteral("PlotCircle"));
    f_->app->Commands().Register(QStringLiteral("PlotCircle"), [] { return true; });
    // Triggering a checkable action would normally toggle it. Here it stays unchecked after a
    // handler that touches nothing, so the handler alone decides the mark.
    circle->trigger();
    QVERIFY(!circle->isChecked());
    QVERIFY(!model.marks[MenuMark::PlotCircle]);

    f_->app->Commands().Register(QStringLiteral("PlotCircle"), [circle] {
      // The handler flips the check itself, and the model's mark follows through the same path as
      // setChecked in the previous slot.
      circle->setChecked(!circle->isChecked());
      return true;
    });
    circle->trigger();
    QVERIFY(circle->isChecked());
    QVERIFY(model.marks[MenuMark::PlotCircle]);
  }

  void oneBarSharedWithTheWindow() {
    qd::Window1& window = f_->Window();
    QList<QAction*> expected;
    for (QMenu* menu : f_->app->Menus().TopMenus()) expected << menu->menuAction();
    // Comparing pointers shows that the window's bar holds the menu bar's own top-level actions in
    // the same order, not copies.
    QCOMPARE(window.menuBar()->actions(), expected);
    // The window's MenuItem look-up also ignores case and gives back the shared action.
    QCOMPARE(window.MenuItem(QStringLiteral("plotlnfe")), f_->app->Menus().Item(QStringLiteral("PlotLNFE")));

    // A rebuilt window shows the very same items.
    window.close();
    qd::Window1& rebuilt = f_->Window();
    // The list is still the one built before the close, so the items are not rebuilt along with
    // the window.
    QCOMPARE(rebuilt.menuBar()->actions(), expected);
  }

  void quitItemEndsTheProgram() {
    QVERIFY(!f_->app->QuitRequested());
    // Triggering Quit only sets the flag the slot reads afterwards; the test keeps running.
    f_->app->Menus().Item(QStringLiteral("FileQuit"))->trigger();
    QVERIFY(f_->app->QuitRequested());
  }

  // Every menu title opens with Alt and its first letter, as menus on Linux
  // do; no two titles share a letter and no item's shortcut takes one.
  void everyMenuOpensByItsAccessKey() {
    qd::Window1& window = f_->Window();
    window.activateWindow();
    // Key events reach the menus only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSet<QString> shortcuts;
    for (QAction* a : f_->app->Menus().Items())
      for (const QKeySequence& key : a->shortcuts()) shortcuts.insert(key.toString(QKeySequence::PortableText));
    QSet<QString> letters;
    for (QMenu* menu : f_->app->Menus().TopMenus()) {
      const QString title = menu->title();
      QVERIFY2(title.startsWith(u'&'), qPrintable(title));
      // The mnemonic is Alt with the letter after '&', for example Alt+F for "&File".
      const QKeySequence key = QKeySequence::mnemonic(title);
      QCOMPARE(key, QKeySequence(QStringLiteral("Alt+") + title.at(1).toUpper()));
      // The letter after '&' is compared with its case kept; all six titles here use capitals.
      QVERIFY2(!letters.contains(title.mid(1, 1)), qPrintable(title));
      letters.insert(title.mid(1, 1));
      QVERIFY2(!shortcuts.contains(key.toString(QKeySequence::PortableText)), qPrintable(title));

      // The menu opens asynchronously after the key, hence the retrying check that follows.
      QTest::keySequence(&window, key);
      QTRY_VERIFY2(menu->isVisible(), qPrintable(title));
      // Each menu is closed and confirmed hidden before the next title is tried, so only one popup
      // is open at a time.
      menu->close();
      QTRY_VERIFY(!menu->isVisible());
    }
    // Six distinct letters for six menus.
    QCOMPARE(letters.size(), 6);
  }

  void shortcutReachesItsHandler() {
    qd::Window1& window = f_->Window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Ctrl+3 is the Info Tab item's shortcut. Index 2 is the third tab, and the item's check mark
    // follows the tab.
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+3")));
    QCOMPARE(window.TabPanel1->currentIndex(), 2);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("WindowsInfoTab"))->isChecked());
  }

 private:
  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
