// What the program checks before it opens its window: a display to show on,
// and the game's data beside the program.
#pragma once

// False, with one line on stderr, when neither headless nor a display answers.
bool CheckDisplay();
// False, after one box naming where they were looked for, when none of the data folders is there.
bool CheckDataFolders();
