#pragma once
// Remembers a mouse press anywhere in the program (any window, any button)
// or the Esc key, from Arm() until it is read. The animation stops at a press:
// Linux offers no global state of the mouse button, and a press between two
// ticks would be missed by looking only at the buttons held at a tick.
//
// The latch only watches; every event still reaches its target.

#include <QObject>

namespace qd {

class PressLatch : public QObject {
  Q_OBJECT

 public:
  explicit PressLatch(QObject* parent = nullptr);
  ~PressLatch() override;

  // Starts watching the whole application with a cleared latch.
  void Arm();
  // Stops watching.
  void Disarm();

  // Whether a press or Esc came since Arm(), or a mouse button is held now.
  bool Pressed() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool armed_ = false;
  bool pressed_ = false;
};

}  // namespace qd
