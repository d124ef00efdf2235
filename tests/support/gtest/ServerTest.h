#pragma once

#include <gtest/gtest.h>

#include "ServerDatabase.h"

// Skips a test that is about SQLite files themselves (paths, locks of the sqlite3 program,
// file permissions) when the suite runs against the test server; why says what it is about.
#define QXM_SQLITE_ONLY(why)                                                       \
    do {                                                                           \
        if (::qxm::test::serverWanted()) GTEST_SKIP() << "SQLite only: " << (why); \
    } while (false)

// Skips a test that needs the test server when the suite runs on SQLite files.
#define QXM_SERVER_ONLY()                                                                         \
    do {                                                                                          \
        if (!::qxm::test::onServer())                                                             \
            GTEST_SKIP() << "needs the test server (" << ::qxm::test::kServerFileVariable << ")"; \
    } while (false)
