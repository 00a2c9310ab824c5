#pragma once
// A started program for the tests of the sheets (see app_fixture.h), and
// helpers to place objects the way a drag does, to show a sheet from its menu
// item and to type or paste into a field as a user would.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <optional>

#include "dialogs/deformation/define_pure_shear.h"
#include "display/canvas_logic.h"
#include "model/add_objects.h"
#include "ui_support/app_fixture.h"

namespace qd::test {

struct DialogFixture : AppFixture {
  // Box, circle, triangle and lines at 30 and -60 degrees, placed by a drag
  // from (523, 225) to (723, 425) and its release: step 0 recorded.
  void PlaceObjects() {
    ObjectChoice choice;
    choice.box = choice.circle = choice.triangle = choice.lines = true;
    choice.angleTexts = {"30", "-60", "", ""};
    AddObjects(Model(), Window(), choice);
    PlaceObjectsDrag(Model(), 523, 225, 723, 425);
    EndPlacing(Model(), Window());
  }

  // Dispatches the menu item that shows a sheet; the sheet shown, or null
  // when the item did not run.
  template <class Sheet>
  Sheet* Show(const char* item) {
    if (app->Dispatch(QString::fromLatin1(item)) != std::optional<bool>(true)) return nullptr;
    return Sheet::Existing();
  }

  // A pure shear step of 20 % horizontal extension, typed into the pure
  // shear sheet as a user would.
  void ApplyPureShearOf20Percent();
};

// Replaces a field's whole text by typing, as a user who selected it would.
inline void TypeInto(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClicks(field, text);
}

// Replaces a field's whole text in one edit, as a user who selected it and
// pressed Ctrl+V would; the clipboard holds the text afterwards.
inline void PasteInto(QLineEdit* field, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

inline void DialogFixture::ApplyPureShearOf20Percent() {
  DefinePureShear* pure = Show<DefinePureShear>("ModelPureShear");
  TypeInto(pure->TextField[1], QStringLiteral("0.2"));
  pure->PushButton1->click();
}

}  // namespace qd::test
