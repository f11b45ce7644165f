// What the list files have in common: the four equipment lists and the webcam
// list are written by a person, a line at a time.
#pragma once

// The largest list file the readers take, in bytes. Far more than any list a
// person writes; a larger file is refused as one that cannot be opened, at
// once and without a byte of it read, so that it never holds the program.
inline constexpr long long kLargestListFile = 64LL * 1024 * 1024;
