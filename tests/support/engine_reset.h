// One reset of everything the engine and the game hold between calls, run
// before every test case so that a program's cases pass run whole as well as
// one per process.
#pragma once

namespace test {

void ResetEngine();  // every module's tables, settings and fault switches back to program start

}  // namespace test
