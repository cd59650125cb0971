// Checks that a statement breaks a caller's contract. Debug builds check contracts: the
// statement must abort, naming the broken contract. Release builds compile the checks away,
// and the test is skipped there.
#pragma once
#include <gtest/gtest.h>

#ifdef NDEBUG
#define EXPECT_CONTRACT_BROKEN(statement)                         \
  do {                                                            \
    if (false) {                                                  \
      statement;                                                  \
    }                                                             \
    GTEST_SKIP() << "contracts are checked in debug builds only"; \
  } while (false)
#else
#define EXPECT_CONTRACT_BROKEN(statement) EXPECT_DEATH(statement, "contract broken")
#endif
