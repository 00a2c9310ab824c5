#pragma once
// No exception may cross a Qt event: the command dispatcher and the
// application's event delivery run their work through RunGuarded, which turns
// any exception into a message through the seam and lets the program go on.

#include <functional>

namespace qd {

// Runs work; an exception is reported with ReportFault and swallowed.
// Returns true when work finished without one.
bool RunGuarded(const std::function<void()>& work);

// Shows the message for a fault that stopped a command or an event. While
// one report is showing (its message box runs an event loop), a second fault
// is written to the debug output instead of opening a box over the box.
void ReportFault(const char* what);

// The same, for a fault caught while an event was being delivered (in the
// middle of a paint, say): the message is shown from the event loop once the
// delivery has unwound. While one such report waits, later ones are only
// written to the debug output.
void ReportFaultLater(const char* what);

}  // namespace qd
