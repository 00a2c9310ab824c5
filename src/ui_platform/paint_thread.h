#pragma once
// Raster painting into images off the window's thread.
//
// Qt's raster engine (as of Qt 6.4) hands every blend of 96 spans or more to
// Qt's global thread pool and waits for it, from any thread that is not one
// of that pool's own. A picture of many outlines makes thousands of such
// hand-offs, and each costs more than the blend it hands off: on one core
// two task switches, on many a few threads woken for a few microseconds of
// work. Painted on a thread of that pool, the same picture blends inline, to
// the very same pixels.
//
// The same hand-off means that the window's large paints, ours and Qt's own
// alike, stall for as long as other work holds every thread of the pool: a
// pool blocked for good (every thread waiting for the window's thread, say)
// stalls them for good. Only paints too small for any hand-off can still be
// done then, on the caller's thread.

#include <functional>

namespace qd {

// Runs `paint` on a thread of Qt's global thread pool and waits for it to
// finish; an exception it throws comes out here. `paint` may only draw into
// images (and read what the caller hands it): no widget, no QObject of this
// thread, nothing that waits for this thread. Called on a thread of the
// pool, it runs `paint` in place.
//
// The paint goes ahead of the work queued in the pool, so on a busy pool it
// starts as soon as any one thread of it is free, however long the queue.
// Only a pool that starts nothing for a whole second counts as not serving:
// `paint` then runs on the caller's thread, and so does every paint after it
// until a thread of the pool runs again. Painted there, a small picture is
// done; a large one waits for that pool at each hand-off (above).
void PaintOnPoolThread(const std::function<void()>& paint);

}  // namespace qd
