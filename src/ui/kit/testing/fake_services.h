// Scripted fakes of the kit's services, for tests: no test ever blocks on a real dialog.
#pragma once

#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"

#include <QApplication>
#include <QCursor>
#include <QPrinter>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::kit::testing {

// One box the program showed.
struct TShownBox {
  std::string Caption;
  std::string Text;
  unsigned Flags = 0;
  std::optional<Qt::CursorShape> Cursor; // the override cursor while the box was up, if any
};

// Answers message boxes from a script; a box the script did not expect fails the test and
// gets IDCANCEL, so that it never blocks.
class TScriptedMessageBoxes : public IMessageBoxes {
public:
  // The next box must hold textPart (empty: any text) and gets answer.
  void Expect(int answer, std::string textPart = {}) { FScript.push_back({std::move(textPart), answer}); }

  int Show(QWidget*, const std::string& caption, const std::string& text, unsigned flags) override {
    TShownBox box{caption, text, flags, std::nullopt};
    if (const QCursor* c = QApplication::overrideCursor()) box.Cursor = c->shape();
    FShown.push_back(box);
    if (FScript.empty()) {
      ADD_FAILURE() << "unexpected message box: " << text;
      return IDCANCEL;
    }
    auto [part, answer] = FScript.front();
    FScript.pop_front();
    if (!part.empty() && text.find(part) == std::string::npos)
      ADD_FAILURE() << "message box \"" << text << "\" where one with \"" << part << "\" was expected";
    return answer;
  }

  const std::vector<TShownBox>& Shown() const { return FShown; }
  bool Done() const { return FScript.empty(); }

private:
  std::deque<std::pair<std::string, int>> FScript;
  std::vector<TShownBox> FShown;
};

// Answers file and folder dialogs from a script (no value = the user cancelled); an unexpected
// dialog fails the test and is cancelled.
class TScriptedFileDialogs : public IFileDialogs {
public:
  void Expect(std::optional<std::string> answer) { FScript.push_back(std::move(answer)); }

  std::optional<std::string> OpenFileName(QWidget*, const std::string& title, const std::string&,
                                          const std::string&) override {
    return Next(title);
  }
  std::optional<std::string> SaveFileName(QWidget*, const std::string& title, const std::string& fileName,
                                          const std::string& filter, bool askOverwrite) override {
    AskedOverwrite.push_back(askOverwrite);
    Filters.push_back(filter);
    Proposed.push_back(fileName);
    return Next(title);
  }
  std::optional<std::string> FolderName(QWidget*, const std::string& title, const std::string& folder) override {
    Proposed.push_back(folder);
    return Next(title);
  }
  bool Done() const { return FScript.empty(); }
  // Whether each save dialog was asked to question overwriting, in order.
  std::vector<bool> AskedOverwrite;
  // The file types each save dialog offered, in order.
  std::vector<std::string> Filters;
  // The file or folder each save or folder dialog proposed, in order.
  std::vector<std::string> Proposed;

private:
  std::optional<std::string> Next(const std::string& title) {
    if (FScript.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << title;
      return std::nullopt;
    }
    auto answer = FScript.front();
    FScript.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> FScript;
};

// Records what the program asked the desktop to open; answers Succeeds (false: no program
// could open it, as on a desktop without a browser).
class TRecordingShell : public IShell {
public:
  bool Open(const std::string& target) override {
    Opened.push_back(target);
    return Succeeds;
  }
  std::vector<std::string> Opened;
  bool Succeeds = true;
};

class TFixedClock : public IClock {
public:
  explicit TFixedClock(QDateTime now) : FNow(std::move(now)) {}
  QDateTime Now() override { return FNow; }
  void Set(QDateTime now) { FNow = std::move(now); }

private:
  QDateTime FNow;
};

class TFixedScreens : public IScreens {
public:
  explicit TFixedScreens(std::vector<QRect> rects) : FRects(std::move(rects)) {}
  std::vector<QRect> ScreenRects() override { return FRects; }
  // The work areas are the whole monitors until a test sets them.
  std::vector<QRect> WorkAreas() override { return FWorkAreas.empty() ? FRects : FWorkAreas; }
  void Set(std::vector<QRect> rects) { FRects = std::move(rects); }
  void SetWorkAreas(std::vector<QRect> rects) { FWorkAreas = std::move(rects); }

private:
  std::vector<QRect> FRects;
  std::vector<QRect> FWorkAreas;
};

// Answers the printer setup dialog with a fixed answer and counts the dialogs shown.
class TScriptedPrinterSetup : public IPrinterSetup {
public:
  bool Setup(QWidget*, QPrinter& printer) override {
    ++Shown;
    DocNames.push_back(printer.docName().toStdString());
    if (Answer && !PrintToFile.empty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(PrintToFile));
    }
    return Answer;
  }
  bool Answer = true;
  int Shown = 0;
  // The printer's document name as each dialog found it (the dialog names a file after it).
  std::vector<std::string> DocNames;
  // Not empty: the user chose to print into this file.
  std::string PrintToFile;
};

// Puts every fake in place for its lifetime (one 1280 x 1024 screen, the clock at
// 2024-03-15 10:00) and the real services back at its end; unanswered script lines fail the test.
class TFakeServices {
public:
  TFakeServices() {
    auto boxes = std::make_unique<TScriptedMessageBoxes>();
    auto dialogs = std::make_unique<TScriptedFileDialogs>();
    auto shell = std::make_unique<TRecordingShell>();
    auto clock = std::make_unique<TFixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    auto screens = std::make_unique<TFixedScreens>(std::vector<QRect>{QRect(0, 0, 1280, 1024)});
    auto printerSetup = std::make_unique<TScriptedPrinterSetup>();
    Boxes = boxes.get();
    Dialogs = dialogs.get();
    Shell = shell.get();
    Clock = clock.get();
    Screens = screens.get();
    PrinterSetup = printerSetup.get();
    TKitServices& s = KitServices();
    s.SetMessageBoxes(std::move(boxes));
    s.SetFileDialogs(std::move(dialogs));
    s.SetShell(std::move(shell));
    s.SetClock(std::move(clock));
    s.SetScreens(std::move(screens));
    s.SetPrinterSetup(std::move(printerSetup));
  }
  ~TFakeServices() {
    EXPECT_TRUE(Boxes->Done()) << "a scripted message box was not shown";
    EXPECT_TRUE(Dialogs->Done()) << "a scripted file dialog was not shown";
    KitServices().Reset();
  }
  TFakeServices(const TFakeServices&) = delete;
  TFakeServices& operator=(const TFakeServices&) = delete;

  TScriptedMessageBoxes* Boxes;
  TScriptedFileDialogs* Dialogs;
  TRecordingShell* Shell;
  TFixedClock* Clock;
  TFixedScreens* Screens;
  TScriptedPrinterSetup* PrinterSetup;
};

} // namespace tvx::kit::testing
