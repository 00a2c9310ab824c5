#pragma once
// No exception may cross a Qt event: the command dispatcher and the
// application's event delivery run their work through RunGuarded, which turns
// any exception into a message through the seam and lets the program go on.

#include <functional>

namespace qd {

// Runs work; an exception is reported at once, as a message saying that a
// fault stopped the last action, and swallowed. While one report is showing
// (its message box runs an event loop), a second fault is written to the
// debug output instead of opening a box over the box.
void RunGuarded(const std::function<void()>& work);

// The same report for a fault caught while an event was being delivered (in
// the middle of a paint, say): the message is shown from the event loop once
// the delivery has unwound. While one such report waits, later ones are only
// written to the debug output.
void ReportFaultLater(const char* what);

}  // namespace qd
