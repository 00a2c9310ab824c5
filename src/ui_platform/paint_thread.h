#pragma once
// Raster painting into images off the window's thread.
//
// Qt's raster engine (as of Qt 6.4) hands every blend of 96 spans or more to
// Qt's global thread pool and waits for it, unless the painting thread is one
// of that pool's own threads. A picture of many outlines makes thousands of
// such hand-offs, and each costs more than the blend it hands off: on one core
// two task switches, on many a few threads woken for a few microseconds of
// work. Painted on a thread of that pool, the same picture blends inline, to
// the very same pixels.

#include <functional>

namespace qd {

// Runs `paint` on a thread of Qt's global thread pool and waits for it to
// finish; an exception it throws comes out here. `paint` may only draw into
// images (and read what the caller hands it): no widget, no QObject of this
// thread, nothing that waits for this thread. Where no thread of the pool
// starts it within 50 ms (every one busy, perhaps with work that waits for
// the caller), `paint` runs on the caller's thread instead:
// the call never waits on a pool that cannot serve it.
void PaintOnPoolThread(const std::function<void()>& paint);

}  // namespace qd
