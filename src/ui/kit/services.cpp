// The real implementations of the kit's services and the holder that lets tests replace them.
#include "ui/kit/services.h"

#include "core/base/application.h"
#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/qt_text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace tvx::kit {

namespace {

// On the offscreen platform (tests, headless runs) nobody can answer a dialog or see an opened
// document: the real services then decline at once instead of blocking or starting programs.
bool NoUserToAsk() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

void Declined(const char* what, const std::string& text) {
  qWarning("%s declined on the offscreen platform: %s", what, text.c_str());
}

std::optional<std::string> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

// A box of three buttons bearing the texts given, none of them a mnemonic: a letter typed while it
// comes up answers nothing, and Enter presses the last (Cancel).
int ShowChoiceBox(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags,
                  const std::vector<std::string>& buttons) {
  QMessageBox box(owner);
  box.setWindowTitle(Q(caption));
  box.setText(Q(text));
  if ((flags & MB_ICONMASK) == MB_ICONQUESTION) box.setIcon(QMessageBox::Question);
  if ((flags & MB_ICONMASK) == MB_ICONWARNING) box.setIcon(QMessageBox::Warning);
  constexpr int kAnswers[] = {IDYES, IDNO, IDCANCEL};
  constexpr QMessageBox::ButtonRole kRoles[] = {QMessageBox::AcceptRole, QMessageBox::DestructiveRole,
                                                QMessageBox::RejectRole};
  std::vector<QPushButton*> made;
  for (std::size_t i = 0; i < buttons.size() && i < 3; ++i) {
    QString caption = Q(buttons[i]);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    made.push_back(box.addButton(caption, kRoles[i]));
  }
  if (!made.empty()) {
    box.setDefaultButton(made.back());
    box.setEscapeButton(made.back());
  }
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return kAnswers[i];
  return IDCANCEL;
}

class TQtMessageBoxes : public IMessageBoxes {
public:
  int Show(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags) override {
    if (NoUserToAsk()) {
      Declined("message box", text);
      const unsigned type = flags & MB_TYPEMASK;
      if (type == MB_OK) return IDOK;
      if (type == MB_YESNO) return IDNO;
      return type == MB_ABORTRETRYIGNORE ? IDABORT : IDCANCEL;
    }
    QMessageBox box(owner);
    box.setWindowTitle(Q(caption));
    box.setText(WithWholeNumbers(Q(text)));
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct TBoxButton {
      QMessageBox::StandardButton Standard;
      int Id;
    };
    std::vector<TBoxButton> buttons;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    for (const TBoxButton& b : buttons) box.addButton(b.Standard);
    const std::size_t def = (flags & MB_DEFMASK) >> 8;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].Standard);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const TBoxButton& b : buttons)
      if (b.Standard == pressed) return b.Id;
    // Closed without a button: the box's cancel answer.
    return buttons.size() == 1 ? buttons.front().Id : IDCANCEL;
  }
  int ShowChoice(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags,
                 const std::vector<std::string>& buttons) override {
    if (NoUserToAsk() || buttons.size() != 3) return IMessageBoxes::ShowChoice(owner, caption, text, flags, buttons);
    return ShowChoiceBox(owner, caption, text, flags, buttons);
  }
};

class TQtFileDialogs : public IFileDialogs {
public:
  std::optional<std::string> OpenFileName(QWidget* owner, const std::string& title, const std::string& folder,
                                          const std::string& filter) override {
    if (NoUserToAsk()) return Declined("file dialog", title), std::nullopt;
    return Chosen(QFileDialog::getOpenFileName(owner, Q(title), Q(folder), Q(filter)));
  }
  std::optional<std::string> SaveFileName(QWidget* owner, const std::string& title, const std::string& fileName,
                                          const std::string& filter, bool askOverwrite) override {
    if (NoUserToAsk()) return Declined("file dialog", title), std::nullopt;
    const QFileDialog::Options options = askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return Chosen(QFileDialog::getSaveFileName(owner, Q(title), Q(fileName), Q(filter), nullptr, options));
  }
  std::optional<std::string> FolderName(QWidget* owner, const std::string& title, const std::string& folder) override {
    if (NoUserToAsk()) return Declined("folder dialog", title), std::nullopt;
    return Chosen(QFileDialog::getExistingDirectory(owner, Q(title), Q(folder)));
  }
};

class TDesktopShell : public IShell {
public:
  bool Open(const std::string& target) override {
    const QString t = Q(target);
    if (t.isEmpty()) return false;
    if (NoUserToAsk()) return Declined("opening", target), false;
    // A file name is always opened as a file, never read as a link, whatever characters it holds.
    static const QStringList schemes = {"http:", "https:", "mailto:"};
    for (const QString& s : schemes)
      if (t.startsWith(s, Qt::CaseInsensitive)) return QDesktopServices::openUrl(QUrl(t));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(t)));
  }
};

class TSystemClock : public IClock {
public:
  QDateTime Now() override { return QDateTime::currentDateTime(); }
};

class TQtScreens : public IScreens {
public:
  std::vector<QRect> ScreenRects() override {
    std::vector<QRect> rects;
    for (QScreen* s : QGuiApplication::screens()) rects.push_back(s->geometry());
    return rects;
  }
  std::vector<QRect> WorkAreas() override {
    std::vector<QRect> rects;
    for (QScreen* s : QGuiApplication::screens()) rects.push_back(s->availableGeometry());
    return rects;
  }
};

class TQtPrinterSetup : public IPrinterSetup {
public:
  bool Setup(QWidget* owner, QPrinter& printer) override {
    if (NoUserToAsk()) return Declined("printer setup", ""), false;
    return MakePrinterDialog(owner, printer)->exec() == QDialog::Accepted;
  }
};

// The toolkit's dialog, as it is made, puts the system's default printer on the printer it is
// given, whatever that printed on (a file too): the printer is given back what it had, and the
// dialog's list shows it (the file entry, which is the list's last, with its file).
void OpenOnThePrinter(QPrintDialog& dialog, QPrinter& printer, QPrinter::OutputFormat format, const QString& name,
                      const QString& file) {
  auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  const bool intoFile = format == QPrinter::PdfFormat && !file.isEmpty();
  if (printers && printers->count() > 0) {
    const int at = intoFile ? printers->count() - 1 : printers->findText(name);
    if (at >= 0 && at != printers->currentIndex()) printers->setCurrentIndex(at);
  }
  if (intoFile) {
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) edit->setText(file);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  } else if (!name.isEmpty() && printer.printerName() != name) {
    printer.setPrinterName(name);
  }
}

class TQtColorDialog : public IColorDialog {
public:
  std::optional<QColor> Choose(QWidget* owner, const QColor& initial) override {
    if (NoUserToAsk()) return Declined("colour dialog", initial.name().toStdString()), std::nullopt;
    std::unique_ptr<QColorDialog> dialog = MakeColorDialog(owner, initial);
    if (dialog->exec() != QDialog::Accepted || !dialog->selectedColor().isValid()) return std::nullopt;
    return dialog->selectedColor();
  }
};

// The toolkit's colour dialog with the kit's spin boxes, its OK waiting for them.
class TKitColorDialog : public QColorDialog {
public:
  TKitColorDialog(const QColor& initial, QWidget* owner) : QColorDialog(initial, owner) {
    setOption(QColorDialog::DontUseNativeDialog);
    for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>()) MakeSpinField(spin);
  }

  void done(int result) override {
    if (result == QDialog::Accepted && !TakeNumberFields(this)) return;
    QColorDialog::done(result);
  }
};

template <class T>
std::unique_ptr<T> Swap(std::unique_ptr<T>& slot, std::unique_ptr<T> s) {
  std::unique_ptr<T> old = std::move(slot);
  slot = std::move(s);
  return old;
}

constexpr const char* kPrinterSetupSection = "PRINTERSETUPDIALOG";

// The pages typed into the dialog's "Strony": page numbers and ranges "2-3" separated by commas,
// spaces anywhere between; none when the text is no such list (an empty entry, a page 0, a range
// that runs backwards, anything but digits).
std::optional<QPageRanges> PagesFromList(const QString& text) {
  const auto page = [](const QString& number) -> std::optional<int> {
    const QString digits = number.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
      return std::nullopt;
    const std::optional<std::int64_t> read = TypedWholeOf(TNumberKind::Count, digits.toStdString());
    if (!read || *read < 1 || *read > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*read);
  };
  QPageRanges pages;
  for (const QString& entry : text.split(QLatin1Char(','))) {
    const QStringList ends = entry.split(QLatin1Char('-'));
    if (ends.size() > 2) return std::nullopt;
    const std::optional<int> from = page(ends.front());
    const std::optional<int> to = page(ends.back());
    if (!from || !to || *to < *from) return std::nullopt;
    pages.addRange(*from, *to);
  }
  return pages;
}

// The toolkit's print dialog checks the file to print into only by opening it, and calls a file
// whose folder is missing read-only. Its confirming button first checks the folder: a missing one
// is told as such and the dialog stays open for another name; the toolkit's own checks follow.
// The pages typed into "Strony" are read by the program (the toolkit's check refuses lists that
// are right): a text that is no list of pages is told in the program's words and the dialog stays
// open; a list goes to the printer as its page ranges once the dialog has set up the printer, the
// toolkit's own choice of pages then left at every page.
void CheckPrinterDialogFields(QPrintDialog& dialog) {
  auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  auto* pagesChoice = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
  auto* pagesList = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
  auto* allPages = dialog.findChild<QAbstractButton*>(QStringLiteral("printAll"));
  if (dialog.metaObject()->indexOfSlot("_q_checkFields()") < 0) return;
  auto chosen = std::make_shared<std::optional<QPageRanges>>();
  for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>(Qt::FindDirectChildrenOnly)) {
    if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) continue;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [=, &dialog] {
      if (!TakeNumberFields(&dialog)) return;
      if (file && file->isEnabled() && !file->text().isEmpty() &&
          !FileFolderThere(&dialog, file->text(), MyApp().Title(), [](const std::string& folder) {
            return GTL_LngStrW(kPrinterSetupSection, "FolderMissing", folder);
          }))
        return;
      chosen->reset();
      if (pagesChoice && pagesList && allPages && pagesChoice->isEnabled() && pagesChoice->isChecked()) {
        *chosen = PagesFromList(pagesList->text());
        if (!*chosen) {
          KitServices().MessageBoxes().Show(
              &dialog, MyApp().Title(),
              GTL_LngStrW(kPrinterSetupSection, "PagesNotAList", pagesList->text().trimmed().toStdString()),
              MB_OK | MB_ICONERROR);
          pagesList->setFocus();
          return;
        }
        allPages->setChecked(true);
      }
      QMetaObject::invokeMethod(&dialog, "_q_checkFields");
      // Refused by the toolkit's own checks: the user's choice of pages is shown again.
      if (*chosen && dialog.isVisible()) pagesChoice->setChecked(true);
    });
  }
  QObject::connect(&dialog, &QDialog::accepted, &dialog, [&dialog, chosen] {
    QPrinter* printer = dialog.printer();
    if (!*chosen || !printer) return;
    printer->setPrintRange(QPrinter::PageRange);
    printer->setPageRanges(**chosen);
  });
}

// The toolkit's dialog puts the paper of the printer's driver (Letter, often) on the printer it
// sets up, whatever the user chose: the sheet the program prints on (A4) stays unless the user
// opened the printer's properties, where the paper is chosen.
void KeepTheProgramsPaper(QPrintDialog& dialog, const QPageLayout& layout) {
  auto chosen = std::make_shared<bool>(false);
  if (auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties")))
    QObject::connect(properties, &QAbstractButton::clicked, &dialog, [chosen] { *chosen = true; });
  QObject::connect(&dialog, &QDialog::accepted, &dialog, [&dialog, layout, chosen] {
    QPrinter* printer = dialog.printer();
    if (*chosen || !printer || printer->pageLayout().isEquivalentTo(layout)) return;
    printer->setPageLayout(layout);
  });
}

} // namespace

bool FileFolderThere(QWidget* owner, const QString& file, const std::string& caption,
                     const std::function<std::string(const std::string& folder)>& refusal) {
  const QString path = QDir::isRelativePath(file) ? QDir::home().filePath(file) : file;
  const QString folder = QFileInfo(path).absolutePath();
  if (QFileInfo(folder).isDir()) return true;
  KitServices().MessageBoxes().Show(owner, caption, refusal(folder.toStdString()), MB_OK | MB_ICONERROR);
  return false;
}

std::unique_ptr<QPrintDialog> MakePrinterDialog(QWidget* owner, QPrinter& printer) {
  const QPrinter::OutputFormat format = printer.outputFormat();
  const QString name = printer.printerName();
  const QString file = printer.outputFileName();
  const QPageLayout layout = printer.pageLayout();
  auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
  OpenOnThePrinter(*dialog, printer, format, name, file);
  AdaptPrinterDialog(*dialog);
  KeepTheProgramsPaper(*dialog, layout);
  return dialog;
}

std::unique_ptr<QColorDialog> MakeColorDialog(QWidget* owner, const QColor& initial) {
  return std::make_unique<TKitColorDialog>(initial, owner);
}

void AdaptPrinterDialog(QDialog& dialog) {
  for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
      ok->setText(Q(GTL_LngStrW(kPrinterSetupSection, "BChoose")));
  // The page ranges' choice, which the toolkit's translations lack.
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>(QStringLiteral("pagesRadioButton")))
    button->setText(Q(GTL_LngStrW(kPrinterSetupSection, "RBPages")));
  // Its copies are those of the whole document: every set after the first prints as copies, so
  // the field says what it counts.
  if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"))) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == copies) label->setText(Q(GTL_LngStrW(kPrinterSetupSection, "LCopies")));
    copies->setToolTip(Q(GTL_LngStrW(kPrinterSetupSection, "LCopies.Hint")));
  }
  // Its spin boxes (the copies, the pages' range) select their value as they are entered and refuse
  // a text that is no number within their bounds, as the program's own do.
  for (QAbstractSpinBox* spin : dialog.findChildren<QAbstractSpinBox*>()) MakeSpinField(spin);
  if (auto* printDialog = qobject_cast<QPrintDialog*>(&dialog)) CheckPrinterDialogFields(*printDialog);
}

QString WithWholeNumbers(const QString& text) {
  constexpr QChar kWordJoiner(0x2060);
  QString out;
  out.reserve(text.size() + text.size() / 8);
  bool wordStart = true; // at the first character of a word
  bool inPath = false;   // the word began with "/"
  for (const QChar c : text) {
    const bool breaks = c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';');
    if (breaks) {
      out += c;
      wordStart = true;
      inPath = false;
      continue;
    }
    if (wordStart) inPath = c == QLatin1Char('/');
    wordStart = false;
    out += c;
    if (c == QLatin1Char('/') && !inPath) out += kWordJoiner;
  }
  return out;
}

QRect VirtualDesktop(const std::vector<QRect>& screens) {
  QRect all;
  for (const QRect& r : screens) all = all.united(r);
  return all;
}

TKitServices::TKitServices() { Reset(); }
TKitServices::~TKitServices() = default;

std::unique_ptr<IMessageBoxes> TKitServices::SetMessageBoxes(std::unique_ptr<IMessageBoxes> s) {
  return Swap(FMessageBoxes, std::move(s));
}
std::unique_ptr<IFileDialogs> TKitServices::SetFileDialogs(std::unique_ptr<IFileDialogs> s) {
  return Swap(FFileDialogs, std::move(s));
}
std::unique_ptr<IShell> TKitServices::SetShell(std::unique_ptr<IShell> s) { return Swap(FShell, std::move(s)); }
std::unique_ptr<IClock> TKitServices::SetClock(std::unique_ptr<IClock> s) { return Swap(FClock, std::move(s)); }
std::unique_ptr<IScreens> TKitServices::SetScreens(std::unique_ptr<IScreens> s) { return Swap(FScreens, std::move(s)); }
std::unique_ptr<IPrinterSetup> TKitServices::SetPrinterSetup(std::unique_ptr<IPrinterSetup> s) {
  return Swap(FPrinterSetup, std::move(s));
}
std::unique_ptr<IColorDialog> TKitServices::SetColorDialog(std::unique_ptr<IColorDialog> s) {
  return Swap(FColorDialog, std::move(s));
}

void TKitServices::Reset() {
  FMessageBoxes = std::make_unique<TQtMessageBoxes>();
  FFileDialogs = std::make_unique<TQtFileDialogs>();
  FShell = std::make_unique<TDesktopShell>();
  FClock = std::make_unique<TSystemClock>();
  FScreens = std::make_unique<TQtScreens>();
  FPrinterSetup = std::make_unique<TQtPrinterSetup>();
  FColorDialog = std::make_unique<TQtColorDialog>();
}

TKitServices& KitServices() {
  static TKitServices services;
  return services;
}

} // namespace tvx::kit
