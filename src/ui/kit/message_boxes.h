// The program's standard message boxes: one caption (the program title) and one cursor treatment.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Buttons and icons of a box (the values of the platform's message-box flags).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Identifiers of the button that closed a box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box with the program title as caption and the arrow cursor (a wait cursor in force
// comes back afterwards); returns the identifier of the button pressed.
int MsgBox(const std::string& text, unsigned flags);
// The box of three answers of IMessageBoxes::ShowChoice (MB_YESNOCANCEL with the buttons' texts).
int ChoiceBox(const std::string& text, unsigned flags, const std::vector<std::string>& buttons);
void ErrorMsg(const std::string& text);
void WarnMsg(const std::string& text);
void NotifyMsg(const std::string& text);
// True only when the user answered Yes.
bool ConfirmMsg(const std::string& text);

// Runs the work; a failure it throws (a request the server refused, the store unreachable) is
// shown in an error box instead of leaving the event handler, a file's refusal in the GUI language
// (tvx::FailureText). False after a failure.
bool RunShowingError(const std::function<void()>& work);
