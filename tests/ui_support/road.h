#pragma once
// The main road as a user walks it, for the end-to-end tests: Model > Add
// Objects, tick Box, Triangle and Lines (Circle is ticked already), the
// angles 30 and -60, Okay, a drag on the plot canvas, Model > Pure Shear,
// 1 typed into the horizontal extension, Okay.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/menu_bar.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/objects/window_add_objects.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "ui_support/mouse.h"

namespace qd::test {

// Chooses a menu item as the menu does.
inline void Choose(App& app, const char* item) { app.Menus().Item(QString::fromLatin1(item))->trigger(); }

// The drag that places the objects: pressed at `from`, dragged and released
// at `to` (plot canvas pixels).
inline void DragOnCanvas(QWidget* canvas, QPoint from, QPoint to) {
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  for (int i = 1; i <= 4; ++i) {
    SendDrag(canvas, QPointF(from) + (QPointF(to) - QPointF(from)) * (i / 4.0));
  }
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

// Model > Add Objects with the road's choice, Okay, then the drag.
inline void AddAndPlaceObjects(App& app, QPoint from, QPoint to) {
  Choose(app, "ModelAddObjects");
  Window_AddObjects* add = Window_AddObjects::Existing();
  QTest::mouseClick(add->CheckBox1, Qt::LeftButton);
  QTest::mouseClick(add->CheckBox3, Qt::LeftButton);
  QTest::mouseClick(add->CheckBox4, Qt::LeftButton);
  QTest::keyClicks(add->TextField1, QStringLiteral("30"));
  QTest::keyClicks(add->TextField2, QStringLiteral("-60"));
  QTest::mouseClick(add->PushButton1, Qt::LeftButton);
  DragOnCanvas(app.MainWindow().Canvas1, from, to);
}

// Model > Pure Shear, "1" typed over the selected horizontal extension, Okay.
inline void ApplyPureShearOfOne(App& app) {
  Choose(app, "ModelPureShear");
  DefinePureShear* pure = DefinePureShear::Existing();
  QTest::keyClicks(pure->TextField[1], QStringLiteral("1"));
  QTest::mouseClick(pure->PushButton1, Qt::LeftButton);
}

}  // namespace qd::test
