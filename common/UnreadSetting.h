// How the program learns which capture settings the camera library read.
//
// The library's OnWebCam writes the capture settings of the form it is given
// (m_sharpness, m_gamma, m_saturation, m_brightness, m_contrast, m_gain,
// m_framesPerSecond, m_whiteBalance, m_shutterSpeed) and only those it read
// from the camera; it never reads a member. Before calling it, the program puts
// a mark in each of them: kUnreadNumber in the numbers, kUnreadText in the
// texts. The library never writes either mark: its numbers stay within
// -INT_MAX..INT_MAX and its texts hold no control character. So a member that
// still holds its mark afterwards was not read, and the form gives it back the
// value it had before. Both sides are built from this rule: the program in its
// camera command, the library in every conversion it writes into the form
// (tests/sensora/unread_marks_test.cpp holds it to it).
#pragma once

#include <climits>

inline constexpr int kUnreadNumber = INT_MIN;
inline constexpr const char* kUnreadText = "\x01";
