// Replaceable services through which windows reach the outside: boxes, dialogs, shell, clock, screens.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QColorDialog;
class QDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace tvx::kit {

// Shows one standard message box; returns the identifier of the button pressed (IDOK ..).
class IMessageBoxes {
public:
  virtual ~IMessageBoxes() = default;
  virtual int Show(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags) = 0;
  // A box of MB_YESNOCANCEL whose three buttons bear the texts given (no letter of them answers,
  // Enter presses Cancel): IDYES, IDNO or IDCANCEL for the first, the second and the third. The
  // standard box answers for a box without buttons of its own.
  virtual int ShowChoice(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags,
                         const std::vector<std::string>& buttons) {
    static_cast<void>(buttons);
    return Show(owner, caption, text, flags);
  }
};

// Asks the user for a file or a folder; no value when the user cancels.
class IFileDialogs {
public:
  virtual ~IFileDialogs() = default;
  // filter in the toolkit's form: "PDF (*.pdf);;All files (*)".
  virtual std::optional<std::string> OpenFileName(QWidget* owner, const std::string& title, const std::string& folder,
                                                  const std::string& filter) = 0;
  // askOverwrite false: an existing file is chosen without the "replace it?" question.
  virtual std::optional<std::string> SaveFileName(QWidget* owner, const std::string& title, const std::string& fileName,
                                                  const std::string& filter, bool askOverwrite = true) = 0;
  virtual std::optional<std::string> FolderName(QWidget* owner, const std::string& title,
                                                const std::string& folder) = 0;
};

// Asks the user for a colour; no value when the user cancels.
class IColorDialog {
public:
  virtual ~IColorDialog() = default;
  virtual std::optional<QColor> Choose(QWidget* owner, const QColor& initial) = 0;
};

// Opens a document, a web address or a mail link with the program the desktop assigns to it.
class IShell {
public:
  virtual ~IShell() = default;
  // target: a local file name, or a link with a scheme ("https://...", "mailto:...").
  virtual bool Open(const std::string& target) = 0;
};

class IClock {
public:
  virtual ~IClock() = default;
  virtual QDateTime Now() = 0; // local date and time
};

class IScreens {
public:
  virtual ~IScreens() = default;
  virtual std::vector<QRect> ScreenRects() = 0; // one rectangle per monitor, virtual-screen coordinates
  // What of each monitor the desktop's panels leave to windows, in the order of ScreenRects.
  virtual std::vector<QRect> WorkAreas() { return ScreenRects(); }
};

// The printer setup dialog on the given printer; true when the user confirmed it.
class IPrinterSetup {
public:
  virtual ~IPrinterSetup() = default;
  virtual bool Setup(QWidget* owner, QPrinter& printer) = 0;
};

// Whether the folder of the file (a relative name lies in the home folder) is there; when it is
// not, the user is told so under the caption by the refusal made of the folder's name.
bool FileFolderThere(QWidget* owner, const QString& file, const std::string& caption,
                     const std::function<std::string(const std::string& folder)>& refusal);

// The printer setup dialog in the GUI's language: its confirming button says that it chooses the
// printer (the dialog prints nothing), the toolkit's texts without a translation read as the
// program's, a file to print into in a folder that is not there is refused, naming the folder, and
// its spin boxes (the copies) are the kit's number fields (spin_box.h): entered, they select their
// value, and a text that is no number within their bounds is refused before the dialog closes.
void AdaptPrinterDialog(QDialog& dialog);
// The printer setup dialog the program shows on the printer, adapted, not yet shown.
std::unique_ptr<QPrintDialog> MakePrinterDialog(QWidget* owner, QPrinter& printer);
// The toolkit's colour dialog the program shows, on the colour, not yet shown: its spin boxes (the
// hue, the red, ...) are the kit's number fields, and its OK goes no further while one holds a
// text that is no number within its bounds.
std::unique_ptr<QColorDialog> MakeColorDialog(QWidget* owner, const QColor& initial);

// The text of a message box with each document number kept whole where the box wraps its lines:
// a word that holds "/" but does not begin with it ("FV/1/2026", not a path) gets a word joiner
// after each "/", so that no line ends inside it.
QString WithWholeNumbers(const QString& text);

// The union of the monitors (the virtual screen); an empty rectangle when there is none.
QRect VirtualDesktop(const std::vector<QRect>& screens);

// The services in use. Each starts as the real implementation; tests put fakes in.
class TKitServices {
public:
  TKitServices();
  ~TKitServices();

  IMessageBoxes& MessageBoxes() { return *FMessageBoxes; }
  IFileDialogs& FileDialogs() { return *FFileDialogs; }
  IShell& Shell() { return *FShell; }
  IClock& Clock() { return *FClock; }
  IScreens& Screens() { return *FScreens; }
  IPrinterSetup& PrinterSetup() { return *FPrinterSetup; }
  IColorDialog& ColorDialog() { return *FColorDialog; }

  // Each returns the service it replaces, so that a caller can put it back.
  std::unique_ptr<IMessageBoxes> SetMessageBoxes(std::unique_ptr<IMessageBoxes> s);
  std::unique_ptr<IFileDialogs> SetFileDialogs(std::unique_ptr<IFileDialogs> s);
  std::unique_ptr<IShell> SetShell(std::unique_ptr<IShell> s);
  std::unique_ptr<IClock> SetClock(std::unique_ptr<IClock> s);
  std::unique_ptr<IScreens> SetScreens(std::unique_ptr<IScreens> s);
  std::unique_ptr<IPrinterSetup> SetPrinterSetup(std::unique_ptr<IPrinterSetup> s);
  std::unique_ptr<IColorDialog> SetColorDialog(std::unique_ptr<IColorDialog> s);

  // Back to the real implementations.
  void Reset();

private:
  std::unique_ptr<IMessageBoxes> FMessageBoxes;
  std::unique_ptr<IFileDialogs> FFileDialogs;
  std::unique_ptr<IShell> FShell;
  std::unique_ptr<IClock> FClock;
  std::unique_ptr<IScreens> FScreens;
  std::unique_ptr<IPrinterSetup> FPrinterSetup;
  std::unique_ptr<IColorDialog> FColorDialog;
};

TKitServices& KitServices();

} // namespace tvx::kit
