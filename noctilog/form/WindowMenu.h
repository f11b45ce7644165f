// The form's window menu. Linux window managers keep the window's own menu to
// themselves, so the form offers the same commands in a menu of its own: a right
// click on the form's background (Alt+Space too, where the window manager
// leaves that key to the window).
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>

class QMenu;
class QPoint;
class QWidget;

// Window commands, by the numbers the form's OnSysCommand receives.
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

// Gives window its menu: the window commands, then, when extraText is not empty,
// a separator and extraText as command extraCommand. Choosing an item calls
// onCommand with its number.
void InstallWindowMenu(QWidget* window, const CString& extraText, UINT extraCommand,
                       std::function<void(UINT command)> onCommand);

// What a window command does when the form does not handle it itself.
void DefaultSysCommand(QWidget* window, UINT command);
