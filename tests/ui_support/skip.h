#pragma once
// Skips the running QtTest function with a message. QSKIP's variadic form
// with the message alone leaves its "..." empty, which ISO C++17 does not
// allow (-Wpedantic warns at every use); this takes exactly one argument.

#include <QTest>

#define QD_SKIP(message)                                                  \
  do {                                                                    \
    QTest::qSkip(static_cast<const char*>(message), __FILE__, __LINE__);  \
    return;                                                               \
  } while (false)
