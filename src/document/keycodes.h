// Key codes and shift bits as the editor's key-down and character events carry them.
#pragma once

namespace KeyCodes {

enum : int {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    KeyB = 66,
    KeyE = 69,
    KeyI = 73,
    KeyL = 76,
    KeyR = 82,
    KeyU = 85,
    KeyV = 86,
    NumPadPlus = 107,
    NumPadMinus = 109,
};

enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// Characters the typing handler acts on.
enum : int { CharEnter = 13, CharBlank = 32, CharQuote = 34, CharSlash = 47, CharLess = 60,
             CharGreater = 62, CharBackslash = 92 };

} // namespace KeyCodes
